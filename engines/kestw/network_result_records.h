#pragma once
// The per-cable results a network study receives in place of the printed
// report: one comma-separated record per installed cable, in SRA_TEMP.DAT for
// a temperature study and in SRA_AMP.DAT for an ampacity study; and the
// standing voltage of every single-point bonded cable, in fort.58 or fort.59.

#include <string>

namespace engines::kestw {

struct SteadyStateRun;

// After the case's final status record; cyclicFactor is M (1.0 without a cyclic
// rating). Writes nothing outside a network study.
void WRITE_CABLE_RESULT_RECORDS(SteadyStateRun& run, double frequency, double cyclicFactor);

// The standing voltage (V/m) and angle (deg) of one single-point bonded cable,
// in place of its line of the printed table. The file, fort.58 for a temperature
// study and fort.59 for an ampacity study (or the file that the environment
// variable FORT58 or FORT59 names), is made by the run's first record, in the
// process's folder. Writes nothing outside a network study.
void WRITE_SOLUTION_RECORD(SteadyStateRun& run, int cableNumber, double voltage, double angle, const std::string& phase,
                           int networkField);

}  // namespace engines::kestw
