#include "velcor/execwindow/execution_window_transient_data.h"

namespace velcor::execwindow {

core::WiredService<ExecutionWindowTransientData>& ExecutionWindowTransientDataService() {
  static core::WiredService<ExecutionWindowTransientData> service("execution window transient data");
  return service;
}

}  // namespace velcor::execwindow
