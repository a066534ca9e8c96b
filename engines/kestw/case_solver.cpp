#include "engines/kestw/case_solver.h"

#include "engines/kestw/status_records.h"

namespace engines::kestw {

void SOLVE_STEADY_STATE_CASE(const std::string& /*runTitle*/, const std::string& /*caseTitle*/,
                             double /*systemFrequency*/, int /*caseIndex*/, int /*multiDeckFlag*/) {
  // Every case starts with an empty status; the calculation steps of a case follow it.
  ResetCaseStatus();
}

}  // namespace engines::kestw
