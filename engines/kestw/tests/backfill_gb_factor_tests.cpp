#include <gtest/gtest.h>

#include <cmath>

#include "engines/kestw/backfill_gb_factor.h"
#include "engines/kestw/extended_gb_table.h"
#include "engines/kestw/tests/rectangle_half_space.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {
namespace {

struct GbResult {
  double xb, yb, gb, correction;
};

GbResult RunGb(SteadyStateRun& run, double xb, double yb, double alb, int groups = 1, double rhob = 1.0, double rhos = 1.0) {
  GbResult r{xb, yb, 0, 0};
  EXPECT_EQ(BACKFILL_GB_FACTOR(run, r.xb, r.yb, alb, groups, rhob, rhos, r.gb, r.correction), 0);
  return r;
}

TEST(BackfillGbFactor, SquareBankUsesTheFormula) {
  SteadyStateRun run;
  // By hand: ln rb = 0.5 (1.2732 - 1) ln 2 + ln 0.3, rb = 0.32979, u = 3.03222,
  // Gb = ln(u + sqrt(u^2 - 1)) = 1.77407; correction 3 x 0.4 x Gb / 6.2832.
  const GbResult r = RunGb(run, 0.6, 0.6, 1.0, 3, 0.6, 1.0);
  EXPECT_NEAR(r.gb, 1.77407, 1e-4);
  EXPECT_NEAR(r.correction, 0.338822, 1e-5);
  EXPECT_TRUE(run.BACKFILL_FORMULA_VALUES.used);
  EXPECT_NEAR(run.BACKFILL_FORMULA_VALUES.rb, 0.329791, 1e-5);
  EXPECT_NEAR(run.BACKFILL_FORMULA_VALUES.u, 3.03222, 1e-4);
  EXPECT_DOUBLE_EQ(run.BACKFILL_FORMULA_VALUES.depth, 1.0);
}

TEST(BackfillGbFactor, WiderThanHighIsExchangedForTheFormula) {
  SteadyStateRun run;
  const GbResult r = RunGb(run, 0.8, 0.4, 1.2);
  EXPECT_DOUBLE_EQ(r.xb, 0.4);
  EXPECT_DOUBLE_EQ(r.yb, 0.8);
  const GbResult upright = RunGb(run, 0.4, 0.8, 1.2);
  EXPECT_DOUBLE_EQ(r.gb, upright.gb);
}

TEST(BackfillGbFactor, OutsideTheFormulaTheExtendedTableServes) {
  SteadyStateRun run;
  struct Case {
    const char* what;
    double xb, yb, alb, gb;
  } cases[] = {
      // r = 4: p 0.25 halfway between rows 0.2 and 0.3 at q 2.
      {"flat bank", 2.0, 0.5, 1.0, (1.02 + 1.26) / 2},
      // r = 1 but the centre lies above rb: p 1, q 0.5 clamped to 0.6.
      {"shallow square", 0.6, 0.6, 0.3, 0.53},
      // r = 1/5, q 12.5 on the last row: linear in q only.
      {"tall bank", 0.2, 1.0, 12.5, (11.77 + 12.64) / 2},
      // p and q beyond the table: its last value.
      {"beyond both ends", 0.1, 1.0, 40.0, 18.79},
      // q beyond 20 between rows 0.2 and 0.3: linear in p on the last column.
      {"deep flat bank", 2.0, 0.5, 12.0, (3.94 + 4.48) / 2},
  };
  for (const Case& c : cases) {
    const GbResult r = RunGb(run, c.xb, c.yb, c.alb);
    EXPECT_NEAR(r.gb, c.gb, 1e-9) << c.what;
    EXPECT_FALSE(run.BACKFILL_FORMULA_VALUES.used) << c.what;
  }
}

TEST(BackfillGbFactor, NativeSoilResistivityGivesNoCorrection) {
  SteadyStateRun run;
  EXPECT_EQ(RunGb(run, 0.6, 0.6, 1.0, 4, 1.2, 1.2).correction, 0.0);
}

TEST(ExtendedGbTable, RisesWithPAndQ) {
  for (int i = 0; i < kGbRows; ++i)
    for (int j = 0; j < kGbColumns; ++j) {
      const auto row = static_cast<std::size_t>(i), column = static_cast<std::size_t>(j);
      if (j > 0) {
        EXPECT_GT(GB_TABLE[row][column], GB_TABLE[row][column - 1]) << "p " << GB_TABLE_P[row] << " q " << GB_TABLE_Q[column];
      }
      if (i > 0) {
        EXPECT_GE(GB_TABLE[row][column], GB_TABLE[row - 1][column]) << "p " << GB_TABLE_P[row] << " q " << GB_TABLE_Q[column];
      }
    }
  EXPECT_DOUBLE_EQ(GB_TABLE[9][8], 3.91);  // the value that was stored as 0.391
}

TEST(ExtendedGbTable, AgreesWithTheFormulaWhereBothApply) {
  SteadyStateRun run;
  // At q = 3 the engine's known rows meet the formula; the filled rows between
  // them must too. (Near the surface the formula's rb is too rough, and deeper
  // the known rows rise faster than a logarithm, so the comparison stops here.)
  constexpr std::size_t kQ3 = 3;
  for (std::size_t row = 0; row < kGbRows; ++row) {
    const double p = GB_TABLE_P[row];
    if (p < 0.6 || p > 3.0) continue;
    double xb = 1.0, yb = p, gb = 0, correction = 0;
    BACKFILL_GB_FACTOR(run, xb, yb, 3.0 * p, 1, 1.0, 1.0, gb, correction);
    ASSERT_TRUE(run.BACKFILL_FORMULA_VALUES.used) << "p " << p;
    EXPECT_NEAR(GB_TABLE[row][kQ3], gb, 0.03 * gb) << "p " << p;
  }
}

TEST(RectangleHalfSpace, MatchesTheExactLimits) {
  // A deep square acts as a circle of its conformal radius 0.59017 a, a thin
  // strip as one of a quarter of its width: Gb = arccosh(depth / radius).
  EXPECT_NEAR(testing::RectangleGeometricFactor(1.0, 20.0), std::acosh(20.0 / 0.59017), 2e-3);
  EXPECT_NEAR(testing::RectangleGeometricFactor(0.002, 2500.0, 40), std::acosh(5.0 / 0.25), 2e-2);
}

TEST(ExtendedGbTable, FilledRowsFollowTheHalfSpaceSolution) {
  struct Point {
    std::size_t row, column;
  } points[] = {{3, 4}, {12, 8}, {16, 12}, {25, 17}};
  for (const Point& pt : points)
    EXPECT_NEAR(GB_TABLE[pt.row][pt.column], testing::FilledGbValue(GB_TABLE_P[pt.row], GB_TABLE_Q[pt.column], 30),
                0.01)
        << "p " << GB_TABLE_P[pt.row] << " q " << GB_TABLE_Q[pt.column];
}

}  // namespace
}  // namespace engines::kestw
