// The rating of one cable from its thermal circuit (IEC 60287-1-1): the
// loss-load factor, the dielectric rise, the ampacity from the allowed rise
// with partial drying of the soil, the losses and the layer temperatures.

#include "engines/kestw/cable_flags.h"
#include "engines/kestw/design_kinds.h"
#include "engines/kestw/rating_formulas.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {

namespace {

constexpr double kStandardLossLoadCoefficient = 0.3;

// Three touching single-core cables lie together in one duct, recognised by one conductor, a duct
// and the touching arrangement.
bool SharesDuctAsThreeSingleCores(SteadyStateRun& run, int type, int conductors) {
  const auto& flags = run.DESIGN_FLAGS[static_cast<size_t>(type)];
  return HasDuct(flags) && conductors == 1 && IsTouchingSingleCore(flags);
}

bool LiesInDuct(SteadyStateRun& run, int type) {
  const auto& flags = run.DESIGN_FLAGS[static_cast<size_t>(type)];
  return flags[kFlagDuct] > 0 && InAirOrDuctBank(flags);
}

}  // namespace

// c1 multiplies the resistances of the cable's own coverings, T2 and T3, and c2 the external
// resistance T4. Three single cores in one duct give 1 and 3: each covering carries the heat of
// one core, but the way out of the duct carries that of three. Otherwise both equal the number of
// conductors.
ConductorCounts ConductorCountsOf(SteadyStateRun& run, int type, int conductors) {
  if (SharesDuctAsThreeSingleCores(run, type, conductors)) return {1.0, 3.0};
  return {static_cast<double>(conductors), static_cast<double>(conductors)};
}

// With the standard coefficient 0.3 a load factor of 0.7 gives 0.3 x 0.7 + 0.7 x 0.49 = 0.553; a
// load factor of 1 gives 1 whatever the coefficient.
double LossLoadFactorOf(double loadFactor, double coefficient) {
  return coefficient * loadFactor + (1.0 - coefficient) * loadFactor * loadFactor;
}

void LOSS_LOAD_FACTOR(SteadyStateRun& run, const PerCable<int>& cableType, int cableCount, const PerCable<double>& loadFactor,
                      const PerType<double>& coefficient, PerCable<double>& lossLoadFactor) {
  // Cables count from 1, so slot 0 of the output is left alone.
  for (size_t i = 1; i <= static_cast<size_t>(cableCount); ++i) {
    const auto type = static_cast<size_t>(cableType[i]);
    // Flag 24 = -1 gives the coefficient; any other value takes the standard one.
    const double k = run.DESIGN_FLAGS[type][kFlagLossLoadOption] == -1 ? coefficient[type] : kStandardLossLoadCoefficient;
    lossLoadFactor[i] = LossLoadFactorOf(loadFactor[i], k);
  }
}

void DIELECTRIC_RISE(SteadyStateRun& run, int type, double T1, double T2, double T3, double T4, int conductors, double Wd,
                     double& rise) {
  ConductorCounts counts{static_cast<double>(conductors), static_cast<double>(conductors)};
  const bool networkSolved = run.CONTROL_FLAGS[kIcMetallicNetwork] == 1;
  // With the metallic network on, the counts stay at the plain number of conductors, also for
  // three single cores in a duct.
  if (!networkSolved) counts = ConductorCountsOf(run, type, conductors);
  // The dielectric loss arises throughout the insulation, so it crosses half of T1 on average but
  // the whole of the outer layers. For one conductor with Wd 0.5, T1 0.4, T2 + T3 0.1 and T4 1.0
  // the rise is 0.5 x 1.3 = 0.65 K.
  rise = Wd * (0.5 * T1 + counts.c1 * (T2 + T3) + counts.c2 * T4);
}

