/*
 * Computes the thermal resistance between a cable or duct surface and free air. The configuration
 * flag picks a row of constants, which gives a heat dissipation coefficient h; clearances to the
 * other cables then reduce it for grouped arrangements. This is done in the first iteration only
 * and kept per design in the run state. Each call then combines h with the cable's present losses
 * and inner resistances and iterates the fourth root of the surface rise.
 */
#include "engines/kestw/air_external_resistance.h"

#include <cmath>
#include <string>

#include "engines/kestw/cable_flags.h"
#include "engines/kestw/engine_pi.h"
#include "engines/kestw/status_records.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {

namespace {

constexpr double kGroupWidth = 2.15;     // of a trefoil, in De
constexpr double kNoDistance = 100.0;    // m, start of the smallest-distance searches

struct AirConstants {
  double Z, E, g;
};
// Indexed by the row number 1 to 10; entry 0 is a filler, because row 0 means that no
// configuration was found.
constexpr AirConstants kRows[11] = {
    {0, 0, 0},          {0.21, 3.94, 0.60}, {0.29, 2.35, 0.50}, {0.96, 1.25, 0.20}, {0.62, 1.95, 0.25},
    {1.42, 0.86, 0.25}, {0.75, 2.80, 0.30}, {1.61, 0.42, 0.20}, {1.31, 2.00, 0.20}, {1.69, 0.63, 0.25},
    {0.94, 0.70, 0.20},
};

size_t DesignSlot(int index) { return static_cast<size_t>(index); }

// Duct flag values 1 and 111 count as bare whatever the covering flags say; without a duct, both
// jacket and serving must be absent.
bool IsBare(const std::array<int, kDesignFlags + 1>& flags) {
  const int duct = flags[kFlagDuct];
  return duct == 1 || duct == 111 || (duct == 0 && flags[kFlagJacket] == 0 && flags[kFlagServing] == 0);
}

// m is IC5 - 40 and r the clearance in diameters. The result divides h, so 1.0 means that the
// neighbours do not hinder cooling; for m = 3, that is so once r exceeds 2.
double VerticalFactor(int m, double r) {
  if (m == 3 || m == 5) return r < 0.5 ? 1.35 : r <= 2.0 ? 1.085 / std::pow(r, 0.128) : 1.0;
  if (m == 4 || m == 6 || m == 7) return r < 0.5 ? 1.57 : r <= 4.0 ? 1.19 / std::pow(r, 0.135) : 1.0;
  if (m >= 8) return r < 0.5 ? 1.39 : r <= 4.0 ? 1.106 / std::pow(r, 0.078) : 1.0;
  return 1.0;
}

double HorizontalFactor(int m, double r) {
  if ((m == 1 || m == 5 || m == 6) && r <= 0.5) return 1.41;
  if ((m == 2 || m == 7) && r <= 0.75) return 1.65;
  if ((m == 9 || m == 11) && r <= 1.0) return 1.2;
  if ((m == 10 || m == 12) && r <= 1.5) return 1.25;
  return 1.0;
}

// The smallest distance from cable 1 to a cable at another coordinate; 0 when none.
double SmallestOffset(SteadyStateRun& run, const PerCable<double>& coordinate) {
  double smallest = kNoDistance;
  bool found = false;
  for (int cable = 2; cable <= run.CaseGeneralData.NCAB; ++cable) {
    const double offset = std::fabs(coordinate[1] - coordinate[DesignSlot(cable)]);
    // Cables level with cable 1 are no neighbours in this direction. If all are level the result
    // is 0, which the caller reports as an arrangement error.
    if (offset == 0.0) continue;
    found = true;
    smallest = std::min(smallest, offset);
  }
  return found ? smallest : 0.0;
}

}  // namespace

int AirConfigurationRow(SteadyStateRun& run, int design) {
  const auto& flags = run.DESIGN_FLAGS[DesignSlot(design)];
  const int ic5 = run.CONTROL_FLAGS[kIcInAir];
  if (flags[kFlagDuct] < 0) return 1;
  if (ic5 >= 1 && ic5 <= 10) return ic5;
  if (ic5 >= 41 && ic5 <= 47) return 1;
  if (ic5 >= 48 && ic5 <= 80) return 3;
  if (ic5 > 80) return flags[kFlagCoreArrangement] < 3 ? 9 : 10;
  return 0;
}

