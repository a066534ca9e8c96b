#include "velcor/dialogs/program_execution_dialogs.h"

#include "velcor/dialogs/specific_custom_data_form.h"
#include "velcor/dialogs/specific_data_form.h"

namespace velcor::dialogs {

ProgramExecutionDialogs::ProgramExecutionDialogs() { execwindow::ExecutionWindowDialogsService().Wire(this); }

ProgramExecutionDialogs::~ProgramExecutionDialogs() {
  execwindow::ExecutionWindowDialogsService().Wire(nullptr);
  specData_.reset();
  customData_.reset();
}

TSpecificCustomDataForm& ProgramExecutionDialogs::SpecificCustomDataForm() {
  if (!customData_) customData_ = std::make_unique<TSpecificCustomDataForm>();
  return *customData_;
}

TSpecDataForm& ProgramExecutionDialogs::SpecDataForm() {
  if (!specData_) {
    specData_ = std::make_unique<TSpecDataForm>(SpecificCustomDataForm());
    customData_->SetSpecDataForm(specData_.get());
  }
  return *specData_;
}

void ProgramExecutionDialogs::ShowSpecificData(execwindow::TExecutionForm& form) {
  TSpecDataForm& dialog = SpecDataForm();
  dialog.SetStartCable(QString());
  dialog.SetExecutionForm(&form);
  dialog.exec();
}

void ProgramExecutionDialogs::ShowIncompleteSpecificData(execwindow::TExecutionForm& form) {
  TSpecDataForm& dialog = SpecDataForm();
  dialog.SetExecutionForm(&form);
  dialog.exec();
}

int ProgramExecutionDialogs::FindIncompleteSpecificData(execwindow::TExecutionForm& form) {
  TSpecDataForm& dialog = SpecDataForm();
  dialog.SetExecutionForm(&form);
  dialog.LoadFromExecution();
  return dialog.FindIncompleteCable();
}

void ProgramExecutionDialogs::LoadCableSpecificData(execwindow::TExecutionForm& form, QVariantList& specificData,
                                                    int index, const QString& layoutLetter) {
  TSpecDataForm& dialog = SpecDataForm();
  dialog.SetExecutionForm(&form);
  dialog.LoadCableSpecificData(specificData, index, layoutLetter);
}

}  // namespace velcor::dialogs
