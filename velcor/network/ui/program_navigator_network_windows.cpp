/*
 * Answers the navigator's requests for network windows by running the matching dialog or meter.
 * The object is reachable through the navigator's service from construction to destruction. Dialog
 * results come back through reference parameters, while the analysis watch borrows the shared
 * meter that ProgramJobMeters publishes, so that object must be constructed first.
 */
#include "velcor/network/ui/program_navigator_network_windows.h"

#include <stdexcept>

#include "velcor/core/ui/velcor_form.h"
#include "velcor/network/analysis_jobs.h"
#include "velcor/network/ui/error_log_form.h"
#include "velcor/network/ui/job_meters.h"
#include "velcor/network/ui/program_job_meters.h"
#include "velcor/network/ui/section_dialogs.h"

namespace velcor::network {

ProgramNavigatorNetworkWindows::ProgramNavigatorNetworkWindows() {
  navigator::NavigatorNetworkWindowsService().Wire(this);
}

ProgramNavigatorNetworkWindows::~ProgramNavigatorNetworkWindows() {
  navigator::NavigatorNetworkWindowsService().Wire(nullptr);
}

void ProgramNavigatorNetworkWindows::ShowAnalysisErrorLog(const QStringList& solvedNetworks,
                                                          const QStringList& messageList, const QString& caption) {
  // The network:: prefix selects the free function; without it the member would call itself
  // without end.
  network::ShowAnalysisErrorLog(solvedNetworks, messageList, caption);
}

void ProgramNavigatorNetworkWindows::ShowSolveLogSummary(int errorCount, const QString& logFile) {
  const bool historicalLoadMode = core::VelcorForm && core::VelcorForm->IsPexalSystemSelected();
  // The callback reads MessageList when it runs, not when it is passed, so it shows the lines held
  // by then.
  network::ShowSolveLogSummary(errorCount, logFile, historicalLoadMode, MessageList,
                               [this] { ShowAnalysisErrorLog({}, MessageList, {}); });
}

bool ProgramNavigatorNetworkWindows::AskEditScope(int& scope) {
  TEditSectionForm form;
  // On any result but 1 the caller's scope keeps its old value.
  if (form.exec() != 1) return false;
  scope = form.GetEditScope();
  return true;
}

bool ProgramNavigatorNetworkWindows::EditStatusFilters(int& analysisFilter, int& reportFilter) {
  TFilterStatusForm form;
  // The dialog starts from the caller's filters, and both are written back together only when it
  // ends with 1.
  form.SetAnalysisStatusFilter(analysisFilter);
  form.SetReportStatusFilter(reportFilter);
  if (form.exec() != 1) return false;
  analysisFilter = form.GetAnalysisStatusFilter();
  reportFilter = form.GetReportStatusFilter();
  return true;
}

int ProgramNavigatorNetworkWindows::WatchAnalysisJob(qint64 commandId, const QString& sectionCaption, bool keepMinimized,
                                                     bool minimizeOnStart) {
  if (!SolveSectionMeterForm) throw std::logic_error("the analysis meter is not made yet");
  TSolveSectionMeterForm& meter = *SolveSectionMeterForm;
  meter.SetCommandId(commandId);
  meter.SetSectionCaption(sectionCaption);
  // The meter is reused between jobs, so one of the two modes is set on every run rather than left
  // from the previous one.
  if (keepMinimized)
    meter.KeepApplicationMinimized();
  else
    meter.RestoreApplicationAtEnd();
  meter.SetMinimizeOnStart(minimizeOnStart);
  meter.SelectAnalysisCommand();
  return meter.ShowModal();
}

}  // namespace velcor::network
