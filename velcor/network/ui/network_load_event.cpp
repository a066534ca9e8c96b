// The dynamic-rating edition's load-event job: the event copied by the
// server into a post-mortem database, its log, and the main session's
// switch to that database.
#include <QFile>
#include <QLabel>
#include <QTextStream>

#include "platform/sql/oracle_session.h"
#include "platform/sql/sql_error.h"
#include "platform/ui/message_service.h"
#include "velcor/core/file_name_part.h"
#include "velcor/core/folders.h"
#include "velcor/core/installation_settings.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/core/units.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/network/command_log_file.h"
#include "velcor/network/dynamic_rating_command_tables.h"
#include "velcor/network/network_page_state.h"
#include "velcor/network/ui/network_event_commands.h"
#include "velcor/network/ui/network_page.h"
#include "velcor/oracle/ui/oracle_server_session.h"
#include "velcor/oracle/ui/postmortem_logon.h"
#include "velcor/tables/db_base_engine.h"

namespace velcor::network {
namespace {

void ShowError(const QString& text) {
  platform::ui::ShowMessageText(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok, text);
}

}  // namespace

// Answers true only when the job ran to its end without errors. A cancelled logon, a refused
// command row, a stopped job or a job with errors each answer false, and in those cases the main
// session stays where it is.
bool TNetworkEventCommands::LoadEventIntoPostmortemDatabase(int eventId, const QString& boroughName,
                                                           const QString& networkName) {
  // 8.
  oracle::TPostmortemLogon logon;
  if (!AskPostmortemLogon(logon)) return false;
  // 9. The server reaches the post-mortem database with the logon typed and
  // proved here: the password goes with the row, which the server keeps
  // from every other reader at once.
  TNetworkPageServer server = page_.Server();
  TDBBaseTableParvoTavoroCommandLoadEvent& command = *server.Engine.ParvoTavoroCommandLoadEvent;
  command.Append();
  // The id ties the steps together: the wait, the log texts and the final delete all find this job
  // by it.
  const qint64 id = command.GetNewCommandId();
  command.SetTimeStamp(0);
  command.SetUserId(server.CurrentUserId);
  // The row is posted in the waiting state with no cancel and no errors, which is the starting
  // point for the job that the wait below follows.
  command.SetStatus(kCommandWait);
  command.SetCancel(0);
  command.SetNbErrors(0);
  command.SetMessage(QString());
  command.SetEventId(eventId);
  command.SetOracleUser(logon.UserName);
  command.SetOraclePassword(logon.Password);
  command.SetOracleHostString(logon.Database);
  if (!command.Post()) {
    ShowError(command.GetLastError());
    return false;
  }
  // 10. A stopped job leaves its row.
  const JobEnd end = WaitForLoadEvent(id, networkName);
  // Stopping returns before the log is read and before the row is deleted, so neither step runs
  // for an unfinished job.
  if (!end.finished) {
    platform::ui::ShowMessageText(platform::ui::MessageKind::Information, platform::ui::MessageButtons::Ok,
                                  QStringLiteral("Loading aborted by the user!"));
    return false;
  }
  // 11.
  const QString logFile = core::AddTrailingBackslash(core::ProgramFolder()) + QStringLiteral("Load Event ") +
                          core::KeyFileNamePart(networkName) + QStringLiteral(".log");
  QStringList texts;
  // Without log texts no file is written and no log window opens; the error count below still
  // decides the outcome.
  const bool logged = ReadCommandLogTexts(*server.Engine.ParvoTavoroLoadEventErrorLog, id, texts);
  if (logged) {
    QFile::remove(logFile);
    QStringList between;
    // The borough and network lines go into the heading only when a network was named.
    if (!networkName.isEmpty())
      between << QStringLiteral("Borough: ") + boroughName << QStringLiteral("Network: ") + networkName << QString();
    QStringList lines = CommandLogHeading(logFile, between);
    AppendCommandLogTexts(lines, texts);
    lines << QString();
    WriteCommandLogLines(logFile, lines, QIODevice::WriteOnly | QIODevice::Truncate);
  }
  // The log texts are already in memory and on disk, so the command row, which holds the typed
  // logon, can go. This happens for failed jobs too.
  command.Delete();
  command.SetCommandKey(id);
  command.Post();
  // Shown before the error check, so the user sees the log of a failed load as well.
  if (logged) ShowLoadEventLog(logFile);
  // 12. Only a job that loaded the event moves the program to its database.
  if (end.errors > 0) {
    // With 2 errors and the message "disk full" the bracket reads "(2 error(s): disk full)"; with
    // an empty message the colon is dropped too.
    ShowError(QStringLiteral("The event was not loaded into the post-mortem database %1 (%2 error(s)%3): the program "
                             "stays on its database.")
                  .arg(logon.Database)
                  .arg(end.errors)
                  .arg(end.message.isEmpty() ? QString() : QStringLiteral(": ") + end.message));
    return false;
  }
  SwitchToPostmortemDatabase(logon);
  return true;
}

// Works in two stages: the logon is proved on a separate session, then the main session is moved
// and everything the program took from the old database is read again.
bool TNetworkEventCommands::SwitchToPostmortemDatabase(const oracle::TPostmortemLogon& logon) {
  platform::sql::OracleSession& main = oracle::MainDataModuleSession();
  // Tried first on a session of its own, so a refused logon leaves the
  // program on the database it was on.
  {
    // The trial uses the configured server address, and its scope ends before the main session is
    // touched.
    platform::sql::OracleSession trial(QStringLiteral("PostmortemTrial"));
    const core::ServerAddress address = core::ReadServerSetting();
    trial.SetServer(address.Host, address.Port);
    trial.SetLogon(logon.UserName, logon.Password, logon.Database);
    try {
      trial.LogOn();
      trial.LogOff();
    } catch (const platform::sql::SqlError& error) {
      ShowError(error.Message());
      return false;
    }
  }
  try {
    // A failed logoff is reported but does not stop the switch; the new logon is set and tried all
    // the same.
    main.LogOff();
  } catch (const platform::sql::SqlError& error) {
    ShowError(error.Message());
  }
  main.SetLogon(logon.UserName, logon.Password, logon.Database);
  try {
    main.LogOn();
    core::TVelcorFormServices& services = core::VelcorForm->Services();
    // The order matters from here: the session must be logged on before the user, units and
    // network lists are read from it, and the units must be set before the form shows them.
    services.ServerSession->SetCurrentUserId(main.LogonUserName());
    // Any setting other than "M" turns metric units off.
    core::SetMetricUnits(services.ServerSession->ServerSettingsUnits() == QLatin1String("M"));
    core::VelcorForm->UpdateCaption();
    core::VelcorForm->ShowUnits();
    services.ServerSession->LoadNetworkLists();
    navigator_.PathLabel->setText(QStringLiteral("Connected to LUMERA oracle database: ") +
                                  main.LogonDatabase().toUpper());
  } catch (const platform::sql::SqlError& error) {
    ShowError(error.Message());
    return false;
  }
  return true;
}

void TNetworkEventCommands::ShowLoadEventLog(const QString& logFile) {
  // This list belongs to the page's state and is what the file is read into, so earlier messages
  // are replaced. If the file cannot be opened the list stays empty and the window still opens.
  QStringList& lines = page_.State().MessageList;
  lines.clear();
  QFile file(logFile);
  if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    QTextStream in(&file);
    while (!in.atEnd()) lines << in.readLine();
  }
  page_.ShowAnalysisErrorLog(QStringLiteral("List of errors detected during loading event"));
}

}  // namespace velcor::network
