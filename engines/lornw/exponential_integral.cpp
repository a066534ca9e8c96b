#include "engines/lornw/exponential_integral.h"

#include <cmath>
#include <limits>

#include "engines/lornw/run_failures.h"

namespace engines::lornw {

namespace {

constexpr double kEulerGamma = 0.57721566490153286061;
constexpr double kEpsilon = std::numeric_limits<double>::epsilon();
constexpr int kMaxTerms = 200;

// -gamma - ln x - sum (-x)^k / (k k!), which converges fast for x <= 1.
double SeriesE1(double x) {
  double sum = 0.0, term = 1.0;
  for (int k = 1; k <= kMaxTerms; ++k) {
    term *= -x / k;
    const double add = term / k;
    sum += add;
    if (std::fabs(add) < std::fabs(sum) * kEpsilon) break;
  }
  return -kEulerGamma - std::log(x) - sum;
}

// e^-x / (x + 1 / (1 + 1 / (x + 2 / (1 + ...)))), evaluated by the modified
// Lentz method in its even form.
double ContinuedFractionE1(double x) {
  constexpr double tiny = std::numeric_limits<double>::min() / kEpsilon;
  double b = x + 1.0, c = 1.0 / tiny, d = 1.0 / b, h = d;
  for (int i = 1; i <= kMaxTerms; ++i) {
    const double a = -static_cast<double>(i) * i;
    b += 2.0;
    d = 1.0 / (a * d + b);
    c = b + a / c;
    const double delta = c * d;
    h *= delta;
    if (std::fabs(delta - 1.0) <= 2.0 * kEpsilon) break;
  }
  return h * std::exp(-x);
}

}  // namespace

double ExactE1(double x) { return x <= 1.0 ? SeriesE1(x) : ContinuedFractionE1(x); }

double EXPINT(TransientRun& run, double x) {
  if (x <= 0.0)
    STOP_ON_ENGINE_FAILURE(run, code::kExponentialIntegralArgument,
                           std::string(10, ' ') + "ERROR   X.LE.0 IN \"EXPINT\" !");
  return ExactE1(x);
}

}  // namespace engines::lornw
