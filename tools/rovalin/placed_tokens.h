#pragma once
// The tokens that take a duct of their own (those without a master), level
// by level, with the usable ducts each may take: what the count and the walk
// of the placements read. A token's ducts are those its first cable's list
// allows (every usable duct for an empty list).

#include <vector>

namespace rovalin {

class COptimizer;
struct CToken;

struct CPlacedToken {
  int level = 0;
  CToken* token = nullptr;
  // Every usable duct.
  bool anyDuct = true;
  // One flag per duct of the grid.
  std::vector<char> accepts;
  // The usable ducts it may take, ascending.
  std::vector<int> ducts;
};

class CPlacedTokens {
 public:
  void Build(COptimizer& optimizer);

  int LevelCount() const { return static_cast<int>(levelStart.size()) - 1; }
  int First(int level) const { return levelStart[static_cast<std::size_t>(level)]; }
  int End(int level) const { return levelStart[static_cast<std::size_t>(level) + 1]; }
  int Count(int level) const { return End(level) - First(level); }
  bool Accepts(int token, int duct) const {
    return tokens[static_cast<std::size_t>(token)].accepts[static_cast<std::size_t>(duct)] != 0;
  }

  std::vector<CPlacedToken> tokens;
  // The tokens of level L are tokens[levelStart[L]] to tokens[levelStart[L + 1] - 1].
  std::vector<int> levelStart;
  // One flag per duct of the grid, and the usable ducts ascending.
  std::vector<char> usable;
  std::vector<int> usableDucts;
  // Per level: its tokens may all take the same ducts.
  std::vector<char> uniform;
  // Per level: some token of a later level may not take every usable duct.
  std::vector<char> laterRestricted;
};

}  // namespace rovalin
