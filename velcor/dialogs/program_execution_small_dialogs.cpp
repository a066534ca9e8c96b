// The small dialogs behind the execution window: duct fill, save choice
// and the result label editor.

#include "platform/ui/string_table.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/core/ui/velcor_form_services.h"
#include "velcor/dialogs/percentage_duct_fill_dialog.h"
#include "velcor/dialogs/program_execution_dialogs.h"
#include "velcor/dialogs/save_execution_dialog.h"
#include "velcor/dialogs/single_label_editor_form.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/table_kind.h"

namespace velcor::dialogs {
namespace {

// The settings row of the current database, as the main window reads and writes it.
class MainWindowDuctFill : public DuctFillSetting {
 public:
  int StoredPercentage() override { return core::VelcorForm ? core::VelcorForm->GetDuctFillPercentage() : 0; }
  void StorePercentage(int percentage) override {
    if (core::VelcorForm) core::VelcorForm->SaveDuctFillPercentage(percentage);
  }
  bool IsServerBackend() override {
    return core::VelcorData && core::VelcorData->CurrentEngine &&
           core::VelcorData->CurrentEngine->GetKind() == tables::OracleKind;
  }
  bool IsAdministrator() override {
    return core::VelcorForm && core::VelcorForm->Services().ServerSession->IsAdministrator();
  }
};

}  // namespace

bool ProgramExecutionDialogs::ChangeDuctFillPercentage(execwindow::TExecutionForm& form) {
  MainWindowDuctFill setting;
  return dialogs::ChangeDuctFillPercentage(&form, setting);
}

bool ProgramExecutionDialogs::AskSaveChoice(bool libraryWriteRefused, int& choice) {
  TSaveExecForm dialog(core::VelcorForm);
  dialog.SetLibraryWriteRefused(libraryWriteRefused);
  if (dialog.exec() != QDialog::Accepted) return false;
  choice = dialog.ItemIndex();
  return true;
}

bool ProgramExecutionDialogs::EditLabel(execwindow::TExecutionForm& form, const QVariantList& label,
                                        execwindow::LabelEditorChoice& choice) {
  TSingleLabelEditorForm dialog(&form);
  dialog.SetLabelRecord(label);
  if (dialog.exec() != QDialog::Accepted) return false;
  choice.labelColor = dialog.GetLabelColorCode();
  choice.textColor = dialog.GetTextColorCode();
  choice.connectionPort = dialog.GetConnectionPort();
  choice.applyToAllLabels = dialog.ApplyToAllLabelsCheckBox->isChecked();
  return true;
}

}  // namespace velcor::dialogs
