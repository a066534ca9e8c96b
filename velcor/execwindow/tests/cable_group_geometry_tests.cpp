#include <gtest/gtest.h>

#include <cmath>

#include "velcor/drawing/cable_group_geometry.h"

namespace velcor::drawing {
namespace {

TEST(CableGroupGeometry, TrefoilOfThirtyMillimetreCables) {
  const CableGroupPositions g = TrefoilPositions(0.0, 1.0, 0.030);
  EXPECT_NEAR(g.top.x, 0.0, 1e-9);
  EXPECT_NEAR(1.0 - g.top.y, 0.017321, 1e-5);
  EXPECT_NEAR(g.left.x, -0.015, 1e-5);
  EXPECT_NEAR(g.right.x, 0.015, 1e-5);
  EXPECT_NEAR(g.left.y - 1.0, 0.00866, 1e-5);
  EXPECT_DOUBLE_EQ(g.left.y, g.right.y);
}

TEST(CableGroupGeometry, CradledRowClimbsThePipeWallOnlyWhenThePipeIsWideEnough) {
  const double d = 0.1;
  // Pipe inside 3 d, bundle d: the outer cables sit 60 degrees round a centre d above.
  CableGroupPositions wide = CradledRowPositions(0.0, 1.0, d);
  LiftOntoPipeWall(wide, 0.0, 1.0, d / 2, 1.5 * d);
  const double reach = d;  // pipe centre to a cable centre
  const double centreY = 1.0 - d;
  EXPECT_NEAR(wide.right.x, std::sin(M_PI / 3) * reach, 1e-12);
  EXPECT_NEAR(wide.right.y, centreY + std::cos(M_PI / 3) * reach, 1e-12);
  EXPECT_NEAR(wide.left.x, -wide.right.x, 1e-12);
  EXPECT_DOUBLE_EQ(wide.top.y, 1.0);

  // Inside 1.5 d is under twice the bundle: no angle exists, the row stays flat.
  const CableGroupPositions flat = CradledRowPositions(0.0, 1.0, d);
  CableGroupPositions narrow = flat;
  LiftOntoPipeWall(narrow, 0.0, 1.0, d / 2, 0.75 * d);
  EXPECT_DOUBLE_EQ(narrow.left.y, 1.0);
  EXPECT_DOUBLE_EQ(narrow.left.x, flat.left.x);
  EXPECT_DOUBLE_EQ(narrow.right.x, flat.right.x);
  EXPECT_TRUE(std::isfinite(narrow.right.y));
}

}  // namespace
}  // namespace velcor::drawing
