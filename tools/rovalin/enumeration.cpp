// Every admissible placement of the token sets in the usable ducts, each
// matched to the cables' allowed ducts, mirror images dropped, flat
// two-point-bonded circuits expanded into their six phase orders.

#include "tools/rovalin/optimizer.h"
#include "tools/rovalin/placement_walk.h"

namespace rovalin {

// Walks the token sets through the duct bank and adds a configuration for each placement it keeps.
// At each placement reached, the callback copies the tokens' ducts to the cables, passes over a
// mirror image if duplicates are dropped, and hands the rest to StorePlacement. That step fills
// cableDucts and typeValues, the shared buffers that AddConfiguration stores and ExpandPhaseOrders
// permutes in place. Once the limit is hit, the callback returns false to end the walk.
bool COptimizer::EnumerateConfigurations() {
  if (static_cast<int>(tokenSets.size()) > CDuctOccupancy::kMaxLevels) return false;
  occupancy.Init(ductbank);
  configurations.Reset(static_cast<int>(cables.size()), cableTypes.GetSize());
  tooManyConfigurations = false;
  // Too few usable ducts for all the sets is the one failure.
  int needed = 0;
  for (const CTokenSet& set : tokenSets) needed += set.ductCount;
  if (needed > ductbank.CountUsableDucts()) return false;
  if (tokenSets.empty()) return true;
  placedTokens.Build(*this);
  CPlacementWalk walk(placedTokens, occupancy.owner);
  const auto store = [&] {
    WriteCableDucts();
    if (eliminateDuplicates && walk.MirrorComesFirst(ductbank)) return true;
    StorePlacement();
    return !tooManyConfigurations;
  };
  return walk.Run(store);
}

void COptimizer::WriteCableDucts() {
  for (const CTokenSet& set : tokenSets) {
    for (const CToken& token : set.tokens) {
      // A dependent token follows its master, so the master's duct is read and the token's own is
      // ignored.
      const int duct = token.IsDependent() ? token.master->duct : token.duct;
      for (int cable : {token.firstCable, token.secondCable, token.thirdCable})
        if (cable >= 0) cables[static_cast<std::size_t>(cable)].currentDuct = duct;
    }
  }
}

bool COptimizer::IsInLine(const CCircuit& circuit) const {
  const int f = circuit.firstCable;
  return ductbank.InLine(cableDucts[f], cableDucts[f + 1], cableDucts[f + 2]);
}

int COptimizer::GetPlacementValue(const CCableType& type) const {
  if (!type.adjustable) return type.iy13;
  // One circuit out of line lowers the whole type: an adjustable type with iy13 2 stays 2 if all
  // its circuits are in line, else becomes 1 and is left out of the phase orders.
  for (int c : type.threeCableCircuits)
    if (!IsInLine(circuits[static_cast<std::size_t>(c)])) return type.iy13 - 1;
  return type.iy13;
}

void COptimizer::AddConfiguration() {
  // Kept within what one run rates, so the list never outgrows it.
  if (mostConfigurations > 0 && configurations.GetCount() >= mostConfigurations) {
    tooManyConfigurations = true;
    return;
  }
  configurations.Add(cableDucts, typeValues);
}

void COptimizer::StorePlacement() {
  for (std::size_t i = 0; i < cables.size(); ++i) cableDucts[static_cast<int>(i)] = cables[i].currentDuct;
  // Must follow the copy above, since GetPlacementValue judges the circuits by cableDucts.
  for (int t = 0; t < cableTypes.GetSize(); ++t) typeValues[t] = GetPlacementValue(cableTypes[t]);
  std::vector<int> flat;
  if (twoPointBonded && !phasesNotDistinguishable) {
    for (std::size_t c = 0; c < circuits.size(); ++c)
      if (circuits[c].IsSingleThreePhaseSet() && typeValues[circuits[c].GetCableType(cables)] == 2)
        flat.push_back(static_cast<int>(c));
  }
  if (flat.empty()) {
    AddConfiguration();
  } else {
    ExpandPhaseOrders(flat, 0);
  }
}

void COptimizer::ExpandPhaseOrders(const std::vector<int>& circuitList, std::size_t k) {
  const int f = circuits[static_cast<std::size_t>(circuitList[k])].firstCable;
  // Copies are needed because the loop overwrites these three entries. They are not restored
  // afterwards, but a later call for the same circuit still gets the same three ducts and so the
  // same six orders.
  const int s0 = cableDucts[f], s1 = cableDucts[f + 1], s2 = cableDucts[f + 2];
  const int orders[6][3] = {{s0, s1, s2}, {s0, s2, s1}, {s1, s0, s2}, {s2, s0, s1}, {s1, s2, s0}, {s2, s1, s0}};
  for (const auto& order : orders) {
    for (int i = 0; i < 3; ++i) cableDucts[f + i] = order[i];
    // Only the last circuit's level stores, so two flat circuits give 6 x 6 = 36 configurations,
    // all with the typeValues of the placement.
    if (k + 1 == circuitList.size()) {
      AddConfiguration();
    } else {
      ExpandPhaseOrders(circuitList, k + 1);
    }
  }
}

}  // namespace rovalin
