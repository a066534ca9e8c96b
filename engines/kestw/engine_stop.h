#pragma once
// A stop of the engine on data it cannot compute at a point that cannot hand a
// failure back to the case: the console message, the code (by default that of
// data that cannot be rated) in SSTATE.WRN (and, in a network study, the case's
// "ERROR" status record), then the process ends with that code as its exit status.

#include <string>

#include "engines/kestw/status_records.h"

namespace engines::kestw {

struct SteadyStateRun;

[[noreturn]] void StopWithMessage(SteadyStateRun& run, const std::string& message, int code = kDataCannotBeRated);

}  // namespace engines::kestw
