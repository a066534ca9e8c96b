#include "engines/kestw/standing_voltages.h"

#include <memory>
#include <string>
#include <vector>

#include "engines/common/channel.h"
#include "engines/common/record_format.h"
#include "engines/kestw/design_kinds.h"
#include "engines/kestw/file_set.h"
#include "engines/kestw/metallic_network_solution.h"
#include "engines/kestw/network_result_records.h"
#include "engines/kestw/status_records.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {

namespace {

using common::FormattedRecord;

constexpr double kVoltsPerThousandFeet = 304.8;

bool SinglePointBonded(int bonding) { return bonding == 3 || bonding == 4 || bonding == 11; }

int BondingOf(const SteadyStateRun& run, int type) { return FlagsOfType(run, type)[kFlagBonding]; }

bool VoltagesWanted(const SteadyStateRun& run) {
  bool trigger = false;
  for (int cable = 1; cable <= run.CaseGeneralData.NCAB; ++cable) {
    const int bonding = BondingOf(run, run.CABLE_TYPE[cable]);
    if (SinglePointBonded(bonding)) trigger = bonding == BondingOf(run, 1);
  }
  return trigger;
}

void Line(std::string_view text) { common::WriteRecord(unit::kReport, text); }

void WriteHeading(bool feet) {
  Line("");
  Line("       STANDING VOLTAGES FOR SINGLE-CORE");
  Line("  SINGLE-POINT BONDED SHEATHS/CONCENTRIC NEUTRALS");
  Line("");
  Line(FormattedRecord().X(10).Text("CABLE").X(10).Text("SHEATH/CON.NEUTRAL VOLTAGE").Str());
  if (feet) {
    Line(FormattedRecord().X(12).Text("NO").X(13).Text("VOLTS/1000 Ft").X(5).Text("ANGLE").Str());
    Line(FormattedRecord().X(12).Text("--").X(13).Text(std::string(13, '-')).X(5).Text("-----").Str());
  } else {
    Line(FormattedRecord().X(12).Text("NO").X(13).Text("VOLTS/M").X(10).Text("ANGLE").Str());
    Line(FormattedRecord().X(12).Text("--").X(13).Text("-------").X(10).Text("-----").Str());
  }
}

// For every cable of the expanded copy, the case's cable it came from.
using CableOrigins = std::vector<int>;

void Place(SteadyStateRun& to, const SteadyStateRun& from, int cable, int position, double x, double y,
           const std::string& phase, CableOrigins& origins) {
  origins.resize(static_cast<size_t>(position) + 1);
  origins[static_cast<size_t>(position)] = cable;
  to.CCT_NO[position] = from.CCT_NO[cable];
  to.CABLE_TYPE[position] = from.CABLE_TYPE[cable];
  to.XL[position] = x;
  to.YL[position] = y;
  to.PHASE_ID[position] = phase;
  to.COND_CURRENT[position] = from.COND_CURRENT[cable];
  to.COND_TEMP[position] = from.COND_TEMP[cable];
  to.CABLE_WORK[position] = from.CABLE_WORK[cable];
}

// Each installation entry that stands for three touching single-core cables
// becomes those three cables in trefoil, on a copy of the run: the case's own
// cables stay as they are for the steps that follow. Null when the cables
// would exceed the installation's capacity.
std::unique_ptr<SteadyStateRun> ExpandTouchingCables(const SteadyStateRun& run, CableOrigins& origins) {
  auto expanded = std::make_unique<SteadyStateRun>(run);
  SteadyStateRun& to = *expanded;
  int n = 0;
  for (int cable = 1; cable <= run.CaseGeneralData.NCAB; ++cable) {
    const int type = run.CABLE_TYPE[cable];
    const DesignFlags& flags = FlagsOfType(run, type);
    const bool stays = run.CaseGeneralData.MULTIBANK == 1 || flags[kFlagCoreArrangement] != 3 ||
                       (flags[kFlagDuct] == 0 && run.CONTROL_FLAGS[kIcInAir] <= 0);
    const double x = run.XL[cable], y = run.YL[cable];
    if (stays) {
      if (n + 1 > kMaxCables) return nullptr;
      Place(to, run, cable, ++n, x, y, run.PHASE_ID[cable], origins);
      continue;
    }
    if (n + 3 > kMaxCables) return nullptr;
    const double De = run.CABLE_CONSTRUCTION[static_cast<size_t>(type)].OVERDIAM;
    Place(to, run, cable, ++n, x, y, "A  ", origins);
    Place(to, run, cable, ++n, x + De, y, "B  ", origins);
    Place(to, run, cable, ++n, x + De / 2, y + kRootThreeHalf * De, "C  ", origins);
    MetallicLayerData& m = to.METALLIC_LAYER_DATA[type];
    m.coreCount = 1;
    if (m.neutralCount != 0) m.neutralCount = 1;
    if (m.sheathCount != 0) m.sheathCount = 1;
  }
  to.CaseGeneralData.NCAB = n;
  for (int c = 1; c <= NetworkCircuitCount(to); ++c) to.CIRCUIT_CABLE_COUNT[c] = to.CIRCUIT_METALLIC_DATA[c].cableCount = 0;
  for (int cable = 1; cable <= n; ++cable) {
    ++to.CIRCUIT_CABLE_COUNT[to.CCT_NO[cable]];
    ++to.CIRCUIT_METALLIC_DATA[to.CCT_NO[cable]].cableCount;
  }
  return expanded;
}

// The report of the case shows the voltages of its own cables: an entry that
// stood for three touching cables takes the highest of their three.
void KeepVoltagesOfTheCaseCables(SteadyStateRun& run, const SteadyStateRun& network, const CableOrigins& origins) {
  for (int cable = 1; cable <= run.CaseGeneralData.NCAB; ++cable) run.STANDING_VOLTAGE[cable] = {};
  for (int cable = 1; cable <= network.CaseGeneralData.NCAB; ++cable) {
    if (!SinglePointBonded(BondingOf(network, network.CABLE_TYPE[cable]))) continue;
    StandingVoltage& kept = run.STANDING_VOLTAGE[origins[static_cast<size_t>(cable)]];
    const StandingVoltage& solved = network.STANDING_VOLTAGE[cable];
    if (solved.magnitude >= kept.magnitude) kept = solved;
  }
}

void WriteSolutionRecords(SteadyStateRun& run, const SteadyStateRun& network, const CableOrigins& origins) {
  for (int cable = 1; cable <= network.CaseGeneralData.NCAB; ++cable) {
    if (!SinglePointBonded(BondingOf(network, network.CABLE_TYPE[cable]))) continue;
    const size_t origin = static_cast<size_t>(origins[static_cast<size_t>(cable)]);
    const StandingVoltage& v = network.STANDING_VOLTAGE[cable];
    WRITE_SOLUTION_RECORD(run, run.CABLE_ID[origin], v.magnitude, v.angle, network.PHASE_ID[cable], run.CABLE_TAG[origin]);
  }
}

}  // namespace

