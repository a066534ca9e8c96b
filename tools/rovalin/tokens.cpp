// Tokens, token sets and token groups, the bonding-flag check and the
// optimisation target.

#include "tools/rovalin/tokens.h"

#include <cstdio>
#include <map>

#include "tools/rovalin/optimizer.h"

namespace rovalin {

// secondCable decides the form: below 0 the token is one cable, otherwise all three numbers are
// written. Indexes count from 0 and the text from 1, so firstCable 2 gives "3". The mark goes
// round the finished text, so a dependent triple reads "<[1-2-3]>".
std::string CToken::Format(bool markDependents) const {
  std::string text = secondCable < 0 ? std::to_string(firstCable + 1)
                                     : "[" + std::to_string(firstCable + 1) + "-" + std::to_string(secondCable + 1) +
                                           "-" + std::to_string(thirdCable + 1) + "]";
  if (markDependents && IsDependent()) text = "<" + text + ">";
  return text;
}

std::string CTokenSet::Format() const {
  std::string text;
  for (const CToken& token : tokens) {
    if (!text.empty()) text += ", ";
    text += token.Format(true);
  }
  return text;
}

namespace {

CToken SingleToken(int cable) {
  CToken token;
  token.firstCable = cable;
  return token;
}

CToken TripleToken(int first, int second, int third) {
  CToken token;
  token.firstCable = first;
  token.secondCable = second;
  token.thirdCable = third;
  return token;
}

// Three cables in one duct: the type's construction flag 3 with bundle code 111.
bool IsTriplet(const CCableType& type) { return type.iy4 == 3 && type.iy23 == 111; }

}  // namespace

// ductCount stays 0 in the new set until BuildTokenGroups knows which tokens depend on another.
void COptimizer::AddTokenSet(std::vector<CToken> tokens) {
  CTokenSet set;
  set.tokens = std::move(tokens);
  tokenSets.push_back(std::move(set));
}

// Returns false when there is nothing to place, when triplet cables do not divide by three, or
// when a set ends up empty; in that last case the sets stay filled but no groups are built.
bool COptimizer::BuildTokens() {
  // The groups point into the tokens of the sets, so both are dropped together.
  tokenSets.clear();
  tokenGroups.clear();
  if (cables.empty() || circuits.empty()) return false;
  const int cableCount = static_cast<int>(cables.size());
  if (loadingMode == 1 && circuits.front().CableCount() <= 3) {
    // Equally loaded: every cable is interchangeable with every other.
    std::vector<CToken> tokens;
    if (IsTriplet(cableTypes[0])) {
      // Triples take consecutive cables: six give [1-2-3] and [4-5-6], while with seven the last
      // triple would index past the end.
      if (cableCount % 3 != 0) return false;
      for (int i = 0; i < cableCount; i += 3) tokens.push_back(TripleToken(i, i + 1, i + 2));
    } else {
      for (int i = 0; i < cableCount; ++i) tokens.push_back(SingleToken(i));
    }
    AddTokenSet(std::move(tokens));
  } else {
    for (const CCircuit& circuit : circuits) {
      const CCableType& type = cableTypes[circuit.GetCableType(cables)];
      const CIntVector &a = circuit.phaseA, &b = circuit.phaseB, &c = circuit.phaseC;
      if (!b.IsEmpty() || !c.IsEmpty()) {
        if (IsTriplet(type)) {
          std::vector<CToken> tokens;
          for (int i = 0; i < a.GetSize(); ++i) tokens.push_back(TripleToken(a[i], b[i], c[i]));
          AddTokenSet(std::move(tokens));
        } else if (a.GetSize() == 1) {
          // One cable per phase puts all three in a single set, whereas two per phase give three
          // sets of two.
          AddTokenSet({SingleToken(a[0]), SingleToken(b[0]), SingleToken(c[0])});
        } else {
          // The phases are not interchangeable, the cables of one phase are.
          for (const CIntVector* phase : {&a, &b, &c}) {
            std::vector<CToken> tokens;
            for (int cable : *phase) tokens.push_back(SingleToken(cable));
            AddTokenSet(std::move(tokens));
          }
        }
      } else {
        std::vector<CToken> tokens;
        for (int cable : a) tokens.push_back(SingleToken(cable));
        AddTokenSet(std::move(tokens));
      }
    }
  }
  for (const CTokenSet& set : tokenSets)
    if (set.tokens.empty()) return false;
  // Comes last because masters and groups keep pointers to the tokens, which a later addition to a
  // token vector could invalidate.
  BuildTokenGroups();
  return true;
}

// The first token found in a duct becomes the master of the later ones there, whichever set they
// belong to. Three tokens in one duct give one head and two members; a lone token makes no group.
void COptimizer::BuildTokenGroups() {
  const int ducts = ductbank.DuctCount();
  std::vector<CToken*> firstInDuct(static_cast<std::size_t>(ducts), nullptr);
  std::map<int, CTokenGroup> groupsByDuct;
  for (CTokenSet& set : tokenSets) {
    for (CToken& token : set.tokens) {
      // A triple is located by its first cable alone. A token without a nearest duct gets no
      // master and still counts in ductCount.
      const int d = ductbank.NearestDuctIndex(cables[static_cast<std::size_t>(token.firstCable)].GetPosition());
      if (d < 0) continue;
      CToken*& first = firstInDuct[static_cast<std::size_t>(d)];
      if (!first) {
        first = &token;
        continue;
      }
      token.master = first;
      CTokenGroup& group = groupsByDuct[d];
      group.head = first;
      group.members.push_back(&token);
    }
  }
  // Numbered in the order of their ducts.
  for (auto& [duct, group] : groupsByDuct) {
    // Taken before the push, so the number is the group's index in tokenGroups.
    group.head->groupNumber = static_cast<int>(tokenGroups.size());
    tokenGroups.push_back(group);
  }
  for (CTokenSet& set : tokenSets) {
    set.ductCount = 0;
    for (const CToken& token : set.tokens)
      if (!token.IsDependent()) ++set.ductCount;
  }
}

// Records, for each adjustable type, its circuits with one cable per phase. Balanced circuits of
// six cables pass unrecorded; four cables, or three in one phase, end the check with false.
bool COptimizer::CheckBondingFlags() {
  for (int t = 0; t < cableTypes.GetSize(); ++t) {
    CCableType& type = cableTypes[t];
    if (!type.adjustable) continue;
    type.threeCableCircuits.growthStep = 20;
    type.threeCableCircuits.RemoveAll();
    for (int c = 0; c < static_cast<int>(circuits.size()); ++c) {
      const CCircuit& circuit = circuits[static_cast<std::size_t>(c)];
      if (circuit.GetCableType(cables) != t) continue;
      const bool balanced = circuit.phaseA.GetSize() == circuit.phaseB.GetSize() &&
                            circuit.phaseB.GetSize() == circuit.phaseC.GetSize();
      if (circuit.CableCount() == 3 && balanced) {
        type.threeCableCircuits.Add(c);
      } else if (circuit.CableCount() % 3 != 0 || !balanced) {
        char line[160];
        std::snprintf(line, sizeof line, "ERROR: IY(13,%d)=%d (or %d) does not match type of circuit %d", t + 1,
                      type.iy13 - 1, type.iy13, c + 1);
        AppendErrorLog(line);
        return false;
      }
    }
    // With no such circuit there is nothing to decide. An odd iy13 goes up by one, 1 to 2, and an
    // even one is left, so a repeated call does not raise it again.
    if (type.threeCableCircuits.IsEmpty()) {
      type.adjustable = false;
    } else if (type.iy13 > 0 && type.iy13 % 2 == 1) {
      // Even: the placement decides between this value and the one below.
      ++type.iy13;
    }
  }
  return true;
}

bool COptimizer::BuildTokenSets() {
  cableDucts.SetSize(static_cast<int>(cables.size()));
  typeValues.SetSize(cableTypes.GetSize());
  // Must precede the scan below, which reads iy13 after any raise from 1 to 2 and accepts both.
  if (!CheckBondingFlags()) return false;
  twoPointBonded = false;
  for (const CCircuit& circuit : circuits) {
    const int iy13 = cableTypes[circuit.GetCableType(cables)].iy13;
    if (circuit.IsSingleThreePhaseSet() && (iy13 == 1 || iy13 == 2)) {
      twoPointBonded = true;
      break;
    }
  }
  if (calcKind < 10) {
    selectedCircuit = -1;
    sortAscending = false;
  } else if (calcKind == 10 || calcKind == 11) {
    selectedCircuit = -1;
    sortAscending = calcKind == 10;
  } else if (calcKind == 12 || calcKind == 13) {
    // optimizedCircuit counts from 1 and selectedCircuit from 0, so 3 becomes 2; -1 means that no
    // single circuit is selected.
    if (optimizedCircuit < 1 || optimizedCircuit > static_cast<int>(circuits.size())) return false;
    selectedCircuit = optimizedCircuit - 1;
    sortAscending = calcKind == 12;
  } else {
    return false;
  }
  return true;
}

}  // namespace rovalin
