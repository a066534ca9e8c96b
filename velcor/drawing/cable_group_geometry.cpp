#include "velcor/drawing/cable_group_geometry.h"

#include <cmath>

namespace velcor::drawing {
namespace {

// Centre of each touching cable from the group centre, per cable diameter.
constexpr double kTrefoilExcess = 0.1547;

struct TrefoilOffsets {
  double radius, across, down;
};

TrefoilOffsets OffsetsFor(double d) {
  const double radius = d / 2 + d / 2 * kTrefoilExcess;
  const double angle = 210.0 * M_PI / 180.0;
  return {radius, std::fabs(std::cos(angle)) * radius, std::fabs(std::sin(angle)) * radius};
}

}  // namespace

CableGroupPositions TrefoilPositions(double x, double y, double d) {
  const TrefoilOffsets o = OffsetsFor(d);
  return {{x, y - o.radius}, {x - o.across, y + o.down}, {x + o.across, y + o.down}};
}

CableGroupPositions CradledRowPositions(double x, double y, double d) {
  const TrefoilOffsets o = OffsetsFor(d);
  return {{x, y}, {x - 2 * o.across, y}, {x + 2 * o.across, y}};
}

void LiftOntoPipeWall(CableGroupPositions& row, double x, double y, double half, double pipeRadius) {
  const double reach = pipeRadius - half;  // pipe centre to a cable centre
  const double sine = half / reach;
  if (!(reach > 0 && sine > 0 && sine < 1)) return;
  const double theta = 2 * std::asin(sine);
  const double centreY = y + half - pipeRadius;
  row.left = {x - std::sin(theta) * reach, centreY + std::cos(theta) * reach};
  row.right = {x + std::sin(theta) * reach, centreY + std::cos(theta) * reach};
}

}  // namespace velcor::drawing
