/*
 * Works out the thermal resistances around cables on a riser, from the cable to the duct and from
 * the outer surface to the air, by balancing convection, radiation and solar gain. One routine
 * takes the caller's temperatures and evaluates the heat flows once; the other finds its own four
 * temperatures by damped iteration. Both build the same radii and heat, then draw on shared air
 * property fits and emissivity tables. Temperatures are absolute inside, and the results go out
 * through reference arguments, which some early returns leave as they were.
 */
#include "engines/kestw/riser_ducts.h"

#include <algorithm>
#include <cmath>

#include "engines/kestw/cable_flags.h"
#include "engines/kestw/design_kinds.h"
#include "engines/kestw/status_records.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {

namespace {

constexpr double kKelvin = 273.0;
constexpr double kStefanBoltzmann = 5.67e-8;
constexpr double kRadiation = 13.243941;  // linearised radiation per metre of diameter and kelvin
constexpr double kTrefoilWidth = 2.15;
constexpr int kConvectionPasses = 1000;
constexpr int kBalancePasses = 2000;
// Limit on the sum of the squares of the three heat balance errors, so each error ends below about
// 0.71 W/m.
constexpr double kBalancedResidual = 0.5;

// Air at an absolute temperature T.
double Conductivity(double T) { return (0.989998 * T - 2.79977 - 0.354283e-3 * T * T) * 1e-4; }
double Viscosity(double T) { return (0.0378005 * T - 3.76936 + 0.911422e-4 * T * T) * 1e-6; }
double Prandtl(double T) { return 5.52336e-7 * T * T + 0.833209 - 0.582349e-3 * T; }
// g beta / nu^2 with beta = 1/T, as for an ideal gas. Times a length cubed and a temperature
// difference it gives the Grashof number; a further factor Prandtl makes it the Rayleigh number.
double Buoyancy(double T) {
  const double nu = Viscosity(T);
  return (9.8 / T) / (nu * nu);
}

// Coefficient and exponent of a power law C x^m, used with Rayleigh numbers as well as with
// Reynolds numbers.
struct WindTerm {
  double C, m;
};

// The riser geometry of a cable: radii and the heat they carry.
struct RiserGeometry {
  double r1 = 0, r2 = 0, r3 = 0;
  double heat = 0;
  bool trefoil = false;
  // For a trefoil r1 is already widened, so the division brings back the single cable's radius:
  // 0.05 m widens to 0.1075 m, and the perimeter is 15.1416 * 0.05 = 0.757 m.
  double Perimeter() const { return trefoil ? 15.1416 * r1 / kTrefoilWidth : 6.2832 * r1; }
};

int DuctKindOf(SteadyStateRun& run, int type) {
  const int kind = std::abs(FlagsOfType(run, type)[kFlagDuct]);
  return kind == 111 ? 1 : kind;
}

// Conductance per metre of length, 2 pi k / ln(r3 / r2). A given wall resistance takes precedence
// over the geometry, and 0 means none was given.
double WallConductance(const RiserCable& in, double conductivity, const RiserGeometry& g) {
  if (in.givenWallResistance != 0) return 1.0 / in.givenWallResistance;
  return 6.28 * conductivity / std::log(g.r3 / g.r2);
}

int RefuseSmallDuct(SteadyStateRun& run) { return ReportErrorCode(run, kRiserDuctTooSmall); }

// Free convection on a vertical surface of height H. The power law changes at Ra = 1e9, where the
// flow turns turbulent; a height of 0 gives no convection instead of a division by zero.
double CableConvection(double theta1, double theta2, double theta3, double H) {
  if (H <= 0) return 0;
  const double Tm = (theta1 + theta2) / 2;
  const double Ra = Buoyancy(Tm) * H * H * H * std::fabs(theta1 - theta3) * Prandtl(Tm);
  const WindTerm t = Ra <= 1e9 ? WindTerm{0.59, 0.25} : WindTerm{0.21, 0.4};
  return t.C * std::pow(Ra, t.m) * Conductivity(Tm) / H;
}

// The Rayleigh number here is built on the heat flux x, which itself depends on h, so the two are
// iterated until x moves by at most 0.01. If that does not happen within the pass limit, the last
// h is used.
double DuctConvection(double theta3, double T0, double r3, double H, double Qr3, double wind) {
  const double Tm = (T0 + theta3) / 2;
  const double k = Conductivity(Tm);
  double x = 1.0;
  double h = 0;
  for (int pass = 0; pass < kConvectionPasses; ++pass) {
    const double Ra = Buoyancy(Tm) * x * std::pow(H, 4) / k;
    const WindTerm t = Ra <= 1e11 ? WindTerm{0.6, 0.4} : WindTerm{0.17, 0.25};
    h = t.C * std::pow(Ra * Prandtl(Tm), t.m) * k / H;
    const double next = Qr3 / (6.28 * r3) + (theta3 - T0) * h / H;
    const bool settled = std::fabs(next - x) <= 0.01;
    x = next;
    if (settled) break;
  }
  h = std::max(h, 0.1);
  if (wind <= 0) return h;
  const double Re = 2 * wind * r3 / Viscosity(Tm);
  // The Reynolds number picks the cross-flow law: wind 1 m/s, r3 = 0.1 m and Tm = 293 K give about
  // 13200, hence 0.193 and 0.618.
  const WindTerm t = Re < 4       ? WindTerm{0.989, 0.33}
                     : Re < 40    ? WindTerm{0.911, 0.385}
                     : Re < 4000  ? WindTerm{0.683, 0.466}
                     : Re < 40000 ? WindTerm{0.193, 0.618}
                                  : WindTerm{0.0266, 0.805};
  const double hf = k * t.C * std::pow(Re, t.m) * std::pow(Prandtl(Tm), 0.333) / (2 * r3);
  // Free and forced convection combine as the root of the sum of squares: 3 and 4 give 5.
  return std::sqrt(hf * hf + h * h);
}

// Film coefficient at the cable for the air gap of width d and height H. The gap must be wider
// than 0, since d and ln(r2 / r1) are divisors; the caller checks this before iterating.
double HCable(int v, double theta1, double theta2, const RiserGeometry& g, double H) {
  const double d = g.r2 - g.r1;
  const double Tm = (theta1 + theta2) / 2;
  const double k = Conductivity(Tm);
  const double Ra = d * d * d * Buoyancy(Tm) * std::fabs(theta1 - theta2) * Prandtl(Tm);
  const double ratio = g.r2 / g.r1;
  const double Nu = Ra > 363 * std::pow(ratio, 0.25) * std::pow(H / d, 0.76)
                        ? 0.188 * std::pow(Ra, 0.322) * std::pow(d / H, 0.238) * std::pow(ratio, 0.442)
                        : 0.797 * std::pow(Ra, 0.077) * std::pow(d / H, 0.052) * std::pow(ratio, 0.505);
  double h = Nu * k / d;
  // Ventilation kinds 2 and 3 raise the coefficient by the gap's slenderness: d / H = 0.005 gives
  // 1.66 / 1.16 = 1.43.
  if (v == 2 || v == 3) h *= (132 * d / H + 1) / (32 * d / H + 1);
  // Convection cannot carry less than plain conduction through the still air of the gap.
  return std::max(h, k / (g.r1 * std::log(ratio)));
}

double HDuctInner(int v, double h1, double theta2, double theta4, double T0, const RiserGeometry& g, double H) {
  // Keeps h r equal on both sides, so the same heat per metre crosses each surface: r1 / r2 = 0.5
  // halves h1.
  if (v == 1) return h1 * g.r1 / g.r2;
  const double d = g.r2 - g.r1;
  double h = 0;
  double k = 0;
  if (v == 2) {
    const double Tm = (T0 + theta2) / 2;
    k = Conductivity(Tm);
    const double Ra = (theta2 - T0) * Buoyancy(Tm) * d * d * d * (d / H) * Prandtl(Tm);
    const double Nu = Ra > 10 ? 0.62 * std::pow(Ra, 0.25) : Ra / 9.07;
    h = Nu * k / d * (0.6 * g.r1 / g.r2 + 0.4);
  } else {
    const double Tm = theta2;
    k = Conductivity(Tm);
    const double Ra = std::fabs(d * d * d * Buoyancy(Tm) * d * (theta4 - theta2)) * Prandtl(Tm) / g.r1;
    const double Nu = Ra > 200 ? 0.204 * std::pow(Ra, 0.25) : Ra / 130;
    h = Nu * k / g.r2;
  }
  // The conduction floor also covers kind 2 with the wall cooler than the ambient, where Ra and
  // with it h come out negative.
  return std::max(h, k / (g.r2 * std::log(g.r2 / g.r1)));
}

// Free convection from the outer duct surface with a law per Rayleigh range. Wind up to 0.1 is
// ignored; stronger wind adds its forced part by the root of squares.
double HDuctOuter(double theta3, double T0, double r3, double H, double wind) {
  const double Tm = (T0 + theta3) / 2;
  const double k = Conductivity(Tm);
  const double Ra = H * H * H * Buoyancy(Tm) * (theta3 - T0) * Prandtl(Tm);
  const double Nu = Ra > 1e7   ? 0.125 * std::pow(Ra, 0.333)
                    : Ra > 1e4 ? 0.48 * std::pow(Ra, 0.25)
                    : Ra > 100 ? 0.85 * std::pow(Ra, 0.188)
                               : 1.02 * std::pow(Ra, 0.148);
  const double hn = Nu * k / H;
  if (wind <= 0.1) return std::max(hn, 0.1);
  const double Re = 2 * r3 * wind / Viscosity(Tm);
  const WindTerm t = Re > 40000  ? WindTerm{0.0266, 0.805}
                     : Re > 4000 ? WindTerm{0.193, 0.618}
                     : Re > 40   ? WindTerm{0.683, 0.466}
                                 : WindTerm{0.911, 0.385};
  const double hf = t.C * std::pow(Re, t.m) * std::pow(Prandtl(Tm), 0.333) * 0.5 * k / r3;
  return std::sqrt(hf * hf + hn * hn);
}

}  // namespace

