/*
 * Keeps one wiring slot for the whole program, created on the first call.
 */
#include "velcor/core/record_neighbours.h"

namespace velcor::core {

WiredService<RecordNeighbours>& RecordNeighboursService() {
  static WiredService<RecordNeighbours> service("RecordNeighbours");
  return service;
}

}  // namespace velcor::core
