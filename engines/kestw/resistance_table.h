#pragma once
// RESTNCE.DAT: the conductor's AC resistance and the screen and armour loss
// factors of every cable at equally spaced conductor temperatures, one block
// per case, for the transient engine.

namespace engines::kestw {

struct SteadyStateRun;

// The number of temperature steps of a case whose hottest conductor is at
// `hottest`: at least 250 deg C covered, at least 10 steps.
int ResistanceTableSteps(double hottest, double step);

// Writes the case's block; 0, or 1 when a loss routine refused (the case ends).
// The cables' R, lambda1 and lambda2 keep their steady-state values.
int WRITE_RESISTANCE_TABLE(SteadyStateRun& run);

}  // namespace engines::kestw
