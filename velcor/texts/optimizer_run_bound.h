#pragma once
// The most one run of the duct-bank optimiser writes: its deck and the
// steady-state engine's results (the engine's report the largest). The
// optimiser refuses a bank whose configurations would write more, and the
// optimiser dialog says so before a run.

#include <QString>

namespace velcor::texts {

inline constexpr long long kOptimizerRunBytes = 1024LL * 1024 * 1024;
inline constexpr long long kOptimizerRunMegabytes = kOptimizerRunBytes / (1024 * 1024);

inline QString OptimizerRunBoundText() {
  return QStringLiteral(
             "A run writes at most %1\u00A0MB of files (the deck and the engine's results); a bank whose "
             "placements need more is refused with their count.")
      .arg(kOptimizerRunMegabytes);
}

}  // namespace velcor::texts
