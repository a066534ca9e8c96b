/*
 * Holds the single CablesInAirChoice slot, created on the first call and shared afterwards.
 */
#include "velcor/dialogs/cables_in_air_choice.h"

namespace velcor::dialogs {

core::WiredService<CablesInAirChoice>& CablesInAirChoiceService() {
  static core::WiredService<CablesInAirChoice> service("cables-in-air choice");
  return service;
}

}  // namespace velcor::dialogs
