#include <gtest/gtest.h>

#include <cmath>

#include "engines/kestw/element_impedances.h"
#include "engines/kestw/metallic_element_table.h"
#include "engines/kestw/steady_state_run.h"
#include "engines/kestw/tests/network_case.h"

using namespace engines::kestw;

namespace {

void ExpectComplexNear(const Complex& actual, const Complex& expected, double tolerance) {
  EXPECT_NEAR(actual.real(), expected.real(), tolerance) << actual << " vs " << expected;
  EXPECT_NEAR(actual.imag(), expected.imag(), tolerance) << actual << " vs " << expected;
}

}  // namespace

TEST(NetworkConstants, KAndTheComplexDepthByFrequency) {
  struct {
    double frequency, k, p;
  } cases[] = {{60, 7.5398e-5, 64974.7}, {50, 6.2832e-5, 71176.3}};
  auto state = std::make_unique<SteadyStateRun>();
  SteadyStateRun& run = *state;
  SET_NETWORK_CONSTANTS(run);
  for (const auto& c : cases) {
    run.SYSTEM_FREQUENCY = c.frequency;
    SetCaseNetworkConstants(run);
    ExpectComplexNear(run.J_OMEGA_MU0_2PI, {0, c.k}, 5e-10);
    ExpectComplexNear(run.SHEATH_P, {c.p, -c.p}, 0.1);
  }
}

TEST(ConductorRadiusFactor, SolidAndHollowConductors) {
  EXPECT_EQ(ConductorRadiusFactor(0.0, 0.02), 0.7788);
  EXPECT_NEAR(ConductorRadiusFactor(0.01, 0.02), 0.852, 5e-4);
}

class ElementImpedanceTest : public NetworkCaseTest {
 protected:
  // Builds the table and the impedances of the case.
  void Identify() {
    ASSERT_EQ(CHECK_METALLIC_ELEMENTS(run), 0);
    Z = ComplexMatrix(NetworkDimension(run));
    V = ComplexVector(NetworkDimension(run));
    ASSERT_EQ(IDENTIFY_METALLIC_ELEMENTS(run, Z, V), 0);
  }
  const Complex& K() const { return run.J_OMEGA_MU0_2PI; }
  Complex W(int i, int j) { return EARTH_RETURN_DISTANCE(run, i, j); }
  const MetallicElement& Element(int e) { return run.METALLIC_ELEMENTS[static_cast<size_t>(e)]; }
  // A steel pipe of 0.3 / 0.28 m around circuit 1.
  // Z and V again with the pipe no longer magnetic.
  void WithoutMagneticPipe(ComplexMatrix& z, ComplexVector& v) {
    std::swap(z, Z);
    std::swap(v, V);
    run.CIRCUIT_METALLIC_DATA[1].pipe.mu = 1.0;
    Identify();
    std::swap(z, Z);
    std::swap(v, V);
  }
  ComplexMatrix Z;
  ComplexVector V;
};

TEST_F(ElementImpedanceTest, ConductorsOfTwoCablesApartHaveTheOutsideMutualBothWays) {
  SingleCore(1, false);
  run.CONDUCTOR_CONSTANTS[1].R20 = 7.54e-5;
  run.CONDUCTOR_CONSTANTS[1].alpha20 = 0.00393;
  AddCable(1, 1, 0.0, 1.0);
  AddCable(1, 1, 0.2, 1.0, "B  ");
  Identify();
  ExpectComplexNear(Z(1, 2), {5.92e-5, 9.83e-4}, 5e-7);
  EXPECT_EQ(Z(2, 1), Z(1, 2));
  // Self: K ln(W / (0.7788 r)), with W(e, e) = P - 2 y.
  ExpectComplexNear(W(1, 1), run.SHEATH_P - 2.0, 1e-9);
  ExpectComplexNear(V(1), K() * std::log((run.SHEATH_P - 2.0) / (0.7788 * 0.01)), 1e-15);
  EXPECT_EQ(Z(1, 1), Complex{}) << "the diagonal is the solution's to fill";
  EXPECT_EQ(Element(2).R20, 7.54e-5);
  EXPECT_EQ(Element(2).alpha, 0.00393);
}

