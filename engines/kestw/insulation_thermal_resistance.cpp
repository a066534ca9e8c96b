#include "engines/kestw/engine_pi.h"
#include "engines/kestw/insulation_thermal_resistance.h"

#include <cmath>

#include "engines/kestw/cable_flags.h"
#include "engines/kestw/design_kinds.h"
#include "engines/kestw/engine_stop.h"
#include "engines/kestw/quadratic_interpolation.h"
#include "engines/kestw/screening_factor.h"
#include "engines/kestw/status_records.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {


namespace {

constexpr double kLowVoltageLimit = 3000.0;  // V: EPR and PVC conduct better up to here

constexpr int kSectorConductor = 6;
constexpr int kGRatioLimited = 26013;
constexpr int kGThicknessRatioLimited = 26014;
constexpr int kGLimitedHigh = 26015;
constexpr int kGLimitedLow = 26016;
constexpr int kGRatioNegative = 26026;
constexpr int kFillerNegative = 21004;

// rhoT by flag 6, kinds 1..14 (K.m/W).
constexpr double kInsulationResistivity[15] = {0,   6.0, 5.0, 5.0, 5.0, 5.5, 6.5, 6.0,
                                               5.0, 5.0, 6.0, 3.5, 3.5, 3.5, 6.5};
constexpr int kEpr = 9;
constexpr int kPvc = 10;

bool IsSelfContainedOilFilled(int insulationKind) { return insulationKind == 2 || insulationKind == 3; }

}  // namespace

double InsulationThermalResistivity(int insulationKind, double voltage, double givenResistivity) {
  if (insulationKind < 0) return givenResistivity;
  if (insulationKind < 1 || insulationKind > 14) return givenResistivity;
  if (voltage <= kLowVoltageLimit) {
    if (insulationKind == kEpr) return 3.5;
    if (insulationKind == kPvc) return 5.0;
  }
  return kInsulationResistivity[insulationKind];
}

int INSULATION_THERMAL_RESISTANCE(SteadyStateRun& run, int design, double voltage, InsulationDimensions& d, double& givenResistivity,
                                  double& resistivityUsed, double& T1) {
  const auto& flag = run.DESIGN_FLAGS[design];
  const double rhoT = InsulationThermalResistivity(flag[kFlagInsulation], voltage, givenResistivity);
  if (givenResistivity == 0) givenResistivity = rhoT;
  resistivityUsed = rhoT;

  const bool threeCore = flag[kFlagCoreArrangement] == 2;
  const bool pipeType = IsPipeType(flag);
  const bool sector = flag[kFlagConductorConstruction] == kSectorConductor;
  if (!threeCore || pipeType) {
    T1 = rhoT * std::log(d.overInsulation / d.conductor) / kTwoPi;
  } else if (!sector && IsSelfContainedOilFilled(flag[kFlagInsulation])) {
    const double ratio = d.conductor / (d.conductor + 2 * d.thickness);
    T1 = flag[kFlagScreenMetal] < 3 ? 0.358 * rhoT * (1 - ratio) : 0.35 * rhoT * (0.923 - ratio);
  } else {
    double G = 0;
    if (sector) {
      G = SECTOR_G_FACTOR(d.sectorEquivalent, d.conductorToSheath, d.overBelt, d.sectorRadius);
    } else if (G_FACTOR(run, design, d.thickness, d.conductorToSheath, d.conductor, G) != 0) {
      return 1;
    }
    double K = 1.0;
    const bool unscreened = flag[kFlagScreenMetal] < 3 || flag[kFlagScreeningOption] != 1;
    if (flag[kFlagBonding] >= 10 || !unscreened)
      K = sector ? SECTOR_SCREENING_FACTOR(run, design, d.screenThickness, rhoT, d.sectorEquivalent, d.thickness)
                 : ROUND_SCREENING_FACTOR(run, design, d.screenThickness, rhoT, d.conductor, d.thickness);
    T1 = K * rhoT * G / kTwoPi;
  }
  run.INSULATION_THERMAL_DATA[design] = {T1, d.thickness, rhoT};
  return 0;
}

int G_FACTOR(SteadyStateRun& run, int design, double t1, double& t, double dc, double& G) {
  const auto& flag = run.DESIGN_FLAGS[design];
  if (flag[kFlagScreenMetal] != 1 && flag[kFlagConductorConstruction] != kSectorConductor && t == 0) t = 2 * t1;

  double X = t1 / dc;
  if (X < 0) return ReportErrorCode(run, kGRatioNegative);
  if (X > 2.4) {
    X = 2.4;
    ReportWarningCode(run, kGRatioLimited);
  }
  const double thicknessRatio = t1 / t;
  if (thicknessRatio < 0) StopWithMessage(run, "  ERROR! G-FACTOR T1/T < 0. VERIFY YOUR DATA");
  double Y = 2 * thicknessRatio - 1;
  if (thicknessRatio > 1.0) {
    Y = 1.0;
    ReportWarningCode(run, kGThicknessRatioLimited);
  }

  const double A = 2 * (2 * X / (Y + 1) + 1) / 1.7320508;
  const double B = 2 * X / (A + 1) + 1;
  const double C = 1 / (B * B * B);
  const double D = C * (A - 3) / (A + 3);
  const double L = std::log((1 - C * D + std::sqrt((1 - C * C) * (1 - D * D))) / (C - D));

  const double F0 = 1.09414 - 0.0944045 * X + 0.0234464 * X * X;
  const double FHalf = 1.09605 - 0.0801857 * X + 0.0176917 * X * X;
  const double F1 = 1.09831 - 0.0720631 * X + 0.0145909 * X * X;
  G = QUADRATIC_INTERPOLATION(F0, FHalf, F1, Y) * L;
  if (G > 2.9) {
    G = 2.9;
    ReportWarningCode(run, kGLimitedHigh);
  } else if (G < 0.5) {
    G = 0.5;
    ReportWarningCode(run, kGLimitedLow);
  }
  return 0;
}

double SECTOR_G_FACTOR(double dx, double t, double da, double r) {
  return 3 * (1 + 3 * t / (kTwoPi * (dx + t) - t)) * std::log(da / (2 * r));
}

int JACKET_FILLER_THERMAL_RESISTANCE(SteadyStateRun& run, double jacketInnerDiameter, double coreDiameter, double resistivity,
                                     double& T) {
  double gap = jacketInnerDiameter - 2.15 * coreDiameter;
  if (std::fabs(gap) < 1e-5) gap = 0;
  const double x = gap / coreDiameter;
  if (x < 0) return ReportErrorCode(run, kFillerNegative);
  const double G = x <= 0.03 ? 2.2619e-4 + 2.11429 * x - 20.4762 * x * x
                             : 0.0142108 + 1.17533 * x - 4.49737 * x * x + 10.6352 * x * x * x;
  T = G * kTwoPi * resistivity / 18.8496;
  return 0;
}

}  // namespace engines::kestw
