#pragma once
// The case record: the case-wide values of one load case, read from the ten
// general-data records of D4PC.TXT (records B to H again from the scratch copy
// D4TEMP on the dry-out pass), and the values that the case calculation sets
// while it works. Every engine routine that needs a case value reads it here.

#include <array>

#include "engines/kestw/first_touch_table.h"

namespace engines::kestw {

struct SteadyStateRun;

inline constexpr int kMaxCables = 400;
inline constexpr int kMaxCableTypes = 400;

// The air temperature of a deck that gives none: the earth's surface is isothermal.
inline constexpr double kIsothermalSurface = 999.0;

struct CaseRecord {
  // A
  int MIGFLAG = 0;     // 1: moisture migration considered
  double TRSTEP = 0;   // temperature step of RESTNCE.DAT, deg C
  int REASSIGN = 0;    // 1: the reference may move to another circuit
  // B
  int NCAB = 0;
  int NTYPES = 0;
  double TEMTOL = 0;   // deg C
  double AMPTOL = 0;   // A
  int MAXNIT = 0;
  int IREF = 0;        // reference cable
  int MULTIBANK = 0;   // 1: external thermal resistances from the finite-element model
  int SCKIND = 0;      // short circuit: 0 none, 1 current for a time, 2 temperature for a time
  double SCTIME = 0;   // s
  // C
  double AMBIENT = 0;  // deg C
  double SOLAR = 0;    // W/m2
  double ABSORB = 0;
  double AIRTEMP = 0;  // deg C; kIsothermalSurface: none given
  double WIND = 0;     // m/s
  double RISERLEN = 0; // m
  int RISERVENT = 0;   // 0..3
  // D: external heat source
  double SPX = 0, SPY = 0, SPD = 0;
  double SPT = 0;      // surface temperature (deg C) or heat (W/m)
  // E: backfill or duct bank
  double XB = 0, YB = 0, AXB = 0, ALB = 0;
  double E5 = 0;       // carried, not used
  // F: the first five items are only copied to D4TEMP
  int F1 = 0;
  double F2 = 0, F3 = 0;
  int F4 = 0, F5 = 0;
  double RHOS = 0;     // native soil resistivity, K.m/W
  double RHDX = 0;     // dry soil resistivity, K.m/W
  // G: likewise
  int G1 = 0;
  double G2 = 0, G3 = 0;
  int G4 = 0, G5 = 0;
  double RHOB = 0;     // backfill resistivity, K.m/W
  double RBOX = 0;     // handed to the moisture-migration model
  // H
  std::array<double, 4> H{};  // copied, not used
  double TCRIT = 0;    // critical temperature of moisture migration, deg C
  // I: the power factor, for the cable-construction reader and the XML report
  double POWER_FACTOR = 0;
  // J: read, used by no calculation
  double J = 0;
  // RHOS and RHOB as the first pass read them, for the XML report.
  double REPORT_RHOS = 0, REPORT_RHOB = 0;
};


// Part of the run state (SteadyStateRun).
struct CaseRecordState {
  CaseRecord CaseGeneralData{};
  int PASSFLAG = 0;                    // 0 first pass, 1 dry-out pass
  double NU = 1.0;                       // 1.0, or RHDX / RHOS on the dry-out pass
  int CASE_GROUPS = 1;                 // thermal groups of the case
  FirstTouchTable<bool, kMaxCableTypes + 1> TYPE_GROUPED{};  // the type's cables may share a group
  double NEUTRAL_RETURN_FRACTION = 1.0;  // share of the return current in the concentric neutral
};
// Reference length (m) of the external thermal resistance and the moisture-migration model.
inline constexpr double REFERENCE_LENGTH = 0.211;

// Record A from D4PC.TXT.
void READ_CASE_RECORD_A(SteadyStateRun& run);
// Records B to J from D4PC.TXT with the D4TEMP copy of B to H; on the dry-out
// pass (PASSFLAG 1) records B (its first six items) to H from D4TEMP.
// A cable or type count outside 0..400 ends the run.
void READ_CASE_GENERAL_DATA(SteadyStateRun& run);
// The first record of D5PC.TXT, copied to D5TEMP; later passes read the copy.
void READ_NEUTRAL_RETURN_FRACTION(SteadyStateRun& run, bool fromScratchCopy);
// Thermal groups: one per cable, but a cable of a grouped type that shares the
// duct of the cable before it joins its group when the metallic network is solved.
void COUNT_CASE_GROUPS(SteadyStateRun& run);

}  // namespace engines::kestw
