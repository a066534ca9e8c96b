#include "velcor/dialogs/program_installation_data_windows.h"

#include <QPushButton>

#include "velcor/core/data/velcor_data.h"
#include "velcor/core/fixed_width.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/db_base_table_cables.h"
#include "velcor/tables/record_location.h"

namespace velcor::dialogs {

using execwindow::CompanionWindow;

bool InstallationDataCompanions::IsCompanionShown(execwindow::TExecutionForm& form, CompanionWindow window) {
  if (window != CompanionWindow::InstallationData) return others_.IsCompanionShown(form, window);
  const TInstallationDataForm* data = TInstallationDataForm::Existing(form);
  return data && data->isVisible();
}

void InstallationDataCompanions::ShowCompanion(execwindow::TExecutionForm& form, CompanionWindow window) {
  if (window != CompanionWindow::InstallationData) return others_.ShowCompanion(form, window);
  TInstallationDataForm::Of(form).ShowWindow();
}

void InstallationDataCompanions::HideCompanion(execwindow::TExecutionForm& form, CompanionWindow window) {
  if (window != CompanionWindow::InstallationData) return others_.HideCompanion(form, window);
  if (TInstallationDataForm* data = TInstallationDataForm::Existing(form)) data->hide();
}

void InstallationDataCompanions::SetCableLineSelected(execwindow::TExecutionForm& form, int row, bool selected) {
  if (TInstallationDataForm* data = TInstallationDataForm::Existing(form)) data->SetLineSelected(row, selected);
}

void InstallationDataCompanions::SetInstallationDataPermuting(execwindow::TExecutionForm& form, bool permuting) {
  TInstallationDataForm* data = TInstallationDataForm::Existing(form);
  if (!data || !data->isVisible()) return;
  constexpr int kPermutingWidth = 245;
  constexpr int kNormalWidth = 358;
  data->resize(permuting ? kPermutingWidth : kNormalWidth, data->height());
  data->ListBox->setEnabled(!permuting);
  for (QPushButton* button : data->findChildren<QPushButton*>()) button->setEnabled(!permuting);
  if (permuting) {
    form.DeselectAllCables(false);
  } else {
    data->UpdateButtons();
  }
}

void InstallationDataCompanions::RunInstallationDataCommand(execwindow::TExecutionForm& form,
                                                            execwindow::InstallationDataCommand command) {
  switch (command) {
    case execwindow::InstallationDataCommand::EditSelectedCables:
      TInstallationDataForm::Of(form).EditButtonClick();
      break;
    case execwindow::InstallationDataCommand::AssignLoadToSelectedCables: {
      TInstallationDataForm& data = TInstallationDataForm::Of(form);
      data.ShowAssignLoadsPage();
      data.AssignLoadToCableButtonClick();
      break;
    }
    case execwindow::InstallationDataCommand::SelectLayersOfSelectedCables:
      if (TInstallationDataForm* data = TInstallationDataForm::Existing(form)) data->SelectLayersOfSelectedCables();
      break;
  }
}

void InstallationDataCompanions::ChooseLibraryDuctbank(execwindow::TExecutionForm& form, bool fromWindow) {
  TInstallationDataForm::Of(form).DuctbankButtonClick(fromWindow);
}

bool InstallationDataCompanions::SetUpNewInstallation(execwindow::TExecutionForm& form, bool fromWindow) {
  return TInstallationDataForm::Of(form).SetUpButtonClick(fromWindow);
}

void InstallationDataCompanions::RefreshInstallationData(execwindow::TExecutionForm& form,
                                                         execwindow::InstallationDataRefresh what) {
  TInstallationDataForm* data = TInstallationDataForm::Existing(form);
  if (!data) return;
  switch (what) {
    case execwindow::InstallationDataRefresh::LoadingMode:
      data->UpdateColumnHeadings();
      data->FillCableList(true);
      break;
    case execwindow::InstallationDataRefresh::TransientSwitch:
      if (!data->InstallationView) data->InstallationToggleButtonClick();
      else data->UpdateButtons();
      break;
    case execwindow::InstallationDataRefresh::HeatSources:
      data->FillHeatSourceList();
      break;
    case execwindow::InstallationDataRefresh::HeatSourceOff:
      data->FillHeatSourceList();
      if (data->isVisible()) data->ListBox->setFocus();
      break;
    case execwindow::InstallationDataRefresh::LoadAssignments:
      data->UpdateAssignLoadsHeadings();
      data->FillCableList(true);
      break;
    case execwindow::InstallationDataRefresh::TransientData:
      data->UpdateButtons();
      break;
    case execwindow::InstallationDataRefresh::CableList:
      data->FillCableList(true);
      break;
  }
}

bool ProgramInstallationDataNeighbours::LibraryConductorTemperature(const QString& cableId, bool transient,
                                                                    double& value) {
  if (!data_.CurrentEngine || !data_.CurrentEngine->Cables) return false;
  if (!location_.LocateCable(core::LeftJustify(cableId, core::KeyWidth))) return false;
  const tables::TDBBaseTableCables& library = *data_.CurrentEngine->Cables;
  value = transient ? library.GetTrTemp() : library.GetSsTemp();
  return true;
}

WiredInstallationDataWindows::WiredInstallationDataWindows(execwindow::ExecutionWindowCompanions& others,
                                                           core::TVelcorData& data, tables::TRecordLocation& location)
    : others_(others), companions_(others), neighbours_(data, location) {
  execwindow::ExecutionWindowCompanionsService().Wire(&companions_);
  InstallationDataNeighboursService().Wire(&neighbours_);
}

WiredInstallationDataWindows::~WiredInstallationDataWindows() {
  InstallationDataNeighboursService().Wire(nullptr);
  execwindow::ExecutionWindowCompanionsService().Wire(&others_);
}

}  // namespace velcor::dialogs
