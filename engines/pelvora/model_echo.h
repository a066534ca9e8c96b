#pragma once
// The echo of the model on standard output, as detailed as IDTA asks.

#include "engines/pelvora/fe_solver_run.h"

namespace engines::pelvora {

void ECHO_FE_INPUT(const FeRunOptions& options, const FeModel& model);

}  // namespace engines::pelvora