int AIR_HEAT_DISSIPATION(SteadyStateRun& run, double De, int design) {
  const auto& flags = run.DESIGN_FLAGS[DesignSlot(design)];
  const int rowNumber = AirConfigurationRow(run, design);
  if (rowNumber == 0)
    return RefuseData(run, "CABLE TYPE " + std::to_string(design) + " IN AIR: CONFIGURATION IC5 = " +
                               std::to_string(run.CONTROL_FLAGS[kIcInAir]) + " HAS NO HEAT DISSIPATION CONSTANTS");
  const AirConstants& row = kRows[rowNumber];
  // With row 1 and De = 0.1: 0.21 / 0.1^0.60 + 3.94 is about 4.78.
  double h = row.Z / std::pow(De, row.g) + row.E;
  if (IsBare(flags)) h *= 0.88;
  run.AIR_Z[DesignSlot(design)] = row.Z;
  run.AIR_E[DesignSlot(design)] = row.E;
  run.AIR_H_UNGROUPED[DesignSlot(design)] = h;
  // Stored before the group factors are known, so an early return below leaves the ungrouped h in
  // place.
  run.AIR_H[DesignSlot(design)] = h;

  const int ic5 = run.CONTROL_FLAGS[kIcInAir];
  if (ic5 < 41 || ic5 > 79) return 0;
  const int m = ic5 - 40;
  // From m = 8 on the group is 2.15 De wide. With m = 8, De = 0.1 and a depth offset of 0.25, the
  // clearance is 0.25 - 0.215 = 0.035, so r = 0.35 and f1 = 1.39.
  const double groupDe = m >= 8 ? kGroupWidth * De : De;
  double f1 = 1.0, f2 = 1.0;
  if ((m >= 3 && m <= 8) || m >= 11) {
    const double dv = SmallestOffset(run, run.YL);
    if (dv == 0.0) return ReportErrorCode(run, kNoCableAtAnotherDepth);
    const double cv = dv - groupDe;
    if (cv < 0) return ReportErrorCode(run, kVerticalClearanceTooSmall);
    f1 = VerticalFactor(m, cv / De);
  }
  // m = 3, 4 and 8 have only a vertical factor, m = 1, 2, 9 and 10 only a horizontal one; the
  // others take both.
  if (m != 3 && m != 4 && m != 8) {
    const double dh = SmallestOffset(run, run.XL);
    if (dh == 0.0) return ReportErrorCode(run, kNoCableAtAnotherPosition);
    const bool touchingInDuct = flags[kFlagDuct] != 0 && flags[kFlagCoreArrangement] == 3;
    const double ch = dh - (touchingInDuct ? De : groupDe);
    if (ch < 0) return ReportErrorCode(run, kHorizontalClearanceTooSmall);
    f2 = HorizontalFactor(m, ch / De);
  }
  run.AIR_H[DesignSlot(design)] = h / (f1 * f2);
  return 0;
}

int AIR_EXTERNAL_RESISTANCE(SteadyStateRun& run, const AirCableInputs& in, double& conductorTemperature, int iteration,
                            int design, double& T4, double& absorption) {
  // Later iterations read AIR_H from the run state, so a design must pass through iteration 1
  // first.
  if (iteration == 1 && AIR_HEAT_DISSIPATION(run, in.De, design) != 0) return 1;
  const CaseRecord& c = run.CaseGeneralData;
  const double h = run.AIR_H[DesignSlot(design)];
  const double S = 1 + in.lambda1 + in.lambda2;
  const double Q = (in.T1 / in.conductors + (1 + in.lambda1) * in.T2 + S * in.T3) / S;
  const double KA = kPi * in.De * h * Q;
  // Changes the caller's temperature too, so that the rise below is positive.
  if (conductorTemperature < c.AMBIENT) conductorTemperature = c.AMBIENT + 1;
  const double rise = conductorTemperature - c.AMBIENT;
  double dielectric = in.Wd * ((1 / S - 0.5) * in.T1 - in.conductors * in.lambda2 * in.T2 / S);
  absorption = 0;
  if (run.CONTROL_FLAGS[kIcSolarHeating] != 1) {
    const double H = c.SOLAR == 0 ? kDefaultSolarIntensity : c.SOLAR;
    absorption = c.ABSORB;
    dielectric += absorption * in.De * H * Q;
    run.AIR_SOLAR = H;
    run.AIR_ABSORPTION = absorption;
  }
  double N = rise + dielectric;
  // A negative N would have no real fourth root; 1.0 keeps the iteration going.
  if (N <= 0) N = 1.0;
  double x = 2.0;
  // Fixed-point iteration until x moves by at most 0.001. With N = 60 and KA = 0.5, x goes 2,
  // 2.340, 2.293, 2.299, 2.2985 and stops.
  for (;;) {
    const double next = std::pow(N / (1 + KA * x), 0.25);
    const bool settled = std::fabs(next - x) <= 0.001;
    x = next;
    if (settled) break;
  }
  T4 = 1 / (kPi * in.De * h * x);
  run.AIR_KA[DesignSlot(design)] = KA;
  run.AIR_X[DesignSlot(design)] = x;
  return 0;
}

}  // namespace engines::kestw
