/*
 * Rates whole cases of one cable in air through RunRating and checks what each run leaves behind:
 * its exit status and the text of its output files. The cases share one builder and differ in the
 * arrangement code of control item 5. Table rows are parsed back from the printed report, so the
 * formulas are checked at printed precision.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engines/kestw/tests/rating_run.h"

using kestw_test::RatingCase;
using kestw_test::RunRating;

namespace {

RatingCase InAir(int ic5) {
  RatingCase c;
  c.cables = {{1, 'A', 0.0, 1.0}};
  c.controlItems = {{5, ic5}, {6, 1}};
  c.designFlags = {{22, 1}};
  return c;
}

// The first number after the header's dashed rule: cable 1's row of the table.
std::vector<double> FirstRow(const std::string& report, const std::string& header) {
  // Stays empty when the header is absent, which the callers' size checks catch before indexing.
  // Reading stops at the first field that is not a number.
  std::vector<double> row;
  const size_t at = report.find(header);
  if (at == std::string::npos) return row;
  size_t line = report.find('\n', report.find("--", at)) + 1;
  while (report.compare(line, 2, "\r\n") == 0) line += 2;
  std::istringstream fields(report.substr(line, report.find('\n', line) - line));
  for (double v; fields >> v;) row.push_back(v);
  return row;
}

TEST(KestwInAir, ASingleCableInAirIsRatedByItsSurfaceRise) {
  auto run = RunRating({InAir(1)});
  ASSERT_EQ(run.exitStatus, 0) << run.standardOutput;
  const std::string& report = run.File("SSTATE.TAB");
  const auto thermal = FirstRow(report, "NO      T1      T2      T3      T4      T4P");
  const auto temperatures = FirstRow(report, "CABLE  CALCULATED TEMPERATURES");
  ASSERT_GE(thermal.size(), 6u) << report;
  ASSERT_GE(temperatures.size(), 4u) << report;
  // The jacketed 45 mm cable: h = 0.21 / De^0.6 + 3.94, and T4 = 1 / (pi De h x) with
  // x the fourth root of the surface rise over the air.
  const double De = 0.045, h = 0.21 / std::pow(De, 0.6) + 3.94;
  const double x = std::pow(temperatures[3] - 20.0, 0.25);
  EXPECT_NEAR(thermal[4], 1 / (3.1416 * De * h * x), 0.01);
  EXPECT_EQ(thermal[4], thermal[5]) << "T4P = T4 in air";
  EXPECT_NEAR(temperatures[1], 90.0, 0.05);
}

TEST(KestwInAir, AGroupOfOneCableEndsTheRunOrInANetworkStudyItsCase) {
  auto normal = RunRating({InAir(45)});
  // Only the low eight bits of the code survive as exit status: 21005 - 82 * 256 = 13.
  EXPECT_EQ(normal.exitStatus, 21005 & 0xFF);
  EXPECT_EQ(normal.File("SSTATE.WRN"), "21005\r\n");

  RatingCase study = InAir(41);
  // With item 17 set in both cases, the failing one is recorded under 21007, the next is still
  // solved and the run exits with 0.
  study.controlItems[17] = 1;
  RatingCase next = InAir(1);
  next.controlItems[17] = 1;
  auto network = RunRating({study, next});
  EXPECT_EQ(network.exitStatus, 0) << network.standardError;
  const std::string& status = network.File("SST_TEMP.DAT");
  EXPECT_NE(status.find("ERROR     ,  21007,"), std::string::npos) << status;
  EXPECT_NE(status.find("SOLVED    ,      0,"), std::string::npos) << status;
}

}  // namespace
