#include "engines/kestw/iteration_state.h"

#include <algorithm>

#include "engines/kestw/steady_state_run.h"
#include "engines/kestw/used_slots.h"

namespace engines::kestw {

int CircuitWorkSlots(SteadyStateRun& run) {
  int top = std::max(run.CIRCUIT_WORK_IN_USE, run.NCIRC);
  const int ncab = std::clamp(run.CaseGeneralData.NCAB, 0, kMaxCables);
  for (int cable = 1; cable <= ncab; ++cable) top = std::max(top, run.CCT_NO[static_cast<size_t>(cable)]);
  run.CIRCUIT_WORK_IN_USE = std::clamp(top, 0, kMaxCircuits);
  return run.CIRCUIT_WORK_IN_USE;
}

void ResetIterationState(SteadyStateRun& run) {
  // A case works on its own cables 1..NCAB.
  ClearUsedSlots(run.CABLE_WORK, run.CABLE_WORK_IN_USE, run.CaseGeneralData.NCAB);
  // Still the last case's cables and circuits: all the circuit slots it wrote.
  const int circuits = CircuitWorkSlots(run);
  for (int circuit = 0; circuit <= circuits; ++circuit) run.CIRCUIT_WORK[static_cast<size_t>(circuit)] = CircuitWork{};
  run.CIRCUIT_WORK_IN_USE = 0;
  run.REFERENCE_TRIED.Reset();
  run.BACKFILL_CORRECTION = 0;
  run.BACKFILL_CABLE_COUNT = 0;
  run.BACKFILL_EQUIVALENT_RADIUS = 0;
  run.ITERATION_SUMMARY = {};
}

}  // namespace engines::kestw
