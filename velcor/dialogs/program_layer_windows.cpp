#include "velcor/dialogs/program_layer_windows.h"

#include "velcor/dialogs/multiple_ductbank_setup_form.h"
#include "velcor/dialogs/multiple_installation_data_form.h"
#include "velcor/execwindow/execution_form.h"

namespace velcor::dialogs {

using execwindow::CompanionWindow;

bool LayerWindowCompanions::IsCompanionShown(execwindow::TExecutionForm& form, CompanionWindow window) {
  if (window != CompanionWindow::MultipleInstallation) return others_.IsCompanionShown(form, window);
  const TMultipleInstallationDataForm* layers = TMultipleInstallationDataForm::Existing(form);
  return layers && layers->isVisible();
}

void LayerWindowCompanions::ShowCompanion(execwindow::TExecutionForm& form, CompanionWindow window) {
  if (window != CompanionWindow::MultipleInstallation) return others_.ShowCompanion(form, window);
  TMultipleInstallationDataForm& layers = TMultipleInstallationDataForm::Of(form);
  form.PlaceSideWindow(layers, CompanionWindow::MultipleInstallation);
  // Cables are not permuted while the layers are worked on.
  form.PermuteCablesButton->setEnabled(false);
  layers.show();
  layers.raise();
}

void LayerWindowCompanions::HideCompanion(execwindow::TExecutionForm& form, CompanionWindow window) {
  if (window != CompanionWindow::MultipleInstallation) return others_.HideCompanion(form, window);
  if (TMultipleInstallationDataForm* layers = TMultipleInstallationDataForm::Existing(form)) layers->close();
}

void LayerWindowCompanions::RefreshLayerList(execwindow::TExecutionForm& form) {
  TMultipleInstallationDataForm* layers = TMultipleInstallationDataForm::Existing(form);
  if (!layers) return;
  layers->FillLayerList(true);
  layers->UpdateButtons();
}

bool LayerWindowCompanions::ShowMultipleDuctbankSetup(execwindow::TExecutionForm& form) {
  TMultipleDuctbankSetupFrm setup(form, &form);
  if (setup.exec() != QDialog::Accepted) return false;
  form.SetModified();
  RefreshLayerList(form);
  return true;
}

void LayerWindowCompanions::EditSelectedLayer(execwindow::TExecutionForm& form) {
  // The list follows the layers' marks first: the line the user last clicked is not the layer meant.
  TMultipleInstallationDataForm& layers = TMultipleInstallationDataForm::Of(form);
  layers.FillLayerList(true);
  layers.UpdateButtons();
  layers.EditButtonClick();
}

bool LayerWindowCompanions::CanDeleteLayers(execwindow::TExecutionForm& form) {
  const TMultipleInstallationDataForm* layers = TMultipleInstallationDataForm::Existing(form);
  return layers && layers->DeleteButton->isEnabled();
}

void LayerWindowCompanions::SetLayerLineSelected(execwindow::TExecutionForm& form, int index, bool selected) {
  TMultipleInstallationDataForm* layers = TMultipleInstallationDataForm::Existing(form);
  if (!layers) return;
  if (QListWidgetItem* item = layers->LayerList->item(index)) {
    const QSignalBlocker blocker(layers->LayerList);
    item->setSelected(selected);
  }
}

WiredLayerWindows::WiredLayerWindows()
    : others_(*execwindow::ExecutionWindowCompanionsService()), companions_(others_) {
  execwindow::ExecutionWindowCompanionsService().Wire(&companions_);
}

WiredLayerWindows::~WiredLayerWindows() { execwindow::ExecutionWindowCompanionsService().Wire(&others_); }

}  // namespace velcor::dialogs
