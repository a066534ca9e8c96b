#include "engines/kestw/cyclic_rating.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace engines::kestw;

namespace {


TEST(CyclicLoadCurve, PointsFillTheDayAndAreSquaredPerUnit) {
  DailyLosses longPoint = FillDay({{0.5, 2.0}, {1.0, 30.0}});
  EXPECT_TRUE(longPoint.problem.empty());
  EXPECT_DOUBLE_EQ(longPoint.hour[0], 0.25);
  EXPECT_DOUBLE_EQ(longPoint.hour[1], 0.25);
  for (int h = 3; h <= 24; ++h) EXPECT_DOUBLE_EQ(longPoint.hour[static_cast<size_t>(h - 1)], 1.0) << h;

  DailyLosses twoPoints = FillDay({{2.0, 8.0}, {4.0, 16.0}});
  for (int h = 1; h <= 24; ++h) EXPECT_DOUBLE_EQ(twoPoints.hour[static_cast<size_t>(h - 1)], h <= 8 ? 0.25 : 1.0) << h;

  // A duration that rounds to 0 fills nothing.
  DailyLosses skipped = FillDay({{1.0, 0.3}, {0.5, 24.0}});
  EXPECT_DOUBLE_EQ(skipped.hour[0], 1.0) << "0.5 is the largest after the skipped point";

  EXPECT_FALSE(FillDay({{0.0, 24.0}}).problem.empty()) << "zero at every hour";
}

TEST(CyclicLoadCurve, TheAskedCurveIsFoundInD9pAndBadFilesAreRefused) {
  const std::string d9p =
      "OTHER     Another curve\r\n1\r\n1\r\n0.3,24.0\r\n0\r\n\r\n"
      "DAILY     Daily curve\r\n2\r\n1\r\n1.0,12.0\r\n2\r\n0.5,8.0\r\n1.0,16.0\r\n1\r\n7\r\n"
      "          \r\n";
  DailyLosses day = READ_LOAD_CURVE(d9p, "DAILY     ");
  ASSERT_TRUE(day.problem.empty()) << day.problem;
  EXPECT_DOUBLE_EQ(day.hour[0], 0.25) << "the first shape covers 12 hours only; the second completes the day";
  EXPECT_DOUBLE_EQ(day.hour[8], 1.0);

  EXPECT_NE(READ_LOAD_CURVE(d9p, "MISSING").problem.find("NOT FOUND"), std::string::npos);
  EXPECT_NE(READ_LOAD_CURVE("", "DAILY").problem.find("NOT FOUND"), std::string::npos);
  const std::string tooManyShapes = "DAILY     Daily curve\r\n51\r\n";
  EXPECT_NE(READ_LOAD_CURVE(tooManyShapes, "DAILY").problem.find("50 SHAPES"), std::string::npos);
  const std::string tooManyPoints = "DAILY     Daily curve\r\n1\r\n501\r\n";
  EXPECT_NE(READ_LOAD_CURVE(tooManyPoints, "DAILY").problem.find("500 POINTS"), std::string::npos);
}

TEST(CyclicLoadCurve, ThePeakHourCountsBackOverMidnightAndTakesTheLaterOfEqualMaxima) {
  DailyLosses day;
  day.hour.fill(0.5);
  day.hour[2] = 1.0;  // hour 3
  day.hour[23] = 0.7, day.hour[22] = 0.6, day.hour[21] = 0.4;
  PeakSequence s = PEAK_SEQUENCE_OF(day);
  EXPECT_EQ(std::vector<double>(s.Y.begin(), s.Y.end()), (std::vector<double>{1.0, 0.5, 0.5, 0.7, 0.6, 0.4}));

  day.hour.fill(0.2);
  day.hour[7] = day.hour[17] = 1.0;  // hours 8 and 18
  day.hour[16] = 0.9;
  EXPECT_DOUBLE_EQ(PEAK_SEQUENCE_OF(day).Y[1], 0.9) << "hour 18 is the peak";

  day.hour.fill(0.8);
  EXPECT_DOUBLE_EQ(PEAK_SEQUENCE_OF(day).mu, 0.8);
}

TEST(CyclicSoil, ExponentialIntegralFollowsItsSeries) {
  // E1 from tables: E1(0.1) = 1.8229, E1(1) = 0.21938, E1(2) = 0.04890.
  EXPECT_NEAR(EXPONENTIAL_INTEGRAL(0.1), 1.8229, 2e-4);
  EXPECT_NEAR(EXPONENTIAL_INTEGRAL(1.0), 0.21938, 2e-4);
  EXPECT_NEAR(EXPONENTIAL_INTEGRAL(2.0), 0.04890, 2e-4);
  EXPECT_DOUBLE_EQ(EXPONENTIAL_INTEGRAL(0.005), 0.005 - std::log(0.005) - 0.5772);
}

CyclicInputs BuriedCable() {
  CyclicInputs in;
  in.T1 = 0.4, in.T2 = 0.1, in.T3 = 0.0, in.T4 = 1.2;
  in.Q = {1132.0, 949.0, 1260.0, 0.0};
  in.De = 0.045, in.depth = 1.0, in.diffusivity = 5e-7;
  in.isolated = true;
  return in;
}

TEST(CyclicFactor, MOfOneBuriedCableAgreesWithTheHandCalculation) {
  CyclicInputs in = BuriedCable();
  in.loadDescription = 2;
  in.peak = PEAK_SEQUENCE_OF(FillDay({{0.5, 8.0}, {1.0, 2.0}, {0.8, 6.0}, {0.6, 8.0}}));
  EXPECT_NEAR(in.peak.mu, 0.44667, 1e-5);
  EXPECT_NEAR(CYCLIC_FACTORS(in).M, 1.18273, 1e-3);

  // A flat curve is no cycle at all.
  in.peak = PEAK_SEQUENCE_OF(FillDay({{0.7, 24.0}}));
  EXPECT_DOUBLE_EQ(in.peak.mu, 1.0);
  EXPECT_NEAR(CYCLIC_FACTORS(in).M, 1.0, 1e-12);
}

TEST(CyclicFactor, LossLoadFactorOfOneGivesMOfOneAndAGroupWithoutCurveCannotBeRated) {
  CyclicInputs in = BuriedCable();
  in.loadDescription = 1;
  in.conductors = 3;
  in.lossLoadFactor = 1.0;
  EXPECT_NEAR(CYCLIC_FACTORS(in).M, 1.0, 1e-12);
  in.lossLoadFactor = 0.6;
  EXPECT_GT(CYCLIC_FACTORS(in).M, 1.0);

  in.isolated = false;
  in.cables = 4;
  in.distanceProduct = 20.0;
  in.loadDescription = 0;
  const CyclicFactors group = CYCLIC_FACTORS(in);
  EXPECT_FALSE(group.computed);
  EXPECT_DOUBLE_EQ(group.M, 1.0);
}

TEST(CyclicFactor, DryingOutChangesMOnlyPastTheCriticalRiseAndNeverRaisesTheMoistRating) {
  CyclicInputs in = BuriedCable();
  in.loadDescription = 2;
  in.peak = PEAK_SEQUENCE_OF(FillDay({{0.5, 8.0}, {1.0, 2.0}, {0.8, 6.0}, {0.6, 8.0}}));
  EXPECT_EQ(CYCLIC_FACTORS(in).mDry, 0.0) << "no dry soil resistivity";
  in.rhoDry = 2.5, in.rhoSoil = 1.0;
  in.criticalTemperature = 500.0;
  CyclicFactors cool = CYCLIC_FACTORS(in);
  EXPECT_DOUBLE_EQ(cool.mDry, cool.M);
  EXPECT_DOUBLE_EQ(cool.nu, 2.5);

  // 90 degC on 20 degC soil, critical at 30 degC: a critical rise of 10 K
  // that the cycle's surface rise passes.
  in.criticalTemperature = 30.0;
  const CyclicFactors moist = CYCLIC_FACTORS(in);
  EXPECT_GT(moist.mDry, 0.0);
  EXPECT_LT(moist.mDry, moist.M) << "against the moist rating the dried soil costs current";
  // The same rises over a warmer soil dry out alike: rises are compared.
  in.ambient += 25.0, in.maxTemperature += 25.0, in.criticalTemperature += 25.0;
  EXPECT_NEAR(CYCLIC_FACTORS(in).mDry, moist.mDry, 1e-12);
  // A critical temperature above the cycle's surface temperature but below
  // its surface rise over the ambient still dries.
  in.criticalTemperature = 60.0;
  EXPECT_LT(CYCLIC_FACTORS(in).mDry, CYCLIC_FACTORS(in).M);

  // Against the rating of the dry-out pass the cycle gains more: the
  // surroundings' share k exceeds R here.
  in.ratingDriedOut = true;
  const CyclicFactors dried = CYCLIC_FACTORS(in);
  EXPECT_GT(dried.mDry, dried.M);
  EXPECT_LT(dried.mDry, 1.5 * dried.M);
}

}  // namespace
