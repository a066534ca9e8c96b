#include "engines/kestw/screening_factor.h"

#include <string>

#include "engines/kestw/cable_flags.h"
#include "engines/kestw/engine_stop.h"
#include "engines/kestw/quadratic_interpolation.h"
#include "engines/kestw/status_records.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {

namespace {

constexpr int kRoundFactorLimitedLow = 26017;
constexpr int kRoundFactorLimitedHigh = 26018;
constexpr int kSectorRatioLimited = 26019;
constexpr int kSectorThicknessLimitedLow = 26020;
constexpr int kSectorThicknessLimitedHigh = 26021;
constexpr int kSectorFactorLimitedLow = 26022;
constexpr int kSectorFactorLimitedHigh = 26023;

const char* const kIncompatibleScreen = "  INCOMPATIBLE INSULATION SCREEN DATA  ";

// Thermal resistivity of the screen metal: 1 copper, 2 aluminium. Any other
// index names no metal, and the screen data cannot be computed.
double ScreenMetalResistivity(SteadyStateRun& run, int metal) {
  if (metal == 1) return 0.0027;
  if (metal == 2) return 0.0048;
  StopWithMessage(run, kIncompatibleScreen);
}

double Clamped(SteadyStateRun& run, double value, double low, int lowCode, double high, int highCode) {
  if (value < low) {
    ReportWarningCode(run, lowCode);
    return low;
  }
  if (value > high) {
    ReportWarningCode(run, highCode);
    return high;
  }
  return value;
}

}  // namespace

double ROUND_SCREENING_FACTOR(SteadyStateRun& run, int design, double screenThickness, double insulationResistivity,
                              double conductorDiameter, double t1) {
  const auto& flag = run.DESIGN_FLAGS[design];
  int metal = flag[kFlagScreenMetal] - 2;
  if (metal < 1) metal = (flag[kFlagSheathMaterial] == 11 || flag[kFlagSheathMaterial] == 44) ? 2 : 1;
  const double x = screenThickness * insulationResistivity / (conductorDiameter * ScreenMetalResistivity(run, metal));
  const double u = 1.25 * t1 / conductorDiameter - 0.25;
  const double x2 = x * x, x3 = x2 * x;
  double K0, KHalf, K1;
  if (x <= 6) {
    K0 = 0.998095 - 0.123369 * x + 0.0202602 * x2 - 0.00141667 * x3;
    KHalf = 0.999452 - 0.089589 * x + 0.0120239 * x2 - 0.000722228 * x3;
    K1 = 0.997976 - 0.0528571 * x + 0.00345238 * x2;
  } else {
    K0 = 0.82416 - 0.0288721 * x + 0.000928511 * x2 - 1.37121e-5 * x3;
    KHalf = 0.853348 - 0.0246874 * x + 0.000966967 * x2 - 1.59967e-5 * x3;
    K1 = 0.883287 - 0.0246874 * x + 0.000260292 * x2;
  }
  return Clamped(run, QUADRATIC_INTERPOLATION(K0, KHalf, K1, u), 0.5, kRoundFactorLimitedLow, 1.0,
                 kRoundFactorLimitedHigh);
}

double SECTOR_SCREENING_FACTOR(SteadyStateRun& run, int design, double screenThickness, double insulationResistivity,
                               double sectorDiameter, double t1) {
  const double rhoM = ScreenMetalResistivity(run, run.DESIGN_FLAGS[design][kFlagScreenMetal] - 2);
  double x = screenThickness * insulationResistivity / (rhoM * sectorDiameter);
  double z = t1 / sectorDiameter;
  if (x < 0) StopWithMessage(run, kIncompatibleScreen);
  if (x > 25) {
    x = 25;
    ReportWarningCode(run, kSectorRatioLimited);
  }
  z = Clamped(run, z, 0.2, kSectorThicknessLimitedLow, 1.0, kSectorThicknessLimitedHigh);

  const double x2 = x * x, x3 = x2 * x;
  const double K0s = 1.00169 - 0.0945 * x + 0.00752381 * x2;
  const double K1s = 1.00171 - 0.0769286 * x + 0.00535714 * x2;
  const double u = 1.25 * z - 0.25;
  double K;
  if (x <= 3 && z > 0.2 && z <= 0.6) {
    K = K0s + 2.5 * (z - 0.2) * (K1s - K0s);
  } else if (x <= 3) {
    K = QUADRATIC_INTERPOLATION(K0s, K1s, K1s, u);
  } else if (x <= 6) {
    const double K2m = 1.00117 - 0.0752143 * x + 0.00533334 * x2;
    K = QUADRATIC_INTERPOLATION(K0s, K1s, K2m, u);
  } else {
    const double K0L = 0.811646 - 0.0238413 * x + 0.000994933 * x2 - 1.55152e-5 * x3;
    const double K1L = 0.833598 - 0.0223155 * x + 0.00097856 * x2 - 1.58311e-5 * x3;
    const double K2L = 0.842875 - 0.0227255 * x + 0.00105825 * x2 - 1.77427e-5 * x3;
    K = QUADRATIC_INTERPOLATION(K0L, K1L, K2L, u);
  }
  return Clamped(run, K, 0.595, kSectorFactorLimitedLow, 1.0, kSectorFactorLimitedHigh);
}

}  // namespace engines::kestw
