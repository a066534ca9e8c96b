/*
 * Holds a table of cable type parameters and resets it to defaults.
 */
#include "engines/kestw/cable_parameters.h"

namespace engines::kestw {

std::array<CableParameters, kMaxCableTypes + 1> CABLE_PARAMETERS{};

void ResetCableParameters() { CABLE_PARAMETERS.fill(CableParameters{}); }

}  // namespace engines::kestw
