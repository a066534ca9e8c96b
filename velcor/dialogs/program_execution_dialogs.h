#pragma once
// The program's data dialogs behind the execution window's dialogs service:
// wired for as long as this object lives, which owns the dialogs created
// once for the whole run (made at first use, gone before the application).

#include <memory>

#include "velcor/execwindow/execution_window_dialogs.h"

namespace velcor::dialogs {

class TSolutionOptionForm;

class ProgramExecutionDialogs : public execwindow::ExecutionWindowDialogs {
 public:
  ProgramExecutionDialogs();
  ~ProgramExecutionDialogs() override;
  ProgramExecutionDialogs(const ProgramExecutionDialogs&) = delete;
  ProgramExecutionDialogs& operator=(const ProgramExecutionDialogs&) = delete;

  void ShowSolutionOptions() override;
  int SolutionSteadyStateChoice() override;
  bool SolutionTransientChoice() override;
  void ClearSolutionTransientChoice() override;
  bool AskExecutionTitles(QWidget* owner, execwindow::ExecutionTitleUse use,
                          execwindow::ExecutionTitleFields& fields) override;

  TSolutionOptionForm& SolutionOptionForm();

 private:
  std::unique_ptr<TSolutionOptionForm> solutionOptions_;
};

}  // namespace velcor::dialogs
