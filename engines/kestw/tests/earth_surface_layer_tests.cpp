#include <gtest/gtest.h>

#include <vector>

#include "engines/kestw/earth_surface_layer.h"
#include "engines/kestw/rating_formulas.h"
#include "engines/kestw/tests/engine_test_folder.h"

using namespace engines::kestw;

namespace {

class EarthSurfaceTest : public EngineFolderTest {
 protected:
  void SetUp() override {
    EngineFolderTest::SetUp();
    OpenWarningFile();
  }
  void Install(const std::vector<double>& depths, double rhos, double alb, double air) {
    auto& c = run.CaseGeneralData;
    c.NCAB = static_cast<int>(depths.size());
    for (size_t i = 0; i < depths.size(); ++i) {
      run.YL[i + 1] = depths[i];
      run.CABLE_TYPE[i + 1] = 1;
    }
    c.RHOS = rhos;
    c.ALB = alb;
    c.AIRTEMP = air;
    c.SPY = 0;
  }
};

TEST_F(EarthSurfaceTest, TheLayerIsSetUpOnlyWhereTheSurfaceModelApplies) {
  struct {
    const char* name;
    std::vector<double> depths;
    double rhos, alb, air;
    double h;
    const char* warnings;
  } cases[] = {
      {"isothermal surface", {1.0}, 1.0, 0, 999.0, 0, "    0\r\n"},
      {"deeper than 1.5 m", {1.0, 1.6}, 1.0, 0, 20.0, 0, "    0\r\n"},
      // The reference is the last cable below 1000 m, not the deepest.
      {"last cable counts", {1.6, 1.0, 2000.0}, 1.0, 0, 20.0, 10.0, "    0\r\n"},
      {"exactly 0.4 keeps the layer", {1.0}, 0.25, 0, 20.0, 10.0, "    0\r\n"},
      {"very shallow", {1.0}, 0.24, 0, 20.0, 0, "26004\r\n"},
      // With a backfill its depth is the reference, whatever the cables' depths.
      {"backfill at 1.6 m", {1.0}, 1.0, 1.6, 20.0, 0, "    0\r\n"},
      {"backfill at 1.0 m", {1.6}, 1.0, 1.0, 20.0, 10.0, "    0\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OpenWarningFile();
    Install(c.depths, c.rhos, c.alb, c.air);
    SET_UP_EARTH_SURFACE(run);
    EXPECT_EQ(run.SURFACE_H, c.h);
    const double d = c.h == 0 ? 0.0 : 1.0 / (c.h * c.rhos);
    for (size_t i = 0; i < c.depths.size(); ++i) EXPECT_DOUBLE_EQ(run.YL[i + 1], c.depths[i] + d) << i;
    EXPECT_DOUBLE_EQ(run.CaseGeneralData.ALB, c.alb == 0 ? 0.0 : c.alb + d);
    EXPECT_EQ(FileText("SSTATE.WRN"), c.warnings);
  }
}

TEST_F(EarthSurfaceTest, EachRefinementShiftsTheUnshiftedDepthsByTheLatestLayer) {
  Install({0.8, 1.2}, 1.0, 0, 20.0);
  run.CaseGeneralData.SPY = 0.5;
  run.CABLE_CONSTRUCTION[1].OVERDIAM = 0.05;
  run.CABLE_WORK[2].losses.total = 30.0;       // the deepest cable's heat
  run.CABLE_WORK[2].armourTemperature = 45.0;  // the last cable's
  SET_UP_EARTH_SURFACE(run);
  ASSERT_DOUBLE_EQ(run.YL[1], 0.9);

  double surface = 0, h = 0;
  int flag = 1;
  SURFACE_TEMPERATURE(1.0, 30.0, 45.0, 1.2, 0.05, surface);
  SURFACE_HEAT_TRANSFER(20.0, surface, h, flag);
  ASSERT_GT(h, 0);
  for (int refinement = 1; refinement <= 2; ++refinement) {
    REFINE_EARTH_SURFACE(run);
    EXPECT_DOUBLE_EQ(run.SURFACE_H, h);
    EXPECT_DOUBLE_EQ(run.YL[1], 0.8 + 1.0 / h) << refinement;
    EXPECT_DOUBLE_EQ(run.YL[2], 1.2 + 1.0 / h) << refinement;
    EXPECT_DOUBLE_EQ(run.CaseGeneralData.SPY, 0.5 + 1.0 / h) << refinement;
  }
}

TEST_F(EarthSurfaceTest, AnEmptyTableCellEndsTheRefinementForTheCase) {
  // Air at 30 deg C over a surface at 20 deg C has no coefficient in the table.
  Install({1.0}, 1.0, 0, 30.0);
  run.CABLE_CONSTRUCTION[1].OVERDIAM = 0.05;
  run.CABLE_WORK[1].armourTemperature = 20.0;
  SET_UP_EARTH_SURFACE(run);
  REFINE_EARTH_SURFACE(run);
  EXPECT_EQ(run.SURFACE_H, 0);
  EXPECT_DOUBLE_EQ(run.YL[1], 1.1) << "the last layer stays";
}

}  // namespace
