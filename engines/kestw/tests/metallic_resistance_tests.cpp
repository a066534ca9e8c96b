/*
 * Checks the resistance that a cable design's sheath, tapes, wires and armour get at 20 degrees
 * and at a given temperature, and the reactance of its sheath. The tests set flags in
 * DESIGN_FLAGS, call the routines and compare both the returned value and what they leave in
 * METALLIC_RESISTANCES. Mode 1 works from dimensions; mode 2 takes zero dimensions and rescales
 * what an earlier mode 1 call stored for that design, so it has to come second. Expected values
 * use pi as 3.1416, because the tolerances are too tight for a different rounding.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engines/kestw/cable_flags.h"
#include "engines/kestw/metallic_resistance.h"
#include "engines/kestw/steady_state_run.h"

using namespace engines::kestw;

class MetallicResistanceTest : public ::testing::Test {
 protected:
  // gtest builds a new fixture for each test, so flags and stored resistances carry over between
  // calls within a test but not between tests.
  SteadyStateRun run;
  // Mode 1 of design 1, returning R at theta.
  double Part(int kind, int material, double d, double t, double w, double lay, int n, double theta = 20.0,
              int design = 1) {
    // The fixed 5.0e-8 and 0.002 are the user's resistivity and coefficient. They match no
    // built-in material used here, so a result shows at once whether they were taken.
    double r = 0;
    METALLIC_PART_RESISTANCE(run, kind, 1, design, material, 5.0e-8, d, t, w, lay, n, theta, r, 0.002);
    return r;
  }
};

TEST_F(MetallicResistanceTest, SheathMaterialsAndTemperature) {
  // Flag 12 picks the metal. Flag 8 matters only at flag 12 = 5, where 4 gives aluminium and 0
  // copper; at 3 the sheath stays lead even with flag 8 = 4. A negative flag 12 takes the
  // resistivity and coefficient passed in the call.
  struct {
    int flag12, flag8;
    double rho, alpha;
  } cases[] = {
      {2, 0, 2.14e-7, 0.004},   {3, 4, 2.14e-7, 0.004},   {1, 0, 2.84e-8, 0.00403}, {4, 0, 2.84e-8, 0.00403},
      {5, 4, 2.84e-8, 0.00403}, {5, 0, 1.72e-8, 0.00393}, {0, 0, 1.72e-8, 0.00393}, {-1, 4, 3.0e-8, 0.005},
  };
  for (const auto& c : cases) {
    run.DESIGN_FLAGS[1][kFlagSheathMaterial] = c.flag12;
    run.DESIGN_FLAGS[1][kFlagScreenMetal] = c.flag8;
    double r = 0;
    SHEATH_RESISTANCE(run, 1, 3.0e-8, 1, 0.05, 0.002, 70.0, r, 0.005);
    // The sheath counts as a thin strip, circumference times thickness, with the diameter used as
    // passed. At 70 degrees the rise over 20 is 50.
    double r20 = c.rho / (0.05 * 3.1416 * 0.002);
    SCOPED_TRACE(testing::Message() << "flag 12 = " << c.flag12 << ", flag 8 = " << c.flag8);
    EXPECT_DOUBLE_EQ(run.METALLIC_RESISTANCES[1].sheath.R20, r20);
    EXPECT_DOUBLE_EQ(r, r20 * (1 + c.alpha * 50.0));
  }
  // Lead by hand: 2.14e-7 / (0.05 * 3.1416 * 0.002) = 6.81e-4 ohm/m, with no temperature factor at
  // 20 degrees.
  run.DESIGN_FLAGS[1][kFlagSheathMaterial] = 2;
  run.DESIGN_FLAGS[1][kFlagScreenMetal] = 0;
  double r = 0;
  SHEATH_RESISTANCE(run, 1, 0, 1, 0.05, 0.002, 20.0, r, 0);
  EXPECT_NEAR(r, 6.81e-4, 0.005e-4);
}

TEST_F(MetallicResistanceTest, ModeTwoUsesTheDesignsOwnSheath) {
  run.DESIGN_FLAGS[1][kFlagSheathMaterial] = 1;  // aluminium
  run.DESIGN_FLAGS[2][kFlagSheathMaterial] = 2;  // lead, computed last
  double r = 0;
  SHEATH_RESISTANCE(run, 1, 0, 1, 0.06, 0.0025, 20.0, r, 0);
  double aluminium20 = r;
  SHEATH_RESISTANCE(run, 1, 0, 2, 0.05, 0.002, 20.0, r, 0);

  // Design 2 was computed last, so a value kept once for the whole run would give lead here.
  // Design 1 has to answer with aluminium, 1 + 0.00403 * 70 = 1.2821 times its value at 20
  // degrees.
  SHEATH_RESISTANCE(run, 2, 0, 1, 0, 0, 90.0, r, 0);
  EXPECT_DOUBLE_EQ(r, aluminium20 * (1 + 0.00403 * 70));
  EXPECT_EQ(run.METALLIC_RESISTANCES[1].sheathReport.resistivity, 2.84e-8);
  EXPECT_EQ(run.METALLIC_RESISTANCES[1].sheathReport.alpha, 0.00403);
}

TEST_F(MetallicResistanceTest, TapesWiresAndArmourAtTwentyDegrees) {
  const double pi = 3.1416;
  const double copper = 1.7241e-8, steel = 13.8e-8;
  // Lay factor: the helical length of a tape or wire per unit of cable length. For dm = 0.0598 and
  // l = 0.4 it is sqrt(1 + 0.4697^2) = 1.105.
  auto lay = [pi](double dm, double l) { return std::sqrt(1 + std::pow(pi * dm / l, 2)); };
  run.DESIGN_FLAGS[1][kFlagArmour] = 4;  // copper armour wires: no factor for magnetic wires
  // The columns change meaning with the kind. For tapes t is the width and w the thickness, and t
  // = -1 asks for a cylinder with a wall of n thicknesses. For wires t is the diameter. For armour
  // tapes w is the cross-section and n the lay code. The value 1.0e6 stands for an open path.
  struct {
    const char* name;
    int kind, material;
    double d, t, w, l;
    int n;
    double expected;
  } cases[] = {
      {"copper tapes", 1, 1, 0.06, 0.03, 0.0001, 0.4, 2, copper * lay(0.06 - 2 * 0.0001, 0.4) / (2 * 0.03 * 0.0001)},
      {"tapes as a cylinder, long lay", 1, 1, 0.06, -1, 0.0002, 10, 2,
       copper / (pi * (0.06 - 0.0004) * 0.0004)},
      {"tapes as a cylinder, short lay", 1, 1, 0.06, -1, 0.0002, 5, 2,
       2 * copper / (pi * (0.06 - 0.0004) * 0.0004)},
      {"one tape as a cylinder, open", 1, 1, 0.06, -1, 0.0002, -2, 1, 1.0e6},
      {"copper neutral wires", 2, 1, 0.06, 0.002, 0.002, 0.5, 20,
       copper * lay(0.06 - 0.001, 0.5) / (20 * pi * 0.002 * 0.002 / 4)},
      {"bronze wires, very long lay", 2, 2, 0.06, 0.002, 0.002, 1.0e6, 20,
       3.5e-8 / (20 * pi * 0.002 * 0.002 / 4)},
      {"copper armour wires", 3, 1, 0.08, 0.003, 0.003, 0.8, 40,
       copper * lay(0.08 - 0.003, 0.8) / (40 * pi * 0.003 * 0.003 / 4)},
      {"armour tape, no lay", 4, 6, 0.07, 0, 1.0e-4, 1, 0, 2.84e-8 / 1.0e-4},
      {"armour tapes, lay code 1", 4, 5, 0.07, 0, 1.0e-4, 1, 1, 2 * steel / 1.0e-4},
      {"armour tapes, lay code 3", 4, 5, 0.07, 0, 1.0e-4, 1, 3, 2 * steel / 1.0e-4},
      {"armour tapes, lay code 2, open", 4, 5, 0.07, 0, 1.0e-4, 1, 2, 1.0e6},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(Part(c.kind, c.material, c.d, c.t, c.w, c.l, c.n), c.expected, c.expected * 1e-6) << c.name;
  }
  // The open value is a marker and must not be scaled: steel's 0.0045 over 70 degrees would
  // otherwise raise it by about 31 percent.
  EXPECT_EQ(Part(4, 5, 0.07, 0, 1.0e-4, 1, 2, 90.0), 1.0e6) << "open tapes at any temperature";
  EXPECT_EQ(Part(1, 1, 0.06, -1, 0.0002, -2, 1, 90.0), 1.0e6) << "an open tape cylinder too";

  // The wires of a pipe-type cable carry half.
  run.DESIGN_FLAGS[1][kFlagInstallation] = 5;
  // The lay of 1.0e6 makes the lay factor 1, leaving 2 * 2.744e-4 = 5.488e-4 ohm/m.
  EXPECT_NEAR(Part(2, 1, 0.06, 0.002, 0.002, 1.0e6, 20), 2 * copper / (20 * pi * 0.002 * 0.002 / 4), 1e-12);
}

TEST_F(MetallicResistanceTest, SingleCoreSteelArmourWireFactor) {
  const double pi = 3.1416, steel = 13.8e-8;
  // Resistance without the magnetic factor: 50 wires on a mean diameter of 0.1 - t with a lay of 1
  // m.
  auto plain = [pi, steel](double t) {
    double dm = 0.1 - t;
    return steel * std::sqrt(1 + std::pow(pi * dm / 1.0, 2)) / (50 * pi * t * t / 4);
  };
  // The factor is 1.2 at 1 mm, 1.3 at 3.5 mm and 1.4 at both 5 and 6 mm. Armour flags 1, 2 and -3
  // get it; -1 and 4 do not. Steel's own constants are passed as the user's values, so negative
  // flags change nothing but the factor.
  struct {
    int cores, flag17;
    double wire, factor;
  } cases[] = {
      {1, 1, 0.006, 1.4}, {1, 1, 0.001, 1.2}, {1, 2, 0.0035, 1.3}, {1, -3, 0.005, 1.4},
      {2, 1, 0.006, 1.0},  // three-core: no factor
      {1, -1, 0.006, 1.0}, {1, 4, 0.006, 1.0},
  };
  for (const auto& c : cases) {
    run.DESIGN_FLAGS[1][kFlagCoreArrangement] = c.cores;
    run.DESIGN_FLAGS[1][kFlagArmour] = c.flag17;
    double r = 0;
    METALLIC_PART_RESISTANCE(run, 3, 1, 1, 5, steel, 0.1, c.wire, c.wire, 1.0, 50, 20.0, r, 0.0045);
    EXPECT_NEAR(r, plain(c.wire) * c.factor, plain(c.wire) * 1e-9)
        << "flag 4 " << c.cores << ", flag 17 " << c.flag17 << ", wire " << c.wire;
  }
}

TEST_F(MetallicResistanceTest, EachElementKeepsItsOwnMaterialAndCustomValues) {
  run.DESIGN_FLAGS[1][kFlagArmour] = 1;
  double tapes20 = Part(1, 1, 0.06, 0.03, 0.0001, 0.4, 2);
  double armour20 = Part(3, 5, 0.1, 0.004, 0.004, 1.0, 50);
  double r = 0;
  // Material and dimensions are zero, so the result can come only from the tapes' stored values,
  // although the armour was computed after them.
  METALLIC_PART_RESISTANCE(run, 1, 2, 1, 0, 0, 0, 0, 0, 0, 0, 90.0, r, 0);
  EXPECT_DOUBLE_EQ(r, tapes20 * (1 + 0.00393 * 70));
  EXPECT_DOUBLE_EQ(run.METALLIC_RESISTANCES[1].tapesReport.alpha, 0.00393);
  METALLIC_PART_RESISTANCE(run, 3, 2, 1, 0, 0, 0, 0, 0, 0, 0, 90.0, r, 0);
  EXPECT_DOUBLE_EQ(r, armour20 * (1 + 0.0045 * 70));
  EXPECT_DOUBLE_EQ(run.METALLIC_RESISTANCES[1].armourReport.resistivity, 13.8e-8);

  // A negative flag takes the user's resistivity and coefficient for its kinds only.
  run.DESIGN_FLAGS[1][kFlagConcentricWires] = -1;
  Part(2, 1, 0.06, 0.002, 0.002, 1.0e6, 20, 20.0);
  EXPECT_EQ(run.METALLIC_RESISTANCES[1].wiresReport.resistivity, 5.0e-8);
  EXPECT_EQ(run.METALLIC_RESISTANCES[1].wiresReport.alpha, 0.002);
  Part(1, 1, 0.06, 0.03, 0.0001, 0.4, 2);
  EXPECT_DOUBLE_EQ(run.METALLIC_RESISTANCES[1].tapesReport.resistivity, 1.7241e-8);
  // The armour flag governs wires and tapes alike, and both kinds write armourReport.
  run.DESIGN_FLAGS[1][kFlagArmour] = -4;
  Part(4, 5, 0.07, 0, 1.0e-4, 1, 0);
  EXPECT_EQ(run.METALLIC_RESISTANCES[1].armourReport.resistivity, 5.0e-8);
}

TEST_F(MetallicResistanceTest, SheathReactance) {
  double x = 0;
  // Here 2s/d = 0.2 / 0.05 = 4, so x is about 8.71e-5 ohm/m. The stored reactance is a million
  // times larger, 87.1, being built on 0.2 ln 4 = 0.277.
  SHEATH_REACTANCE(run, 1, 50.0, 0.1, 0.05, x);
  // X = 2 omega 1e-7 ln(2s/d)
  EXPECT_NEAR(x, 4 * M_PI * 50 * 1e-7 * std::log(4.0), 8.7e-5 * 1e-5);
  EXPECT_NEAR(run.METALLIC_RESISTANCES[1].sheathInductance, 0.2 * std::log(4.0), 1e-12);
  EXPECT_NEAR(run.METALLIC_RESISTANCES[1].sheathReactance, 6.2832 * 50 * 0.2 * std::log(4.0), 1e-9);

  // Zero spacing has no logarithm, so x becomes a tiny positive number and the stored inductance
  // is not touched.
  SHEATH_REACTANCE(run, 1, 60.0, 0, 0.05, x);
  EXPECT_EQ(x, 1e-20);
  EXPECT_NEAR(run.METALLIC_RESISTANCES[1].sheathInductance, 0.2 * std::log(4.0), 1e-12) << "left as it was";

  // The factor 1.26, the cube root of 2, multiplies the spacing. It applies for bonding 2 with
  // transposition, and for bonding 1 with armour 1, 2 or -3 even without it; armour 3 shows that
  // the sign counts. With it x uses ln 5.04 = 1.617 instead of ln 4 = 1.386.
  struct {
    int flag13, flag14, flag17;
    double spacingFactor;
  } cases[] = {{2, 1, 0, 1.26}, {2, 0, 0, 1.0}, {1, 1, 0, 1.0}, {1, 0, 1, 1.26}, {1, 0, 2, 1.26},
               {1, 0, -3, 1.26}, {1, 0, 3, 1.0}};
  for (const auto& c : cases) {
    run.DESIGN_FLAGS[1][kFlagBonding] = c.flag13;
    run.DESIGN_FLAGS[1][kFlagTransposition] = c.flag14;
    run.DESIGN_FLAGS[1][kFlagArmour] = c.flag17;
    SHEATH_REACTANCE(run, 1, 50.0, 0.1, 0.05, x);
    EXPECT_NEAR(x, 12.5664e-7 * 50 * std::log(2 * 0.1 * c.spacingFactor / 0.05), 1e-12)
        << c.flag13 << "/" << c.flag14 << "/" << c.flag17;
  }
}
