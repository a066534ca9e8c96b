#pragma once
// One build of the metallic network of a case, in the order the case runs it:
// the element table, the system allocated and cleared for its dimension, the
// impedances, then the equations. The solution changes only the diagonal and
// the right-hand side of what is built here, so one build serves every solution
// until the next.

#include "engines/kestw/network_system.h"

namespace engines::kestw {

struct SteadyStateRun;

struct MetallicNetworkSystem {
  ComplexMatrix Z;  // n x n, n = 2 (N + 4 M)
  ComplexVector V;  // element self impedances without resistance
};

// 1 when the case must stop (the table or an impedance refused), else 0.
int BuildMetallicNetwork(SteadyStateRun& run, MetallicNetworkSystem& system);

}  // namespace engines::kestw
