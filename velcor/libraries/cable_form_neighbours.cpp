/*
 * Each accessor returns one function-local static service, built on its first call, so wiring at
 * start and every later use reach the same object.
 */
#include "velcor/libraries/cable_form_neighbours.h"

namespace velcor::libraries {

core::WiredService<CableFormNeighbours>& CableFormNeighboursService() {
  static core::WiredService<CableFormNeighbours> service("cable design window neighbours");
  return service;
}

core::WiredService<CableDesignCompanions>& CableDesignCompanionsService() {
  static core::WiredService<CableDesignCompanions> service("cable picture, layer editor and clone check");
  return service;
}

}  // namespace velcor::libraries
