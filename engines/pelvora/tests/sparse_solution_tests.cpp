#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engines/pelvora/conductance_matrix.h"
#include "engines/pelvora/node_numbering.h"
#include "engines/pelvora/profile_solution.h"
#include "engines/pelvora/sparse_ldl_factor.h"
#include "engines/pelvora/tests/test_mesh.h"

using namespace engines::pelvora;
using pelvora_test::Convection;
using pelvora_test::Fixed;
using pelvora_test::LeftEdgeElement;
using pelvora_test::Rectangle;
using pelvora_test::RightEdgeElement;
using pelvora_test::TestMesh;

namespace {

// The system as a run assembles it, in the reverse breadth-first numbering.
struct ReorderedSystem {
  FeModel model;
  FeNumbering numbering;
  FeSystem system;

  explicit ReorderedSystem(const TestMesh& mesh) : model(mesh.ToModel()) {
    BUILD_CONNECTION_ARRAY(model, numbering);
    REORDER_NODES(model, numbering);
    SET_DIAGONAL_ADDRESSES(model.NN, numbering);
    FORM_CONDUCTANCE_MATRIX(model, numbering, system);
    INSERT_HEAT_SOURCES(model, numbering, system);
    system.temperatures = system.rightHandSide;
    INSERT_BOUNDARY_CONDITIONS(model, numbering, system);
  }
};

// A 9 x 6 rectangle whose conductivity changes across it, heated inside, held
// on the left, convecting on top and with a flux into the right edge.
TestMesh HeatedRectangle() {
  TestMesh mesh = Rectangle(9, 6, 1.8, 1.2, 1.0);
  for (size_t e = 0; e < mesh.elements.size(); ++e) mesh.elements[e].k = 0.3 + 0.1 * static_cast<double>(e % 7);
  mesh.heatSources = {{40, 12.0}, {41, 12.0}, {58, 30.0}};
  for (int row = 0; row < 6; ++row) {
    mesh.boundaries.push_back(Fixed(LeftEdgeElement(9, row), 2, 15.0 + row));
    mesh.boundaries.push_back(Convection(RightEdgeElement(9, row), 3, 25.0, 0.0, 0.0));
  }
  for (int i = 0; i < 9; ++i) mesh.boundaries.push_back(Convection(2 * (5 * 9 + i) + 2, 3, 0.0, 8.0, 20.0));
  return mesh;
}

}  // namespace

TEST(SparseSolution, AgreesWithTheProfileFactorisationOfTheSameSystem) {
  TestMesh loosened = HeatedRectangle();
  // Convection after a fixed record on the same node loosens it; the matrix stays symmetric.
  loosened.boundaries.push_back(Convection(LeftEdgeElement(9, 2), 2, 0.0, 4.0, 10.0));
  TestMesh held = HeatedRectangle();
  held.boundaries = {Fixed(LeftEdgeElement(9, 0), 2, 30.0), Fixed(RightEdgeElement(9, 5), 3, -5.0)};
  for (const TestMesh& mesh : {HeatedRectangle(), loosened, held}) {
    ReorderedSystem a(mesh);
    const int NN = a.model.NN;
    std::vector<double> profile = a.system.matrix.Profile(a.numbering.MAXA);
    std::vector<double> inProfile = a.system.temperatures;
    FACTORIZE_CONDUCTANCE_MATRIX(inProfile, a.numbering.MAXA, NN, kFactorise, profile);
    FACTORIZE_CONDUCTANCE_MATRIX(inProfile, a.numbering.MAXA, NN, kSolve, profile);

    SparseLdlFactor factor;
    ASSERT_TRUE(factor.Factorise(a.system.matrix));
    std::vector<double> sparse = a.system.temperatures;
    factor.Solve(sparse);
    double hottest = 0.0;
    for (int p = 1; p <= NN; ++p) {
      EXPECT_NEAR(sparse[static_cast<size_t>(p)], inProfile[static_cast<size_t>(p)], 1e-9) << "position " << p;
      hottest = std::max(hottest, sparse[static_cast<size_t>(p)]);
    }
    EXPECT_GT(hottest, 20.0);
  }
}

TEST(SparseSolution, PivotsThatAreNotPositiveAreRefused) {
  // Values set on the one triangle's matrix: diagonals of nodes 1 to 3, then (1, 2).
  struct Case {
    const char* what;
    double d1, d2, d3, k12;
    bool positiveDefinite;
  };
  const Case cases[] = {
      {"positive definite", 2.0, 2.0, 1.0, -1.0, true},
      {"negative diagonal", -1.0, 2.0, 1.0, 0.0, false},
      {"zero diagonal, no neighbours", 2.0, 2.0, 0.0, 0.0, false},
      {"positive diagonals, indefinite", 1.0, 1.0, 1.0, 2.0, false},
      {"not a number", 2.0, 2.0, 1.0, NAN, false},
  };
  for (const Case& c : cases) {
    ReorderedSystem a(pelvora_test::UnitTriangle());
    SparseConductances& m = a.system.matrix;
    for (int i = 1; i <= 3; ++i)
      for (int j = i; j <= 3; ++j) m.Entry(i, j) = 0.0;
    const int p1 = a.numbering.positionOfUser[1], p2 = a.numbering.positionOfUser[2];
    m.Diagonal(p1) = c.d1;
    m.Diagonal(p2) = c.d2;
    m.Diagonal(a.numbering.positionOfUser[3]) = c.d3;
    m.Entry(p1, p2) = c.k12;
    SparseLdlFactor factor;
    EXPECT_EQ(factor.Factorise(m), c.positiveDefinite) << c.what;
  }
}
