#include "engines/kestw/case_solver.h"

#include <cmath>

#include "engines/common/channel.h"
#include "engines/kestw/file_set.h"

#include "engines/kestw/ampacity_iteration.h"
#include "engines/kestw/backfill_gb_factor.h"
#include "engines/kestw/cable_construction.h"
#include "engines/kestw/cable_flags.h"
#include "engines/kestw/case_echo.h"
#include "engines/kestw/case_record.h"
#include "engines/kestw/case_results.h"
#include "engines/kestw/circuit_phases.h"
#include "engines/kestw/cyclic_rating.h"
#include "engines/kestw/design_kinds.h"
#include "engines/kestw/dry_out_pass.h"
#include "engines/kestw/earth_surface_layer.h"
#include "engines/kestw/finite_element_handoff.h"
#include "engines/kestw/installation.h"
#include "engines/kestw/installation_checks.h"
#include "engines/kestw/optimiser_mode.h"
#include "engines/kestw/phase_sequence_choice.h"
#include "engines/kestw/iteration_state.h"
#include "engines/kestw/rating_formulas.h"
#include "engines/kestw/reference_cable.h"
#include "engines/kestw/resistance_table.h"
#include "engines/kestw/short_circuit_case.h"
#include "engines/kestw/standing_voltages.h"
#include "engines/kestw/status_records.h"
#include "engines/kestw/steady_state_driver.h"
#include "engines/kestw/transient_base_data.h"
#include "engines/kestw/transient_option_input.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {

