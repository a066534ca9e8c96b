#pragma once
// One load case of the steady-state engine: the driver calls it once per case
// after every engine file is open, and rewinds the scratch copies after it.

#include <string>

namespace engines::kestw {

struct SteadyStateRun;

void SOLVE_STEADY_STATE_CASE(SteadyStateRun& run, const std::string& runTitle, const std::string& caseTitle, double systemFrequency,
                             int caseIndex, int multiDeckFlag);

}  // namespace engines::kestw
