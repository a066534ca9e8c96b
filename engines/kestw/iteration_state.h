#pragma once
// What the ampacity and temperature iteration keeps per cable and per circuit
// of the current case. The per-case sequence fills the copies it needs before
// the iteration; the report, the transient hand-over and the side records read
// the results here after it.

#include <array>

#include "engines/kestw/first_touch_table.h"
#include "engines/kestw/installation.h"
#include "engines/kestw/rating_formulas.h"

namespace engines::kestw {

struct SteadyStateRun;

struct CableWork {
  double I = 0;             // A
  double I2 = 0;            // A^2, the working variable of the rating equations
  double workingTemperature = 0;  // conductor temperature of the last iteration; 0 = not yet known
  double conductorTemperature = 70, sheathTemperature = 70, armourTemperature = 70;
  double jacketTemperature = 0;
  double middleTemperature = 70;  // mean duct air or bedding temperature
  double R = 0;             // AC resistance of the conductor, ohm/m
  double Rdc = 0, ys = 0, yp = 0;
  double lambda1 = 0, lambda2 = 0;
  double sheathLambda1 = 0;  // lambda1 of the sheath step, before armour sharing the screen current takes its part
  double circulatingLambda1 = 0, eddyLambda1 = 0;  // its circulating and eddy parts, for the XML report
  double T3 = 0;            // the type's T3; pipe-type cables add the cable-to-pipe resistance
  double T4 = 0, T4w = 0;   // external, and loss-load weighted
  double T4a = 0;           // air between cable and duct
  double externalPart = 0;  // soil part of T4
  double effectiveResistivity = 0;  // K.m/W, of the soil part of T4w at the cable's depth (earth surface with a backfill)
  double driedZoneResistivity = 0;  // K.m/W, left by the dry-out model; 0 until it gives one
  double mutualRise = 0, sourceRise = 0, solarRise = 0, dielectricRise = 0;
  double fraction = 0;      // reference fraction, squared
  bool fixedCurrent = false;
  bool ranAboveItsLimit = false;  // mode 2: a follower that ran above its limit; it may bring the scale down
  double lossLoadFactor = 1.0;
  double cyclicFactor = 1.0;
  double givenTemperature = 0;  // COND_TEMP as the installation gave it
  double givenCurrent = 0;      // COND_CURRENT as the installation gave it
  double outerLayerLimit = 0;   // COND_TEMP kept as the limit of the outer layer (TEMP_OPTION > 0)
  CableLosses losses;
};

struct CircuitWork {
  double limitI2 = 1e10;  // limiting squared current
  int limitingCable = 0;
  double sum = 0;         // A; divided by 3 after the initialisation
  double fixedCurrent = 0;
};

// The iteration's account for the report.
struct IterationSummary {
  int iterations = 0;
  double lastAmpacityChange = 0;     // dI, A
  double lastTemperatureChange = 0;  // dTc, deg C
  bool reachedLimit = false;         // k exceeded MAXNIT
  int cableAboveLimit = 0;           // modes 1 and 2: the rated cable furthest above its limit (0: none)
  int mixedLimitsRatingCable = 0;    // mode 1 with mixed limits: the cable that rated all (0 otherwise)
};

// The heat-source inputs that the rise steps gather from the cables and types
// of the case; kept in the run so that no step builds them anew on every call.
struct RiseWork {
  PerCable<double> R{}, I2{}, lambda1{}, lambda2{}, lossLoad{};
  PerType<int> conductors{};
  PerType<double> Wd{}, T4{}, diameter{};
  HeatSourceResult heatSource{};
};

// Part of the run state (SteadyStateRun).
struct IterationState {
  PerCable<CableWork> CABLE_WORK{};
  int CABLE_WORK_IN_USE = 0;  // cable count of the case since the last clear of CABLE_WORK
  FirstTouchTable<CircuitWork, kMaxCircuits + 1> CIRCUIT_WORK{};
  int CIRCUIT_WORK_IN_USE = 0;  // highest circuit slot a loop over CIRCUIT_WORK reached since its last clear
  FirstTouchTable<bool, kMaxCircuits + 1> REFERENCE_TRIED{};
  // The backfill or duct bank of the case: the correction N (rho_s - rho_b) Gb / 2 pi
  // (0 without one), the cable count that shares it in modes 2 and 3, and the
  // equivalent radius 2 ALB / e^Gb.
  double BACKFILL_CORRECTION = 0;
  int BACKFILL_CABLE_COUNT = 0;
  double BACKFILL_EQUIVALENT_RADIUS = 0;
  IterationSummary ITERATION_SUMMARY{};
  RiseWork RISE_WORK{};
};

// Back to the values a case starts from; CABLE_WORK for the case's cables and
// those of the case before, which the case count NCAB must be read for.
void ResetIterationState(SteadyStateRun& run);

// The highest circuit slot the case, or any case since CIRCUIT_WORK was last
// cleared, can have written: its circuit numbers and NCIRC. Beyond it every
// slot still holds its start values, so loops over the circuits stop there.
int CircuitWorkSlots(SteadyStateRun& run);

}  // namespace engines::kestw
