#include "engines/kestw/transient_base_data.h"

#include <cmath>
#include <string>

#include "engines/common/channel.h"
#include "engines/common/record_format.h"
#include "engines/kestw/cable_parameters.h"
#include "engines/kestw/design_kinds.h"
#include "engines/kestw/file_set.h"
#include "engines/kestw/iteration_state.h"
#include "engines/kestw/steady_state_run.h"
#include "engines/kestw/thermal_capacitance.h"

namespace engines::kestw {

namespace {

using common::FreeFormRecord;

constexpr int kInAirMarker = -2;
constexpr int kNoLoadCurveMarker = -4;

size_t BaseCell(int index) { return static_cast<size_t>(index); }

void Write(const FreeFormRecord& record) { common::WriteRecord(unit::kTransientBase, record.Str()); }

bool AnyCableInAir(SteadyStateRun& run) {
  for (int cable = 1; cable <= run.CaseGeneralData.NCAB; ++cable)
    if (IsInAirCable(run, run.CABLE_TYPE[BaseCell(cable)])) return true;
  return false;
}

bool AnyCableWithoutLoadCurve(SteadyStateRun& run) {
  for (int cable = 1; cable <= run.CaseGeneralData.NCAB; ++cable)
    if (run.LOAD_CURVE_ID[BaseCell(cable)].find_first_not_of(' ') == std::string::npos) return true;
  return false;
}

int HeatSourceCode(int kind) {
  if (kind == 0) return 0;
  return kind == 1 || kind == 3 || kind == 5 ? 1 : 2;
}

std::string QuotedPhase(const std::string& phase) {
  std::string text = phase.substr(0, 3);
  text.resize(3, ' ');
  return "\"" + text + "\"";
}

}  // namespace

bool LeftOutOfGroup(SteadyStateRun& run, int cable) {
  return run.CONTROL_FLAGS[kIcMetallicNetwork] == 1 && IsGroupedType(run, run.CABLE_TYPE[BaseCell(cable)]) && cable % 3 != 1;
}

void WRITE_LEADING_CASE_RECORDS(SteadyStateRun& run) {
  const CaseRecord& c = run.CaseGeneralData;
  Write(FreeFormRecord()
            .Add(run.CONTROL_FLAGS[kIcTransientOption])
            .Add(run.CONTROL_FLAGS[kIcNetworkStudy])
            .Add(c.AMBIENT)
            .Add(run.CONTROL_FLAGS[kIcNetworkId18])
            .Add(run.CONTROL_FLAGS[kIcNetworkId19])
            .Add(run.CONTROL_FLAGS[kIcPrintFlag] == 99 ? 1 : 0));
  if (AnyCableInAir(run)) {
    Write(FreeFormRecord().Add(kInAirMarker));
    return;
  }
  if (AnyCableWithoutLoadCurve(run)) {
    Write(FreeFormRecord().Add(kNoLoadCurveMarker));
    return;
  }
  Write(FreeFormRecord().Add(run.CASE_GROUPS));
  if (run.CONTROL_FLAGS[kIcHeatSourceGroup] == 1)
    Write(FreeFormRecord()
              .Add(c.SPT)
              .Add(HeatSourceCode(run.CONTROL_FLAGS[kIcHeatSource]))
              .Add(c.SPD)
              .Add(run.RISE_WORK.heatSource.heat)
              .Add(c.SPX)
              .Add(c.SPY));
  else
    Write(FreeFormRecord().Add(0).Add(0).Add(0).Add(0).Add(0).Add(0));
  for (int cable = 1; cable <= c.NCAB; ++cable) {
    if (LeftOutOfGroup(run, cable)) continue;
    const auto k = BaseCell(cable);
    const CableWork& w = run.CABLE_WORK[k];
    const int type = run.CABLE_TYPE[k];
    Write(FreeFormRecord()
              .Add(run.CABLE_ID[k])
              .Add(QuotedPhase(run.PHASE_ID[k]))
              .Add(w.I)
              .Add(run.COND_TEMP[k])
              .Add(w.sheathTemperature)
              .Add(w.armourTemperature)
              .Add(w.jacketTemperature)
              .Add(run.CCT_NO[k])
              .Add(FlagsOfType(run, type)[kFlagLoadSteps])
              .Add(run.DESIGN_EXTRA[BaseCell(type)])
              .Add(run.EXTRA_VALUE[k])
              .Add(run.MAX_DESIGN_TEMP[k]));
  }
  Write(FreeFormRecord().Add(run.CASE_GROUPS));
  Write(FreeFormRecord().Add(c.RHOS).Add(c.RHOB).Add(c.XB).Add(c.YB).Add(c.ALB).Add(c.AMBIENT));
  const double radius = c.XB > 0.001 ? run.BACKFILL_EQUIVALENT_RADIUS : 2.0 * c.ALB;
  Write(FreeFormRecord().Add(radius));
}

void WRITE_TRANSIENT_BASE_DATA(SteadyStateRun& run, int& mode) {
  mode = 0;
  if (AnyCableInAir(run)) {
    Write(FreeFormRecord().Add(static_cast<double>(kInAirMarker)));
    return;
  }
  for (int cable = 1; cable <= run.CaseGeneralData.NCAB; ++cable) {
    const auto k = BaseCell(cable);
    const int type = run.CABLE_TYPE[k];
    const CableParameters& p = run.CABLE_PARAMETERS[BaseCell(type)];
    const CableWork& w = run.CABLE_WORK[k];
    if (LeftOutOfGroup(run, cable)) continue;
    const CableLadder ladder = CABLE_LADDER(run, cable);
    Write(FreeFormRecord()
              .Add(ladder.conductors)
              .Add(w.R)
              .Add(w.lambda1)
              .Add(w.lambda2)
              .Add(p.dielectricLoss)
              .Add(p.T1)
              .Add(ladder.T2)
              .Add(ladder.T3)
              .Add(ladder.C[0])
              .Add(ladder.C[1])
              .Add(ladder.C[2])
              .Add(ladder.C[3])
              .Add(ladder.outerDiameter)
              .Add(run.XL[k])
              .Add(run.YL[k])
              .Add(run.EXTRA_VALUE[k]));
  }
  Write(FreeFormRecord().Add(std::string_view("  ")));
}

}  // namespace engines::kestw
