#include "velcor/dialogs/program_execution_dialogs.h"

#include "velcor/dialogs/general_data_form.h"

namespace velcor::dialogs {

ProgramExecutionDialogs::ProgramExecutionDialogs() {
  execwindow::ExecutionWindowDialogsService().Wire(this);
  // Until the custom data, cables-in-air and solar dialogs exist.
  GeneralDataNeighboursService().Wire(&generalDataStandIns_);
}

ProgramExecutionDialogs::~ProgramExecutionDialogs() {
  if (GeneralDataNeighboursService().IsWired() && &*GeneralDataNeighboursService() == &generalDataStandIns_)
    GeneralDataNeighboursService().Wire(nullptr);
  execwindow::ExecutionWindowDialogsService().Wire(nullptr);
}

TGendataForm& ProgramExecutionDialogs::GendataForm() {
  if (!gendataForm_) gendataForm_ = std::make_unique<TGendataForm>();
  return *gendataForm_;
}

bool ProgramExecutionDialogs::ShowGeneralData(execwindow::TExecutionForm& form,
                                              const execwindow::GeneralDataRequest& request) {
  TGendataForm& dialog = GendataForm();
  dialog.QuickEditFlag = request.QuickEdit;
  dialog.SetFocusField(request.FocusField);
  dialog.PrepareForType(request.InstallationType, request.LayerEdit);
  dialog.SetExecutionForm(&form);
  const int result = dialog.exec();
  dialog.UndoPreparation();
  return result == QDialog::Accepted;
}

}  // namespace velcor::dialogs
