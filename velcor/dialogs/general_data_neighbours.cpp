/*
 * Gives every caller the same service object, built on the first call.
 */
#include "velcor/dialogs/general_data_neighbours.h"

namespace velcor::dialogs {

core::WiredService<GeneralDataNeighbours>& GeneralDataNeighboursService() {
  static core::WiredService<GeneralDataNeighbours> service("general data dialog neighbours");
  return service;
}

}  // namespace velcor::dialogs
