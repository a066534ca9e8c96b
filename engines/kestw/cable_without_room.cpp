#include "engines/kestw/cable_without_room.h"

#include <array>
#include <utility>

#include "engines/common/channel.h"
#include "engines/common/record_format.h"
#include "engines/common/warning_code.h"
#include "engines/kestw/ampacity_iteration_steps.h"
#include "engines/kestw/cable_flags.h"
#include "engines/kestw/optimiser_mode.h"
#include "engines/kestw/status_records.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {

namespace {

NoRoomCause CauseOf(SteadyStateRun& run, int cable) {
  const CableWork& w = run.CABLE_WORK[static_cast<size_t>(cable)];
  const int mode = run.CONTROL_FLAGS[kIcMode];
  const bool buried = run.CONTROL_FLAGS[kIcInAir] == 0;
  // Only mode 2 gives currents; their heat without their dielectric loss.
  const double given = mode == 2 && buried ? MutualRiseWith(run, cable, mode, [&run](int k) {
    const CableWork& other = run.CABLE_WORK[static_cast<size_t>(k)];
    return other.fixedCurrent ? other.I2 : 0.0;
  }, false) : 0.0;
  const std::array<std::pair<double, NoRoomCause>, 3> rises{
      {{given, NoRoomCause::GivenCurrent}, {w.sourceRise, NoRoomCause::HeatSource}, {w.solarRise, NoRoomCause::Sun}}};
  std::pair<double, NoRoomCause> largest{0.0, NoRoomCause::NotKnown};
  for (const auto& rise : rises)
    if (rise.first > largest.first) largest = rise;
  return largest.second;
}

// The record after the 26031 of SSTATE.WRN: the cable's deck record and the
// cause, two I5 fields. Not in a network study, whose status records carry the
// case, nor in optimiser mode, where each configuration keeps one status line.
void NameCable(SteadyStateRun& run, int cable) {
  if (InNetworkStudy(run) || InOptimiserMode(run) || run.TRIAL_SOLVE) return;
  common::WriteRecord(common::kWarningUnit,
                      common::FormattedRecord().I(cable, 5).I(static_cast<int>(CauseOf(run, cable)), 5).Str());
}

}  // namespace

void ReportCableWithoutRoom(SteadyStateRun& run, int cable) {
  ReportWarningCode(run, kIterationLimitReached);
  NameCable(run, cable);
}

void NameCableLeftWithoutRoom(SteadyStateRun& run) {
  const int cable = run.ITERATION_SUMMARY.cableAboveLimit;
  if (cable != 0 && run.CABLE_WORK[static_cast<size_t>(cable)].I2 <= kNoRoomForCurrent) NameCable(run, cable);
}

}  // namespace engines::kestw
