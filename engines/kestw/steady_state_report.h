#pragma once
// The result sections of a case in the printed results (SSTATE.TAB), the
// comma-separated companions REPORT1.DAT to REPORT3.DAT that the main program
// reads back into its result lists, and the per-cable summary line of D7PC.

#include <array>
#include <string>

#include "engines/kestw/first_touch_table.h"
#include "engines/kestw/installation.h"

namespace engines::kestw {

struct SteadyStateRun;

// What the iteration leaves for the report, per installed cable.
struct CableResult {
  double conductorTemperature = 0;  // deg C
  double sheathTemperature = 0;
  double armourTemperature = 0;     // armour or pipe
  double exteriorTemperature = 0;   // of the jacket, or of the duct
  double current = 0;               // A: the ampacity, or the given current in the current mode
  double lambda1 = 0, lambda2 = 0;
  double Wc = 0, Ws = 0, Wa = 0, Wt = 0;  // W/m
  double T2 = 0, T4 = 0, T4P = 0;         // K.m/W
  std::array<double, 4> capacitance{};    // C1..C4 handed to the transient side
  double interferenceTemperature = 0;     // from the external heat source
};

// The case as the report needs it.
struct SteadyStateReportCase {
  int passFlag = 0;  // 0 first pass, 1 dry-out pass
  int printLevel = 0;
  int mode = 0;
  int cableCount = 0;
  double frequency = 0;
  int iterationCount = 0;
  int maxIterations = 0;
  double lastTemperatureChange = 0;
  double lastAmpacityChange = 0;
  std::string runTitle, caseTitle;
  int circuitCount = 0;
  int loadStepsWanted = 0;
  double backfillFactor = 0;  // Gb; 0 without backfill
  double cyclicFactor = 1.0;  // M
};

// Per installed cable, for the XML report of the same case; a value is
// refreshed only when the table it comes from is printed.
struct ReportXmlValues {
  double R = 0;           // DC resistance at the conductor temperature, ohm/m
  double acRatio = 0;     // 1 + ys + yp
  double ys = 0, yp = 0;
  double acResistance = 0;    // R (1 + ys + yp)
  double skinResistance = 0;  // R (1 + ys)
  double lambda1 = 0, lambda2 = 0;
  double T1 = 0, T2 = 0, T3 = 0, T4 = 0, T4P = 0;
  double conductorTemperature = 0, sheathTemperature = 0, armourTemperature = 0, exteriorTemperature = 0;
};

// Part of the run state (SteadyStateRun).
struct SteadyStateReportState {
  PerCable<ReportXmlValues> REPORT_XML_VALUES{};
  PerCable<CableResult> CABLE_RESULTS{};  // the case's cables as the report prints them
  int CABLE_RESULTS_IN_USE = 0;           // cable count of the last case that filled it
  FirstTouchTable<double, kMaxCircuits + 1> CIRCUIT_CURRENT{};  // A
};

void WRITE_STEADY_STATE_REPORT(SteadyStateRun& run, const SteadyStateReportCase& reportCase, const PerCable<CableResult>& cables);

}  // namespace engines::kestw
