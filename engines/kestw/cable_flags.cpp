#include "engines/kestw/cable_flags.h"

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
bool IsPipeTypeInstallation(int installationKind) { return installationKind > 4; }

}  // namespace

void READ_CABLE_FLAGS(SteadyStateRun& run, int designCount, int& loadStepsWanted, int& largestLoadStepCount) {
  if (designCount < 0 || designCount > kMaxDesigns)
    common::StopOnFileError(unit::kControlFlags, "D1PC.TXT",
                            "number of cable designs outside 0.." + std::to_string(kMaxDesigns));

  common::ReadList(unit::kControlFlags, std::span<int>(&run.CONTROL_FLAGS[1], kControlItems));
  loadStepsWanted = 0;
  largestLoadStepCount = 1;
  for (int d = 1; d <= designCount; ++d) {
    auto& flags = run.DESIGN_FLAGS[static_cast<size_t>(d)];
    common::ReadList(unit::kControlFlags, std::span<int>(&flags[1], kDesignFlags),
                     run.DESIGN_EXTRA[static_cast<size_t>(d)]);
    if (flags[28] > 0) {
      loadStepsWanted = 1;
      largestLoadStepCount = std::max(largestLoadStepCount, flags[28]);
    }
    if (SinglePointOrCrossBonded(flags[13]) && IsPipeTypeInstallation(flags[22])) {
      ReportWarningCode(run, kPipeTypeBondingCorrected);
      flags[13] = 1;
    }
  }
}

}  // namespace engines::kestw
