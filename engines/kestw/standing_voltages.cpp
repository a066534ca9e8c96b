#include "engines/kestw/standing_voltages.h"

#include "engines/common/channel.h"
#include "engines/common/record_format.h"
#include "engines/kestw/design_kinds.h"
#include "engines/kestw/file_set.h"
#include "engines/kestw/metallic_network_solution.h"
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

}  // namespace

int WRITE_STANDING_VOLTAGES(SteadyStateRun& run) {
  if (InNetworkStudy(run) || !VoltagesWanted(run) || run.CONTROL_FLAGS[kIcMetallicNetwork] == 1) return 0;
  if (BuildMetallicNetwork(run, run.NETWORK_SYSTEM) != 0) return 1;
  PerCable<double> currents{}, lambda1{}, lambda2{};
  for (int cable = 1; cable <= run.CaseGeneralData.NCAB; ++cable) currents[cable] = run.CABLE_WORK[cable].I;
  if (SOLVE_METALLIC_NETWORK(run, currents, lambda1, lambda2) != 0) return 1;
  const bool feet = run.METRIC_FLAG == 0;
  const double scale = feet ? kVoltsPerThousandFeet : 1.0;
  bool headed = false;
  for (int cable = 1; cable <= run.CaseGeneralData.NCAB; ++cable) {
    if (!SinglePointBonded(BondingOf(run, run.CABLE_TYPE[cable]))) continue;
    if (!headed) WriteHeading(feet);
    headed = true;
    const StandingVoltage& v = run.STANDING_VOLTAGE[cable];
    Line(FormattedRecord().I(cable, 13).X(9).F(v.magnitude * scale, 10, 2).X(8).F(v.angle, 10, 2).X(8).Str());
  }
  // The matrices of this solution are not needed past the case.
  run.NETWORK_SYSTEM = MetallicNetworkSystem{};
  return 0;
}

}  // namespace engines::kestw
