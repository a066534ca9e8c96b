#include <cmath>
#include <cstdlib>

#include "engines/kestw/engine_pi.h"
#include "engines/kestw/cable_flags.h"
#include "engines/kestw/external_thermal_resistance.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {


namespace {


// Coverings by material 1..8: jute, rubber, chloroprene, polyethylene, PVC, EPR, butyl, coal tar.
constexpr double kCoveringResistivity[9] = {0, 6.0, 6.0, 5.5, 3.5, 6.0, 5.0, 5.0, 4.5};
// Duct walls by duct kind 1..12.
constexpr double kDuctWallResistivity[13] = {0, 0.0, 4.8, 4.8, 2.0, 2.0, 7.0, 7.0, 3.5, 3.5, 1.2, 0.0, 0.0};

// IEC 60287-2-1 Table 4 by duct kind 1..12, stored as U, 100 V, 1000 Y.
constexpr DuctConstants kDuctConstants[13] = {
    {0, 0, 0},          {5.2, 140, 11},  {5.2, 83, 6},   {5.2, 91, 10},   {5.2, 120, 6},
    {5.2, 110, 11},     {5.2, 120, 6},   {5.2, 110, 11}, {5.2, 120, 6},   {5.2, 110, 11},
    {1.87, 28, 3.6},    {0.95, 46, 2.1}, {0.26, 0, 2.6}};

}  // namespace

int DuctKindOf(int ductFlag) {
  const int kind = std::abs(ductFlag);
  return kind == 21 || kind == 111 ? 1 : kind;
}

DuctConstants DuctConstantsOf(int ductKind) {
  return ductKind >= 1 && ductKind <= 12 ? kDuctConstants[ductKind] : DuctConstants{};
}

double LAYER_THERMAL_RESISTANCE(SteadyStateRun& run, int kind, int material, double innerDiameter, double thickness,
                                double givenResistivity) {
  double rho = givenResistivity;
  if (kind == kCoveringLayer) {
    if (material >= 1 && material <= 8) rho = kCoveringResistivity[material];
  } else if (material >= 0) {
    // A custom (negative) duct kind has its wall of the given resistivity.
    const int ductKind = DuctKindOf(material);
    if (ductKind >= 1 && ductKind <= 12) rho = kDuctWallResistivity[ductKind];
  }
  run.LAST_LAYER_RESISTIVITY = rho;
  return rho * std::log(1 + 2 * thickness / innerDiameter) / kTwoPi;
}

}  // namespace engines::kestw
