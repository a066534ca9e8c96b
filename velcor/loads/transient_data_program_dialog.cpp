#include "velcor/loads/transient_data_program_dialog.h"

#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/execution_window_companions.h"
#include "velcor/loads/transient_data_form.h"
#include "velcor/loads/transient_data_window.h"

namespace velcor::loads {
namespace {

// The navigator's dynamic-rating simulation method while it offers none.
constexpr int kDefaultSimulationMethod = 999;

class ExecutionFormTransientData : public TransientDataWindow {
 public:
  explicit ExecutionFormTransientData(execwindow::TExecutionForm& form) : form_(form) {}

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
  // The window holds no dynamic-rating event lists until it opens network sections.
  QStringList CircuitEventList(int) const override { return {}; }
  int SimulationMethod() const override { return kDefaultSimulationMethod; }

 private:
  execwindow::TExecutionForm& form_;
};

}  // namespace

ProgramTransientDataDialog::ProgramTransientDataDialog() {
  execwindow::ExecutionWindowTransientDataService().Wire(this);
}

ProgramTransientDataDialog::~ProgramTransientDataDialog() {
  execwindow::ExecutionWindowTransientDataService().Wire(nullptr);
}

bool ProgramTransientDataDialog::EditTransientData(execwindow::TExecutionForm& form) {
  ExecutionFormTransientData window(form);
  TTransientDataForm dialog(&form);
  dialog.SetExecutionForm(window);
  dialog.SelectStartPage();
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace velcor::loads
