#include "tools/rovalin/duct_class_count.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "tools/rovalin/placed_tokens.h"

namespace rovalin {
namespace {

// Ducts whose tokens of every level accept alike form a class. The count
// carries, for every level, how many ducts it took of each kind its own tokens
// accept (a single number where they all accept alike): at most
// (need + 1)^kinds per level, whatever the size of the bank. Whether a
// level's tokens can be matched to its ducts depends on those numbers alone.
class DuctClassCounter {
 public:
  // Past this many steps, or states carried at once, the count gives up (a
  // tenth of a second at most: sets each held to ducts of their own give
  // states without end, and the bounds decide them at once).
  static constexpr long long kMostSteps = 1'000'000;
  static constexpr std::size_t kMostStates = 20'000;
  // A level's kinds are masks of its tokens.
  static constexpr int kMostTokensOfALevel = 64;

  explicit DuctClassCounter(const CPlacedTokens& placed) : placed_(placed) {}

  double Count() {
    const int levels = placed_.LevelCount();
    for (int level = 0; level < levels; ++level)
      if (placed_.Count(level) > kMostTokensOfALevel) return -1.0;
    BuildClasses();
    const std::vector<std::size_t> order = ClassOrder();
    // The last class of each level in that order: past it, the level is done.
    std::vector<std::vector<int>> doneAfter(order.size());
    std::vector<int> seen(static_cast<std::size_t>(levels), -1);
    for (std::size_t i = 0; i < order.size(); ++i)
      for (int slot : classSlots_[order[i]]) seen[static_cast<std::size_t>(slotLevel_[static_cast<std::size_t>(slot)])] = static_cast<int>(i);
    for (int level = 0; level < levels; ++level) {
      if (placed_.Count(level) == 0) continue;  // its tokens all lie with others'
      if (seen[static_cast<std::size_t>(level)] < 0) return 0.0;  // no duct for it
      doneAfter[static_cast<std::size_t>(seen[static_cast<std::size_t>(level)])].push_back(level);
    }
    std::unordered_map<std::string, double> counts{{std::string(slotLevel_.size(), '\0'), 1.0}};
    for (std::size_t i = 0; i < order.size(); ++i) {
      const std::size_t c = order[i];
      std::unordered_map<std::string, double> next;
      for (const auto& [state, ways] : counts) {
        std::string taken = state;
        if (!Distribute(c, 0, classSize_[c], ways, taken, next)) return -1.0;
      }
      counts = FinishLevels(std::move(next), doneAfter[i]);
      if (counts.size() > kMostStates) return -1.0;
    }
    double total = 0.0;
    for (const auto& [state, ways] : counts) total += ways;
    return total;
  }

 private:
  void BuildClasses() {
    const int levels = placed_.LevelCount();
    std::map<std::vector<std::uint64_t>, std::size_t> classOf;
    std::vector<std::map<std::uint64_t, int>> slotOf(static_cast<std::size_t>(levels));
    for (int d : placed_.usableDucts) {
      std::vector<std::uint64_t> masks(static_cast<std::size_t>(levels), 0);
      bool accepted = false;
      for (int level = 0; level < levels; ++level) {
        for (int t = placed_.First(level); t < placed_.End(level); ++t)
          if (placed_.Accepts(t, d)) masks[static_cast<std::size_t>(level)] |= std::uint64_t{1} << (t - placed_.First(level));
        accepted = accepted || masks[static_cast<std::size_t>(level)] != 0;
      }
      if (!accepted) continue;
      const auto [at, added] = classOf.emplace(masks, classSize_.size());
      if (added) classSize_.push_back(0);
      ++classSize_[at->second];
    }
    classSlots_.resize(classSize_.size());
    for (const auto& [masks, c] : classOf) {
      for (int level = 0; level < levels; ++level) {
        const std::uint64_t mask = masks[static_cast<std::size_t>(level)];
        if (mask == 0) continue;
        auto& slots = slotOf[static_cast<std::size_t>(level)];
        const auto [at, added] = slots.emplace(mask, static_cast<int>(slotLevel_.size()));
        if (added) {
          slotLevel_.push_back(level);
          slotMask_.push_back(mask);
        }
        classSlots_[c].push_back(at->second);
      }
    }
    levelSlots_.resize(static_cast<std::size_t>(levels));
    for (std::size_t s = 0; s < slotLevel_.size(); ++s)
      levelSlots_[static_cast<std::size_t>(slotLevel_[s])].push_back(static_cast<int>(s));
  }

  int Taken(const std::string& state, int level) const {
    int taken = 0;
    for (int s : levelSlots_[static_cast<std::size_t>(level)]) taken += static_cast<unsigned char>(state[static_cast<std::size_t>(s)]);
    return taken;
  }

