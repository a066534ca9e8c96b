/*
 * Sets up small cable installations in memory and checks the currents, loss factors and standing
 * voltages that the metallic network gives for them. Most tests describe the cable types, place
 * the cables, call Build, then Solve, and recompute the expected figure from the solved element
 * currents and resistances. The filament tests pass over the network solution and hand chosen
 * element currents straight to the sheath filament model. Both paths work on the shared run
 * object, so types, cables and circuit data are set before Build numbers the elements. Refused
 * layouts are checked by return value and status code.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engines/kestw/cable_flags.h"
#include "engines/kestw/element_impedances.h"
#include "engines/kestw/metallic_network_solution.h"
#include "engines/kestw/network_loss_factors.h"
#include "engines/kestw/sheath_filaments.h"
#include "engines/kestw/standing_voltages.h"
#include "engines/common/channel.h"
#include "engines/kestw/steady_state_run.h"
#include "engines/kestw/tests/network_case.h"

using namespace engines::kestw;

// Cables, sheaths and elements are numbered from 1. Elements are numbered by kind: the conductors
// first, then the sheaths, then armour or a pipe, so three sheathed single-core cables have
// conductors 1..3 and sheaths 4..6. The arrays here start at zero, and the loss factors go both
// into and out of a solution.
class NetworkSolutionTest : public NetworkCaseTest {
 protected:
  // A single-core cable type with a copper conductor and a lead sheath.
  MetallicLayerData& SheathedType(int type, int bonding = 1) {
    MetallicLayerData& m = SingleCore(type, true);
    const double r = m.sheathMeanRadius, t = m.sheathThickness;
    // Exact for a ring, as r is the mean radius: pi ((r + t/2)^2 - (r - t/2)^2) = 2 pi r t.
    m.sheathArea = 2 * kNetworkPi * r * t;
    // Sixteen points spaced evenly on a circle of radius r have 16 r^15 as the product of the
    // distances from one to the others. Dividing by it gives the filament radius for which the
    // whole ring of 16 has a geometric mean radius of r + t/6.
    m.sheathSubConductorRadius = std::pow(r + t / 6, 16) / (16 * std::pow(r, 15));
    run.CONDUCTOR_CONSTANTS[type].R20 = 7.54e-5;
    run.CONDUCTOR_CONSTANTS[type].alpha20 = 0.00393;
    run.METALLIC_RESISTANCES[type].sheath = {0, 2.14e-7, 0.004};
    run.DESIGN_FLAGS[type][kFlagCoreArrangement] = 1;
    run.DESIGN_FLAGS[type][kFlagBonding] = bonding;
    return m;
  }
  // ASSERT_EQ needs a void function, and a failure here ends Build alone, not the calling test.
  // Tests that expect a refusal call BuildMetallicNetwork themselves.
  void Build() { ASSERT_EQ(BuildMetallicNetwork(run, run.NETWORK_SYSTEM), 0); }
  // Solves with the given current per cable, 1..n.
  int Solve(std::initializer_list<double> amps) {
    // Cables left out of the list keep the current they had, zero in a fresh fixture.
    int cable = 0;
    for (double a : amps) currents_[++cable] = a;
    return SOLVE_METALLIC_NETWORK(run, currents_, lambda1_, lambda2_);
  }
  // Takes the sheath number, not the element number: with six conductors, sheath 4 is element 10.
  const FilamentCurrents& Filaments(int s, FilamentSection section = kSectionP) const {
    return run.SHEATH_RINGS[static_cast<size_t>(s)].sections[section];
  }
  Complex X(int k) const { return run.NETWORK_SOLUTION(k); }
  double R(int k) const { return run.ELEMENT_RESISTANCE[static_cast<size_t>(k)]; }
  // The element currents as a solution would leave them, for the filament model alone.
  ComplexVector Currents(std::initializer_list<Complex> values) const {
    ComplexVector x(run.ELEMENT_COUNT);
    int k = 0;
    for (const Complex& v : values) x(++k) = v;
    return x;
  }
  // Returns a copy, so a test can pass the same resistances to several filament solutions.
  std::vector<double> Resistances() {
    UPDATE_ELEMENT_RESISTANCES(run);
    return run.ELEMENT_RESISTANCE;
  }
  PerCable<double> currents_{}, lambda1_{}, lambda2_{};
};

namespace {

Complex Sum(const FilamentCurrents& f) {
  Complex sum;
  for (const Complex& c : f) sum += c;
  return sum;
}

}  // namespace

TEST_F(NetworkSolutionTest, AnIsolatedCableHasNoFilamentCurrents) {
  SheathedType(1);
  AddCable(1, 1, 0.0, 1.0);
  Build();
  // The only currents are those of the ring's own conductor and sheath. They share its centre and
  // drive no eddies, so the filaments are exactly zero, not merely small.
  ASSERT_EQ(SOLVE_SHEATH_FILAMENTS(run, Currents({500.0, -20.0}), Resistances()), 0);
  EXPECT_EQ(run.SHEATH_COUNT, 1);
  for (const Complex& c : Filaments(1)) EXPECT_EQ(c, Complex{});
}

TEST_F(NetworkSolutionTest, OppositeCurrentsDriveEddiesLargestOnTheFacingSide) {
  SheathedType(1);
  AddCable(1, 1, 0.0, 1.0, "A  ");
  AddCable(1, 1, 0.1, 1.0, "B  ");
  Build();
  // Conductors 1, 2; sheaths 3, 4.
  ASSERT_EQ(SOLVE_SHEATH_FILAMENTS(run, Currents({1000.0, -1000.0, 0.0, 0.0}), Resistances()), 0);
  // Filament 1 of a ring points along +x, filament 9 along -x.
  for (int s : {1, 2}) {
    SCOPED_TRACE(s);
    const FilamentCurrents& f = Filaments(s);
    // Filaments hold eddy currents only, which go out on one side of the ring and return on the
    // other. The sheath's net current is an element current of its own, so a sum other than zero
    // here would count it twice.
    EXPECT_LT(std::abs(Sum(f)), 1e-9 * std::abs(f[0]));
    // Cable 2 lies at +x of cable 1, so ring 1 faces it with filament 1 (index 0) and ring 2 faces
    // back with filament 9 (index 8).
    const size_t facing = s == 1 ? 0 : 8;
    for (size_t i = 0; i < f.size(); ++i)
      if (i != facing) {
        EXPECT_GT(std::abs(f[facing]), std::abs(f[i])) << "filament " << i + 1;
      }
  }
}

TEST_F(NetworkSolutionTest, ARingCouplesToAnElementFromFiveMillimetresOut) {
  SheathedType(1);
  AddCable(1, 1, 0.0, 1.0);
  AddCable(1, 1, 0.005, 1.0, "B  ");
  AddCable(1, 1, 0.0, 1.0049, "C  ");
  Build();
  // Called for its side effect: it fills run.ELEMENT_RESISTANCE, which the next call reads.
  Resistances();
  SOLVE_SHEATH_FILAMENTS(run, Currents({}), run.ELEMENT_RESISTANCE);
  FilamentSystem system;
  // The first index of coupling is the element number. With three cables, 1..3 are the conductors
  // and 4 is the sheath of cable 1, whose ring is built here.
  BUILD_FILAMENT_SYSTEM(run, 1, 1, 1, system);
  EXPECT_NE(system.coupling[2][0], Complex{});  // conductor of cable 2, exactly 5 mm away
  EXPECT_EQ(system.coupling[3][0], Complex{});  // conductor of cable 3, 4.9 mm away
  EXPECT_EQ(system.coupling[4][0], Complex{});  // the ring's own sheath
}

TEST_F(NetworkSolutionTest, CrossBondedSectionsRotateTheSheathCurrentsOfTheirGroup) {
  SheathedType(1);
  AddFlatCircuit(1, 1, 0.0, 1.0, 0.3);
  AddFlatCircuit(1, 2, 1.0, 1.0, 0.15);
  run.CIRCUIT_METALLIC_DATA[2].crossBonded = true;
  Build();
  // Conductors 1..6, sheaths 7..12 (sheath numbers 1..6).
  const ComplexVector x = Currents({400.0, Complex(-200, -346), Complex(-200, 346), 300.0, Complex(-150, -260), Complex(-150, 260),
                                    5.0, 6.0, 7.0, Complex(0, 40), Complex(20, -30), Complex(-15, 10)});
  const std::vector<double> resistances = Resistances();
  ASSERT_EQ(SOLVE_SHEATH_FILAMENTS(run, x, resistances), 0);
  // Copies, not references: the solutions below overwrite the rings in run.
  const FilamentCurrents q = Filaments(4, kSectionQ), r = Filaments(4, kSectionR);
  EXPECT_NE(q, Filaments(4, kSectionP));
  // Section q: sheath 5 carries the current of 4, 6 that of 5, 4 that of 6; r the other way.
  run.CIRCUIT_METALLIC_DATA[2].crossBonded = false;
  // Starting from x keeps the conductors and the first circuit's sheaths unchanged, so only the
  // rotation can make a difference. With the cross-bonding flag off, the plain section P must then
  // reproduce the rotated section.
  ComplexVector rotated = x;
  // Element 10 gets -15+10i, 11 gets 40i and 12 gets 20-30i. The second rotation gives element 10
  // 20-30i, 11 -15+10i and 12 40i.
  rotated(10) = x(12), rotated(11) = x(10), rotated(12) = x(11);
  ASSERT_EQ(SOLVE_SHEATH_FILAMENTS(run, rotated, resistances), 0);
  for (size_t f = 0; f < q.size(); ++f) EXPECT_NEAR(std::abs(Filaments(4)[f] - q[f]), 0.0, 1e-9 * std::abs(q[f]));
  rotated(10) = x(11), rotated(11) = x(12), rotated(12) = x(10);
  ASSERT_EQ(SOLVE_SHEATH_FILAMENTS(run, rotated, resistances), 0);
  for (size_t f = 0; f < r.size(); ++f) EXPECT_NEAR(std::abs(Filaments(4)[f] - r[f]), 0.0, 1e-9 * std::abs(r[f]));
}

// The lone cable takes conductor 1, so the transposed circuit has conductors 2..4 and straddles
// the groups 1..3 and 4..6. Behind a circuit of three cables it would start at 4 and fit.
TEST_F(NetworkSolutionTest, ARotatingCircuitOutOfStepWithTheGroupsOfThreeIsRefused) {
  InNetworkStudy();
  SheathedType(1);
  AddCable(1, 1, 0.0, 1.0);
  AddFlatCircuit(1, 2, 1.0, 1.0, 0.15);
  run.CIRCUIT_METALLIC_DATA[2].transposed = true;
  Build();
  EXPECT_EQ(SOLVE_SHEATH_FILAMENTS(run, Currents({}), Resistances()), 1);
  EXPECT_EQ(run.STATUS_CODE, kElementCountDoesNotTally);
}

// The phases carry 500, 480 and 0.5 A. The smallest, 0.5, is raised to 1, and that one current
// feeds all three phases.
TEST_F(NetworkSolutionTest, TheSmallestPhaseSumRaisedToOneAmpereFeedsTheCircuit) {
  SheathedType(1);
  AddFlatCircuit(1, 1, 0.0, 1.0, 0.2);
  Build();
  ASSERT_EQ(Solve({500, 480, 0.5}), 0);
  EXPECT_TRUE(run.NETWORK_SOLVED);
  EXPECT_EQ(run.CIRCUIT_NETWORK_CURRENT[1], 1.0);
  // A balanced set: phase A at 0, B at -120 and C at +120 degrees.
  EXPECT_NEAR(X(1).real(), 1.0, 1e-6);
  EXPECT_NEAR(std::arg(X(2)) * 180 / kNetworkPi, -120, 1e-4);
  EXPECT_NEAR(std::abs(X(1) + X(2) + X(3)), 0.0, 1e-6);
}

// A phase at exactly zero is not raised to 1 A as 0.5 A is. The call still returns 0, so a caller
// has to look at NETWORK_SOLVED to tell whether the factors are new.
TEST_F(NetworkSolutionTest, APhaseWithoutCurrentSolvesNothingAndKeepsTheFactors) {
  SheathedType(1);
  AddFlatCircuit(1, 1, 0.0, 1.0, 0.2);
  Build();
  lambda1_[1] = 0.25;
  lambda2_[1] = 0.5;
  ASSERT_EQ(Solve({500, 0, 500}), 0);
  EXPECT_FALSE(run.NETWORK_SOLVED);
  EXPECT_EQ(lambda1_[1], 0.25);
  EXPECT_EQ(lambda2_[1], 0.5);
}

// The smallest current is taken over both circuits: 350 A also replaces the 400 A of circuit 1.
TEST_F(NetworkSolutionTest, EquallyLoadedCircuitsAllTakeTheSmallestCurrent) {
  SheathedType(1);
  AddFlatCircuit(1, 1, 0.0, 1.0, 0.2);
  AddFlatCircuit(1, 2, 1.0, 1.0, 0.2);
  run.CONTROL_FLAGS[kIcMode] = 1;
  Build();
  ASSERT_EQ(Solve({400, 400, 400, 350, 350, 350}), 0);
  EXPECT_EQ(run.CIRCUIT_NETWORK_CURRENT[1], 350.0);
  EXPECT_EQ(run.CIRCUIT_NETWORK_CURRENT[2], 350.0);
  EXPECT_NEAR(std::abs(X(1)), 350.0, 1e-4);
}

// The cable's current is the current of each core: 321 A flows in all three conductors, not a
// third of it.
TEST_F(NetworkSolutionTest, AThreeCoreCableCarriesItsOwnCurrent) {
  MetallicLayerData& m = Layers(1);
  m.coreCount = 3;
  m.conductorRadius = 0.01;
  m.coreSpacing = 0.03;
  m.mue = m.mut = 1.0;
  run.CONDUCTOR_CONSTANTS[1].R20 = 7.54e-5;
  run.DESIGN_FLAGS[1][kFlagCoreArrangement] = 2;
  AddCable(1, 1, 0.0, 1.0, "abc");
  Build();
  ASSERT_EQ(Solve({321}), 0);
  EXPECT_EQ(run.CIRCUIT_NETWORK_CURRENT[1], 321.0);
  for (int core = 1; core <= 3; ++core) EXPECT_NEAR(std::abs(X(core)), 321.0, 1e-4);
}

TEST_F(NetworkSolutionTest, AFixedTemperatureRequestHoldsForSheathsWhileConductorsKeepTheirs) {
  SheathedType(1);
  AddFlatCircuit(1, 1, 0.0, 1.0, 0.2);
  for (int cable = 1; cable <= 3; ++cable) {
    run.CABLE_WORK[cable].conductorTemperature = 90;
    run.CABLE_WORK[cable].sheathTemperature = 70;
  }
  run.FIXED_METALLIC_TEMPERATURES = {true, 30.0, 25.0};
  Build();
  ASSERT_EQ(Solve({500, 500, 500}), 0);
  const MetallicElement& sheath = run.METALLIC_ELEMENTS[4];
  // The requested 30 degrees gives a factor of 1.04, where the cable's own 70 would give 1.2. The
  // conductor stays at 90 degrees, a factor of about 1.275.
  EXPECT_DOUBLE_EQ(R(4), sheath.R20 * (1 + 0.004 * 10));
  EXPECT_DOUBLE_EQ(R(1), 7.54e-5 * (1 + 0.00393 * 70));
}

TEST_F(NetworkSolutionTest, SolidlyBondedSheathsGiveCirculatingProximityAndRadialParts) {
  SheathedType(1);
  AddFlatCircuit(1, 1, 0.0, 1.0, 0.2);
  Build();
  ASSERT_EQ(Solve({800, 800, 800}), 0);
  for (int cable = 1; cable <= 3; ++cable) {
    SCOPED_TRACE(cable);
    const int conductor = cable, sheath = cable + 3;
    const double P = std::norm(X(conductor)) * R(conductor);
    double filaments = 0;
    for (const Complex& f : Filaments(cable)) filaments += std::norm(f);
    // Resistance times area gives back the sheath's resistivity at its working temperature. The
    // 0.002 m thickness and the 60 Hz must agree with what the fixture sets up.
    const double radial = RadialEddyFactor(R(sheath), R(sheath) * Layers(1).sheathArea, 0.002, kNetworkTwoPi * 60, X(sheath),
                                           X(conductor), R(conductor));
    // Squared magnitudes: the sheath must carry over a tenth of the conductor current, here 80 A
    // of 800, so that the circulating part weighs in the sum below.
    EXPECT_GT(std::norm(X(sheath)), 0.01 * std::norm(X(conductor)));
    // A filament is a sixteenth of the sheath's section and so has 16 times its resistance.
    EXPECT_NEAR(lambda1_[cable], std::norm(X(sheath)) * R(sheath) / P + 16 * R(sheath) * filaments / P + radial, 1e-12);
    EXPECT_GT(filaments, 0.0);
    EXPECT_EQ(lambda2_[cable], 0.0);
  }
}

TEST_F(NetworkSolutionTest, SinglePointBondedSheathsStandAtTheirEquationVoltage) {
  SheathedType(1, 3);
  AddFlatCircuit(1, 1, 0.0, 1.0, 0.2);
  run.CIRCUIT_METALLIC_DATA[1].bondingClass = kSinglePoint;
  Build();
  ASSERT_EQ(Solve({800, 800, 800}), 0);
  for (int cable = 1; cable <= 3; ++cable) {
    const int sheath = cable + 3;
    EXPECT_LT(std::abs(X(sheath)), 1e-9);
    double magnitude = 0, angle = 0;
    // An open sheath carries no current, so its unknown is the voltage instead. That stands in the
    // solution vector at the element's equation number, not at its element number.
    COMPLEX_TO_POLAR(X(run.METALLIC_ELEMENTS[static_cast<size_t>(sheath)].equation), magnitude, angle);
    EXPECT_GT(magnitude, 0.01);  // V/m at 800 A
    EXPECT_EQ(run.STANDING_VOLTAGE[cable].magnitude, magnitude);
    EXPECT_EQ(run.STANDING_VOLTAGE[cable].angle, angle);
    EXPECT_LT(lambda1_[cable], 0.01);  // eddies only
  }
}

// Phases that have no cable do not stop the solution, unlike a phase whose cable carries no
// current.
TEST_F(NetworkSolutionTest, ALoneSinglePointBondedCableHasAStandingVoltage) {
  SheathedType(1, 3);
  AddCable(1, 1, 0.0, 1.0);
  run.CIRCUIT_METALLIC_DATA[1].bondingClass = kSinglePoint;
  Build();
  ASSERT_EQ(Solve({500}), 0);
  EXPECT_TRUE(run.NETWORK_SOLVED);
  EXPECT_GT(run.STANDING_VOLTAGE[1].magnitude, 0.0);
}

TEST(RadialEddyFactor, WorkedCase) {
  // beta t = sqrt(2 pi 50 mu0 / 2.2e-7) 0.002 = 0.0847; in phase, |Is| = 0.1 |Ic|.
  const double bt = std::sqrt(kNetworkTwoPi * 50 * kMu0 / 2.2e-7) * 0.002;
  // The resistance ratio is 5, (beta t)^4 about 5.15e-5 and the bracket 0.0919, which gives about
  // 2.37e-5.
  const double expected = (1e-4 / 2e-5) * std::pow(bt, 4) * ((1 + 0.1) / 12 + 0.01 / 45);
  EXPECT_NEAR(RadialEddyFactor(1e-4, 2.2e-7, 0.002, kNetworkTwoPi * 50, 10.0, 100.0, 2e-5), expected, 1e-15);
  EXPECT_NEAR(expected, 2.36e-5, 0.01e-5);
  // Without conductor current the current ratio has no value, so the factor is zero by rule.
  EXPECT_EQ(RadialEddyFactor(1e-4, 2.2e-7, 0.002, 314, 10.0, 0.0, 2e-5), 0.0);
}

TEST_F(NetworkSolutionTest, ParallelThreeCoreCablesOfOneCircuitAreRefused) {
  InNetworkStudy();
  MetallicLayerData& m = Layers(1);
  m.coreCount = 3;
  m.conductorRadius = 0.01;
  m.coreSpacing = 0.03;
  m.mue = m.mut = 1.0;
  run.DESIGN_FLAGS[1][kFlagCoreArrangement] = 2;
  AddCable(1, 1, 0.0, 1.0, "abc");
  AddCable(1, 1, 0.3, 1.0, "abc");
  EXPECT_EQ(BuildMetallicNetwork(run, run.NETWORK_SYSTEM), 1);
  EXPECT_EQ(run.STATUS_CODE, kElementCountDoesNotTally);
}

TEST_F(NetworkSolutionTest, NonMagneticArmourHasOnlyItsCirculatingLoss) {
  SheathedType(1);
  MetallicLayerData& m = SteelWireArmour(1);
  m.mue = m.mut = 1.0;
  // With a real permeability the product with j omega mu0 / 2 pi has no real part, and the
  // hysteresis loss is taken from that real part.
  m.mueComplex = m.mutComplex = 1.0;
  run.METALLIC_RESISTANCES[1].part[kArmourWires] = {0, 1.38e-7, 0.0045};
  AddFlatCircuit(1, 1, 0.0, 1.0, 0.2);
  Build();
  ASSERT_EQ(Solve({600, 600, 600}), 0);
  // Conductors 1..3, sheaths 4..6, armour 7..9.
  for (int cable = 1; cable <= 3; ++cable) {
    const double circulating = std::norm(X(6 + cable)) * R(6 + cable) / (std::norm(X(cable)) * R(cable));
    EXPECT_GT(circulating, 0.0);
    EXPECT_DOUBLE_EQ(lambda2_[cable], circulating);
  }
}

TEST_F(NetworkSolutionTest, MagneticArmourAddsHysteresisOfTheCableTotalCurrent) {
  SheathedType(1);
  MetallicLayerData& m = SteelWireArmour(1);
  run.METALLIC_RESISTANCES[1].part[kArmourWires] = {0, 1.38e-7, 0.0045};
  AddCable(1, 1, 0.0, 1.0);
  Build();
  ASSERT_EQ(Solve({600}), 0);
  // Conductor 1, sheath 2, armour 3; the cable's total current drives the hysteresis.
  const double P = std::norm(X(1)) * R(1);
  const double circulating = std::norm(X(3)) * R(3) / P;
  const ArmourElementGeometry g = ArmourElementGeometryOf(m);
  // The phasors are added before squaring, so sheath and armour currents that oppose the
  // conductor's reduce the hysteresis.
  const double hysteresis = std::norm(X(1) + X(2) + X(3)) * (run.J_OMEGA_MU0_2PI * m.mutComplex).real() * g.area *
                            g.layCosine / (g.meanRadius * g.layLength) / P;
  EXPECT_GT(hysteresis, 0.0);
  EXPECT_NEAR(lambda2_[1], circulating + hysteresis, 1e-9 * lambda2_[1]);
}

TEST_F(NetworkSolutionTest, EachCableInASteelPipeTakesTheWholePipeLossOverItsOwnConductorLoss) {
  SingleCore(1, false);
  run.CONDUCTOR_CONSTANTS[1].R20 = 7.54e-5;
  run.DESIGN_FLAGS[1][kFlagCoreArrangement] = 1;
  AddCable(1, 1, 0.0, 1.0, "A  ");
  AddCable(1, 1, 0.1, 1.0, "B  ");
  AddCable(1, 1, 0.05, 1.05, "C  ");
  SteelPipe(1);
  Build();
  ASSERT_EQ(Solve({500, 500, 500}), 0);
  const double pipeLoss = std::norm(X(4)) * R(4);
  EXPECT_GT(pipeLoss, 0.0);
  // The pipe loss is not shared out: each factor times its own conductor loss gives the full loss,
  // so adding the three products would count the pipe three times.
  for (int cable = 1; cable <= 3; ++cable)
    EXPECT_DOUBLE_EQ(lambda2_[cable], pipeLoss / (std::norm(X(cable)) * R(cable))) << cable;
}

TEST_F(NetworkSolutionTest, AThreeCoreCableWithASheathPerCoreTakesTheLargestAndNoCurrentGivesNoFactors) {
  MetallicLayerData& m = SheathedType(1);
  m.coreCount = 3;
  m.sheathCount = 3;
  m.coreSpacing = 0.055;
  run.DESIGN_FLAGS[1][kFlagCoreArrangement] = 2;
  AddCable(1, 1, 0.0, 1.0, "abc");
  AddCable(1, 2, 1.0, 1.0, "abc");
  Build();
  // The unloaded cable is in a circuit of its own, so circuit 1 is still solved.
  ASSERT_EQ(Solve({400, 0}), 0);
  // Conductors 1..6, sheaths 7..12: cable 1 has cores 1..3 and sheaths 7..9.
  double largest = 0;
  for (int k = 0; k < 3; ++k) {
    double filaments = 0;
    for (const Complex& f : Filaments(k + 1)) filaments += std::norm(f);
    const double P = std::norm(X(1 + k)) * R(1 + k);
    // The radial part is taken from the first core and its sheath for all three cores, so only the
    // circulating and filament parts decide which core is largest.
    const double radial = RadialEddyFactor(R(7), R(7) * m.sheathArea, 0.002, kNetworkTwoPi * 60, X(7), X(1), R(1));
    largest = std::max(largest, (std::norm(X(7 + k)) * R(7 + k) + 16 * R(7 + k) * filaments) / P + radial);
  }
  EXPECT_GT(largest, 0.0);
  EXPECT_NEAR(lambda1_[1], largest, 1e-12);
  EXPECT_EQ(lambda1_[2], 0.0);
  EXPECT_EQ(lambda2_[2], 0.0);
}

TEST_F(NetworkSolutionTest, TheLastSinglePointBondedCableDecidesWhetherVoltagesArePrinted) {
  struct {
    int firstType, secondType;
    bool printed;
  } cases[] = {{1, 1, true}, {2, 1, true}, {1, 2, false}};
  SheathedType(1, 3);
  SheathedType(2, 4);
  AddCable(1, 1, 0.0, 1.0, "A  ");
  AddCable(1, 1, 0.2, 1.0, "B  ");
  AddCable(1, 1, 0.4, 1.0, "C  ");
  run.CIRCUIT_METALLIC_DATA[1].bondingClass = kSinglePoint;
  // The writer takes its currents from the run, with no network built or solved, so they are set
  // here and not through Solve.
  for (int cable = 1; cable <= 3; ++cable) run.CABLE_WORK[cable].I = 500;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.firstType << " " << c.secondType);
    OpenRecreated(19, "SSTATE.TAB");
    run.CABLE_TYPE[1] = c.firstType;
    // Cable 2 stays of type 1, so the rows are 1-1-1, 2-1-1 and 1-1-2. Only the last ends on a
    // type with bonding 4, and it prints nothing although two cables have bonding 3.
    run.CABLE_TYPE[3] = c.secondType;
    ASSERT_EQ(WRITE_STANDING_VOLTAGES(run), 0);
    // Closed before the file is read back, so that the whole table is in it.
    engines::common::CloseChannel(19);
    EXPECT_EQ(FileText("SSTATE.TAB").find("STANDING VOLTAGES") != std::string::npos, c.printed);
  }
}
