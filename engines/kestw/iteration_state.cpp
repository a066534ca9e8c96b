#include "engines/kestw/iteration_state.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {


void ResetIterationState(SteadyStateRun& run) {
  run.CABLE_WORK.fill(CableWork{});
  run.CIRCUIT_WORK.fill(CircuitWork{});
  run.REFERENCE_TRIED.fill(false);
  run.BACKFILL_CORRECTION = 0;
  run.BACKFILL_CABLE_COUNT = 0;
  run.BACKFILL_EQUIVALENT_RADIUS = 0;
  run.ITERATION_SUMMARY = {};
}

}  // namespace engines::kestw
