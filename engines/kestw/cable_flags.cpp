/*
 * Fills the run state with a case's integer switches, reading the control record first and then
 * one flag record per design from the same unit. Along the way it gathers the load-step results
 * for the caller and overrides one bonding choice, so code that reads DESIGN_FLAGS afterwards sees
 * the corrected value.
 */
#include "engines/kestw/cable_flags.h"
#include "engines/kestw/design_kinds.h"

#include <span>

#include "engines/common/list_read.h"
#include "engines/common/run_time_error.h"
#include "engines/kestw/file_set.h"
#include "engines/kestw/status_records.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {


namespace {

constexpr int kPipeTypeBondingCorrected = 26000;

bool SinglePointOrCrossBonded(int bonding) { return bonding >= 3 && bonding <= 6; }

}  // namespace

void READ_CABLE_FLAGS(SteadyStateRun& run, int designCount, int& loadStepsWanted, int& largestLoadStepCount) {
  // Checked before any reading because the count bounds the row index d; 0 passes and reads the
  // control record alone.
  if (designCount < 0 || designCount > kMaxDesigns)
    common::StopOnFileError(unit::kControlFlags, "D1PC.TXT",
                            "number of cable designs outside 0.." + std::to_string(kMaxDesigns));

  // Items 1..19 from the first, then flags 1..30 of each design from the first.
  common::ReadList(unit::kControlFlags, std::span<int>(&run.CONTROL_FLAGS[kIcPrintFlag], kControlItems));
  loadStepsWanted = 0;
  // Starts at 1, so designs without load steps still yield one; flag values 0, 4 and 2 give 4.
  largestLoadStepCount = 1;
  for (int d = 1; d <= designCount; ++d) {
    auto& flags = run.DESIGN_FLAGS[static_cast<size_t>(d)];
    // The span starts at element 1, so flag numbers serve directly as indexes and element 0 is not
    // filled.
    common::ReadList(unit::kControlFlags, std::span<int>(&flags[kFlagConductorMaterial], kDesignFlags),
                     run.DESIGN_EXTRA[static_cast<size_t>(d)]);
    if (flags[kFlagLoadSteps] > 0) {
      loadStepsWanted = 1;
      largestLoadStepCount = std::max(largestLoadStepCount, flags[kFlagLoadSteps]);
    }
    if (SinglePointOrCrossBonded(flags[kFlagBonding]) && IsPipeType(flags)) {
      ReportWarningCode(run, kPipeTypeBondingCorrected);
      // Written through the reference, so the correction stays in the stored row.
      flags[kFlagBonding] = 1;
    }
  }
}

}  // namespace engines::kestw
