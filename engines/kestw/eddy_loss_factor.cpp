/*
 * Computes the eddy-current part of the sheath loss factor, as a ratio to the conductor loss, for
 * each phase position. The entry point sends a design either to the three-core formula or to the
 * single-core one, then applies the Milliken and pipe corrections where they are due. A call with
 * mode 1 works out the terms that depend on geometry and material and keeps them per design in
 * SHEATH_LOSS_TERMS; calls with another mode reuse them with new resistances, so mode 1 has to
 * come first for a design.
 */
#include <algorithm>
#include <cmath>

#include "engines/kestw/engine_pi.h"
#include "engines/kestw/cable_flags.h"
#include "engines/kestw/design_kinds.h"
#include "engines/kestw/metallic_resistance.h"
#include "engines/kestw/sheath_loss_factor.h"
#include "engines/kestw/status_records.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {

namespace {

using Flags = std::array<int, kDesignFlags + 1>;

constexpr int kHysteresisNotAccounted = 26005;
constexpr double kHighResistanceScreen = 0.0001;  // ohm/m
constexpr double kDefaultTapePermeability = 300;

double EddySheathResistivity(int sheathMaterial, int wireMaterial, double userResistivity) {
  double rho = userResistivity;
  if (sheathMaterial == 2 || sheathMaterial == 3) rho = 2.14e-7;
  else if (sheathMaterial == 1 || sheathMaterial == 4) rho = 2.84e-8;
  else if (sheathMaterial == 5 || sheathMaterial == 6) rho = 1.72e-8;
  // Wire materials 1 to 4 override the sheath's value, so this must follow the choice by sheath
  // material.
  if (wireMaterial >= 1 && wireMaterial <= 4) rho = MetallicMaterialOf(wireMaterial).resistivity;
  return rho;
}

// The common screen of a three-core cable (arrangements 7 and 8).
double ThreeCoreEddyLoss(const Flags& flag, SheathLossTerms& terms, int mode, double omega, double R, double Rs,
                         const ScreenGeometry& g, double userPermeability) {
  const bool sector = flag[kFlagConductorConstruction] == 6;
  const bool steelTapeArmour = flag[kFlagBonding] == 8;
  // Geometry and tape factor do not depend on the resistances, so they are computed once and read
  // back from terms in later calls.
  if (mode == 1) {
    const double ratio = sector ? (2 * g.sectorRadius + g.insulationThickness) / g.meanDiameter
                                : 2 * g.coreToCentre / g.meanDiameter;
    terms.threeCoreGeometry = ratio * ratio;
    if (steelTapeArmour) {
      const double mu = flag[kFlagArmourMagneticData] == -1 ? userPermeability : kDefaultTapePermeability;
      const double dA = g.tapeArmourDiameter;
      // The tape's cross-section spread evenly around the circumference gives its equivalent
      // thickness.
      const double delta = g.tapeArmourArea / (kPi * dA);
      const double dRatio = g.meanDiameter / dA;
      const double factor = 1 + dRatio * dRatio / (1 + dA / (mu * delta));
      terms.tapeArmourFactor = factor * factor;
    }
  }
  const double geometry = terms.threeCoreGeometry;
  // Squared, this weighs resistance against reactance: at 50 Hz and Rs = 0.0001 ohm/m it is 1000 /
  // 314.16 = 3.18, with a square of 10.1. The high-resistance branch below equals 3.2 * (Rs / R) *
  // geometry / (a * a), which drops the 1 beside that square and the second term.
  const double a = Rs * 1e7 / omega;
  double lambda;
  if (sector) lambda = 0.94 * (Rs / R) * geometry / (1 + a * a);
  else if (Rs >= kHighResistanceScreen) lambda = 3.2 * omega * omega * geometry / (R * Rs * 1e14);
  else lambda = 3 * (Rs / R) * (geometry / (1 + a * a) + geometry * geometry / (1 + 4 * a * a));
  if (steelTapeArmour) lambda *= terms.tapeArmourFactor;
  return lambda;
}

// The arrangement code is read from kFlagBonding. Codes 1 and 2 qualify only with conductor
// construction 3, the case that also gets the Milliken factor; for codes outside this test and the
// three-core pair the eddy loss stays 0.
bool SingleCoreEddyComputed(const Flags& flag) {
  const int arrangement = flag[kFlagBonding];
  if ((arrangement >= 3 && arrangement <= 6) || arrangement == 11) return true;
  return (arrangement == 1 || arrangement == 2) && flag[kFlagConductorConstruction] == 3;
}

// Single-core sheaths: IEC 60287-1-1 2.3.6.1 with the thick-sheath terms of an aluminium sheath.
void SingleCoreEddyLoss(const Flags& flag, SheathLossTerms& terms, int mode, double omega, double R, double Rs,
                        const ScreenGeometry& g, double frequency, double userResistivity, PhaseValues& eddy) {
  if (mode == 1) {
    terms.sheathResistivity = EddySheathResistivity(flag[kFlagSheathMaterial], flag[kFlagConcentricWires], userResistivity);
    terms.diameterToSpacing = g.meanDiameter / (2 * g.spacing);
    if (flag[kFlagSheathMaterial] == 1 || flag[kFlagSheathMaterial] == 4) {
      // With rho = 2.84e-8 at 50 Hz beta1 is about 118 per metre, so a sheath 2 mm thick gives a
      // beta1Term of 0.236^4 / 12 = 0.00026. The other materials get gs = 1 and beta1 = 0, which
      // leaves the plain formula.
      terms.beta1 = std::sqrt(78.9572 * frequency / (1e7 * terms.sheathResistivity));
      const double Ds = g.meanDiameter + g.thickness;
      terms.gs = 1 + std::pow(g.thickness / Ds, 1.74) * (terms.beta1 * Ds - 1.6);
    } else {
      terms.beta1 = 0;
      terms.gs = 1;
    }
    terms.beta1Term = std::pow(terms.beta1 * g.thickness, 4) / 12;
  }
  // Rs must not be 0. At 50 Hz and Rs = 0.0001 ohm/m, m is 0.314; with r = 0.5 the base is 0.0898
  // * 0.25 = 0.0225, so a trefoil starts from 0.067 and a flat centre cable from 0.135.
  const double m = omega * 1e-7 / Rs;
  const double r = terms.diameterToSpacing;
  const double base = (m * m / (1 + m * m)) * r * r;
  terms.m = m;
  // Cleared on each call, because a trefoil fills one position and a flat formation three.
  terms.positions = {};

  const bool flat = flag[kFlagBonding] == 4 || flag[kFlagBonding] == 6;
  PhaseValues lambda0{}, delta1{}, delta2{};
  if (flat) {
    // Slot 0 is unused; 1 is the lagging cable, 2 the centre and 3 the leading one, as the
    // positions below show. The corrections stay 0 when m is 0.01 or less.
    lambda0 = {0, 1.5 * base, 6 * base, 1.5 * base};
    if (m > 0.01) {
      delta1[2] = 0.86 * std::pow(m, 3.08) * std::pow(r, 1.4 * m + 0.7);
      delta1[3] = 4.7 * std::pow(m, 0.7) * std::pow(r, 0.16 * m + 2);
      delta2[3] = 21 * std::pow(m, 3.3) * std::pow(r, 1.47 * m + 5.06);
      const double shift = m - 0.3;
      delta1[1] = -0.74 * (m + 2) * std::sqrt(m) * std::pow(r, m + 1) / (2 + shift * shift);
      delta2[1] = 0.92 * std::pow(m, 3.7) * std::pow(r, m + 2);
    }
    terms.positions[kLaggingPosition] = {lambda0[1], delta1[1], delta2[1]};
    terms.positions[kCentrePosition] = {lambda0[2], delta1[2], delta2[2]};
    terms.positions[kLeadingPosition] = {lambda0[3], delta1[3], delta2[3]};
  } else {
    lambda0[1] = 3 * base;
    if (m > 0.1) delta1[1] = (1.14 * std::pow(m, 2.45) + 0.33) * std::pow(r, 0.92 * m + 1.66);
    terms.positions[kTrefoilPosition] = {lambda0[1], delta1[1], 0};
  }
  // A trefoil result goes to slot 1 only.
  const int cables = flat ? 3 : 1;
  for (int i = 1; i <= cables; ++i)
    eddy[i] = (Rs / R) * (terms.gs * lambda0[i] * (1 + delta1[i] + delta2[i]) + terms.beta1Term);
}

}  // namespace

