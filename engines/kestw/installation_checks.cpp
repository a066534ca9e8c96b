#include "engines/kestw/installation_checks.h"

#include <cmath>
#include <string>

#include "engines/kestw/cable_construction.h"
#include "engines/kestw/cable_flags.h"
#include "engines/kestw/case_record.h"
#include "engines/kestw/design_kinds.h"
#include "engines/kestw/status_records.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {

namespace {

constexpr double kLargestCoordinate = 1.0e4;  // m: no installation reaches further
constexpr double kHighestFrequency = 1000.0;  // Hz
constexpr double kOverlapAllowance = 0.9;     // of the sum of radii: positions rounded in the deck

std::string CableName(int cable) { return "CABLE " + std::to_string(cable); }

bool InDuctOrPipe(SteadyStateRun& run, int cable) {
  const int type = run.CABLE_TYPE[At(cable)];
  return HasDuct(run, type) || IsPipeTypeCable(run, type);
}

// Cables of one duct or pipe lie in one thermal circuit: no distance is formed between them.
bool ShareADuct(SteadyStateRun& run, int a, int b) {
  return run.DUCT_NO[At(a)] == run.DUCT_NO[At(b)] && InDuctOrPipe(run, a) && InDuctOrPipe(run, b);
}

double Distance(SteadyStateRun& run, int a, int b) {
  return std::hypot(run.XL[At(a)] - run.XL[At(b)], run.YL[At(a)] - run.YL[At(b)]);
}

// The box's resistivity is used only where the closed formulas rate through the
// box; with several duct banks and backfills the finite-element model takes each
// layer's own resistivity, and the deck writes 0 for the box.
bool RatesThroughTheBox(const CaseRecord& c) { return c.XB > 0.001 && c.MULTIBANK != 1; }

// The values of "D4PC.TXT" against the ranges the installation data dialog allows.
int CheckGeneralDataRanges(SteadyStateRun& run) {
  const CaseRecord& c = run.CaseGeneralData;
  struct Value {
    const char* name;
    double value, low, high;
  };
  const Value values[] = {
      {"AMBIENT TEMPERATURE", c.AMBIENT, -50, 100},
      {"SOLAR RADIATION INTENSITY", c.SOLAR, 0, 1500},
      {"ABSORPTION COEFFICIENT", c.ABSORB, 0, 1},
      {"AIR AMBIENT TEMPERATURE", c.AIRTEMP == kIsothermalSurface ? 0 : c.AIRTEMP, -20, 100},
      {"NATIVE SOIL THERMAL RESISTIVITY", c.RHOS, 0.2, 12},
      // The window takes 0.1 to 5 degC and 1 to 10 A; finer tolerances only
      // cost iterations, coarser ones end the iteration on its first guess.
      {"TEMPERATURE TOLERANCE", c.TEMTOL, 0.001, 5},
      {"CURRENT TOLERANCE", c.AMPTOL, 0.001, 10},
      {"MAXIMUM NUMBER OF ITERATIONS", static_cast<double>(c.MAXNIT), 1, 1000},
  };
  for (const Value& v : values)
    if (int refused = RefuseOutsideRange(run, std::string("D4PC.TXT ") + v.name, v.value, v.low, v.high)) return refused;
  // 0 takes the table's own step; the windows give 1 to 10 degC. A step of
  // 1e-4 wrote RESTNCE.DAT until the disk was full, one of 1e30 made every row
  // but the first 1e30 degC.
  if (c.TRSTEP != 0)
    if (int refused = RefuseOutsideRange(run, "D4PC.TXT RESISTANCE TABLE TEMPERATURE STEP", c.TRSTEP, 1, 50)) return refused;
  // Without a box the deck gives 0, which the hand-over to the transient engine carries.
  return RefuseOutsideRange(run, "D4PC.TXT BACKFILL THERMAL RESISTIVITY", c.RHOB, RatesThroughTheBox(c) ? 0.2 : 0.0, 40);
}

// A given conductor temperature is the limit the cable is rated to; the
// installation windows give -10 to 2000 degC. One of -300 degC, below the
// conductor's zero of resistance, was rated as a cable of 2700 A.
bool TemperatureIsGiven(SteadyStateRun& run, int cable) {
  const int mode = run.CONTROL_FLAGS[kIcMode];
  return mode == kTemperatureMode || (mode == kUnequalMode && run.REF_FRACTION[At(cable)] != kFixedCurrentMark);
}

// The cable's given limit, and the network-study values that go on to the transient engine.
int CheckCableTemperatures(SteadyStateRun& run, int cable) {
  const std::string name = CableName(cable) + ": D2PC.TXT ";
  if (TemperatureIsGiven(run, cable))
    if (int refused = RefuseOutsideRange(run, name + "CONDUCTOR TEMPERATURE", run.COND_TEMP[At(cable)], -10, 2000))
      return refused;
  if (int refused = RefuseOutsideRange(run, name + "DESIGN TEMPERATURE", run.MAX_DESIGN_TEMP[At(cable)], 0, 999))
    return refused;
  return RefuseOutsideRange(run, name + "EXTRA VALUE", run.EXTRA_VALUE[At(cable)], -999, 999);
}

int CheckCaseValues(SteadyStateRun& run) {
  const CaseRecord& c = run.CaseGeneralData;
  const double f = run.SYSTEM_FREQUENCY;
  if (!(f >= 0 && f <= kHighestFrequency))
    return RefuseData(run, "SYSTEM FREQUENCY " + RefusedValueText(f) + " HZ IS NOT BETWEEN 0 AND 1000");
  if (!(c.RHOS > 0)) return RefuseData(run, "SOIL THERMAL RESISTIVITY " + RefusedValueText(c.RHOS) + " IS NOT ABOVE 0");
  if (RatesThroughTheBox(c) && !(c.RHOB > 0))
    return RefuseData(run, "BACKFILL THERMAL RESISTIVITY " + RefusedValueText(c.RHOB) + " IS NOT ABOVE 0");
  if (run.CONTROL_FLAGS[kIcHeatSource] > 0 && !(c.SPD <= 2.0 * c.SPY))
    return RefuseData(run, "HEAT SOURCE: DIAMETER " + RefusedValueText(c.SPD) + " IS WIDER THAN TWICE ITS DEPTH " + RefusedValueText(c.SPY));
  return CheckGeneralDataRanges(run);
}

int CheckPosition(SteadyStateRun& run, int cable) {
  const double x = run.XL[At(cable)], y = run.YL[At(cable)];
  if (!(std::abs(x) <= kLargestCoordinate && std::abs(y) <= kLargestCoordinate))
    return RefuseData(run, CableName(cable) + ": POSITION (" + RefusedValueText(x) + ", " + RefusedValueText(y) + ") IS FARTHER THAN 10 KM");
  // A cable in air has no depth; its y places it beside the others.
  if (!(y > 0) && !IsInAirCable(run, run.CABLE_TYPE[At(cable)])) return RefuseData(run, CableName(cable) + ": DEPTH " + RefusedValueText(y) + " IS NOT BELOW THE EARTH'S SURFACE");
  const CaseRecord& c = run.CaseGeneralData;
  if (run.CONTROL_FLAGS[kIcHeatSource] > 0 && x == c.SPX && y == c.SPY)
    return RefuseData(run, "HEAT SOURCE LIES AT THE POSITION OF " + CableName(cable));
  for (int other = 1; other < cable; ++other)
    if (!ShareADuct(run, cable, other) && Distance(run, cable, other) == 0)
      return RefuseData(run, "CABLES " + std::to_string(other) + " AND " + std::to_string(cable) + " LIE AT ONE POSITION");
  return 0;
}

double RadiusOf(SteadyStateRun& run, int cable) {
  return run.CABLE_CONSTRUCTION[At(run.CABLE_TYPE[At(cable)])].OVERDIAM / 2.0;
}

}  // namespace

