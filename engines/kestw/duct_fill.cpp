#include "engines/kestw/duct_fill.h"

#include <cmath>

#include "engines/kestw/cable_construction.h"
#include "engines/kestw/cable_flags.h"
#include "engines/kestw/engine_pi.h"
#include "engines/kestw/external_thermal_resistance.h"

namespace engines::kestw {

std::array<double, kMaxDucts + 1> DUCT_FILL_DIAMETER{};

namespace {

bool IsDuctNumber(int duct) { return duct >= 1 && duct <= kMaxDucts; }

}  // namespace

void SET_DUCT_FILL_DIAMETERS(int cableCount) {
  std::array<double, kMaxDucts + 1> area{};
  for (int k = 1; k <= cableCount; ++k) {
    const int type = CABLE_TYPE[k];
    const int duct = DUCT_NO[k];
    if (DESIGN_FLAGS[type][23] == 0 || !IsDuctNumber(duct)) continue;
    const double D = CABLE_CONSTRUCTION[type].OVERDIAM;
    area[duct] += kPi / 4 * D * D;
  }
  DUCT_FILL_DIAMETER.fill(0.0);
  for (int duct = 1; duct <= kMaxDucts && DUCT_CABLE_COUNT[duct] != 0; ++duct)
    DUCT_FILL_DIAMETER[duct] = 2 * std::sqrt(area[duct] / kPi);
}

DuctOccupancy DuctOccupancyOf(int cable) {
  const int duct = DUCT_NO[cable];
  if (!IsDuctNumber(duct)) return {};
  return {true, DUCT_CABLE_COUNT[duct], DUCT_FILL_DIAMETER[duct]};
}

}  // namespace engines::kestw
