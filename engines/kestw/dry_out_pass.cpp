#include "engines/kestw/dry_out_pass.h"

#include "engines/common/channel.h"
#include "engines/kestw/file_set.h"
#include "engines/kestw/status_records.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {

namespace {

constexpr double kRiseOverAmbient = 10.0;  // deg C
constexpr double kHighestCritical = 90.0;  // deg C, not reached
constexpr double kDefaultCritical = 80.0;  // deg C

}  // namespace

void CHECK_CRITICAL_TEMPERATURE(SteadyStateRun& run) {
  CaseRecord& c = run.CaseGeneralData;
  if (c.TCRIT <= c.AMBIENT) {
    ReportWarningCode(run, kCriticalNotAboveAmbient);
    c.TCRIT = c.AMBIENT + kRiseOverAmbient;
  }
  // On the corrected value, so an ambient of 85 gives both codes.
  if (c.TCRIT >= kHighestCritical) {
    ReportWarningCode(run, kCriticalTooHigh);
    c.TCRIT = kDefaultCritical;
  }
}

void START_DRY_OUT_PASS(SteadyStateRun& run) {
  run.NU = run.CaseGeneralData.RHDX / run.CaseGeneralData.RHOS;
  run.PASSFLAG = 1;
  run.CaseGeneralData.MIGFLAG = 0;
  for (int scratch = unit::kInstallationCopy; scratch <= unit::kMaterialsCopy; ++scratch) common::RewindChannel(scratch);
}

}  // namespace engines::kestw
