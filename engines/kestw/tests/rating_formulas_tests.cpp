/*
 * Checks the cable rating formulas one at a time against fixed numbers, from loss factors and
 * dielectric loss through ampacity and layer temperatures to heating by neighbours, heat sources
 * and the surface. Tests that need flags, positions or case data write them into the shared run
 * state before the call, because the formulas read them there by type or cable number, counted
 * from 1. Results come back through an output argument or in that same state. Several tests change
 * the state between calls, so the order of their steps matters. Some tolerances are tight enough
 * to fix the rounding of the constants used, such as 3.1416 for pi.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engines/kestw/cable_flags.h"
#include "engines/kestw/cable_parameters.h"
#include "engines/kestw/rating_formulas.h"
#include "engines/kestw/run_control.h"
#include "engines/kestw/tests/engine_test_folder.h"
#include "engines/kestw/steady_state_run.h"

using namespace engines::kestw;

// Fixture for the formulas that read the run state. Its 50 Hz is only a starting value, which the
// dielectric table replaces row by row.
class RatingFormulasTest : public EngineFolderTest {
 protected:
  void SetUp() override {
    EngineFolderTest::SetUp();
    run.SYSTEM_FREQUENCY = 50.0;
  }
  // Three single cores of one circuit sharing a duct.
  void MakeSharedDuctType(int type) {
    run.DESIGN_FLAGS[type][kFlagCoreArrangement] = 3;
    run.DESIGN_FLAGS[type][kFlagInstallation] = 1;
    run.DESIGN_FLAGS[type][kFlagDuct] = 1;
  }
};

TEST(LossLoadFactor, WeighsTheLoadFactorAndItsSquare) {
  // At full load the load factor equals its square, so the weight cannot matter.
  EXPECT_DOUBLE_EQ(LossLoadFactorOf(1.0, 0.3), 1.0);
  EXPECT_DOUBLE_EQ(LossLoadFactorOf(1.0, 0.17), 1.0);
  // 0.3 x 0.5 + 0.7 x 0.25 = 0.325.
  EXPECT_DOUBLE_EQ(LossLoadFactorOf(0.5, 0.3), 0.325);
}

TEST_F(RatingFormulasTest, LossLoadCoefficientIsGivenOnlyWhenTheTypeSaysSo) {
  PerCable<int> types{};
  PerCable<double> loadFactor{}, result{};
  PerType<double> coefficient{};
  types[1] = 1;
  types[2] = 2;
  types[3] = 3;
  loadFactor.fill(0.5);
  coefficient.fill(0.2);
  run.DESIGN_FLAGS[1][kFlagLossLoadOption] = -1;
  run.DESIGN_FLAGS[2][kFlagLossLoadOption] = 1;
  run.DESIGN_FLAGS[3][kFlagLossLoadOption] = 7;  // no such choice: the standard coefficient
  LOSS_LOAD_FACTOR(run, types, 3, loadFactor, coefficient, result);
  // Only type 1 uses the given 0.2, for 0.1 + 0.2 = 0.3; the other two fall back to a weight of
  // 0.3 and get 0.325.
  EXPECT_DOUBLE_EQ(result[1], 0.2 * 0.5 + 0.8 * 0.25);
  EXPECT_DOUBLE_EQ(result[2], 0.325);
  EXPECT_DOUBLE_EQ(result[3], 0.325);
}

// The loss is 2 pi f C U0^2 tan delta, with U0 the given voltage over root 3. At 400 kV, U0^2 is
// about 5.33e10 and C about 0.1516e-9 F/m, which gives 2.54 W/m. The 1e-6 tolerance holds with
// 1.732 for root 3 and 3.1416 for pi. Below the threshold the loss is zero, but the loss factor
// and permittivity are still stored.
TEST_F(RatingFormulasTest, DielectricLossByMaterialVoltageAndGivenConstants) {
  struct {
    const char* name;
    int material, constants;
    double voltage, dc, Di, givenTanDelta, givenEpsilon, frequency;
    double Wd, tanDelta, epsilon;
  } cases[] = {
      {"XLPE 132 kV is below its threshold", 12, 0, 132000, 0.04, 0.1, 0, 0, 50, 0.0, 0.001, 2.5},
      {"XLPE 400 kV takes the high-voltage loss factor", 12, 0, 400000, 0.04, 0.1, 0, 0, 50, 2.5398572, 0.001, 2.5},
      {"material 2 at 230 kV", 2, 0, 230000, 0.03, 0.08, 0, 0, 50, 3.7278747, 0.0033, 3.6},
      {"table loss factor at 20 kV, no threshold", 12, -2, 20000, 0.04, 0.1, 0.5, 2.5, 50, 0.0253986, 0.004, 2.5},
      {"custom insulation takes both as given", -1, 0, 20000, 0.04, 0.1, 0.01, 3.0, 60, 0.0914349, 0.01, 3.0},
      {"given loss factor with the table permittivity", 1, -1, 20000, 0.04, 0.1, 0.01, 9.9, 60, 0.1219131, 0.01, 4.0},
      {"no insulation material", 0, 0, 400000, 0.04, 0.1, 0.01, 3.0, 50, 0.0, 0.01, 3.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    run.SYSTEM_FREQUENCY = c.frequency;
    run.DESIGN_FLAGS[1][kFlagInsulation] = c.material;
    run.DESIGN_FLAGS[1][kFlagDielectricConstants] = c.constants;
    DIELECTRIC_LOSS(run, 1, c.voltage, c.dc, c.Di, c.givenTanDelta, c.givenEpsilon);
    const auto& p = run.CABLE_PARAMETERS[1];
    EXPECT_NEAR(p.dielectricLoss, c.Wd, 1e-6);
    EXPECT_DOUBLE_EQ(p.lossFactor, c.tanDelta);
    EXPECT_DOUBLE_EQ(p.permittivity, c.epsilon);
  }
  // The last table row left type 1 without insulation, so the material is set again. The
  // capacitance is 2.5 / (18 ln 2.5) = 0.1516, in microfarads per km.
  run.DESIGN_FLAGS[1][kFlagInsulation] = 12;
  run.DESIGN_FLAGS[1][kFlagDielectricConstants] = 0;
  DIELECTRIC_LOSS(run, 1, 400000, 0.04, 0.1, 0, 0);
  EXPECT_NEAR(run.CABLE_PARAMETERS[1].capacitance, 0.1515773, 1e-6);
}

TEST_F(RatingFormulasTest, HighVoltageLossFactorHoldsForItsOwnTypeOnly) {
  run.DESIGN_FLAGS[1][kFlagInsulation] = run.DESIGN_FLAGS[2][kFlagInsulation] = run.DESIGN_FLAGS[3][kFlagInsulation] = 9;
  run.DESIGN_FLAGS[3][kFlagDielectricConstants] = -2;
  // The 400 kV type goes first, so that a lowered loss factor leaking out of its call would show
  // in the later two. Type 3 has the same voltage but keeps the table's 0.020 because of its
  // option -2.
  DIELECTRIC_LOSS(run, 1, 400000, 0.04, 0.1, 0, 0);
  DIELECTRIC_LOSS(run, 2, 33000, 0.04, 0.1, 0, 0);
  DIELECTRIC_LOSS(run, 3, 400000, 0.04, 0.1, 0, 3.0);
  EXPECT_DOUBLE_EQ(run.CABLE_PARAMETERS[1].lossFactor, 0.005);
  EXPECT_DOUBLE_EQ(run.CABLE_PARAMETERS[2].lossFactor, 0.020);
  EXPECT_DOUBLE_EQ(run.CABLE_PARAMETERS[3].lossFactor, 0.020);
}

// The rise is Wd (T1/2 + T2 + T3 + m T4), with T1/2 = 0.2 and T2 + T3 = 0.18. The shared duct
// makes m 3, for 6.76 K; with the metallic network flag set m is 1, for 2.76 K.
TEST_F(RatingFormulasTest, DielectricRiseUsesSharedDuctCountsOnlyOnTheClosedFormRoute) {
  MakeSharedDuctType(1);
  double rise = 0;
  DIELECTRIC_RISE(run, 1, 0.4, 0.1, 0.08, 1.0, 1, 2.0, rise);
  EXPECT_DOUBLE_EQ(rise, 2.0 * (0.2 + 0.18 + 3.0));
  run.CONTROL_FLAGS[kIcMetallicNetwork] = 1;
  DIELECTRIC_RISE(run, 1, 0.4, 0.1, 0.08, 1.0, 1, 2.0, rise);
  EXPECT_DOUBLE_EQ(rise, 2.0 * (0.2 + 0.18 + 1.0));
}

// The squared current is the rise left for the current over R times the weighted resistances. For
// the single core that is 90 - 20 - 1 - 2 = 67 K over 5e-5 x (0.4 + 1.1 x 0.1 + 1.15 x 1.28) =
// 9.91e-5. The shared duct counts T4 = 1.2 three times, and nu = 2 adds (2 - 1)(50 - 20) = 30 K to
// the 67. When no rise is left the result is 1, not zero or a negative square.
TEST_F(RatingFormulasTest, AmpacityFromRises) {
  MakeSharedDuctType(2);
  struct {
    const char* name;
    int type;
    double theta, nu, I2;
  } cases[] = {
      {"single core", 1, 90, 1.0, 676084.7629},
      {"three single cores in one duct", 2, 90, 1.0, 282581.1894},
      {"dry zone adds its rise", 1, 90, 2.0, 978809.2836},
      {"conductor at the ambient", 1, 20, 1.0, 1.0},
      {"conductor below the ambient", 1, 10, 1.0, 1.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    double I2 = 0;
    AMPACITY_FROM_RISES(run, c.theta, 20, 1, 2, 0.1, 0.05, 1, 0.4, 0.1, 0.08, 1.2, 5e-5, 50, c.nu, c.type, I2);
    EXPECT_NEAR(I2, c.I2, 1e-3);
  }
}

TEST(LossSums, SplitAndTotalTheLosses) {
  CableLosses losses;
  LOSS_SUMS(3, 0.5, 1e6, 5e-5, 0.1, 0.05, losses);
  EXPECT_DOUBLE_EQ(losses.conductor, 50.0);
  EXPECT_DOUBLE_EQ(losses.sheath, 5.0);
  EXPECT_DOUBLE_EQ(losses.armour, 2.5);
  // One core gives 50 + 5 + 2.5 + 0.5 dielectric = 58 W/m, and the total counts three cores.
  EXPECT_DOUBLE_EQ(losses.total, 3 * 58.0);
}

// The temperatures build up from the outside. The cable surface is at 20 + 3 + 57.5 x 0.8 + 0.5 x
// 1.0 = 69.5, as the current losses and the dielectric loss meet different soil resistances. The
// covering adds 58 x 0.08, the sheath 55.5 x 0.1 and the conductor 50.25 x 0.4, where only half
// the dielectric loss counts.
TEST_F(RatingFormulasTest, LayerTemperaturesInSoilAndInDuct) {
  const ThermalCircuit thermal{0.4, 0.1, 0.08, 1.0, 0.1, 0.8, 0.3};
  CableLosses losses{50, 5, 2.5, 0};
  LayerTemperatureSet t;
  LAYER_TEMPERATURES(run, 1, thermal, losses, 20, 0.5, 1, 3, 50, 1.0, t);
  EXPECT_NEAR(t.outerCovering, 74.14, 1e-9);
  EXPECT_NEAR(t.sheath, 79.69, 1e-9);
  EXPECT_NEAR(t.conductor, 99.79, 1e-9);
  EXPECT_NEAR(t.middle, 76.915, 1e-9);
  EXPECT_NEAR(t.ductSurface, 46.3, 1e-9);

  run.DESIGN_FLAGS[1][kFlagInstallation] = 1;
  run.DESIGN_FLAGS[1][kFlagDuct] = 1;
  LAYER_TEMPERATURES(run, 1, thermal, losses, 20, 0.5, 1, 3, 50, 1.0, t);
  // In a duct the middle temperature is no longer the mean of sheath and covering. It is the mean
  // of the cable surface, 69.5, and the duct's inner side, 69.5 - 58 x 0.3 = 52.1.
  EXPECT_NEAR(t.middle, (69.5 + 52.1) / 2, 1e-9);
  // Partial drying lowers the reference of every layer by (nu - 1)(theta_x - ambient).
  LAYER_TEMPERATURES(run, 1, thermal, losses, 20, 0.5, 1, 3, 50, 1.5, t);
  EXPECT_NEAR(t.conductor, 99.79 - 15.0, 1e-9);
}

TEST(ConductorTemperature, AddsTheBeddingRiseOnlyForOptionThree) {
  double theta = 0;
  CONDUCTOR_TEMPERATURE(1, 1, 0.4, 0.1, 50, 5, 0.5, 3, 60, theta);
  EXPECT_DOUBLE_EQ(theta, 50.25 * 0.4 + 60);
  CONDUCTOR_TEMPERATURE(1, 3, 0.4, 0.1, 50, 5, 0.5, 3, 60, theta);
  EXPECT_DOUBLE_EQ(theta, 50.25 * 0.4 + 3 * 55.5 * 0.1 + 60);
}

// Cable 2 gives off 50 x 1.1 x 0.5 + 0.2 = 27.7 W/m; the load factor scales the current losses but
// not the dielectric loss. The soil term is ln(2.0224 / 0.3) / (2 pi) = 0.3037, from the distances
// to the mirror image and to the cable itself, so the rise is 8.41 K.
TEST_F(RatingFormulasTest, MutualHeatingOfTheOtherCables) {
  PerCable<double> R{}, I2{}, lambda1{}, lambda2{}, llf{};
  PerType<int> conductors{};
  PerType<double> Wd{};
  for (size_t i = 1; i <= 3; ++i) {
    R[i] = 5e-5;
    I2[i] = 1e6;
    lambda1[i] = 0.1;
    llf[i] = 0.5;
    run.DUCT_NO[i] = static_cast<int>(i);
  }
  conductors.fill(1);
  Wd.fill(0.2);
  run.XL[1] = 0.0, run.YL[1] = 1.0, run.CABLE_TYPE[1] = 1;
  run.XL[2] = 0.3, run.YL[2] = 1.0, run.CABLE_TYPE[2] = 2;
  const CableHeatSources sources{R, I2, lambda1, lambda2, llf, conductors, Wd};
  double rise = 0;
  MUTUAL_HEATING_RISE(run, 1, 2, sources, 1.0, 0.0, 1.0, rise);
  EXPECT_NEAR(rise, 8.4126551, 1e-6);

  conductors[2] = 3;  // a three-core cable heats as three
  // The 0.1 adds to the soil term: 3 x 27.7 x (0.3037 + 0.1) = 33.55 K.
  MUTUAL_HEATING_RISE(run, 1, 2, sources, 1.0, 0.1, 1.0, rise);
  EXPECT_NEAR(rise, 33.5479653, 1e-6);

  // A cable in k's own duct is part of k's thermal circuit.
  conductors[2] = 1;
  // The conductor count is back at 1, so the factor 3 further down can only come from the shared
  // duct.
  MakeSharedDuctType(2);
  run.DUCT_NO[2] = run.DUCT_NO[1];
  MUTUAL_HEATING_RISE(run, 1, 2, sources, 1.0, 0.0, 1.0, rise);
  EXPECT_DOUBLE_EQ(rise, 0.0);
  // In another duct it stands for the three cores of that duct.
  run.DUCT_NO[2] = 2;
  MUTUAL_HEATING_RISE(run, 1, 2, sources, 1.0, 0.0, 1.0, rise);
  EXPECT_NEAR(rise, 3 * 8.4126551, 1e-6);
}

TEST_F(RatingFormulasTest, HeatSourceByKind) {
  auto& c = run.CaseGeneralData;
  c.NCAB = 2;
  c.SPX = 0.0, c.SPY = 1.0, c.SPD = 0.5;
  c.RHOS = 1.2, c.RHOB = 0.8;
  run.CONTROL_FLAGS[kIcMode] = kTemperatureMode;
  run.XL[1] = run.XL[2] = 0.5;
  run.YL[1] = run.YL[2] = 1.0;
  run.CABLE_TYPE[1] = 1;
  run.CABLE_TYPE[2] = 2;
  run.DESIGN_FLAGS[1][kFlagInstallation] = 3;  // in the backfill
  PerType<double> T4{}, De{};
  T4.fill(1.5);
  De.fill(0.1);
  HeatSourceResult r;

  c.SPT = 20;  // a surface at the ambient gives nothing
  HEAT_SOURCE_RISE(run, 1, 2, 20, 0.6, T4, De, r);
  EXPECT_DOUBLE_EQ(r.heat, 0.0);
  EXPECT_DOUBLE_EQ(r.rise[1], 0.0);

  c.SPT = 10;  // kind 2 gives the heat
  HEAT_SOURCE_RISE(run, 2, 2, 20, 0.6, T4, De, r);
  // The source's own resistance is 1.2 / (2 pi) x ln(4 + root 15) = 0.394, with 4 = 2 x 1.0 / 0.5.
  // The further 0.6 is the backfill term, which heats only cable 1: 10 x 0.6 = 6 K.
  EXPECT_NEAR(r.thermalResistance, 0.3940865 + 0.6, 1e-6);
  EXPECT_DOUBLE_EQ(r.heat, 10);
  EXPECT_NEAR(r.rise[2], 2.7055131, 1e-6);
  EXPECT_NEAR(r.rise[1], 2.7055131 + 6.0, 1e-6);
  EXPECT_DOUBLE_EQ(r.equivalentResistivity[1], 0.0);

  c.SPT = 60;  // kind 3: a surface temperature, in the backfill
  HEAT_SOURCE_RISE(run, 3, 2, 20, 0.6, T4, De, r);
  // Here the backfill's 0.8 replaces the soil's 1.2, so the heat is 40 / (0.2627 + 0.6) = 46.36
  // W/m, and the rise of cable 2 shrinks in the same ratio.
  EXPECT_NEAR(r.heat, 46.3647512, 1e-6);
  EXPECT_NEAR(r.rise[1], 36.1815469, 1e-6);
  EXPECT_NEAR(r.rise[2], 8.3626962, 1e-6);

  run.CONTROL_FLAGS[kIcMode] = kCurrentMode;  // the backfill term is shared by the cables
  HEAT_SOURCE_RISE(run, 6, 2, 20, 0.6, T4, De, r);
  // The 0.6 is split over two cables. It stays out of the rise, which is just 60 W/m through the
  // soil.
  EXPECT_NEAR(r.thermalResistance, 0.3940865 + 0.3, 1e-6);
  EXPECT_NEAR(r.rise[1], 2.7055131 * 6, 1e-6);
  // This is 2 pi T4 / ln(4 x 1.0 / 0.1) with T4 = 1.5; the tolerance holds only with 3.1416 for
  // pi.
  EXPECT_NEAR(r.equivalentResistivity[1], 2.5549222, 1e-6);
}

TEST(SurfaceHeatTransfer, ReadsTheTableWithClampedRowAndColumn) {
  struct {
    double air, surface, h;
    int flag;
  } cases[] = {
      {10, 20, 8.4432, 1},    {20, 60, 11.3221, 1},  {12.5, 37.5, 10.0269, 1},
      {40, 60, 11.2731, 1},   {40, 18, 0.0, 0},      {30, 25, 0.0, 0},
      {-5, 100, 11.3237, 1},
      // No number: no row or column to read.
      {std::nan(""), 40, 0.0, 0},  {20, std::nan(""), 0.0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.air << " / " << c.surface);
    // The starting values -1 and 1 differ from the refused result, so the rows expecting 0 and 0
    // prove that the call writes both. A surface colder than the air is refused as well.
    double h = -1;
    int flag = 1;
    SURFACE_HEAT_TRANSFER(c.air, c.surface, h, flag);
    EXPECT_DOUBLE_EQ(h, c.h);
    EXPECT_EQ(flag, c.flag);
  }
}

TEST(SurfaceTemperature, FallsByTheHeatThroughTheSoilAbove) {
  double theta = 0;
  SURFACE_TEMPERATURE(1.0, 30, 60, 0.5, 0.1, theta);
  // The drop is 30 x ln(0.5 / 0.05) / (2 pi) = 10.994 K. This value needs pi closer than 3.1416 to
  // stay within 1e-6.
  EXPECT_NEAR(theta, 49.0059567, 1e-6);
}
