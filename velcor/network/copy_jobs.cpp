/*
 * Runs one database export as a job for the solver: a command row and its network rows are posted,
 * the caller's callback waits, and the outcome becomes a text file. The table objects handed in
 * are shared by the steps, so the current row set by one step is what the next one works on. The
 * log has to be written before the command is deleted, because the error count is read from the
 * command row. Showing the result is a separate step that needs only the count and the file name.
 */
#include "velcor/network/copy_jobs.h"

#include <QtCore/QFile>
#include <QtCore/QTextStream>

#include "platform/ui/message_service.h"
#include "velcor/network/command_detail_tables.h"
#include "velcor/network/command_log_file.h"
#include "velcor/network/command_tables.h"

namespace velcor::network {

namespace {
// The log file and the success message box both use this sentence.
const QString kNoExportError = QStringLiteral("No error detected during database export. Export successful!");
}

QString CopyDbLogFileName(const QString& programFolder) { return programFolder + QStringLiteral("OracleCopyDb.log"); }

qint64 TCopyJobs::BuildCopyDbCommand() {
  TDBBaseTableParvoCommandCopyDB& command = tables_.Commands;
  command.Append();
  const qint64 id = command.GetNewCommandId();
  command.SetTimeStamp(0);
  command.SetUserId(userId_);
  command.SetCopyLibs(1);
  command.SetCopyResults(destination_.CopyAllResults ? 1 : 0);
  // Only mode 1 asks for the destination to be cleared; mode 0, or another value, sends 0.
  command.SetDeleteAll(destination_.CopyMode == 1 ? 1 : 0);
  command.SetOracleUser(destination_.User);
  command.SetOraclePassword(destination_.Password);
  command.SetOracleHostString(destination_.Database);
  command.SetStatus(kCommandWait);
  command.SetCancel(0);
  command.SetNbErrors(0);
  command.SetMessage(QString());
  return id;
}

bool TCopyJobs::PostNetworkCopyJob(const QStringList& networkIds, const QString& logFile, int& errorCount,
                                   const std::function<bool(qint64 commandId)>& waitForJob) {
  using platform::ui::MessageButtons;
  using platform::ui::MessageKind;
  errorCount = 0;
  // A command without networks would still make the solver clear the destination.
  if (networkIds.isEmpty()) {
    platform::ui::ShowNumberedMessage(MessageKind::Warning, MessageButtons::Ok, 1292);
    return false;
  }
  const qint64 id = BuildCopyDbCommand();
  // An id of 0 or less ends the job before a network row is posted, with errorCount still 0.
  if (id <= 0) return false;
  // The detail rows must exist before the solver can see the command.
  TDBBaseTableParvoCommandCopyDB& command = tables_.Commands;
  TDBBaseTableParvoCopyNetwork& rows = tables_.Networks;
  for (const QString& networkId : networkIds) {
    rows.Append();
    rows.SetCommandId(id);
    rows.SetNetworkId(networkId);
    rows.Post();
  }
  if (!command.Post()) return false;
  // An abort returns before the log is written or the command deleted, so errorCount stays 0.
  if (!waitForJob(id)) {
    platform::ui::ShowMessageText(MessageKind::Information, MessageButtons::Ok,
                                  QStringLiteral("Export procedure aborted by the user!"));
    return false;
  }
  errorCount = WriteCopyDbLog(id, logFile);
  DeleteCopyDbCommand(id);
  return true;
}

int TCopyJobs::WriteCopyDbLog(qint64 commandId, const QString& logFile) {
  QStringList lines = CommandLogHeading(logFile);
  // The row is looked up again because the count is wanted as it stands after the wait; a command
  // that is not found counts as 0 errors.
  const int errors = tables_.Commands.FindCommand(commandId) ? tables_.Commands.GetNbErrors() : 0;
  QStringList texts;
  // Log texts bring the count line with them even at 0 errors; the success sentence needs both no
  // texts and a count of 0. With no texts and a count of 3, only the line for 3 errors is written.
  if (ReadCommandLogTexts(tables_.Log, commandId, texts)) {
    AppendCommandLogTexts(lines, texts);
    lines << QString() << QString() << QStringLiteral("%1 error(s) detected during database export.").arg(errors);
  } else if (errors > 0) {
    // Errors without a message are errors all the same.
    lines << QStringLiteral("%1 error(s) detected during database export.").arg(errors);
  } else {
    lines << kNoExportError;
  }
  lines << QString();
  WriteCommandLogLines(logFile, lines, QIODevice::Truncate);
  return errors;
}

void TCopyJobs::DeleteCopyDbCommand(qint64 commandId) {
  tables_.Commands.Delete();
  // The key is set between Delete and Post so that the write names this one command.
  tables_.Commands.SetCommandKey(commandId);
  tables_.Commands.Post();
}

void ShowExportLog(int errorCount, const QString& logFile, QStringList& messageList,
                   const std::function<void()>& showErrorLog) {
  if (errorCount <= 0) {
    platform::ui::ShowMessageText(platform::ui::MessageKind::Information, platform::ui::MessageButtons::Ok,
                                  kNoExportError);
    return;
  }
  // Clearing first means a file that cannot be opened leaves an empty list, not the lines of an
  // earlier export; the callback still runs then.
  messageList.clear();
  QFile file(logFile);
  if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    QTextStream in(&file);
    while (!in.atEnd()) messageList << in.readLine();
  }
  if (showErrorLog) showErrorLog();
}

}  // namespace velcor::network
