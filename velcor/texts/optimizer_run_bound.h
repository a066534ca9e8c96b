#pragma once
// The bounds of one run of the duct-bank optimiser, which rovalin keeps and
// the optimiser dialog states before a run: the most the run's files hold at
// any time (a large bank is rated in batches, each batch's deck and the
// steady-state engine's results), and the longest the engine is given to
// rate a bank's configurations (estimated from their number and the cables).

#include <QString>

namespace velcor::texts {

inline constexpr long long kOptimizerRunBytes = 256LL * 1024 * 1024;
inline constexpr long long kOptimizerRunMegabytes = kOptimizerRunBytes / (1024 * 1024);
inline constexpr int kOptimizerRunMinutes = 4;

inline QString OptimizerRunBoundText() {
  return QStringLiteral(
             "A large bank is rated in batches, its files holding at most %1\u00A0MB at a time (the deck and the "
             "engine's results); a bank whose placements would take the engine more than about %2\u00A0minutes to "
             "rate is refused with their count and the time they would take.")
      .arg(kOptimizerRunMegabytes)
      .arg(kOptimizerRunMinutes);
}

}  // namespace velcor::texts
