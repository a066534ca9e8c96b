#include <gtest/gtest.h>

#include "engines/pelvora/point_temperatures.h"
#include "engines/pelvora/tests/test_mesh.h"

using namespace engines::pelvora;
using pelvora_test::TestMesh;

namespace {

// Element 1 is a line (no area) along y = 0; elements 2 and 3 meet along the
// diagonal from (1, 0) to (0, 1) but through separate nodes, so each carries
// its own temperatures there and the element that answers can be told apart.
TestMesh SplitSquare() {
  TestMesh mesh;
  mesh.nodes = {{0, 0}, {1, 0}, {0, 1}, {1, 0}, {0, 1}, {1, 1}, {2, 0}};
  mesh.elements = {{{1, 7, 2}, 1.0}, {{1, 2, 3}, 1.0}, {{4, 6, 5}, 1.0}};
  return mesh;
}

}  // namespace

TEST(PointTemperature, FirstElementHoldingThePointInterpolates) {
  const FeModel model = SplitSquare().ToModel();
  const std::vector<double> temperatures{0.0, 0.0, 10.0, 20.0, 50.0, 60.0, 70.0, 99.0};
  struct Case {
    const char* name;
    double x, y, expected;
  };
  const Case cases[] = {
      {"inside element 2", 0.3, 0.3, 0.3 * 10.0 + 0.3 * 20.0},
      {"on the shared edge: the lower element", 0.5, 0.5, 15.0},
      {"at a node of both", 1.0, 0.0, 10.0},
      {"at a node of element 3 only", 1.0, 1.0, 70.0},
      {"inside element 3", 0.75, 0.75, 70.0 * 0.5 + 50.0 * 0.25 + 60.0 * 0.25},
      {"on the line of no area only", 1.5, 0.0, kNotInGridTemperature},
      {"just outside", 1.0, 1.001, kNotInGridTemperature},
      {"far outside", -3.0, 0.5, kNotInGridTemperature},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(TEMPERATURE_AT_POINTS(c.x, c.y, model, temperatures), c.expected, 1e-9) << c.name;
}

TEST(PointTemperature, EveryNodePositionGivesItsNodeTemperature) {
  // On this grid rounding puts several node positions a hair outside all
  // their elements when the area coordinates are held to exactly [0, 1].
  const FeModel model = pelvora_test::Rectangle(10, 6, 2.0, 1.2, 1.0).ToModel();
  std::vector<double> temperatures(model.x.size());
  for (int n = 1; n <= model.NN; ++n) temperatures[Slot(n)] = 3.0 * n;
  for (int n = 1; n <= model.NN; ++n)
    EXPECT_NEAR(TEMPERATURE_AT_POINTS(model.x[Slot(n)], model.y[Slot(n)], model, temperatures), 3.0 * n, 1e-6)
        << "node " << n;
}
