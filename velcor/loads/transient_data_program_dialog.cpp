/*
 * Connects the transient data dialog to an execution form. An adapter passes the dialog's calls on
 * to the form and to two window services, so the dialog knows just the TransientDataWindow
 * interface. ProgramTransientDataDialog registers itself with the execution window service while
 * it exists, and runs one modal dialog per request.
 */
#include "velcor/loads/transient_data_program_dialog.h"

#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/execution_window_companions.h"
#include "velcor/execwindow/network_section_neighbours.h"
#include "velcor/loads/transient_data_form.h"
#include "velcor/loads/transient_data_window.h"

namespace velcor::loads {
namespace {

class ExecutionFormTransientData : public TransientDataWindow {
 public:
  explicit ExecutionFormTransientData(execwindow::TExecutionForm& form) : form_(form) {}

  // The form itself serves as the record, so what the dialog stores lands in it directly.
  execution::TExecutionRecord& Record() override { return form_; }
  bool IsCurrentGivenTransientOption() const override { return form_.IsCurrentGivenTransientOption(); }
  void SetModified() override { form_.SetModified(); }
  void ClearResults() override { form_.ClearResults(); }
  void UpdateInstallationDataButtons() override {
    execwindow::ExecutionWindowCompanionsService()->RefreshInstallationData(
        form_, execwindow::InstallationDataRefresh::TransientData);
  }
  void Repaint() override { form_.update(); }
  int AnalysisKind() const override { return form_.AnalysisKind(); }
  // The event columns an opened event section filled, one entry per cable row.
  QStringList CircuitEventList(int column) const override {
    // The order here gives the column numbers their meaning, 0 for shape factors up to 5 for PNF
    // factors; other numbers yield an empty list.
    const QStringList* const columns[] = {&form_.EventShapeFactors,    &form_.EventLoadRatios,
                                          &form_.PreEventCurrentTexts, &form_.PostEventCurrentTexts,
                                          &form_.EventScaledLoads,     &form_.EventPnfFactors};
    return column >= 0 && column < 6 ? *columns[column] : QStringList();
  }
  // Asked only of a section on the server, opened through the network page.
  int SimulationMethod() const override {
    return execwindow::NetworkSectionNeighboursService()->GetTavoroSimulationMethod();
  }

 private:
  execwindow::TExecutionForm& form_;
};

}  // namespace

ProgramTransientDataDialog::ProgramTransientDataDialog() {
  execwindow::ExecutionWindowTransientDataService().Wire(this);
}

ProgramTransientDataDialog::~ProgramTransientDataDialog() {
  // Withdraws the registration, so that the service does not keep a pointer to a destroyed object.
  execwindow::ExecutionWindowTransientDataService().Wire(nullptr);
}

bool ProgramTransientDataDialog::EditTransientData(execwindow::TExecutionForm& form) {
  // Declared before the dialog, and so destroyed after it, because the dialog works through this
  // adapter.
  ExecutionFormTransientData window(form);
  TTransientDataForm dialog(&form);
  dialog.SetExecutionForm(window);
  dialog.SelectStartPage();
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace velcor::loads
