/*
 * Checks which equations the metallic network gets for a given bonding, and solves one small case.
 * Each test lays out cables through NetworkCaseTest, calls Build, then reads the matrix in system_
 * and the counts in run. Elements are numbered first, conductors before sheaths, armour and pipes,
 * and the equations follow them. An element's row is its voltage drop; a later row sums the
 * currents that share a node, and the column of the same number carries that node's voltage.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engines/kestw/complex_system_solver.h"
#include "engines/kestw/metallic_network_system.h"
#include "engines/kestw/network_equations.h"
#include "engines/kestw/steady_state_run.h"
#include "engines/kestw/tests/network_case.h"

using namespace engines::kestw;

class NetworkEquationsTest : public NetworkCaseTest {
 protected:
  // Fills system_ and also the counts and right-hand side in run, so the helpers below mean
  // nothing before it. Zero is success.
  void Build() { ASSERT_EQ(BuildMetallicNetwork(run, system_), 0); }
  const Complex& A(int row, int column) const { return system_.Z(row, column); }
  // The elements whose current stands in equation row k.
  std::vector<int> ElementsOf(int k) const {
    // Scans the current columns in ascending order, so expected lists must be sorted. A row that
    // only fixes a voltage gives an empty list.
    std::vector<int> elements;
    for (int e = 1; e <= run.ELEMENT_COUNT; ++e)
      if (A(k, e) != Complex{}) elements.push_back(e);
    return elements;
  }
  // The equation columns in which element row e has a voltage.
  std::vector<int> VoltagesOf(int e) const {
    // Looks only at the columns behind the elements. An empty list means that the element is held
    // at zero volts.
    std::vector<int> columns;
    for (int k = run.ELEMENT_COUNT + 1; k <= run.EQUATION_COUNT; ++k)
      if (A(e, k) != Complex{}) columns.push_back(k);
    return columns;
  }
  // Three sheathed single-core cables A, B, C of circuit 1 in the bonding class.
  void SheathedCircuit(int bondingClass) {
    // The conductors become elements 1 to 3 and the sheaths 4 to 6, which the tests below rely on.
    SingleCore(1, true);
    AddFlatCircuit(1, 1, 0.0, 1.0, 0.2);
    run.CIRCUIT_METALLIC_DATA[1].bondingClass = bondingClass;
  }
  MetallicNetworkSystem system_;
  using Elements = std::vector<int>;
};

TEST_F(NetworkEquationsTest, BondedAndEarthedSheathsNeedNoEquation) {
  SheathedCircuit(kBondingOther);
  Build();
  // Three conductors and three sheaths make 6 elements, and one equation per phase brings the
  // total to 9.
  EXPECT_EQ(run.ELEMENT_COUNT, 6);
  EXPECT_EQ(run.EQUATION_COUNT, 9);
  EXPECT_EQ(run.PHASE_EQUATIONS[1], (std::array<int, 3>{7, 8, 9}));
  for (int p = 0; p < 3; ++p) {
    const int k = 7 + p;
    EXPECT_EQ(ElementsOf(k), Elements{1 + p});
    // Row 7 adds up the current of phase A with +1, while row 1 subtracts that phase's voltage
    // with -1. The zero diagonal means the node has no path of its own to earth.
    EXPECT_EQ(A(k, 1 + p), Complex(1, 0));
    EXPECT_EQ(A(1 + p, k), Complex(-1, 0));
    EXPECT_EQ(A(k, k), Complex{});
  }
  for (int sheath = 4; sheath <= 6; ++sheath) EXPECT_EQ(VoltagesOf(sheath), Elements{}) << "sheath " << sheath;
  // The build leaves the whole right-hand side at zero; phase currents are entered later, just
  // before solving.
  for (int k = 1; k <= system_.Z.Size(); ++k) EXPECT_EQ(run.NETWORK_RIGHT_HAND_SIDE(k), Complex{});
}

TEST_F(NetworkEquationsTest, SinglePointSheathsCarryNoCurrentEachAtItsOwnVoltage) {
  SheathedCircuit(kSinglePoint);
  Build();
  EXPECT_EQ(run.EQUATION_COUNT, 12);
  for (int sheath = 4; sheath <= 6; ++sheath) {
    // Sheath 4 has equation 10, after 6 elements and 3 phases. Being alone in a row whose right
    // side is zero forces its current to zero.
    const int k = 6 + sheath;
    EXPECT_EQ(ElementsOf(k), Elements{sheath});
    EXPECT_EQ(VoltagesOf(sheath), Elements{k});
    EXPECT_EQ(A(sheath, k), Complex(-1, 0));
    EXPECT_EQ(run.METALLIC_ELEMENTS[static_cast<size_t>(sheath)].equation, k);
  }
}

TEST_F(NetworkEquationsTest, SheathsBondedWithoutEarthShareOneEquation) {
  SheathedCircuit(kBothEnds);
  Build();
  EXPECT_EQ(run.EQUATION_COUNT, 10);
  // One row holds all three sheath currents, so they must sum to zero, and the three sheaths share
  // a single unknown voltage.
  EXPECT_EQ(ElementsOf(10), (Elements{4, 5, 6}));
  for (int sheath = 4; sheath <= 6; ++sheath) EXPECT_EQ(VoltagesOf(sheath), Elements{10});
  EXPECT_EQ(A(10, 10), Complex{});
}

TEST_F(NetworkEquationsTest, CablesOfALargerCircuitGoByTheirPhaseLabels) {
  SingleCore(1, false);
  const char* labels[] = {"A  ", "b  ", "C  ", "a  ", "B  ", "c  "};
  // Without sheaths there are six elements, so phases A, B and C have equations 7, 8 and 9.
  for (int k = 0; k < 6; ++k) AddCable(1, 1, 0.2 * k, 1.0, labels[k]);
  Build();
  EXPECT_EQ(ElementsOf(7), (Elements{1, 4}));
  EXPECT_EQ(ElementsOf(8), (Elements{2, 5})) << "\"b\" counts as phase B";
  EXPECT_EQ(ElementsOf(9), (Elements{3, 6}));
}

TEST_F(NetworkEquationsTest, PipesAndMagneticArmourShareTheEarthAtZeroVolts) {
  SingleCore(1, false);
  // This has to follow SingleCore, which sets mue and mut to 1 and would wipe out the magnetic
  // values.
  SteelWireArmour(1);  // magnetic, in a circuit bonded and earthed at both ends
  SingleCore(2, true);
  AddCable(1, 1, 0.0, 1.0, "A  ");
  AddFlatCircuit(2, 2, 1.0, 1.0, 0.2);
  run.CIRCUIT_METALLIC_DATA[2].bondingClass = kSinglePoint;
  run.PIPE_COUNT[2] = 1;
  run.PIPE_CENTRE[2] = {1.2, 1.0};
  Build();
  // Conductors 1..4, sheaths 5..7, armour 8, pipe 9.
  ASSERT_EQ(run.ELEMENT_COUNT, 9);
  // The shared earth equation is numbered last. Its row holds just a 1 on the diagonal, which
  // states V = 0, and the armour and pipe both point to it.
  const int k = run.EQUATION_COUNT;
  EXPECT_EQ(ElementsOf(k), Elements{}) << "g = 0: the shared node is earthed";
  EXPECT_EQ(A(k, k), Complex(1, 0));
  for (int e : {8, 9}) {
    EXPECT_EQ(A(e, k), Complex(-1, 0)) << "element " << e;
    EXPECT_EQ(run.METALLIC_ELEMENTS[static_cast<size_t>(e)].equation, k);
  }
  // Equations: phase 10, phases 11..13, the sheaths' own 14..16, the shared earth 17.
  EXPECT_EQ(k, 17);
  EXPECT_EQ(VoltagesOf(5), Elements{14}) << "single-point sheaths keep their own equations";
}

TEST_F(NetworkEquationsTest, OneSingleCoreCableFeedsOnlyItsOwnPhaseAndSolves) {
  SingleCore(1, true);
  // The other tests look only at the pattern of the equations. This one solves them and so needs a
  // sheath area, about 3.016e-4 m2, and resistances.
  run.METALLIC_LAYER_DATA[1].sheathArea = 2 * kNetworkPi * 0.024 * 0.002;
  run.CONDUCTOR_CONSTANTS[1].R20 = 7.54e-5;
  run.METALLIC_RESISTANCES[1].sheath = {0, 2.14e-7, 0.004};
  AddCable(1, 1, 0.0, 1.0, "B  ");
  run.CIRCUIT_METALLIC_DATA[1].bondingClass = kSinglePoint;
  Build();
  // Conductor 1, sheath 2; phase B's equation 3, the sheath's own 4.
  EXPECT_EQ(run.PHASE_EQUATIONS[1], (std::array<int, 3>{0, 3, 0}));
  EXPECT_EQ(run.EQUATION_COUNT, 4);
  EXPECT_EQ(ElementsOf(3), Elements{1});
  EXPECT_EQ(ElementsOf(4), Elements{2});

  // Solved as the network solution does: resistances on the diagonal, the phase current on its row.
  ComplexMatrix& Z = system_.Z;
  for (int e = 1; e <= 2; ++e) Z(e, e) = system_.V(e) + run.METALLIC_ELEMENTS[static_cast<size_t>(e)].R20;
  // Row 3 is phase B's current sum, so this drives 500 A through the conductor.
  run.NETWORK_RIGHT_HAND_SIDE(3) = 500.0;
  ComplexVector x;
  // In the solution x(1) and x(2) are currents, x(3) and x(4) voltages. Row 2 reads Z(2,1) * 500 +
  // Z(2,2) * 0 - x(4) = 0, which gives the last check; it reads Z(2,1) after the solve and so
  // relies on the solver leaving that entry unchanged.
  ASSERT_EQ(SOLVE_COMPLEX_SYSTEM(run, Z, run.NETWORK_RIGHT_HAND_SIDE, x, run.EQUATION_COUNT), 0);
  EXPECT_NEAR(std::abs(x(1) - 500.0), 0.0, 1e-9);
  EXPECT_NEAR(std::abs(x(2)), 0.0, 1e-9) << "no sheath current";
  // The sheath's standing voltage is the conductor's mutual drop on it.
  EXPECT_NEAR(std::abs(x(4) - 500.0 * Z(2, 1)), 0.0, 1e-9);
}