  // Every way to give the class's `left` ducts to its levels from the k-th on
  // (each taking no more than it still needs, the rest staying free).
  bool Distribute(std::size_t c, std::size_t k, int left, double ways, std::string& state,
                  std::unordered_map<std::string, double>& next) {
    if (++steps_ > kMostSteps) return false;
    if (k == classSlots_[c].size()) {
      next[state] += ways;
      return next.size() <= kMostStates;
    }
    const int slot = classSlots_[c][k];
    const int level = slotLevel_[static_cast<std::size_t>(slot)];
    const int room = placed_.Count(level) - Taken(state, level);
    double choose = 1.0;  // left choose x
    for (int x = 0; x <= left && x <= room; ++x) {
      if (x > 0) choose = choose * (left - x + 1) / x;
      state[static_cast<std::size_t>(slot)] = static_cast<char>(state[static_cast<std::size_t>(slot)] + x);
      const bool done = Distribute(c, k + 1, left - x, ways * choose, state, next);
      state[static_cast<std::size_t>(slot)] = static_cast<char>(state[static_cast<std::size_t>(slot)] - x);
      if (!done) return false;
    }
    return true;
  }

  // Classes that few levels' tokens accept come first, those of one such
  // level together, so that a level is done early and its numbers dropped.
  std::vector<std::size_t> ClassOrder() const {
    std::vector<int> classesOf(static_cast<std::size_t>(placed_.LevelCount()), 0);
    for (const std::vector<int>& slots : classSlots_)
      for (int slot : slots) ++classesOf[static_cast<std::size_t>(slotLevel_[static_cast<std::size_t>(slot)])];
    std::vector<std::pair<std::pair<int, int>, std::size_t>> keyed;
    for (std::size_t c = 0; c < classSlots_.size(); ++c) {
      std::pair<int, int> narrowest{1 << 30, 0};
      for (int slot : classSlots_[c]) {
        const int level = slotLevel_[static_cast<std::size_t>(slot)];
        narrowest = std::min(narrowest, std::make_pair(classesOf[static_cast<std::size_t>(level)], level));
      }
      keyed.push_back({narrowest, c});
    }
    std::sort(keyed.begin(), keyed.end());
    std::vector<std::size_t> order;
    for (const auto& entry : keyed) order.push_back(entry.second);
    return order;
  }

  // The levels that no later class serves: a state where one of them did not
  // take a duct for each token, or cannot match them, goes; the others forget
  // the level's numbers, so that they merge.
  std::unordered_map<std::string, double> FinishLevels(std::unordered_map<std::string, double> counts,
                                                       const std::vector<int>& levels) {
    if (levels.empty()) return counts;
    std::unordered_map<std::string, double> kept;
    for (const auto& [state, ways] : counts) {
      bool complete = true;
      for (int level : levels)
        complete = complete && Taken(state, level) == placed_.Count(level) && Matchable(state, level);
      if (!complete) continue;
      std::string merged = state;
      for (int level : levels)
        for (int slot : levelSlots_[static_cast<std::size_t>(level)]) merged[static_cast<std::size_t>(slot)] = 0;
      kept[merged] += ways;
    }
    return kept;
  }

  bool Matchable(const std::string& state, int level) {
    const std::vector<int>& slots = levelSlots_[static_cast<std::size_t>(level)];
    std::string key(1, static_cast<char>(level));
    for (int s : slots) key += state[static_cast<std::size_t>(s)];
    if (const auto found = matchable_.find(key); found != matchable_.end()) return found->second;
    std::vector<std::uint64_t> ducts;
    for (int s : slots)
      for (int i = 0; i < static_cast<unsigned char>(state[static_cast<std::size_t>(s)]); ++i)
        ducts.push_back(slotMask_[static_cast<std::size_t>(s)]);
    std::vector<int> holder(ducts.size(), -1);
    bool matched = true;
    for (int token = 0; token < placed_.Count(level) && matched; ++token) {
      std::vector<char> seen(ducts.size(), 0);
      matched = Augment(token, ducts, holder, seen);
    }
    matchable_.emplace(key, matched);
    return matched;
  }

  static bool Augment(int token, const std::vector<std::uint64_t>& ducts, std::vector<int>& holder,
                      std::vector<char>& seen) {
    for (std::size_t d = 0; d < ducts.size(); ++d) {
      if (seen[d] || !(ducts[d] >> token & 1)) continue;
      seen[d] = 1;
      if (holder[d] < 0 || Augment(holder[d], ducts, holder, seen)) {
        holder[d] = token;
        return true;
      }
    }
    return false;
  }

  const CPlacedTokens& placed_;
  std::vector<int> classSize_;
  // Per class, the slots of the levels that accept it; per slot, its level and the mask of its kind.
  std::vector<std::vector<int>> classSlots_;
  std::vector<int> slotLevel_;
  std::vector<std::uint64_t> slotMask_;
  std::vector<std::vector<int>> levelSlots_;
  std::unordered_map<std::string, bool> matchable_;
  long long steps_ = 0;
};

}  // namespace

double CountPlacementsByDuctClasses(const CPlacedTokens& placed) { return DuctClassCounter(placed).Count(); }

}  // namespace rovalin