namespace {

constexpr int kCaseEnds = 1;

// How far a pass has read the case's deck records.
enum class DeckRead { BeforeInstallation, Installation, Construction };

// What a pass leaves for the end of the case.
struct CasePassOutcome {
  int loadStepsWanted = 0;
  int largestLoadStepCount = 1;
  int installedCables = 0;
  DeckRead deckRead = DeckRead::BeforeInstallation;
};

size_t Pos(int index) { return static_cast<size_t>(index); }


// Step 10: the copies the iteration restores when the reference moves.
void KeepGivenValues(SteadyStateRun& run, int mode) {
  for (int cable = 1; cable <= run.CaseGeneralData.NCAB; ++cable) {
    CableWork& w = run.CABLE_WORK[Pos(cable)];
    w.givenTemperature = run.COND_TEMP[Pos(cable)];
    w.givenCurrent = run.COND_CURRENT[Pos(cable)];
    if (mode < 3 && run.TEMP_OPTION[Pos(cable)] > 0) w.outerLayerLimit = run.COND_TEMP[Pos(cable)];
    if (mode == 2 && run.REF_FRACTION[Pos(cable)] == 1.0) run.REFERENCE_TRIED[Pos(run.CCT_NO[Pos(cable)])] = true;
  }
}

// Step 14: loss-load factors, or cyclic factors with a cyclic rating.
void SetLoadFactors(SteadyStateRun& run) {
  const int ncab = run.CaseGeneralData.NCAB;
  PerCable<double> lossLoad{};
  PerType<double> coefficient{};
  for (int cable = 1; cable <= ncab; ++cable) {
    run.CABLE_WORK[Pos(cable)].lossLoadFactor = 1.0;
    run.CABLE_WORK[Pos(cable)].cyclicFactor = 1.0;
  }
  if (run.CONTROL_FLAGS[kIcLossLoadFactors] != 1) return;
  for (int type = 1; type <= run.CaseGeneralData.NTYPES; ++type)
    coefficient[Pos(type)] = run.CABLE_CONSTRUCTION[Pos(type)].LLFCOEF;
  LOSS_LOAD_FACTOR(run, run.CABLE_TYPE, ncab, run.LOAD_FACTOR, coefficient, lossLoad);
  const bool cyclic = run.CONTROL_FLAGS[kIcCyclicRating] == 2;
  for (int cable = 1; cable <= ncab; ++cable) {
    if (cyclic) run.CABLE_WORK[Pos(cable)].cyclicFactor = lossLoad[Pos(cable)];
    else run.CABLE_WORK[Pos(cable)].lossLoadFactor = lossLoad[Pos(cable)];
  }
}

// Step 16: the cables that share the backfill, then its factor.
int SetBackfillFactor(SteadyStateRun& run) {
  run.BACKFILL_FACTOR = 0;
  run.BACKFILL_CORRECTION = 0;
  run.BACKFILL_CABLE_COUNT = 0;
  CaseRecord& c = run.CaseGeneralData;
  if (c.MULTIBANK == 1 || c.XB <= 0.001) return 0;
  int count = c.NCAB;
  if (run.CONTROL_FLAGS[kIcMetallicNetwork] == 1) {
    for (int cable = 1; cable <= c.NCAB; ++cable) {
      const int type = run.CABLE_TYPE[Pos(cable)];
      const bool sharedDuct = HasDuct(run, type) && IsTouchingSingleCore(run, type);
      if (sharedDuct && (cable == 1 || run.DUCT_NO[Pos(cable)] != run.DUCT_NO[Pos(cable - 1)])) count -= 2;
    }
  }
  run.BACKFILL_CABLE_COUNT = count;
  double gb = 0;
  if (BACKFILL_GB_FACTOR(run, c.XB, c.YB, c.ALB, run.CASE_GROUPS, c.RHOB, c.RHOS, gb, run.BACKFILL_CORRECTION) != 0)
    return kCaseEnds;
  run.BACKFILL_FACTOR = gb;
  run.BACKFILL_EQUIVALENT_RADIUS = 2.0 * c.ALB / std::exp(gb);
  return 0;
}

// Steps 2 to 7 of a pass: the case record, the flags and the neutral return fraction.
void RunCaseHead(SteadyStateRun& run, bool dryOutPass, CasePassOutcome& outcome) {
  READ_CASE_GENERAL_DATA(run);
  if (run.CaseGeneralData.MIGFLAG != 0) CHECK_CRITICAL_TEMPERATURE(run);

  if (!dryOutPass) READ_CABLE_FLAGS(run, run.CaseGeneralData.NTYPES, outcome.loadStepsWanted, outcome.largestLoadStepCount);
  if (!dryOutPass && !InNetworkStudy(run)) {
    WRITE_CASE_SUMMARY(run);
    WRITE_GENERAL_INPUT_ECHO(run);
  }
  READ_NEUTRAL_RETURN_FRACTION(run, dryOutPass);
  if (!dryOutPass) WRITE_NEUTRAL_RETURN_FRACTION_LINE(run);
}

// Steps 8 to 17, from the installation on (the re-entry point of further
// configurations and load steps); 1 when the case ends.
int RunCaseBody(SteadyStateRun& run, const ConstructionRepeatMarks& repeat, CasePassOutcome& outcome) {
  const bool firstReading = repeat.FirstReading();
  const int mode = run.CONTROL_FLAGS[kIcMode];
  ResetIterationState(run);
  outcome.deckRead = DeckRead::BeforeInstallation;
  if (READ_INSTALLATION(run, mode, run.CONTROL_FLAGS[kIcPrintFlag]) == kCaseEnds) return kCaseEnds;
  outcome.installedCables = run.CaseGeneralData.NCAB;
  COUNT_CASE_GROUPS(run);
  const int transientOption = run.CONTROL_FLAGS[kIcTransientOption];
  if (firstReading && transientOption >= 1 && transientOption <= 6)
    READ_TRANSIENT_OPTION_RECORDS(run, transientOption, run.CASE_GROUPS,
                                  run.CASE_GROUPS + (run.CONTROL_FLAGS[kIcHeatSourceGroup] == 1 ? 1 : 0));
  outcome.deckRead = DeckRead::Installation;
  if (CHECK_INSTALLATION(run) == kCaseEnds) return kCaseEnds;
  if (CHECK_FINITE_ELEMENT_EXECUTION(run) == kCaseEnds) return kCaseEnds;

  KeepGivenValues(run, mode);
  if (mode == kUnequalMode && CHOOSE_REFERENCE_CABLE(run) == kCaseEnds) return kCaseEnds;
  SET_UP_EARTH_SURFACE(run);

  if (CHECK_CIRCUIT_PHASES(run) == kCaseEnds) return kCaseEnds;
  outcome.deckRead = DeckRead::Construction;  // the reader skips what a refusal leaves unread
  if (READ_CABLE_CONSTRUCTION(run, run.CaseGeneralData.NTYPES, repeat) == kCaseEnds) return kCaseEnds;
  if (CHECK_CABLE_CLEARANCES(run) == kCaseEnds) return kCaseEnds;
  SetLoadFactors(run);
  const bool buried = run.CONTROL_FLAGS[kIcInAir] == 0;
  const bool cyclicRating = run.CONTROL_FLAGS[kIcCyclicRating] == 2;
  if ((buried && mode == kTemperatureMode) || cyclicRating) HOTTEST_CABLE(run);
  if (SetBackfillFactor(run) == kCaseEnds) return kCaseEnds;

  return SolveInTheSaferSequence(run, mode);
}

bool TransientRunFollows(SteadyStateRun& run) {
  const int option = run.CONTROL_FLAGS[kIcTransientOption];
  return option >= 1 && option <= 6;
}

// Step 18: the case's block of BASEF.DAT, for the transient engine or the cyclic rating.
void WriteTransientBase(SteadyStateRun& run) {
  if (run.CONTROL_FLAGS[kIcPrintLevel] >= 10) return;
  const bool cyclicRating = run.CONTROL_FLAGS[kIcCyclicRating] == 2;
  if (!cyclicRating && (run.PASSFLAG == 1 || !TransientRunFollows(run))) return;
  WRITE_LEADING_CASE_RECORDS(run);
  int mode = 0;
  WRITE_TRANSIENT_BASE_DATA(run, mode);
}

// A network study goes on after a failed case: the case's deck records that are
// still unread are read past, so the next case is rated from its own records.
// Where their number cannot be told, every later case fails with the same code.
void LeaveDeckAtNextCase(SteadyStateRun& run, const CasePassOutcome& outcome, const ConstructionRepeatMarks& repeat) {
  if (!InNetworkStudy(run) || repeat.PASSFLAG != 0) return;
  const bool moreInstallationBlocks =
      (outcome.loadStepsWanted != 0 && outcome.largestLoadStepCount >= 2) || InOptimiserMode(run);
  if (outcome.deckRead == DeckRead::BeforeInstallation || moreInstallationBlocks || !repeat.FirstReading()) {
    run.DECK_OUT_OF_STEP_CODE = run.STATUS_CODE != 0 ? run.STATUS_CODE : kDataCannotBeRated;
    return;
  }
  if (outcome.deckRead == DeckRead::Installation) SKIP_CABLE_CONSTRUCTION(run, 1, run.CaseGeneralData.NTYPES);
}

// Back to the installation input with the constructions and the neutral return
// fraction of this case's scratch copies; 1 when the case ends instead. After a
// dry-out pass the installation copy holds the first block only, so a further
// block is refused rather than rated from the first one.
int RestartFromInstallation(SteadyStateRun& run, const ConstructionRepeatMarks& repeat, const std::string& what) {
  if (repeat.PASSFLAG != 0) return RefuseData(run, "SOIL DRY-OUT WITH " + what + " IS NOT AVAILABLE");
  common::RewindChannel(unit::kConstructionCopy);
  common::RewindChannel(unit::kMaterialsCopy);
  READ_NEUTRAL_RETURN_FRACTION(run, true);
  return 0;
}

// Step 25: without a transient run, a case whose types ask for load steps is
// computed again for each further installation block, up to the largest count
// and never past the end of the installation input.
bool LoadStepFollows(SteadyStateRun& run, const CasePassOutcome& outcome, int loadStep) {
  if (run.CONTROL_FLAGS[kIcTransientOption] != 0 || outcome.loadStepsWanted == 0) return false;
  if (loadStep >= outcome.largestLoadStepCount) return false;
  return common::ChannelHasMoreRecords(unit::kInstallation);
}

}  // namespace

