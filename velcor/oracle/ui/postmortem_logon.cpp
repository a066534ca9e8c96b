/*
 * Asks for a logon to the postmortem database, tries it on a session of its own and hands the
 * accepted user, password and database to the caller. The main session is only read, to refuse a
 * logon equal to it. User and database are remembered in the registry for the next time; the
 * password goes to the caller alone. The trial session is logged off again, so the caller gets
 * credentials and no open connection.
 */
#include "velcor/oracle/ui/postmortem_logon.h"

#include <string>

#include "platform/os/registry.h"
#include "platform/sql/oracle_session.h"
#include "platform/sql/pg_service_file.h"
#include "platform/sql/sql_error.h"
#include "platform/ui/message_service.h"
#include "velcor/core/installation_settings.h"
#include "velcor/oracle/ui/oracle_logon.h"

namespace velcor::oracle {
namespace {

// The trailing backslash matters: the setting's name is appended directly to make the full path.
const std::string kEventDbKey = "Software\\Quom\\Tavoro\\EventDb\\";

// A setting that was never written reads as empty, so the first dialog opens with blank fields.
QString Remembered(const platform::os::Registry& registry, const char* setting) {
  return QString::fromStdString(registry.ReadString(kEventDbKey + setting, "").value_or(std::string()));
}

}  // namespace

bool ConnectToPostmortemDatabase(const platform::sql::OracleSession& mainSession, TPostmortemLogon& logon,
                                 QWidget* owner) {
  platform::os::Registry registry;
  platform::sql::OracleSession session(QStringLiteral("MainSessionLoadEvent"));
  const core::ServerAddress server = core::ReadServerSetting();
  session.SetServer(server.Host, server.Port);
  session.SetLogon(Remembered(registry, "User ID"), QString(), Remembered(registry, "Database name"));
  TOracleLogon dialog(session);
  dialog.Caption = QStringLiteral("Connect to Postmortem database");
  // The server's solver loads the event as this user, with its own password file.
  dialog.Hint = QStringLiteral("The server solver loads the event as this user: give a server solver login "
                               "(velcor_solver) of the post-mortem database.");
  dialog.Databases = platform::sql::PgServiceNames();
  // Cancel or the last refusal: `logon` and the registry stay as they were.
  if (!dialog.Execute(owner)) return false;
  // Refused only when both match, in any case: with the main session on PLAN and DB1, "plan" on
  // "db1" is refused, while PLAN on DB2 or another user on DB1 is accepted.
  if (session.LogonUserName().compare(mainSession.LogonUserName(), Qt::CaseInsensitive) == 0 &&
      session.LogonDatabase().compare(mainSession.LogonDatabase(), Qt::CaseInsensitive) == 0) {
    session.LogOff();
    platform::ui::ShowMessageText(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok,
                                  QStringLiteral("Cannot continue! The user name and postmortem database are the same "
                                                 "as the current user name and database selected. Select another one "
                                                 "please..."));
    return false;
  }
  // Written only after the comparison, so a refused pair is not offered next time.
  registry.WriteString(kEventDbKey + "User ID", "", session.LogonUserName().toStdString());
  registry.WriteString(kEventDbKey + "Database name", "", session.LogonDatabase().toStdString());
  // The password is taken from the logon object, which keeps the one accepted.
  logon = {session.LogonUserName(), dialog.AcceptedPassword(), session.LogonDatabase()};
  try {
    session.LogOff();
  } catch (const platform::sql::SqlError& error) {
    // A failed logoff is shown but does not change the answer: the logon was accepted and `logon`
    // is already filled.
    platform::ui::ShowMessageText(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok, error.Message());
  }
  return true;
}

}  // namespace velcor::oracle
