// The execution window's transient data command.
#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/execution_window_companions.h"
#include "velcor/execwindow/execution_window_transient_data.h"

namespace velcor::execwindow {

namespace {
constexpr int kDataValid = 1;
constexpr int kHeatSourceIncomplete = -14;
constexpr int kTransientCircuitsChanged = -18;
}  // namespace

void TExecutionForm::TransientSpeedButtonClick() {
  const int code = ValidateExecutionData();
  if (code == kDataValid || code == kTransientCircuitsChanged) {
    EditTransientData();
    return;
  }
  if (code == kHeatSourceIncomplete) {
    EditHeatSource();
    ExecutionWindowCompanionsService()->RefreshInstallationData(*this, InstallationDataRefresh::HeatSources);
    return;
  }
  CompleteDataInInstallationWindow(code);
}

void TExecutionForm::EditTransientData() {
  if (ExecutionWindowTransientDataService()->EditTransientData(*this))
    ExecutionWindowCompanionsService()->RefreshInstallationData(*this, InstallationDataRefresh::LoadAssignments);
}

}  // namespace velcor::execwindow
