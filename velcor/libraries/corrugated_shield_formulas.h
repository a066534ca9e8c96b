#pragma once
// Defaults and geometry of a longitudinally corrugated tape shield, shared by
// the layer editor's page and the default cable dimensions. Single precision
// and pi as 3.1416, so both give the same stored values; lengths in any one unit.

namespace velcor::libraries::corrugated_shield {

inline constexpr float kPi = 3.1416f;
// Metres, and the accumulation factor without unit.
inline constexpr float kDefaultCorrugationHeight = 0.00127f;
inline constexpr float kDefaultTapeOverlap = 0.0127f;
inline constexpr float kDefaultTapeThickness = 0.0002032f;
inline constexpr float kDefaultAccumulationFactor = 1.2f;

// The tape covers the circumference over the corrugation plus the overlap.
inline float TapeWidthFromOverlap(float previousDiameter, float overlap, float height) {
  return (previousDiameter + height) * kPi + overlap;
}
inline float TapeOverlapFromWidth(float previousDiameter, float width, float height) {
  return width - (previousDiameter + height) * kPi;
}
inline float DiameterOverShield(float previousDiameter, float height) { return previousDiameter + 2 * height; }

}  // namespace velcor::libraries::corrugated_shield