TEST_F(ElementImpedanceTest, SheathsAndNeutralsInsideAndOutside) {
  MetallicLayerData& m = SingleCore(1, true);
  m.sheathArea = 2 * kNetworkPi * 0.024 * 0.002;
  m.neutralCount = 1;
  m.wireLayerDiameter = 0.07;
  m.wireDiameter = 0.0015;
  m.wiresPerLayer = 30;
  m.wireLayLength = 0.6;
  MetallicResistances& r = run.METALLIC_RESISTANCES[1];
  r.sheath = {0, 2.14e-7, 0.004};
  r.part[kNeutralWires] = {0, 1.7241e-8, 0.00393};
  AddCable(1, 1, 0.0, 1.0);
  AddCable(1, 1, 0.5, 1.0, "B  ");
  Identify();
  // Elements: conductors 1, 2; neutrals 3, 4; sheaths 5, 6.
  EXPECT_NEAR(Element(5).R20, 2.14e-7 / (2 * kNetworkPi * 0.024 * 0.002), 1e-15);
  EXPECT_EQ(Element(5).alpha, 0.004);
  ExpectComplexNear(V(5), K() * std::log(W(5, 5) / (0.024 + 0.002 / 6.0)), 1e-15);
  EXPECT_NEAR(Element(3).R20, 3.4549888e-4, 1e-10);
  const double rn = 0.035 - 0.00075;
  ExpectComplexNear(V(3), K() * std::log(W(3, 3) / 0.035) + 0.356 * K() * 0.0015 / rn, 1e-15);
  // A conductor inside its own neutral and sheath, outside those of the other cable.
  ExpectComplexNear(Z(1, 3), K() * std::log(W(1, 3) / rn), 1e-15);
  ExpectComplexNear(Z(1, 5), K() * std::log(W(1, 5) / 0.024), 1e-15);
  ExpectComplexNear(Z(3, 5), K() * std::log(W(3, 5) / 0.024), 1e-15);
  ExpectComplexNear(Z(1, 4), K() * std::log(W(1, 4) / 0.5), 1e-15);
  ExpectComplexNear(Z(1, 6), K() * std::log(W(1, 6) / 0.5), 1e-15);
}

TEST_F(ElementImpedanceTest, MagneticArmourAddsItsTermWithinItsCable) {
  SingleCore(1, false);
  MetallicLayerData& m = SteelWireArmour(1);
  AddCable(1, 1, 0.0, 1.0);
  AddCable(1, 1, 0.3, 1.0, "B  ");
  Identify();
  // Worked by hand from the wire armour's geometry (r_A 0.0475 m, c 0.28599).
  const Complex term = ARMOUR_TERM(run, 1);
  ExpectComplexNear(term, {1.7758517e-4, 1.6964786e-4}, 1e-11);
  ExpectComplexNear(V(1), K() * std::log(W(1, 1) / (0.7788 * 0.01)) + term, 1e-15);
  {
    SCOPED_TRACE("another cable's armour is outside");
    ExpectComplexNear(Z(1, 4), K() * std::log(W(1, 4) / 0.3), 1e-15);
  }
  EXPECT_NE(Z(3, 3), Complex{});
  EXPECT_EQ(V(3), Z(3, 3)) << "no pipe";

  // Armour of permeability 1 adds nothing.
  m.mue = 1.0;
  Identify();
  ExpectComplexNear(V(1), K() * std::log(W(1, 1) / (0.7788 * 0.01)), 1e-15);
}

TEST_F(ElementImpedanceTest, OneSteelPipeAddsTheSameTermToSelfAndMutual) {
  SingleCore(1, false);
  AddFlatCircuit(1, 1, 0.0, 1.0, 0.1);
  SteelPipe(1);
  Identify();
  ComplexMatrix plainZ;
  ComplexVector plainV;
  WithoutMagneticPipe(plainZ, plainV);
  const Complex term = PIPE_TERM(run, 1);
  EXPECT_GT(std::abs(term), 0.0);
  for (int e = 1; e <= 3; ++e) ExpectComplexNear(V(e) - plainV(e), term, 1e-15);
  ExpectComplexNear(Z(1, 2) - plainZ(1, 2), term, 1e-15);
  ExpectComplexNear(Z(1, 3) - plainZ(1, 3), term, 1e-15);
  // The pipe (element 4) around the conductors; its resistance from its wall.
  const PipeMetallicData& pipe = run.CIRCUIT_METALLIC_DATA[1].pipe;
  ExpectComplexNear(Z(1, 4), K() * std::log(W(1, 4) / 0.15) + K() * pipe.muComplex * 0.01 / 0.145, 1e-15);
  EXPECT_NEAR(Element(4).R20, 1.38e-7 / (2 * kNetworkPi * 0.145 * 0.01), 1e-12);
  EXPECT_EQ(V(4), Z(4, 4));
}

