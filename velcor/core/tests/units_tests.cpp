#include <gtest/gtest.h>

#include "velcor/core/current_engine.h"
#include "velcor/core/units.h"

namespace velcor::core {
namespace {

struct Factor {
  const char* name;
  double (*routine)();
  double metric;
  double imperial;
};

const Factor factors[] = {
    {"FootToMeter", FootToMeterFactor, 1, 0.3048},
    {"MeterToFoot", MeterToFootFactor, 1, 3.28084},
    {"MeterToInch", MeterToInchFactor, 1, 39.37008},
    {"InchToMeter", InchToMeterFactor, 1, 0.0254},
    {"MeterToMillimeter", MeterToMillimeterFactor, 1000, 1000},
    {"MillimeterToMeter", MillimeterToMeterFactor, 0.001, 0.001},
    {"MillimeterToInch", MillimeterToInchFactor, 1, 0.03937008},
    {"InchToFoot", InchToFootFactor, 1.0 / 12, 1.0 / 12},
    {"FootToInch", FootToInchFactor, 12, 12},
    {"SquareMeterToSquareInch", SquareMeterToSquareInchFactor, 1, 1550.0031},
    {"SquareInchToSquareMeter", SquareInchToSquareMeterFactor, 1, 0.0006452},
};

// The network page counts its refreshes; wired while the test runs.
class UnitsTest : public ::testing::Test, public NetworkPageUnits {
 protected:
  void SetUp() override { NetworkPageUnitsService().Wire(this); }
  void TearDown() override {
    SetMetricUnits(true);
    SetCurrentEngineKind(EngineKind::XBase);
    NetworkPageUnitsService().Wire(nullptr);
  }
  void RefreshUnits() override { ++refreshes; }
  int refreshes = 0;
};

TEST_F(UnitsTest, FactorsInBothModes) {
  SetMetricUnits(true);
  for (const Factor& f : factors) EXPECT_DOUBLE_EQ(f.routine(), f.metric) << f.name;
  SetMetricUnits(false);
  for (const Factor& f : factors) EXPECT_DOUBLE_EQ(f.routine(), f.imperial) << f.name;
}

TEST_F(UnitsTest, ToggleRefreshesTheNetworkPageOnlyWithTheOracleEngine) {
  SetMetricUnits(true);
  ToggleUnits();
  EXPECT_FALSE(IsMetricUnits());
  EXPECT_EQ(refreshes, 0);
  SetCurrentEngineKind(EngineKind::Oracle);
  ToggleUnits();
  EXPECT_TRUE(IsMetricUnits());
  EXPECT_EQ(refreshes, 1);
}

TEST(Units, DegreesUseTheShortPi) { EXPECT_DOUBLE_EQ(DegreesToRadians(180), 3.1416); }

TEST(Units, ValueGivenUnlessEmptyOrALoneMinus) {
  EXPECT_FALSE(IsValueGiven(""));
  EXPECT_FALSE(IsValueGiven("-"));
  EXPECT_TRUE(IsValueGiven("-1"));
  EXPECT_TRUE(IsValueGiven(" "));
}

}  // namespace
}  // namespace velcor::core
