#pragma once
// The roundings of pi that the engine's formulas use; each formula keeps its own.

namespace engines::kestw {

inline constexpr double kPi = 3.1416;
inline constexpr double kTwoPi = 6.2832;
inline constexpr double kTwoPiFine = 6.28318;

}  // namespace engines::kestw
