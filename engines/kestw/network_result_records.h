#pragma once
// The per-cable results a network study receives in place of the printed
// report: one comma-separated record per installed cable, in SRA_TEMP.DAT for
// a temperature study and in SRA_AMP.DAT for an ampacity study.

namespace engines::kestw {

struct SteadyStateRun;

// After the case's final status record; cyclicFactor is M (1.0 without a cyclic
// rating). Writes nothing outside a network study.
void WRITE_CABLE_RESULT_RECORDS(SteadyStateRun& run, double frequency, double cyclicFactor);

}  // namespace engines::kestw
