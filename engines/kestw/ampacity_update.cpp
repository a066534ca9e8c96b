#include <algorithm>
#include <cmath>

#include "engines/kestw/ampacity_iteration_steps.h"
#include "engines/kestw/cable_construction.h"
#include "engines/kestw/cable_parameters.h"
#include "engines/kestw/circuit_phases.h"

namespace engines::kestw {

namespace {

size_t Idx(int index) { return static_cast<size_t>(index); }

// A change of I^2 as a change of current: |old - new| / (2 sqrt(new)).
double CurrentChange(double oldI2, double newI2) { return std::abs(oldI2 - newI2) / (2.0 * std::sqrt(newI2)); }

// Mode 1: the cable with the highest working conductor temperature, from the hottest cable on.
int RatingCable(int first) {
  int chosen = first;
  for (int cable = 1; cable <= CaseGeneralData.NCAB; ++cable)
    if (CABLE_WORK[Idx(cable)].workingTemperature > CABLE_WORK[Idx(chosen)].workingTemperature) chosen = cable;
  return chosen;
}

bool UpdateEquallyLoaded(IterationContext& it) {
  const int first = it.buried ? std::clamp(HOTTEST, 1, std::max(1, CaseGeneralData.NCAB)) : 1;
  it.ratingCable = RatingCable(first);
  CableWork& rated = CABLE_WORK[Idx(it.ratingCable)];
  const double newI2 = OwnSquaredCurrent(it.ratingCable, it.mode, rated.solarRise + rated.sourceRise);
  it.dI = CurrentChange(rated.I2, newI2);
  for (int cable = 1; cable <= CaseGeneralData.NCAB; ++cable) CABLE_WORK[Idx(cable)].I2 = newI2;
  return it.dI <= CaseGeneralData.AMPTOL;
}

bool UpdateUnequallyLoaded(IterationContext& it) {
  const int ncab = CaseGeneralData.NCAB;
  double dI = 0;
  double circuitError = 0;
  for (int cable = 1; cable <= ncab; ++cable) {
    CableWork& w = CABLE_WORK[Idx(cable)];
    if (it.buried) w.mutualRise = MutualRiseAt(cable, it.mode);
    if (w.fixedCurrent) continue;
    const double f = w.fraction;
    const bool ownLimit = f < 0 || (it.k < 6 && f > 0.9);
    if (!ownLimit && cable != CaseGeneralData.IREF) continue;
    const double own = OwnSquaredCurrent(cable, it.mode, w.solarRise + w.sourceRise + w.mutualRise);
    if (f >= 0) dI = std::max(dI, CurrentChange(w.I2, own));
    const CircuitWork& circuit = CIRCUIT_WORK[Idx(CCT_NO[Idx(cable)])];
    if (f <= 0 && own < circuit.limitI2) circuitError = std::max(circuitError, std::abs(own - circuit.limitI2) / (2.0 * std::sqrt(own)));
    w.I2 = own;
  }
  for (int cable = 1; cable <= ncab; ++cable) {
    CircuitWork& circuit = CIRCUIT_WORK[Idx(CCT_NO[Idx(cable)])];
    circuit.limitI2 = 1e10;
  }
  for (int cable = 1; cable <= ncab; ++cable)
    if (CABLE_WORK[Idx(cable)].fixedCurrent) CIRCUIT_WORK[Idx(CCT_NO[Idx(cable)])].limitI2 = CABLE_WORK[Idx(cable)].I2;
  const bool converged = circuitError <= CaseGeneralData.AMPTOL && dI <= CaseGeneralData.AMPTOL;
  it.dI = std::max(dI, circuitError);
  for (int cable = 1; cable <= ncab; ++cable) {
    CircuitWork& circuit = CIRCUIT_WORK[Idx(CCT_NO[Idx(cable)])];
    if (CABLE_WORK[Idx(cable)].I2 < circuit.limitI2) {
      circuit.limitingCable = cable;
      circuit.limitI2 = CABLE_WORK[Idx(cable)].I2;
    }
  }
  const double referenceI2 = CABLE_WORK[Idx(std::max(1, CaseGeneralData.IREF))].I2;
  for (int cable = 1; cable <= ncab; ++cable) {
    CableWork& w = CABLE_WORK[Idx(cable)];
    if (w.fixedCurrent) continue;
    w.I2 = w.fraction >= 0 ? referenceI2 * w.fraction : CIRCUIT_WORK[Idx(CCT_NO[Idx(cable)])].limitI2;
  }
  return converged;
}

}  // namespace

double OwnSquaredCurrent(int cable, int mode, double externalRise) {
  CableWork& w = CABLE_WORK[Idx(cable)];
  const int type = CABLE_TYPE[Idx(cable)];
  const CableParameters& p = CABLE_PARAMETERS[Idx(type)];
  const int n = CABLE_CONSTRUCTION[Idx(type)].NUMBCON;
  const int option = TEMP_OPTION[Idx(cable)];
  if (mode < 3 && option > 0)
    CONDUCTOR_TEMPERATURE(type, option, p.T1, p.jacketBedding, w.losses.conductor, w.losses.sheath,
                          p.dielectricLoss, n, w.outerLayerLimit, COND_TEMP[Idx(cable)]);
  double I2 = 0;
  AMPACITY_FROM_RISES(COND_TEMP[Idx(cable)], CaseGeneralData.AMBIENT, w.dielectricRise, externalRise, w.lambda1,
                      w.lambda2, n, p.T1, p.jacketBedding, w.T3, w.T4w, w.R, CaseGeneralData.TCRIT, NU, type, I2);
  return I2;
}

bool UpdateAmpacities(IterationContext& it) {
  if (it.mode == 1) return UpdateEquallyLoaded(it);
  if (it.mode == 2) return UpdateUnequallyLoaded(it);
  return true;
}

}  // namespace engines::kestw
