#include "velcor/execwindow/execution_window_neighbours.h"

namespace velcor::execwindow {

core::WiredService<ExecutionWindowNeighbours>& ExecutionWindowNeighboursService() {
  static core::WiredService<ExecutionWindowNeighbours> service("ExecutionWindowNeighbours");
  return service;
}

}  // namespace velcor::execwindow
