#include "engines/kestw/iteration_state.h"

namespace engines::kestw {

PerCable<CableWork> CABLE_WORK{};
std::array<CircuitWork, kMaxCircuits + 1> CIRCUIT_WORK{};
std::array<bool, kMaxCircuits + 1> REFERENCE_TRIED{};
double BACKFILL_CORRECTION = 0;
int BACKFILL_CABLE_COUNT = 0;
double BACKFILL_EQUIVALENT_RADIUS = 0;
IterationSummary ITERATION_SUMMARY;

void ResetIterationState() {
  CABLE_WORK.fill(CableWork{});
  CIRCUIT_WORK.fill(CircuitWork{});
  REFERENCE_TRIED.fill(false);
  BACKFILL_CORRECTION = 0;
  BACKFILL_CABLE_COUNT = 0;
  BACKFILL_EQUIVALENT_RADIUS = 0;
  ITERATION_SUMMARY = {};
}

}  // namespace engines::kestw
