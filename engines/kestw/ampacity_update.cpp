#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "engines/kestw/ampacity_iteration_steps.h"
#include "engines/kestw/cable_construction.h"
#include "engines/kestw/cable_flags.h"
#include "engines/kestw/cable_loss_update.h"
#include "engines/kestw/cable_parameters.h"
#include "engines/kestw/cable_without_room.h"
#include "engines/kestw/circuit_letters.h"
#include "engines/kestw/circuit_phases.h"
#include "engines/kestw/optimiser_mode.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {

namespace {

size_t Idx(int index) { return static_cast<size_t>(index); }

// Passes of one mode-2 update when the metallic network is solved.
constexpr int kNetworkPasses = 5;

// The fraction of the reference's own current (its square, as the work holds it).
constexpr double kReferenceFraction = 1.0;

// A change of I^2 as a change of current: |old - new| / (2 sqrt(new)).
double CurrentChange(double oldI2, double newI2) { return std::abs(oldI2 - newI2) / (2.0 * std::sqrt(newI2)); }

// What a cable is held to: its conductor's maximum temperature, or the limit
// of the outer layer its temperature option names. An outer layer's limit is
// one limit only within a design: designs of other conductor-to-layer drops
// reach one layer temperature at different conductor temperatures.
struct HeldLimit {
  int option;
  double value;
  int design;  // 0 for a conductor's limit
  bool operator==(const HeldLimit&) const = default;
};

HeldLimit HeldLimitOf(SteadyStateRun& run, int cable) {
  const int option = run.TEMP_OPTION[Idx(cable)];
  if (option > 0) return {option, run.CABLE_WORK[Idx(cable)].outerLayerLimit, run.CABLE_TYPE[Idx(cable)]};
  return {0, run.COND_TEMP[Idx(cable)], 0};
}

// How far the cable's working conductor temperature lies below the conductor
// temperature its limit allows (for an outer layer's limit, the one that limit
// gives at the cable's present losses); negative above it.
double MarginToLimit(SteadyStateRun& run, int cable) {
  const CableWork& w = run.CABLE_WORK[Idx(cable)];
  double conductorLimit = run.COND_TEMP[Idx(cable)];
  if (const int option = run.TEMP_OPTION[Idx(cable)]; option > 0) {
    const int type = run.CABLE_TYPE[Idx(cable)];
    const CableParameters& p = run.CABLE_PARAMETERS[Idx(type)];
    CONDUCTOR_TEMPERATURE(type, option, p.T1, p.jacketBedding, w.losses.conductor, w.losses.sheath, p.dielectricLoss,
                          run.CABLE_CONSTRUCTION[Idx(type)].NUMBCON, w.outerLayerLimit, conductorLimit);
  }
  return conductorLimit - w.workingTemperature;
}

// Whether every cable is held to one and the same limit.
bool OneLimitForEveryCable(SteadyStateRun& run) {
  const HeldLimit limit = HeldLimitOf(run, 1);
  for (int cable = 2; cable <= run.CaseGeneralData.NCAB; ++cable)
    if (HeldLimitOf(run, cable) != limit) return false;
  return true;
}

// Mode 1: the cable nearest its own limit rates all, so that no cable ends above
// its own limit. With one limit for every cable that is the cable with the
// highest working conductor temperature (on the first iteration the maximum
// temperatures), from the hottest cable on, a later cable replacing it only
// when strictly hotter; with mixed limits (a 70 degC circuit beside a 90 degC
// one) the hottest cable let the cooler-rated one run over its limit.
int RatingCable(SteadyStateRun& run, int first, bool oneLimit) {
  const int ncab = run.CaseGeneralData.NCAB;
  int chosen = first;
  if (oneLimit) {
    for (int cable = 1; cable <= ncab; ++cable)
      if (run.CABLE_WORK[Idx(cable)].workingTemperature > run.CABLE_WORK[Idx(chosen)].workingTemperature) chosen = cable;
    return chosen;
  }
  double nearest = MarginToLimit(run, first);
  for (int cable = 1; cable <= ncab; ++cable)
    if (const double margin = MarginToLimit(run, cable); margin < nearest) {
      chosen = cable;
      nearest = margin;
    }
  return chosen;
}

bool UpdateEquallyLoaded(SteadyStateRun& run, IterationContext& it) {
  const int first = it.buried ? std::clamp(run.HOTTEST, 1, std::max(1, run.CaseGeneralData.NCAB)) : 1;
  const bool oneLimit = OneLimitForEveryCable(run);
  it.ratingCable = RatingCable(run, first, oneLimit);
  run.ITERATION_SUMMARY.mixedLimitsRatingCable = oneLimit ? 0 : it.ratingCable;
  CableWork& rated = run.CABLE_WORK[Idx(it.ratingCable)];
  const double newI2 = OwnSquaredCurrent(run, it.ratingCable, it.mode, rated.solarRise + rated.sourceRise);
  it.dI = CurrentChange(rated.I2, newI2);
  for (int cable = 1; cable <= run.CaseGeneralData.NCAB; ++cable) run.CABLE_WORK[Idx(cable)].I2 = newI2;
  return it.dI <= run.CaseGeneralData.AMPTOL;
}

// How the current of cable k moves with the current that `cable` computes for
// itself: the share of k's I^2 in the cable's I^2, or nothing when k's current
// does not follow it. Cables of a positive fraction follow the reference by their
// fractions; a circuit of a negative fraction takes one limiting current.
std::optional<double> ShareOf(SteadyStateRun& run, int cable, int k) {
  const CableWork& own = run.CABLE_WORK[Idx(cable)];
  const CableWork& other = run.CABLE_WORK[Idx(k)];
  if (other.fixedCurrent) return std::nullopt;
  if (own.fraction > 0 && other.fraction >= 0) return other.fraction / own.fraction;
  if (own.fraction < 0 && other.fraction < 0 && run.CCT_NO[Idx(k)] == run.CCT_NO[Idx(cable)]) return 1.0;
  return std::nullopt;
}

// The I^2 that a cable computes for itself, from its own heat balance with the
// cables that follow it heating it at the very current it gets. The rise from
// them is linear in that I^2, and so is the cable's balance, so one step meets
// it; a plain substitution from their last currents overshoots by more than the
// step itself when they lie close (touching trefoils) and never settles. Where
// that substitution converges, both end at the same current.
double SelfConsistentSquaredCurrent(SteadyStateRun& run, const IterationContext& it, int cable, double otherRises) {
  const auto heldCurrent = [&run, cable](int k) { return ShareOf(run, cable, k) ? 0.0 : run.CABLE_WORK[Idx(k)].I2; };
  const auto followingShare = [&run, cable](int k) { return ShareOf(run, cable, k).value_or(0.0); };
  const double held = MutualRiseWith(run, cable, it.mode, heldCurrent, true);
  const double perOwnI2 = MutualRiseWith(run, cable, it.mode, followingShare, false);
  const double alone = OwnSquaredCurrent(run, cable, it.mode, otherRises + held);
  // Only the token of no room at all stands as it is; a real current below
  // 1 A (a tiny conductor) is heated by its followers like any other.
  if (alone == kNoRoomForCurrent) return alone;
  const double perKelvin = OwnSquaredCurrent(run, cable, it.mode, otherRises + held - 1.0) - alone;
  return alone / (1.0 + perOwnI2 * perKelvin);
}

// The cables whose own currents may set the scale of every cable of a
// positive fraction: those of the reference circuit (IREF's), rated at its
// limit; in optimiser mode, where a configuration is ranked by currents at
// which no cable exceeds its limit, every cable of a positive fraction, so
// that a circuit following the reference in a hotter duct does not run above
// its limit at the reference's current.
bool MaySetTheScale(SteadyStateRun& run, int cable) {
  const CableWork& w = run.CABLE_WORK[Idx(cable)];
  if (w.fixedCurrent || w.fraction <= 0) return false;
  if (InOptimiserMode(run)) return true;
  // A cable marked 1.0 carries the reference's own current, as a further set
  // of the reference circuit written as a circuit of its own does: held to
  // its limit as the reference circuit's cables are. With one circuit marked
  // 1.0 these are the reference circuit's cables alone.
  if (w.fraction == kReferenceFraction) return true;
  const int reference = run.CaseGeneralData.IREF;
  return reference > 0 && run.CCT_NO[Idx(cable)] == run.CCT_NO[Idx(reference)];
}

// The I^2 that a cable of mode 2 computes for itself this pass.
double OwnSquaredCurrentOfPass(SteadyStateRun& run, const IterationContext& it, int cable) {
  const CableWork& w = run.CABLE_WORK[Idx(cable)];
  return it.buried ? SelfConsistentSquaredCurrent(run, it, cable, w.solarRise + w.sourceRise)
                   : OwnSquaredCurrent(run, cable, it.mode, w.solarRise + w.sourceRise + w.mutualRise);
}

// A cable of the scale: it carries `scale` times its fraction (I^2 of a
// fraction of 1), at which it meets its own limit.
struct ScaleSetter {
  int cable = 0;
  double scale = 0;
  double conductorLimit = 0;  // its COND_TEMP at that scale
};

// The cable of a positive fraction that may not set the scale (a circuit
// following the reference at a fraction of its own) and would run above its own
// limit at `scale`: the one with the least room per unit of fraction, or none
// (cable 0) when each of them stays within its limit there. A follower is
// weighed from the first iteration that left it above its limit on: one that
// never ran above it leaves every step of the pass as it was. Only a probe:
// the cables' COND_TEMP stay as they were.
ScaleSetter FollowerOverItsLimit(SteadyStateRun& run, const IterationContext& it, double scale) {
  ScaleSetter lowest{0, scale, 0};
  for (int cable = 1; cable <= run.CaseGeneralData.NCAB; ++cable) {
    CableWork& w = run.CABLE_WORK[Idx(cable)];
    if (w.fixedCurrent || w.fraction <= 0 || MaySetTheScale(run, cable)) continue;
    if (!w.ranAboveItsLimit) w.ranAboveItsLimit = MarginToLimit(run, cable) < 0;
    if (!w.ranAboveItsLimit) continue;
    double& limit = run.COND_TEMP[Idx(cable)];
    const double given = limit;
    const double own = OwnSquaredCurrentOfPass(run, it, cable);
    if (own / w.fraction < lowest.scale) lowest = {cable, own / w.fraction, limit};
    limit = given;
  }
  return lowest;
}

// Steps 1 and 3 to 6 of one pass of mode 2; with the network solved, its
// solution follows step 1 (step 2). Returns whether the ampacity converged.
// The scale is set by the hottest of the cables that may set it: each computes
// its own current each pass and the smallest per unit of fraction wins (IREF
// moves to that cable outside optimiser mode), so no cable of a circuit rated
// at its limit ends above it; the fractions between circuits are kept. A
// circuit following at a fraction of its own only brings the scale down, where
// at the reference's current it would run above its own limit (a smaller
// conductor, a hotter place): then it rates all, IREF staying where it is.
bool UnequallyLoadedPass(SteadyStateRun& run, IterationContext& it, bool networkSolved) {
  const int ncab = run.CaseGeneralData.NCAB;
  double dI = 0;
  double circuitError = 0;
  int hottest = 0;
  double hottestScale = 0;
  for (int cable = 1; cable <= ncab; ++cable) {
    CableWork& w = run.CABLE_WORK[Idx(cable)];
    if (it.buried) w.mutualRise = MutualRiseAt(run, cable, it.mode);
    if (w.fixedCurrent) continue;
    const double f = w.fraction;
    const bool ownLimit = f < 0 || (it.k < 6 && f > 0.9);
    const bool candidate = MaySetTheScale(run, cable);
    if (!ownLimit && !candidate) continue;
    const double own = OwnSquaredCurrentOfPass(run, it, cable);
    if (candidate) {
      // Its current stays at the scale until the pass has seen every candidate.
      if (hottest == 0 || own / f < hottestScale) {
        hottest = cable;
        hottestScale = own / f;
      }
      continue;
    }
    if (f >= 0) dI = std::max(dI, CurrentChange(w.I2, own));
    const CircuitWork& circuit = run.CIRCUIT_WORK[Idx(run.CCT_NO[Idx(cable)])];
    if (f <= 0 && own < circuit.limitI2) circuitError = std::max(circuitError, std::abs(own - circuit.limitI2) / (2.0 * std::sqrt(own)));
    w.I2 = own;
  }
  int scaleCable = hottest > 0 ? hottest : std::max(1, run.CaseGeneralData.IREF);
  if (hottest > 0) {
    if (!InOptimiserMode(run)) run.CaseGeneralData.IREF = hottest;
    if (const ScaleSetter follower = FollowerOverItsLimit(run, it, hottestScale); follower.cable > 0) {
      hottestScale = follower.scale;
      scaleCable = follower.cable;
      run.COND_TEMP[Idx(follower.cable)] = follower.conductorLimit;
      for (int cable = 1; cable <= ncab; ++cable) {
        CableWork& w = run.CABLE_WORK[Idx(cable)];
        if (!w.fixedCurrent && w.fraction > 0) dI = std::max(dI, CurrentChange(w.I2, hottestScale * w.fraction));
      }
      run.CABLE_WORK[Idx(follower.cable)].I2 = hottestScale * run.CABLE_WORK[Idx(follower.cable)].fraction;
    } else {
      dI = std::max(dI, CurrentChange(run.CABLE_WORK[Idx(hottest)].I2, hottestScale * run.CABLE_WORK[Idx(hottest)].fraction));
    }
    for (int cable = 1; cable <= ncab; ++cable)
      if (MaySetTheScale(run, cable)) run.CABLE_WORK[Idx(cable)].I2 = hottestScale * run.CABLE_WORK[Idx(cable)].fraction;
  }
  if (networkSolved && UPDATE_NETWORK_LOSS_FACTORS(run) != 0) {
    it.caseEnds = true;
    return false;
  }
  for (int cable = 1; cable <= ncab; ++cable) {
    CircuitWork& circuit = run.CIRCUIT_WORK[Idx(run.CCT_NO[Idx(cable)])];
    circuit.limitI2 = 1e10;
  }
  for (int cable = 1; cable <= ncab; ++cable)
    if (run.CABLE_WORK[Idx(cable)].fixedCurrent) run.CIRCUIT_WORK[Idx(run.CCT_NO[Idx(cable)])].limitI2 = run.CABLE_WORK[Idx(cable)].I2;
  const bool converged = circuitError <= run.CaseGeneralData.AMPTOL && dI <= run.CaseGeneralData.AMPTOL;
  it.dI = std::max(dI, circuitError);
  for (int cable = 1; cable <= ncab; ++cable) {
    CircuitWork& circuit = run.CIRCUIT_WORK[Idx(run.CCT_NO[Idx(cable)])];
    if (run.CABLE_WORK[Idx(cable)].I2 < circuit.limitI2) {
      circuit.limitingCable = cable;
      circuit.limitI2 = run.CABLE_WORK[Idx(cable)].I2;
    }
  }
  // The I^2 of a fraction of 1 (IREF's own, whose fraction is 1).
  const CableWork& scale = run.CABLE_WORK[Idx(scaleCable)];
  const double unitI2 = scale.fraction > 0 ? scale.I2 / scale.fraction : scale.I2;
  for (int cable = 1; cable <= ncab; ++cable) {
    CableWork& w = run.CABLE_WORK[Idx(cable)];
    if (w.fixedCurrent) continue;
    w.I2 = w.fraction >= 0 ? unitI2 * w.fraction : run.CIRCUIT_WORK[Idx(run.CCT_NO[Idx(cable)])].limitI2;
  }
  return converged;
}

// Step 7 with the network solved: the cables of one phase of a circuit carry
// the phase's current between them, and no phase may carry more than the
// circuit's weakest phase, so the single-phase cables of a stronger phase are
// scaled down to it.
void LimitPhasesToTheWeakest(SteadyStateRun& run) {
  const int ncab = run.CaseGeneralData.NCAB;
  std::array<std::array<double, 3>, kMaxCircuits + 1> phaseSums{};
  const auto phaseOf = [&run](int cable) { return NetworkPhaseOf(run, cable); };
  for (int cable = 1; cable <= ncab; ++cable) {
    const int phase = phaseOf(cable);
    if (phase >= 0) phaseSums[Idx(run.CCT_NO[Idx(cable)])][Idx(phase)] += std::sqrt(run.CABLE_WORK[Idx(cable)].I2);
  }
  for (int cable = 1; cable <= ncab; ++cable) {
    const int phase = phaseOf(cable);
    CableWork& w = run.CABLE_WORK[Idx(cable)];
    if (phase < 0 || w.fixedCurrent) continue;
    const auto& sums = phaseSums[Idx(run.CCT_NO[Idx(cable)])];
    double limit = sums[0];
    for (double sum : sums)
      if (sum > 0 && (limit <= 0 || sum < limit)) limit = sum;
    const double sum = sums[Idx(phase)];
    if (limit > 0 && sum > limit) w.I2 *= (limit / sum) * (limit / sum);
  }
}

// Mode 2. With the metallic network solved the losses of every cable follow
// the currents of all the others through the network, so one update runs five
// passes, each solving the network again at the currents it found. The
// fractions the engineer gave hold as they do without the network.
bool UpdateUnequallyLoaded(SteadyStateRun& run, IterationContext& it) {
  const bool networkSolved = run.CONTROL_FLAGS[kIcMetallicNetwork] == 1;
  if (!networkSolved) return UnequallyLoadedPass(run, it, false);
  bool converged = false;
  for (int pass = 1; pass <= kNetworkPasses; ++pass) {
    converged = UnequallyLoadedPass(run, it, true);
    if (it.caseEnds) return false;
    LimitPhasesToTheWeakest(run);
  }
  return converged;
}

}  // namespace

