/*
 * Finds the currents and temperatures of all cables together by repeated substitution. A pass
 * resets the work records, then loops over resistances and loss factors, external resistances,
 * heat-source rises, currents and temperatures, in that order, because each step uses what the
 * earlier ones left in the run state. The temperature changes of one iteration decide what the
 * next recomputes and whether the loop may end. In mode 2 a finished pass may be started again
 * with another reference cable.
 */
#include "engines/kestw/ampacity_iteration.h"

#include <algorithm>
#include <cmath>

#include "engines/kestw/ampacity_iteration_steps.h"
#include "engines/kestw/cable_construction.h"
#include "engines/kestw/cable_flags.h"
#include "engines/kestw/cable_loss_update.h"
#include "engines/kestw/cable_parameters.h"
#include "engines/kestw/cable_without_room.h"
#include "engines/kestw/convergence_state.h"
#include "engines/kestw/design_kinds.h"
#include "engines/kestw/first_touch_table.h"
#include "engines/kestw/earth_surface_layer.h"
#include "engines/kestw/iteration_print.h"
#include "engines/kestw/metallic_network_system.h"
#include "engines/kestw/optimiser_mode.h"
#include "engines/kestw/reference_cable.h"
#include "engines/kestw/status_records.h"
#include "engines/kestw/steady_state_report.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {

