#include "velcor/navigator/ui/navigator_neighbours.h"

namespace velcor::navigator {

core::WiredService<NavigatorNeighbours>& NavigatorNeighboursService() {
  static core::WiredService<NavigatorNeighbours> service("NavigatorNeighbours");
  return service;
}

}  // namespace velcor::navigator
