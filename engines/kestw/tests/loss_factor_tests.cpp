#include <gtest/gtest.h>

#include <cmath>

#include "engines/kestw/armour_loss_factor.h"
#include "engines/kestw/sheath_loss_factor.h"
#include "engines/kestw/tests/design_flag_setter.h"
#include "engines/kestw/tests/engine_test_folder.h"
#include "engines/kestw/steady_state_run.h"

using namespace engines::kestw;
using kestw_tests::kDesign;
using kestw_tests::SetFlags;

namespace {


// Screen and conductor of the circulating-loss cases: Rs/R = 2.5, Rs/X = 0.5.
constexpr ScreenResistances kSheathOnly{5e-5, 0, 0};
constexpr double kR = 2e-5, kX = 1e-4, kF = 50;
// IEC 60287-1-1 2.3.2 for flat untransposed cables at these values, worked by hand.
constexpr double kFlatLagging = 2.4781960, kFlatCentre = 1.8627261, kFlatLeading = 1.7974389;

// A three-core cable's common sheath, with steel tape armour over it.
ScreenGeometry ThreeCoreScreen() {
  ScreenGeometry g;
  g.meanDiameter = 0.08;
  g.coreToCentre = 0.02;
  g.tapeArmourDiameter = 0.09;
  g.tapeArmourArea = 1e-4;
  return g;
}

// Armour wires of lay 1 m on a mean diameter of 0.1 m.
ArmourGeometry ArmourWires(double wireDiameter, int count, double spacing) {
  ArmourGeometry g;
  g.meanDiameter = 0.1;
  g.wireDiameter = wireDiameter;
  g.layLength = 1.0;
  g.wireCount = count;
  g.spacing = spacing;
  return g;
}

}  // namespace

class LossFactorTest : public EngineFolderTest {
 protected:
  void SetUp() override {
    EngineFolderTest::SetUp();
    OpenWarningFile();
  }
  PhaseValues Circulating(double longest = 1, double longer = 1) {
    double pipeFactor = 0;
    return CIRCULATING_LOSS_FACTOR(run, 1, kDesign, kSheathOnly, kX, kR, kF, longest, longer, pipeFactor);
  }
};

