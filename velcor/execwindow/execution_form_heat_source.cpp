// The external heat source commands of a buried installation: the
// heat-source button and menu item, and the dialog they open.

#include "velcor/core/record_layout.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/execution_window_dialogs.h"

namespace velcor::execwindow {

// Heat sources are offered for the buried types alone. For the others the menu check is dropped
// too, while the record's ExternalHeat flag is not touched here.
void TExecutionForm::UpdateHeatSourceCommands() {
  const bool buried = IsDuctbankMode() || BackfillSpeedButton->isChecked() || DirectlyBuriedSpeedButton->isChecked() ||
                      BuriedDuctsSpeedButton->isChecked() || BuriedPipesSpeedButton->isChecked();
  HeatSourceSpeedButton->setEnabled(buried);
  HeatSource->setEnabled(buried);
  if (!buried) HeatSource->setChecked(false);
}

// The part shared by menu and button. When the dialog is not accepted it returns false before the
// flag, the menu check or the scale has changed.
bool TExecutionForm::EditHeatSource() {
  if (!ExecutionWindowDialogsService()->ShowHeatSource(*this)) return false;
  HeatSource->setChecked(true);
  GeneralData[general::ExternalHeat] = kFlagYes;
  RequestRescale();
  DrawingArea->Invalidate();
  return true;
}

// The menu's way in: the button, the painter and the installation data follow once the dialog is
// accepted.
void TExecutionForm::HeatSourceClick() {
  if (!EditHeatSource()) return;
  HeatSourceSpeedButton->setChecked(true);
  if (Painter) Painter->SetHeatSource(true);
  ExecutionWindowCompanionsService()->RefreshInstallationData(*this, InstallationDataRefresh::HeatSources);
}

// Qt has already switched the button when this runs, so isChecked is the state the user asks for.
void TExecutionForm::HeatSourceSpeedButtonClick() {
  ExecutionWindowCompanions& companions = *ExecutionWindowCompanionsService();
  if (HeatSourceSpeedButton->isChecked()) {
    // A cancelled dialog releases the button again. setChecked does not emit clicked, so this
    // handler is not entered a second time.
    if (!EditHeatSource()) HeatSourceSpeedButton->setChecked(false);
    companions.RefreshInstallationData(*this, InstallationDataRefresh::HeatSources);
    if (Painter) Painter->SetHeatSource(HeatSourceSpeedButton->isChecked());
    return;
  }
  // Switching off needs no dialog; the record's flag is cleared before the data window is
  // refreshed from the form.
  HeatSource->setChecked(false);
  GeneralData[general::ExternalHeat] = kFlagNo;
  SetModified();
  DrawingArea->Invalidate();
  companions.RefreshInstallationData(*this, InstallationDataRefresh::HeatSourceOff);
  if (Painter) Painter->SetHeatSource(false);
}

void TExecutionForm::ConnectHeatSourceCommands() {
  ConnectCheckedCommand(HeatSource, [this] { HeatSourceClick(); });
  connect(HeatSourceSpeedButton, &QToolButton::clicked, this, &TExecutionForm::HeatSourceSpeedButtonClick);
}

}  // namespace velcor::execwindow
