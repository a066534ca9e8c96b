#include <gtest/gtest.h>

#include <cmath>

#include "engines/common/channel.h"
#include "engines/kestw/cable_construction.h"
#include "engines/kestw/conductor_resistance.h"
#include "engines/kestw/tests/engine_test_folder.h"
#include "engines/kestw/steady_state_run.h"

using namespace engines::kestw;

namespace {

constexpr double kMm2 = 1.0e-6;

void ExpectRelative(double actual, double expected, double tolerance, const char* what) {
  EXPECT_NEAR(actual, expected, std::fabs(expected) * tolerance) << what;
}

}  // namespace

class ConductorTest : public EngineFolderTest {
 protected:
  // Opens SSTATE.TAB as the report channel.
  void OpenReport() {
    OpenRecreated(19, "SSTATE.TAB");
    run.REPORT_UNIT = 19;
  }
  void SetDesign(int design, int material, int construction) {
    run.DESIGN_FLAGS[design][kFlagConductorMaterial] = material;
    run.DESIGN_FLAGS[design][kFlagConductorConstruction] = construction;
  }
  // The full computation of design 1; returns R(theta).
  double Compute(double area, double diameter, double theta, double spacing, double innerDiameter = 0) {
    double r = 0;
    SET_CONDUCTOR_CONSTANTS(run, 1, 1, 50.0, area, diameter, theta, innerDiameter, spacing, r, 0.5, 0.5, 1.0, ys_, yp_,
                            sum_, 2.0e-8, 0.004);
    return r;
  }
  double ys_ = 0, yp_ = 0, sum_ = 0;
};

TEST_F(ConductorTest, Iec60228LookupFindsInterpolatesAndRefuses) {
  OpenReport();
  enum Outcome { Found, Refused, Unresolved };
  struct {
    int material, construction;
    double mm2;
    Outcome outcome;
    double ohmPerKm;
  } cases[] = {
      {1, 1, 240, Found, 0.0754},
      {1, 1, 241, Found, 0.0754 + (0.0601 - 0.0754) / 60.0},
      {2, 8, 1.5, Found, 18.1},           // the solid table has small aluminium sizes
      {1, 7, 25.05, Found, 0.727 + (0.524 - 0.727) * 0.05 / 10.0},  // between two rows
      {2, 1, 2.5, Refused, 0},            // aluminium stranded below 4 mm2
      {1, 8, 185, Refused, 0},            // copper solid above 150 mm2
      {2, 2, 10, Refused, 0},             // aluminium compact below 16 mm2
      {1, 6, 700, Refused, 0},            // sector above 630 mm2
      {2, 4, 2.5, Refused, 0},            // a size the table does not hold for aluminium
      {2, 4, 3, Refused, 0},              // interpolation from a size without a value
      {1, 9, 240, Refused, 0},            // a construction without a table
      {1, 1, 2001.5, Refused, 0},         // beyond the table by more than 1 mm2
      {1, 1, 2000.5, Unresolved, 0},      // within 1 mm2 of its end
  };
  for (const auto& c : cases) {
    double area = c.mm2 * kMm2;
    double resistivity = 1.7241e-8, status = kTableResolved;
    CONDUCTOR_DC_RESISTANCE(run, c.material, c.construction, area, resistivity, status);
    SCOPED_TRACE(testing::Message() << c.material << "/" << c.construction << " " << c.mm2 << " mm2");
    if (c.outcome == Found) {
      EXPECT_EQ(status, kTableResolved);
      ExpectRelative(resistivity / area, c.ohmPerKm * 1.0e-3, 1e-12, "ohm/m");
    } else {
      EXPECT_EQ(status, c.outcome == Refused ? kNotInTable : kTableResolved);
      EXPECT_EQ(resistivity, 1.7241e-8);
    }
  }
  // Each refusal is reported in two lines.
  std::string report = FileText("SSTATE.TAB");
  EXPECT_NE(report.find("       2.5000 mm2 AREA NOT IN IEC 228, FOR THIS CONDUCTOR\r\n"
                        "     TYPE AND CONSTRUCTION, RESISTANCE IS CALCULATED\r\n"),
            std::string::npos)
      << report;
  size_t lines = 0;
  for (size_t at = report.find("AREA NOT IN IEC 228"); at != std::string::npos;
       at = report.find("AREA NOT IN IEC 228", at + 1))
    ++lines;
  EXPECT_EQ(lines, 8u);
}