TEST_F(LossFactorTest, CirculatingLossFollowsTheBondingArrangement) {
  struct Case {
    const char* what;
    int arrangement, sections, installation, cores, option26;
    double longest, longer;
    PhaseValues expected;
  };
  const double xb = 1.0 / 9;  // ((2 + 1.5 - 2)/(2 + 1.5 + 1))^2
  const Case cases[] = {
      {"trefoil bonded at both ends", 1, 0, 2, 1, 0, 1, 1, {0, 2.0, 0, 0}},
      {"the 1.25 option of single-core cables", 1, 0, 2, 1, 2, 1, 1, {0, 2.5, 0, 0}},
      {"flat, not transposed", 2, 0, 2, 1, 0, 1, 1, {0, kFlatLagging, kFlatCentre, kFlatLeading}},
      {"cross-bonded flat with unequal sections", 6, -1, 2, 1, 0, 2, 1.5,
       {0, kFlatLagging * xb, kFlatCentre * xb, kFlatLeading * xb}},
      {"cross-bonded flat with equal sections p = q = 1", 6, -1, 2, 1, 0, 1, 1, {0, 0, 0, 0}},
      {"single point, trefoil", 3, 0, 2, 1, 0, 1, 1, {0, 0, 0, 0}},
      {"single point, lengths not supplied", 3, 1, 2, 1, 0, 1, 1, {0, 0.03, 0.03, 0.03}},
      {"single point, lengths not supplied, duct bank", 3, 1, 4, 1, 0, 1, 1, {0, 0.05, 0.05, 0.05}},
      {"cross-bonded, equal sections", 5, 2, 2, 1, 0, 1, 1, {0, 0, 0, 0}},
      {"three cores in a common sheath", 7, 0, 2, 2, 0, 1, 1, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetPart<CableFlagsState>();
    SetFlags(run, {{kFlagBonding, c.arrangement}, {kFlagCrossBondingSections, c.sections}, {kFlagInstallation, c.installation}, {kFlagCoreArrangement, c.cores}, {kFlagSheathLossOption, c.option26},
              {kFlagSheathMaterial, 2}});
    const PhaseValues lambda = Circulating(c.longest, c.longer);
    for (int i = 1; i <= 3; ++i) EXPECT_NEAR(lambda[i], c.expected[i], 1e-6) << "cable " << i;
  }
}

TEST_F(LossFactorTest, APipeTypeCableTakesItsPipeFactor) {
  SetFlags(run, {{kFlagBonding, 1}, {kFlagInstallation, 5}, {kFlagPipeFactor, 2}, {kFlagSheathMaterial, 2}});
  double pipeFactor = 1.3;
  PhaseValues lambda = CIRCULATING_LOSS_FACTOR(run, 1, kDesign, kSheathOnly, kX, kR, kF, 1, 1, pipeFactor);
  EXPECT_DOUBLE_EQ(pipeFactor, 1.7);
  EXPECT_NEAR(lambda[1], 2.0 * 1.7, 1e-9);

  SetFlags(run, {{kFlagPipeFactor, -1}});  // the given factor stands
  pipeFactor = 1.3;
  lambda = CIRCULATING_LOSS_FACTOR(run, 1, kDesign, kSheathOnly, kX, kR, kF, 1, 1, pipeFactor);
  EXPECT_NEAR(lambda[1], 2.0 * 1.3, 1e-9);
}

TEST_F(LossFactorTest, SingleCoreEddyLossByFormation) {
  // Lead sheath, d = 0.06 m, t = 2 mm, s = 0.08 m, R = 2e-5 ohm/m at 50 Hz.
  ScreenGeometry g;
  g.meanDiameter = 0.06;
  g.thickness = 0.002;
  g.spacing = 0.08;
  SetFlags(run, {{kFlagSheathMaterial, 2}, {kFlagBonding, 5}, {kFlagCoreArrangement, 1}});
  // Trefoil, m = 0.314: Delta1 of IEC 60287-1-1 2.3.6.1; m = 0.063 leaves it out.
  EXPECT_NEAR(EDDY_LOSS_FACTOR(run, 1, kDesign, kF, kR, 1e-4, g, 0, 0, kX, 0)[1], 0.2006023, 1e-6);
  EXPECT_NEAR(EDDY_LOSS_FACTOR(run, 1, kDesign, kF, kR, 5e-4, g, 0, 0, kX, 0)[1], 0.0414739, 1e-6);
  EXPECT_NEAR(run.SHEATH_LOSS_TERMS[kDesign].m, 0.062832, 1e-9);

  // Flat and cross-bonded, aluminium sheath: beta1 and gs of a thick sheath, each cable its own.
  SetFlags(run, {{kFlagSheathMaterial, 1}, {kFlagBonding, 6}});
  const PhaseValues flat = EDDY_LOSS_FACTOR(run, 1, kDesign, kF, kR, 3e-5, g, 0, 0, kX, 0);
  EXPECT_NEAR(flat[1], 0.1571737, 1e-6);
  EXPECT_NEAR(flat[2], 0.7515126, 1e-6);
  EXPECT_NEAR(flat[3], 0.2718648, 1e-6);
  EXPECT_NEAR(run.SHEATH_LOSS_TERMS[kDesign].gs, 1.0145098, 1e-6);
  EXPECT_NEAR(run.SHEATH_LOSS_TERMS[kDesign].beta1, 117.90214, 1e-4);
  const auto& positions = run.SHEATH_LOSS_TERMS[kDesign].positions;
  EXPECT_NEAR(positions[kCentrePosition].lambda0, 4 * positions[kLaggingPosition].lambda0, 1e-12);

  // Bonded at both ends with a four-segment conductor: Milliken's factor, here F = 0.5.
  SetFlags(run, {{kFlagSheathMaterial, 2}, {kFlagBonding, 1}, {kFlagConductorConstruction, 3}});
  EXPECT_NEAR(EDDY_LOSS_FACTOR(run, 1, kDesign, kF, kR, 1e-4, g, 0, 0, 1e-4, 0)[1], 0.2006023 * 0.5, 1e-6);
  EXPECT_DOUBLE_EQ(run.SHEATH_LOSS_TERMS[kDesign].millikenF, 0.5);
  // Without it, bonded at both ends, there is no eddy loss.
  SetFlags(run, {{kFlagConductorConstruction, 1}});
  EXPECT_EQ(EDDY_LOSS_FACTOR(run, 1, kDesign, kF, kR, 1e-4, g, 0, 0, 1e-4, 0)[1], 0.0);
  EXPECT_EQ(FileText("SSTATE.WRN"), "    0\r\n");
}

TEST_F(LossFactorTest, ThreeCoreEddyLossSwitchesFormulaAtTheHighResistanceLimit) {
  ScreenGeometry g = ThreeCoreScreen();
  SetFlags(run, {{kFlagCoreArrangement, 2}, {kFlagSheathMaterial, 2}, {kFlagBonding, 7}});
  EXPECT_NEAR(EDDY_LOSS_FACTOR(run, 1, kDesign, kF, kR, 1e-4, g, 0, 0, kX, 0)[1], 0.3947860, 1e-6);
  EXPECT_NEAR(EDDY_LOSS_FACTOR(run, 1, kDesign, kF, kR, 5e-5, g, 0, 0, kX, 0)[1], 0.5728158, 1e-6);
  SetFlags(run, {{kFlagBonding, 8}});  // steel tape armour, mu = 300
  EXPECT_NEAR(EDDY_LOSS_FACTOR(run, 1, kDesign, kF, kR, 1e-4, g, 0, 0, kX, 0)[1], 0.8044803, 1e-6);
}

TEST_F(LossFactorTest, TheTapeArmourFactorBelongsToItsOwnDesign) {
  ScreenGeometry g = ThreeCoreScreen();
  SetFlags(run, {{kFlagCoreArrangement, 2}, {kFlagSheathMaterial, 2}, {kFlagBonding, 8}});
  run.DESIGN_FLAGS[2] = run.DESIGN_FLAGS[kDesign];
  EDDY_LOSS_FACTOR(run, 1, kDesign, kF, kR, 1e-4, g, 0, 0, kX, 0);
  ScreenGeometry thinner = g;
  thinner.tapeArmourArea = 2e-5;
  EDDY_LOSS_FACTOR(run, 1, 2, kF, kR, 1e-4, thinner, 0, 0, kX, 0);
  // Mode 2 of design 1 after design 2 was set up keeps design 1's factor.
  EXPECT_NEAR(EDDY_LOSS_FACTOR(run, 2, kDesign, kF, kR, 1e-4, g, 0, 0, kX, 0)[1], 0.8044803, 1e-6);
}

TEST_F(LossFactorTest, SteelArmourWiresOfSingleCoreCablesWarnOfHysteresis) {
  ScreenGeometry g;
  g.meanDiameter = 0.06;
  g.spacing = 0.08;
  SetFlags(run, {{kFlagCoreArrangement, 1}, {kFlagSheathMaterial, 2}, {kFlagBonding, 3}, {kFlagArmour, 1}});
  EDDY_LOSS_FACTOR(run, 1, kDesign, kF, kR, 1e-4, g, 0, 0, kX, 0);
  EDDY_LOSS_FACTOR(run, 2, kDesign, kF, kR, 1e-4, g, 0, 0, kX, 0);
  EXPECT_EQ(FileText("SSTATE.WRN"), "26005\r\n");
}

TEST_F(LossFactorTest, TheEntryCombinesCirculatingAndEddyLossesPerCable) {
  ScreenGeometry g;
  g.meanDiameter = 0.06;
  g.thickness = 0.002;
  g.spacing = 0.08;
  SheathLossInputs in;
  in.conductorResistance = kR;
  in.reactance = kX;
  in.frequency = kF;
  double pipeFactor = 0;
  SetFlags(run, {{kFlagCoreArrangement, 1}, {kFlagSheathMaterial, 2}, {kFlagBonding, 2}, {kFlagTransposition, 0}});

  in.phase = 3;
  SheathLossFactors f = SHEATH_LOSS_FACTOR(run, 1, kDesign, kSheathOnly, g, in, pipeFactor);
  EXPECT_NEAR(f.lambda1, kFlatLeading, 1e-6);  // the cable's own phase, not the largest
  EXPECT_NEAR(f.largestCirculating, kFlatLagging, 1e-6);
  EXPECT_DOUBLE_EQ(f.centreRatio, 1.0);

  in.phase = 2;
  f = SHEATH_LOSS_FACTOR(run, 1, kDesign, kSheathOnly, g, in, pipeFactor);
  EXPECT_NEAR(f.centreRatio, (1 + (kFlatLagging + kFlatLeading) / 2) / (1 + kFlatCentre), 1e-6);

  // Transposed: one value, the largest of the three.
  SetFlags(run, {{kFlagTransposition, 1}});
  f = SHEATH_LOSS_FACTOR(run, 1, kDesign, kSheathOnly, g, in, pipeFactor);
  EXPECT_NEAR(f.lambda1, 2.0, 1e-6);

  // Spacing below 1e-5: the given current ratio alone, k^2 Rs/R.
  g.spacing = 0;
  in.currentRatio = 0.5;
  f = SHEATH_LOSS_FACTOR(run, 1, kDesign, kSheathOnly, g, in, pipeFactor);
  EXPECT_NEAR(f.lambda1, 0.25 * 2.5, 1e-9);
  EXPECT_EQ(f.circulating, PhaseValues{});
  EXPECT_EQ(f.eddy, PhaseValues{});
}

TEST_F(LossFactorTest, PipeLossFactor) {
  SetFlags(run, {{kFlagInstallation, 5}, {kFlagPipeFactor, 2}, {kFlagPipeCoreFormation, 2}});
  const double at60 = PIPE_LOSS_FACTOR(run, 1, kDesign, 60, kR, 0.05, 0.2, 0.21);
  EXPECT_NEAR(at60, (4.38e-5 * 0.05 + 2.26e-5 * 0.2) / kR, 1e-9);
  // At 50 Hz the 60 Hz fit scales by (50/60)^1.5.
  EXPECT_NEAR(PIPE_LOSS_FACTOR(run, 1, kDesign, 50, kR, 0.05, 0.2, 0.21) / at60, 0.7607258, 1e-6);
  SetFlags(run, {{kFlagPipeCoreFormation, 1}, {kFlagBonding, 3}});  // cradled, single point: 0.8 of it
  EXPECT_NEAR(PIPE_LOSS_FACTOR(run, 1, kDesign, 60, kR, 0.05, 0.2, 0.21), 0.8 * (1.15e-4 * 0.05 - 1.485e-5 * 0.2) / kR,
              1e-9);

  // Non-magnetic pipe: Rp = 7e-7/(pi Dm t), G of IEC 60287-1-1 2.4.2.
  SetFlags(run, {{kFlagPipeFactor, 1}, {kFlagBonding, 1}});
  const double Dm = 0.205, t = 0.005, Rp = 7e-7 / (3.1416 * Dm * t);
  const double x2 = std::pow(6.2832e-7 * 60 / Rp, 2), r2 = std::pow(2 * 0.05 / Dm, 2);
  const double G = 3 * (r2 * x2 / (x2 + 1) + r2 * r2 * x2 / (x2 + 4));
  EXPECT_NEAR(PIPE_LOSS_FACTOR(run, 1, kDesign, 60, kR, 0.05, 0.2, 0.21), Rp * G / kR, 1e-9);
  SetFlags(run, {{kFlagBonding, 4}});
  EXPECT_NEAR(PIPE_LOSS_FACTOR(run, 2, kDesign, 60, kR, 0, 0, 0), 2 * Rp * G / kR, 1e-9);
}

TEST_F(LossFactorTest, ThreeCoreWireAndTapeArmour) {
  // (RA/R)(2c/dA)^2 / ((440000 RA/f)^2 + 1) with RA = 1e-4, c = 0.02, dA = 0.1 at 50 Hz.
  const double base = 5.0 * 0.16 / (std::pow(440000 * 1e-4 / 50, 2) + 1);
  struct Case {
    int construction;
    double factor;
  } cases[] = {{1, 1.23}, {6, 0.358}, {8, 1.0}};
  for (const Case& c : cases) {
    SetFlags(run, {{kFlagConductorConstruction, c.construction}});
    EXPECT_NEAR(WIRE_ARMOUR_LOSS(run, 1, kDesign, 50, kR, 1e-4, 0.02, 0.1), c.factor * base, 1e-9) << c.construction;
  }

  // Tape: delta = A/(pi dA), k^2 = (1/(1 + dA/(300 delta)))^2, at 60 Hz q = 1.44.
  const double dA = 0.1, area = 1e-4, S = 0.03, delta = area / (3.1416 * dA);
  const double k2 = std::pow(1 / (1 + dA / (300 * delta)), 2);
  const double expected = 1.44 * S * S * k2 * (2.25e-6 * delta / (kR * dA) + 1e-7 / (kR * dA * delta));
  EXPECT_NEAR(TAPE_ARMOUR_LOSS(run, 1, kDesign, area, dA, S, kR, 60, 0), expected, 1e-9);
}

TEST_F(LossFactorTest, MagneticArmourWiresOfASingleCoreCable) {
  ArmourGeometry g = ArmourWires(0.005, 60, 0.15);
  ArmourLossInputs in;
  in.frequency = 50;
  in.conductorResistance = kR;
  in.sheathReactance = 1e-4;
  const double RA = 2e-4;
  SetFlags(run, {{kFlagCoreArrangement, 1}, {kFlagArmour, 2}});  // wires not touching: mu_t = 1

  // IEC 60287-1-1 2.4.1 worked by hand, with no sheath: lambda2 carries it all.
  const double omega = 6.2832 * 50, beta = std::atan(3.1416 * 0.1 / 1.0);
  const double H = 3.1416e-7 * 400 * 60 * 0.005 * 0.005 * std::sin(beta) / (1.0 * 0.1);
  const double B2 = omega * H * std::sin(0.7854), B1 = omega * (1e-4 / omega + H * std::cos(0.7854));
  const double share = (RA * B2 + B1 * B1 + B2 * B2) / ((RA + B2) * (RA + B2) + B1 * B1);
  double lambda1 = 7, lambda2 = 0;
  MAGNETIC_ARMOUR_LOSS(run, 1, kDesign, RA, g, in, 1, lambda1, lambda2);
  EXPECT_NEAR(lambda2, RA * share / kR, 1e-9);
  EXPECT_EQ(lambda1, 7);

  // With a sheath the total is shared by the two paths.
  in.sheathResistance = 1e-4;
  MAGNETIC_ARMOUR_LOSS(run, 2, kDesign, RA, g, in, 2, lambda1, lambda2);
  const double parallel = 1e-4 * RA / (1e-4 + RA);
  const double total = parallel * (parallel * B2 + B1 * B1 + B2 * B2) / ((parallel + B2) * (parallel + B2) + B1 * B1);
  EXPECT_NEAR(lambda1, total * RA / (1e-4 + RA) / kR, 1e-9);
  EXPECT_NEAR(lambda1 + lambda2, total / kR, 1e-9);
}

TEST_F(LossFactorTest, NonMagneticArmourSharesTheScreenCurrent) {
  double lambda1 = 0.3, lambda2 = 0;
  SHARED_ARMOUR_LOSS(3e-4, 1e-4, 0.1, 0, lambda1, lambda2);
  EXPECT_NEAR(lambda1, 0.3 * 0.75, 1e-12);
  EXPECT_NEAR(lambda2, 0.3 * 0.25, 1e-12);
  lambda1 = 0.3;
  SHARED_ARMOUR_LOSS(3e-4, 1e-4, 0, 0.5, lambda1, lambda2);  // no spacing: k^2 on both
  EXPECT_NEAR(lambda1, 0.25 * 0.3 * 0.75, 1e-12);

  // Through the entry, without a sheath: the armour is the whole screen, so the
  // screen step's loss is all the armour's; the cable count is raised to 1.
  ArmourGeometry g = ArmourWires(0.003, 40, 0.1);
  ArmourLossInputs in;
  in.conductorResistance = kR;
  in.temperature = 70;
  in.frequency = 50;
  SetFlags(run, {{kFlagCoreArrangement, 1}, {kFlagArmour, 4}, {kFlagBonding, 1}});
  int cablesPerPhase = 0;
  double armourResistance = 0;
  lambda1 = 0.4;
  ARMOUR_LOSS_FACTOR(run, 1, kDesign, g, in, cablesPerPhase, lambda1, lambda2, armourResistance);
  EXPECT_EQ(cablesPerPhase, 1);
  EXPECT_GT(armourResistance, 0);
  EXPECT_DOUBLE_EQ(lambda2, 0.4);
  EXPECT_EQ(lambda1, 0.0);
}