double OwnSquaredCurrent(SteadyStateRun& run, int cable, int mode, double externalRise) {
  CableWork& w = run.CABLE_WORK[Idx(cable)];
  const int type = run.CABLE_TYPE[Idx(cable)];
  const CableParameters& p = run.CABLE_PARAMETERS[Idx(type)];
  const int n = run.CABLE_CONSTRUCTION[Idx(type)].NUMBCON;
  const int option = run.TEMP_OPTION[Idx(cable)];
  if (mode < 3 && option > 0)
    CONDUCTOR_TEMPERATURE(type, option, p.T1, p.jacketBedding, w.losses.conductor, w.losses.sheath,
                          p.dielectricLoss, n, w.outerLayerLimit, run.COND_TEMP[Idx(cable)]);
  double I2 = 0;
  AMPACITY_FROM_RISES(run, run.COND_TEMP[Idx(cable)], run.CaseGeneralData.AMBIENT, w.dielectricRise, externalRise, w.lambda1,
                      w.lambda2, n, p.T1, p.jacketBedding, w.T3, w.T4w, w.R, run.CaseGeneralData.TCRIT, run.NU, type, I2);
  return I2;
}

int RatedCableAboveItsLimit(SteadyStateRun& run, double tolerance) {
  int furthest = 0;
  double lowestMargin = -tolerance;
  for (int cable = 1; cable <= run.CaseGeneralData.NCAB; ++cable) {
    if (run.CABLE_WORK[Idx(cable)].fixedCurrent) continue;
    if (const double margin = MarginToLimit(run, cable); margin < lowestMargin) {
      furthest = cable;
      lowestMargin = margin;
    }
  }
  return furthest;
}

bool UpdateAmpacities(SteadyStateRun& run, IterationContext& it) {
  if (it.mode == 1) return UpdateEquallyLoaded(run, it);
  if (it.mode == 2) return UpdateUnequallyLoaded(run, it);
  return true;
}

}  // namespace engines::kestw
