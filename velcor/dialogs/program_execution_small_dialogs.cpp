// The small dialogs behind the execution window: duct fill, save choice,
// sensitivity data, simulation parameters and the result label editor.

#include <QCheckBox>

#include "platform/ui/string_table.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/core/ui/velcor_form_services.h"
#include "velcor/core/variant_items.h"
#include "velcor/dialogs/percentage_duct_fill_dialog.h"
#include "velcor/dialogs/program_execution_dialogs.h"
#include "velcor/dialogs/save_execution_dialog.h"
#include "velcor/dialogs/sensitivity_data_form.h"
#include "velcor/dialogs/server_rights.h"
#include "velcor/dialogs/simulation_report_form.h"
#include "velcor/dialogs/single_label_editor_form.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/table_kind.h"

namespace velcor::dialogs {
namespace {

// The settings row of the current database, as the main window reads and writes it.
class MainWindowDuctFill : public DuctFillSetting {
 public:
  // Without a main window there is no setting to read, and 0 is returned; StorePercentage then
  // drops the value silently.
  int StoredPercentage() override { return core::VelcorForm ? core::VelcorForm->GetDuctFillPercentage() : 0; }
  void StorePercentage(int percentage) override {
    if (core::VelcorForm) core::VelcorForm->SaveDuctFillPercentage(percentage);
  }
  // The qualifier picks the free function. Without it the name would find this method and call
  // itself without end.
  bool IsServerBackend() override { return dialogs::IsServerBackend(); }
  bool IsAdministrator() override { return IsLoggedOnAdministrator(); }
};

// Narrows a stored double to single precision for the dialog's fields. A stored 0.1 becomes the
// nearest float, about 0.100000001.
float SingleItem(const QVariantList& data, RealItem item) { return static_cast<float>(Read(data, item)); }

}  // namespace

bool ProgramExecutionDialogs::ChangeDuctFillPercentage(execwindow::TExecutionForm& form) {
  MainWindowDuctFill setting;
  // The namespace qualifier is needed because the method's own name hides the free function. The
  // setting lives on the stack, so it lasts only for this call.
  return dialogs::ChangeDuctFillPercentage(&form, setting);
}

// Returns false on cancel and leaves choice alone, so the caller must test the result before using
// it.
bool ProgramExecutionDialogs::AskSaveChoice(bool libraryWriteRefused, int& choice) {
  TSaveExecForm dialog(core::VelcorForm);
  dialog.SetLibraryWriteRefused(libraryWriteRefused);
  if (dialog.exec() != QDialog::Accepted) return false;
  choice = dialog.ItemIndex();
  return true;
}

bool ProgramExecutionDialogs::ShowSensitivityData(execwindow::TExecutionForm& form) {
  TSensitivityDataForm dialog(&form);
  dialog.SetExecutionForm(form);
  return dialog.exec() == QDialog::Accepted;
}

bool ProgramExecutionDialogs::ShowSimulationParameters(execwindow::TExecutionForm& form, bool transient) {
  TSimulationReportForm dialog(&form);
  // A reference and not a copy: the writes below change the window's own general data.
  QVariantList& data = form.GeneralData;
  // Transient and steady-state runs keep their settings in separate items, so the mode decides
  // both what is loaded here and what is written after OK. Editing one kind leaves the other's
  // values alone.
  if (transient) {
    dialog.SetTransientMode();
    dialog.SetTransientTolerance(SingleItem(data, general::TrTol));
    dialog.SetTransientStep(SingleItem(data, general::TrStep));
    dialog.SetTransientIterationCount(Read(data, general::TrMaxNit));
  } else {
    dialog.SetSteadyStateMode();
    dialog.SetIterationCount(Read(data, general::MaxNit));
    dialog.SetPrintLevel(Read(data, general::Print));
    dialog.SetCurrentTolerance(SingleItem(data, general::AmpTol));
    dialog.SetTemperatureTolerance(SingleItem(data, general::TemTol));
  }
  // Nothing has been written yet at this point, so cancelling leaves the general data as it was.
  if (dialog.exec() != QDialog::Accepted) return false;
  // The tolerances are kept in single precision, as the engines read them.
  if (transient) {
    // Widening back to double keeps the rounding: 0.1 is stored as about 0.100000001, and a later
    // comparison with the double 0.1 would fail.
    Write(data, general::TrTol, static_cast<double>(dialog.GetTransientTolerance()));
    Write(data, general::TrStep, static_cast<double>(dialog.GetTransientStep()));
    Write(data, general::TrMaxNit, dialog.GetTransientIterationCount());
  } else {
    Write(data, general::TemTol, static_cast<double>(dialog.GetTemperatureTolerance()));
    Write(data, general::AmpTol, static_cast<double>(dialog.GetCurrentTolerance()));
    Write(data, general::MaxNit, dialog.GetIterationCount());
    // Only level 7 is written back. With a stored level of 1 and a dialog level of 3, the record
    // still says 1.
    if (dialog.GetPrintLevel() == 7) Write(data, general::Print, 7);
  }
  return true;
}

// Edits nothing itself: the label record only fills the dialog, and the answers go into choice for
// the caller to apply. ApplyToAllLabels tells the caller how far to apply them. On cancel choice
// is untouched.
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
