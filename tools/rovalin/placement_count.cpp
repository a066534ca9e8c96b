// The placements of a bank counted before any is built: a bank of 25 x 25
// ducts gives some 20 million configurations of one circuit, whose list
// outgrew the memory and whose deck and engine results no run holds.

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "platform/os/number_text.h"
#include "tools/rovalin/optimizer.h"

namespace rovalin {
namespace {

// n choose k, as a double (counts far past any integer are compared only).
double Choose(int n, int k) {
  if (k < 0 || k > n) return 0.0;
  double ways = 1.0;
  for (int i = 1; i <= k; ++i) ways = ways * (n - k + i) / i;
  return ways;
}

// Ducts that the same tokens may take are one class: a placement is counted
// by how many ducts of each class each token set takes, and whether its
// tokens can be matched to them depends on those numbers alone. Cases past
// kMostSteps are not worked through (the count is then unknown).
class PlacementCounter {
 public:
  static constexpr long long kMostSteps = 1'000'000;

  PlacementCounter(const COptimizer& optimizer, const std::vector<int>& usable) {
    const std::deque<CTokenSet>& sets = optimizer.tokenSets;
    need_.resize(sets.size());
    std::map<std::vector<char>, int> classOf;
    for (int d : usable) {
      std::vector<char> signature;
      for (std::size_t level = 0; level < sets.size(); ++level)
        for (const CToken& token : sets[level].tokens)
          if (!token.IsDependent()) signature.push_back(optimizer.TokenAccepts(token, d) ? 1 : 0);
      if (std::find(signature.begin(), signature.end(), 1) == signature.end()) continue;
      const auto [at, added] = classOf.emplace(signature, static_cast<int>(size_.size()));
      if (added) size_.push_back(0);
      ++size_[static_cast<std::size_t>(at->second)];
    }
    accepts_.resize(size_.size());
    for (const auto& [signature, c] : classOf) {
      std::size_t bit = 0;
      accepts_[static_cast<std::size_t>(c)].resize(sets.size());
      for (std::size_t level = 0; level < sets.size(); ++level) {
        for (const CToken& token : sets[level].tokens) {
          if (token.IsDependent()) continue;
          accepts_[static_cast<std::size_t>(c)][level].push_back(signature[bit++]);
        }
      }
    }
    open_.resize(sets.size());
    for (std::size_t level = 0; level < sets.size(); ++level) {
      need_[level] = sets[level].ductCount;
      for (std::size_t c = 0; c < size_.size(); ++c) {
        const std::vector<char>& tokens = accepts_[c][level];
        if (std::find(tokens.begin(), tokens.end(), 1) != tokens.end()) open_[level].push_back(static_cast<int>(c));
      }
    }
  }

  // The placements whose tokens can all be matched; negative when unknown.
  double Count() {
    std::vector<int> used(size_.size(), 0);
    const double count = CountFrom(0, used);
    return steps_ > kMostSteps ? -1.0 : count;
  }

 private:
  double CountFrom(std::size_t level, std::vector<int>& used) {
    if (level == need_.size()) return 1.0;
    // Keyed by the ducts taken so far alone: a key per class would grow with the bank.
    std::vector<std::pair<int, int>> taken;
    for (std::size_t c = 0; c < used.size(); ++c)
      if (used[c] > 0) taken.emplace_back(static_cast<int>(c), used[c]);
    const auto key = std::make_pair(level, std::move(taken));
    if (const auto found = memo_.find(key); found != memo_.end()) return found->second;
    std::vector<int> share(size_.size(), 0);
    const double count = Distribute(level, 0, need_[level], used, share);
    memo_.emplace(key, count);
    return count;
  }

  // Every way to take the level's ducts from its open classes, from the k-th on.
  double Distribute(std::size_t level, std::size_t k, int left, std::vector<int>& used, std::vector<int>& taken) {
    if (++steps_ > kMostSteps) return 0.0;
    if (left == 0) {
      if (!Matchable(level, taken)) return 0.0;
      double ways = 1.0;
      for (int c : open_[level]) ways *= Choose(size_[c] - used[c], taken[c]);
      for (int c : open_[level]) used[c] += taken[c];
      const double rest = CountFrom(level + 1, used);
      for (int c : open_[level]) used[c] -= taken[c];
      return ways * rest;
    }
    if (k == open_[level].size()) return 0.0;
    const int c = open_[level][k];
    double count = 0.0;
    for (int x = std::min(left, size_[c] - used[c]); x >= 0; --x) {
      taken[c] = x;
      count += Distribute(level, k + 1, left - x, used, taken);
      taken[c] = 0;
    }
    return count;
  }

  // Every token of the level gets one of the ducts taken (bipartite matching).
  bool Matchable(std::size_t level, const std::vector<int>& taken) const {
    std::vector<int> slotClass;
    for (int c : open_[level])
      for (int i = 0; i < taken[c]; ++i) slotClass.push_back(c);
    std::vector<int> holder(slotClass.size(), -1);
    const int tokens = need_[level];
    for (int t = 0; t < tokens; ++t) {
      std::vector<char> seen(slotClass.size(), 0);
      if (!Augment(level, t, slotClass, holder, seen)) return false;
    }
    return true;
  }

