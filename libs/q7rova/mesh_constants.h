#pragma once

namespace q7rova {

// Angles and factors of the cable and duct interiors, in radians as the meshes
// have always been laid out with them.
inline constexpr double kAngle30 = 0.5235987755983;
inline constexpr double kAngle60 = 1.0471975511966;
inline constexpr double kAngle90 = 1.5707963267949;
inline constexpr double kAngle150 = 2.6179938779915;
inline constexpr double kAngle210 = 3.6651914291881003;
inline constexpr double kAngle270 = 4.7123889803847;
inline constexpr double kAngle300 = 5.235987755983;
inline constexpr double kAngle330 = 5.759586531581301;
inline constexpr double kRootOfThree = 1.73205080766;
// Free nodes keep this share of the spacing away from the rings around them (single precision).
inline constexpr double kFreeNodeDistanceFactor = double(0.87f);

}  // namespace q7rova
