// The dynamic-rating network solve of the Network page: one
// TAVORO_COMMAND_ANALYSIS job per network for the loaded event.
#include <QApplication>
#include <QDate>
#include <QFile>
#include <QTreeWidget>

#include "platform/ui/message_service.h"
#include "velcor/core/editions.h"
#include "velcor/core/folders.h"
#include "velcor/core/program_folder.h"
#include "velcor/network/analysis_jobs.h"
#include "velcor/network/dynamic_rating_command_tables.h"
#include "velcor/network/dynamic_rating_event_table.h"
#include "velcor/network/dynamic_rating_jobs.h"
#include "velcor/network/dynamic_rating_settings.h"
#include "velcor/network/event_network_results.h"
#include "velcor/network/network_page_state.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/network/ui/job_meters.h"
#include "velcor/network/ui/program_job_meters.h"
#include "velcor/network/ui/network_event_commands.h"
#include "velcor/network/ui/network_page.h"
#include "velcor/tables/db_base_engine.h"

namespace velcor::network {
// Each network goes through the same steps: rewrite the event, post the command, wait, write the
// log, take back the stored values. A refused post or an aborted wait ends the loop but not the
// method, so networks finished earlier still get their summary and refresh.
void TNetworkEventCommands::SolveEventNetworks(const std::vector<TSolveNetwork>& networks,
                                               const std::function<bool(const TJobWait&)>& waitForJob) {
  TNetworkPageState& state = page_.State();
  TNetworkPageServer server = page_.Server();
  tables::TDBBaseEngine& engine = server.Engine;
  // PrototypeData may be null in the page state, so the caller has to make sure that an event's
  // settings exist before the call.
  TTavoroPrototypeData& settings = *state.PrototypeData;
  TDBBaseTableParvoTavoroCommandAnalysis& commands = *engine.ParvoTavoroCommandAnalysis;
  TDBBaseTableParvoTavoroEvent& event = *engine.ParvoTavoroEvent;
  const int caseId = state.GetCaseId();
  const QString programFolder = core::AddTrailingBackslash(core::ProgramFolder());
  int errorTotal = 0;
  QString logFile;
  // A reference into the page state: after the loop the list names only the networks finished in
  // this run. During the loop its size goes to the wait, 0 for the first job and 1 for the second.
  QStringList& solved = state.SolvedNetworkList;
  solved.clear();
  if (SolveSectionMeterForm) SolveSectionMeterForm->ResetOverallTime();
  for (const TSolveNetwork& network : networks) {
    if (QTreeWidgetItem* node = page_.FindNetworkNode(network.NetworkName)) page_.NetworkTreeView->setCurrentItem(node);
    // The log holds this solve's messages only.
    QFile::remove(SolveLogFileName(programFolder, network.NetworkName));
    // Repeated for each network because the previous turn may have replaced the settings and the
    // method with the stored ones.
    RewriteEventBeforeSolve(event, caseId, state.TavoroSimulationMethod, settings, QDate::currentDate());
    // A rigorous first event from hour 0 starts over.
    if (settings.GetExtendedRangeTimeFrom() == 0.0 && state.TavoroSimulationMethod == 999)
      ClearEventNetworkResults(engine, caseId, network.NetworkId);
    const qint64 id = BuildTavoroAnalysisCommand(commands, caseId, server.CurrentUserId, state.TavoroSimulationMethod,
                                              settings);
    if (!commands.Post()) {
      platform::ui::ShowMessageText(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok,
                                    commands.GetLastError());
      break;
    }
    if (!waitForJob({id, network.NetworkName, true, static_cast<int>(solved.size())})) {
      platform::ui::ShowMessageText(platform::ui::MessageKind::Information, platform::ui::MessageButtons::Ok,
                                    kAnalysisAbortedMessage);
      break;
    }
    // Set only after a finished wait, so the summary gets the log of the last network that ended.
    logFile = SolveLogFileName(programFolder, network.NetworkName);
    errorTotal += AppendAnalysisLog(commands, *engine.ParvoTavoroAnalysisErrorLog, id, logFile, network.BoroughName,
                                    network.NetworkName);
    // What the server stored with the event becomes the settings.
    if (event.FindEvent(caseId)) {
      state.ParentEventId = event.GetParentEventId();
      if (core::IsTavoroEdition()) TakeStoredEventValues(event, settings);
      // A stored method of 0 or below is ignored. If 999 was asked for and 1001 comes back, the
      // state changes to 1001 and the next network in the list is solved with 1001 too.
      if (event.GetMethod() != state.TavoroSimulationMethod && event.GetMethod() > 0) {
        state.TavoroSimulationMethod = event.GetMethod();
        page_.UpdateNetworkPage();
        page_.UpdateStatusGrid();
      }
    }
    settings.SaveToRegistry(caseId);
    commands.Delete();
    commands.SetCommandKey(id);
    commands.Post();
    // Errors in the log do not keep a network out of the list; an ended job is enough.
    solved << network.NetworkName;
  }
  // Nothing finished, so there is no log to sum up.
  if (solved.isEmpty()) return;
  ShowSolveLogSummary(errorTotal, logFile, false, state.MessageList, [this] { page_.ShowAnalysisErrorLog(); });
  if (SolveSectionMeterForm)
    platform::ui::ShowMessageText(platform::ui::MessageKind::Information, platform::ui::MessageButtons::Ok,
                                  SolveSectionMeterForm->OverallTimeText());
  page_.RefreshSectionStatus(true);
  page_.NetworkTreeViewChange();
}

}  // namespace velcor::network
