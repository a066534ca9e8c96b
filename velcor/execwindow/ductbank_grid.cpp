/*
 * Computes a duct bank's box through the drawing code's outline, and separately adjusts a grid in
 * place until its ducts fit. The fitting settles spacings and edges first, because height, depth
 * and final size are derived from them.
 */
#include "velcor/execwindow/ductbank_grid.h"

#include "velcor/drawing/installation_drawing.h"

namespace velcor::execwindow {

DuctbankBox ComputeDuctbankBox(int columns, int rows, double distX, double distY, double leftEdge,
                               double rightEdge, double topEdge, double bottomEdge, double cx, double cy) {
  // The outline takes the centre first and rows before columns, unlike this function.
  const auto o = drawing::InstallationDrawing::ComputeDuctbankOutline(cx, cy, leftEdge, rightEdge, topEdge,
                                                                      bottomEdge, distX, distY, rows, columns);
  return {o.left, o.top, o.right, o.bottom};
}

DuctbankFitChanges FitDuctbankGrid(DuctbankGrid& g, double f) {
  DuctbankFitChanges changed;
  const double clearance = 0.1 * f;
  // A single column has no spacing to correct. With f = 1 and radius 0.1, a spacing of 0.15
  // becomes 0.3.
  if (2 * g.radius >= g.distX && g.columns > 1) {
    g.distX = 2 * g.radius + clearance;
    changed.distX = true;
  }
  if (2 * g.radius >= g.distY && g.rows > 1) {
    g.distY = 2 * g.radius + clearance;
    changed.distY = true;
  }
  const auto widen = [&](double& edge, bool& flag) {
    if (g.radius < edge) return;
    edge = g.radius + clearance;
    flag = true;
  };
  widen(g.leftEdge, changed.leftEdge);
  widen(g.rightEdge, changed.rightEdge);
  widen(g.topEdge, changed.topEdge);
  widen(g.bottomEdge, changed.bottomEdge);
  const double required = g.topEdge + (g.rows - 1) * g.distY + g.bottomEdge;
  // A larger given height is kept for the depth step and replaced only at the end.
  if (required >= g.height) g.height = required;
  const double hy = (g.rows - 1) / 2.0 * g.distY;
  if (g.cy - g.topEdge - hy <= 0) {
    g.cy = 1.0 * f + g.height / 2;
    changed.cy = true;
  }
  g.width = g.leftEdge + (g.columns - 1) * g.distX + g.rightEdge;
  g.height = g.topEdge + (g.rows - 1) * g.distY + g.bottomEdge;
  return changed;
}

}  // namespace velcor::execwindow