namespace {

constexpr double kStartTemperature = 70.0;
constexpr double kStartCurrent = 200.0;             // A
constexpr double kFixedCurrentLimit = 85.0;         // deg C, the limit a fixed-current cable is given
constexpr double kUnknownTemperatureStart = 85.0;   // conductor temperature before the first result
constexpr double kSettledReferenceChange = 0.001;

int TypeOf(SteadyStateRun& run, int cable) { return run.CABLE_TYPE[At(cable)]; }
int ConductorsOf(SteadyStateRun& run, int cable) { return run.CABLE_CONSTRUCTION[At(TypeOf(run, cable))].NUMBCON; }

// Resets the circuits before the cables, because the cable loop adds to the circuit sums and
// writes limits into them. Mode 3 starts from the given currents; the other modes start from 200 A
// unless a cable's current is fixed.
void Initialise(SteadyStateRun& run, int mode) {
  const int ncab = run.CaseGeneralData.NCAB;
  const int circuits = CircuitWorkSlots(run);
  for (int slot = 0; slot <= circuits; ++slot) {
    CircuitWork& circuit = run.CIRCUIT_WORK[At(slot)];
    // The square of 100 kA, in effect no limit until a smaller one is found.
    circuit.limitI2 = 1e10;
    circuit.fixedCurrent = 0;
    circuit.sum = 0;
  }
  for (int cable = 1; cable <= ncab; ++cable) {
    CableWork& w = run.CABLE_WORK[At(cable)];
    w.conductorTemperature = w.sheathTemperature = w.armourTemperature = kStartTemperature;
    w.middleTemperature = kStartTemperature;
    w.sourceRise = w.mutualRise = w.solarRise = 0;
    w.T3 = run.CABLE_PARAMETERS[At(TypeOf(run, cable))].serving;
    w.T4a = 0;
    if (run.CONTROL_FLAGS[kIcLossLoadFactors] != 1) w.lossLoadFactor = 1.0;
    CircuitWork& circuit = run.CIRCUIT_WORK[At(run.CCT_NO[At(cable)])];
    const double given = run.REF_FRACTION[At(cable)];
    w.fixedCurrent = mode == 2 && given == kFixedCurrentMark;
    w.ranAboveItsLimit = false;
    if (mode == 3) {
      w.I = run.COND_CURRENT[At(cable)];
    } else if (w.fixedCurrent) {
      // For a fixed-current cable COND_TEMP brings in amperes, not a temperature. It must be read
      // before the 85 degree limit takes its place below.
      w.I = run.COND_TEMP[At(cable)];
      circuit.limitI2 = w.I * w.I;
      circuit.fixedCurrent = w.I;
      circuit.sum = w.I;
      run.COND_TEMP[At(cable)] = kFixedCurrentLimit;
    } else {
      w.I = kStartCurrent;
      circuit.sum += kStartCurrent;
    }
    w.I2 = w.I * w.I;
    // Currents are handled as squares, so a fraction of 0.5 becomes 0.25. Values of -0.05 and
    // below, and the fixed-current mark, are markers and pass unsquared; their sign is tested
    // later.
    w.fraction = (given > -0.05 && given < kFixedCurrentMark) ? given * given : given;
    // Zero stands for not yet known; the resistance update then assumes 85 degrees.
    w.workingTemperature = (mode < 3 && !w.fixedCurrent) ? run.COND_TEMP[At(cable)] : 0.0;
  }
  // Turns the sum into a mean for three single cables: 3 * 200 / 3 = 200 A.
  for (int slot = 0; slot <= circuits; ++slot) run.CIRCUIT_WORK[At(slot)].sum /= 3.0;
}

ThermalCircuit ThermalCircuitOf(SteadyStateRun& run, int cable) {
  const CableWork& w = run.CABLE_WORK[At(cable)];
  const CableParameters& p = run.CABLE_PARAMETERS[At(TypeOf(run, cable))];
  ThermalCircuit t;
  t.T1 = p.T1;
  t.T2 = p.jacketBedding;
  t.T3 = w.T3;
  t.T4 = w.T4;
  t.T4d = p.ductWall;
  t.T4w = w.T4w;
  t.T4a = w.T4a;
  return t;
}

// Losses and layer temperatures of one cable at its present current.
LayerTemperatureSet CableTemperatures(SteadyStateRun& run, int cable, int mode, bool buried) {
  CableWork& w = run.CABLE_WORK[At(cable)];
  const int type = TypeOf(run, cable);
  const double Wd = run.CABLE_PARAMETERS[At(type)].dielectricLoss;
  // Must come before the layer temperatures, which are built from these loss sums.
  LOSS_SUMS(ConductorsOf(run, cable), Wd, w.I2, w.R, w.lambda1, w.lambda2, w.losses);
  // Refreshed for buried cables in modes 2 and 3 only; otherwise the stored rise is used as it
  // stands.
  if (mode >= 2 && buried) w.mutualRise = MutualRiseAt(run, cable, mode);
  const double externalRise = w.solarRise + w.mutualRise + w.sourceRise;
  LayerTemperatureSet temperatures;
  LAYER_TEMPERATURES(run, type, ThermalCircuitOf(run, cable), w.losses, run.CaseGeneralData.AMBIENT, Wd, ConductorsOf(run, cable),
                     externalRise, run.CaseGeneralData.TCRIT, run.NU, temperatures);
  return temperatures;
}

void StoreLayerTemperatures(CableWork& w, const LayerTemperatureSet& t) {
  w.conductorTemperature = t.conductor;
  w.sheathTemperature = t.sheath;
  w.armourTemperature = t.outerCovering;
  w.middleTemperature = t.middle;
  w.jacketTemperature = t.ductSurface;
}

// Step 10 for every cable; returns whether a cable reached TCRIT.
bool ComputeTemperatures(SteadyStateRun& run, IterationContext& it) {
  const int mode = it.mode;
  const bool print = IterationPrintWanted(run);
  if (print) PrintIterationHeader(mode, it.k);
  bool reachedCritical = false;
  double conductorChange = 0;
  for (int cable = 1; cable <= run.CaseGeneralData.NCAB; ++cable) {
    CableWork& w = run.CABLE_WORK[At(cable)];
    const LayerTemperatureSet t = CableTemperatures(run, cable, mode, it.buried);
    // The test is on the outer covering, not on the conductor, and one cable is enough.
    if (t.outerCovering >= run.CaseGeneralData.TCRIT) reachedCritical = true;
    // The current of such a cable is given, so its temperature is a result and not a limit to be
    // met.
    if (mode == 2 && w.fixedCurrent) run.COND_TEMP[At(cable)] = t.conductor;
    // The changes are taken against the previous iteration's values, so they must be computed
    // before StoreLayerTemperatures overwrites those.
    it.dTs = std::max(it.dTs, std::abs(t.sheath - w.sheathTemperature));
    it.dTa = std::max(it.dTa, std::abs(t.outerCovering - w.armourTemperature));
    StoreLayerTemperatures(w, t);
    if (print)
      PrintIterationLine(mode, cable, std::sqrt(w.I2), run.COND_TEMP[At(cable)], t.conductor, t.sheath,
                         t.outerCovering);
    if (mode >= 2) {
      conductorChange = std::abs(t.conductor - w.workingTemperature);
    } else if (cable == it.ratingCable) {
      // In mode 1 the conductor is compared with its limit instead of its last value, and only for
      // the rating cable; the other cables leave the change as it was.
      conductorChange = std::abs(t.conductor - run.COND_TEMP[At(cable)]);
    }
    it.dTc = std::max(it.dTc, conductorChange);
    w.workingTemperature = t.conductor;
    if (mode == 3) run.COND_TEMP[At(cable)] = t.conductor;
    // A negative fraction marks a cable whose distance from its temperature limit is watched, here
    // only while it is the one limiting its circuit.
    if (mode == 2 && w.fraction < 0 && run.CIRCUIT_WORK[At(run.CCT_NO[At(cable)])].limitingCable == cable) {
      it.referenceError = std::max(it.referenceError, std::abs(run.COND_TEMP[At(cable)] - t.conductor));
      it.metNegativeLimiting = true;
    }
  }
  return reachedCritical;
}

// After the loop, modes 1 and 2: the results at the final currents.
void FinalPass(SteadyStateRun& run, int mode, bool buried) {
  // Repeats the temperatures with the final squared currents and turns those into amperes.
  // COND_TEMP holds results afterwards, no longer the limits.
  for (int cable = 1; cable <= run.CaseGeneralData.NCAB; ++cable) {
    CableWork& w = run.CABLE_WORK[At(cable)];
    const LayerTemperatureSet t = CableTemperatures(run, cable, mode, buried);
    run.COND_TEMP[At(cable)] = t.conductor;
    StoreLayerTemperatures(w, t);
    w.I = std::sqrt(w.I2);
  }
}

// The current of every circuit for the report.
void RebuildCircuitCurrents(SteadyStateRun& run) {
  run.CIRCUIT_CURRENT.Reset();
  std::array<bool, kMaxCircuits + 1> seen{};
  for (int cable = 1; cable <= run.CaseGeneralData.NCAB; ++cable) {
    const int circuit = run.CCT_NO[At(cable)];
    // The first cable met in a circuit speaks for all of it; a three-core cable with a fixed
    // current reports that given value.
    if (seen[At(circuit)]) continue;
    seen[At(circuit)] = true;
    const double fixed = run.CIRCUIT_WORK[At(circuit)].fixedCurrent;
    const bool threeCore = FlagsOfType(run, TypeOf(run, cable))[kFlagCoreArrangement] == 2;
    run.CIRCUIT_CURRENT[At(circuit)] = threeCore && fixed > 0 ? fixed : run.CABLE_WORK[At(cable)].I;
  }
}

// One outer pass: initialisation, iterations and the final pass.
int RunOuterPass(SteadyStateRun& run, int mode) {
  Initialise(run, mode);
  IterationContext it;
  it.mode = mode;
  it.buried = run.CONTROL_FLAGS[kIcInAir] == 0;
  int state = 0;
  bool settled = true;
  double lastReferenceError = 0, lastReferenceChange = 0;
  bool converged = false;
  const int maxIterations = run.CaseGeneralData.MAXNIT;
  for (it.k = 1; it.k <= maxIterations; ++it.k) {
    if (UpdateResistancesAndLossFactors(run, it) != 0) return 1;
    if (UpdateExternalThermalResistances(run, it) != 0) return 1;
    if (run.CONTROL_FLAGS[kIcHeatSource] > 0) UpdateHeatSourceRises(run);
    const bool ampacityConverged = UpdateAmpacities(run, it);
    if (it.caseEnds) return 1;
    // Cleared only now, because the resistance update at the top of the loop still needs the
    // previous iteration's changes. ComputeTemperatures gathers the new maxima.
    it.dTc = it.dTs = it.dTa = 0;
    it.referenceError = 0;
    it.metNegativeLimiting = false;
    const bool reachedCritical = ComputeTemperatures(run, it);
    // Cleared as soon as no covering reaches TCRIT, but raised only when MIGFLAG is set; otherwise
    // it keeps its value.
    if (!reachedCritical) run.PASSFLAG = 0;
    else if (run.CaseGeneralData.MIGFLAG != 0) run.PASSFLAG = 1;
    REFINE_EARTH_SURFACE(run);

    const double change = it.referenceError - lastReferenceError;
    // Reference errors of 5, 3 and 1 change by -2 twice, so the second difference is 0 and the
    // error counts as settled, although it is not yet small.
    const double secondDifference = change - lastReferenceChange;
    lastReferenceError = it.referenceError;
    lastReferenceChange = change;
    if (mode == 2) {
      if (std::abs(secondDifference) < kSettledReferenceChange) settled = true;
      else if (it.metNegativeLimiting) settled = false;
    }
    ConvergenceTests tests;
    tests.ampacity = ampacityConverged;
    tests.temperature = it.dTc <= run.CaseGeneralData.TEMTOL;
    tests.reference = mode == 3 || (mode == 2 && it.referenceError < run.CaseGeneralData.TEMTOL);
    tests.settled = mode != 2 || settled;
    const ConvergenceStep step = NextConvergenceState(state, mode, tests);
    state = step.state;
    // Written in every iteration, so the last state is also there when the limit is reached.
    run.ITERATION_SUMMARY.lastAmpacityChange = it.dI;
    run.ITERATION_SUMMARY.lastTemperatureChange = it.dTc;
    run.ITERATION_SUMMARY.iterations = it.k;
    if (!step.endedAtSettledPoint && run.CaseGeneralData.NCAB > 0 &&
        run.CABLE_WORK[At(run.CaseGeneralData.NCAB)].armourTemperature <= run.CaseGeneralData.TCRIT)
      run.NU = 1.0;
    if (step.ends) {
      converged = true;
      break;
    }
  }
  run.ITERATION_SUMMARY.reachedLimit = !converged;
  // After a converged loop it.k is the iteration that ended it; after a full run it is
  // maxIterations + 1. The note is therefore made only for cases that ended before the last
  // allowed iteration.
  if (mode == 2 && it.k < maxIterations) NOTE_COLLAPSED_AMPACITIES(run);
  if (mode < 3) {
    // Asked before FinalPass, which replaces COND_TEMP and the stored layer temperatures.
    run.ITERATION_SUMMARY.cableAboveLimit = RatedCableAboveItsLimit(run, run.CaseGeneralData.TEMTOL);
    FinalPass(run, mode, it.buried);
  } else {
    // Mode 3 has stored its temperatures in every iteration, so only the currents are left to
    // derive.
    for (int cable = 1; cable <= run.CaseGeneralData.NCAB; ++cable)
      run.CABLE_WORK[At(cable)].I = std::sqrt(run.CABLE_WORK[At(cable)].I2);
  }
  RebuildCircuitCurrents(run);
  return 0;
}

}  // namespace

