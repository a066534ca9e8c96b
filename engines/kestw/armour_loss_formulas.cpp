/*
 * Computes the losses in pipes, armour wires and armour tape as fractions of the conductor loss. A
 * call in mode 1 stores the geometric terms of a design in ARMOUR_LOSS_TERMS, and calls in other
 * modes read them back, so mode 1 must come first for each design. Resistances are applied afresh
 * on every call, since they move with temperature. Non-magnetic armour stores nothing and only
 * divides a screen loss already found.
 */
#include <cmath>

#include "engines/kestw/engine_pi.h"
#include "engines/kestw/armour_loss_factor.h"
#include "engines/kestw/cable_flags.h"
#include "engines/kestw/parallel_resistance.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {


namespace {

constexpr double kArmourSmallSpacing = 1e-5;
// A sheath resistance below this means that there is no sheath, not a perfect conductor.
constexpr double kNoSheath = 1e-6;  // ohm/m

}  // namespace

double PIPE_LOSS_FACTOR(SteadyStateRun& run, int mode, int design, double frequency, double conductorResistance, double spacing,
                        double pipeInnerDiameter, double pipeOuterDiameter) {
  const auto& flag = run.DESIGN_FLAGS[design];
  ArmourLossTerms& terms = run.ARMOUR_LOSS_TERMS[design];
  const bool nonMagnetic = flag[kFlagPipeFactor] == 1;
  if (mode == 1) {
    terms.pipeSpacing = spacing;
    terms.pipeInnerDiameter = pipeInnerDiameter;
    if (nonMagnetic) {
      const double Dm = (pipeOuterDiameter + pipeInnerDiameter) / 2;
      const double t = (pipeOuterDiameter - pipeInnerDiameter) / 2;
      // The wall is taken as a thin ring of area pi Dm t, so the outer diameter must exceed the
      // inner: 0.22 and 0.20 m give 1.06e-4 ohm/m.
      terms.pipeResistance = 7e-7 / (kPi * Dm * t);
      const double x = 6.2832e-7 * frequency / terms.pipeResistance;
      const double x2 = x * x;
      const double ratio2 = std::pow(2 * spacing / Dm, 2);
      terms.pipeGeometry = 3 * (ratio2 * x2 / (x2 + 1) + ratio2 * ratio2 * x2 / (x2 + 4));
    }
  }
  const double R = conductorResistance;
  if (nonMagnetic) {
    const double lambda2 = terms.pipeResistance * terms.pipeGeometry / R;
    return flag[kFlagBonding] == 4 ? 2 * lambda2 : lambda2;
  }
  // Magnetic steel pipe: an empirical fit at 60 Hz.
  const bool triangular = flag[kFlagPipeCoreFormation] == 2;
  // In the triangular case a wider pipe raises the loss, otherwise it lowers it. Spacing 0.1 m and
  // pipe 0.2 m give 8.9e-6 and 8.53e-6 ohm/m before the division by R.
  const double a = triangular ? 4.38e-5 : 1.15e-4;
  const double b = triangular ? 2.26e-5 : -1.485e-5;
  const double lambda2 =
      ((a * terms.pipeSpacing + b * terms.pipeInnerDiameter) / R) * std::pow(frequency / 60, 1.5);
  return flag[kFlagBonding] == 3 ? 0.8 * lambda2 : lambda2;
}

