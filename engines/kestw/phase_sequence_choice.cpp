#include "engines/kestw/phase_sequence_choice.h"

#include <algorithm>
#include <memory>

#include "engines/kestw/ampacity_iteration.h"
#include "engines/kestw/cable_flags.h"
#include "engines/kestw/circuit_letters.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {

namespace {

// The other sequence: the place rule's outer cables swap their losses, and the
// network's circuits without a sequence take A, C, B by place.
void Reverse(SteadyStateRun& run) {
  run.SEQUENCE_REVERSED = true;
  for (int cable = 1; cable <= run.CaseGeneralData.NCAB; ++cable) {
    if (!run.SEQUENCE_BY_PLACE[static_cast<size_t>(cable)]) continue;
    int& phase = run.PHASE_NUMBER[static_cast<size_t>(cable)];
    if (phase == 1 || phase == 3) phase = 4 - phase;
  }
}

// Whether `other` is the safer solution for the cables without a sequence.
bool Safer(const SteadyStateRun& other, const SteadyStateRun& first, const std::vector<int>& cables, int mode) {
  double otherLoad = 0, firstLoad = 0;
  for (int cable : cables) {
    const CableWork& a = other.CABLE_WORK[static_cast<size_t>(cable)];
    const CableWork& b = first.CABLE_WORK[static_cast<size_t>(cable)];
    if (mode == kCurrentMode) {
      otherLoad = std::max(otherLoad, a.conductorTemperature);
      firstLoad = std::max(firstLoad, b.conductorTemperature);
    } else {
      otherLoad -= a.I;
      firstLoad -= b.I;
    }
  }
  return otherLoad > firstLoad;
}

}  // namespace

std::vector<int> CablesWithoutSequence(const SteadyStateRun& run) {
  std::vector<int> cables;
  if (run.CONTROL_FLAGS[kIcMetallicNetwork] == 1) {
    for (int circuit = 1; circuit <= run.NCIRC; ++circuit) {
      const std::vector<int> own = CablesOfCircuit(run, circuit);
      if (SequenceByPlace(run, own)) cables.insert(cables.end(), own.begin(), own.end());
    }
    return cables;
  }
  for (int cable = 1; cable <= run.CaseGeneralData.NCAB; ++cable)
    if (run.SEQUENCE_BY_PLACE[static_cast<size_t>(cable)]) cables.push_back(cable);
  return cables;
}

int SolveInTheSaferSequence(SteadyStateRun& run, int mode) {
  const std::vector<int> cables = CablesWithoutSequence(run);
  if (cables.empty()) return AMPACITY_ITERATION(run, mode);
  auto reversed = std::make_unique<SteadyStateRun>(run);
  Reverse(*reversed);
  if (AMPACITY_ITERATION(run, mode) != 0) return 1;
  if (AMPACITY_ITERATION(*reversed, mode) != 0) return 1;
  if (Safer(*reversed, run, cables, mode)) run = std::move(*reversed);
  return 0;
}

}  // namespace engines::kestw
