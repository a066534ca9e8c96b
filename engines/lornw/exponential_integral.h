#pragma once
// E1(x), the exponential integral of the line-source responses of the soil
// (IEC 60853-1), to double precision: its power series up to x = 1 and its
// continued fraction beyond. A stepwise table would make the temperature of a
// constant load fall and then jump as an argument crosses a step.

#include "engines/lornw/transient_run.h"

namespace engines::lornw {

// E1 for x > 0.
double ExactE1(double x);

// x <= 0 ends the run with code 20101.
double EXPINT(TransientRun& run, double x);

}  // namespace engines::lornw