TEST_F(ConductorTest, TwentyDegreeResistanceFromTheTableOrTheResistivity) {
  OpenReport();
  struct {
    int ic4, material, construction;
    double mm2, expectedR20;
  } cases[] = {
      {2, 1, 1, 240, 0.0754e-3},
      {2, 2, 1, 2.5, 2.8264e-8 / (2.5 * kMm2) * 1.02},  // refused: computed with the allowance
      {2, 1, 8, 185, 1.7241e-8 / (185 * kMm2)},         // refused solid: no allowance
      {0, 1, 1, 240, 1.7241e-8 / (240 * kMm2) * 1.02},
      {0, 2, 8, 240, 2.8264e-8 / (240 * kMm2)},
      {2, -1, 1, 240, 2.0e-8 / (240 * kMm2) * 1.02},    // custom material never uses the table
      {2, 1, 1, 2000.5, 1.7241e-8 / (2000.5 * kMm2)},   // at the table's end: resistivity / A only
  };
  for (const auto& c : cases) {
    run.CONTROL_FLAGS[kIcResistanceOption] = c.ic4;
    SetDesign(1, c.material, c.construction);
    double r = Compute(c.mm2 * kMm2, 0.02, 20.0, 0.0);
    SCOPED_TRACE(testing::Message() << "IC4 " << c.ic4 << ", " << c.material << "/" << c.construction);
    ExpectRelative(run.CONDUCTOR_CONSTANTS[1].R20, c.expectedR20, 1e-12, "R20");
    ExpectRelative(r, c.expectedR20, 1e-12, "R at 20 deg C");
  }
  EXPECT_NE(FileText("SSTATE.TAB").find("       2.5000 mm2 AREA NOT IN IEC 228"), std::string::npos);
}

TEST_F(ConductorTest, SkinAndProximityFactorsAndReactanceFollowIec60287) {
  // Expected values worked out by hand from IEC 60287-1-1, 2.1.2 to 2.1.4 with
  // 8 pi, and L = K + 0.2 ln(2s/dc) mH/km, at 50 Hz and 90 deg C.
  struct {
    const char* name;
    int material, construction;
    double mm2, dc, s, di, R, ys, yp, L;
  } cases[] = {
      {"copper stranded 1000 mm2", 1, 1, 1000, 0.0379, 0.08, 0, 2.2423679082e-05, 1.4464296840e-01,
       7.1301161770e-02, 3.3804454063e-01},
      {"aluminium six segments 1200 mm2", 2, 5, 1200, 0.0420, 0.095, 0, 3.0801683240e-05, 1.2470922785e-03,
       9.7635382863e-03, 3.5187089078e-01},
      {"copper hollow core 800 mm2", 1, 4, 800, 0.040, 0.09, 0.012, 2.8029598853e-05, 5.7881156269e-02,
       4.5205866644e-02, 3.5081547936e-01},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetDesign(1, c.material, c.construction);
    run.CABLE_CONSTRUCTION[1].RDCINC = 0.05;
    double r = Compute(c.mm2 * kMm2, c.dc, 90.0, c.s, c.di);
    ExpectRelative(r, c.R, 1e-9, "R'");
    ExpectRelative(ys_, c.ys, 2e-5, "ys");
    ExpectRelative(yp_, c.yp, 2e-5, "yp");
    EXPECT_DOUBLE_EQ(sum_, ys_ + yp_);
    const ConductorConstants& k = run.CONDUCTOR_CONSTANTS[1];
    ExpectRelative(k.inductance, c.L, 1e-9, "L");
    ExpectRelative(k.reactance, 6.2832 * 50.0 * c.L, 1e-9, "X");
    ExpectRelative(k.acR20, (1 + ys_ + yp_) * k.R20, 1e-12, "R20 (1 + ys + yp)");
    ExpectRelative(k.skinR20, (1 + ys_) * k.R20, 1e-12, "R20 (1 + ys)");
  }
}

TEST_F(ConductorTest, SkinAndProximityCoefficientsByConstruction) {
  struct {
    int material, construction, flag3;
    double ks, kp;
  } cases[] = {
      {1, 1, 0, 1.0, 0.8},   {1, 1, 2, 1.0, 1.0},   {1, 3, 0, 0.435, 0.37}, {1, 5, 2, 0.39, 0.37},
      {1, 9, 0, 1.0, 0.37},  {2, 3, 0, 0.28, 0.37}, {2, 5, 0, 0.12, 0.37},  {2, 9, 0, 0.19, 0.37},
      {2, 7, 0, 1.0, 0.8},
  };
  for (const auto& c : cases) {
    SetDesign(1, c.material, c.construction);
    run.DESIGN_FLAGS[1][kFlagProximityOption] = c.flag3;
    Compute(500 * kMm2, 0.026, 90.0, 0.07);
    EXPECT_DOUBLE_EQ(run.CONDUCTOR_CONSTANTS[1].ks, c.ks) << c.material << "/" << c.construction;
    EXPECT_DOUBLE_EQ(run.CONDUCTOR_CONSTANTS[1].kp, c.kp) << c.material << "/" << c.construction;
  }

  // Segmental aluminium with peripheral strands: n = 6, p = 0.3, worked out by hand.
  SetDesign(1, 2, 10);
  run.DESIGN_FLAGS[1][kFlagProximityOption] = 0;
  run.NSEGMENTS = 6;
  run.BRATIO = 0.3;
  Compute(1600 * kMm2, 0.048, 90.0, 0.1);
  double sigma = 3.1416 / 6, k1 = 1 / std::pow(1 + std::sin(sigma), 2);
  double a = k1 * 0.7 - 0.5, b = (2 * sigma + 0.667) / (2 * (sigma + 1)) - k1;
  EXPECT_NEAR(run.CONDUCTOR_CONSTANTS[1].ks,
              std::sqrt(0.3 * (3 - 1.8 + 0.36) + 12 * 0.7 * (a * a + a * b * 0.7 + 0.33 * b * b * 0.49)), 1e-12);
  EXPECT_DOUBLE_EQ(run.CONDUCTOR_CONSTANTS[1].kp, 0.37);

  // The user's coefficients replace the table.
  SetDesign(1, 1, 3);
  run.DESIGN_FLAGS[1][kFlagSkinProximityGiven] = -1;
  Compute(500 * kMm2, 0.026, 90.0, 0.07);
  EXPECT_EQ(run.CONDUCTOR_CONSTANTS[1].ks, 0.5);
  EXPECT_EQ(run.CONDUCTOR_CONSTANTS[1].kp, 0.5);
}

