/*
 * Checks the in-air and riser routines directly on a run state, without a full rating run. The
 * fixtures fill that state with flags, ambient temperature and cable places; each test then
 * changes the few values its branch depends on and calls the routine. Expected values are mostly
 * recomputed from the formulas in the test, with rounded figures beside some of them. Error cases
 * are read from the return value and from the code written to the warning file.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engines/kestw/air_external_resistance.h"
#include "engines/kestw/riser_ducts.h"
#include "engines/kestw/tests/design_flag_setter.h"
#include "engines/kestw/tests/engine_test_folder.h"

using namespace engines::kestw;
using kestw_tests::kDesign;
using kestw_tests::SetFlags;

namespace {

struct Place {
  double x, y;
};

class AirTest : public EngineFolderTest {
 protected:
  void SetUp() override {
    EngineFolderTest::SetUp();
    OpenWarningFile();
    run.CaseGeneralData.AMBIENT = 20.0;
    SetFlags(run, {{kFlagInstallation, 1}, {kFlagJacket, 4}, {kFlagCoreArrangement, 1}});
    Place({{0.0, 1.0}});
  }
  // Cables are numbered from 1, so slot 0 of the tables is left alone, and all of them get the one
  // design type. The parameter has to say struct Place because this method's name hides the type
  // inside the class.
  void Place(std::initializer_list<struct Place> places) {
    run.CaseGeneralData.NCAB = static_cast<int>(places.size());
    int cable = 0;
    for (const auto& p : places) {
      ++cable;
      run.XL[static_cast<size_t>(cable)] = p.x;
      run.YL[static_cast<size_t>(cable)] = p.y;
      run.CABLE_TYPE[static_cast<size_t>(cable)] = kDesign;
    }
  }
  AirCableInputs Cable() {
    AirCableInputs in;
    in.De = 0.05;
    in.lambda1 = 0.1;
    in.T1 = 0.3;
    in.T3 = 0.05;
    return in;
  }
};

TEST_F(AirTest, ASingleShadedCableIteratesItsSurfaceRise) {
  run.CONTROL_FLAGS[kIcInAir] = 1;
  run.CONTROL_FLAGS[kIcSolarHeating] = 1;
  double conductor = 80.0, T4 = 0, absorption = -1;
  ASSERT_EQ(AIR_EXTERNAL_RESISTANCE(run, Cable(), conductor, 1, kDesign, T4, absorption), 0);
  EXPECT_NEAR(run.AIR_H[kDesign], 0.21 / std::pow(0.05, 0.6) + 3.94, 1e-12);
  EXPECT_NEAR(run.AIR_H[kDesign], 5.207, 0.001);
  EXPECT_NEAR(run.AIR_KA[kDesign], 3.1416 * 0.05 * run.AIR_H[kDesign] * (0.3 + 1.1 * 0.05) / 1.1, 1e-12);
  EXPECT_NEAR(run.AIR_KA[kDesign], 0.264, 0.001);
  // x is the fourth root of the surface rise and solves x^4 (1 + KA x) = conductor rise. Here the
  // rise is 80 - 20 = 60: 2.456^4 = 36.4, times 1 + 0.264 * 2.456 = 1.648, gives 60.
  EXPECT_NEAR(run.AIR_X[kDesign], 2.456, 0.001);
  EXPECT_NEAR(T4, 0.498, 0.001);
  EXPECT_EQ(absorption, 0.0) << "shaded";

  // Below the ambient the conductor is taken at ambient + 1, and written back.
  conductor = 10.0;
  ASSERT_EQ(AIR_EXTERNAL_RESISTANCE(run, Cable(), conductor, 2, kDesign, T4, absorption), 0);
  EXPECT_EQ(conductor, 21.0);
  const double x = run.AIR_X[kDesign];
  // The raised conductor leaves a rise of 21 - 20 = 1, so the same balance must now come to 1.
  EXPECT_NEAR(std::pow(x, 4) * (1 + run.AIR_KA[kDesign] * x), 1.0, 0.01);
}

TEST_F(AirTest, BareCablesAndGroupsDivideTheCoefficient) {
  // Binary-exact places, so that a ratio of 0.5 is exactly 0.5.
  const double De = 0.25;
  const double single = 0.21 / std::pow(De, 0.6) + 3.94;
  struct {
    const char* name;
    int ic5;
    int jacket;
    std::initializer_list<struct Place> places;
    // The expected coefficient is the single-cable value over this, so the bare cable's 1 / 0.88
    // means a coefficient of 0.88 times the single one.
    double divisor;
  } cases[] = {
      {"bare cable", 1, 0, {{0, 1}}, 1 / 0.88},
      // m = 5: vertical clearance 0.4 De (f1 1.35), horizontal 0.5 De (f2 1.41).
      {"group 45", 45, 4, {{0, 1}, {0, 1.35}, {0.375, 1}}, 1.35 * 1.41},
      // m = 3: a clear ratio of exactly 0.5 takes the formula, not 1.35.
      {"group 43 at 0.5", 43, 4, {{0, 1}, {0, 1.375}}, 1.085 / std::pow(0.5, 0.128)},
      {"group 43 far apart", 43, 4, {{0, 1}, {0, 2.5}}, 1.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    run.CONTROL_FLAGS[kIcInAir] = c.ic5;
    SetFlags(run, {{kFlagJacket, c.jacket}});
    Place(c.places);
    ASSERT_EQ(AIR_HEAT_DISSIPATION(run, De, kDesign), 0);
    EXPECT_NEAR(run.AIR_H[kDesign], single / c.divisor, 1e-9);
  }
  // Pins the formula's own value at the 0.5 boundary, well apart from the 1.35 that the other
  // branch would give.
  EXPECT_NEAR(1.085 / std::pow(0.5, 0.128), 1.186, 0.001);
}

TEST_F(AirTest, ArrangementErrorsEndTheCaseOfANetworkStudy) {
  // With this flag set, an arrangement error comes back as a return value of 1, so one test can go
  // through several of them.
  run.CONTROL_FLAGS[kIcNetworkStudy] = 1;
  OpenRecreated(53, "SST_TEMP.DAT");
  // The first two entries are groups of a single cable. In the last two the centres are 0.02 and
  // 0.03 apart, less than the 0.05 diameter, so the cables would overlap.
  struct {
    int ic5;
    std::initializer_list<struct Place> places;
    const char* code;
  } cases[] = {
      {45, {{0, 1}}, "21005\r\n"},
      {41, {{0, 1}}, "21007\r\n"},
      {43, {{0, 1}, {0, 1.02}}, "21006\r\n"},
      {41, {{0, 1}, {0.03, 1}}, "21008\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ic5);
    // Starts the warning file afresh for each case; the comparison below expects exactly one code
    // in it.
    OpenWarningFile();
    OpenRecreated(53, "SST_TEMP.DAT");
    run.CONTROL_FLAGS[kIcInAir] = c.ic5;
    Place(c.places);
    EXPECT_EQ(AIR_HEAT_DISSIPATION(run, 0.05, kDesign), 1);
    EXPECT_EQ(FileText("SSTATE.WRN"), c.code);
  }
}

TEST_F(AirTest, RiserSurfaceTablesAndSolarGain) {
  EXPECT_EQ(JacketEmissivity(0), 0.4);
  EXPECT_EQ(JacketEmissivity(-1), 0.9);
  EXPECT_EQ(JacketEmissivity(2), 0.95);
  EXPECT_EQ(DuctEmissivity(111), 0.7);
  EXPECT_EQ(DuctWallConductivity(111), 1.0) << "30.0 limited to 1.0";
  EXPECT_EQ(DuctWallConductivity(4), 0.5);
  EXPECT_EQ(DuctEmissivity(-3), 0.7);
  EXPECT_EQ(DuctWallConductivity(-3), 0.1);

  // Each zero below has a single cause: first only the absorptivity is missing, later only the
  // flag differs. With both in place the gain is 600 / 6.283 * 0.2 = 19.1.
  run.CaseGeneralData.SOLAR = 1000;
  run.CONTROL_FLAGS[kIcSolarHeating] = 2;
  run.CaseGeneralData.ABSORB = 0;
  EXPECT_EQ(SolarGain(run, 0.2), 0.0) << "no absorptivity";
  run.CaseGeneralData.ABSORB = 0.6;
  EXPECT_NEAR(SolarGain(run, 0.2), 0.6 * 1000 / 6.283 * 0.2, 1e-12);
  run.CONTROL_FLAGS[kIcSolarHeating] = 0;
  EXPECT_EQ(SolarGain(run, 0.2), 0.0) << "IC6 not 2";
}

// Builds on the single cable and 20 degree ambient of AirTest, and puts cable 1 alone into duct 1.
class RiserTest : public AirTest {
 protected:
  void SetUp() override {
    AirTest::SetUp();
    SetFlags(run, {{kFlagDuct, 6}});
    run.CaseGeneralData.RISERLEN = 3.0;
    run.DUCT_NO[1] = 1;
    run.DUCT_CABLE_COUNT[1] = 1;
  }
  // A 0.05 cable in a 0.1 duct leaves a gap of 0.025 all round when centred. Tests overwrite the
  // duct diameters to reach the other branches.
  RiserCable Riser(double heat) {
    RiserCable r;
    r.heat = heat;
    r.De = 0.05;
    r.ductInner = 0.1;
    r.ductOuter = 0.11;
    r.sheathTemperature = 60, r.surfaceTemperature = 35, r.middleTemperature = 45;
    return r;
  }
};

TEST_F(RiserTest, ZeroHeatAndADuctTooSmall) {
  // 7 is none of the expected results, so it shows whether a routine wrote the value or left it.
  double T = 7, T4a = 7;
  ASSERT_EQ(RISER_POLE_CHECK(run, Riser(0), T, T4a), 0);
  EXPECT_EQ(T4a, 0.5);
  EXPECT_EQ(T, 7) << "nothing else";
  run.CaseGeneralData.RISERVENT = 1;
  T4a = 7;
  ASSERT_EQ(RISER_POLE_HEAT_BALANCE(run, Riser(0), T, T4a), 0);
  EXPECT_EQ(T, 1.0);

  run.CONTROL_FLAGS[kIcNetworkStudy] = 1;
  OpenRecreated(53, "SST_TEMP.DAT");
  RiserCable tight = Riser(20);
  // A duct as wide as the cable leaves no air gap. Both routines must refuse it, each adding its
  // own line to the warning file.
  tight.ductInner = tight.De;
  EXPECT_EQ(RISER_POLE_CHECK(run, tight, T, T4a), 1);
  EXPECT_EQ(RISER_POLE_HEAT_BALANCE(run, tight, T, T4a), 1);
  EXPECT_EQ(FileText("SSTATE.WRN"), "21003\r\n21003\r\n");
}

TEST_F(RiserTest, EachVentilationBalancesTheHeatOfTheCable) {
  const double T0 = 20.0 + 273.0;
  for (int vent : {1, 2, 3}) {
    SCOPED_TRACE(vent);
    run.CaseGeneralData.RISERVENT = vent;
    double T = 0, T4a = 0;
    RiserBalance b;
    ASSERT_EQ(RISER_POLE_HEAT_BALANCE(run, Riser(30), T, T4a, &b), 0);
    // The balance is iterated, so it closes to within a tolerance rather than exactly.
    EXPECT_LE(b.residual, 0.5);
    EXPECT_GT(b.theta1, b.theta2);
    EXPECT_GT(b.theta3, T0);
    EXPECT_NEAR(T4a, (b.theta1 - b.theta2) / 30, 1e-12);
    EXPECT_GT(T, 0);
    if (vent == 1) {
      EXPECT_NEAR(T, (b.theta3 - T0) / 30, 1e-12);
    } else {
      // The moving air carries off part of the 30, so only the remainder crosses the outer
      // resistance; with ventilation 1 the whole heat does.
      EXPECT_NEAR(T, (b.theta3 - T0) / (30 - b.ventilation), 1e-12);
    }
  }
}

TEST_F(RiserTest, ACableInStillAirRadiatesAndConvectsFromItsSheath) {
  SetFlags(run, {{kFlagDuct, 0}});
  run.CONTROL_FLAGS[kIcInAir] = 2;
  RiserCable bare = Riser(30);
  bare.ductInner = bare.ductOuter = 0;
  double T = 0, T4a = 3;
  ASSERT_EQ(RISER_POLE_CHECK(run, bare, T, T4a), 0);
  const double dT = 60 - 20.0;
  // Radiation is driven by the sheath's rise of 40, convection by the surface's rise of 15. They
  // come to about 39.8 and 11.6, so T is 40 / 51.4 = 0.78; the cable's heat of 30 does not enter.
  const double Qr = 13.243941 * 0.05 * 0.9 * dT * (1 + 0.0167 * 40);
  const double Qc = 0.23616 * std::pow(39.37 * 0.05, 0.75) * std::pow(35 - 20.0, 1.25);
  EXPECT_NEAR(T, dT / (Qc + Qr), 1e-9);
  EXPECT_EQ(T4a, 0);
}

}  // namespace
