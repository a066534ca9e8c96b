#pragma once
// The program's transient data dialog for the execution windows: wired while
// it lives.

#include "velcor/execwindow/execution_window_transient_data.h"

namespace velcor::loads {

class ProgramTransientDataDialog : public execwindow::ExecutionWindowTransientData {
 public:
  ProgramTransientDataDialog();
  ~ProgramTransientDataDialog() override;
  ProgramTransientDataDialog(const ProgramTransientDataDialog&) = delete;
  ProgramTransientDataDialog& operator=(const ProgramTransientDataDialog&) = delete;

  bool EditTransientData(execwindow::TExecutionForm& form) override;
};

}  // namespace velcor::loads