// Recomputes only what the last temperature changes make stale: conductor resistance follows the
// conductor, sheath factors also the sheath, and armour factors the outer covering as well. The
// first iteration computes everything, as there are no changes yet.
int UpdateResistancesAndLossFactors(SteadyStateRun& run, const IterationContext& it) {
  const double tolerance = run.CaseGeneralData.TEMTOL;
  const bool conductorMoved = it.firstIteration() || it.dTc >= tolerance;
  const bool metalMoved = it.firstIteration() || it.dTc > tolerance || it.dTs > tolerance;
  const bool networkSolved = run.CONTROL_FLAGS[kIcMetallicNetwork] == 1;
  if (networkSolved && !it.firstIteration() && UPDATE_NETWORK_LOSS_FACTORS(run) != 0) return 1;
  for (int cable = 1; cable <= run.CaseGeneralData.NCAB; ++cable) {
    const CableWork& w = run.CABLE_WORK[At(cable)];
    if (conductorMoved) {
      // Mode 1 takes the resistance at the temperature in COND_TEMP, the other modes at the
      // temperature last computed.
      double temperature = it.mode == 1 ? run.COND_TEMP[At(cable)] : w.workingTemperature;
      if (temperature == 0) temperature = kUnknownTemperatureStart;
      UPDATE_CONDUCTOR_RESISTANCE(run, cable, temperature);
    }
    // The network solution above takes the place of the separate sheath and armour updates.
    if (networkSolved) continue;
    const int type = TypeOf(run, cable);
    if (metalMoved && TakesSheathLossFactor(run, type)) UPDATE_SHEATH_LOSS_FACTOR(run, cable);
    if ((metalMoved || it.dTa > tolerance) && TakesArmourLossFactor(run, type) && UPDATE_ARMOUR_LOSS_FACTOR(run, cable) != 0)
      return 1;
  }
  return 0;
}

