#include "velcor/execwindow/execution_window_neighbours.h"

namespace velcor::execwindow {

core::WiredService<ExecutionWindowNeighbours>& ExecutionWindowNeighboursService() {
  static core::WiredService<ExecutionWindowNeighbours> service("ExecutionWindowNeighbours");
  return service;
}

bool IsCableLibraryWriteRefused(bool sharedDatabase, int level, bool loggedOn) {
  return sharedDatabase && (level == 0 || (level == -1 && loggedOn));
}

}  // namespace velcor::execwindow
