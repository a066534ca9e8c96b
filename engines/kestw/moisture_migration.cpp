/*
 * Finds the external thermal resistance T4 of a buried cable whose surrounding soil has dried out.
 * In a thermal backfill the loop picks a case by comparing the dry radius X with the backfill
 * radius and the cable spacing, solves that case for a new X, and repeats while X would call for
 * another case. Elsewhere the loop is skipped and T4 follows directly from the soil resistivities.
 * The caller's state carries X, as 2L/X, from one call to the next.
 */
#include "engines/kestw/engine_pi.h"
#include "engines/kestw/moisture_migration.h"

#include <cmath>

#include "engines/kestw/cable_flags.h"
#include "engines/kestw/external_thermal_resistance.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {


namespace {


enum class DryZone { None, BeyondBackfill, InBackfillBeyondSpacing, InBackfillWithinSpacing };

bool InThermalBackfill(int installationKind) { return installationKind == 3 || installationKind == 6; }

}  // namespace

int MOISTURE_MIGRATION(SteadyStateRun& run, int design, const MoistureMigrationInputs& in, double& state,
                       MoistureMigrationOutputs& out) {
  const int installationKind = run.DESIGN_FLAGS[design][kFlagInstallation];
  const double L = in.depth;
  const double N = in.cableCount;
  const double s = in.axialSpacing;
  const double dTheta = in.criticalTemperature - in.ambientTemperature;
  const double W = in.loss1 + in.loss2;
  const double lnF = std::log(in.distanceProduct);
  const double lnR = std::log(in.referenceLength / in.outerDiameter);
  const double a = in.backfillFactor;
  const double rb = in.backfillRadius;
  const double rhoW = in.moistSoilResistivity, rhoD = in.drySoilResistivity;
  const double rhoB = in.backfillResistivity, rhoBD = in.dryBackfillResistivity;

  out.nu = rhoD / rhoW;
  out.M = 0;
  double rhoSoil = rhoW;
  // Starting from 2L/s makes the first dry radius equal the spacing: L = 1 m and s = 0.2 m give
  // state 10 and X = 0.2 m.
  if (state < 1e-4) state = 2 * L / s;
  double X = 2 * L / state;  // radius of the dried zone

  // The switches are counted afresh in every call: a count kept over the run
  // would leave every later cable with a single pass and nu = 1.
  int switches = 0;
  if (InThermalBackfill(installationKind)) {
    DryZone previous = DryZone::None;
    bool goOn = true;
    while (goOn) {
      DryZone zone;
      if (rb < X) {
        zone = DryZone::BeyondBackfill;
        const double g = kTwoPiFine * dTheta / (N * rhoW * W);
        const double rhoE = (rhoBD * (lnR - a) + rhoD * (g - a)) / (lnR - g);
        // g is the logarithm of 2L/X, as the other cases hold it through exp.
        state = std::exp(g);
        X = 2 * L / state;
        out.nu = rhoE / rhoW;
        out.M = rhoE * lnF / kTwoPi;
        rhoSoil = rhoE;
        out.driedZoneResistivity = rhoE;
        out.apparentResistivity = rhoB - (rhoB - rhoW) * N * a * rhoW * W / (kTwoPiFine * dTheta);
        goOn = rb >= X;
      } else {
        double rhoE;
        if (X > s) {
          zone = DryZone::InBackfillBeyondSpacing;
          rhoE = kTwoPiFine * rhoB * dTheta / (N * a * (rhoB - rhoW) * W + kTwoPiFine * dTheta);
          state = std::exp(kTwoPiFine * dTheta / (N * rhoE * W));
          X = 2 * L / state;
          goOn = X <= s || rb < X;
        } else {
          zone = DryZone::InBackfillWithinSpacing;
          // rho e is taken from the quadratic W lnF x^2 - B x + 2 pi rhoB dTheta = 0, whose
          // discriminant stands under the root below.
          const double B = (rhoB - rhoW) * W * a + W * lnF + kTwoPiFine * dTheta;
          const double root = std::sqrt(std::fabs(B * B - 8 * kPi * rhoB * W * lnF * dTheta));
          // With no other cable (F = 1) the quadratic in rho e is linear.
          rhoE = lnF == 0.0 ? kTwoPiFine * rhoB * dTheta / B : (B + root) / (2 * W * lnF);
          state = std::exp(kTwoPiFine * dTheta / (rhoE * W) - lnF);
          X = 2 * L / state;
          goOn = X > s || rb < X;
        }
        out.apparentResistivity = rhoE;
        out.nu = rhoBD / rhoE;
        out.M = rhoBD * lnF / kTwoPi;
        rhoSoil = rhoBD;
      }
      // Only a change of case counts, so the first pass and repeats of one case add nothing; the
      // 21st change ends the loop.
      if (previous != DryZone::None && zone != previous) ++switches;
      previous = zone;
      if (switches > kMoistureMigrationSwitchLimit) break;
    }
  }

  // In a backfill the mutual heating already comes in through M, so V must be 0 or it would be
  // counted twice. Otherwise M is 0 and nu cancels rhoW, leaving rhoD.
  const double V = InThermalBackfill(installationKind) ? 0.0 : in.mutualFactor * lnF;
  out.T4 = (rhoSoil * (DepthTerm(2 * L / in.outerDiameter) + V) / kTwoPi + out.M) * out.nu;
  // T4 above keeps the nu of the last pass; only the reported nu falls back to 1.
  if (switches > kMoistureMigrationSwitchLimit) out.nu = 1.0;
  return switches;
}

}  // namespace engines::kestw
