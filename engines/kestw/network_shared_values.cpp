#include "engines/kestw/network_shared_values.h"

#include <cmath>

#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {

void SET_NETWORK_CONSTANTS(SteadyStateRun& run) {
  run.NETWORK_CONSTANTS = {kRootThreeHalf, kNetworkPi, kNetworkTwoPi, kMu0};
}

void COMPLEX_TO_POLAR(const Complex& z, double& magnitude, double& angle) {
  const double re = z.real();
  const double im = z.imag();
  magnitude = std::sqrt(re * re + im * im);
  if (re == 0.0) {
    angle = im >= 0.0 ? 0.0 : 180.0;
    return;
  }
  angle = std::atan(im / re) * 180.0 / kNetworkPi;
  if (re < 0.0) angle += im >= 0.0 ? 180.0 : -180.0;
}

}  // namespace engines::kestw
