// Conductor constants of a design (IEC 60287-1-1, 2.1) and their re-evaluation
// at other conductor temperatures.
#include <cmath>

#include "engines/kestw/cable_construction.h"
#include "engines/kestw/cable_flags.h"
#include "engines/kestw/conductor_resistance.h"
#include "engines/kestw/design_kinds.h"
#include "engines/kestw/effective_spacing.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {


namespace {

constexpr int kIec60228Option = 2;  // conductor resistance option IC4
constexpr double kStrandingAllowance = 1.02;

// ks of a segmental aluminium conductor with peripheral strands (n segments, strand ratio p).
double PeripheralStrandSkinCoefficient(int segments, double p) {
  // The segment count must be above 0 because it divides here. Six segments give sigma = 0.5236, a
  // sine of 0.5 and k1 = 1 / 2.25 = 0.444.
  double sigma = 3.1416 / segments;
  double k1 = 1.0 / std::pow(1.0 + std::sin(sigma), 2);
  double a = k1 * (1.0 - p) - 0.5;
  double b = (2.0 * sigma + 0.667) / (2.0 * (sigma + 1.0)) - k1;
  double q = 1.0 - p;
  return std::sqrt(p * (3.0 - 6.0 * p + 4.0 * p * p) + 12.0 * q * (a * a + a * b * q + 0.33 * b * b * q * q));
}

// Default ks by material and construction; a pair with no entry keeps 1.0, such as copper with
// five segments. A custom material takes the copper values.
double DefaultSkinCoefficient(SteadyStateRun& run, int material, int construction, double area, double innerDiameter) {
  double ks = 1.0;
  if (material == kAluminiumConductor) {
    if (construction == kFourSegments) ks = 0.28;
    else if (construction == kSixSegments) ks = 0.12;
    else if (construction == kFiveSegments) ks = 0.19;
    else if (construction == kSegmentalPeripheralStrands) ks = PeripheralStrandSkinCoefficient(run.NSEGMENTS, run.BRATIO);
  } else {
    if (construction == kFourSegments) ks = 0.435;
    else if (construction == kSixSegments) ks = 0.39;
  }
  // The duct decides ks whatever the material, so this comes after the material branches and
  // replaces their result.
  if (construction == kHollowCore) {
    // dc' is the diameter of the solid conductor of the same area around the duct.
    double di = innerDiameter;
    // 1.2732 is 4 / pi. For 1000 mm2 around a 20 mm duct, dc' is the root of 1.2732e-3 + 4e-4, or
    // 40.9 mm, and ks becomes about 0.61. A duct diameter of 0 gives ks = 1.
    double dc = std::sqrt(1.2732 * area + di * di);
    ks = ((dc - di) / (dc + di)) * std::pow((dc + 2.0 * di) / (dc + di), 2);
  }
  return ks;
}

double DefaultProximityCoefficient(int construction, int proximityFlag) {
  if (construction == kFourSegments || construction == kSixSegments || construction == kFiveSegments ||
      construction == kSegmentalPeripheralStrands)
    return 0.37;
  return proximityFlag == 2 ? 1.0 : 0.8;
}

// Fills the constants that do not change with temperature. Later mode 2 calls depend on them, so
// whatever they read must be set here.
void ComputeTwentyDegreeConstants(SteadyStateRun& run, ConductorConstants& c, const std::array<int, kDesignFlags + 1>& flags,
                                  double area, double diameter, double innerDiameter, double spacing,
                                  double userKs, double userKp, double defaultPipeFactor, double userResistivity,
                                  double userAlpha) {
  int material = flags[kFlagConductorMaterial];
  int construction = flags[kFlagConductorConstruction];

  c.pipeFactor = defaultPipeFactor;
  if (flags[kFlagPipeFactor] == 1) c.pipeFactor = 1.0;
  else if (flags[kFlagPipeFactor] > 1) c.pipeFactor = 1.7;

  if (flags[kFlagSkinProximityGiven] == -1) {
    c.ks = userKs;
    c.kp = userKp;
  } else {
    c.ks = DefaultSkinCoefficient(run, material, construction, area, innerDiameter);
    c.kp = DefaultProximityCoefficient(construction, flags[kFlagProximityOption]);
  }

  // A spacing of 0 would divide by zero, so it leaves the ratio kept for the design as it was.
  if (spacing != 0) c.proximityRatio = std::pow(diameter / spacing, 2);

  double resistivity = kCopperConductorResistivity;
  c.alpha20 = kCopperConductorAlpha;
  if (material == kCustomConductor) {
    resistivity = userResistivity;
    c.alpha20 = userAlpha;
  } else if (material == kAluminiumConductor) {
    resistivity = kAluminiumConductorResistivity;
    c.alpha20 = kAluminiumConductorAlpha;
  }

  // The table holds only copper and aluminium, so a custom material always keeps its own
  // resistivity.
  if (run.CONTROL_FLAGS[kIcResistanceOption] == kIec60228Option && material != kCustomConductor) {
    double status = kTableResolved;
    double tableValue = resistivity;
    CONDUCTOR_DC_RESISTANCE(run, material, construction, area, tableValue, status);
    if (status != kNotInTable) {
      // The early return skips the stranding allowance, since the table resistance is that of the
      // finished conductor. For 1000 mm2 of stranded copper the table gives 1.760e-5 ohm/m; the
      // calculated path below gives 1.724e-5 * 1.02 = 1.759e-5.
      c.R20 = tableValue / area;
      return;
    }
  }
  c.R20 = resistivity / area;
  if (construction != kSolidConductor) c.R20 *= kStrandingAllowance;
}

}  // namespace