double JacketEmissivity(int jacketFlag) {
  static constexpr double kRows[10] = {0, 0.9, 0.95, 0.9, 0.9, 0.95, 0.9, 0.95, 0.9, 0.4};
  // Flag 0 reads the last row and -1 the first; a flag outside the table also falls back to the
  // first, so index 0 is never read.
  const int row = jacketFlag == 0 ? 9 : jacketFlag == -1 ? 1 : jacketFlag;
  return row >= 1 && row <= 9 ? kRows[row] : kRows[1];
}

double DuctEmissivity(int ductKind) {
  static constexpr double kRows[13] = {0, 0.7, 0.9, 0.9, 0.95, 0.95, 0.9, 0.9, 0.9, 0.9, 0.7, 0.7, 0.7};
  const int row = ductKind == 111 ? 1 : ductKind;
  return row >= 1 && row <= 12 ? kRows[row] : 0.7;
}

double DuctWallConductivity(int ductKind) {
  static constexpr double kRows[13] = {0, 30.0, 0.21, 0.21, 0.5, 0.5, 0.2, 0.2, 0.29, 0.29, 0.2, 0.2, 0.2};
  const int row = ductKind == 111 ? 1 : ductKind;
  const double k = row >= 1 && row <= 12 ? kRows[row] : 0.1;
  // Values above 1.0 are capped, so row 1 yields 1.0 and not 30.0; a kind outside the table yields
  // 0.1.
  return k > 1.0 || k <= 0 ? 1.0 : k;
}

