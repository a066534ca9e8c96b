#include "engines/kestw/optimiser_mode.h"

#include <span>
#include <vector>

#include "engines/common/channel.h"
#include "engines/common/list_read.h"
#include "engines/common/record_format.h"
#include "engines/common/work_path.h"
#include "engines/kestw/cable_flags.h"
#include "engines/kestw/file_set.h"
#include "engines/kestw/iteration_state.h"
#include "engines/kestw/optimiser_outcome.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {

namespace {

using common::BUILD_WORK_PATH;

constexpr int kOptimiserPrintLevel = 10;
constexpr int kValuesPerLine = 45;

// One D2PCOPT.DAT record: the bonding arrangement of cable types 1..NTYPES.
void ReadConfiguration(SteadyStateRun& run) {
  const int types = run.CaseGeneralData.NTYPES;
  std::vector<int> bonding(static_cast<size_t>(types > 0 ? types : 0), 0);
  common::ReadList(unit::kOptimiserConfigurations, std::span<int>(bonding));
  for (int type = 1; type <= types; ++type)
    run.DESIGN_FLAGS[static_cast<size_t>(type)][kFlagBonding] = bonding[static_cast<size_t>(type - 1)];
}

// The current of a circuit as the last pass left it: that of its first cable.
double CircuitCurrent(SteadyStateRun& run, int circuit) {
  for (int cable = 1; cable <= run.CaseGeneralData.NCAB; ++cable)
    if (run.CCT_NO[static_cast<size_t>(cable)] == circuit) return run.CABLE_WORK[static_cast<size_t>(cable)].I;
  return 0.0;
}

ConfigurationOutcome OutcomeOf(const SteadyStateRun& run) {
  const IterationSummary& summary = run.ITERATION_SUMMARY;
  if (summary.reachedLimit) return ConfigurationOutcome::kNotConverged;
  if (summary.cableAboveLimit) return ConfigurationOutcome::kCableAboveItsLimit;
  return ConfigurationOutcome::kRated;
}

// A file of an earlier run (or case) is deleted before the first line.
void Recreate(int channel, const char* name) {
  if (common::IsChannelOpen(channel)) common::CloseChannel(channel);
  common::OpenChannel(channel, BUILD_WORK_PATH(name), common::OpenStatus::Recreated);
}

}  // namespace

bool InOptimiserMode(const SteadyStateRun& run) { return run.CONTROL_FLAGS[kIcPrintLevel] >= kOptimiserPrintLevel; }

void SET_UP_OPTIMISER(SteadyStateRun& run, OptimiserConfigurations& configurations) {
  Recreate(unit::kOptimiserResults, kOptimiserResultFile);
  Recreate(unit::kOptimiserStatus, kOptimiserStatusFile);

  if (common::IsChannelOpen(unit::kOptimiserConfigurations)) common::CloseChannel(unit::kOptimiserConfigurations);
  common::OpenChannel(unit::kOptimiserConfigurations, BUILD_WORK_PATH(kOptimiserConfigurationFile),
                      common::OpenStatus::Created);
  configurations = OptimiserConfigurations{};
  common::ReadList(unit::kOptimiserConfigurations, configurations.count);
  ReadConfiguration(run);
}

void WRITE_CONFIGURATION_RESULT(SteadyStateRun& run) {
  common::FormattedRecord line;
  for (int circuit = 1; circuit <= run.NCIRC; ++circuit) {
    line.F(CircuitCurrent(run, circuit), 8, 2).Text(",");
    if (circuit % kValuesPerLine == 0 || circuit == run.NCIRC) {
      common::WriteRecord(unit::kOptimiserResults, line.Str());
      line = common::FormattedRecord();
    }
  }
  common::WriteRecord(unit::kOptimiserStatus,
                      common::FormattedRecord().I(static_cast<int>(OutcomeOf(run)), 5).Str());
}

bool NEXT_CONFIGURATION(SteadyStateRun& run, OptimiserConfigurations& configurations) {
  ++configurations.counter;
  if (configurations.counter >= configurations.count) return false;
  ReadConfiguration(run);
  return true;
}

}  // namespace engines::kestw
