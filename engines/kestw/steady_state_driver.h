#pragma once
// The steady-state engine's run: work folder, process id, warning file,
// banner, settings, the file set, the loop over the load cases, and the end.

#include <filesystem>
#include <string>

namespace engines::kestw {

struct SteadyStateRun;

// The progress record of the current case in KESTX.MSG: titles, execution and case index.
std::string CaseProgressLine(SteadyStateRun& run);
// One case's pair of D8P.TXT records: execution number and title, then the three tags.
void READ_CASE_TITLES(SteadyStateRun& run);

void RUN_STEADY_STATE_ENGINE(SteadyStateRun& run);

// One whole run in this process on the deck in folder, from a fresh run state
// and with no channel left open from before; the current folder is restored
// however the run ends.
// A deck that ends the run with an error ends the process, as the program does.
void RunSteadyStateEngineIn(const std::filesystem::path& folder);

}  // namespace engines::kestw
