#pragma once
// The program's data dialogs behind the execution window's dialogs service:
// wired for as long as this object lives.

#include "velcor/execwindow/execution_window_dialogs.h"

namespace velcor::dialogs {

class ProgramExecutionDialogs : public execwindow::ExecutionWindowDialogs {
 public:
  ProgramExecutionDialogs();
  ~ProgramExecutionDialogs() override;
  ProgramExecutionDialogs(const ProgramExecutionDialogs&) = delete;
  ProgramExecutionDialogs& operator=(const ProgramExecutionDialogs&) = delete;
};

}  // namespace velcor::dialogs
