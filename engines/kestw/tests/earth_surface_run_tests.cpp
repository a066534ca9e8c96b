#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engines/kestw/tests/rating_run.h"

using kestw_test::RatingCase;
using kestw_test::RunRating;

namespace {

// T4 of the first cable in the thermal-resistance table of the report.
double FirstCableT4(const std::string& report) {
  const size_t table = report.find("NO      T1      T2      T3      T4      T4P");
  if (table == std::string::npos) return NAN;
  size_t line = report.find("\n", report.find("--", table)) + 1;
  while (report.compare(line, 2, "\r\n") == 0) line += 2;
  double cable = 0, T1 = 0, T2 = 0, T3 = 0, T4 = NAN;
  std::sscanf(report.c_str() + line, "%lf %lf %lf %lf %lf", &cable, &T1, &T2, &T3, &T4);
  return T4;
}

double SoilT4(double depth) {
  const double u = 2 * depth / 0.045;
  return std::log(u + std::sqrt(u * u - 1)) / 6.2832;
}

TEST(KestwEarthSurface, TheFictitiousLayerDeepensTheCableByOneOverHRho) {
  RatingCase isothermal;
  isothermal.cables = {{1, 'A', 0.0, 1.0}};
  RatingCase exposed = isothermal;
  exposed.airTemperature = 20.0;

  auto flat = RunRating({isothermal});
  auto run = RunRating({exposed});
  ASSERT_EQ(run.exitStatus, 0) << run.standardOutput;
  EXPECT_EQ(run.File("SSTATE.WRN"), flat.File("SSTATE.WRN"));
  EXPECT_NEAR(FirstCableT4(flat.File("SSTATE.TAB")), SoilT4(1.0), 0.001);
  // h of the table lies between 8 and 11.4 W/m2K for air at 20 deg C: d between 0.088 and 0.125 m.
  const double T4 = FirstCableT4(run.File("SSTATE.TAB"));
  EXPECT_GT(T4, SoilT4(1.0 + 1 / 11.4) - 0.001);
  EXPECT_LT(T4, SoilT4(1.0 + 1 / 8.0) + 0.001);
}

}  // namespace
