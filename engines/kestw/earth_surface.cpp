// The earth surface of a non-isothermal installation: its temperature over
// the hottest cable and its heat-transfer coefficient to the air.

#include <algorithm>
#include <cmath>

#include "engines/kestw/rating_formulas.h"

namespace engines::kestw {

namespace {

// W/(m2.K); rows air 10..30 deg C, columns surface 20..60 deg C, in steps of 5.
constexpr double kSurfaceCoefficients[5][9] = {
    {8.4432, 8.9502, 9.3749, 9.7524, 10.0992, 10.4248, 10.7349, 11.0337, 11.3237},
    {8.0113, 8.7042, 9.2155, 9.6448, 10.0269, 10.3785, 10.7088, 11.0237, 11.3273},
    {0, 8.2766, 8.9740, 9.4900, 9.9240, 10.3108, 10.6671, 11.0022, 11.3221},
    {0, 0, 8.5510, 9.2531, 9.7737, 10.2125, 10.6041, 10.9652, 11.3053},
    {0, 0, 0, 8.8347, 9.5415, 10.0669, 10.5105, 10.9070, 11.2731},
};

// Nearest integer, halves rounded up.
int NearestHalfUp(double value) { return static_cast<int>(std::floor(value + 0.5)); }

}  // namespace

void SURFACE_HEAT_TRANSFER(double airTemperature, double surfaceTemperature, double& h, int& correctionFlag) {
  // A temperature that is no number (from a deck no installation gives) has
  // no place in the table: no coefficient and no correction.
  if (std::isnan(airTemperature) || std::isnan(surfaceTemperature)) {
    h = 0.0;
    correctionFlag = 0;
    return;
  }
  const double a = std::clamp(2.0 * airTemperature, 20.0, 60.0);
  const double b = std::clamp(2.0 * surfaceTemperature, 40.0, 120.0);
  const int row = NearestHalfUp(a / 10.0) - 1;
  const int column = NearestHalfUp(b / 10.0) - 3;
  h = kSurfaceCoefficients[row - 1][column - 1];
  if (h == 0.0) correctionFlag = 0;
}

void SURFACE_TEMPERATURE(double soilResistivity, double heat, double temperature, double length,
                         double diameter, double& surfaceTemperature) {
  surfaceTemperature = temperature - soilResistivity * heat * std::log(2.0 * length / diameter) / 6.28318;
}

}  // namespace engines::kestw