// A converged case that leaves a rated cable above its limit: the cable had no
// room for any current (a given current or a heat source beside it heats it
// over its limit alone), and its token current is no rating. Told as a case
// without a rating is (26031), once, unless that code came already (the
// iteration limit, re-assignments exhausted). Not in optimiser mode, where
// such a configuration lists its token currents and ranks last.
void WarnOfACableAboveItsLimit(SteadyStateRun& run, int reassignCount) {
  const IterationSummary& summary = run.ITERATION_SUMMARY;
  if (summary.cableAboveLimit != 0 && !summary.reachedLimit && reassignCount <= run.NCIRC && !InOptimiserMode(run))
    ReportCableWithoutRoom(run, summary.cableAboveLimit);
}

int AMPACITY_ITERATION(SteadyStateRun& run, int mode) {
  run.ITERATION_SUMMARY = {};
  int reassignCount = 0;
  // The network is built once per case; each iteration solves it again.
  if (run.CONTROL_FLAGS[kIcMetallicNetwork] == 1 && BuildMetallicNetwork(run, run.NETWORK_SYSTEM) != 0) return 1;
  for (;;) {
    if (RunOuterPass(run, mode) != 0) return 1;
    // Reassignment needs mode 2, a print level below 10 and REASSIGN set to 1; in other cases the
    // first pass stands.
    const bool mayReassign = mode == 2 && run.CONTROL_FLAGS[kIcPrintLevel] < 10 && run.CaseGeneralData.REASSIGN == 1;
    const Reassignment next = mayReassign ? REASSIGN_REFERENCE(run, run.ITERATION_SUMMARY.reachedLimit, reassignCount)
                                          : Reassignment::Keep;
    switch (next) {
      case Reassignment::Keep: WarnOfACableAboveItsLimit(run, reassignCount); return 0;
      case Reassignment::CaseEnds: return 1;
      // Leaves only the switch, so the outer loop runs a whole new pass from fresh start values.
      case Reassignment::Restart: break;
    }
  }
}

// Brings one cable's losses and temperatures up to date with its stored current, resistance and
// loss factors, without iterating. COND_TEMP is overwritten with the result, so a limit kept there
// is lost.
void RECOMPUTE_CABLE_TEMPERATURES(SteadyStateRun& run, int cable) {
  const LayerTemperatureSet t =
      CableTemperatures(run, cable, run.CONTROL_FLAGS[kIcMode], run.CONTROL_FLAGS[kIcInAir] == 0);
  run.COND_TEMP[At(cable)] = t.conductor;
  StoreLayerTemperatures(run.CABLE_WORK[At(cable)], t);
}

}  // namespace engines::kestw
