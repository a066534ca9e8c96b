#include "velcor/dialogs/program_execution_dialogs.h"

#include <QCheckBox>

#include "velcor/dialogs/solution_option_dialog.h"

namespace velcor::dialogs {

ProgramExecutionDialogs::ProgramExecutionDialogs() { execwindow::ExecutionWindowDialogsService().Wire(this); }

ProgramExecutionDialogs::~ProgramExecutionDialogs() { execwindow::ExecutionWindowDialogsService().Wire(nullptr); }

TSolutionOptionForm& ProgramExecutionDialogs::SolutionOptionForm() {
  if (!solutionOptions_) solutionOptions_ = std::make_unique<TSolutionOptionForm>();
  return *solutionOptions_;
}

void ProgramExecutionDialogs::ShowSolutionOptions() { SolutionOptionForm().exec(); }

int ProgramExecutionDialogs::SolutionSteadyStateChoice() { return SolutionOptionForm().SteadyStateItemIndex(); }

bool ProgramExecutionDialogs::SolutionTransientChoice() { return SolutionOptionForm().TransientCB->isChecked(); }

void ProgramExecutionDialogs::ClearSolutionTransientChoice() { SolutionOptionForm().TransientCB->setChecked(false); }

}  // namespace velcor::dialogs
