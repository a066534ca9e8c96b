#pragma once
// The results of a case after its iteration: the printed report outside a
// network study, the final status record inside one.

#include <string>

#include "engines/kestw/steady_state_report.h"

namespace engines::kestw {

struct SteadyStateRun;

struct CaseReportTitles {
  std::string runTitle, caseTitle;
  double frequency = 0;
  int loadStepsWanted = 0;
  bool dryOutPass = false;  // the second pass of a case with soil dry-out
  double cyclicFactor = 1.0;  // M; REPORT1.DAT lists the currents times M
};

// Per installed cable, what the iteration left, in the report's terms.
void COLLECT_CABLE_RESULTS(SteadyStateRun& run, PerCable<CableResult>& cables);

void WRITE_CASE_RESULTS(SteadyStateRun& run, const CaseReportTitles& titles);

}  // namespace engines::kestw
