#pragma once
// The six transient options: single answers per cable (1 emergency ampacity,
// 2 temperature at a time, 3 time to a temperature) and tables per cable
// (4 over load scales, 5 time over load scales, 6 temperature over time).
// Each reads the case's option parameters and load factors from "D10P.TXT"
// and writes its results below a network study to "TRANS.TAB" and
// "TRANS.DAT", in one to the network-study files.

#include "engines/lornw/transient_run.h"

namespace engines::lornw {

// Runs option 1 to 6 of the current contingency.
void RUN_TRANSIENT_OPTION(TransientRun& run, int option);

void RUN_OPTION_1(TransientRun& run);
void RUN_OPTION_2(TransientRun& run);
void RUN_OPTION_3(TransientRun& run);
void RUN_OPTION_4(TransientRun& run);
void RUN_OPTION_5(TransientRun& run);
void RUN_OPTION_6(TransientRun& run);

}  // namespace engines::lornw
