#include "engines/kestw/case_solver.h"

#include <cmath>

#include "engines/kestw/ampacity_iteration.h"
#include "engines/kestw/backfill_gb_factor.h"
#include "engines/kestw/cable_construction.h"
#include "engines/kestw/cable_flags.h"
#include "engines/kestw/case_record.h"
#include "engines/kestw/case_results.h"
#include "engines/kestw/circuit_phases.h"
#include "engines/kestw/design_kinds.h"
#include "engines/kestw/engine_stop.h"
#include "engines/kestw/installation.h"
#include "engines/kestw/iteration_state.h"
#include "engines/kestw/rating_formulas.h"
#include "engines/kestw/reference_cable.h"
#include "engines/kestw/status_records.h"
#include "engines/kestw/transient_option_input.h"

namespace engines::kestw {

namespace {

constexpr int kCaseEnds = 1;
constexpr double kIsothermalSurface = 999.0;  // AIRTEMP of a case without an earth-surface model

size_t Pos(int index) { return static_cast<size_t>(index); }

// Steps whose routines this engine does not have yet end the run with a message
// rather than give results computed without them.
void RefuseUnavailableSteps() {
  if (CONTROL_FLAGS[13] == 1) StopWithMessage("METALLIC NETWORK SOLUTION (IC13 = 1) IS NOT AVAILABLE");
  if (CaseGeneralData.MULTIBANK == 1) StopWithMessage("MULTIPLE DUCT BANKS OR SOIL LAYERS ARE NOT AVAILABLE");
  if (CaseGeneralData.MIGFLAG != 0) StopWithMessage("SOIL DRYOUT (MOISTURE MIGRATION) IS NOT AVAILABLE");
  if (CaseGeneralData.AIRTEMP != kIsothermalSurface) StopWithMessage("NON-ISOTHERMAL EARTH SURFACE IS NOT AVAILABLE");
  if (CONTROL_FLAGS[5] != 0) StopWithMessage("CABLES IN AIR ARE NOT AVAILABLE");
  for (int cable = 1; cable <= CaseGeneralData.NCAB; ++cable) {
    const int kind = FlagsOfType(CABLE_TYPE[Pos(cable)])[22];
    if (kind == 1 || kind == 7) StopWithMessage("CABLES IN AIR ARE NOT AVAILABLE");
  }
}

// Step 10: the copies the iteration restores when the reference moves.
void KeepGivenValues(int mode) {
  for (int cable = 1; cable <= CaseGeneralData.NCAB; ++cable) {
    CableWork& w = CABLE_WORK[Pos(cable)];
    w.givenTemperature = COND_TEMP[Pos(cable)];
    w.givenCurrent = COND_CURRENT[Pos(cable)];
    if (mode < 3 && TEMP_OPTION[Pos(cable)] > 0) w.outerLayerLimit = COND_TEMP[Pos(cable)];
    if (mode == 2 && REF_FRACTION[Pos(cable)] == 1.0) REFERENCE_TRIED[Pos(CCT_NO[Pos(cable)])] = true;
  }
}

// Step 14: loss-load factors, or cyclic factors with a cyclic rating.
void SetLoadFactors() {
  const int ncab = CaseGeneralData.NCAB;
  static PerCable<double> lossLoad;
  static PerType<double> coefficient;
  lossLoad.fill(1.0);
  for (int cable = 1; cable <= ncab; ++cable) {
    CABLE_WORK[Pos(cable)].lossLoadFactor = 1.0;
    CABLE_WORK[Pos(cable)].cyclicFactor = 1.0;
  }
  if (CONTROL_FLAGS[11] != 1) return;
  for (int type = 1; type <= CaseGeneralData.NTYPES; ++type)
    coefficient[Pos(type)] = CABLE_CONSTRUCTION[Pos(type)].LLFCOEF;
  LOSS_LOAD_FACTOR(CABLE_TYPE, ncab, LOAD_FACTOR, coefficient, lossLoad);
  const bool cyclic = CONTROL_FLAGS[12] == 2;
  for (int cable = 1; cable <= ncab; ++cable) {
    if (cyclic) CABLE_WORK[Pos(cable)].cyclicFactor = lossLoad[Pos(cable)];
    else CABLE_WORK[Pos(cable)].lossLoadFactor = lossLoad[Pos(cable)];
  }
}

// Step 16: the cables that share the backfill, then its factor.
int SetBackfillFactor() {
  BACKFILL_FACTOR = 0;
  BACKFILL_CORRECTION = 0;
  BACKFILL_CABLE_COUNT = 0;
  CaseRecord& c = CaseGeneralData;
  if (c.MULTIBANK == 1 || c.XB <= 0.001) return 0;
  int count = c.NCAB;
  if (CONTROL_FLAGS[13] == 1) {
    for (int cable = 1; cable <= c.NCAB; ++cable) {
      const int type = CABLE_TYPE[Pos(cable)];
      const bool sharedDuct = FlagsOfType(type)[23] != 0 && FlagsOfType(type)[4] == 3;
      if (sharedDuct && (cable == 1 || DUCT_NO[Pos(cable)] != DUCT_NO[Pos(cable - 1)])) count -= 2;
    }
  }
  BACKFILL_CABLE_COUNT = count;
  double gb = 0;
  if (BACKFILL_GB_FACTOR(c.XB, c.YB, c.ALB, CASE_GROUPS, c.RHOB, c.RHOS, gb, BACKFILL_CORRECTION) != 0)
    return kCaseEnds;
  BACKFILL_FACTOR = gb;
  BACKFILL_EQUIVALENT_RADIUS = 2.0 * c.ALB / std::exp(gb);
  return 0;
}

}  // namespace

void SOLVE_STEADY_STATE_CASE(const std::string& runTitle, const std::string& caseTitle, double systemFrequency,
                             int /*caseIndex*/, int /*multiDeckFlag*/) {
  // Every case starts with an empty status on its first pass.
  ResetCaseStatus();
  PASSFLAG = 0;
  NU = 1.0;
  READ_CASE_RECORD_A();
  READ_CASE_GENERAL_DATA();

  int loadStepsWanted = 0;
  int largestLoadStepCount = 1;
  READ_CABLE_FLAGS(CaseGeneralData.NTYPES, loadStepsWanted, largestLoadStepCount);
  READ_NEUTRAL_RETURN_FRACTION(PASSFLAG != 0);

  const int mode = CONTROL_FLAGS[3];
  ResetIterationState();
  if (READ_INSTALLATION(mode, CONTROL_FLAGS[1]) == kCaseEnds) return;
  const int installedCables = CaseGeneralData.NCAB;
  COUNT_CASE_GROUPS();
  RefuseUnavailableSteps();
  const int transientOption = CONTROL_FLAGS[14];
  if (PASSFLAG == 0 && transientOption >= 1 && transientOption <= 6)
    READ_TRANSIENT_OPTION_RECORDS(transientOption, CASE_GROUPS + (CONTROL_FLAGS[16] == 1 ? 1 : 0));

  KeepGivenValues(mode);
  if (mode == kUnequalMode && CHOOSE_REFERENCE_CABLE() == kCaseEnds) return;

  if (CHECK_CIRCUIT_PHASES() == kCaseEnds) return;
  ConstructionRepeatMarks repeat;
  repeat.PASSFLAG = PASSFLAG;
  if (READ_CABLE_CONSTRUCTION(CaseGeneralData.NTYPES, repeat) == kCaseEnds) return;
  SetLoadFactors();
  const bool buried = CONTROL_FLAGS[5] == 0;
  const bool cyclicRating = CONTROL_FLAGS[12] == 2;
  if ((buried && mode == kTemperatureMode) || cyclicRating) HOTTEST_CABLE();
  if (SetBackfillFactor() == kCaseEnds) return;

  if (AMPACITY_ITERATION(mode) == kCaseEnds) return;

  CaseReportTitles titles{runTitle, caseTitle, systemFrequency, loadStepsWanted};
  WRITE_CASE_RESULTS(titles);
  if (installedCables > 0) CaseGeneralData.NCAB = installedCables;
}

}  // namespace engines::kestw
