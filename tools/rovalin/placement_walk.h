#pragma once
// The walk through the placements of the token sets: the sets in level order,
// the last one varying fastest, each set's ducts as ascending lists in
// lexicographic order. Only placements whose every set can be matched to its
// ducts are visited, and no duct is chosen that leaves no such placement below
// it: a set's next duct is taken only where some token can lie in it while the
// others still fit the ducts above it (whether they do falls as the duct
// rises, so each token's last such duct is found by halving), and where a
// later set is held to its own ducts, only while every later token keeps a
// duct of its own (one matching of tokens to ducts, carried from choice to
// choice). The work therefore grows with the placements found, not with the
// ducts of the bank.

#include <functional>
#include <vector>

#include "tools/rovalin/placed_tokens.h"

namespace rovalin {

class CDuctbank;

class CPlacementWalk {
 public:
  // `owner`: one byte per duct of the grid, kFree, kNeverUsable or the level
  // holding it; every usable duct free at the start and again at the end.
  CPlacementWalk(const CPlacedTokens& placed, std::vector<unsigned char>& owner);

  // Some placement of every set exists.
  bool AnyPlacement();
  // Visits every placement in order, each token's duct set (its first cable's
  // list decides) as the first assignment in token and duct order gives it;
  // false when a visit returned false.
  bool Run(const std::function<bool()>& visit);
  // The placement's left-right mirror image is a placement that the walk
  // visits before it.
  bool MirrorComesFirst(const CDuctbank& ductbank) const;

 private:
  struct Matching {
    std::vector<int> tokenDuct;
    std::vector<int> ductToken;
    std::vector<unsigned> seen;
    unsigned stamp = 0;
  };

  bool Walk(int level, const std::function<bool()>& visit);
  bool Pick(int level, int after, const std::function<bool()>& visit);
  // The ducts above `after` that the level's next choice may take, ascending.
  void Candidates(int level, int after, std::vector<int>& out);
  // The level's tokens but `skip` can each lie in a different duct of those
  // the level holds, every held duct taken.
  bool CoverHeld(int level, int skip) const;
  // The level's tokens but `skip` each get a duct of their own among those
  // the level holds and the free ducts above `bound`.
  bool FitAbove(int level, int skip, int bound);
  // Every token of the level and the later levels gets a duct of its own: the
  // level's among those it holds and the free ones above `bound`, the later
  // ones among the free ducts.
  bool LaterFit(int level, int bound);
  // The level's tokens given its ducts, the first assignment in token order.
  void AssignLevel(int level);
  // Each duct of `ducts` can be given to a different token of `tokens`.
  bool CoverDucts(const std::vector<int>& tokens, const std::vector<int>& ducts) const;
  // The tokens of `tokens` can each take a different duct of `ducts`, all of them.
  bool PerfectMatch(const std::vector<int>& tokens, const std::vector<int>& ducts) const;

  bool Eligible(int token, int duct, int level, int bound) const;
  bool Augment(Matching& m, int token, const std::vector<int>& tokens, int level, int bound);
  void Unmatch(Matching& m, int token) const;
  void Reset(Matching& m) const;

  const CPlacedTokens& placed_;
  std::vector<unsigned char>& owner_;
  // The ducts each level holds, ascending.
  std::vector<std::vector<int>> held_;
  // Candidate lists by level and ducts chosen, reused.
  std::vector<std::vector<std::vector<int>>> candidates_;
  // Per level: its tokens and those of the later levels.
  std::vector<std::vector<int>> fromLevel_;
  Matching later_;
  Matching scratch_;
  std::vector<int> participants_;
};

}  // namespace rovalin