void SOLVE_STEADY_STATE_CASE(SteadyStateRun& run, const std::string& runTitle, const std::string& caseTitle, double systemFrequency,
                             int /*caseIndex*/, int /*multiDeckFlag*/) {
  // Every case starts with an empty status on its first pass.
  ResetCaseStatus(run);
  run.FIXED_METALLIC_TEMPERATURES.requested = false;
  run.PASSFLAG = 0;
  run.NU = 1.0;
  // The dried zones of the last case's cables are not this case's.
  for (int cable = 1; cable <= run.CaseGeneralData.NCAB; ++cable) run.MOISTURE_MIGRATION_STATE[Pos(cable)] = 0.0;
  if (InNetworkStudy(run) && run.DECK_OUT_OF_STEP_CODE != 0) {
    RefuseCaseAfterLostDeckPosition(run);
    return;
  }
  READ_CASE_RECORD_A(run);

  CasePassOutcome outcome;
  ConstructionRepeatMarks repeat;
  RunCaseHead(run, false, outcome);
  OptimiserConfigurations configurations;
  int loadStep = 1;
  const bool optimiser = InOptimiserMode(run);
  if (optimiser) SET_UP_OPTIMISER(run, configurations);
  for (;;) {
    if (RunCaseBody(run, repeat, outcome) == kCaseEnds) {
      LeaveDeckAtNextCase(run, outcome, repeat);
      return;
    }
    WriteTransientBase(run);
    const bool dryOutPass = repeat.PASSFLAG != 0;
    CaseReportTitles titles{runTitle, caseTitle, systemFrequency, outcome.loadStepsWanted, dryOutPass};
    if (run.CaseGeneralData.MIGFLAG != 0) {
      // The first pass is reported before the dry-out pass computes the case again.
      if (!InNetworkStudy(run)) WRITE_CASE_RESULTS(run, titles);
      START_DRY_OUT_PASS(run);
      repeat.PASSFLAG = 1;
      RunCaseHead(run, true, outcome);
      continue;
    }
    const bool cyclicRating = run.CONTROL_FLAGS[kIcCyclicRating] == 2;
    CyclicFactors cyclic;
    if (cyclicRating && !CYCLIC_RATING_FACTOR(run, cyclic)) return;
    titles.cyclicFactor = cyclic.M;
    WRITE_CASE_RESULTS(run, titles);
    if (run.CONTROL_FLAGS[kIcTransientOption] != 0 && WRITE_RESISTANCE_TABLE(run) != 0) return;
    if (cyclicRating && !InNetworkStudy(run)) WRITE_CYCLIC_LINES(run, cyclic);
    if (WRITE_STANDING_VOLTAGES(run) != 0) return;
    if (outcome.installedCables > 0) run.CaseGeneralData.NCAB = outcome.installedCables;

    if (optimiser) {
      WRITE_CONFIGURATION_RESULT(run);
      if (NEXT_CONFIGURATION(run, configurations)) {
        if (RestartFromInstallation(run, repeat, "MORE THAN ONE OPTIMISER CONFIGURATION") == kCaseEnds) return;
        repeat.optimiserRepeat = 1;
        continue;
      }
    }
    if (LoadStepFollows(run, outcome, loadStep)) {
      ++loadStep;
      if (RestartFromInstallation(run, repeat, "LOAD STEPS") == kCaseEnds) return;
      if (NetworkStudyMode(run) == 1) READ_CASE_TITLES(run);
      repeat.loadStepRepeat = 1;
      continue;
    }
    break;
  }
  // The network of the case's iteration is released before the short-circuit ratings.
  run.NETWORK_SYSTEM = MetallicNetworkSystem{};
  if (RATE_CASE_SHORT_CIRCUITS(run) == kCaseEnds) return;
  if (run.CONTROL_FLAGS[kIcPrintFlag] == kDeckWriterPrintFlag) {
    ELECTRICAL_QUANTITIES(run, systemFrequency);
    WRITE_XML_REPORT(run);
  }
}

}  // namespace engines::kestw
