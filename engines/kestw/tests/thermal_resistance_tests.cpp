#include <gtest/gtest.h>

#include <cmath>

#include "engines/kestw/cable_construction.h"
#include "engines/kestw/duct_fill.h"
#include "engines/kestw/engine_stop.h"
#include "engines/kestw/external_thermal_resistance.h"
#include "engines/kestw/insulation_thermal_resistance.h"
#include "engines/kestw/moisture_migration.h"
#include "engines/kestw/screening_factor.h"
#include "engines/kestw/status_records.h"
#include "engines/kestw/tests/design_flag_setter.h"
#include "engines/kestw/tests/engine_test_folder.h"
#include "engines/kestw/steady_state_run.h"

using namespace engines::kestw;
using kestw_tests::kDesign;
using kestw_tests::SetFlags;

namespace {

constexpr double kTwoPi = 6.2832;

// A single-core insulation with Di/dc = e: T1 = rhoT/2 pi.
InsulationDimensions NaturalRatio() {
  InsulationDimensions d;
  d.conductor = 0.02;
  d.overInsulation = 0.02 * std::exp(1.0);
  return d;
}

// A PVC duct in concrete (U 5.2, 100 V 110, 1000 Y 11) with its air at 40 deg C.
double PvcDuctAirAt40(double D) { return 5.2 / (1 + (0.1 * 11 * 40 + 110) * D); }

}  // namespace

class ThermalResistanceTest : public EngineFolderTest {
 protected:
  void SetUp() override {
    EngineFolderTest::SetUp();
    OpenWarningFile();
  }
  double T1Of(int insulation, double voltage, double given = 0) {
    SetFlags(run, {{kFlagInsulation, insulation}, {kFlagCoreArrangement, 1}});
    InsulationDimensions d = NaturalRatio();
    double used = 0, T1 = 0;
    EXPECT_EQ(INSULATION_THERMAL_RESISTANCE(run, kDesign, voltage, d, given, used, T1), 0);
    return T1;
  }
};

