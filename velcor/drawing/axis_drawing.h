#pragma once
// The x and y axes of an installation drawing with their values and the axis
// of symmetry, drawn the same way by the installation painter and by an
// execution window that draws itself.

#include <functional>

#include <QtCore/QVariantList>

#include "platform/ui/paint_surface.h"

namespace velcor::drawing {

struct AxisFrame {
  explicit AxisFrame(platform::ui::PaintSurface& surface) : canvas(surface) {}
  platform::ui::PaintSurface& canvas;
  int left = 0;  // the drawing area, in pixels
  int right = 0;
  int top = 0;
  int bottom = 0;
  int groundRow = 0;  // the axes show only while the ground row lies 10 pixels above the bottom
  bool showAxes = false;
  bool showSymmetryAxis = false;
  bool ductbankInstallation = false;  // a duct bank draws its own centre lines
  bool permuteMode = false;
  std::function<int(double)> pixelX;  // display units to pixels
  std::function<int(double)> pixelY;
  std::function<double(int)> worldY;
  std::function<int()> symmetryColumn;  // the pixel column of x = 0, refreshed
};

void DrawXAxis(const AxisFrame& frame, const QVariantList& generalData);
// Also stores the depth at the drawing bottom as the y axis's range in
// `generalData` (item 93 field 2).
void DrawYAxis(const AxisFrame& frame, QVariantList& generalData);

}  // namespace velcor::drawing
