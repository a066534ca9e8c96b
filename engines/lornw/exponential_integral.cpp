#include "engines/lornw/exponential_integral.h"

#include <array>
#include <cmath>

#include "engines/lornw/run_failures.h"

namespace engines::lornw {

namespace {

// E1 at x = 0.4, 0.5, ... 3.9.
constexpr std::array<double, 36> kTable = {0.702, 0.559, 0.454, 0.374, 0.311, 0.260, 0.219, 0.186, 0.158,
                                           0.135, 0.116, 0.100, 0.086, 0.075, 0.065, 0.056, 0.049, 0.043,
                                           0.037, 0.032, 0.028, 0.025, 0.022, 0.019, 0.017, 0.015, 0.013,
                                           0.011, 0.010, 0.009, 0.008, 0.007, 0.006, 0.0054, 0.0048, 0.0042};

}  // namespace

double EXPINT(TransientRun& run, double x) {
  if (x <= 0.0)
    STOP_ON_ENGINE_FAILURE(run, code::kExponentialIntegralArgument,
                           std::string(10, ' ') + "ERROR   X.LE.0 IN \"EXPINT\" !");
  // The band limits and the table entry are taken from the 32-bit value of x,
  // so that 0.45 (just below it in 32 bits) still reads the entry of 0.4.
  const float single = static_cast<float>(x);
  if (single > 3.949f) return 0.0;
  if (single < 0.4f) return -0.5772 - std::log(x) + x - 0.25 * x * x + x * x * x / 18.0;
  const long m = std::lround(10.0 * static_cast<double>(single));
  return kTable[static_cast<size_t>(m - 4)];
}

}  // namespace engines::lornw
