/*
 * Checks the conversion of complex numbers to polar form and the pass that turns cable
 * constructions and design flags into the data of the network calculation. A test installs cables,
 * fills the construction and flags of their types, and runs the pass with Build. It then reads
 * layer data by type, bonding and pipe data by circuit, and marks by cable or for the whole case.
 * Several tests run the pass again on the same state, so they also check that nothing stays behind
 * from an earlier case.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engines/kestw/metallic_layer_data.h"
#include "engines/kestw/network_shared_values.h"
#include "engines/kestw/steady_state_run.h"
#include "engines/kestw/tests/design_flag_setter.h"

using namespace engines::kestw;
using kestw_tests::SetFlags;

// The imaginary axis departs from the usual argument: j gives 0 and -j gives 180, not 90 and -90.
// Elsewhere the angle is the ordinary one, for example atan2(-4, 3) = -53.13 degrees, and zero
// gives 0 for both results.
TEST(ComplexToPolar, AnglesInDegreesWithTheImaginaryAxisAt0And180) {
  struct {
    Complex z;
    double magnitude, angle;
  } cases[] = {
      {{-1, 0}, 1, 180},  {{0, -1}, 1, 180},  {{0, 1}, 1, 0},           {{0, 0}, 0, 0},
      {{1, 1}, std::sqrt(2.0), 45}, {{-1, 1}, std::sqrt(2.0), 135}, {{-1, -1}, std::sqrt(2.0), -135},
      {{3, -4}, 5, -53.130102},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.z);
    // Starting values that no case expects as a result, so an output left unwritten fails.
    double magnitude = -1, angle = -1;
    COMPLEX_TO_POLAR(c.z, magnitude, angle);
    EXPECT_NEAR(magnitude, c.magnitude, 1e-12);
    EXPECT_NEAR(angle, c.angle, 1e-5);
  }
}

// Holds one run state for each test. The accessors default to type 1 and circuit 1, where Install
// puts every cable; a test with more types or circuits moves cables itself before Build.
class MetallicLayerDataTest : public ::testing::Test {
 protected:
  // Cables 1..count of type 1 in circuit 1, then the pass starts.
  void Install(int count, int types = 1) {
    run.CaseGeneralData.NCAB = count;
    run.CaseGeneralData.NTYPES = types;
    for (int k = 1; k <= count; ++k) {
      run.CABLE_TYPE[k] = 1;
      run.CCT_NO[k] = 1;
    }
  }
  // One pass of the construction reader over types 1..NTYPES.
  void Build() {
    // The start call comes once, ahead of all types, because it clears what the types then add to
    // together, such as the cable counts and marks of the circuits. The constants are set before
    // each type is read.
    START_METALLIC_LAYER_DATA(run);
    for (int t = 1; t <= run.CaseGeneralData.NTYPES; ++t) {
      SET_NETWORK_CONSTANTS(run);
      SET_METALLIC_LAYER_DATA(run, t);
    }
  }
  CableConstruction& Type(int t = 1) { return run.CABLE_CONSTRUCTION[t]; }
  const MetallicLayerData& Layers(int t = 1) { return run.METALLIC_LAYER_DATA[t]; }
  const CircuitMetallicData& Circuit(int c = 1) { return run.CIRCUIT_METALLIC_DATA[c]; }

  // The state must be declared before the reference: members are initialised in the order of
  // declaration, and run binds to *state_.
  std::unique_ptr<SteadyStateRun> state_ = std::make_unique<SteadyStateRun>();
  SteadyStateRun& run = *state_;
};

TEST_F(MetallicLayerDataTest, SheathNeutralAndArmourCountsFollowTheDesign) {
  struct {
    const char* name;
    int cores, flag4, flag12, flag13, flag22, metLayers;
    int sheaths, neutrals;
    bool armour, armourIsTape;
  } cases[] = {
      {"single core, lead sheath, no wires", 1, 1, 2, 1, 2, kNoWiresNoArmour, 1, 0, false, false},
      {"single core, no sheath, wires", 1, 1, 0, 1, 2, kWiresOnly, 0, 1, false, false},
      {"three-core SL type with copper wires", 3, 2, 2, 10, 2, kWiresOnly, 3, 3, false, false},
      {"three cores in one sheath", 3, 2, 2, 7, 2, kWiresOnly, 1, 1, false, false},
      {"three-core pipe type", 3, 2, 2, 1, 5, kWiresAndArmourTape, 3, 3, true, true},
      {"three single cores touching", 3, 3, 0, 1, 2, kWiresAndArmourWires, 0, 3, true, false},
      {"armour wires only", 1, 1, 1, 1, 2, kArmourWiresOnly, 1, 0, true, false},
      {"armour tape only", 1, 1, 1, 1, 2, kArmourTapeOnly, 1, 0, true, true},
  };
  // One cable serves all cases, and each case sets the same five flags again, so none inherits a
  // flag from the case before.
  Install(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Type().NUMBCON = c.cores;
    Type().METLAYERS = c.metLayers;
    // The sheath dimensions are given in every case, even those without a sheath, so there the
    // count of 0 has to come from the sheath material flag and not from a missing size.
    Type().SHEATHDI = 0.06;
    Type().SHETHIC = 0.002;
    SetFlags(run, {{kFlagCoreArrangement, c.flag4}, {kFlagSheathMaterial, c.flag12}, {kFlagBonding, c.flag13},
                   {kFlagInstallation, c.flag22}, {kFlagConcentricWires, 1}});
    Build();
    EXPECT_EQ(Layers().sheathCount, c.sheaths);
    EXPECT_EQ(Layers().neutralCount, c.neutrals);
    EXPECT_EQ(Layers().armour, c.armour);
    EXPECT_EQ(Layers().armourIsTape, c.armourIsTape);
    // The number of sub-conductors does not grow with the number of sheaths: the cases with three
    // sheaths expect the same constant as those with one.
    EXPECT_EQ(Layers().sheathSubConductorCount, c.sheaths > 0 ? kSheathSubConductors : 0);
    EXPECT_EQ(run.NETWORK_SHEATH[1], c.sheaths > 0);
  }
}

TEST_F(MetallicLayerDataTest, GeometryOfConductorSheathTapesWiresAndArmour) {
  Install(1);
  CableConstruction& c = Type();
  c.NUMBCON = 1;
  c.CONAREA = 0.0003;
  c.CONDIAM = 0.02;
  c.CONINDI = 0.004;
  c.CONSPAC = 0.05;  // not a three-core cable: the type's spacing counts
  // Differs from the 0.05 above so that the result shows which spacing was taken: 0.1 for the
  // single core here, 0.05 for the three-core design below.
  run.TYPE_SPACING[1] = 0.1;
  // This acts as the outer diameter: the mean radius is (0.062 - 0.002) / 2 = 0.03.
  c.SHEATHDI = 0.062;
  c.SHETHIC = 0.002;
  c.TAPBIND = 0.066;
  c.TAPBINTH = 0.0002;
  c.TAPBINWI = 0.03;
  c.TAPENUM = 2;
  c.LAYLENG = 0.4;
  c.METLAYERS = kWiresAndArmourWires;
  c.SKINEUDI = 0.07;
  c.SKNEWIDI = 0.0015;
  c.SKNEWILE = 0.6;
  c.SKNEWINU = 30;
  c.WIARMDIA = 0.08;
  c.ARMWIRDI = 0.004;
  c.ARMWIRLE = 1.1;
  c.ARMWIRNU = 50;
  SetFlags(run, {{kFlagCoreArrangement, 1}, {kFlagSheathMaterial, 2}, {kFlagBonding, 1}, {kFlagInstallation, 2},
                 {kFlagReinforcingTape, 1}, {kFlagArmour, 4}});
  Build();
  const MetallicLayerData& m = Layers();
  EXPECT_EQ(m.coreCount, 1);
  EXPECT_DOUBLE_EQ(m.conductorRadius, 0.01);
  EXPECT_DOUBLE_EQ(m.conductorInnerRadius, 0.002);
  EXPECT_DOUBLE_EQ(m.coreSpacing, 0.1);
  EXPECT_DOUBLE_EQ(m.sheathMeanRadius, 0.03);
  EXPECT_NEAR(m.sheathArea, 2 * 3.1415927 * 0.03 * 0.002, 1e-12);
  // 16 sub-conductors of radius a on the mean circle keep the sheath's GMR r + t/6.
  const double gmr = 0.03 + 0.002 / 6;
  // The geometric mean radius of n wires of radius a on a circle of radius r is the n-th root of n
  // a r^(n-1). With n = 16 and a target of 0.030333, a comes to about 0.00224.
  EXPECT_NEAR(std::pow(16 * m.sheathSubConductorRadius * std::pow(0.03, 15), 1.0 / 16), gmr, 1e-12);
  EXPECT_EQ(m.tapeCount, 1);
  // The two tapes count as one layer of twice the thickness, 2 * 0.0002, with an area of 0.03 *
  // 0.0004 = 1.2e-5.
  EXPECT_DOUBLE_EQ(m.tapeThickness, 0.0004);
  EXPECT_DOUBLE_EQ(m.tapeArea, 0.03 * 2 * 0.0002);
  EXPECT_DOUBLE_EQ(m.tapeMeanDiameter, (0.066 + 0.062) / 2) << "between tapes and sheath";
  EXPECT_DOUBLE_EQ(m.tapeLayLength, 0.4);
  EXPECT_EQ(m.wiresPerLayer, 30);
  EXPECT_DOUBLE_EQ(m.wireDiameter, 0.0015);
  EXPECT_EQ(m.armourWireCount, 50);
  EXPECT_DOUBLE_EQ(m.armourLayLength, 1.1);

  // Three-core pipe type: a set of tapes on each core; no sheath, the tapes' own mean diameter.
  c.NUMBCON = 3;
  // Only these flags change; the tape flag and the wire and armour data stay as set above.
  SetFlags(run, {{kFlagCoreArrangement, 2}, {kFlagInstallation, 5}, {kFlagSheathMaterial, 0}});
  Build();
  EXPECT_DOUBLE_EQ(Layers().coreSpacing, 0.05);
  EXPECT_EQ(Layers().tapeCount, 6);
  // The area grows with the tape count, from 1.2e-5 to 6 * 1.2e-5 = 7.2e-5.
  EXPECT_DOUBLE_EQ(Layers().tapeArea, 6 * 0.03 * 2 * 0.0002);
  EXPECT_DOUBLE_EQ(Layers().tapeMeanDiameter, 0.066);
}

TEST_F(MetallicLayerDataTest, ArmourMagneticConstantsAndTapeLayLength) {
  Install(1);
  Type().NUMBCON = 1;
  Type().METLAYERS = kArmourWiresOnly;
  // Flag 17 picks fixed constants: 400 or 300 with 10 at 0.7854 radians (45 degrees) for the
  // magnetic armours, and 1, 1 and no angle for codes 4 and 6. With flag 18 at -1 the type's own
  // AME, AMT and GAMMA replace them.
  struct {
    int flag17, flag18;
    double mue, mut, angle;
  } cases[] = {
      {1, 0, 400, 10, 0.7854}, {-3, 0, 400, 10, 0.7854}, {-2, 0, 400, 10, 0.7854}, {3, 0, 300, 10, 0.7854},
      {4, 0, 1, 1, 0},         {6, 0, 1, 1, 0},          {-3, -1, 250, 5, 0.5},
  };
  Type().materials.AME = 250;
  Type().materials.AMT = 5;
  Type().materials.GAMMA = 0.5;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "flag 17 = " << c.flag17 << ", flag 18 = " << c.flag18);
    SetFlags(run, {{kFlagArmour, c.flag17}, {kFlagArmourMagneticData, c.flag18}});
    Build();
    const MetallicLayerData& m = Layers();
    EXPECT_EQ(m.mue, c.mue);
    EXPECT_EQ(m.mut, c.mut);
    EXPECT_EQ(m.gamma, c.angle);
    EXPECT_EQ(m.theta, c.angle);
    EXPECT_NEAR(m.mueComplex.real(), c.mue * std::cos(c.angle), 1e-9);
    // The loss angle enters with a negative sign, so 400 at 0.7854 becomes about 282.8 - j 282.8.
    EXPECT_NEAR(m.mueComplex.imag(), -c.mue * std::sin(c.angle), 1e-9);
    EXPECT_NEAR(m.mutComplex.imag(), -c.mut * std::sin(c.angle), 1e-9);
  }

  // Tape armour: the lay length by the lay code; codes beyond 3 count as 0.
  const double pi = 3.1415927;
  // The length of one turn is the circumference over the tangent of the lay angle: pi * 0.05 / tan
  // 54 = 0.114 for code 1 and pi * 0.05 / tan 20 = 0.432 for codes 2 and 3. Code 0 gives a fixed
  // 10.
  struct {
    int code;
    double length;
  } lays[] = {{0, 10.0}, {1, pi * 0.05 / std::tan(54 * pi / 180)}, {2, pi * 0.05 / std::tan(20 * pi / 180)},
              {3, pi * 0.05 / std::tan(20 * pi / 180)}, {7, 10.0}};
  Type().METLAYERS = kArmourTapeOnly;
  Type().TAPARMDI = 0.05;
  Type().TAPARMAR = 0.0001;
  for (const auto& lay : lays) {
    Type().TAPE_LAY_CODE = lay.code;
    Build();
    EXPECT_NEAR(Layers().armourTapeLayLength, lay.length, 1e-9) << "lay code " << lay.code;
    EXPECT_DOUBLE_EQ(Layers().armourTapeArea, 0.0001);
  }
}

TEST_F(MetallicLayerDataTest, CircuitBondingMarksAndSectionFractions) {
  // Circuit 1: cables 1..3 of type 1; circuit 2: cables 4..6 of type 2.
  Install(6, 2);
  // Install has put all six cables in circuit 1 with type 1, so the second half is moved here,
  // before the pass counts the cables of each circuit.
  for (int k = 4; k <= 6; ++k) {
    run.CABLE_TYPE[k] = 2;
    run.CCT_NO[k] = 2;
  }
  // With -1 the section lengths come from the two ratios, taken relative to the shortest section
  // as 1.
  SetFlags(run, {{kFlagBonding, 5}, {kFlagCrossBondingSections, -1}, {kFlagSheathMaterial, 2}}, 1);
  Type(1).materials.RATIOLONGEST = 1.2;
  Type(1).materials.RATIOLONGER = 1.1;
  SetFlags(run, {{kFlagBonding, 2}, {kFlagTransposition, 1}}, 2);
  Build();
  EXPECT_EQ(Circuit(1).cableCount, 3);
  EXPECT_EQ(Circuit(2).cableCount, 3);
  EXPECT_EQ(Circuit(1).bondingClass, kCrossBonded);
  EXPECT_TRUE(Circuit(1).crossBonded);
  EXPECT_FALSE(Circuit(1).transposed);
  EXPECT_EQ(Circuit(2).bondingClass, kBothEnds);
  EXPECT_TRUE(Circuit(2).transposed);
  EXPECT_FALSE(Circuit(2).crossBonded);
  EXPECT_TRUE(run.NETWORK_TRANSPOSED_OR_CROSS_BONDED);
  // The fractions run from the longest section to the shortest and add up to 1: 1.2 / 3.3, 1.1 /
  // 3.3 and 1 / 3.3.
  EXPECT_NEAR(run.SECTION_FRACTIONS[0], 0.3636, 5e-5);
  EXPECT_NEAR(run.SECTION_FRACTIONS[1], 0.3333, 5e-5);
  EXPECT_NEAR(run.SECTION_FRACTIONS[2], 0.3030, 5e-5);
  EXPECT_EQ(run.NETWORK_CABLE_TYPE[5], 2);
  // The sheath marks are kept by cable, not by type: cable 1 has the sheath material of type 1,
  // while cable 4 is of type 2, where none was set.
  EXPECT_TRUE(run.NETWORK_SHEATH[1]);
  EXPECT_FALSE(run.NETWORK_SHEATH[4]);

  // Without record M8 the sections are equal.
  SetFlags(run, {{kFlagCrossBondingSections, 1}}, 1);
  // The ratios 1.2 and 1.1 are still in the construction, so equal thirds show that they are
  // ignored unless the flag asks for them.
  Build();
  EXPECT_DOUBLE_EQ(run.SECTION_FRACTIONS[0], 1.0 / 3);

  // A next case whose circuits are in one sheath (7) or plainly bonded: nothing stays of the marks.
  SetFlags(run, {{kFlagBonding, 7}}, 1);
  SetFlags(run, {{kFlagBonding, 1}, {kFlagTransposition, 0}}, 2);
  Build();
  EXPECT_EQ(Circuit(1).bondingClass, kBondingOther);
  EXPECT_FALSE(Circuit(1).crossBonded);
  EXPECT_EQ(Circuit(2).bondingClass, kBothEnds);
  EXPECT_FALSE(Circuit(2).transposed);
  // This mark covers the whole case, so it may only be false once neither circuit is transposed or
  // cross-bonded.
  EXPECT_FALSE(run.NETWORK_TRANSPOSED_OR_CROSS_BONDED);
  // The bonding classes of the other arrangements.
  const int classes[] = {kBondingOther, kBothEnds, kBothEnds, kSinglePoint, kSinglePoint, kCrossBonded, kCrossBonded,
                         kBondingOther, kBondingOther, kSinglePoint, kBothEnds, kSinglePoint};
  // Entry 0 of the table is a filler, because the bonding codes start at 1 and serve directly as
  // subscripts.
  for (int bonding = 1; bonding <= 11; ++bonding) {
    SetFlags(run, {{kFlagBonding, bonding}}, 1);
    Build();
    EXPECT_EQ(Circuit(1).bondingClass, classes[bonding]) << "bonding " << bonding;
  }
}

TEST_F(MetallicLayerDataTest, PipeOfACircuitByItsMaterial) {
  Install(3);
  Type().DUPIINDI = 0.2;
  Type().DUPIOTDI = 0.22;
  // The pipe material follows flag 21, but a duct flag of 111 gives the magnetic values even when
  // flag 21 is 0. Only those pipes have a permeability and an angle; the others carry 0 for both.
  struct {
    int flag21, flag23;
    double resistivity, alpha, mu, phi;
  } cases[] = {
      {1, 0, 1.0e-7, 0, 0, 0},           {2, 0, 1.38e-7, 0.0045, 300, 45}, {3, 0, 1.38e-7, 0.0045, 300, 45},
      {0, 111, 1.38e-7, 0.0045, 300, 45}, {4, 0, 2.84e-8, 0.00403, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "flag 21 = " << c.flag21 << ", flag 23 = " << c.flag23);
    SetFlags(run, {{kFlagPipeFactor, c.flag21}, {kFlagDuct, c.flag23}});
    Build();
    const PipeMetallicData& pipe = Circuit().pipe;
    EXPECT_EQ(pipe.innerDiameter, 0.2);
    EXPECT_EQ(pipe.outerDiameter, 0.22);
    EXPECT_EQ(pipe.resistivity, c.resistivity);
    EXPECT_EQ(pipe.alpha, c.alpha);
    EXPECT_EQ(pipe.mu, c.mu);
    EXPECT_EQ(pipe.phi, c.phi);
    // The pipe angle is kept in degrees, unlike the armour angles in radians, hence the
    // conversion. A mu of 300 at 45 degrees gives about 212.1 - j 212.1.
    EXPECT_NEAR(pipe.muComplex.real(), c.mu * std::cos(c.phi * 3.1415927 / 180), 1e-9);
    EXPECT_NEAR(pipe.muComplex.imag(), -c.mu * std::sin(c.phi * 3.1415927 / 180), 1e-9);
  }
  // A case without the pipe leaves the circuit none.
  Type().DUPIINDI = 0;
  // The loop left a pipe of 0.2 in the circuit, so the zero below shows that the pass clears it
  // and does not merely skip it.
  Build();
  EXPECT_EQ(Circuit().pipe.innerDiameter, 0);
}

TEST_F(MetallicLayerDataTest, NetworkConstantsOfTheFrequency) {
  Install(1);
  // The frequency must be set before the pass, which derives the angular frequency and everything
  // below from it.
  run.SYSTEM_FREQUENCY = 50;
  Build();
  EXPECT_EQ(run.NETWORK_CONSTANTS.PI, 3.1415927);
  EXPECT_EQ(run.NETWORK_CONSTANTS.MU0, 1.2566371e-6);
  // The rounded 6.2831855 is part of the expectation: these comparisons allow only a few units in
  // the last place, so a more exact 2 pi would fail them.
  const double omega = 6.2831855 * 50;
  EXPECT_DOUBLE_EQ(run.J_OMEGA.imag(), omega);
  EXPECT_EQ(run.J_OMEGA.real(), 0);
  // The factor 6.2831855 cancels, which leaves 50 * 1.2566371e-6 = 6.283e-5.
  EXPECT_DOUBLE_EQ(run.J_OMEGA_MU0_2PI.imag(), omega * 1.2566371e-6 / 6.2831855);
  // P = 2 / w, w the principal root of j omega mu0 / 1e6: |P| = 2 / sqrt(omega mu0 / 1e6), at -45 degrees.
  const double size = 2 / std::sqrt(omega * 1.2566371e-6 / 1e6);
  EXPECT_NEAR(run.SHEATH_P.real(), size * std::cos(M_PI / 4), size * 1e-12);
  EXPECT_NEAR(run.SHEATH_P.imag(), -size * std::sin(M_PI / 4), size * 1e-12);
}
