#include "engines/kestw/metallic_network_system.h"

#include "engines/kestw/element_impedances.h"
#include "engines/kestw/metallic_element_table.h"
#include "engines/kestw/network_equations.h"
#include "engines/kestw/status_records.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {

int BuildMetallicNetwork(SteadyStateRun& run, MetallicNetworkSystem& system) {
  if (CHECK_METALLIC_ELEMENTS(run) != 0) return 1;
  const int n = NetworkDimension(run);
  system.Z = ComplexMatrix(n);
  system.V = ComplexVector(n);
  if (IDENTIFY_METALLIC_ELEMENTS(run, system.Z, system.V) != 0) return 1;
  BUILD_COUPLING_MATRIX(run, system.Z);
  // A circuit whose conductors open no phase equation (parallel three-core
  // cables labelled "abc") would carry no current; it is refused rather than
  // solved as unloaded.
  for (int c = 1; c <= NetworkCircuitCount(run); ++c) {
    const std::array<int, 3>& rows = run.PHASE_EQUATIONS[c];
    if (run.CIRCUIT_CABLE_COUNT[c] > 0 && rows[0] == 0 && rows[1] == 0 && rows[2] == 0)
      return ReportErrorCode(run, kElementCountDoesNotTally);
  }
  return 0;
}

}  // namespace engines::kestw
