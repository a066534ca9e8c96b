/*
 * Turns what the iteration left in the run state into the output of a case. Inside a network study
 * it writes the final status and the cable result records and returns; otherwise it gathers the
 * values per cable and hands them, with a header of case values, to the steady-state report. The
 * iteration must have filled ITERATION_SUMMARY and CABLE_WORK before either path runs.
 */
#include "engines/kestw/case_results.h"

#include "engines/kestw/cable_flags.h"
#include "engines/kestw/cable_parameters.h"
#include "engines/kestw/iteration_state.h"
#include "engines/kestw/network_result_records.h"
#include "engines/kestw/status_records.h"
#include "engines/kestw/steady_state_run.h"
#include "engines/kestw/used_slots.h"

namespace engines::kestw {

void COLLECT_CABLE_RESULTS(SteadyStateRun& run, PerCable<CableResult>& cables) {
  for (int cable = 1; cable <= run.CaseGeneralData.NCAB; ++cable) {
    const auto k = static_cast<size_t>(cable);
    const CableWork& w = run.CABLE_WORK[k];
    const CableParameters& p = run.CABLE_PARAMETERS[static_cast<size_t>(run.CABLE_TYPE[k])];
    CableResult& r = cables[k];
    // Fields not set below fall back to their defaults, so a slot keeps nothing from an earlier
    // collection.
    r = CableResult{};
    r.conductorTemperature = run.COND_TEMP[k];
    r.sheathTemperature = w.sheathTemperature;
    r.armourTemperature = w.armourTemperature;
    r.exteriorTemperature = w.jacketTemperature;
    r.current = w.I;
    r.lambda1 = w.lambda1;
    r.lambda2 = w.lambda2;
    r.Wc = w.losses.conductor;
    r.Ws = w.losses.sheath;
    r.Wa = w.losses.armour;
    r.Wt = w.losses.total;
    // T2 comes from the parameters of the cable's type, so cables of one type report the same
    // value, while T4 is taken per cable.
    r.T2 = p.jacketBedding;
    r.T4 = w.T4;
    r.T4P = w.T4w;
    r.interferenceTemperature = w.sourceRise;
  }
}

void WRITE_CASE_RESULTS(SteadyStateRun& run, const CaseReportTitles& titles) {
  const IterationSummary& s = run.ITERATION_SUMMARY;
  if (InNetworkStudy(run)) {
    run.ITERATION_COUNT = s.iterations;
    // The flag turns true once the count reaches MAXNIT: with MAXNIT 50, 50 iterations pass true
    // and 49 pass false.
    WriteFinalCaseStatus(run, s.iterations >= run.CaseGeneralData.MAXNIT);
    WRITE_CABLE_RESULT_RECORDS(run, titles.frequency, titles.cyclicFactor);
    return;
  }
  // As new for every case; only COLLECT_CABLE_RESULTS fills it, cables 1..NCAB.
  PerCable<CableResult>& cables = run.CABLE_RESULTS;
  ClearUsedSlots(cables, run.CABLE_RESULTS_IN_USE, run.CaseGeneralData.NCAB);
  COLLECT_CABLE_RESULTS(run, cables);
  SteadyStateReportCase rc;
  rc.passFlag = titles.dryOutPass ? 1 : 0;
  rc.printLevel = run.CONTROL_FLAGS[kIcPrintLevel];
  rc.mode = run.CONTROL_FLAGS[kIcMode];
  rc.cableCount = run.CaseGeneralData.NCAB;
  rc.frequency = titles.frequency;
  rc.iterationCount = s.iterations;
  rc.maxIterations = run.CaseGeneralData.MAXNIT;
  rc.lastTemperatureChange = s.lastTemperatureChange;
  rc.lastAmpacityChange = s.lastAmpacityChange;
  rc.runTitle = titles.runTitle;
  rc.caseTitle = titles.caseTitle;
  rc.circuitCount = run.NCIRC;
  rc.loadStepsWanted = titles.loadStepsWanted;
  rc.backfillFactor = run.BACKFILL_FACTOR;
  rc.cyclicFactor = titles.cyclicFactor;
  WRITE_STEADY_STATE_REPORT(run, rc, cables);
}

}  // namespace engines::kestw
