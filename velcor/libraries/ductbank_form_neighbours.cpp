#include "velcor/libraries/ductbank_form_neighbours.h"

namespace velcor::libraries {

core::WiredService<DuctbankFormNeighbours>& DuctbankFormNeighboursService() {
  static core::WiredService<DuctbankFormNeighbours> service("duct-bank library window neighbours");
  return service;
}

}  // namespace velcor::libraries