  bool Augment(std::size_t level, int token, const std::vector<int>& slotClass, std::vector<int>& holder,
               std::vector<char>& seen) const {
    for (std::size_t s = 0; s < slotClass.size(); ++s) {
      if (seen[s] || !accepts_[static_cast<std::size_t>(slotClass[s])][level][static_cast<std::size_t>(token)])
        continue;
      seen[s] = 1;
      if (holder[s] < 0 || Augment(level, holder[s], slotClass, holder, seen)) {
        holder[s] = token;
        return true;
      }
    }
    return false;
  }

  std::vector<int> need_;
  std::vector<int> size_;
  // accepts_[class][level][token]: the level's token may take a duct of the class.
  std::vector<std::vector<std::vector<char>>> accepts_;
  std::vector<std::vector<int>> open_;
  std::map<std::pair<std::size_t, std::vector<std::pair<int, int>>>, double> memo_;
  long long steps_ = 0;
};

}  // namespace

// A count with thousands apart: "20 281 350".
std::string CountText(double count) {
  const std::string digits = platform::os::FixedText(count, 0);
  const int length = static_cast<int>(digits.size());
  std::string text;
  for (int i = 0; i < length; ++i) {
    if (i > 0 && (length - i) % 3 == 0) text += ' ';
    text += digits[i];
  }
  return text;
}

bool COptimizer::TokenAccepts(const CToken& token, int duct) const {
  const CIntVector& allowed = cables[static_cast<std::size_t>(token.firstCable)].allowedDucts;
  return allowed.IsEmpty() || std::find(allowed.begin(), allowed.end(), duct) != allowed.end();
}

std::vector<char> COptimizer::OpenDucts(const CTokenSet& set) const {
  std::vector<char> open(static_cast<std::size_t>(ductbank.DuctCount()), 0);
  for (const CToken& token : set.tokens) {
    if (token.IsDependent()) continue;
    for (int d = 0; d < ductbank.DuctCount(); ++d)
      if (!open[static_cast<std::size_t>(d)] && TokenAccepts(token, d)) open[static_cast<std::size_t>(d)] = 1;
  }
  return open;
}

std::string COptimizer::RunBoundText() const {
  return "one run of the engine rates at most " + CountText(static_cast<double>(mostConfigurations)) +
         ", as each writes some " + CountText(static_cast<double>(configurationBytes)) +
         " bytes of deck and engine results and a run writes at most " +
         std::to_string(kLargestRunBytes / (1024 * 1024)) +
         " MB. Allow fewer ducts to the cables or use a smaller bank.";
}

bool COptimizer::CheckPlacementCount() {
  tooManyConfigurations = false;
  mostConfigurations = 0;
  configurationBytes = 0;
  placementCount = -1.0;
  placementBound = -1.0;
  if (tokenSets.empty() || cables.empty()) return true;
  // The shortest records each cable can take, with its line of bonding values.
  std::vector<int> usable;
  for (int d = 0; d < ductbank.DuctCount(); ++d)
    if (CDuctbank::IsUsable(ductbank.GetCentre(d))) usable.push_back(d);
  if (usable.empty()) return true;
  long long deckBytes = 3LL * cableTypes.GetSize();
  for (const CCable& cable : cables) {
    std::size_t shortest = std::string::npos;
    for (int d : usable) shortest = std::min(shortest, FormatEngineRecord(cable, d).size());
    deckBytes += static_cast<long long>(shortest) + 1;  // written with CR LF
  }
  const long long engineBytes =
      kEngineBytesPerConfiguration + kEngineBytesPerCable * static_cast<long long>(cables.size());
  configurationBytes = deckBytes + engineBytes;
  mostConfigurations =
      std::max(1LL, std::min(kLargestEngineDeckBytes / deckBytes, kLargestRunBytes / configurationBytes));

  placementCount = PlacementCounter(*this, usable).Count();
  // Unknown: the enumeration stops at the most a run rates, and says how many
  // placements there are at most (each set's open ducts, as if the others took none).
  if (placementCount < 0.0) {
    placementBound = 1.0;
    for (const CTokenSet& set : tokenSets) {
      const std::vector<char> open = OpenDucts(set);
      const auto openCount = std::count_if(usable.begin(), usable.end(), [&](int d) { return open[d] != 0; });
      placementBound *= Choose(static_cast<int>(openCount), set.ductCount);
    }
    return true;
  }
  // Mirror images leave fewer, at least half of them.
  const double fewest = eliminateDuplicates ? std::ceil(placementCount / 2.0) : placementCount;
  if (fewest <= static_cast<double>(mostConfigurations)) return true;
  AppendErrorLog("The duct bank gives " + CountText(placementCount) + " placements of the cables (at least " +
                 CountText(fewest) + " configurations to rate); " + RunBoundText());
  return false;
}

}  // namespace rovalin