TEST_F(ThermalResistanceTest, InsulationResistivityByMaterialAndVoltage) {
  struct Case {
    int insulation;
    double voltage, given, rhoT;
  } cases[] = {
      {12, 132000, 0, 3.5},  // XLPE
      {10, 3000, 0, 5.0},    // PVC up to 3000 V
      {10, 3300, 0, 6.0},
      {9, 3000, 0, 3.5},  // EPR
      {9, 11000, 0, 5.0},
      {1, 11000, 0, 6.0},  // mass-impregnated paper
      {-1, 11000, 4.2, 4.2},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(T1Of(c.insulation, c.voltage, c.given), c.rhoT / kTwoPi, 1e-9) << c.insulation << " " << c.voltage;
  EXPECT_NEAR(T1Of(12, 132000), 0.557, 5e-4);

  // A given resistivity of 0 comes back as the table value, and the design keeps T1, t1 and rhoT.
  SetFlags(run, {{kFlagInsulation, 11}});
  InsulationDimensions d = NaturalRatio();
  d.thickness = 0.007;
  double given = 0, used = 0, T1 = 0;
  INSULATION_THERMAL_RESISTANCE(run, kDesign, 11000, d, given, used, T1);
  EXPECT_EQ(given, 3.5);
  EXPECT_EQ(run.INSULATION_THERMAL_DATA[kDesign].thickness, 0.007);
  EXPECT_EQ(run.INSULATION_THERMAL_DATA[kDesign].T1, T1);
}

TEST_F(ThermalResistanceTest, ThreeCoreGeometricFactor) {
  SetFlags(run, {{kFlagCoreArrangement, 2}, {kFlagInsulation, 12}, {kFlagScreenMetal, 0}});
  // t = 0 takes 2 t1, so Y = 0 and F = F0; X = t1/dc = 0.5 gives G = 1.3901342.
  double t = 0, G = 0;
  EXPECT_EQ(G_FACTOR(run, kDesign, 0.01, t, 0.02, G), 0);
  EXPECT_EQ(t, 0.02);
  EXPECT_NEAR(G, 1.3901342, 1e-6);
  t = 0.01 / 0.75;  // t1/t = 0.75: Y = 0.5 between the curves
  G_FACTOR(run, kDesign, 0.01, t, 0.02, G);
  EXPECT_NEAR(G, 1.4310631, 1e-6);

  // Through T1, with the screening factor off.
  InsulationDimensions d;
  d.conductor = 0.02;
  d.thickness = 0.01;
  double given = 0, used = 0, T1 = 0;
  INSULATION_THERMAL_RESISTANCE(run, kDesign, 11000, d, given, used, T1);
  EXPECT_NEAR(T1, 3.5 * 1.3901342 / kTwoPi, 1e-6);
  EXPECT_EQ(FileText("SSTATE.WRN"), "    0\r\n");
}

TEST_F(ThermalResistanceTest, GeometricFactorLimitsAreReported) {
  SetFlags(run, {{kFlagCoreArrangement, 2}, {kFlagScreenMetal, 0}});
  double t = 0, G = 0;
  G_FACTOR(run, kDesign, 0.05, t, 0.02, G);  // X = 2.5 is taken as 2.4
  EXPECT_NEAR(G, 2.6074525, 1e-6);
  t = 0.005;  // t1/t above 1: Y = 1
  G_FACTOR(run, kDesign, 0.01, t, 0.02, G);
  t = 0;
  G_FACTOR(run, kDesign, 0.0004, t, 0.02, G);  // G = 0.234 is raised to 0.5
  EXPECT_EQ(G, 0.5);
  EXPECT_EQ(FileText("SSTATE.WRN"), "26013\r\n26014\r\n26016\r\n");
}

TEST_F(ThermalResistanceTest, ANegativeInsulationRatioEndsTheCase) {
  SetFlags(run, {{kFlagCoreArrangement, 2}});
  double t = 0, G = 0;
  run.CONTROL_FLAGS[kIcNetworkStudy] = 1;
  OpenRecreated(53, "SST_TEMP.DAT");
  EXPECT_EQ(G_FACTOR(run, kDesign, -0.01, t, 0.02, G), 1);
  InsulationDimensions d;
  d.conductor = 0.02;
  d.thickness = -0.01;
  double given = 0, used = 0, T1 = -7;
  EXPECT_EQ(INSULATION_THERMAL_RESISTANCE(run, kDesign, 11000, d, given, used, T1), 1);
  EXPECT_EQ(T1, -7);
  run.CONTROL_FLAGS[kIcNetworkStudy] = 0;
  EXPECT_EXIT(G_FACTOR(run, kDesign, -0.01, t, 0.02, G), ::testing::ExitedWithCode(26026 & 0xFF), "");
  t = -0.01;
  EXPECT_EXIT(G_FACTOR(run, kDesign, 0.01, t, 0.02, G), ::testing::ExitedWithCode(kDataCannotBeRated & 0xFF), "");
}

TEST_F(ThermalResistanceTest, ScreeningFactors) {
  SetFlags(run, {{kFlagCoreArrangement, 2}, {kFlagScreenMetal, 3}, {kFlagScreeningOption, 1}});
  // Round copper-screened cores: x = 3.24, u = 0.375.
  EXPECT_NEAR(ROUND_SCREENING_FACTOR(run, kDesign, 0.00005, 3.5, 0.02, 0.01), 0.7984348, 1e-6);
  // x = 25 beyond the small-x curves, u = 0: K0 = 0.468 is raised to 0.5.
  EXPECT_EQ(ROUND_SCREENING_FACTOR(run, kDesign, 25 * 0.02 * 0.0027 / 3.5, 3.5, 0.02, 0.004), 0.5);
  EXPECT_NEAR(ROUND_SCREENING_FACTOR(run, kDesign, 0.0002, 3.5, 0.02, 0.01), 0.6527590, 1e-6);  // x = 12.96
  // Sector: x = 2, z = 0.4 lies on the straight line between K0s and K1s.
  const double x = 2, rhoT = 3.5, dx = 0.02;
  const double screen = x * 0.0027 * dx / rhoT;
  EXPECT_NEAR(SECTOR_SCREENING_FACTOR(run, kDesign, screen, rhoT, dx, 0.4 * dx), 0.8560333, 1e-6);
  EXPECT_EQ(FileText("SSTATE.WRN"), "26017\r\n");

  // A sector screen of no known metal cannot be computed: the run fails with its code.
  SetFlags(run, {{kFlagScreenMetal, 5}});
  OpenWarningFile();
  EXPECT_EXIT(SECTOR_SCREENING_FACTOR(run, kDesign, screen, rhoT, dx, 0.4 * dx),
              ::testing::ExitedWithCode(kDataCannotBeRated & 0xFF), "");
  EXPECT_EQ(FileText("SSTATE.WRN"), "21002\r\n");
}

TEST_F(ThermalResistanceTest, ScreeningFactorLimitsAreReported) {
  SetFlags(run, {{kFlagCoreArrangement, 2}, {kFlagScreenMetal, 3}, {kFlagScreeningOption, 1}});
  const double rhoT = 3.5, dx = 0.02;
  const auto screenFor = [&](double x) { return x * 0.0027 * dx / rhoT; };
  struct Case {
    double x, z;
    int code;
  } cases[] = {{30, 0.5, 26019}, {2, 0.1, 26020}, {2, 1.5, 26021}, {0, 0.4, 26023}};
  for (const Case& c : cases) {
    const double K = SECTOR_SCREENING_FACTOR(run, kDesign, screenFor(c.x), rhoT, dx, c.z * dx);
    EXPECT_TRUE(K >= 0.595 && K <= 1.0) << c.code;
  }
  // A round core's screen of negative thickness would give K above 1.
  EXPECT_EQ(ROUND_SCREENING_FACTOR(run, kDesign, -screenFor(0.5), rhoT, dx, 0.01), 1.0);
  EXPECT_EQ(FileText("SSTATE.WRN"), "26019\r\n26020\r\n26021\r\n26023\r\n26018\r\n");
}

TEST_F(ThermalResistanceTest, JacketFiller) {
  double T = 0;
  // Dj = 2.15 D: x = 0, G = 2.2619e-4.
  EXPECT_EQ(JACKET_FILLER_THERMAL_RESISTANCE(run, 2.15 * 0.03, 0.03, 6.0, T), 0);
  EXPECT_NEAR(T, 2.2619e-4 * kTwoPi * 6.0 / 18.8496, 1e-12);
  EXPECT_EQ(JACKET_FILLER_THERMAL_RESISTANCE(run, 0.07, 0.03, 6.0, T), 0);  // x = 0.1833, the cubic
  EXPECT_NEAR(T, 0.2881217, 1e-6);
  run.CONTROL_FLAGS[kIcNetworkStudy] = 1;
  OpenRecreated(53, "SST_TEMP.DAT");
  EXPECT_EQ(JACKET_FILLER_THERMAL_RESISTANCE(run, 0.06, 0.03, 6.0, T), 1);
  EXPECT_EQ(FileText("SSTATE.WRN"), "21004\r\n");
}

TEST_F(ThermalResistanceTest, CoveringsAndDuctWalls) {
  const double lnRatio = std::log(1 + 2 * 0.004 / 0.05);
  EXPECT_NEAR(LAYER_THERMAL_RESISTANCE(run, kCoveringLayer, 4, 0.05, 0.004, 0), 3.5 * lnRatio / kTwoPi, 1e-12);
  EXPECT_NEAR(LAYER_THERMAL_RESISTANCE(run, kCoveringLayer, -1, 0.05, 0.004, 4.4), 4.4 * lnRatio / kTwoPi, 1e-12);
  EXPECT_EQ(run.LAST_LAYER_RESISTIVITY, 4.4);
  // A custom PVC duct (-6) of the given 3.5 has the wall of polyethylene, not of PVC (7.0).
  EXPECT_NEAR(LAYER_THERMAL_RESISTANCE(run, kDuctWallLayer, -6, 0.05, 0.004, 3.5), 3.5 * lnRatio / kTwoPi, 1e-12);
  EXPECT_EQ(run.LAST_LAYER_RESISTIVITY, 3.5);
  EXPECT_NEAR(LAYER_THERMAL_RESISTANCE(run, kDuctWallLayer, 6, 0.05, 0.004, 3.5), 7.0 * lnRatio / kTwoPi, 1e-12);
  EXPECT_EQ(LAYER_THERMAL_RESISTANCE(run, kDuctWallLayer, 111, 0.05, 0.004, 9.9), 0.0);  // metallic conduit
}

TEST_F(ThermalResistanceTest, DuctAirResistance) {
  DuctOccupancy duct{true, 1, 0.3};
  double T = -1;
  // Earthenware, 0.1 m cable at 50 deg C: 1.87/(1 + 0.1 (0.28 + 0.0036 x 50) 100) = 0.3339.
  SetFlags(run, {{kFlagDuct, 10}, {kFlagInstallation, 2}, {kFlagCoreArrangement, 1}});
  DUCT_AIR_THERMAL_RESISTANCE(run, 5, kDesign, 50, 0.1, 1, duct, T);
  EXPECT_NEAR(T, 1.87 / 5.6, 1e-9);
  EXPECT_NEAR(T, 0.3339, 5e-5);
  EXPECT_EQ(run.DUCT_CONSTANTS[kDesign].V100, 28);
  EXPECT_EQ(run.DUCT_AIR_MEAN_TEMPERATURE[5], 50);

  // Three single-core cables in one PVC duct in a duct bank act as one of 2.15 De.
  SetFlags(run, {{kFlagDuct, -7}, {kFlagInstallation, 4}, {kFlagCoreArrangement, 3}});
  duct.cableCount = 3;
  DUCT_AIR_THERMAL_RESISTANCE(run, 1, kDesign, 40, 0.05, 1, duct, T);
  EXPECT_NEAR(T, PvcDuctAirAt40(2.15 * 0.05), 1e-9);
  // A three-core cable keeps its own diameter, unless the network fills the duct.
  SetFlags(run, {{kFlagCoreArrangement, 2}});
  DUCT_AIR_THERMAL_RESISTANCE(run, 1, kDesign, 40, 0.05, 1, duct, T);
  EXPECT_NEAR(T, PvcDuctAirAt40(0.05), 1e-9);
  run.CONTROL_FLAGS[kIcMetallicNetwork] = 1;
  DUCT_AIR_THERMAL_RESISTANCE(run, 1, kDesign, 40, 0.05, 1, duct, T);
  EXPECT_NEAR(T, PvcDuctAirAt40(0.3), 1e-9);

  SetFlags(run, {{kFlagDuct, 0}});  // no duct kind: T stays
  T = -1;
  DUCT_AIR_THERMAL_RESISTANCE(run, 1, kDesign, 40, 0.05, 1, duct, T);
  EXPECT_EQ(T, -1);
}

TEST_F(ThermalResistanceTest, AnInstalledCableTakesItsDuctFromTheInstallation) {
  // Three cables of 0.05 m in duct 1 fill it as one of sqrt(3) x 0.05 = 0.0866 m.
  SetFlags(run, {{kFlagDuct, 7}, {kFlagInstallation, 4}, {kFlagCoreArrangement, 2}});
  run.CABLE_CONSTRUCTION[kDesign].OVERDIAM = 0.05;
  for (int k = 1; k <= 4; ++k) {
    run.CABLE_TYPE[k] = kDesign;
    run.DUCT_NO[k] = k <= 3 ? 1 : 3;
  }
  run.DUCT_CABLE_COUNT[1] = 3;
  run.DUCT_CABLE_COUNT[3] = 1;  // beyond the leading run of ducts: no fill diameter
  SET_DUCT_FILL_DIAMETERS(run, 4);
  EXPECT_NEAR(run.DUCT_FILL_DIAMETER[1], std::sqrt(3.0) * 0.05, 1e-6);
  EXPECT_EQ(run.DUCT_FILL_DIAMETER[3], 0.0);

  run.CONTROL_FLAGS[kIcMetallicNetwork] = 1;
  double T = 0;
  DUCT_AIR_THERMAL_RESISTANCE(run, 2, kDesign, 40, 0.05, 0, T);
  EXPECT_NEAR(T, PvcDuctAirAt40(std::sqrt(3.0) * 0.05), 1e-6);
  DUCT_AIR_THERMAL_RESISTANCE(run, 4, kDesign, 40, 0.05, 1, T);  // its own diameter, not a duct of none
  EXPECT_NEAR(T, PvcDuctAirAt40(0.05), 1e-9);
}

TEST_F(ThermalResistanceTest, BuriedCable) {
  double T4 = 0, u = 0;
  BURIED_EXTERNAL_RESISTANCE(1.0, 0.1, 10, 1.2, 0.5, T4, u);
  EXPECT_EQ(u, 20);
  EXPECT_NEAR(T4, 1.2 / kTwoPi * (std::log(20 + std::sqrt(399.0)) + 0.5 * std::log(10.0)), 1e-12);
}

class MoistureMigrationTest : public EngineFolderTest {
 protected:
  MoistureMigrationTest() {
    in.cableCount = 3;
    in.outerDiameter = 0.1;
    in.depth = 1.0;
    in.distanceProduct = 10;
    in.mutualFactor = 1;
    in.axialSpacing = 0.2;
    in.drySoilResistivity = 2.5;
    in.dryBackfillResistivity = 1.5;
    in.backfillResistivity = 1.0;
    in.moistSoilResistivity = 1.0;
    in.criticalTemperature = 50;
    in.ambientTemperature = 20;
    in.loss1 = 25;
    in.loss2 = 5;
    in.backfillFactor = 0.8;
    in.backfillRadius = 0.5;
  }
  const double depthTerm = std::log(20 + std::sqrt(399.0));
  MoistureMigrationInputs in;
  MoistureMigrationOutputs out;
};

TEST_F(MoistureMigrationTest, ADirectlyBuriedCableTakesTheDrySoilThroughout) {
  SetFlags(run, {{kFlagInstallation, 2}});
  double state = 0;
  EXPECT_EQ(MOISTURE_MIGRATION(run, kDesign, in, state, out), 0);
  EXPECT_NEAR(out.nu, 2.5, 1e-12);
  EXPECT_NEAR(out.T4, 2.5 * (depthTerm + std::log(10.0)) / kTwoPi, 1e-9);
  EXPECT_NEAR(state, 2 * 1.0 / 0.2, 1e-12);
}

TEST_F(MoistureMigrationTest, ADryZoneInsideTheBackfill) {
  SetFlags(run, {{kFlagInstallation, 3}});
  // The dried zone lies between the spacing and the backfill radius (X = 0.3):
  // rho e = rho b, and the new zone (X = 0.246) ends the loop at once.
  double state = 2 * 1.0 / 0.3;
  out.driedZoneResistivity = 9;
  EXPECT_EQ(MOISTURE_MIGRATION(run, kDesign, in, state, out), 0);
  EXPECT_NEAR(state, std::exp(6.28318 * 30 / (3 * 1.0 * 30)), 1e-9);
  EXPECT_NEAR(out.apparentResistivity, 1.0, 1e-12);
  EXPECT_EQ(out.driedZoneResistivity, 9);
  EXPECT_NEAR(out.nu, 1.5, 1e-12);
  EXPECT_NEAR(out.M, 1.5 * std::log(10.0) / kTwoPi, 1e-12);
  EXPECT_NEAR(out.T4, (1.5 * depthTerm / kTwoPi + out.M) * 1.5, 1e-9);
}

TEST_F(MoistureMigrationTest, SwitchesAreCountedForEachCallAlone) {
  SetFlags(run, {{kFlagInstallation, 3}});
  MoistureMigrationInputs swinging = in;
  swinging.loss1 = 10;
  swinging.loss2 = 0;
  swinging.backfillResistivity = 1.2;
  swinging.backfillRadius = 0.05;
  swinging.axialSpacing = 0.1;
  double swingingState = 0;
  EXPECT_GT(MOISTURE_MIGRATION(run, kDesign, swinging, swingingState, out), kMoistureMigrationSwitchLimit);
  EXPECT_EQ(out.nu, 1.0);

  // The next cable's model runs on its own: a limit reached before does not force nu = 1.
  double state = 2 * 1.0 / 0.3;
  MoistureMigrationOutputs next;
  EXPECT_EQ(MOISTURE_MIGRATION(run, kDesign, in, state, next), 0);
  EXPECT_NEAR(next.nu, 1.5, 1e-12);
}

TEST_F(MoistureMigrationTest, ALoneCableInTheBackfillSolvesTheLinearForm) {
  SetFlags(run, {{kFlagInstallation, 3}});
  // F = 1: the zone within the spacing has W ln F rho e^2 = 0, so rho e = 2 pi rho b dtheta / B.
  in.distanceProduct = 1;
  in.cableCount = 1;
  in.backfillRadius = 5;
  in.backfillResistivity = 1.2;
  double state = 2 * 1.0 / 0.1;
  EXPECT_EQ(MOISTURE_MIGRATION(run, kDesign, in, state, out), 0);
  const double B = 0.2 * 30 * 0.8 + 6.28318 * 30;
  EXPECT_NEAR(out.apparentResistivity, 6.28318 * 1.2 * 30 / B, 1e-12);
  EXPECT_TRUE(std::isfinite(out.T4));
  EXPECT_TRUE(std::isfinite(state));
}
