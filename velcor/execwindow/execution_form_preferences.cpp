// The sensitivity data command and the dialogs of Options > Preferences that
// edit this execution's parameters or the program's duct fill.

#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/execution_window_dialogs.h"

namespace velcor::execwindow {

void TExecutionForm::SensitivitySpeedButtonClick() {
  if (ExecutionWindowDialogsService()->ShowSensitivityData(*this)) SetModified();
}

bool TExecutionForm::EditPercentageOfDuctFill() {
  return ExecutionWindowDialogsService()->ChangeDuctFillPercentage(*this);
}

void TExecutionForm::SimulationReportControlSteadyStateAnalysisClick() {
  if (ExecutionWindowDialogsService()->ShowSimulationParameters(*this, false)) SetModified();
}

void TExecutionForm::SimulationReportControlTransientAnalysisClick() {
  if (ExecutionWindowDialogsService()->ShowSimulationParameters(*this, true)) SetModified();
}

}  // namespace velcor::execwindow