void MAGNETIC_ARMOUR_LOSS(SteadyStateRun& run, int mode, int design, double RA, const ArmourGeometry& g, const ArmourLossInputs& in,
                          int cablesPerPhase, double& screenLossFactor, double& lambda2) {
  const auto& flag = run.DESIGN_FLAGS[design];
  ArmourLossTerms& terms = run.ARMOUR_LOSS_TERMS[design];
  const double omega = kTwoPi * in.frequency;
  // Closer cables use the current ratio below and never read these terms. The frequency must be
  // above zero, as the reactance is divided by omega.
  if (mode == 1 && g.spacing >= kArmourSmallSpacing) {
    double muE = 400, muT = flag[kFlagArmour] == 2 ? 1 : 10, gamma = 0.7854;
    if (flag[kFlagArmourMagneticData] == -1) {
      muE = in.userLongitudinalPermeability;
      muT = in.userTransversePermeability;
      gamma = in.userAngularDelay;
    }
    const double dA = g.meanDiameter, df = g.wireDiameter, L = g.layLength;
    const double beta = std::atan(kPi * dA / L);
    const double H = kPi * 1e-7 * muE * g.wireCount * df * df * std::sin(beta) / (L * dA);
    const double cosBeta = std::cos(beta);
    terms.B2 = omega * H * std::sin(gamma);
    // Dividing X by omega turns it into an inductance that can be added to the armour's own. With
    // muT = 1 the last term vanishes.
    const double B1 = omega * (in.sheathReactance / omega + H * std::cos(gamma) +
                               4e-7 * (muT - 1) * (df / dA) * cosBeta * cosBeta);
    terms.B1Squared = B1 * B1;
  }

  const double Rs = in.sheathResistance;
  double screen = Rs >= kNoSheath ? ParallelResistance(Rs, RA) : RA;
  if (in.furtherScreen != 0 && flag[kFlagArmour] != 0 && flag[kFlagSheathMaterial] > 0) screen = ParallelResistance(screen, in.furtherScreen);

  const double m = cablesPerPhase;
  double total = m * screen;
  if (g.spacing < kArmourSmallSpacing) {
    total *= in.currentRatio * in.currentRatio;
  } else if (g.spacing > kArmourSmallSpacing) {
    const double B2 = terms.B2;
    // With B2 = 0 this is B1^2 / (screen^2 + B1^2): a screen of 3e-4 and B1 of 1e-4 ohm/m leave a
    // tenth of the loss.
    total *= (screen * B2 + terms.B1Squared + B2 * B2) / ((screen + B2) * (screen + B2) + terms.B1Squared);
  }
  const double R = in.conductorResistance;
  if (Rs < kNoSheath) {
    lambda2 = total / (m * R);
    return;
  }
  // Parallel paths share the loss inversely to their resistance: Rs = 1e-4 and RA = 3e-4 put three
  // quarters in the sheath. A further screen's loss is counted within these two shares.
  const double sheathPart = total * RA / (Rs + RA);
  screenLossFactor = sheathPart / (m * R);
  lambda2 = (total - sheathPart) / (m * R);
}

double WIRE_ARMOUR_LOSS(SteadyStateRun& run, int mode, int design, double frequency, double conductorResistance, double RA,
                        double coreToCentre, double armourDiameter) {
  const auto& flag = run.DESIGN_FLAGS[design];
  ArmourLossTerms& terms = run.ARMOUR_LOSS_TERMS[design];
  if (mode == 1) terms.wireGeometry = std::pow(2 * coreToCentre / armourDiameter, 2);
  // RA of 5e-4 ohm/m at 50 Hz gives x = 4.4, which divides the loss by 20.36.
  const double x = 440000 * RA / frequency;
  const double lambda2 = (RA / conductorResistance) * terms.wireGeometry / (x * x + 1);
  if (flag[kFlagConductorConstruction] < 4) return 1.23 * lambda2;
  if (flag[kFlagConductorConstruction] == 6) return 0.358 * lambda2;
  return lambda2;
}

double TAPE_ARMOUR_LOSS(SteadyStateRun& run, int mode, int design, double tapeArea, double armourDiameter, double spacing,
                        double conductorResistance, double frequency, double userPermeability) {
  ArmourLossTerms& terms = run.ARMOUR_LOSS_TERMS[design];
  if (mode == 1) {
    const double mu = run.DESIGN_FLAGS[design][kFlagArmourMagneticData] == -1 ? userPermeability : 300;
    terms.tapeDiameter = armourDiameter;
    terms.tapeDelta = tapeArea / (kPi * armourDiameter);
    // Tape of thickness 1 mm on 0.06 m with mu = 300 gives k = 1 / 1.2, so k^2 = 0.694. Thickness
    // and permeability must be above zero.
    const double k = 1 / (1 + armourDiameter / (mu * terms.tapeDelta));
    terms.tapeK2 = k * k;
    terms.tapeS2 = spacing * spacing;
  }
  const double q = std::pow(frequency / 50, 2);
  const double R = conductorResistance, dA = terms.tapeDiameter, delta = terms.tapeDelta;
  return q * terms.tapeS2 * terms.tapeK2 * (2.25e-6 * delta / (R * dA) + 1e-7 / (R * dA * delta));
}

void SHARED_ARMOUR_LOSS(double RA, double Rs, double spacing, double currentRatio,
                        double& screenLossFactor, double& lambda2) {
  const double k2 = spacing < kArmourSmallSpacing ? currentRatio * currentRatio : 1.0;
  if (Rs < kNoSheath) {
    // The armour is the whole screen: the screen step's loss is the armour's.
    lambda2 = k2 * screenLossFactor;
    screenLossFactor = 0;
    return;
  }
  const double lambda1 = screenLossFactor;
  // Uses the saved lambda1, as this line overwrites the reference that the armour's share also
  // needs. The two shares add up to k2 times lambda1.
  screenLossFactor = k2 * lambda1 * RA / (Rs + RA);
  lambda2 = k2 * lambda1 * Rs / (Rs + RA);
}

}  // namespace engines::kestw
