#pragma once
// The transient data dialog an execution window opens. It lives in the loads
// module above this one, whose owner wires it at start; used before that it
// throws ServiceNotWired.

#include "velcor/core/wired_service.h"

namespace velcor::execwindow {

class TExecutionForm;

class ExecutionWindowTransientData {
 public:
  virtual ~ExecutionWindowTransientData() = default;

  // The dialog over the window's record, on the page of the chosen option
  // (the option choice when none is chosen), modal; true when closed with OK.
  virtual bool EditTransientData(TExecutionForm& form) = 0;
};

core::WiredService<ExecutionWindowTransientData>& ExecutionWindowTransientDataService();

}  // namespace velcor::execwindow
