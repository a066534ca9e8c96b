#pragma once
// Thermal resistance T1 between one conductor and the sheath of a cable design
// (IEC 60287-2-1, 4.1): insulation resistivity by material, the geometric
// factor G of three-core cables and the screening factor of screened cores.

#include <vector>

#include "engines/kestw/cable_flags.h"
#include "engines/kestw/first_touch_table.h"

namespace engines::kestw {

struct SteadyStateRun;

// What the design's T1 was computed from, kept for the reports.
struct InsulationThermalData {
  double T1 = 0;
  double thickness = 0;    // t1
  double resistivity = 0;  // rhoT
};

// Part of the run state (SteadyStateRun).
struct InsulationThermalResistanceState {
  FirstTouchTable<InsulationThermalData, kMaxDesigns + 1> INSULATION_THERMAL_DATA{};  // designs 1..400
};

// Dimensions of the insulation of a design, in m.
struct InsulationDimensions {
  double overInsulation = 0;      // Di
  double conductor = 0;           // dc
  double thickness = 0;           // t1
  double conductorToSheath = 0;   // t (0: not given)
  double sectorEquivalent = 0;    // dx of a sector conductor
  double overBelt = 0;            // da
  double sectorRadius = 0;        // r used with da
  double screenThickness = 0;     // delta1
};

// rhoT of insulation kind (flag 6) at the rated voltage; custom (negative) kinds
// take the given value.
double InsulationThermalResistivity(int insulationKind, double voltage, double givenResistivity);

// T1 of a design. A given resistivity of 0 is replaced by the table value.
// Returns 0, or 1 when the geometric factor refused the data in a network study.
int INSULATION_THERMAL_RESISTANCE(SteadyStateRun& run, int design, double voltage, InsulationDimensions& dimensions,
                                  double& givenResistivity, double& resistivityUsed, double& T1);

// G of three-core round conductors; t (conductorToSheath) of 0 becomes 2 t1
// unless flag 8 is 1. Returns 0, or 1 on a negative t1/dc in a network study.
int G_FACTOR(SteadyStateRun& run, int design, double t1, double& t, double dc, double& G);

double SECTOR_G_FACTOR(double dx, double t, double da, double r);

// Filling between three cores of diameter D and a jacket of inner diameter Dj,
// resistivity rho. Returns 0, or 1 on a negative filler in a network study.
int JACKET_FILLER_THERMAL_RESISTANCE(SteadyStateRun& run, double jacketInnerDiameter, double coreDiameter, double resistivity,
                                     double& T);

}  // namespace engines::kestw