TEST_F(ConductorTest, SectorPipeTypeAndSpacingVariants) {
  SetDesign(1, 1, 1);
  Compute(500 * kMm2, 0.026, 90.0, 0.07);
  double roundYs = ys_, roundYp = yp_, roundL = run.CONDUCTOR_CONSTANTS[1].inductance;

  // A sector conductor takes two thirds of yp; ys stays.
  SetDesign(1, 1, 6);
  Compute(500 * kMm2, 0.026, 90.0, 0.07);
  EXPECT_DOUBLE_EQ(ys_, roundYs);
  EXPECT_DOUBLE_EQ(yp_, roundYp * 2.0 / 3.0);

  // A pipe-type cable with pipe factor 1.7: only the sum is scaled.
  SetDesign(1, 1, 1);
  run.DESIGN_FLAGS[1][kFlagInstallation] = 5;
  run.DESIGN_FLAGS[1][kFlagPipeFactor] = 2;
  Compute(500 * kMm2, 0.026, 90.0, 0.07);
  EXPECT_DOUBLE_EQ(ys_, roundYs);
  EXPECT_DOUBLE_EQ(yp_, roundYp);
  EXPECT_DOUBLE_EQ(sum_, 1.7 * (roundYs + roundYp));
  run.DESIGN_FLAGS[1][kFlagPipeFactor] = 1;
  Compute(500 * kMm2, 0.026, 90.0, 0.07);
  EXPECT_DOUBLE_EQ(sum_, roundYs + roundYp);
  run.DESIGN_FLAGS[1][kFlagInstallation] = 0;

  // Flat, bonded at both ends, transposed: the inductance uses 1.26 s.
  run.DESIGN_FLAGS[1][kFlagBonding] = 2;
  run.DESIGN_FLAGS[1][kFlagTransposition] = 1;
  Compute(500 * kMm2, 0.026, 90.0, 0.07);
  EXPECT_NEAR(run.CONDUCTOR_CONSTANTS[1].inductance - roundL, 0.2 * std::log(1.26), 1e-12);
  EXPECT_DOUBLE_EQ(yp_, roundYp);  // the proximity effect keeps s

  // s = 0: no proximity effect, inductance and reactance untouched.
  Compute(500 * kMm2, 0.026, 90.0, 0.0);
  EXPECT_EQ(yp_, 0.0);
  EXPECT_DOUBLE_EQ(ys_, roundYs);
  EXPECT_NEAR(run.CONDUCTOR_CONSTANTS[1].inductance - roundL, 0.2 * std::log(1.26), 1e-12);
}

TEST_F(ConductorTest, TemperaturePartReusesTheDesignsOwnConstants) {
  run.CONTROL_FLAGS[kIcResistanceOption] = 2;
  SetDesign(1, 1, 1);
  Compute(240 * kMm2, 0.0185, 90.0, 0.05);
  SetDesign(2, 2, 1);
  double r = 0, ys = 0, yp = 0, sum = 0;
  SET_CONDUCTOR_CONSTANTS(run, 1, 2, 50.0, 630 * kMm2, 0.03, 90.0, 0, 0.07, r, 0, 0, 1.0, ys, yp, sum, 0, 0);

  // Mode 2 of design 1 after design 2: design 1's R20 and coefficient.
  SET_CONDUCTOR_CONSTANTS(run, 2, 1, 50.0, 0, 0.0185, 20.0, 0, 0.05, r, 0, 0, 1.0, ys, yp, sum, 0, 0);
  EXPECT_DOUBLE_EQ(r, 0.0754e-3);
  SET_CONDUCTOR_CONSTANTS(run, 2, 1, 50.0, 0, 0.0185, 90.0, 0, 0.05, r, 0, 0, 1.0, ys, yp, sum, 0, 0);
  EXPECT_DOUBLE_EQ(r, 0.0754e-3 * (1 + 0.00393 * 70));
  EXPECT_DOUBLE_EQ(ys, ys_);
  EXPECT_DOUBLE_EQ(yp, yp_);
}