double SolarGain(SteadyStateRun& run, double perimeter) {
  if (run.CONTROL_FLAGS[kIcSolarHeating] != 2) return 0;
  // Dividing by 6.283 turns a circle's perimeter back into its radius: 0.6283 m counts as 0.1 m.
  return run.CaseGeneralData.ABSORB * run.CaseGeneralData.SOLAR / 6.283 * perimeter;
}

// Evaluates the heat flows at the temperatures the caller passes in, without iterating on them. In
// a duct with the in-air flag above 80 it sets both resistances; otherwise it sets T, and T4a
// becomes 0 only without a duct.
int RISER_POLE_CHECK(SteadyStateRun& run, const RiserCable& in, double& T, double& T4a) {
  const CaseRecord& c = run.CaseGeneralData;
  const auto& flags = FlagsOfType(run, in.type);
  const bool inDuct = HasDuct(flags) && in.ductInner > 0;
  RiserGeometry g{in.De / 2, in.ductInner / 2, in.ductOuter / 2, in.heat, false};
  int count = 1;
  if (HasDuct(flags) && IsTouchingSingleCore(flags)) {
    count = std::max(1, run.DUCT_CABLE_COUNT[static_cast<size_t>(run.DUCT_NO[static_cast<size_t>(in.cable)])]);
    g.r1 *= kTrefoilWidth;
    g.heat *= count;
    g.trefoil = true;
  }
  // Without heat there is no drop to divide by: T keeps its incoming value and T4a gets a fixed
  // one.
  if (g.heat <= 0) {
    T4a = 0.5;
    return 0;
  }
  if (inDuct && g.r2 - g.r1 <= 0) return RefuseSmallDuct(run);
  const double T0 = c.AMBIENT + kKelvin;
  const double eJacket = JacketEmissivity(flags[kFlagJacket]);
  const double eDuct = DuctEmissivity(DuctKindOf(run, in.type));
  double theta1 = in.surfaceTemperature + kKelvin, theta2 = 0, theta3 = 0;
  double eEffective = eJacket;
  if (inDuct) {
    theta1 = in.sheathTemperature + kKelvin;
    theta2 = in.middleTemperature + kKelvin;
    theta3 = in.surfaceTemperature + kKelvin;
    // Radiation exchange between concentric surfaces: emissivities of 0.9 and r1 / r2 = 0.5 give 1
    // / (1.111 + 0.056) = 0.857.
    eEffective = 1 / (1 / eJacket + (g.r1 / g.r2) * (1 / eDuct - 1));
  }
  const double H = c.RISERLEN;
  if (run.CONTROL_FLAGS[kIcInAir] > 80 && inDuct) {
    const double h1 = CableConvection(theta1, theta2, theta3, H);
    // The linearised radiation takes its mean temperatures in Celsius, so the offset comes off
    // again.
    const double t12 = (theta1 + theta2) / 2 - kKelvin, t30 = (theta3 + T0) / 2 - kKelvin;
    const double Qr1 = 2 * kRadiation * g.r1 * eJacket * (theta1 - theta2) * (1 + 0.0167 * t12);
    const double Qr3 = kRadiation * 2 * g.r3 * eEffective * (theta3 - T0) * (1 + 0.0167 * t30);
    const double h3 = DuctConvection(theta3, T0, g.r3, H, Qr3, c.WIND);
    // Refers the resistances to the heat of one cable: 30 K at 60 W/m from three cables gives 3 *
    // 30 / 60 = 1.5 K.m/W.
    const double n = std::max(1, run.DUCT_CABLE_COUNT[static_cast<size_t>(run.DUCT_NO[static_cast<size_t>(in.cable)])]);
    const double cableSide = (theta1 - theta2) * 6.28 * g.r1 * h1 + Qr1;
    const double ductSide = Qr3 + (theta3 - T0) * 6.28 * g.r3 * h3 - SolarGain(run, 6.2832 * g.r3);
    // Before the first temperatures the surfaces may not differ: the last values stand.
    if (cableSide != 0) T4a = n * (theta1 - theta2) / cableSide;
    if (ductSide != 0) T = n * (theta3 - T0) / ductSide;
    return 0;
  }
  const double surface = inDuct ? theta3 : in.sheathTemperature + kKelvin;
  const double D = inDuct ? 2 * g.r3 : 2 * g.r1;
  const double e = inDuct ? eDuct : eJacket;
  const double dT = surface - T0;
  const double tm = (surface + T0) / 2 - kKelvin;
  const double Qr = kRadiation * D * e * dT * (1 + 0.0167 * tm);
  double Qc = 0;
  if (c.WIND == 0) {
    const double dTc = (inDuct ? theta3 : theta1) - T0;
    // The power needs a non-negative base, so the sign of the difference is put back afterwards;
    // 39.37 converts metres to inches.
    Qc = 0.23616 * std::pow(39.37 * D, 0.75) * std::pow(std::fabs(dTc), 1.25) * (dTc < 0 ? -1 : 1);
  } else {
    const double x = 12 * D * (352.64 / T0) * c.WIND / Viscosity(T0);
    const double k = Conductivity(T0);
    Qc = std::max((1.01 + 0.371 * std::pow(x, 0.52)) * k * dT, 0.1695 * std::pow(x, 0.6) * k * dT);
  }
  // Absorbed sunlight is subtracted from the heat given off, leaving the part that comes from the
  // cable. A net of exactly 0 keeps the incoming T.
  const double total = Qc + Qr - SolarGain(run, inDuct ? 6.2832 * g.r3 : g.Perimeter());
  if (total != 0) T = dT / total;
  if (!inDuct) T4a = 0;
  return 0;
}

