#pragma once
// Clear-sky intensity of solar radiation on an exposed surface, from the
// site's latitude and altitude, for the year's maximum, one day's maximum or
// one day at one hour. No leap years: February has 28 days.

namespace velcor::dialogs {

enum class SolarSought { YearMaximum, DayMaximum, DayAtHour };

struct SolarRadiationQuery {
  double latitudeDegrees = 0.0;  // negative: South
  double altitudeMetres = 0.0;
  bool vertical = false;         // the exposed surface; false: horizontal
  bool veryClearDay = false;
  SolarSought sought = SolarSought::YearMaximum;
  int month = 1;                 // 1 to 12, for one day
  int day = 1;
  int hour = 12;                 // 1 to 24, for one hour
};

// The latitude in degrees from degrees, minutes and seconds; a negative
// degrees value counts the minutes and seconds away from the equator too.
double LatitudeDegrees(int degrees, int minutes, int seconds);

// Days in `month` (1 to 12).
int DaysInMonth(int month);

// The intensity in W/m².
double SolarIntensity(const SolarRadiationQuery& query);

}  // namespace velcor::dialogs
