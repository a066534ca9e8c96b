#pragma once
// The steps of one iteration, shared by the files of the iteration only.

#include <functional>

#include "engines/kestw/iteration_state.h"

namespace engines::kestw {

struct SteadyStateRun;

// What the iteration carries from step to step.
struct IterationContext {
  int mode = 1;
  int k = 0;                  // iteration number
  double dTc = 0, dTs = 0, dTa = 0, dI = 0;
  bool firstIteration() const { return k == 1; }
  int ratingCable = 1;        // mode 1: the cable the last ampacity update rated
  double referenceError = 0;  // mode 2
  bool metNegativeLimiting = false;
  bool buried = true;         // IC5 = 0
  bool caseEnds = false;      // a step failed: the case ends
};

// Step 3: conductor resistance and metallic loss factors; 1 when the case ends.
int UpdateResistancesAndLossFactors(SteadyStateRun& run, const IterationContext& it);
// Step 5: thermal resistances outside the cables and the dielectric rises; 1 when the case ends.
int UpdateExternalThermalResistances(SteadyStateRun& run, const IterationContext& it);
// Step 5 for a cable in air; 1 when the case ends.
int UpdateInAirResistance(SteadyStateRun& run, int cable, const IterationContext& it);
// Step 7: the rises from the external heat source (IC9 > 0).
void UpdateHeatSourceRises(SteadyStateRun& run);
// The rise at a buried cable from every other cable (modes 2 and 3).
double MutualRiseAt(SteadyStateRun& run, int cable, int mode);
// The same rise with every other cable carrying squaredCurrent(other), its
// dielectric loss counted or not.
double MutualRiseWith(SteadyStateRun& run, int cable, int mode, const std::function<double(int)>& squaredCurrent,
                      bool withDielectricLoss);

// Step 8: new I^2 by mode; returns whether the ampacity converged.
bool UpdateAmpacities(SteadyStateRun& run, IterationContext& it);

// Modes 1 and 2, after the last iteration: the cable rated to its limit (not
// one of a given current) furthest above it, where that is more than
// `tolerance`; 0 for none.
int RatedCableAboveItsLimit(SteadyStateRun& run, double tolerance);

// I^2 that brings the cable's conductor to its limit with the given rise from outside.
double OwnSquaredCurrent(SteadyStateRun& run, int cable, int mode, double externalRise);

}  // namespace engines::kestw
