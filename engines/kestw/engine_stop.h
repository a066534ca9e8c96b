#pragma once
// A stop of the engine on data it cannot compute at a point that cannot hand a
// failure back to the case: the console message, the code of data that cannot
// be rated in SSTATE.WRN (and, in a network study, the case's "ERROR" status
// record), then the process ends with that code as its exit status.

#include <string>

namespace engines::kestw {

struct SteadyStateRun;

[[noreturn]] void StopWithMessage(SteadyStateRun& run, const std::string& message);

}  // namespace engines::kestw
