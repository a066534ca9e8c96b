#pragma once
// Thermal resistances outside the insulation that depend on materials and
// geometry: a covering or duct wall, the air between a cable and its duct
// (IEC 60287-2-1, 4.2.7) and the soil round a buried cable with the mutual
// heating of its group (4.2.3).

#include <vector>

#include "engines/kestw/cable_flags.h"

#include "engines/kestw/first_touch_table.h"
#include "engines/kestw/installation.h"

namespace engines::kestw {

struct SteadyStateRun;

// U, 100 V and 1000 Y of IEC 60287-2-1 Table 4, as the reports print them.
struct DuctConstants {
  double U = 0;
  double V100 = 0;
  double Y1000 = 0;
};

// Part of the run state (SteadyStateRun).
struct ExternalThermalResistanceState {
  FirstTouchTable<DuctConstants, kMaxDesigns + 1> DUCT_CONSTANTS{};           // designs 1..400
  PerCable<double> DUCT_AIR_MEAN_TEMPERATURE{};       // cables 1..400
  double LAST_LAYER_RESISTIVITY = 0;  // of the last LAYER_THERMAL_RESISTANCE, for the caller to keep
};

inline constexpr int kCoveringLayer = 1;
inline constexpr int kDuctWallLayer = 2;

// Duct kind of flag 23: the sign is ignored, and 21 and 111 stand for 1.
int DuctKindOf(int ductFlag);
DuctConstants DuctConstantsOf(int ductKind);

// rho ln(1 + 2t/D) / 2 pi of a covering (kind 1, by material 1..8, negative
// custom with the given resistivity) or a duct wall (other kinds, by duct kind).
double LAYER_THERMAL_RESISTANCE(SteadyStateRun& run, int kind, int material, double innerDiameter, double thickness,
                                double givenResistivity);

// The duct a cable lies in, as the installation counts it.
struct DuctOccupancy {
  bool inDuct = false;
  int cableCount = 0;         // cables in the duct
  double fillDiameter = 0;    // equivalent diameter of the cables in it (network cases)
};

// The air (or the filling of a pipe) between a cable and its duct. A design
// without a duct kind leaves T as it was. aloneInDuct is 1 when the duct holds
// this cable alone.
void DUCT_AIR_THERMAL_RESISTANCE(SteadyStateRun& run, int cable, int design, double meanTemperature, double outerDiameter,
                                 int aloneInDuct, const DuctOccupancy& duct, double& T);
// The same for an installed cable, its duct taken from the installation
// (DUCT_NO, DUCT_CABLE_COUNT) and the fill diameters of the pass.
void DUCT_AIR_THERMAL_RESISTANCE(SteadyStateRun& run, int cable, int design, double meanTemperature, double outerDiameter,
                                 int aloneInDuct, double& T);

// ln(u + sqrt(u^2 - 1)): the soil term of a cable whose axis lies at u = 2L/De.
double DepthTerm(double u);

// T4 = rho/2 pi (ln(u + sqrt(u^2 - 1)) + k ln F), u = 2L/De.
void BURIED_EXTERNAL_RESISTANCE(double depth, double outerDiameter, double distanceProduct, double resistivity,
                                double mutualFactor, double& T4, double& u);

}  // namespace engines::kestw
