#pragma once
// E1(x), the exponential integral of the line-source responses of the soil
// (IEC 60853-1): a short series below 0.4, a table of 36 values from 0.4 to
// 3.949 and 0 beyond.

#include "engines/lornw/transient_run.h"

namespace engines::lornw {

// x <= 0 ends the run with code 20101.
double EXPINT(TransientRun& run, double x);

}  // namespace engines::lornw
