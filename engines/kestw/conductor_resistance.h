#pragma once
// Electrical constants of a design's conductor: DC resistance at 20 deg C (from
// the resistivity or the IEC 60228 table), temperature coefficient, skin and
// proximity coefficients and factors (IEC 60287-1-1, 2.1), the resistance at
// the operating temperature, and the conductor's inductance and reactance.

#include <vector>

#include "engines/kestw/cable_flags.h"
#include "engines/kestw/first_touch_table.h"

namespace engines::kestw {

struct SteadyStateRun;

// Conductor materials (design flag 1) and constructions (design flag 2).
enum ConductorMaterial { kCustomConductor = -1, kCopperConductor = 1, kAluminiumConductor = 2 };
enum ConductorConstruction {
  kStranded = 1,
  kCompact = 2,
  kFourSegments = 3,
  kHollowCore = 4,
  kSixSegments = 5,
  kSectorShaped = 6,
  kOval = 7,
  kSolidConductor = 8,
  kFiveSegments = 9,
  kSegmentalPeripheralStrands = 10,
};

// Shared by all designs: the segmental conductor with peripheral strands of the
// design being read (set just before its full computation).

// Per design, kept by the full computation and re-used at other temperatures.
struct ConductorConstants {
  double R20 = 0;               // DC resistance at 20 deg C (ohm/m)
  double alpha20 = 0;           // temperature coefficient at 20 deg C (1/K)
  double alpha20Report = 0;
  double ks = 0, kp = 0;
  double proximityRatio = 0;    // (dc/s)^2
  double pipeFactor = 0;
  double acR20 = 0;             // R20 * (1 + ys + yp)
  double acR20Report = 0;
  double skinR20 = 0;           // R20 * (1 + ys)
  double R20Report = 0;
  double inductance = 0;        // mH/km
  double reactance = 0;         // 2 pi f L (mohm/km)
};

// Part of the run state (SteadyStateRun).
struct ConductorResistanceState {
  int NSEGMENTS = 0;  // number of segments n
  double BRATIO = 0;  // strand ratio p
  FirstTouchTable<ConductorConstants, kMaxDesigns + 1> CONDUCTOR_CONSTANTS{};  // designs 1..400
};

// Resistivity (ohm.m) and coefficient (1/K) of copper and aluminium conductors.
inline constexpr double kCopperConductorResistivity = 1.7241e-8;
inline constexpr double kCopperConductorAlpha = 0.00393;
inline constexpr double kAluminiumConductorResistivity = 2.8264e-8;
inline constexpr double kAluminiumConductorAlpha = 0.00403;

// Status of CONDUCTOR_DC_RESISTANCE.
inline constexpr double kTableResolved = 1.0;
inline constexpr double kNotInTable = 2.0;

// mode <= 1: full computation; mode > 1: the temperature part only, with the
// values kept for the design. Returns R(theta), ys, yp and ys + yp (times the
// pipe factor for a pipe-type cable). The user values count only where the
// design's flags select them.
void SET_CONDUCTOR_CONSTANTS(SteadyStateRun& run, int mode, int design, double frequency, double area, double diameter,
                             double temperature, double innerDiameter, double spacing, double& resistance,
                             double userKs, double userKp, double defaultPipeFactor, double& ys, double& yp,
                             double& factorSum, double userResistivity, double userAlpha);

// DC resistance (ohm/m) and skin and proximity factors of an installed cable's
// design at a conductor temperature, from the values kept for the design.
struct ConductorFactors {
  double R = 0, ys = 0, yp = 0;
};
ConductorFactors ConductorFactorsAt(SteadyStateRun& run, size_t cable, double frequency, double temperature);

// Looks a conductor up in the IEC 60228 table by material (1 copper, 2
// aluminium), construction and area (m2). Found: resistivity becomes the
// table resistance times the area (so that dividing by the area gives ohm/m).
// Refused: two report lines, status kNotInTable and resistivity unchanged.
void CONDUCTOR_DC_RESISTANCE(SteadyStateRun& run, int material, int construction, double area, double& resistivity, double& status);

// F = x^4 / (192 + 0.8 x^4) with x^2 = 8 pi f 1e-7 k / R, the common term of
// the skin and proximity effect factors.
void SKIN_PROXIMITY_TERM(double k, double frequency, double resistance, double& term);

}  // namespace engines::kestw
