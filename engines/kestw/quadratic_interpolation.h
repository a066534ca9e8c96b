#pragma once
// The parabola through (0, y0), (0.5, yHalf), (1, y1), read at u: the
// geometric and screening factors interpolate between their curves with it.

namespace engines::kestw {

inline double QUADRATIC_INTERPOLATION(double y0, double yHalf, double y1, double u) {
  return y0 + u * (4 * yHalf - 3 * y0 - y1) + u * u * (2 * y0 - 4 * yHalf + 2 * y1);
}

}  // namespace engines::kestw
