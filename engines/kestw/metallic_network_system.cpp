/*
 * Builds the linear system of a case's metallic network by running the table, impedance and
 * coupling steps in turn and stopping at the first refusal.
 */
#include "engines/kestw/metallic_network_system.h"

#include "engines/kestw/element_impedances.h"
#include "engines/kestw/metallic_element_table.h"
#include "engines/kestw/network_equations.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {

int BuildMetallicNetwork(SteadyStateRun& run, MetallicNetworkSystem& system) {
  if (CHECK_METALLIC_ELEMENTS(run) != 0) return 1;
  // The dimension is asked for only after the element check has passed.
  const int n = NetworkDimension(run);
  system.Z = ComplexMatrix(n);
  system.V = ComplexVector(n);
  if (IDENTIFY_METALLIC_ELEMENTS(run, system.Z, system.V) != 0) return 1;
  BUILD_COUPLING_MATRIX(run, system.Z);
  return 0;
}

}  // namespace engines::kestw
