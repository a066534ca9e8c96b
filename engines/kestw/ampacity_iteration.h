#pragma once
// The ampacity and temperature iteration of a case: the currents that bring
// every cable to its conductor limit (modes 1 and 2) or the temperatures of
// given currents (mode 3), with losses, thermal resistances and the heating of
// the cables by one another brought into agreement. Results stay in CABLE_WORK,
// COND_TEMP and ITERATION_SUMMARY.

namespace engines::kestw {

struct SteadyStateRun;

// 0, or 1 when a called routine ended the case.
int AMPACITY_ITERATION(SteadyStateRun& run, int mode);

// The layer temperatures of one cable computed once more from its present
// current, losses and thermal resistances, and stored as the iteration stores them.
void RECOMPUTE_CABLE_TEMPERATURES(SteadyStateRun& run, int cable);

}  // namespace engines::kestw
