#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engines/kestw/tests/rating_run.h"
#include "testing/program_run.h"

using namespace velcor::testing;
using kestw_test::RatingCase;
using kestw_test::RunRating;

namespace {

// The ampacity (A) of the first cable in each rating table of the report, in order.
std::vector<double> FirstCableAmpacities(const std::string& report) {
  std::vector<double> found;
  const std::string header = "(DEG C)     (A)";
  for (size_t at = report.find(header); at != std::string::npos; at = report.find(header, at + 1)) {
    size_t line = report.find('\n', at) + 1;
    while (report.compare(line, 2, "\r\n") == 0 || report.find_first_not_of(" -\r", line) == report.find('\n', line))
      line = report.find('\n', line) + 1;
    double cable = 0, temperature = 0, current = 0;
    std::sscanf(report.c_str() + line, "%lf %lf %lf", &cable, &temperature, &current);
    found.push_back(current);
  }
  return found;
}

size_t TimesIn(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

RatingCase OneDryingCable(double criticalTemperature) {
  RatingCase c;
  c.cables = {{1, 'A', 0.0, 1.0}};
  c.migration = 1;
  c.criticalTemperature = criticalTemperature;
  return c;
}

TEST(KestwDryOut, BothPassesAreReportedAndTheDryZoneLowersTheAmpacity) {
  RatingCase plain = OneDryingCable(50.0);
  plain.migration = 0;
  const double moist = FirstCableAmpacities(RunRating({plain}).File("SSTATE.TAB")).at(0);

  struct {
    const char* name;
    RatingCase deck;
    bool dries;
  } cases[] = {
      {"soil past TCRIT", OneDryingCable(50.0), true},
      // No cable reaches TCRIT, yet the second pass runs; it ends where the first did.
      {"soil below TCRIT", OneDryingCable(89.9), false},
      // A lone cable in a backfill (F = 1) dries inside the backfill.
      {"lone cable in backfill", [] {
         RatingCase c = OneDryingCable(50.0);
         c.designFlags = {{22, 3}};
         c.xb = 0.6, c.yb = 0.6, c.alb = 1.0;
         return c;
       }(), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto run = RunRating({c.deck});
    ASSERT_EQ(run.exitStatus, 0) << run.standardOutput;
    const std::string& report = run.File("SSTATE.TAB");
    EXPECT_EQ(TimesIn(report, "SOLUTION CONVERGED AFTER"), 2u) << report;
    EXPECT_EQ(TimesIn(report, "CASE 1"), 1u + 1u) << "the dry-out pass repeats the titles";
    EXPECT_EQ(report.find("nan"), std::string::npos);
    const auto ampacities = FirstCableAmpacities(report);
    ASSERT_EQ(ampacities.size(), 2u) << report;
    if (c.dries) {
      EXPECT_LT(ampacities[1], 0.95 * moist);
      EXPECT_GT(ampacities[1], 0.3 * moist);
    } else {
      EXPECT_NEAR(ampacities[0], moist, 0.05);
      EXPECT_NEAR(ampacities[1], moist, 0.5);
    }
  }
}

TEST(KestwDryOut, ANetworkStudyRatesBothPassesFromTheCopies) {
  RatingCase c = OneDryingCable(50.0);
  c.controlItems = {{17, 1}, {18, 5}, {19, 9}};
  auto run = RunRating({c, c});
  ASSERT_EQ(run.exitStatus, 0) << run.standardOutput << run.standardError;
  const std::string& status = run.File("SST_TEMP.DAT");
  EXPECT_EQ(status.find("ERROR"), std::string::npos) << status;
  EXPECT_EQ(TimesIn(status, "SOLVED"), 2u) << status;
}

}  // namespace
