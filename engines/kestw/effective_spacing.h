#pragma once
// The spacing that the conductor and sheath reactances of a design use: 1.26 s
// (the geometric mean of a flat formation) for magnetic armour wires or for
// flat cables bonded at both ends and regularly transposed, else s.

#include "engines/kestw/cable_flags.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {

inline double EffectiveSpacing(SteadyStateRun& run, int design, double spacing) {
  const auto& flags = run.DESIGN_FLAGS[static_cast<size_t>(design)];
  bool magneticArmourWires = flags[kFlagArmour] == 1 || flags[kFlagArmour] == 2 || flags[kFlagArmour] == -3;
  bool transposedFlat = flags[kFlagBonding] == 2 && flags[kFlagTransposition] == 1;
  return magneticArmourWires || transposedFlat ? 1.26 * spacing : spacing;
}

}  // namespace engines::kestw
