#include "velcor/navigator/ui/navigator_network_windows.h"

namespace velcor::navigator {

core::WiredService<NavigatorNetworkWindows>& NavigatorNetworkWindowsService() {
  static core::WiredService<NavigatorNetworkWindows> service("NavigatorNetworkWindows");
  return service;
}

}  // namespace velcor::navigator
