/*
 * Walks through the placements of the token sets depth first: each level takes as many ducts as it
 * has tokens, in ascending order, and its tokens are assigned to them before the next level
 * starts. Run descends through Walk and Pick in turn; Candidates leaves out ducts with which the
 * set could not be completed, LaterFit those that leave a later set without room. The shared state
 * is the owner flags, which mark taken ducts, and the held ducts of each level; both are undone on
 * the way back unless the visitor stops the walk.
 */
#include "tools/rovalin/placement_walk.h"

#include <algorithm>

#include "tools/rovalin/configuration.h"
#include "tools/rovalin/optimizer_model.h"
#include "tools/rovalin/tokens.h"

namespace rovalin {

CPlacementWalk::CPlacementWalk(const CPlacedTokens& placed, std::vector<unsigned char>& owner)
    : placed_(placed), owner_(owner) {
  const std::size_t levels = static_cast<std::size_t>(placed_.LevelCount());
  held_.resize(levels);
  candidates_.resize(levels);
  fromLevel_.resize(levels);
  for (std::size_t level = 0; level < levels; ++level) {
    // One candidate list for each duct the set takes: Pick is still iterating over its own list
    // while the deeper calls fill theirs.
    candidates_[level].resize(static_cast<std::size_t>(placed_.Count(static_cast<int>(level))));
    for (int t = placed_.First(static_cast<int>(level)); t < static_cast<int>(placed_.tokens.size()); ++t)
      fromLevel_[level].push_back(t);
  }
  // The duct side of both matchings takes its length from the owner flags, so these must cover the
  // whole grid before the walk is constructed.
  for (Matching* m : {&later_, &scratch_}) {
    m->tokenDuct.assign(placed_.tokens.size(), -1);
    m->ductToken.assign(owner_.size(), -1);
    m->seen.assign(owner_.size(), 0);
  }
}

// Ducts are picked in ascending order, so a free duct at or below the bound is lost to the level's
// own tokens but still open to later ones. With level 1 at bound 6, its tokens may take free duct
// 7 or held duct 3, not free duct 5; a token of level 2 may take 5 or 7, not 3.
bool CPlacementWalk::Eligible(int token, int duct, int level, int bound) const {
  if (!placed_.Accepts(token, duct)) return false;
  const unsigned char holder = owner_[static_cast<std::size_t>(duct)];
  const bool ofLevel = placed_.tokens[static_cast<std::size_t>(token)].level == level;
  if (holder == CDuctOccupancy::kFree) return !ofLevel || duct > bound;
  return ofLevel && holder == static_cast<unsigned char>(level);
}

void CPlacementWalk::Unmatch(Matching& m, int token) const {
  int& duct = m.tokenDuct[static_cast<std::size_t>(token)];
  if (duct < 0) return;
  // Cleared first, because duct refers to the token's own entry, which the next line overwrites.
  m.ductToken[static_cast<std::size_t>(duct)] = -1;
  duct = -1;
}

void CPlacementWalk::Reset(Matching& m) const {
  for (int t = 0; t < static_cast<int>(m.tokenDuct.size()); ++t) Unmatch(m, t);
}

// An augmenting path from the token: a free duct it may take first, else a
// duct another token gives up for one of its own.
bool CPlacementWalk::Augment(Matching& m, int token, const std::vector<int>& tokens, int level, int bound) {
  const auto take = [&](int duct) {
    m.tokenDuct[static_cast<std::size_t>(token)] = duct;
    m.ductToken[static_cast<std::size_t>(duct)] = token;
    return true;
  };
  const CPlacedToken& placed = placed_.tokens[static_cast<std::size_t>(token)];
  const bool ofLevel = placed.level == level;
  // The held ducts lie at or below the bound, so the search above it would miss them.
  if (ofLevel) {
    for (int duct : held_[static_cast<std::size_t>(level)])
      if (m.ductToken[static_cast<std::size_t>(duct)] < 0 && placed_.Accepts(token, duct)) return take(duct);
  }
  const auto from = ofLevel ? std::upper_bound(placed.ducts.begin(), placed.ducts.end(), bound) : placed.ducts.begin();
  for (auto it = from; it != placed.ducts.end(); ++it)
    if (owner_[static_cast<std::size_t>(*it)] == CDuctOccupancy::kFree && m.ductToken[static_cast<std::size_t>(*it)] < 0)
      return take(*it);
  for (int other : tokens) {
    const int duct = m.tokenDuct[static_cast<std::size_t>(other)];
    // A duct stamped in this search is not tried again, which ends the recursion. Callers raise
    // the stamp before each search instead of clearing the flags.
    if (other == token || duct < 0 || m.seen[static_cast<std::size_t>(duct)] == m.stamp) continue;
    if (!Eligible(token, duct, level, bound)) continue;
    m.seen[static_cast<std::size_t>(duct)] = m.stamp;
    // Once the other token has moved, take overwrites the duct's entry, so nothing has to be
    // unmatched. A failed search changes no pair.
    if (Augment(m, other, tokens, level, bound)) return take(duct);
  }
  return false;
}

bool CPlacementWalk::CoverHeld(int level, int skip) const {
  std::vector<int> tokens;
  for (int t = placed_.First(level); t < placed_.End(level); ++t)
    if (t != skip) tokens.push_back(t);
  return CoverDucts(tokens, held_[static_cast<std::size_t>(level)]);
}

// Whether the level's tokens other than skip all find a duct, held or free above the bound. It
// works on the scratch matching, emptied again even after a failure, so that the one LaterFit
// keeps between calls is not disturbed.
bool CPlacementWalk::FitAbove(int level, int skip, int bound) {
  participants_.clear();
  for (int t = placed_.First(level); t < placed_.End(level); ++t)
    if (t != skip) participants_.push_back(t);
  bool fits = true;
  for (int t : participants_) {
    ++scratch_.stamp;
    if (!Augment(scratch_, t, participants_, level, bound)) {
      fits = false;
      break;
    }
  }
  for (int t : participants_) Unmatch(scratch_, t);
  return fits;
}

// Whether all tokens from this level on can have ducts of their own at once, given what is taken
// and the bound. Only pairs no longer allowed are dissolved, so a step of the walk usually repairs
// a few tokens; after a failure the partial matching stays valid for the next call.
bool CPlacementWalk::LaterFit(int level, int bound) {
  if (level >= placed_.LevelCount()) return true;
  const std::vector<int>& tokens = fromLevel_[static_cast<std::size_t>(level)];
  // What the last choice left of the matching stays where it is still allowed.
  for (int t : tokens) {
    const int duct = later_.tokenDuct[static_cast<std::size_t>(t)];
    if (duct >= 0 && !Eligible(t, duct, level, bound)) Unmatch(later_, t);
  }
  for (int t : tokens) {
    if (later_.tokenDuct[static_cast<std::size_t>(t)] >= 0) continue;
    ++later_.stamp;
    if (!Augment(later_, t, tokens, level, bound)) return false;
  }
  return true;
}

void CPlacementWalk::Candidates(int level, int after, std::vector<int>& out) {
  out.clear();
  const std::vector<int>& held = held_[static_cast<std::size_t>(level)];
  const int need = placed_.Count(level) - static_cast<int>(held.size()) - 1;
  const auto isFree = [&](int d) { return owner_[static_cast<std::size_t>(d)] == CDuctOccupancy::kFree; };
  if (placed_.uniform[static_cast<std::size_t>(level)]) {
    // Any duct with enough free ducts above it for the rest of the set.
    const std::vector<int>& ducts = placed_.tokens[static_cast<std::size_t>(placed_.First(level))].ducts;
    for (auto it = std::upper_bound(ducts.begin(), ducts.end(), after); it != ducts.end(); ++it)
      if (isFree(*it)) out.push_back(*it);
    // The last free ducts leave too few above them. With two more to pick after this one and 2, 5,
    // 7, 8, 9 free, the candidates are 2, 5 and 7.
    out.resize(out.size() > static_cast<std::size_t>(need) ? out.size() - static_cast<std::size_t>(need) : 0);
    return;
  }
  // CoverHeld and FitAbove are separate tests but suffice together: where one matching covers the
  // held ducts and another gives every other token a duct, a single matching does both.
  for (int t = placed_.First(level); t < placed_.End(level); ++t) {
    // The token lies in the next duct: the others take the held ducts and fit above it.
    if (!CoverHeld(level, t)) continue;
    const std::vector<int>& ducts = placed_.tokens[static_cast<std::size_t>(t)].ducts;
    const auto from = std::upper_bound(ducts.begin(), ducts.end(), after);
    auto to = ducts.end();
    if (need > 0 && from != ducts.end()) {
      // The others fit above fewer ducts the higher this one lies: the last that still fits.
      if (!FitAbove(level, t, *from)) continue;
      // With the token's ducts 4, 6, 9, 12 above the last pick and the others fitting above 6 but
      // not above 9, the middle falls on 9, then on 6, and the candidates end at 6.
      auto low = from, high = ducts.end();  // fits at *low; none known from high on
      while (high - low > 1) {
        const auto middle = low + (high - low) / 2;
        (FitAbove(level, t, *middle) ? low : high) = middle;
      }
      to = low + 1;
    }
    for (auto it = from; it != to; ++it)
      if (isFree(*it)) out.push_back(*it);
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

// Tests for a full matching without walking; expects every duct free. The bound of -1 lies below
// duct 0, so no duct is shut out.
bool CPlacementWalk::AnyPlacement() {
  const bool any = placed_.tokens.empty() || LaterFit(0, -1);
  Reset(later_);
  return any;
}

bool CPlacementWalk::Run(const std::function<bool()>& visit) {
  Reset(later_);
  return Walk(0, visit);
}

bool CPlacementWalk::Walk(int level, const std::function<bool()>& visit) {
  if (level == placed_.LevelCount()) return visit();
  held_[static_cast<std::size_t>(level)].clear();
  return Pick(level, -1, visit);
}

bool CPlacementWalk::Pick(int level, int after, const std::function<bool()>& visit) {
  std::vector<int>& held = held_[static_cast<std::size_t>(level)];
  const std::size_t chosen = held.size();
  if (static_cast<int>(chosen) == placed_.Count(level)) {
    // A token left matched here could block a free duct for the later sets, since LaterFit no
    // longer lists it and cannot move it.
    AssignLevel(level);
    // The level's tokens lie in its ducts now; the matching goes on with the later ones.
    for (int t = placed_.First(level); t < placed_.End(level); ++t) Unmatch(later_, t);
    return Walk(level + 1, visit);
  }
  std::vector<int>& candidates = candidates_[static_cast<std::size_t>(level)][chosen];
  Candidates(level, after, candidates);
  // Later tokens that may take every usable duct need only enough free ones; should these run
  // short, the later candidate lists come out empty.
  const bool checkLater = placed_.laterRestricted[static_cast<std::size_t>(level)] != 0;
  for (const int duct : candidates) {
    owner_[static_cast<std::size_t>(duct)] = static_cast<unsigned char>(level);
    held.push_back(duct);
    // A failed LaterFit only skips the deeper walk. A false from Pick is the visitor's stop,
    // passed straight up with this duct still marked and held, so the owner flags must be freed
    // before another walk.
    if ((!checkLater || LaterFit(level, duct)) && !Pick(level, duct, visit)) return false;
    held.pop_back();
    owner_[static_cast<std::size_t>(duct)] = CDuctOccupancy::kFree;
  }
  return true;
}

// True when every duct gets a token; tokens may be left over, as CoverHeld needs while the set is
// incomplete.
bool CPlacementWalk::CoverDucts(const std::vector<int>& tokens, const std::vector<int>& ducts) const {
  // Kuhn's matching from the ducts' side: each duct to a token of its own.
  std::vector<int> holder(tokens.size(), -1);
  std::vector<char> seen;
  std::function<bool(std::size_t)> place = [&](std::size_t d) {
    for (std::size_t i = 0; i < tokens.size(); ++i) {
      if (seen[i] || !placed_.Accepts(tokens[i], ducts[d])) continue;
      seen[i] = 1;
      if (holder[i] < 0 || place(static_cast<std::size_t>(holder[i]))) {
        holder[i] = static_cast<int>(d);
        return true;
      }
    }
    return false;
  };
  for (std::size_t d = 0; d < ducts.size(); ++d) {
    seen.assign(tokens.size(), 0);
    if (!place(d)) return false;
  }
  return true;
}

bool CPlacementWalk::PerfectMatch(const std::vector<int>& tokens, const std::vector<int>& ducts) const {
  return tokens.size() == ducts.size() && CoverDucts(tokens, ducts);
}

void CPlacementWalk::AssignLevel(int level) {
  const std::vector<int>& held = held_[static_cast<std::size_t>(level)];
  const int first = placed_.First(level), count = placed_.Count(level);
  if (placed_.uniform[static_cast<std::size_t>(level)]) {
    for (int i = 0; i < count; ++i) placed_.tokens[static_cast<std::size_t>(first + i)].token->duct = held[static_cast<std::size_t>(i)];
    return;
  }
  // Token by token, the lowest duct that leaves the rest a duct each: what a
  // search through every assignment in that order finds first.
  std::vector<int> freeDucts = held;
  // The last pick made sure that a full assignment exists, so each token finds a duct. If the
  // first token may take 3 or 5 and the second only 3, giving 3 to the first fails the match, and
  // it takes 5.
  for (int i = 0; i < count; ++i) {
    const int token = first + i;
    std::vector<int> rest;
    for (int t = token + 1; t < first + count; ++t) rest.push_back(t);
    for (std::size_t s = 0; s < freeDucts.size(); ++s) {
      if (!placed_.Accepts(token, freeDucts[s])) continue;
      std::vector<int> others = freeDucts;
      others.erase(others.begin() + static_cast<std::ptrdiff_t>(s));
      if (!PerfectMatch(rest, others)) continue;
      placed_.tokens[static_cast<std::size_t>(token)].token->duct = freeDucts[s];
      freeDucts = std::move(others);
      break;
    }
  }
}

// Whether the walk reaches the mirror image before this placement. Reads the held ducts of all
// levels, so it belongs in the visitor, when they are complete.
bool CPlacementWalk::MirrorComesFirst(const CDuctbank& ductbank) const {
  const int levels = placed_.LevelCount();
  std::vector<std::vector<int>> mirrored(static_cast<std::size_t>(levels));
  int differs = -1;
  for (int level = 0; level < levels; ++level) {
    std::vector<int>& image = mirrored[static_cast<std::size_t>(level)];
    for (int duct : held_[static_cast<std::size_t>(level)]) image.push_back(ductbank.MirrorDuct(duct));
    std::sort(image.begin(), image.end());
    // The walk orders placements by the first level whose sorted ducts differ. In one row of five
    // ducts, 0 and 1 mirror to 3 and 4, which come later; seen from 3 and 4, the image comes
    // first.
    if (differs < 0 && image != held_[static_cast<std::size_t>(level)]) {
      // The image comes later: this placement is the first of the two.
      if (image > held_[static_cast<std::size_t>(level)]) return false;
      differs = level;
    }
  }
  if (differs < 0) return false;  // its own image
  // The image is visited only where every set can be matched to its ducts.
  for (int level = 0; level < levels; ++level) {
    const std::vector<int>& image = mirrored[static_cast<std::size_t>(level)];
    for (int duct : image)
      if (!placed_.usable[static_cast<std::size_t>(duct)]) return false;
    std::vector<int> tokens;
    for (int t = placed_.First(level); t < placed_.End(level); ++t) tokens.push_back(t);
    // A set that cannot take its mirrored ducts means the walk never visits the image, so this
    // placement has no earlier twin.
    if (!PerfectMatch(tokens, image)) return false;
  }
  return true;
}

}  // namespace rovalin
