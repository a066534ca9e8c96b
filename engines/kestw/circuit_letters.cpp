/*
 * Finds which cable of a circuit carries which phase and, from that, which metallic element
 * follows another in the phase rotation. Letters decide when they name each phase once; three
 * single-core cables without such letters are ordered by position. Cables count from 1, so a cable
 * number of 0 means none. The run state is only read, but answers by position change with
 * SEQUENCE_REVERSED.
 */
#include "engines/kestw/circuit_letters.h"

#include <algorithm>

#include "engines/kestw/cable_flags.h"
#include "engines/kestw/design_kinds.h"
#include "engines/kestw/metallic_element_table.h"
#include "engines/kestw/network_equations.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {

std::vector<int> CablesOfCircuit(const SteadyStateRun& run, int circuit) {
  std::vector<int> cables;
  for (int k = 1; k <= NetworkCableCount(run); ++k)
    if (run.CCT_NO[k] == circuit) cables.push_back(k);
  return cables;
}

std::array<int, 3> CablesByLetter(const SteadyStateRun& run, const std::vector<int>& cables) {
  std::array<int, 3> byPhase{};
  if (cables.size() != 3) return byPhase;
  for (int cable : cables) {
    const int p = PhaseOfLabel(run.PHASE_ID[cable]);
    // An unknown letter or a phase already taken discards the whole result, so A, B, B gives three
    // zeros. Callers can therefore test the first entry alone.
    if (p < 0 || byPhase[static_cast<size_t>(p)] != 0) return {};
    byPhase[static_cast<size_t>(p)] = cable;
  }
  return byPhase;
}

bool SequenceByPlace(const SteadyStateRun& run, const std::vector<int>& cables) {
  if (cables.size() != 3 || CablesByLetter(run, cables)[0] != 0) return false;
  return std::all_of(cables.begin(), cables.end(),
                     [&run](int cable) { return IsSingleCore(FlagsOfType(run, run.CABLE_TYPE[cable])); });
}

std::array<int, 3> CablesByPhase(const SteadyStateRun& run, const std::vector<int>& cables) {
  if (!SequenceByPlace(run, cables)) return CablesByLetter(run, cables);
  std::array<int, 3> byPlace{cables[0], cables[1], cables[2]};
  // Equal XL falls back to the smaller YL. Cables 4, 5, 6 at XL 0.4, 0.0, 0.2 become 5, 6, 4, and
  // 5, 4, 6 when reversed.
  std::stable_sort(byPlace.begin(), byPlace.end(), [&run](int a, int b) {
    return run.XL[a] != run.XL[b] ? run.XL[a] < run.XL[b] : run.YL[a] < run.YL[b];
  });
  if (run.SEQUENCE_REVERSED[static_cast<size_t>(run.CCT_NO[cables[0]])]) std::swap(byPlace[1], byPlace[2]);
  return byPlace;
}

int NetworkPhaseOf(const SteadyStateRun& run, int cable) {
  const std::array<int, 3> byPhase = CablesByPhase(run, CablesOfCircuit(run, run.CCT_NO[cable]));
  // An all-zero result matches no cable, so the label decides.
  for (size_t p = 0; p < 3; ++p)
    if (byPhase[p] == cable) return static_cast<int>(p);
  return PhaseOfLabel(run.PHASE_ID[cable]);
}

int ElementOfLaterPhase(const SteadyStateRun& run, int e, int steps) {
  const MetallicElement& element = run.METALLIC_ELEMENTS[static_cast<size_t>(e)];
  // The cores of a three-core cable rotate within it.
  if (run.CABLE_ELEMENTS[element.cable].conductors.count != 1) return 0;
  const std::array<int, 3> byPhase = CablesByPhase(run, CablesOfCircuit(run, run.CCT_NO[element.cable]));
  const auto own = std::find(byPhase.begin(), byPhase.end(), element.cable);
  if (byPhase[0] == 0 || own == byPhase.end()) return 0;
  // The remainder wraps past phase C: from place 2, one step gives (2 + 1) % 3 = 0, phase A.
  const int later = byPhase[static_cast<size_t>((own - byPhase.begin() + steps) % 3)];
  const ElementGroup* ownGroup = GroupOfKind(run.CABLE_ELEMENTS[element.cable], element.kind);
  const ElementGroup* theirs = GroupOfKind(run.CABLE_ELEMENTS[later], element.kind);
  // The offset within the group must exist in the other cable too: offset 2 needs a count of at
  // least 3 there.
  if (ownGroup == nullptr || theirs == nullptr || e - ownGroup->first >= theirs->count) return 0;
  return theirs->first + (e - ownGroup->first);
}

}  // namespace engines::kestw
