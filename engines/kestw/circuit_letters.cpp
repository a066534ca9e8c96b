#include "engines/kestw/circuit_letters.h"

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
    if (p < 0 || byPhase[static_cast<size_t>(p)] != 0) return {};
    byPhase[static_cast<size_t>(p)] = cable;
  }
  return byPhase;
}

int ElementOfLaterPhase(const SteadyStateRun& run, int e, int steps) {
  const MetallicElement& element = run.METALLIC_ELEMENTS[static_cast<size_t>(e)];
  // The cores of a three-core cable rotate within it.
  if (run.CABLE_ELEMENTS[element.cable].conductors.count != 1) return 0;
  const std::array<int, 3> byPhase = CablesByLetter(run, CablesOfCircuit(run, run.CCT_NO[element.cable]));
  const int phase = PhaseOfLabel(run.PHASE_ID[element.cable]);
  if (byPhase[0] == 0 || phase < 0) return 0;
  const int later = byPhase[static_cast<size_t>((phase + steps) % 3)];
  const ElementGroup* own = GroupOfKind(run.CABLE_ELEMENTS[element.cable], element.kind);
  const ElementGroup* theirs = GroupOfKind(run.CABLE_ELEMENTS[later], element.kind);
  if (own == nullptr || theirs == nullptr || e - own->first >= theirs->count) return 0;
  return theirs->first + (e - own->first);
}

}  // namespace engines::kestw
