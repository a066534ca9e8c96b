#pragma once
// The steady-state engine's run: work folder, process id, warning file,
// banner, settings, the file set, the loop over the load cases, and the end.

#include <string>

namespace engines::kestw {

struct SteadyStateRun;

// The progress record of the current case in KESTX.MSG: titles, execution and case index.
std::string CaseProgressLine(SteadyStateRun& run);

void RUN_STEADY_STATE_ENGINE(SteadyStateRun& run);

}  // namespace engines::kestw
