/*
 * Works out the loss factors that circulating screen currents give the three phases of a design.
 * The parallel metal layers are first reduced to one resistance, then either the flat untransposed
 * formulas or a single common formula gives the factors, and the bonding arrangement scales or
 * replaces them at the end. The cross-bonding factor lives in the run's SHEATH_LOSS_TERMS: a mode
 * 1 call stores it for the design and calls in other modes only read it, so the mode 1 call has to
 * come first.
 */
#include <cmath>

#include "engines/kestw/cable_flags.h"
#include "engines/kestw/design_kinds.h"
#include "engines/kestw/parallel_resistance.h"
#include "engines/kestw/sheath_loss_factor.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {

namespace {

bool CrossOrSinglePointArrangement(int arrangement) { return arrangement >= 3 && arrangement <= 6; }

// The screen resistance that carries the circulating current.
double CirculatingScreenResistance(const ScreenResistances& r, int wireMaterial) {
  // The tests run from weakest to strongest claim, and a later one overwrites the earlier choice,
  // so their order matters.
  double screen = 0;
  if (r.sheath > 0) screen = r.sheath;
  if (r.third != 0) screen = r.third;
  if (r.second != 0 && r.third != 0) {
    // Parallel resistances combine pairwise, so joining the sheath to the pair gives the value of
    // all three layers.
    screen = ParallelResistance(r.second, r.third);
    if (r.sheath > 0) screen = ParallelResistance(screen, r.sheath);
  }
  if (r.sheath > 0 && r.second > 0 && wireMaterial == 0) screen = ParallelResistance(r.sheath, r.second);
  return screen;
}

// Flat formation, not transposed: the outer cables differ by the mutual term.
PhaseValues FlatUntransposed(double Rs, double R, double X, double frequency) {
  // The mutual reactance of the flat formation, 4 pi 1e-7 times ln 2 times the frequency: 4.36e-5
  // ohm/m at 50 Hz.
  const double Xm = 8.71e-7 * frequency;
  const double P = X + Xm;
  const double Q = X - Xm / 3;
  const double Rs2 = Rs * Rs;
  const double common = 0.75 * P * P / (Rs2 + P * P) + 0.25 * Q * Q / (Rs2 + Q * Q);
  const double mutual = 2 * Rs * P * Q * Xm / (1.7320508 * (Rs2 + P * P) * (Rs2 + Q * Q));
  PhaseValues lambda{};
  // The mutual term enters the outer cables 1 and 3 with opposite signs, so their sum does not
  // depend on it; reversing the phase sequence exchanges the two values. Entry 0 stays unused.
  lambda[1] = (Rs / R) * (common + mutual);
  lambda[2] = (Rs / R) * Q * Q / (Rs2 + Q * Q);
  lambda[3] = (Rs / R) * (common - mutual);
  return lambda;
}

}  // namespace

PhaseValues CIRCULATING_LOSS_FACTOR(SteadyStateRun& run, int mode, int design, const ScreenResistances& resistances, double reactance,
                                    double conductorResistance, double frequency, double longestRatio,
                                    double longerRatio, double& pipeFactor) {
  const auto& flag = run.DESIGN_FLAGS[design];
  const int arrangement = flag[kFlagBonding];
  const bool pipeType = IsPipeType(flag);
  PhaseValues lambda{};
  const bool anyScreen = flag[kFlagReinforcingTape] != 0 || flag[kFlagConcentricWires] != 0 || flag[kFlagSheathMaterial] != 0;
  // A three-core cable in one common screen carries no circulating current.
  if (flag[kFlagCoreArrangement] == 2 && !pipeType && arrangement != 10 && anyScreen) return lambda;

  SheathLossTerms& terms = run.SHEATH_LOSS_TERMS[design];
  if (mode == 1) {
    const double sum = longerRatio + longestRatio;
    // Equal sections (ratios 1 and 1) give 0 and leave no loss; ratios 1.2 and 1.3 give 0.5 / 3.5
    // = 0.143, squared 0.020.
    const double ratio = (sum - 2) / (sum + 1);
    terms.crossBondingFactor = ratio * ratio;
  }

  const double Rs = CirculatingScreenResistance(resistances, flag[kFlagConcentricWires]);
  const double R = conductorResistance;
  const bool flatUntransposed = flag[kFlagCrossBondingSections] == -1 || (arrangement == 2 && flag[kFlagTransposition] == 0);
  if (flatUntransposed) {
    lambda = FlatUntransposed(Rs, R, reactance, frequency);
  } else if (pipeType || !CrossOrSinglePointArrangement(arrangement)) {
    const double ratio = Rs / reactance;
    // Only entry 1 is filled on this path; entries 2 and 3 stay 0.
    lambda[1] = (Rs / R) / (1 + ratio * ratio);
    if (pipeType) {
      // A flag of 0 or below leaves the caller's pipeFactor as it came in, and that value is the
      // one applied.
      if (flag[kFlagPipeFactor] == 1) pipeFactor = 1.0;
      else if (flag[kFlagPipeFactor] > 1) pipeFactor = 1.7;
      lambda[1] *= pipeFactor;
      return lambda;
    }
    const bool magneticArmour = flag[kFlagArmour] < 4 && flag[kFlagArmour] != -1 && flag[kFlagArmour] != -4 && flag[kFlagArmour] != 0;
    if (magneticArmour && flag[kFlagScreenMetal] > 2) lambda[1] *= 1.7;
  }

  if (!CrossOrSinglePointArrangement(arrangement)) {
    const bool singleCore = IsSingleCore(flag);
    if (flag[kFlagSheathLossOption] == 2 && singleCore)
      for (double& value : lambda) value *= 1.25;
    return lambda;
  }

  if (flag[kFlagCrossBondingSections] == 1) {
    // Section lengths not supplied: a fixed allowance for unequal sections.
    const double allowance = flag[kFlagInstallation] == 4 ? 0.05 : 0.03;
    lambda = {0, allowance, allowance, allowance};
  } else if (flag[kFlagCrossBondingSections] == 2) {
    lambda = {};
  } else {
    // Only a section flag of -1 brings values other than 0 to this point, through the flat
    // formulas; otherwise both branches above were passed over and lambda is still 0.
    for (double& value : lambda) value *= terms.crossBondingFactor;
  }
  return lambda;
}

}  // namespace engines::kestw
