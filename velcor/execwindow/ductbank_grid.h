#pragma once
// A duct bank's box around its grid of ducts, and the fitting that makes the
// grid clear its ducts: spacings and edge distances too small for a duct are
// enlarged by 0.1 m, a box that would reach the ground is lowered, and the
// size becomes the grid's envelope. Lengths in display units.

namespace velcor::execwindow {

struct DuctbankBox {
  double left = 0, top = 0, right = 0, bottom = 0;
};

// The grid is centred on (cx, cy); a right (bottom) edge of 0 counts as the
// left (top) edge.
DuctbankBox ComputeDuctbankBox(int columns, int rows, double distX, double distY, double leftEdge,
                               double rightEdge, double topEdge, double bottomEdge, double cx, double cy);

struct DuctbankGrid {
  int rows = 1, columns = 1;
  double radius = 0;  // outer radius of a duct
  double distX = 0, distY = 0;
  double leftEdge = 0, rightEdge = 0, topEdge = 0, bottomEdge = 0;
  double cy = 0;  // depth of the grid centre
  double width = 0, height = 0;
};

// Which values the fitting changed.
struct DuctbankFitChanges {
  bool distX = false, distY = false;
  bool leftEdge = false, rightEdge = false, topEdge = false, bottomEdge = false;
  bool cy = false;
};

// `f` is the metre-to-display-unit factor: the clearance is 0.1 m and a
// lowered grid centre lies 1 m plus half the height deep.
DuctbankFitChanges FitDuctbankGrid(DuctbankGrid& grid, double f);

}  // namespace velcor::execwindow
