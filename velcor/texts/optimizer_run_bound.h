#pragma once
// The bounds of one run of the duct-bank optimiser, which rovalin keeps and
// the optimiser dialog states before a run: the most the run's files hold at
// any time (a large bank is rated in batches, each batch's deck and the
// steady-state engine's results), and the longest the engine is given to
// rate a bank's configurations (estimated from their number and the cables;
// unequally loaded cables keep the count of equally loaded ones, which takes longer).

#include <QString>

namespace velcor::texts {

inline constexpr long long kOptimizerRunBytes = 256LL * 1024 * 1024;
inline constexpr long long kOptimizerRunMegabytes = kOptimizerRunBytes / (1024 * 1024);
inline constexpr int kOptimizerRunMinutes = 4;

inline QString OptimizerRunBoundText() {
  return QStringLiteral(
             "A large bank is rated in batches, its files holding at most %1\u00A0MB at a time (the deck and the "
             "engine's results); a bank with more placements than the engine rates in about %2\u00A0minutes is "
             "refused with their count and the time they would take (as many placements of many unequally loaded "
             "cables take it longer).")
      .arg(kOptimizerRunMegabytes)
      .arg(kOptimizerRunMinutes);
}

}  // namespace velcor::texts
