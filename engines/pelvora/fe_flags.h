#pragma once
// FLAGS: the run options and the points of interest.

#include "engines/pelvora/fe_solver_run.h"

namespace engines::pelvora {

// Reads records 1 to 3 of FLAGS; a short or malformed file ends the process
// through the run-time read error.
void READ_FE_FLAGS(FeRunOptions& options);

}  // namespace engines::pelvora