int CHECK_INSTALLATION(SteadyStateRun& run) {
  if (int refused = CheckCaseValues(run)) return refused;
  for (int cable = 1; cable <= run.CaseGeneralData.NCAB; ++cable) {
    if (int refused = CheckPosition(run, cable)) return refused;
    if (int refused = CheckCableTemperatures(run, cable)) return refused;
  }
  return 0;
}

int CHECK_CABLE_CLEARANCES(SteadyStateRun& run) {
  for (int cable = 1; cable <= run.CaseGeneralData.NCAB; ++cable) {
    const double radius = RadiusOf(run, cable);
    if (run.YL[At(cable)] < radius && !IsInAirCable(run, run.CABLE_TYPE[At(cable)]))
      return RefuseData(run, CableName(cable) + ": DEPTH " + RefusedValueText(run.YL[At(cable)]) + " IS LESS THAN ITS RADIUS " +
                                 RefusedValueText(radius));
    for (int other = 1; other < cable; ++other)
      if (!ShareADuct(run, cable, other) && Distance(run, cable, other) < kOverlapAllowance * (radius + RadiusOf(run, other)))
        return RefuseData(run, "CABLES " + std::to_string(other) + " AND " + std::to_string(cable) + " OVERLAP");
  }
  return 0;
}

}  // namespace engines::kestw
