#pragma once
// The area that the cables of each duct fill, as one equivalent diameter: with
// the metallic network solved, the duct air resistance takes the cables of a
// duct by this diameter.

#include <array>

#include "engines/kestw/first_touch_table.h"
#include "engines/kestw/installation.h"

namespace engines::kestw {

struct SteadyStateRun;

// Part of the run state (SteadyStateRun).
struct DuctFillState {
  FirstTouchTable<double, kMaxDucts + 1> DUCT_FILL_DIAMETER{};  // m, by duct number; 0 = none
};

// After the last cable type of a pass: sums pi/4 OVERDIAM^2 of the cables of a
// duct kind into their ducts, for the leading run of ducts that hold cables.
void SET_DUCT_FILL_DIAMETERS(SteadyStateRun& run, int cableCount);

// The duct of a cable as the installation counts it, with its fill diameter.
struct DuctOccupancy;
DuctOccupancy DuctOccupancyOf(SteadyStateRun& run, int cable);

}  // namespace engines::kestw
