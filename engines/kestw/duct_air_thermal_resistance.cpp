/*
 * Works out the thermal resistance of the air space between a cable, or a touching group of
 * cables, and its duct. The shorter overload looks up the cable's duct occupancy and hands it to
 * the longer one, which picks constants by duct kind, chooses an equivalent diameter and evaluates
 * the formula. The constants and mean temperature it used stay in the run state, by design and by
 * cable.
 */
#include <cmath>

#include "engines/kestw/cable_flags.h"
#include "engines/kestw/duct_fill.h"
#include "engines/kestw/external_thermal_resistance.h"
#include "engines/kestw/design_kinds.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {


namespace {

constexpr double kTrefoilDiameterFactor = 2.15;  // three touching cables as one

// The diameter that the duct formula takes for the cable or group of cables.
double EquivalentDuctDiameter(SteadyStateRun& run, const std::array<int, kDesignFlags + 1>& flag, double De, int aloneInDuct,
                              const DuctOccupancy& duct) {
  const bool pipeType = IsPipeType(flag);
  const bool networkSolved = run.CONTROL_FLAGS[kIcMetallicNetwork] == 1;
  const bool touchingInAirOrBank = IsTouchingSingleCore(flag) && InAirOrDuctBank(flag);
  // Without a solved network, a touching cable escapes the group factor only if it is flagged
  // alone and its duct count is neither 0 nor 3.
  const bool grouped = networkSolved || duct.cableCount == 3 || duct.cableCount == 0 || aloneInDuct != 1;
  // Stays exactly De unless the factor is applied, so the equality test below keeps the fill
  // diameter from replacing a group value: 0.05 m becomes 0.1075 m and remains so.
  double diameter = De;
  if (pipeType || (touchingInAirOrBank && grouped)) diameter = kTrefoilDiameterFactor * De;
  if (flag[kFlagCoreArrangement] == 2 && !pipeType) diameter = De;
  // With the network solved, a duct's cables count by the area they fill.
  if (duct.inDuct && networkSolved && diameter == De && duct.fillDiameter > 0) diameter = duct.fillDiameter;
  return diameter;
}

}  // namespace

void DUCT_AIR_THERMAL_RESISTANCE(SteadyStateRun& run, int cable, int design, double meanTemperature, double outerDiameter,
                                 int aloneInDuct, const DuctOccupancy& duct, double& T) {
  const auto& flag = run.DESIGN_FLAGS[design];
  const int ductKind = DuctKindOf(flag[kFlagDuct]);
  // Without a duct kind, T keeps the caller's value and nothing is stored.
  if (ductKind == 0) return;
  const DuctConstants c = DuctConstantsOf(ductKind);
  run.DUCT_CONSTANTS[design] = c;
  run.DUCT_AIR_MEAN_TEMPERATURE[cable] = meanTemperature;
  const double D = EquivalentDuctDiameter(run, flag, outerDiameter, aloneInDuct, duct);
  T = c.U / (1 + (0.1 * c.Y1000 * meanTemperature + c.V100) * D);
}

void DUCT_AIR_THERMAL_RESISTANCE(SteadyStateRun& run, int cable, int design, double meanTemperature, double outerDiameter,
                                 int aloneInDuct, double& T) {
  DUCT_AIR_THERMAL_RESISTANCE(run, cable, design, meanTemperature, outerDiameter, aloneInDuct, DuctOccupancyOf(run, cable),
                              T);
}

}  // namespace engines::kestw
