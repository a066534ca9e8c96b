/*
 * Models the heat transfer from the ground to the air as extra soil and moves the buried depths
 * down by its thickness. The setup decides whether there is a layer and saves the original depths;
 * the refinement then takes a new coefficient from the latest losses and temperatures and shifts
 * again from the saved depths. A SURFACE_H of 0 makes the refinement return at once.
 */
#include "engines/kestw/earth_surface_layer.h"

#include <algorithm>
#include <cmath>

#include "engines/kestw/case_record.h"
#include "engines/kestw/rating_formulas.h"
#include "engines/kestw/status_records.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {

namespace {

constexpr double kStartCoefficient = 10.0;  // W/(m2.K)
constexpr double kShallowLimit = 0.4;
constexpr double kDeepLimit = 1.5;          // m
constexpr double kNotACableDepth = 1000.0;  // m

// A nonzero ALB wins; otherwise the last cable less than 1000 m deep counts, not the deepest. With
// no such cable the depth is 0, and the setup's quotient becomes infinite and switches the layer
// off.
double ReferenceDepth(SteadyStateRun& run) {
  const CaseRecord& c = run.CaseGeneralData;
  if (c.ALB != 0) return c.ALB;
  double depth = 0;
  for (int cable = 1; cable <= c.NCAB; ++cable)
    if (run.YL[At(cable)] < kNotACableDepth) depth = run.YL[At(cable)];
  return depth;
}

void ShiftDepths(SteadyStateRun& run) {
  CaseRecord& c = run.CaseGeneralData;
  // Needs SURFACE_H and RHOS other than 0. With h = 10 and RHOS = 1 the layer is 0.1 m, so a cable
  // at 1.0 m moves to 1.1 m.
  run.LAYER_D = 1.0 / (run.SURFACE_H * c.RHOS);
  for (int cable = 1; cable <= c.NCAB; ++cable) run.YL[At(cable)] = run.UNSHIFTED_YL[At(cable)] + run.LAYER_D;
  if (run.UNSHIFTED_ALB != 0) c.ALB = run.UNSHIFTED_ALB + run.LAYER_D;
  if (run.UNSHIFTED_SPY != 0) c.SPY = run.UNSHIFTED_SPY + run.LAYER_D;
}

}  // namespace

void SET_UP_EARTH_SURFACE(SteadyStateRun& run) {
  CaseRecord& c = run.CaseGeneralData;
  run.SURFACE_H = 0;
  run.LAYER_D = 0;
  if (c.AIRTEMP == kIsothermalSurface) return;
  run.SURFACE_H = kStartCoefficient;
  const double depth = ReferenceDepth(run);
  // With RHOS = 1 the limit is passed at reference depths below 0.25 m.
  if (1.0 / (run.SURFACE_H * c.RHOS * depth) > kShallowLimit) {
    run.SURFACE_H = 0;
    ReportWarningCode(run, kCablesVeryShallow);
  }
  if (depth > kDeepLimit) run.SURFACE_H = 0;
  // Must come before the shift, which reads these copies.
  for (int cable = 1; cable <= c.NCAB; ++cable) run.UNSHIFTED_YL[At(cable)] = run.YL[At(cable)];
  run.UNSHIFTED_SPY = c.SPY;
  run.UNSHIFTED_ALB = c.ALB;
  if (run.SURFACE_H != 0) ShiftDepths(run);
}

void REFINE_EARTH_SURFACE(SteadyStateRun& run) {
  CaseRecord& c = run.CaseGeneralData;
  if (run.SURFACE_H == 0 || c.NCAB < 1) return;
  int deepest = 1;
  double largestResistivity = 0;
  for (int cable = 1; cable <= c.NCAB; ++cable) {
    if (run.UNSHIFTED_YL[At(cable)] > run.UNSHIFTED_YL[At(deepest)]) deepest = cable;
    largestResistivity = std::max(largestResistivity, run.CABLE_WORK[At(cable)].effectiveResistivity);
  }
  // With a backfill the soil over the cables is taken at the worst resistivity the cables see.
  if (run.UNSHIFTED_ALB != 0) c.RHOS = largestResistivity;
  const double diameter = run.CABLE_CONSTRUCTION[At(run.CABLE_TYPE[At(deepest)])].OVERDIAM;
  double surfaceTemperature = 0;
  SURFACE_TEMPERATURE(c.RHOS, run.CABLE_WORK[At(deepest)].losses.total, run.CABLE_WORK[At(c.NCAB)].armourTemperature,
                      run.UNSHIFTED_YL[At(deepest)], diameter, surfaceTemperature);
  int correction = 1;
  SURFACE_HEAT_TRANSFER(c.AIRTEMP, surfaceTemperature, run.SURFACE_H, correction);
  // A coefficient of 0 leaves the depths at their last shift and ends the refinement for later
  // calls.
  if (run.SURFACE_H != 0) ShiftDepths(run);
}

}  // namespace engines::kestw
