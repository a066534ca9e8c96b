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
};

core::WiredService<ExecutionWindowDialogs>& ExecutionWindowDialogsService();

}  // namespace velcor::execwindow