TEST_F(ElementImpedanceTest, APipePerPhaseCouplesOnlyTheElementsOfItsOwnPhase) {
  SingleCore(1, true);
  AddFlatCircuit(1, 1, 0.0, 1.0, 0.4);
  SteelPipe(3);
  Identify();
  ComplexMatrix plainZ;
  ComplexVector plainV;
  WithoutMagneticPipe(plainZ, plainV);
  const Complex term = PIPE_TERM(run, 1);
  // Conductors 1..3, sheaths 4..6, pipes 7..9.
  {
    SCOPED_TRACE("phase A conductor and its own sheath");
    ExpectComplexNear(Z(1, 4) - plainZ(1, 4), term, 1e-15);
  }
  ExpectComplexNear(V(1) - plainV(1), term, 1e-15);
  EXPECT_EQ(Z(1, 2), plainZ(1, 2)) << "phases A and B";
  EXPECT_EQ(Z(1, 5), plainZ(1, 5));
  {
    SCOPED_TRACE("phase B's pipe is outside");
    ExpectComplexNear(Z(1, 8), K() * std::log(W(1, 8) / 0.4), 1e-15);
  }
}

TEST_F(ElementImpedanceTest, CrossBondingAveragesSheathPairsOverTheSections) {
  SingleCore(1, true);
  AddFlatCircuit(1, 1, 0.0, 1.0, 0.2);
  Identify();
  const ComplexMatrix pair = Z;  // the pair formulas' values, the circuit not cross-bonded
  CircuitMetallicData& circuit = run.CIRCUIT_METALLIC_DATA[1];
  circuit.crossBonded = true;
  run.NETWORK_TRANSPOSED_OR_CROSS_BONDED = true;
  run.SECTION_FRACTIONS = {1.2 / 3.3, 1.1 / 3.3, 1.0 / 3.3};
  Identify();
  const auto [fp, fq, fr] = run.SECTION_FRACTIONS;
  // Conductors 1..3 stay in place; sheaths 4..6 (phases A, B, C) move A -> B -> C.
  for (int i = 1; i <= 3; ++i)
    for (int j = i + 1; j <= 3; ++j) EXPECT_EQ(Z(i, j), pair(i, j));
  ExpectComplexNear(Z(4, 1), fp * pair(1, 4) + fq * pair(1, 5) + fr * pair(1, 6), 1e-18);
  ExpectComplexNear(Z(6, 2), fp * pair(2, 6) + fq * pair(2, 4) + fr * pair(2, 5), 1e-18);
  // Each term from the pair's own impedance, whatever the fill order.
  ExpectComplexNear(Z(5, 4), fp * pair(4, 5) + fq * pair(5, 6) + fr * pair(4, 6), 1e-18);
  // The averages stand in both triangles: a symmetric matrix, whatever the rows' order.
  for (int i = 1; i <= 6; ++i)
    for (int j = i + 1; j <= 6; ++j) EXPECT_EQ(Z(i, j), Z(j, i)) << i << ", " << j;
}

TEST_F(ElementImpedanceTest, APairOutOfKindOrderEndsTheCaseWithTheRowKindsCode) {
  SingleCore(1, true);
  AddCable(1, 1, 0.0, 1.0);
  ASSERT_EQ(CHECK_METALLIC_ELEMENTS(run), 0);
  run.METALLIC_ELEMENTS[1].kind = kSheathElement;
  run.METALLIC_ELEMENTS[2].kind = kConductorElement;
  InNetworkStudy();
  Z = ComplexMatrix(NetworkDimension(run));
  V = ComplexVector(NetworkDimension(run));
  EXPECT_EQ(IDENTIFY_METALLIC_ELEMENTS(run, Z, V), 1);
  EXPECT_NE(FileText("SST_TEMP.DAT").find("ERROR     ,  26009,"), std::string::npos);
}