// Solves for cable surface, inner wall, outer wall and gap air temperatures, starting afresh on
// each call. A ventilation kind outside 1 to 3 or a missing duct returns 0 with both resistances
// untouched; no heat sets only T.
int RISER_POLE_HEAT_BALANCE(SteadyStateRun& run, const RiserCable& in, double& T, double& T4a, RiserBalance* balance) {
  const CaseRecord& c = run.CaseGeneralData;
  const int v = c.RISERVENT;
  const int ductKind = DuctKindOf(run, in.type);
  if (v < 1 || v > 3 || ductKind == 0) return 0;
  const auto& flags = FlagsOfType(run, in.type);
  RiserGeometry g{in.De / 2, in.ductInner / 2, in.ductOuter / 2, in.heat, false};
  const int ic5 = run.CONTROL_FLAGS[kIcInAir];
  if (ic5 == 82 || ic5 == 84 || ic5 == 86) {
    g.heat *= 3;
    g.r1 *= kTrefoilWidth;
    g.trefoil = true;
  } else if (ic5 == 92 || ic5 == 94 || ic5 == 96) {
    g.heat *= c.NCAB;
    // Replaces the group by one circle of 1.1 times the cables' total area: four cables give a
    // radius factor of sqrt(4.4) = 2.10.
    g.r1 *= std::sqrt(1.1 * c.NCAB);
  }
  if (g.heat <= 0) {
    T = 1.0;
    return 0;
  }
  if (g.r2 - g.r1 <= 0) return RefuseSmallDuct(run);
  const double H = c.RISERLEN;
  const double W = g.heat;
  const double T0 = c.AMBIENT + kKelvin;
  const double eJacket = JacketEmissivity(flags[kFlagJacket]);
  const double eDuct = DuctEmissivity(ductKind);
  const double Gw = WallConductance(in, DuctWallConductivity(ductKind), g);
  const double perimeter = g.Perimeter();
  const double R12 = perimeter * kStefanBoltzmann /
                     ((1 - eJacket) / eJacket + 1 + (g.r1 / g.r2) * (1 - eDuct) / eDuct);
  const double R3 = 6.28 * g.r3 * eDuct * kStefanBoltzmann;
  const double S = SolarGain(run, 6.28 * g.r3);
  // Small, distinct offsets above ambient give the first pass non-zero differences to work with.
  double theta1 = T0 + 0.8, theta2 = T0 + 0.3, theta3 = T0 + 0.1, theta4 = T0 + 0.5;
  double residual = 0, Qv = 0;
  for (int pass = 0; pass < kBalancePasses; ++pass) {
    const double h1 = HCable(v, theta1, theta2, g, H);
    const double h2 = HDuctInner(v, h1, theta2, theta4, T0, g, H);
    const double h3 = HDuctOuter(theta3, T0, g.r3, H, c.WIND);
    const double G1 = perimeter * h1, G2 = 6.28 * g.r2 * h2, G3 = 6.28 * g.r3 * h3;
    const double q12 = R12 * (std::pow(theta1, 4) - std::pow(theta2, 4));
    double next1 = 0, next2 = 0;
    // The kind decides what the gap air exchanges with: 1 couples cable and wall directly, 2
    // couples both to the ambient, and 3 couples the wall to the gap air theta4.
    if (v == 1) {
      next1 = (W - q12) / G1 + theta2;
      next2 = (G1 * next1 + q12 + Gw * theta3) / (Gw + G1);
    } else if (v == 2) {
      next1 = (W - q12) / G1 + T0;
      next2 = (G2 * T0 + q12 + Gw * theta3) / (Gw + G2);
    } else {
      next1 = (W - q12) / G1 + theta2;
      next2 = (G2 * theta4 + q12 + Gw * theta3) / (Gw + G2);
    }
    const double next3 = (G3 * T0 + Gw * next2 + S - R3 * (std::pow(theta3, 4) - std::pow(T0, 4))) / (G3 + Gw);
    // Only a tenth of each step is taken, which damps the fourth-power radiation terms: 300 K with
    // a proposal of 320 K moves to 302 K.
    theta1 = 0.9 * theta1 + 0.1 * next1;
    theta2 = 0.9 * theta2 + 0.1 * next2;
    theta3 = 0.9 * theta3 + 0.1 * next3;
    theta4 = (theta1 + theta2 + 2 * T0) / 4;
    // The three balances at the new temperatures.
    const double q = R12 * (std::pow(theta1, 4) - std::pow(theta2, 4));
    const double Q1 = (v == 2 ? theta1 - T0 : theta1 - theta2) * G1;
    const double Qi = v == 1 ? (theta1 - theta2) * G2 : v == 2 ? (T0 - theta2) * G2 : (theta4 - theta2) * G2;
    const double cableSurface = W - (Q1 + q);
    const double ductInner = q + Qi - Gw * (theta2 - theta3);
    const double ductOuter = (theta3 - T0) * G3 + R3 * (std::pow(theta3, 4) - std::pow(T0, 4)) - S - Gw * (theta2 - theta3);
    Qv = Qi - Q1;
    residual = cableSurface * cableSurface + ductInner * ductInner + ductOuter * ductOuter;
    // Running out of passes is not an error: the last temperatures are used, and a caller can
    // judge them by the residual in balance.
    if (residual <= kBalancedResidual) break;
  }
  T4a = (theta1 - theta2) / W;
  T = v == 1 ? (theta3 - T0) / W : (theta3 - T0) / (W - Qv);
  // The balance is optional, so null is allowed; its temperatures are absolute.
  if (balance) *balance = {theta1, theta2, theta3, theta4, residual, Qv};
  return 0;
}

}  // namespace engines::kestw
