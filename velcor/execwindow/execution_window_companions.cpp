/*
 * Holds the one shared service slot through which execution windows reach their companion windows
 * and commands.
 */
#include "velcor/execwindow/execution_window_companions.h"

namespace velcor::execwindow {

core::WiredService<ExecutionWindowCompanions>& ExecutionWindowCompanionsService() {
  static core::WiredService<ExecutionWindowCompanions> service("execution window companions");
  return service;
}

}  // namespace velcor::execwindow
