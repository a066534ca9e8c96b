#include "velcor/dialogs/program_execution_dialogs.h"

namespace velcor::dialogs {

ProgramExecutionDialogs::ProgramExecutionDialogs() { execwindow::ExecutionWindowDialogsService().Wire(this); }

ProgramExecutionDialogs::~ProgramExecutionDialogs() { execwindow::ExecutionWindowDialogsService().Wire(nullptr); }

}  // namespace velcor::dialogs