PhaseValues EDDY_LOSS_FACTOR(SteadyStateRun& run, int mode, int design, double frequency, double conductorResistance,
                             double screenResistance, const ScreenGeometry& geometry, double userResistivity,
                             double userPipeFactor, double reactance, double userPermeability) {
  const Flags& flag = run.DESIGN_FLAGS[design];
  SheathLossTerms& terms = run.SHEATH_LOSS_TERMS[design];
  PhaseValues eddy{};
  const bool steelArmourWires = flag[kFlagArmour] >= 1 && flag[kFlagArmour] <= 3;
  // Restricted to mode 1 so that later calls for the design do not repeat the code.
  if (mode == 1 && flag[kFlagCoreArrangement] != 2 && steelArmourWires) ReportWarningCode(run, kHysteresisNotAccounted);
  // Concentric wires with neither sheath nor reinforcing tape have no eddy loss here, so nothing
  // further is set up.
  if (flag[kFlagSheathMaterial] == 0 && flag[kFlagConcentricWires] != 0 && flag[kFlagReinforcingTape] == 0) return eddy;

  const double omega = kTwoPi * frequency;
  const double R = conductorResistance;
  const double Rs = screenResistance;
  if (flag[kFlagBonding] == 7 || flag[kFlagBonding] == 8) {
    eddy[1] = ThreeCoreEddyLoss(flag, terms, mode, omega, R, Rs, geometry, userPermeability);
  } else if (SingleCoreEddyComputed(flag)) {
    SingleCoreEddyLoss(flag, terms, mode, omega, R, Rs, geometry, frequency, userResistivity, eddy);
    if (flag[kFlagConductorConstruction] == 3 && (flag[kFlagBonding] == 1 || flag[kFlagBonding] == 2))
      MILLIKEN_EDDY_FACTOR(flag[kFlagBonding] == 1 ? Formation::Triangular : Formation::Flat, Rs, reactance, frequency, eddy,
                           terms.millikenM, terms.millikenN, terms.millikenXm, terms.millikenF);
  }

  if (IsPipeType(flag)) {
    if (mode == 1) {
      // The flag selects the factor: -1 takes the user's value, above 1 gives 1.7, and the rest
      // leave the loss unchanged.
      terms.pipeFactor = 1.0;
      if (flag[kFlagPipeFactor] == -1) terms.pipeFactor = userPipeFactor;
      else if (flag[kFlagPipeFactor] > 1) terms.pipeFactor = 1.7;
    }
    eddy[1] *= terms.pipeFactor;
  }
  return eddy;
}

// Scales the eddy loss down for a Milliken conductor; F is below 1 for real M and N. In triangular
// formation M equals N and F reduces to M^2 / (M^2 + 1), so Rs equal to the reactance gives 0.5.
// The reactance must not be 0, nor equal to Xm / 3 in flat formation. Xm is written only for the
// flat case.
void MILLIKEN_EDDY_FACTOR(Formation formation, double screenResistance, double reactance, double frequency,
                          PhaseValues& eddy, double& M, double& N, double& Xm, double& F) {
  int cables = 1;
  if (formation == Formation::Triangular) {
    M = N = screenResistance / reactance;
  } else {
    Xm = 8.7e-7 * frequency;
    M = screenResistance / (reactance + Xm);
    N = screenResistance / (reactance - Xm / 3);
    cables = 3;
  }
  F = (4 * M * M * N * N + (M + N) * (M + N)) / (4 * (M * M + 1) * (N * N + 1));
  for (int i = 1; i <= cables; ++i) eddy[i] *= F;
}

}  // namespace engines::kestw
