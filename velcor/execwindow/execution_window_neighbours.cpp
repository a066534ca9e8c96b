/*
 * Holds the shared service slots for the window's neighbours, each created on first use, and two
 * rules on network load factors and cable library writes.
 */
#include "velcor/execwindow/execution_window_neighbours.h"

#include "velcor/execwindow/execution_tree_updates.h"
#include "velcor/core/record_layout.h"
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

// Works on a copy of the network's defaults. The looked-up factor replaces the default only for a
// primary request with UsePrimLoad 0 (a missing entry reads as 0) and a successful lookup; the
// initial 1.0 is not a fallback.
QVariantList CableLoadFactorDefaults(NetworkSectionNeighbours& network, bool primary, const QString& networkId) {
  QVariantList defaults = network.NetworkDefaults();
  double loadFactor = 1.0;
  if (primary && defaults.value(network_default::UsePrimLoad).toInt() == 0 &&
      network.FindNetworkFactors(networkId, loadFactor)) {
    while (defaults.size() <= network_default::NetworkLoadFactor.index) defaults.append(QVariant());
    defaults[network_default::NetworkLoadFactor] = loadFactor;
  }
  return defaults;
}

// Level 0 is refused on a shared database regardless of logon, level -1 only when logged on.
bool IsCableLibraryWriteRefused(bool sharedDatabase, int level, bool loggedOn) {
  return sharedDatabase && (level == 0 || (level == -1 && loggedOn));
}

}  // namespace velcor::execwindow
