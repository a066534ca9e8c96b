#pragma once
// The standing voltages of single-point bonded sheaths and concentric neutrals
// at the end of a case whose loss factors came from the closed forms: the
// metallic network is built and solved once at the final currents and the
// voltage of every single-point bonded cable is printed to the results file, or
// in a network study written as its solution record; the case keeps them for
// the XML report.
// An entry of three touching single-core cables counts as those three cables,
// numbered in turn, for this solution only.

namespace engines::kestw {

struct SteadyStateRun;

// When the last single-point bonded cable shares the bonding arrangement of
// cable type 1 and the iteration did not solve the network. 1 when the case must stop (the network refused), else 0.
int WRITE_STANDING_VOLTAGES(SteadyStateRun& run);

}  // namespace engines::kestw
