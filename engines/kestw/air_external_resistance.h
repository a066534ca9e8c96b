#pragma once
// External thermal resistance of cables (or ducts) in free air by the iterative
// method of IEC 60287-2-1: h = Z / De^g + E of the configuration (IC5), divided
// by the group factors of IEC 61042 for grouped configurations, and the fourth
// root of the surface rise iterated from 2.

#include "engines/kestw/rating_formulas.h"

namespace engines::kestw {

struct SteadyStateRun;

inline constexpr double kDefaultSolarIntensity = 500.0;  // W/m2, when SOLAR is 0
inline constexpr int kNoCableAtAnotherDepth = 21005;
inline constexpr int kVerticalClearanceTooSmall = 21006;
inline constexpr int kNoCableAtAnotherPosition = 21007;
inline constexpr int kHorizontalClearanceTooSmall = 21008;

// Part of the run state (SteadyStateRun); one slot per cable design.
struct AirDissipationState {
  PerType<double> AIR_H{};            // W/(m2.K) after the group factors, used by every later iteration
  PerType<double> AIR_Z{}, AIR_E{};   // constants of the configuration row
  PerType<double> AIR_H_UNGROUPED{};  // h before the group factors
  PerType<double> AIR_KA{}, AIR_X{};  // K_A and the converged fourth root of the surface rise
  double AIR_SOLAR = 0;               // W/m2, last used
  double AIR_ABSORPTION = 0;          // last used
};

// Row 1..10 of the constants for a design, or 0 when IC5 selects none.
int AirConfigurationRow(SteadyStateRun& run, int design);

// Fixes h of the design (AIR_H) from the diameter and the positions of the
// cables. 1 when an arrangement error ends the case in a network study.
int AIR_HEAT_DISSIPATION(SteadyStateRun& run, double De, int design);

struct AirCableInputs {
  double De = 0;  // of the cable, or of its duct
  double lambda1 = 0, lambda2 = 0;
  double T1 = 0, T2 = 0, T3 = 0;
  double Wd = 0;
  int conductors = 1;
};

// T4 in free air; the conductor temperature is raised to ambient + 1 when below
// the ambient. absorption returns sigma used for the solar term (0 when shaded).
int AIR_EXTERNAL_RESISTANCE(SteadyStateRun& run, const AirCableInputs& in, double& conductorTemperature, int iteration,
                            int design, double& T4, double& absorption);

}  // namespace engines::kestw
