/*
 * Checks the parameters derived for cable type 1 against formulas worked out in the tests. SetUp
 * describes a complete reference cable, and tests change its construction or flags before Derive
 * runs DERIVE_CABLE_PARAMETERS. Inputs and results live in run, so changes accumulate within a
 * test, and the reference Derive returns shows the values of the latest derivation. A derivation
 * also stores the metallic resistances and may overwrite the type spacing, which later steps have
 * to allow for.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engines/kestw/cable_construction.h"
#include "engines/kestw/cable_parameters.h"
#include "engines/kestw/cable_type_parameters.h"
#include "engines/kestw/circuit_phases.h"
#include "engines/kestw/conductor_resistance.h"
#include "engines/kestw/insulation_thermal_resistance.h"
#include "engines/kestw/metallic_resistance.h"
#include "engines/kestw/tests/engine_test_folder.h"
#include "engines/kestw/steady_state_run.h"

using namespace engines::kestw;

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Thermal resistance of a round layer, rho / (2 pi) * ln(1 + 2t / d). For rho 6.0, 0.0908 m inside
// and 4.5 mm thick this is about 0.090.
double CoveringT(double rho, double innerDiameter, double thickness) {
  return rho * std::log(1 + 2 * thickness / innerDiameter) / kTwoPi;
}

// Reactance per metre at 50 Hz from spacing and screen diameter; 0.2 m and 0.0898 m give about
// 9.39e-5 ohm.
double ReactanceAt(double spacing, double diameter) { return 4e-7 * M_PI * 50 * std::log(2 * spacing / diameter); }

// The engine writes 2 pi with a few digits only.
void ExpectClose(double actual, double expected) { EXPECT_NEAR(actual, expected, std::fabs(expected) * 1e-5); }

}  // namespace

// A 132 kV single-core XLPE cable with a lead sheath and a PVC jacket, in flat formation.
class CableTypeParametersTest : public EngineFolderTest {
 protected:
  void SetUp() override {
    EngineFolderTest::SetUp();
    OpenRecreated(19, "SSTATE.TAB");
    OpenRecreated(9, "D9PC");
    run.REPORT_UNIT = 19;
    run.SYSTEM_FREQUENCY = 50;
    auto& f = run.DESIGN_FLAGS[1];
    f[1] = 1;   // copper
    f[2] = 1;   // stranded
    f[4] = 1;   // single core
    f[6] = 12;  // XLPE
    f[12] = 2;  // lead sheath
    f[15] = 5;  // PVC jacket
    auto& c = Cable();
    c.NUMBCON = 1;
    c.CONAREA = 1000e-6;
    c.CONDIAM = 0.0378;
    c.CONSHDI = 0.0398;
    c.VOLTAGE = 132000;
    c.INSUDIA = 0.0798;
    c.INSHIDI = 0.0818;
    c.INSTOSH = 0.020;
    c.SHEATHDI = 0.0898;
    c.SHETHIC = 0.0028;
    // The diameter under the jacket follows as 0.0998 - 2 * 0.0045 = 0.0908, which the jacket
    // checks use.
    c.JACKDIA = 0.0998;
    c.JACKTHI = 0.0045;
    c.OVERDIAM = 0.0998;
    run.TYPE_SPACING[1] = 0.2;
  }
  CableConstruction& Cable() { return run.CABLE_CONSTRUCTION[1]; }
  const CableParameters& Derive() {
    EXPECT_EQ(DERIVE_CABLE_PARAMETERS(run, 1), 0);
    return run.CABLE_PARAMETERS[1];
  }
  // Runs the engine's own sheath calculation at 70 degrees, so the tests check how the sheath is
  // combined with other layers, not its resistance itself.
  double SheathResistance() {
    double Rs = 0;
    SHEATH_RESISTANCE(run, 1, 0, 1, Cable().SheathMeanDiameter(), Cable().SHETHIC, 70, Rs, 0);
    return Rs;
  }
};

TEST_F(CableTypeParametersTest, ReferenceSingleCoreCable) {
  const auto& p = Derive();
  EXPECT_EQ(run.TYPE_SPACING[1], 0.2);
  // 132 kV XLPE (U0 76 kV) has no dielectric loss; T1 of the insulation round the conductor.
  EXPECT_EQ(p.dielectricLoss, 0.0);
  ExpectClose(p.T1, 3.5 * std::log(0.0818 / 0.0378) / kTwoPi);
  EXPECT_NEAR(p.screenResistance, SheathResistance(), 1e-15);
  ExpectClose(p.reactance, ReactanceAt(0.2, 0.0898));
  // Sheath outer diameter less one thickness: 0.0898 - 0.0028.
  EXPECT_DOUBLE_EQ(p.screenMeanDiameter, 0.0870);
  ExpectClose(p.jacketBedding, CoveringT(6.0, 0.0908, 0.0045));
  EXPECT_GT(p.sheathLossFactor, 0.0);
  EXPECT_EQ(p.armourLossFactor, 0.0);
  EXPECT_EQ(p.ductWall, 0.0);
}

TEST_F(CableTypeParametersTest, SpacingByCoreArrangement) {
  struct {
    const char* name;
    int cores, arrangement;
    double spacing;
  } cases[] = {
      {"touching single cores take their diameter", 1, 3, 0.0998},
      {"other single cores keep the installation's", 1, 1, 0.2},
      {"three-core cables take the conductor spacing", 3, 2, 0.045},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Set again for each case because a derivation overwrites it: the first case leaves 0.0998,
    // which the second would otherwise keep.
    run.TYPE_SPACING[1] = 0.2;
    Cable().NUMBCON = c.cores;
    Cable().CONSPAC = 0.045;
    run.DESIGN_FLAGS[1][kFlagCoreArrangement] = c.arrangement;
    DERIVE_CABLE_PARAMETERS(run, 1);
    EXPECT_DOUBLE_EQ(run.TYPE_SPACING[1], c.spacing);
  }
}

TEST_F(CableTypeParametersTest, PvcJacketResistivityByVoltage) {
  Cable().VOLTAGE = 33000;
  EXPECT_EQ(Derive().jacket.resistivity, 5.0);
  ExpectClose(run.CABLE_PARAMETERS[1].jacket.thermalResistance, CoveringT(5.0, 0.0908, 0.0045));
  Cable().VOLTAGE = 66000;
  EXPECT_EQ(Derive().jacket.resistivity, 6.0);
}

TEST_F(CableTypeParametersTest, CustomInsulationWithoutConstantsHasNoDielectricLoss) {
  run.DESIGN_FLAGS[1][kFlagInsulation] = -1;
  Cable().materials.RHI = 3.5;
  Cable().materials.TAND = 0.01;  // not given by the deck for flag 7 = 0
  Cable().materials.EPS = 3.0;
  Cable().VOLTAGE = 230000;
  EXPECT_EQ(Derive().dielectricLoss, 0.0);
  Cable().VOLTAGE = 33000;
  EXPECT_EQ(Derive().dielectricLoss, 0.0);
  const std::string report = FileText("SSTATE.TAB");
  const std::string warning = " NO DIELECTRIC CONSTANTS WERE ENTERED.  THEREFORE, DIELECTRIC\r\n";
  // Printed for the high voltage only.
  ASSERT_NE(report.find(warning), std::string::npos);
  // Both derivations wrote to this report; the search resumes one character after the first hit to
  // look for a second printing.
  EXPECT_EQ(report.find(warning, report.find(warning) + 1), std::string::npos);
}

TEST_F(CableTypeParametersTest, CrossBondedReactanceIsTheLengthWeightedMean) {
  run.DESIGN_FLAGS[1][kFlagSheathLossOption] = -1;
  auto& m = Cable().materials;
  m.SECTIONS = 2;
  m.SECTION_LENGTH = {400, 600};
  m.SECTION_SPACING = {0.2, 0.3};
  // The reactances are averaged, not the spacings: (400 * 9.39e-5 + 600 * 1.193e-4) / 1000 is
  // about 1.09e-4, while the mean spacing of 0.26 m would give 1.10e-4.
  ExpectClose(Derive().reactance, (400 * ReactanceAt(0.2, 0.0898) + 600 * ReactanceAt(0.3, 0.0898)) / 1000);
}

TEST_F(CableTypeParametersTest, ScreenResistanceOfParallelElements) {
  auto& c = Cable();
  c.METLAYERS = kArmourWiresOnly;
  c.WIARMDIA = 0.108;
  c.JACKDIA = c.OVERDIAM = 0.118;  // the jacket over the armour
  c.ARMWIRDI = 0.004;
  c.ARMWIRLE = 1.5;
  c.ARMWIRNU = 70;
  // The tape dimensions are given from the start but enter the result only after the flags below
  // select reinforcing tapes.
  c.TAPBIND = 0.0905;
  c.TAPBINWI = 0.01;
  c.TAPBINTH = 0.0002;
  c.LAYLENG = 0.3;
  c.TAPENUM = 2;
  // Reads the stored resistances anew at each call, so it must follow the derivation whose values
  // are wanted.
  const auto part = [this](int kind) { return run.METALLIC_RESISTANCES[1].part[static_cast<size_t>(kind)]; };
  // R20 is held for 20 degrees; the 50 degrees added bring it to the 70 used for the sheath.
  const auto atSeventy = [](const LayerResistance& r) { return r.R20 * (1 + r.alpha * 50); };
  const auto parallel = [](double a, double b) { return a * b / (a + b); };

  run.DESIGN_FLAGS[1][kFlagArmour] = 4;  // copper armour wires share the sheath current
  double Rscr = Derive().screenResistance;
  ExpectClose(Rscr, parallel(SheathResistance(), atSeventy(part(kArmourWires))));

  run.DESIGN_FLAGS[1][kFlagArmour] = 1;  // steel armour wires do not
  Rscr = Derive().screenResistance;
  EXPECT_NEAR(Rscr, SheathResistance(), 1e-15);
  // The steel wires are still worked out and stored, though they are left out of the screen.
  EXPECT_DOUBLE_EQ(part(kArmourWires).resistivity, 13.8e-8);

  run.DESIGN_FLAGS[1][kFlagArmour] = 0;
  run.DESIGN_FLAGS[1][kFlagSheathMaterial] = 3;  // reinforced lead sheath
  run.DESIGN_FLAGS[1][kFlagReinforcingTape] = 1;  // copper tapes
  const auto& p = Derive();
  ExpectClose(p.screenResistance, parallel(SheathResistance(), atSeventy(part(kReinforcingTapes))));
  // With tapes over the sheath the diameter is the root mean square of the two, about 0.09015 m.
  ExpectClose(p.reactance, ReactanceAt(0.2, std::sqrt((0.0905 * 0.0905 + 0.0898 * 0.0898) / 2)));

  run.DESIGN_FLAGS[1][kFlagSheathMaterial] = 0;  // tapes without a sheath
  ExpectClose(Derive().screenResistance, atSeventy(part(kReinforcingTapes)));
}

TEST_F(CableTypeParametersTest, SlTypeThreeCoreJacketAddsTheFillers) {
  auto& f = run.DESIGN_FLAGS[1];
  f[4] = 2;
  f[13] = 10;
  auto& c = Cable();
  c.NUMBCON = 3;
  c.CONSPAC = 0.045;
  c.VOLTAGE = 15000;
  c.CONAREA = 95e-6;
  c.CONDIAM = 0.0116;
  c.CONSHDI = 0.0126;
  c.INSHIDI = 0.0286;
  c.INSUDIA = 0.0276;
  c.INSTOSH = 0.0045;
  c.INSBETW = 0.009;
  c.SHEATHDI = 0.0336;
  c.SHETHIC = 0.0015;
  c.JACKDIA = 0.085;
  c.JACKTHI = 0.003;
  c.OVERDIAM = 0.085;
  const auto& p = Derive();
  double filler = 0;
  // The filler lies between the cores' 0.0336 m sheaths and the jacket's inner diameter, 0.085 - 2
  // * 0.003 = 0.079.
  ASSERT_EQ(JACKET_FILLER_THERMAL_RESISTANCE(run, 0.079, 0.0336, p.insulationResistivity, filler), 0);
  EXPECT_GT(filler, 0.0);
  EXPECT_EQ(p.jacket.resistivity, 5.0);
  ExpectClose(p.jacketBedding, CoveringT(5.0, 0.079, 0.003) + filler);
}
