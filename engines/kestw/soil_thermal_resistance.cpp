#include <cmath>

#include "engines/kestw/engine_pi.h"
#include "engines/kestw/external_thermal_resistance.h"

namespace engines::kestw {

double DepthTerm(double u) { return std::log(u + std::sqrt(u * u - 1)); }

void BURIED_EXTERNAL_RESISTANCE(double depth, double outerDiameter, double distanceProduct, double resistivity,
                                double mutualFactor, double& T4, double& u) {
  u = 2 * depth / outerDiameter;
  T4 = resistivity / kTwoPi * (DepthTerm(u) + mutualFactor * std::log(distanceProduct));
}

}  // namespace engines::kestw
