/*
 * Turns a site, a surface and a range of days into hourly clear-sky intensities and returns the
 * largest. The altitude coefficients are worked out once per query; the sun's geometry and the
 * transmittances follow anew for each hour tried. Angles stay in degrees until a trigonometric
 * call, and nothing is kept between calls.
 */
#include "velcor/dialogs/solar_radiation.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace velcor::dialogs {
namespace {

// The tables these coefficients come from were worked with this value.
constexpr double kPi = 3.1416;
constexpr std::array<int, 12> kDaysBeforeMonth = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

double Radians(double degrees) { return degrees * kPi / 180.0; }

struct BeamCoefficients {
  double a0;
  double a1;
  double k;
};

// Altitude correction of the standard atmosphere, linear in the altitude in km.
BeamCoefficients CoefficientsAt(double altitudeMetres) {
  // At sea level a is 0, which gives a0 = 0.4237 - 0.04926 = 0.37444.
  const double a = altitudeMetres / 1000.0;
  return {0.4237 - 0.00821 * (6.0 - a), 0.5055 - 0.00595 * (6.5 - a), 0.2711 - 0.01858 * (2.5 - a)};
}

struct HourIntensity {
  double horizontal;
  double vertical;
};

HourIntensity IntensityAt(const BeamCoefficients& beam, double latitude, int dayNumber, int hour) {
  const double declination = 23.45 * std::sin(Radians(360.0 * (284 + dayNumber) / 365.0));
  const double extraterrestrial = 1353.0 * (1.0 + 0.033 * std::cos(Radians(360.0 * dayNumber / 365.0)));
  // Noon gives 0 degrees, hour 6 gives 90 and hour 24 gives -180.
  const double hourAngle = 15.0 * (12 - hour);
  // Rounding can carry the cosine a hair past 1 when the sun stands overhead.
  const double c = std::clamp(std::sin(Radians(latitude)) * std::sin(Radians(declination)) +
                                  std::cos(Radians(latitude)) * std::cos(Radians(declination)) *
                                      std::cos(Radians(hourAngle)),
                              -1.0, 1.0);
  const double cosZenith = std::cos(std::acos(c));
  const double cosAltitude = std::cos(std::asin(c));
  double beamTransmittance = 0.0;
  double diffuseTransmittance = 0.0;
  // Close to the horizon the division would blow up the exponent, so both transmittances stay 0
  // and the hour counts as dark.
  if (std::fabs(cosZenith) > 0.001) {
    beamTransmittance = beam.a0 + beam.a1 * std::exp(-beam.k / cosZenith);
    diffuseTransmittance = 0.271 - 0.2939 * beamTransmittance;
  }
  const double transmitted = extraterrestrial * (beamTransmittance + diffuseTransmittance);
  HourIntensity result{cosZenith * transmitted, cosAltitude * transmitted};
  if (result.horizontal < 0.0) result.horizontal = 0.0;
  // Below the horizon the horizontal part comes out negative and is cut to 0. cosAltitude has no
  // sign to show this, so the vertical part has to follow the horizontal one or night hours would
  // win the maximum.
  if (result.horizontal == 0.0) result.vertical = 0.0;
  return result;
}

}  // namespace

double LatitudeDegrees(int degrees, int minutes, int seconds) {
  const double fraction = minutes / 60.0 + seconds / 3600.0;
  // The fraction takes the sign of the degrees: -33 and 30 minutes give -33.5, not -32.5.
  return degrees < 0 ? degrees - fraction : degrees + fraction;
}

int DaysInMonth(int month) {
  if (month == 2) return 28;
  if (month == 4 || month == 6 || month == 9 || month == 11) return 30;
  return 31;
}

double SolarIntensity(const SolarRadiationQuery& query) {
  const BeamCoefficients beam = CoefficientsAt(query.altitudeMetres);
  int firstDay = 1;
  int lastDay = 365;
  if (query.sought != SolarSought::YearMaximum) {
    const int month = std::clamp(query.month, 1, 12);
    // 1 March becomes 1 + 59 = day 60. The month is clamped, the day is used as given.
    firstDay = lastDay = query.day + kDaysBeforeMonth.at(static_cast<std::size_t>(month - 1));
  }
  // Lies below every real intensity, so the first hour tried replaces it. DayAtHour needs an hour
  // from 1 to 24, or no pass does.
  double result = -999.0;
  for (int n = firstDay; n <= lastDay; ++n) {
    for (int hour = 1; hour <= 24; ++hour) {
      if (query.sought == SolarSought::DayAtHour && hour != query.hour) continue;
      const HourIntensity at = IntensityAt(beam, query.latitudeDegrees, n, hour);
      result = std::max(result, query.vertical ? at.vertical : at.horizontal);
    }
  }
  return result * (query.veryClearDay ? 1.15 : 1.0);
}

}  // namespace velcor::dialogs
