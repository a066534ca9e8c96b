#pragma once
// Soil dry-out round a loaded buried cable: a two-zone model of the external
// thermal resistance, the zone round the cable dry (and so a worse conductor)
// out to the isotherm of the critical temperature, with an optional backfill.

#include "engines/kestw/installation.h"

namespace engines::kestw {

struct SteadyStateRun;

// The dried-zone state E of each cable (1..400), kept from one call to the next;
// 0 until the model first runs for the cable.
struct MoistureMigrationState {
  PerCable<double> MOISTURE_MIGRATION_STATE{};
};

struct MoistureMigrationInputs {
  double cableCount = 1;          // N
  double referenceLength = 0.211;  // m
  double outerDiameter = 0;        // De
  double depth = 0;                // L of the cable axis
  double distanceProduct = 1;      // F, of the distance ratios to the other cables
  double mutualFactor = 1;         // k on the mutual term
  double axialSpacing = 0;         // s of the design
  double drySoilResistivity = 0;       // rho d
  double dryBackfillResistivity = 0;   // rho bd
  double backfillResistivity = 0;      // rho b
  double moistSoilResistivity = 0;     // rho w
  double criticalTemperature = 0;      // theta x
  double ambientTemperature = 0;       // theta a
  double loss1 = 0, loss2 = 0;         // W = W1 + W2 of the cable
  double backfillFactor = 0;           // a = ln(2 Lb/rb)
  double backfillRadius = 0;           // rb
};

struct MoistureMigrationOutputs {
  double apparentResistivity = 0;  // rho a; kept when the model does not reach it
  double driedZoneResistivity = 0;  // rho e1; likewise
  double nu = 1;
  double M = 0;
  double T4 = 0;
};

// The limit of changes between the model's cases in one call; beyond it the
// model gives up and returns nu = 1.0.
inline constexpr int kMoistureMigrationSwitchLimit = 20;

// state is the cable's dried-zone state E, kept by the caller between calls
// (below 1e-4 it starts from 2L/s). Returns the number of case switches.
int MOISTURE_MIGRATION(SteadyStateRun& run, int design, const MoistureMigrationInputs& in, double& state,
                       MoistureMigrationOutputs& out);

}  // namespace engines::kestw
