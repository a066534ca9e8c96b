/*
 * Turns the cables of a duct into one circle of equal area and hands out its diameter together
 * with the duct's cable count. The diameters must be set before an occupancy is read, and setting
 * them relies on cable counts already in the run state.
 */
#include "engines/kestw/duct_fill.h"

#include <cmath>

#include "engines/kestw/cable_construction.h"
#include "engines/kestw/cable_flags.h"
#include "engines/kestw/design_kinds.h"
#include "engines/kestw/engine_pi.h"
#include "engines/kestw/external_thermal_resistance.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {


namespace {

bool IsDuctNumber(int duct) { return duct >= 1 && duct <= kMaxDucts; }

}  // namespace

void SET_DUCT_FILL_DIAMETERS(SteadyStateRun& run, int cableCount) {
  std::array<double, kMaxDucts + 1> area{};
  for (int k = 1; k <= cableCount; ++k) {
    const int type = run.CABLE_TYPE[k];
    const int duct = run.DUCT_NO[k];
    if (!HasDuct(run, type) || !IsDuctNumber(duct)) continue;
    const double D = run.CABLE_CONSTRUCTION[type].OVERDIAM;
    area[duct] += kPi / 4 * D * D;
  }
  run.DUCT_FILL_DIAMETER.Reset();
  // Stops at the first duct without cables, so later ducts keep the reset value. Two cables of
  // 0.05 m give 2 * sqrt(0.003927 / pi) = 0.0707 m.
  for (int duct = 1; duct <= kMaxDucts && run.DUCT_CABLE_COUNT[duct] != 0; ++duct)
    run.DUCT_FILL_DIAMETER[duct] = 2 * std::sqrt(area[duct] / kPi);
}

DuctOccupancy DuctOccupancyOf(SteadyStateRun& run, int cable) {
  const int duct = run.DUCT_NO[cable];
  if (!IsDuctNumber(duct)) return {};
  return {true, run.DUCT_CABLE_COUNT[duct], run.DUCT_FILL_DIAMETER[duct]};
}

}  // namespace engines::kestw
