// The placements of a bank counted before any is built: a bank of 25 x 25
// ducts gives some 20 million configurations of one circuit, whose list
// outgrew the memory and whose deck no engine run reads.

#include <algorithm>
#include <cmath>
#include <string>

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

}  // namespace

bool COptimizer::CheckPlacementCount() {
  tooManyConfigurations = false;
  mostConfigurations = 0;
  configurationBytes = 0;
  if (tokenSets.empty() || cables.empty()) return true;
  // The shortest records each cable can take, and its line of bonding values.
  std::vector<int> usable;
  for (int d = 0; d < ductbank.DuctCount(); ++d)
    if (CDuctbank::IsUsable(ductbank.GetCentre(d))) usable.push_back(d);
  if (usable.empty()) return true;
  for (const CCable& cable : cables) {
    std::size_t shortest = std::string::npos;
    for (int d : usable) shortest = std::min(shortest, FormatEngineRecord(cable, d).size());
    configurationBytes += static_cast<long long>(shortest) + 1;  // written with CR LF
  }
  mostConfigurations = std::max(1LL, kLargestEngineDeckBytes / configurationBytes);

  // Every way to give each token set its ducts, in turn from the free ducts left.
  double placements = 1.0;
  int free = static_cast<int>(usable.size());
  for (const CTokenSet& set : tokenSets) {
    placements *= Choose(free, set.ductCount);
    free -= set.ductCount;
  }
  // Ducts a cable may not take, and mirror images, leave fewer; where every
  // duct is allowed, at least half the placements are configurations.
  const bool everyDuctAllowed =
      std::all_of(cables.begin(), cables.end(), [](const CCable& cable) { return cable.allowedDucts.IsEmpty(); });
  if (!everyDuctAllowed) return true;
  const double fewest = eliminateDuplicates ? std::ceil(placements / 2.0) : placements;
  if (fewest <= static_cast<double>(mostConfigurations)) return true;
  AppendErrorLog("The duct bank gives " + CountText(placements) + " placements of the cables (at least " +
                 CountText(fewest) + " configurations to rate); one run of the engine rates at most " +
                 CountText(static_cast<double>(mostConfigurations)) + " (" +
                 std::to_string(kLargestEngineDeckBytes / (1024 * 1024)) +
                 " MB of deck). Allow fewer ducts to the cables or use a smaller bank.");
  return false;
}

}  // namespace rovalin
