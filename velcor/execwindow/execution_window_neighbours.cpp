#include "velcor/execwindow/execution_window_neighbours.h"

#include "velcor/execwindow/execution_tree_updates.h"
#include "velcor/execwindow/network_section_neighbours.h"

namespace velcor::execwindow {

core::WiredService<ExecutionWindowNeighbours>& ExecutionWindowNeighboursService() {
  static core::WiredService<ExecutionWindowNeighbours> service("ExecutionWindowNeighbours");
  return service;
}

core::WiredService<NetworkSectionNeighbours>& NetworkSectionNeighboursService() {
  static core::WiredService<NetworkSectionNeighbours> service("NetworkSectionNeighbours");
  return service;
}

core::WiredService<ExecutionTreeUpdates>& ExecutionTreeUpdatesService() {
  static core::WiredService<ExecutionTreeUpdates> service("ExecutionTreeUpdates");
  return service;
}

bool IsCableLibraryWriteRefused(bool sharedDatabase, int level, bool loggedOn) {
  return sharedDatabase && (level == 0 || (level == -1 && loggedOn));
}

}  // namespace velcor::execwindow
