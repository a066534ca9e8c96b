#include "engines/kestw/case_solver.h"

#include "engines/kestw/cable_construction.h"
#include "engines/kestw/cable_flags.h"
#include "engines/kestw/case_record.h"
#include "engines/kestw/circuit_phases.h"
#include "engines/kestw/installation.h"
#include "engines/kestw/status_records.h"

namespace engines::kestw {

namespace {

constexpr int kCaseEnds = 1;

}  // namespace

void SOLVE_STEADY_STATE_CASE(const std::string& /*runTitle*/, const std::string& /*caseTitle*/,
                             double /*systemFrequency*/, int /*caseIndex*/, int /*multiDeckFlag*/) {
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
  if (READ_INSTALLATION(mode, CONTROL_FLAGS[1]) == kCaseEnds) return;
  COUNT_CASE_GROUPS();

  if (CHECK_CIRCUIT_PHASES() == kCaseEnds) return;
  ConstructionRepeatMarks repeat;
  repeat.PASSFLAG = PASSFLAG;
  if (READ_CABLE_CONSTRUCTION(CaseGeneralData.NTYPES, repeat) == kCaseEnds) return;
  const bool buried = CONTROL_FLAGS[5] == 0;
  const bool cyclicRating = CONTROL_FLAGS[12] == 2;
  if ((buried && mode == kTemperatureMode) || cyclicRating) HOTTEST_CABLE();
}

}  // namespace engines::kestw
