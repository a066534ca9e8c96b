/*
 * Checks the assembled matrix and right-hand side against values worked out by hand, on a unit
 * right triangle and a small rectangle. Each test describes a mesh, passes it through the assembly
 * steps in the fixed order of the Assembled constructor, and reads single entries back. Nodes keep
 * their user order, so positions and user numbers agree. No system is solved: the vector named
 * temperatures still holds the right-hand side when it is checked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engines/pelvora/conductance_matrix.h"
#include "engines/pelvora/node_numbering.h"
#include "engines/pelvora/tests/test_mesh.h"

using namespace engines::pelvora;
using pelvora_test::TestMesh;
using pelvora_test::UnitTriangle;

namespace {

// The model assembled in user order, with the heat sources in and the
// right-hand side carried over as the vector the boundary records act on.
struct Assembled {
  FeModel model;
  FeNumbering numbering;
  FeSystem system;

  explicit Assembled(const TestMesh& mesh, bool withBoundaries = true) : model(mesh.ToModel()) {
    BUILD_CONNECTION_ARRAY(model, numbering);
    KEEP_USER_NODE_ORDER(model, numbering);
    SET_DIAGONAL_ADDRESSES(model.NN, numbering);
    FORM_CONDUCTANCE_MATRIX(model, numbering, system);
    INSERT_HEAT_SOURCES(model, numbering, system);
    // The boundary records change this copy, so it must be taken after the heat sources and before
    // them; rightHandSide keeps the heat alone.
    system.temperatures = system.rightHandSide;
    if (withBoundaries) INSERT_BOUNDARY_CONDITIONS(model, numbering, system);
  }
  // Entry of user nodes i and j (positions are user numbers here).
  double K(int i, int j) const { return system.matrix.At(i, j); }
  double V(int i) const { return system.temperatures[static_cast<size_t>(i)]; }
};

}  // namespace

TEST(Assembly, UnitTriangleConductancesInEitherCornerOrder) {
  // The second order runs round the triangle the other way, which flips the sign of a signed area;
  // conductances and area must not change.
  for (auto corners : {std::array<int, 3>{1, 2, 3}, std::array<int, 3>{1, 3, 2}}) {
    TestMesh mesh = UnitTriangle();
    mesh.elements[0].corners = corners;
    Assembled a(mesh);
    EXPECT_DOUBLE_EQ(a.K(1, 1), 1.0);
    EXPECT_DOUBLE_EQ(a.K(2, 2), 0.5);
    EXPECT_DOUBLE_EQ(a.K(3, 3), 0.5);
    EXPECT_DOUBLE_EQ(a.K(1, 2), -0.5);
    EXPECT_DOUBLE_EQ(a.K(1, 3), -0.5);
    // The two legs meet at a right angle at node 1, so nothing couples nodes 2 and 3.
    EXPECT_DOUBLE_EQ(a.K(2, 3), 0.0);
    EXPECT_DOUBLE_EQ(a.model.area[1], 0.5);
  }
}

TEST(Assembly, ConductancesScaleWithKAndRowsSumToZero) {
  TestMesh mesh = pelvora_test::Rectangle(3, 2, 0.6, 0.4, 2.5);
  Assembled a(mesh);
  for (int i = 1; i <= a.model.NN; ++i) {
    double sum = 0.0;
    for (int j = 1; j <= a.model.NN; ++j) {
      const int lo = std::min(i, j), hi = std::max(i, j);
      // Only pairs inside the column height are summed. A row must cancel because a uniform
      // temperature drives no heat.
      if (hi - lo < a.numbering.columnHeight[static_cast<size_t>(hi)]) sum += a.K(i, j);
    }
    EXPECT_NEAR(sum, 0.0, 1e-12) << "row " << i;
  }
  // The corner node 1 touches one triangle, with legs 0.2 and 0.2: k (1/2 + 1/2).
  EXPECT_NEAR(a.K(1, 1), 2.5, 1e-12);
}

TEST(Assembly, HeatGoesAThirdToEachCornerBeforeTheBoundaryRecords) {
  TestMesh mesh = UnitTriangle();
  // Two sources on the same element add up: (6 + 3) / 3 = 3 for each corner.
  mesh.heatSources = {{1, 6.0}, {1, 3.0}};
  mesh.boundaries = {pelvora_test::Fixed(1, 1, 20.0)};  // nodes 1 and 2
  Assembled a(mesh);
  EXPECT_DOUBLE_EQ(a.system.rightHandSide[3], 3.0);
  EXPECT_DOUBLE_EQ(a.V(1), 20.0);
  EXPECT_DOUBLE_EQ(a.V(2), 20.0);
  // Node 3 keeps its heat less what the fixed nodes' conductances carry: 3 - (-0.5 * 20) - 0 * 20.
  EXPECT_DOUBLE_EQ(a.V(3), 13.0);
}

TEST(Assembly, FixedTemperatureClearsTheRowsAndColumnsOfBothNodes) {
  TestMesh mesh = UnitTriangle();
  mesh.boundaries = {{1, 1, {30.0, 40.0, 0.0}, 2}};  // side 2: corner 1 to corner 3
  Assembled a(mesh);
  EXPECT_DOUBLE_EQ(a.K(1, 1), 1.0);
  EXPECT_DOUBLE_EQ(a.K(3, 3), 1.0);
  // Node 2 is free, so its own conductance stays while its couplings move to the right-hand side.
  EXPECT_DOUBLE_EQ(a.K(2, 2), 0.5);
  EXPECT_DOUBLE_EQ(a.K(1, 2), 0.0);
  EXPECT_DOUBLE_EQ(a.K(1, 3), 0.0);
  EXPECT_DOUBLE_EQ(a.K(2, 3), 0.0);
  EXPECT_DOUBLE_EQ(a.V(1), 30.0);
  EXPECT_DOUBLE_EQ(a.V(3), 40.0);
  EXPECT_DOUBLE_EQ(a.V(2), 15.0);  // 0 - (-0.5 * 30) - 0 * 40
}

TEST(Assembly, ALaterFixedTemperatureOfANodeWins) {
  TestMesh mesh = UnitTriangle();
  mesh.boundaries = {pelvora_test::Fixed(1, 1, 10.0), pelvora_test::Fixed(1, 2, 50.0)};  // node 1 in both
  Assembled a(mesh);
  EXPECT_DOUBLE_EQ(a.V(1), 50.0);
  // The first record already cut node 2 off from node 1, so the second one's 50 cannot reach it.
  EXPECT_DOUBLE_EQ(a.V(2), 10.0);
  EXPECT_DOUBLE_EQ(a.V(3), 50.0);
}

TEST(Assembly, FluxAndConvectionEdges) {
  struct Case {
    double q, h, ambient;
  };
  // Side 3 joins corners 2 (1, 0) and 3 (0, 1): L = sqrt(2).
  const double L = std::sqrt(2.0);
  // Flux alone, convection alone, then both with a negative sum: 3 * -5 + 10 = -5.
  for (Case c : {Case{100.0, 0.0, 0.0}, Case{0.0, 6.0, 15.0}, Case{10.0, 3.0, -5.0}}) {
    TestMesh mesh = UnitTriangle();
    // Taken before the record is added, so the differences below show the edge's share alone.
    Assembled bare(mesh);
    mesh.boundaries = {pelvora_test::Convection(1, 3, c.q, c.h, c.ambient)};
    Assembled a(mesh);
    EXPECT_DOUBLE_EQ(a.K(2, 3) - bare.K(2, 3), c.h * L / 6.0);
    EXPECT_DOUBLE_EQ(a.K(2, 2) - bare.K(2, 2), c.h * L / 3.0);
    EXPECT_DOUBLE_EQ(a.K(3, 3) - bare.K(3, 3), c.h * L / 3.0);
    EXPECT_DOUBLE_EQ(a.K(1, 1), bare.K(1, 1));
    EXPECT_DOUBLE_EQ(a.V(2), (c.h * c.ambient + c.q) * L * 0.5);
    EXPECT_DOUBLE_EQ(a.V(3), (c.h * c.ambient + c.q) * L * 0.5);
    EXPECT_DOUBLE_EQ(a.V(1), 0.0);
  }
}

TEST(Assembly, ConvectionAfterAFixedNodeLoosensItAndAFixedRecordAfterItHoldsItAgain) {
  TestMesh mesh = UnitTriangle();
  mesh.boundaries = {pelvora_test::Fixed(1, 1, 20.0), pelvora_test::Convection(1, 3, 0.0, 3.0, 10.0)};
  Assembled loose(mesh);
  const double L = std::sqrt(2.0);
  // Convection adds to the diagonal of 1 and to the vector that the fixed record left: 1 + 1.414 =
  // 2.414 and 20 + 21.21 = 41.21, so the equation no longer reads 1 * T = 20.
  EXPECT_DOUBLE_EQ(loose.K(2, 2), 1.0 + 3.0 * L / 3.0);
  EXPECT_DOUBLE_EQ(loose.V(2), 20.0 + 30.0 * L * 0.5);
  mesh.boundaries.push_back(pelvora_test::Fixed(1, 1, 20.0));
  Assembled held(mesh);
  EXPECT_DOUBLE_EQ(held.K(2, 2), 1.0);
  EXPECT_DOUBLE_EQ(held.V(2), 20.0);
  // Fixing the node again also clears the h L / 6 that the convection edge put between nodes 2 and
  // 3.
  EXPECT_DOUBLE_EQ(held.K(2, 3), 0.0);
}
