#pragma once
// Rounding of drawing coordinates: halves go to the even neighbour, so that
// 2.5 and 3.5 give 2 and 4 and pixel positions match those of stored drawings.

#include <cmath>

namespace velcor::core {

inline int RoundHalfEven(double value) {
  const double lower = std::floor(value);
  const double fraction = value - lower;
  if (fraction > 0.5) return static_cast<int>(lower) + 1;
  if (fraction < 0.5) return static_cast<int>(lower);
  return std::fmod(lower, 2.0) == 0.0 ? static_cast<int>(lower) : static_cast<int>(lower) + 1;
}

}  // namespace velcor::core
