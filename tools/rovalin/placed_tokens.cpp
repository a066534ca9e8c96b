/*
 * Flattens the optimiser's token sets into one list of the tokens that need a duct of their own,
 * with the usable ducts each may take. Build empties its lists, finds the usable ducts first
 * because the flags of the tokens are derived from them, then makes one level of each set in
 * order. The entries point into optimizer.tokenSets, so Build must run again once those tokens
 * move in memory.
 */
#include "tools/rovalin/placed_tokens.h"

#include "tools/rovalin/optimizer.h"

namespace rovalin {

void CPlacedTokens::Build(COptimizer& optimizer) {
  tokens.clear();
  levelStart.assign(1, 0);
  uniform.clear();
  laterRestricted.clear();
  const int ductCount = optimizer.ductbank.DuctCount();
  usable.assign(static_cast<std::size_t>(ductCount), 0);
  usableDucts.clear();
  for (int d = 0; d < ductCount; ++d) {
    if (!CDuctbank::IsUsable(optimizer.ductbank.GetCentre(d))) continue;
    usable[static_cast<std::size_t>(d)] = 1;
    usableDucts.push_back(d);
  }
  int level = 0;
  for (CTokenSet& set : optimizer.tokenSets) {
    bool same = true;
    for (CToken& token : set.tokens) {
      if (token.IsDependent()) continue;
      CPlacedToken placed;
      placed.level = level;
      placed.token = &token;
      const CIntVector& allowed = optimizer.cables[static_cast<std::size_t>(token.firstCable)].allowedDucts;
      placed.anyDuct = allowed.IsEmpty();
      if (placed.anyDuct) {
        placed.accepts = usable;
      } else {
        placed.accepts.assign(static_cast<std::size_t>(ductCount), 0);
        for (int d : allowed)
          if (d >= 0 && d < ductCount) placed.accepts[static_cast<std::size_t>(d)] = usable[static_cast<std::size_t>(d)];
      }
      for (int d : usableDucts)
        if (placed.accepts[static_cast<std::size_t>(d)]) placed.ducts.push_back(d);
      // Comparing with the token before is enough, since equality carries along the set. A set
      // without placed tokens stays uniform.
      if (static_cast<int>(tokens.size()) > levelStart.back() && placed.accepts != tokens.back().accepts) same = false;
      tokens.push_back(std::move(placed));
    }
    uniform.push_back(same ? 1 : 0);
    levelStart.push_back(static_cast<int>(tokens.size()));
    ++level;
  }
  laterRestricted.assign(uniform.size(), 0);
  bool restricted = false;
  // Backwards, storing the flag before looking at the level's own tokens: of levels 0 to 2 with
  // only level 1 restricted, the flags come out 1, 0, 0.
  for (int l = LevelCount() - 1; l >= 0; --l) {
    laterRestricted[static_cast<std::size_t>(l)] = restricted ? 1 : 0;
    for (int t = First(l); t < End(l); ++t)
      if (!tokens[static_cast<std::size_t>(t)].anyDuct) restricted = true;
  }
}

}  // namespace rovalin
