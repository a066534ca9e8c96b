#pragma once
// Where the three cables of a group lie around the group's position (world
// units, y a depth growing downwards): a trefoil of touching cables, or the
// flat row of a cradled pipe-type cable, lifted onto the pipe wall when the
// pipe is wide enough. The installation painter and the execution window's
// own drawing both place cables by it.

namespace velcor::drawing {

struct GroupPoint {
  double x = 0;
  double y = 0;
};

struct CableGroupPositions {
  GroupPoint top;  // the middle cable of a row
  GroupPoint left;
  GroupPoint right;
};

// Three touching cables of diameter d: one above the position, two below.
CableGroupPositions TrefoilPositions(double x, double y, double d);
// The cradled row: cables of diameter d side by side at the stored depth.
CableGroupPositions CradledRowPositions(double x, double y, double d);
// The outer cables of a row moved onto the wall of a pipe of radius
// `pipeRadius` whose bottom the middle cable (stored position) rests on;
// `half` is half the bundle. A pipe narrower than twice the bundle has no
// such angle: the row stays flat.
void LiftOntoPipeWall(CableGroupPositions& row, double x, double y, double half, double pipeRadius);

}  // namespace velcor::drawing
