#include "engines/kestw/iteration_state.h"

#include "engines/kestw/steady_state_run.h"
#include "engines/kestw/used_slots.h"

namespace engines::kestw {


void ResetIterationState(SteadyStateRun& run) {
  // A case works on its own cables 1..NCAB.
  ClearUsedSlots(run.CABLE_WORK, run.CABLE_WORK_IN_USE, run.CaseGeneralData.NCAB);
  run.CIRCUIT_WORK.fill(CircuitWork{});
  run.REFERENCE_TRIED.fill(false);
  run.BACKFILL_CORRECTION = 0;
  run.BACKFILL_CABLE_COUNT = 0;
  run.BACKFILL_EQUIVALENT_RADIUS = 0;
  run.ITERATION_SUMMARY = {};
}

}  // namespace engines::kestw
