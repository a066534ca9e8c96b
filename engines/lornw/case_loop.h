#pragma once
// The cases of a transient run: titles, base data, option block and the
// option of each case, one case after the other.

#include "engines/lornw/transient_run.h"

namespace engines::lornw {

// Runs the run's CASE_COUNT cases; nothing for a count of 0 or less.
void RUN_TRANSIENT_CASES(TransientRun& run);

}  // namespace engines::lornw
