// Every admissible placement of the token sets in the usable ducts, each
// matched to the cables' allowed ducts, mirror images dropped, flat
// two-point-bonded circuits expanded into their six phase orders.

#include <algorithm>

#include "tools/rovalin/optimizer.h"

namespace rovalin {

bool COptimizer::EnumerateConfigurations() {
  if (static_cast<int>(tokenSets.size()) > CDuctOccupancy::kMaxLevels) return false;
  occupancy.Init(ductbank);
  // Too few usable ducts for all the sets is the one failure.
  int needed = 0;
  for (const CTokenSet& set : tokenSets) needed += set.ductCount;
  if (needed > ductbank.CountUsableDucts()) return false;
  // A set takes only ducts its tokens may lie in: the placements walked are
  // the ones that can be matched, in the same order, and no others.
  for (const CTokenSet& set : tokenSets) occupancy.openDucts.push_back(OpenDucts(set));
  return tokenSets.empty() || PlaceTokenSet(0);
}

bool COptimizer::PlaceTokenSet(int level) {
  const int count = tokenSets[static_cast<std::size_t>(level)].ductCount;
  // The ducts open to this set may all be taken by the sets before it.
  if (!occupancy.FirstPlacement(level, count)) {
    occupancy.Release(level);
    return true;
  }
  const int last = static_cast<int>(tokenSets.size()) - 1;
  do {
    // A set whose tokens cannot be matched to its ducts leaves nothing below it
    // to keep: the sets after it are not walked for it.
    if (level < last && !AssignDucts(tokenSets[static_cast<std::size_t>(level)], level)) continue;
    if (level < last) {
      if (!PlaceTokenSet(level + 1)) return false;
    } else if (!StoreConfiguration()) {
      return false;
    }
  } while (occupancy.NextPlacement(level, count));
  occupancy.Release(level);
  return true;
}

bool COptimizer::StoreConfiguration() {
  if (!ValidatePlacement()) return true;
  BuildKey();
  if (eliminateDuplicates && configurations.Contains(placementKey)) return true;
  StorePlacement();
  return !tooManyConfigurations;
}

bool COptimizer::AssignDucts(CTokenSet& set, int level) {
  occupancy.CollectDucts(level, set.slotDucts, 0);
  return AssignToken(set, 0);
}

bool COptimizer::AssignToken(CTokenSet& set, std::size_t k) {
  CToken& token = set.tokens[k];
  const bool lastToken = k + 1 == set.tokens.size();
  if (token.IsDependent()) return lastToken || AssignToken(set, k + 1);
  for (int s = 0; s < set.ductCount; ++s) {
    const int duct = set.slotDucts[s];
    bool taken = false;
    for (std::size_t j = 0; j < k; ++j)
      if (!set.tokens[j].IsDependent() && set.tokens[j].duct == duct) taken = true;
    if (taken) continue;
    if (!TokenAccepts(token, duct)) continue;
    token.duct = duct;
    if (lastToken || AssignToken(set, k + 1)) return true;
  }
  token.duct = -1;
  return false;
}

bool COptimizer::ValidatePlacement() {
  // The sets before the last were matched to their ducts as they were placed
  // (PlaceTokenSet), and nothing below them changes those ducts.
  const std::size_t last = tokenSets.size() - 1;
  CTokenSet& lastSet = tokenSets[last];
  for (CToken& token : lastSet.tokens) token.duct = -1;
  if (!AssignDucts(lastSet, static_cast<int>(last))) return false;
  for (const CTokenSet& set : tokenSets) {
    for (const CToken& token : set.tokens) {
      const int duct = token.IsDependent() ? token.master->duct : token.duct;
      for (int cable : {token.firstCable, token.secondCable, token.thirdCable})
        if (cable >= 0) cables[static_cast<std::size_t>(cable)].currentDuct = duct;
    }
  }
  return true;
}

void COptimizer::BuildKey() {
  int start = 0;
  for (std::size_t level = 0; level < tokenSets.size(); ++level)
    start += occupancy.CollectDucts(static_cast<int>(level), placementKey, start);
}

void COptimizer::MirrorKey() {
  int start = 0;
  for (const CTokenSet& set : tokenSets) {
    if (set.ductCount <= 0) continue;
    for (int i = start; i < start + set.ductCount; ++i) placementKey[i] = ductbank.MirrorDuct(placementKey[i]);
    std::sort(&placementKey[start], &placementKey[start] + set.ductCount);
    start += set.ductCount;
  }
}

bool COptimizer::IsInLine(const CCircuit& circuit) const {
  const int f = circuit.firstCable;
  return ductbank.InLine(cableDucts[f], cableDucts[f + 1], cableDucts[f + 2]);
}

int COptimizer::GetPlacementValue(const CCableType& type) const {
  if (!type.adjustable) return type.iy13;
  for (int c : type.threeCableCircuits)
    if (!IsInLine(circuits[static_cast<std::size_t>(c)])) return type.iy13 - 1;
  return type.iy13;
}

void COptimizer::AddConfiguration() {
  // Kept within what one engine deck holds, so the list never outgrows it.
  if (mostConfigurations > 0 && configurations.GetCount() >= mostConfigurations) {
    tooManyConfigurations = true;
    return;
  }
  configurations.Add(placementKey, cableDucts, typeValues);
  // The other phase orders of this placement never match a later key.
  if (placementKey.GetSize() > 0) placementKey[0] = -1;
}

void COptimizer::StorePlacement() {
  MirrorKey();
  for (std::size_t i = 0; i < cables.size(); ++i) cableDucts[static_cast<int>(i)] = cables[i].currentDuct;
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
  const int s0 = cableDucts[f], s1 = cableDucts[f + 1], s2 = cableDucts[f + 2];
  const int orders[6][3] = {{s0, s1, s2}, {s0, s2, s1}, {s1, s0, s2}, {s2, s0, s1}, {s1, s2, s0}, {s2, s1, s0}};
  for (const auto& order : orders) {
    for (int i = 0; i < 3; ++i) cableDucts[f + i] = order[i];
    if (k + 1 == circuitList.size()) {
      AddConfiguration();
    } else {
      ExpandPhaseOrders(circuitList, k + 1);
    }
  }
}

}  // namespace rovalin
