#pragma once
// Cables in air and riser ducts by heat balances of convection and radiation:
// the check of a cable (or its duct) in still or moving air, with the riser
// pole in which the cable sits in a vertical duct of height RISERLEN; and the
// balance of a riser duct closed at both ends (1), open at both ends (2) or
// open at the top (3), with the cable surface, the duct's two surfaces and the
// air inside.

namespace engines::kestw {

struct SteadyStateRun;

inline constexpr int kRiserDuctTooSmall = 21003;

struct RiserCable {
  int cable = 1;
  int type = 1;
  double heat = 0;             // W/m: the cable's total losses plus its second heat term
  double De = 0;               // m
  double ductInner = 0, ductOuter = 0;  // m; 0 without a duct
  double givenWallResistance = 0;       // K.m/W; 0: from the wall conductivity
  double sheathTemperature = 0, surfaceTemperature = 0, middleTemperature = 0;  // deg C
};

// The surface tables: jacket emissivity by flag 15 (0 means row 9, -1 row 1),
// and by duct kind (flag 23, 111 means 1) the duct emissivity and the wall
// conductivity, limited to 1.0.
double JacketEmissivity(int jacketFlag);
double DuctEmissivity(int ductKind);
double DuctWallConductivity(int ductKind);
// Per metre, of a surface of the given perimeter; 0 unless IC6 is 2.
double SolarGain(SteadyStateRun& run, double perimeter);

// T and T4a; 1 when the case ends (21003 in a network study).
int RISER_POLE_CHECK(SteadyStateRun& run, const RiserCable& in, double& T, double& T4a);

// The temperatures the heat balance ended with (kelvin) and its residual.
struct RiserBalance {
  double theta1 = 0, theta2 = 0, theta3 = 0, theta4 = 0;
  double residual = 0;  // sum of the squared residuals
  double ventilation = 0;  // Qv, W/m
};
int RISER_POLE_HEAT_BALANCE(SteadyStateRun& run, const RiserCable& in, double& T, double& T4a, RiserBalance* balance = nullptr);

}  // namespace engines::kestw
