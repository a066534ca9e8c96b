// The data commands' answer to a failed data check: the installation data
// window beside the drawing, on the view that completes what is missing.

#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/execution_window_companions.h"

namespace velcor::execwindow {

namespace {
constexpr int kNoCables = -1;
constexpr int kLoadMissing = -7;
constexpr int kLoadFactorsMissing = -13;
constexpr int kHeatSourceLoadMissing = -16;
constexpr int kHeatSourceLoadInvalid = -17;
constexpr int kTransientCircuitsChanged = -18;
constexpr int kLayerUnnamed = -20;
constexpr int kLayerWithoutDucts = -21;
constexpr int kLayersOverlap = -22;
}  // namespace

void TExecutionForm::CompleteDataInInstallationWindow(int code) {
  ExecutionWindowCompanions& companions = *ExecutionWindowCompanionsService();
  companions.ShowCompanion(*this, CompanionWindow::InstallationData);
  switch (code) {
    case kNoCables:
      companions.SetUpNewInstallation(*this, true);
      break;
    case kLoadMissing:
      companions.RunInstallationDataCommand(*this, InstallationDataCommand::ShowLoadsFocusingCables);
      break;
    case kHeatSourceLoadMissing:
    case kHeatSourceLoadInvalid:
      companions.RunInstallationDataCommand(*this, InstallationDataCommand::ShowLoadsFocusingHeatSources);
      break;
    case kLoadFactorsMissing:
      companions.RunInstallationDataCommand(*this, InstallationDataCommand::ShowLoadFactors);
      break;
    default:
      break;
  }
}

void TExecutionForm::OpenRepairWindow(int code) {
  CompleteDataInInstallationWindow(code);
  ExecutionWindowCompanions& companions = *ExecutionWindowCompanionsService();
  switch (code) {
    case kTransientCircuitsChanged:
      EditTransientData();
      break;
    case kLayerUnnamed:
    case kLayersOverlap:
      companions.ShowCompanion(*this, CompanionWindow::MultipleInstallation);
      break;
    case kLayerWithoutDucts:
      // The check selected the layer that lacks its ducts.
      companions.ShowCompanion(*this, CompanionWindow::MultipleInstallation);
      companions.EditSelectedLayer(*this);
      break;
    default:
      break;
  }
}

}  // namespace velcor::execwindow
