// The report commands: the steady-state and the transient report of the
// last run, shown in the report window beside the execution window.
#include "platform/ui/message_service.h"
#include "velcor/core/record_layout.h"
#include "velcor/execwindow/execution_form.h"

namespace velcor::execwindow {

void TExecutionForm::SB_KestClick() {
  ReportModes.SteadyStateReportMode = true;
  ShowTransientResultsWindow();
  ExecutionWindowCompanions& companions = *ExecutionWindowCompanionsService();
  if (companions.IsCompanionShown(*this, CompanionWindow::InstallationData))
    companions.RefreshInstallationData(*this, InstallationDataRefresh::LoadingMode);
  else
    companions.ShowCompanion(*this, CompanionWindow::InstallationData);
}

void TExecutionForm::SB_LornClick() {
  // Options 4 to 6 draw curves; a run that left none has nothing to show.
  if (Read(GeneralData, general::TransientOption) <= 3 || TransientResults.size() > 1) {
    ReportModes.SteadyStateReportMode = false;
    ReportModes.TransientTextMode = false;
    ShowTransientResultsWindow();
    ExecutionWindowCompanionsService()->RefreshInstallationData(*this, InstallationDataRefresh::LoadingMode);
    return;
  }
  platform::ui::ShowNumberedMessage(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok, 1246);
  SB_Lorn->setEnabled(false);
  ResultSpeedButton->setEnabled(true);
  ViewLabelGridItem->setChecked(false);
  if (Painter) Painter->SetShowLabelGrid(false);
}

void TExecutionForm::ShowTransientResultsWindow() {
  // Options 4 to 6 have nothing to show as a transient report until a run left results.
  if (!ReportModes.SteadyStateReportMode && Read(GeneralData, general::TransientOption) > 3 &&
      TransientResults.size() <= 1)
    return;
  ExecutionWindowCompanionsService()->ShowCompanion(*this, CompanionWindow::TransientResults);
  ReportModes.TransientWindowShown = true;
}

}  // namespace velcor::execwindow