void SKIN_PROXIMITY_TERM(double k, double frequency, double resistance, double& term) {
  // 25.1328 is 8 pi. With k = 1, 50 Hz and 1.76e-5 ohm/m, x2 is 7.14, x4 is 51 and the term is 51
  // / 232.8 = 0.219. The resistance must not be 0.
  double x2 = 25.1328 * frequency * 1.0e-7 * k / resistance;
  double x4 = x2 * x2;
  term = x4 / (192.0 + 0.8 * x4);
}

void SET_CONDUCTOR_CONSTANTS(SteadyStateRun& run, int mode, int design, double frequency, double area, double diameter,
                             double temperature, double innerDiameter, double spacing, double& resistance,
                             double userKs, double userKp, double defaultPipeFactor, double& ys, double& yp,
                             double& factorSum, double userResistivity, double userAlpha) {
  ConductorConstants& c = run.CONDUCTOR_CONSTANTS[static_cast<size_t>(design)];
  const auto& flags = run.DESIGN_FLAGS[static_cast<size_t>(design)];
  if (mode <= 1)
    ComputeTwentyDegreeConstants(run, c, flags, area, diameter, innerDiameter, spacing, userKs, userKp,
                                 defaultPipeFactor, userResistivity, userAlpha);

  // The DC resistance has to be at the operating temperature before the skin and proximity terms,
  // which both divide by it. Copper of 1.76e-5 ohm/m at 20 deg C becomes 2.24e-5 at 90 deg C.
  resistance = c.R20 * (1.0 + c.alpha20 * (temperature - 20.0));
  SKIN_PROXIMITY_TERM(c.ks, frequency, resistance, ys);
  yp = 0;
  // A spacing of 0 leaves the proximity effect out, so yp stays 0.
  if (spacing != 0) {
    double fp = 0;
    SKIN_PROXIMITY_TERM(c.kp, frequency, resistance, fp);
    // The ratio is already squared, (dc/s)^2, so it is not squared again in the formula.
    double x = c.proximityRatio;
    yp = fp * x * (0.312 * x + 1.18 / (fp + 0.27));
    if (flags[kFlagConductorConstruction] == kSectorShaped) yp *= 2.0 / 3.0;
  }
  factorSum = ys + yp;
  if (IsPipeType(flags)) factorSum *= c.pipeFactor;

  c.alpha20Report = c.alpha20;
  // ys and yp belong to this call's temperature, so these values change with each call, in mode 2
  // as well, although R20 itself stays.
  c.acR20 = c.acR20Report = (1.0 + factorSum) * c.R20;
  c.R20Report = c.R20;
  c.skinR20 = (1.0 + ys) * c.R20;

  // Without a spacing the logarithm has no meaning, and inductance and reactance keep their
  // earlier values.
  if (spacing != 0) {
    c.inductance = run.CABLE_CONSTRUCTION[static_cast<size_t>(design)].RDCINC +
                   0.2 * std::log(2.0 * EffectiveSpacing(run, design, spacing) / diameter);
    // mH/km times 2 pi f gives mohm/km. An effective spacing of 0.2 m and a diameter of 0.04 m put
    // 0.2 ln 10 = 0.46 mH/km into the inductance, or 145 mohm/km at 50 Hz.
    c.reactance = 6.2832 * frequency * c.inductance;
  }
}

ConductorFactors ConductorFactorsAt(SteadyStateRun& run, size_t cable, double frequency, double temperature) {
  const int type = run.CABLE_TYPE[cable];
  const auto t = static_cast<size_t>(type);
  const auto& c = run.CABLE_CONSTRUCTION[t];
  ConductorFactors f;
  double sum = 0;
  // Mode 2 re-uses the constants of an earlier full computation of this type; without one, R20 is
  // still 0 and the skin term divides by it. The user values are passed as 0 because only the full
  // computation reads them. The call also rewrites the design's kept AC resistance and reactance.
  SET_CONDUCTOR_CONSTANTS(run, 2, type, frequency, c.CONAREA, c.CONDIAM, temperature, c.CONINDI, run.TYPE_SPACING[t], f.R, 0,
                          0, 0, f.ys, f.yp, sum, 0, 0);
  return f;
}

}  // namespace engines::kestw
