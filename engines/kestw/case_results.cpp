#include "engines/kestw/case_results.h"

#include "engines/kestw/cable_flags.h"
#include "engines/kestw/cable_parameters.h"
#include "engines/kestw/iteration_state.h"
#include "engines/kestw/status_records.h"

namespace engines::kestw {

void COLLECT_CABLE_RESULTS(PerCable<CableResult>& cables) {
  for (int cable = 1; cable <= CaseGeneralData.NCAB; ++cable) {
    const auto k = static_cast<size_t>(cable);
    const CableWork& w = CABLE_WORK[k];
    const CableParameters& p = CABLE_PARAMETERS[static_cast<size_t>(CABLE_TYPE[k])];
    CableResult& r = cables[k];
    r = CableResult{};
    r.conductorTemperature = COND_TEMP[k];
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
    r.T2 = p.jacketBedding;
    r.T4 = w.T4;
    r.T4P = w.T4w;
    r.interferenceTemperature = w.sourceRise;
  }
}

void WRITE_CASE_RESULTS(const CaseReportTitles& titles) {
  const IterationSummary& s = ITERATION_SUMMARY;
  if (InNetworkStudy()) {
    ITERATION_COUNT = s.iterations;
    WriteFinalCaseStatus(s.iterations >= CaseGeneralData.MAXNIT);
    return;
  }
  static PerCable<CableResult> cables;
  COLLECT_CABLE_RESULTS(cables);
  SteadyStateReportCase rc;
  rc.passFlag = PASSFLAG;
  rc.printLevel = CONTROL_FLAGS[2];
  rc.mode = CONTROL_FLAGS[3];
  rc.cableCount = CaseGeneralData.NCAB;
  rc.frequency = titles.frequency;
  rc.iterationCount = s.iterations;
  rc.maxIterations = CaseGeneralData.MAXNIT;
  rc.lastTemperatureChange = s.lastTemperatureChange;
  rc.lastAmpacityChange = s.lastAmpacityChange;
  rc.runTitle = titles.runTitle;
  rc.caseTitle = titles.caseTitle;
  rc.circuitCount = NCIRC;
  rc.loadStepsWanted = titles.loadStepsWanted;
  rc.backfillFactor = BACKFILL_FACTOR;
  WRITE_STEADY_STATE_REPORT(rc, cables);
}

}  // namespace engines::kestw
