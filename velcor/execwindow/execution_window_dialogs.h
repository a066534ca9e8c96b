#pragma once
// The data dialogs an execution window opens (general installation data,
// heat source, specific data, set-up, titles, ...). They live in the dialogs
// module above this one, whose owner wires them at start; a window used
// before that throws ServiceNotWired.

#include "velcor/core/wired_service.h"

namespace velcor::execwindow {

class TExecutionForm;

class ExecutionWindowDialogs {
 public:
  virtual ~ExecutionWindowDialogs() = default;

  // The solution options of a new study's first execution: shown by the
  // navigator before the window is made, read when the window builds the new
  // record (steady-state item 0 equally loaded, 1 unequally loaded, 2
  // temperature); a type switch that starts the installation over unticks
  // the transient box.
  virtual void ShowSolutionOptions() = 0;
  virtual int SolutionSteadyStateChoice() = 0;
  virtual bool SolutionTransientChoice() = 0;
  virtual void ClearSolutionTransientChoice() = 0;
};

core::WiredService<ExecutionWindowDialogs>& ExecutionWindowDialogsService();

}  // namespace velcor::execwindow
