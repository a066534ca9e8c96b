/*
 * Queues analysis commands in the database and reports how they ended. A command is first filled
 * in memory, its section or network rows are added under the new id, and PostAnalysisCommand
 * writes the command itself. Networks that are being imported are refused row by row. Afterwards
 * the command's log texts are appended to a log file, and the resulting error count decides what
 * the user is told.
 */
#include "velcor/network/analysis_jobs.h"

#include <QtCore/QFile>
#include <QtCore/QTextStream>

#include "platform/ui/message_service.h"
#include "velcor/core/file_name_part.h"
#include "velcor/network/command_detail_tables.h"
#include "velcor/network/command_log_file.h"
#include "velcor/network/command_tables.h"
#include "velcor/network/contingency_table.h"
#include "velcor/network/network_structure_tables.h"

namespace velcor::network {

// Nothing is put between folder and name, so `programFolder` has to end with a separator:
// "C:/velcor/" and a name part "N1" give "C:/velcor/Solve N1.log".
QString SolveLogFileName(const QString& programFolder, const QString& networkName) {
  return programFolder + QStringLiteral("Solve ") + core::KeyFileNamePart(networkName) + QStringLiteral(".log");
}

// Fills a new command row but does not post it. The returned id is the one to pass on to the
// section and network rows.
qint64 TAnalysisJobs::BuildAnalysisCommand(const TAnalysisRunBoxes& boxes, bool debug, int jobType, int transientOption,
                                        bool force) {
  TDBBaseTableParvoCommandAnalysis& command = tables_.Commands;
  command.Append();
  const qint64 id = command.GetNewCommandId();
  const bool steadyState = jobType == SteadyStateJob;
  // A transient job whose box is not ticked sets none of the option columns, and its force flag
  // stays 0.
  const bool transientColumns = jobType == TransientJob && boxes.TransientAnalysis;
  command.SetCaseId(context_.CaseId);
  command.SetTimeStamp(0);
  command.SetUserId(context_.UserId);
  command.SetAskSteadyStateAmp(steadyState && boxes.DesignRun ? 1 : 0);
  command.SetAskSteadyStateTemp(steadyState && boxes.TemperatureRun ? 1 : 0);
  // A steady-state job has a fixed load type, whatever mode the context holds.
  command.SetLoadTypeId(steadyState ? 2 : context_.ModeOfAnalysis);
  int forceSolve = 0;
  if (transientColumns) {
    // The two options exclude each other, and any value other than 6 counts as option 1. Only the
    // chosen option's input parameter is set.
    const bool option6 = transientOption == 6;
    command.SetAskTransientOption1(option6 ? 0 : 1);
    command.SetAskTransientOption6(option6 ? 1 : 0);
    if (option6)
      command.SetInputParamOpt6(context_.Transient.Option6InputParam);
    else
      command.SetInputParamOpt1(context_.Transient.Option1InputParam);
    // Forcing needs both the caller's flag and the setting of the chosen option. With `force` true
    // and Option6ForceSolve false, option 6 still stores 0. Steady-state jobs store 0 in any case.
    if (force) forceSolve = (option6 ? context_.Transient.Option6ForceSolve : context_.Transient.Option1ForceSolve) ? 1 : 0;
  }
  command.SetForceSolve(forceSolve);
  command.SetStatus(kCommandWait);
  command.SetCancel(0);
  command.SetNbErrors(0);
  command.SetMessage(QString());
  command.SetVelcorMode(debug ? 1 : 0);
  command.SetDebugMode(debug ? 1 : 0);
  return id;
}

// Remembers a locked network, so the user is told once and not for every row: 40 sections of one
// locked network give one message and 40 refusals. A network that is not locked is not remembered,
// so a lock set between two rows is noticed at the next one.
bool TAnalysisJobs::Refused(const QString& networkId) {
  if (busyNetworks_.contains(networkId)) return true;
  if (!tables_.NetworkCases.IsImportLocked(networkId)) return false;
  busyNetworks_.insert(networkId);
  // Without a name lookup the message shows the id.
  const QString name = context_.NetworkName ? context_.NetworkName(networkId) : networkId;
  // One arg() call fills both places, because it replaces every occurrence of %1.
  platform::ui::ShowMessageText(platform::ui::MessageKind::Warning, platform::ui::MessageButtons::Ok,
                                QStringLiteral("All sections of network '%1' cannot be solve right now because "
                                               "network '%1' is beeing imported! Try it later please...")
                                    .arg(name));
  return true;
}

int TAnalysisJobs::ContingencyId(const QString& networkId, const QString& contingency) {
  // No contingency is stored as 0, without a lookup.
  if (contingency.isEmpty()) return 0;
  return tables_.Contingencies.LookupContingencyId(networkId, contingency);
}

int TAnalysisJobs::AddAnalysisSectionRow(qint64 commandId, int sectionId, const QString& networkId,
                                         const QString& contingency, int pctTemp) {
  // Checked before Append, so a refusal leaves no half-filled row behind. The 0 or 1 returned lets
  // a caller add up the accepted rows: five sections with two refused give 3.
  if (Refused(networkId)) return 0;
  TDBBaseTableParvoAnalysisSection& rows = tables_.Sections;
  rows.Append();
  rows.SetCommandId(commandId);
  rows.SetSectionId(sectionId);
  rows.SetContingencyId(ContingencyId(networkId, contingency));
  rows.SetPctTemp(pctTemp);
  rows.Post();
  return 1;
}

// Works like the section version, but a single row stands for the whole network.
int TAnalysisJobs::AddAnalysisNetworkRow(qint64 commandId, const QString& networkId, const QString& contingency,
                                         int pctTemp) {
  if (Refused(networkId)) return 0;
  TDBBaseTableParvoAnalysisNetwork& rows = tables_.Networks;
  rows.Append();
  rows.SetCommandId(commandId);
  rows.SetNetworkId(networkId);
  rows.SetContingencyId(ContingencyId(networkId, contingency));
  rows.SetPctTemp(pctTemp);
  rows.Post();
  return 1;
}

// Posts whatever row the command table currently holds, so nothing may move that table away from
// the new command after BuildAnalysisCommand.
bool TAnalysisJobs::PostAnalysisCommand() { return tables_.Commands.Post(); }

void TAnalysisJobs::DeleteAnalysisCommand(qint64 commandId) {
  tables_.Commands.Delete();
  tables_.Commands.SetCommandKey(commandId);
  tables_.Commands.Post();
}

int TAnalysisJobs::WriteAnalysisLog(qint64 commandId, const QString& logFile, const QString& boroughName,
                                    const QString& networkName) {
  return AppendAnalysisLog(tables_.Commands, tables_.Log, commandId, logFile, boroughName, networkName);
}

// Appends one run's result to the log file and returns its error count. It takes the tables as
// parameters, so it can be used without a TAnalysisJobs object.
int AppendAnalysisLog(TDBBaseTableParvoCommand& commands, TDBBaseTableParvoErrorLog& log, qint64 commandId,
                      const QString& logFile, const QString& boroughName, const QString& networkName) {
  QStringList lines;
  // The heading is written only when the file is new. Later runs add their results below it.
  if (!QFile::exists(logFile)) {
    QStringList between;
    // Without a network name the borough is left out too.
    if (!networkName.isEmpty())
      between << QStringLiteral("Borough: ") + boroughName << QStringLiteral("Network: ") + networkName << QString();
    lines = CommandLogHeading(logFile, between);
  }
  int errors = 0;
  QStringList texts;
  if (ReadCommandLogTexts(log, commandId, texts)) {
    // The count comes from another select, after all texts are read.
    errors = commands.FindCommand(commandId) ? commands.GetNbErrors() : 0;
    AppendCommandLogTexts(lines, texts);
    // The number comes from the command row and not from the number of texts, so a command with
    // texts but a count of 0 is still reported as successful.
    lines << QString() << QString()
          << (errors > 0 ? QStringLiteral("%1 error(s) detected during analysis.").arg(errors)
                         : QStringLiteral("0 error(s) detected during analysis. Calculations successful!"));
  } else {
    lines << QStringLiteral("No error detected during analysis. Calculations successful!");
  }
  // A blank line keeps this run apart from the next one appended.
  lines << QString();
  WriteCommandLogLines(logFile, lines, QIODevice::Append);
  return errors;
}

void ShowSolveLogSummary(int errorCount, const QString& logFile, bool historicalLoadMode, QStringList& messageList,
                         const std::function<void()>& showErrorLog) {
  using platform::ui::MessageButtons;
  using platform::ui::MessageKind;
  // Cleared on every path, so lines of an earlier run never remain.
  messageList.clear();
  // A run without errors needs only the message. In historical load mode the log is loaded and
  // shown even then.
  if (errorCount <= 0 && !historicalLoadMode) {
    platform::ui::ShowNumberedMessage(MessageKind::Information, MessageButtons::Ok, 1373);
    return;
  }
  QFile file(logFile);
  // Reads the whole file, including earlier runs appended to it. If it cannot be opened, the list
  // stays empty and the message still appears.
  if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    QTextStream in(&file);
    while (!in.atEnd()) messageList << in.readLine();
  }
  if (errorCount == 0)
    platform::ui::ShowNumberedMessage(MessageKind::Information, MessageButtons::Ok, 1373);
  else
    platform::ui::ShowNumberedMessage(MessageKind::Information, MessageButtons::Ok, 1372, errorCount);
  // Comes last, when the list is filled and the message has been shown. The callback may be empty.
  if (showErrorLog) showErrorLog();
}

}  // namespace velcor::network
