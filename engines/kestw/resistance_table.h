#pragma once
// RESTNCE.DAT: the conductor's AC resistance and the screen and armour loss
// factors of every cable at equally spaced conductor temperatures, one block
// per case, for the transient engine.

namespace engines::kestw {

struct SteadyStateRun;

// The number of temperature steps of a case whose hottest conductor is at
// `hottest`: at least 250 deg C covered, at least 10 steps; 0 when the table
// would hold more rows than the transient engine takes.
int ResistanceTableSteps(double hottest, double step);

// Writes the case's block; 0, or 1 when a loss routine refused (the case ends).
// A table of more rows than the transient engine takes is refused (21002)
// before any of it is written.
// The cables' R, lambda1 and lambda2 keep their steady-state values.
int WRITE_RESISTANCE_TABLE(SteadyStateRun& run);

}  // namespace engines::kestw
