// The placements of a bank counted before any is built: a bank of 25 x 25
// ducts gives some 20 million configurations of one circuit, more than the
// engine rates in reasonable time or the window lists.

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "platform/os/number_text.h"
#include "tools/rovalin/duct_class_count.h"
#include "tools/rovalin/optimizer.h"
#include "tools/rovalin/placement_walk.h"

namespace rovalin {
namespace {

// Counts past this are shown by their size alone: a double holds them no longer exactly.
constexpr double kLargestExactCount = 1e15;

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
// kMostSteps are not worked through (the count is then unknown, and bounds
// decide).
class PlacementCounter {
 public:
  static constexpr long long kMostSteps = 200'000;

  explicit PlacementCounter(const CPlacedTokens& placed) {
    const int levels = placed.LevelCount();
    need_.resize(static_cast<std::size_t>(levels));
    std::map<std::vector<char>, int> classOf;
    for (int d : placed.usableDucts) {
      std::vector<char> signature;
      for (const CPlacedToken& token : placed.tokens) signature.push_back(token.accepts[static_cast<std::size_t>(d)]);
      if (std::find(signature.begin(), signature.end(), 1) == signature.end()) continue;
      const auto [at, added] = classOf.emplace(signature, static_cast<int>(size_.size()));
      if (added) size_.push_back(0);
      ++size_[static_cast<std::size_t>(at->second)];
    }
    accepts_.resize(size_.size());
    for (const auto& [signature, c] : classOf) {
      accepts_[static_cast<std::size_t>(c)].resize(static_cast<std::size_t>(levels));
      for (int level = 0; level < levels; ++level)
        for (int t = placed.First(level); t < placed.End(level); ++t)
          accepts_[static_cast<std::size_t>(c)][static_cast<std::size_t>(level)].push_back(signature[static_cast<std::size_t>(t)]);
    }
    open_.resize(static_cast<std::size_t>(levels));
    for (int level = 0; level < levels; ++level) {
      need_[static_cast<std::size_t>(level)] = placed.Count(level);
      for (std::size_t c = 0; c < size_.size(); ++c) {
        const std::vector<char>& tokens = accepts_[c][static_cast<std::size_t>(level)];
        if (std::find(tokens.begin(), tokens.end(), 1) != tokens.end())
          open_[static_cast<std::size_t>(level)].push_back(static_cast<int>(c));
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

// log10 of n choose k.
double LogChoose(int n, int k) {
  if (k < 0 || k > n) return -HUGE_VAL;
  return (std::lgamma(n + 1.0) - std::lgamma(k + 1.0) - std::lgamma(n - k + 1.0)) / std::log(10.0);
}

// 10 to the power, or infinity past what a double holds.
double PowerOfTen(double exponent) { return exponent > 300.0 ? HUGE_VAL : std::pow(10.0, exponent); }

}  // namespace

std::string CountText(double count, bool roundDown) {
  if (!(count < kLargestExactCount)) {
    if (!std::isfinite(count)) return "more than 10^300";
    // "about 2.5 x 10^17": the leading digits and the power of ten.
    const int power = static_cast<int>(std::floor(std::log10(count)));
    double leading = count / std::pow(10.0, power);
    leading = (roundDown ? std::floor(leading * 10.0) : std::round(leading * 10.0)) / 10.0;
    return std::string(roundDown ? "" : "about ") + platform::os::FixedText(leading, 1) + " x 10^" +
           std::to_string(power);
  }
  const std::string digits = platform::os::FixedText(count, 0);
  const int length = static_cast<int>(digits.size());
  std::string text;
  for (int i = 0; i < length; ++i) {
    if (i > 0 && (length - i) % 3 == 0) text += ' ';
    text += digits[i];
  }
  return text;
}

std::string DurationText(double seconds, bool atLeast) {
  const auto text = [&](double value, const char* unit) {
    const double whole = std::max(1.0, atLeast ? std::floor(value) : std::round(value));
    return std::string(atLeast ? "at least " : "about ") + CountText(whole) + " " + unit + (whole == 1.0 ? "" : "s");
  };
  const double minutes = seconds / 60.0, hours = minutes / 60.0, days = hours / 24.0, years = days / 365.25;
  if (minutes < 90.0) return text(minutes, "minute");
  if (hours < 48.0) return text(hours, "hour");
  if (days < 730.0) return text(days, "day");
  if (years < 1e6) return text(years, "year");
  return "more than a million years";
}

double COptimizer::EngineSeconds(double configurationCount) const {
  const double n = static_cast<double>(cables.size());
  const double pairs = loadingMode == 2 ? kEngineMicrosecondsPerUnequallyLoadedPair * n * n : 0.0;
  return configurationCount * (kEngineMicrosecondsPerConfiguration + kEngineMicrosecondsPerCable * n + pairs) / 1e6;
}

long long COptimizer::MostConfigurations() const {
  // The count earlier releases rated at most, whatever the loading: a finer
  // estimate of the engine's time refuses no bank they rated.
  const double most = kLongestRunSeconds * 1e6 / (kEngineMicrosecondsPerConfiguration +
                                                   kEngineMicrosecondsPerCable * static_cast<double>(cables.size()));
  return std::max(1LL, static_cast<long long>(most));
}

std::string COptimizer::RunBoundText() const {
  const long long minutes = std::max(1LL, std::llround(EngineSeconds(static_cast<double>(mostConfigurations)) / 60.0));
  return "the optimizer rates at most " + CountText(static_cast<double>(mostConfigurations)) +
         " configurations of these " + std::to_string(cables.size()) + " cables, some " + std::to_string(minutes) +
         " minutes of the engine. Allow fewer ducts to the cables or use a smaller bank.";
}

namespace {

// "at least 2 500 000", or past what a double holds "more than 10^300" alone.
std::string AtLeastText(double count) {
  return std::isfinite(count) ? "at least " + CountText(count, true) : CountText(count);
}

}  // namespace

// Each placement is one way to give every token its own allowed duct, up to
// the order of a set's tokens among its ducts; the tokens taken from the
// fewest ducts first, each has at least its ducts less those taken before.
double COptimizer::PlacementLowerBound() const {
  std::vector<int> choices;
  for (const CPlacedToken& token : placedTokens.tokens) choices.push_back(static_cast<int>(token.ducts.size()));
  std::sort(choices.begin(), choices.end());
  double exponent = 0.0;
  for (std::size_t i = 0; i < choices.size(); ++i) {
    const int left = choices[i] - static_cast<int>(i);
    if (left <= 0) return 0.0;
    exponent += std::log10(static_cast<double>(left));
  }
  for (int level = 0; level < placedTokens.LevelCount(); ++level)
    exponent -= std::lgamma(placedTokens.Count(level) + 1.0) / std::log(10.0);
  return exponent < 0.0 ? 1.0 : std::floor(PowerOfTen(exponent));
}

// Each set's open ducts as if the others took none.
double COptimizer::PlacementUpperBound() const {
  double exponent = 0.0;
  for (int level = 0; level < placedTokens.LevelCount(); ++level) {
    int open = 0;
    for (int d : placedTokens.usableDucts) {
      for (int t = placedTokens.First(level); t < placedTokens.End(level); ++t) {
        if (!placedTokens.Accepts(t, d)) continue;
        ++open;
        break;
      }
    }
    exponent += LogChoose(open, placedTokens.Count(level));
  }
  // Rounded up past the last digits' error alone (120^6 came out 2 985 984 000 001).
  return std::ceil(PowerOfTen(exponent) * (1.0 - 1e-12));
}

double COptimizer::FewestConfigurations(double placements) const {
  // Mirror images leave fewer, at least half of them.
  return eliminateDuplicates ? std::ceil(placements / 2.0) : placements;
}

bool COptimizer::CheckPlacementCount() {
  tooManyConfigurations = false;
  noPlacement = false;
  mostConfigurations = 0;
  placementCount = -1.0;
  placementBound = -1.0;
  if (tokenSets.empty() || cables.empty()) return true;
  placedTokens.Build(*this);
  // Too few usable ducts: the enumeration says so.
  if (static_cast<int>(placedTokens.tokens.size()) > static_cast<int>(placedTokens.usableDucts.size())) return true;
  mostConfigurations = MostConfigurations();
  occupancy.Init(ductbank);
  if (!CPlacementWalk(placedTokens, occupancy.owner).AnyPlacement()) {
    noPlacement = true;
    AppendErrorLog("No placement of the cables fits their allowed ducts: allow more ducts to the cables.");
    return false;
  }
  const std::string most = RunBoundText();
  // Counted by duct classes where the sets' needs keep that short, else by the
  // ducts each set takes of each class.
  placementCount = CountPlacementsByDuctClasses(placedTokens);
  if (placementCount < 0.0) placementCount = PlacementCounter(placedTokens).Count();
  if (placementCount >= 0.0) {
    const double fewest = FewestConfigurations(placementCount);
    if (fewest <= static_cast<double>(mostConfigurations)) return true;
    AppendErrorLog("The duct bank gives " + CountText(placementCount) + " placements of the cables (" +
                   AtLeastText(fewest) + " configurations to rate), which would take the engine " +
                   DurationText(EngineSeconds(fewest)) + "; " + most);
    return false;
  }
  // Not worked through: refused at once where there are surely too many, else
  // the enumeration stops at the most a run rates.
  const double lower = PlacementLowerBound();
  const double fewest = FewestConfigurations(lower);
  if (fewest > static_cast<double>(mostConfigurations)) {
    AppendErrorLog("The duct bank gives " + AtLeastText(lower) + " placements of the cables (" + AtLeastText(fewest) +
                   " configurations to rate), which would take the engine " +
                   DurationText(EngineSeconds(fewest), true) + "; " + most);
    return false;
  }
  placementBound = PlacementUpperBound();
  return true;
}

}  // namespace rovalin