void AMPACITY_FROM_RISES(SteadyStateRun& run, double conductorTemperature, double ambient, double dielectricRise, double externalRise,
                         double lambda1, double lambda2, int conductors, double T1, double T2, double T3,
                         double T4w, double R, double criticalTemperature, double nu, int type, double& I2) {
  const auto [c1, c2] = ConductorCountsOf(run, type, conductors);
  // The last term corrects for dried soil and vanishes at nu = 1. With nu 2.5, a critical
  // temperature of 35 and an ambient of 15 it adds 1.5 x 20 = 30 K.
  const double allowedRise = conductorTemperature - ambient - dielectricRise - externalRise +
                             (nu - 1.0) * (criticalTemperature - ambient);
  const double resistance = R * (T1 + c1 * (1.0 + lambda1) * T2 + c1 * (1.0 + lambda1 + lambda2) * T3 +
                                 c2 * (1.0 + lambda1 + lambda2) * T4w);
  // The test that follows is written as a negation so that a NaN also ends up at 1.0, not just
  // zero and negative values.
  I2 = allowedRise / resistance;
  // No room for a current: a token square keeps the iteration going.
  if (!(I2 > 0.0)) I2 = 1.0;
}

// The parts are per conductor, while the total covers the whole cable and adds the dielectric
// loss. With I2 250000, R 4e-5, lambda1 0.1, lambda2 0, Wd 0.5 and three conductors: 10 W/m, 1
// W/m, 0, and a total of 34.5 W/m.
void LOSS_SUMS(int conductors, double Wd, double I2, double R, double lambda1, double lambda2,
               CableLosses& losses) {
  losses.conductor = I2 * R;
  losses.sheath = lambda1 * losses.conductor;
  losses.armour = lambda2 * losses.conductor;
  losses.total = conductors * (losses.conductor + losses.sheath + losses.armour + Wd);
}

// Works from the outside inwards, each temperature being the next outer one plus the rise across
// the layer between them. The order of the assignments must therefore stay.
void LAYER_TEMPERATURES(SteadyStateRun& run, int type, const ThermalCircuit& t, const CableLosses& losses, double ambient, double Wd,
                        int conductors, double externalRise, double criticalTemperature, double nu,
                        LayerTemperatureSet& temperatures) {
  const auto [c1, c2] = ConductorCountsOf(run, type, conductors);
  // The dielectric loss is kept out of W because it does not follow the load: it goes with T4,
  // while the current's losses go with T4w.
  const double W = losses.conductor + losses.sheath + losses.armour;
  // The base temperature undoes the dried-soil term of AMPACITY_FROM_RISES with the opposite sign,
  // so both must use the same nu and critical temperature.
  const double D = ambient + externalRise - (nu - 1.0) * (criticalTemperature - ambient);
  temperatures.outerCovering = c1 * t.T3 * (W + Wd) + c2 * (t.T4 * Wd + t.T4w * W) + D;
  temperatures.sheath = c1 * (losses.conductor + losses.sheath + Wd) * t.T2 + temperatures.outerCovering;
  temperatures.conductor = (0.5 * Wd + losses.conductor) * t.T1 + temperatures.sheath;
  if (LiesInDuct(run, type)) {
    // In a duct the middle is the mean of the cable surface and the duct's inner wall, which is
    // the external rise without the T4a part.
    const double cableSurface = c2 * (W * t.T4w + Wd * t.T4) + D;
    const double ductInside = c2 * (Wd * (t.T4 - t.T4a) + W * (t.T4w - t.T4a)) + D;
    temperatures.middle = (cableSurface + ductInside) / 2.0;
  } else {
    temperatures.middle = (temperatures.sheath + temperatures.outerCovering) / 2.0;
  }
  temperatures.ductSurface = c2 * (Wd * (t.T4 - t.T4a - t.T4d) + W * (t.T4w - t.T4a - t.T4d)) + D;
}

void CONDUCTOR_TEMPERATURE(int /*type*/, int temperatureOption, double T1, double T2, double Wc, double Ws,
                           double Wd, int conductors, double beddingTemperature, double& temperature) {
  // Under option 3 the given temperature lies outside T2, so the rise across T2 is added;
  // otherwise it is taken to lie directly outside the insulation.
  const double beddingRise = temperatureOption == 3 ? conductors * (Wc + Ws + Wd) * T2 : 0.0;
  temperature = (0.5 * Wd + Wc) * T1 + beddingRise + beddingTemperature;
}

}  // namespace engines::kestw