int WRITE_STANDING_VOLTAGES(SteadyStateRun& run) {
  // In a network study the voltages are solved too: they go to its solution records.
  if (!VoltagesWanted(run) || run.CONTROL_FLAGS[kIcMetallicNetwork] == 1) return 0;
  CableOrigins origins;
  std::unique_ptr<SteadyStateRun> expanded = ExpandTouchingCables(run, origins);
  if (!expanded) return ReportErrorCode(run, kElementCountDoesNotTally);
  SteadyStateRun& network = *expanded;
  if (BuildMetallicNetwork(network, network.NETWORK_SYSTEM) != 0) return 1;
  PerCable<double> currents{}, lambda1{}, lambda2{};
  for (int cable = 1; cable <= network.CaseGeneralData.NCAB; ++cable) currents[cable] = network.CABLE_WORK[cable].I;
  if (SOLVE_METALLIC_NETWORK(network, currents, lambda1, lambda2) != 0) return 1;
  KeepVoltagesOfTheCaseCables(run, network, origins);
  if (InNetworkStudy(run)) {
    WriteSolutionRecords(run, network, origins);
    return 0;
  }
  const bool feet = run.METRIC_FLAG == 0;
  const double scale = feet ? kVoltsPerThousandFeet : 1.0;
  bool headed = false;
  for (int cable = 1; cable <= network.CaseGeneralData.NCAB; ++cable) {
    if (!SinglePointBonded(BondingOf(network, network.CABLE_TYPE[cable]))) continue;
    if (!headed) WriteHeading(feet);
    headed = true;
    const StandingVoltage& v = network.STANDING_VOLTAGE[cable];
    Line(FormattedRecord().I(cable, 13).X(9).F(v.magnitude * scale, 10, 2).X(8).F(v.angle, 10, 2).X(8).Str());
  }
  return 0;
}

}  // namespace engines::kestw
