#pragma once
// What the routines of the metallic-parts network share: four constants, the
// conversion of a complex value into magnitude and angle, and the request that
// fixes the metallic temperatures of a solution.

#include <complex>

namespace engines::kestw {

struct SteadyStateRun;

using Complex = std::complex<double>;

inline constexpr double kRootThreeHalf = 0.8660254;
inline constexpr double kNetworkPi = 3.1415927;
inline constexpr double kNetworkTwoPi = 6.2831855;
inline constexpr double kMu0 = 1.2566371e-6;  // H/m

struct NetworkConstants {
  double ROOT3_HALF = 0, PI = 0, TWO_PI = 0, MU0 = 0;
};

// The sheath-side and armour-side temperatures (deg C) that a network solution
// takes in place of its own while the flag is set.
struct FixedMetallicTemperatures {
  bool requested = false;
  double sheath = 0, armour = 0;
};

// Part of the run state (SteadyStateRun).
struct NetworkSharedState {
  NetworkConstants NETWORK_CONSTANTS{};
  FixedMetallicTemperatures FIXED_METALLIC_TEMPERATURES{};  // cleared at the start of every case
};

void SET_NETWORK_CONSTANTS(SteadyStateRun& run);

// |z| and the angle of z in degrees, in (-180, 180]; on the imaginary axis the
// angle is 0 above the real axis and 180 below it.
void COMPLEX_TO_POLAR(const Complex& z, double& magnitude, double& angle);

}  // namespace engines::kestw
