// Heating of a cable from outside its own thermal circuit: the other cables of
// the installation and an external heat source, each through its image in the
// earth surface (IEC 60287-2-1, 2.2.3).

#include <cmath>

#include "engines/kestw/cable_flags.h"
#include "engines/kestw/circuit_phases.h"
#include "engines/kestw/design_kinds.h"
#include "engines/kestw/rating_formulas.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {

namespace {

constexpr double kTwoPiForImages = 6.2832;

// Heat-producing conductors a cable stands for: a three-core cable, or (on
// the closed-form route) one cable for the three single cores of its duct.
double HeatingConductors(SteadyStateRun& run, int type, int conductors) {
  if (conductors == 3) return 3.0;
  const bool closedForm = run.CaseGeneralData.MULTIBANK == 0 && run.CONTROL_FLAGS[kIcMetallicNetwork] != 1;
  const auto& flags = run.DESIGN_FLAGS[static_cast<size_t>(type)];
  if (closedForm && conductors == 1 && IsTouchingSingleCore(flags) && HasDuct(flags)) return 3.0;
  return 1.0;
}

double ImageLogarithm(double xp, double yp, double xk, double yk) {
  double ratio = 0;
  DISTANCE_RATIO(xp, yp, xk, yk, ratio);
  return std::log(ratio);
}

}  // namespace

void MUTUAL_HEATING_RISE(SteadyStateRun& run, int k, int cableCount, const CableHeatSources& s, double soilResistivity,
                         double backfillTerm, double nu, double& rise) {
  const auto kk = static_cast<size_t>(k);
  rise = 0.0;
  for (size_t p = 1; p <= static_cast<size_t>(cableCount); ++p) {
    if (p == kk) continue;
    const int type = run.CABLE_TYPE[p];
    const auto t = static_cast<size_t>(type);
    // The cables sharing k's duct are already in its own thermal circuit.
    if (HasDuct(run, type) && run.DUCT_NO[p] == run.DUCT_NO[kk]) continue;
    const double heat = (1.0 + s.lambda1[p] + s.lambda2[p]) * s.I2[p] * s.R[p] * s.lossLoadFactor[p] + s.Wd[t];
    const double m = HeatingConductors(run, type, s.conductors[t]);
    const double resistance =
        soilResistivity * nu * ImageLogarithm(run.XL[p], run.YL[p], run.XL[kk], run.YL[kk]) / kTwoPiForImages + backfillTerm;
    rise += m * heat * resistance;
  }
}

void HEAT_SOURCE_RISE(SteadyStateRun& run, int kind, int cableCount, double ambient, double backfillValue, const PerType<double>& T4,
                      const PerType<double>& externalDiameter, HeatSourceResult& result) {
  const auto& c = run.CaseGeneralData;
  const bool inBackfill = kind == 3 || kind == 4;
  const double rho = inBackfill ? c.RHOB : c.RHOS;
  const double backfillPart = run.CONTROL_FLAGS[kIcMode] == kTemperatureMode ? backfillValue : backfillValue / c.NCAB;

  const double u = 2.0 * c.SPY / c.SPD;
  result.thermalResistance = rho * std::log(u + std::sqrt(u * u - 1.0)) / kTwoPiForImages + backfillPart;
  const bool givenAsHeat = kind == 2 || kind == 4 || kind == 6;
  result.heat = givenAsHeat ? c.SPT : (c.SPT - ambient) / result.thermalResistance;

  const bool nearBackfill = kind <= 4;
  for (size_t i = 1; i <= static_cast<size_t>(cableCount); ++i) {
    const auto t = static_cast<size_t>(run.CABLE_TYPE[i]);
    double resistance = rho * ImageLogarithm(c.SPX, c.SPY, run.XL[i], run.YL[i]) / kTwoPiForImages;
    const int placement = run.DESIGN_FLAGS[t][kFlagInstallation];
    if (nearBackfill && (placement == 3 || placement == 4 || placement == 6)) resistance += backfillPart;
    result.rise[i] = resistance * result.heat;
    result.equivalentResistivity[i] =
        nearBackfill ? 0.0 : kTwoPiForImages * T4[t] / std::log(4.0 * run.YL[i] / externalDiameter[t]);
  }
}

}  // namespace engines::kestw
