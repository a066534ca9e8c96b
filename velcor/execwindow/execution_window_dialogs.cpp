/*
 * Holds the one shared service slot through which execution windows open their data dialogs.
 */
#include "velcor/execwindow/execution_window_dialogs.h"

namespace velcor::execwindow {

core::WiredService<ExecutionWindowDialogs>& ExecutionWindowDialogsService() {
  static core::WiredService<ExecutionWindowDialogs> service("execution window dialogs");
  return service;
}

}  // namespace velcor::execwindow
