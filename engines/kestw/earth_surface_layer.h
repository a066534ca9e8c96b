#pragma once
// A non-isothermal earth surface (AIRTEMP not 999): the heat that reaches the
// surface passes to the air with a coefficient h, which the engine replaces by
// a fictitious soil layer of thickness d = 1 / (h RHOS) over the ground, so every
// buried depth grows by d. The iteration refines h and d after each pass over
// the cables.

#include "engines/kestw/installation.h"

namespace engines::kestw {

struct SteadyStateRun;

inline constexpr int kCablesVeryShallow = 26004;

// Part of the run state (SteadyStateRun).
struct EarthSurfaceState {
  double SURFACE_H = 0;  // W/(m2.K); 0: isothermal surface, no layer
  double LAYER_D = 0;    // m
  // The depths before any shift: each shift is applied to these, never on top of the last.
  PerCable<double> UNSHIFTED_YL{};
  double UNSHIFTED_SPY = 0, UNSHIFTED_ALB = 0;
};

// Before the iteration: h = 10 unless AIRTEMP is 999; cables very shallow
// (1 / (h RHOS depth) above 0.4) give 26004 and no layer, cables deeper than
// 1.5 m no layer and no code; otherwise the depths are shifted by d.
void SET_UP_EARTH_SURFACE(SteadyStateRun& run);

// After the temperatures of an iteration, when h is not 0: h from the surface
// temperature over the deepest cable, and the depths at their unshifted value + d.
void REFINE_EARTH_SURFACE(SteadyStateRun& run);

}  // namespace engines::kestw
