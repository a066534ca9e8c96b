#pragma once
// The view window of the cross-section drawings: the x axis record gives the
// world x at the left edge and the world width of the drawing rectangle; the
// same scale serves depths, measured down from the pixel row of depth 0, so
// circles stay round. World values are display units (metres or feet).

#include <QtCore/QVariantList>

namespace velcor::drawing {

class ViewTransform {
 public:
  // `axisX`: an axis record (origin, range); `width`: the drawing's pixel width.
  ViewTransform(const QVariantList& axisX, int width, int originPixelY);

  // The pixel column of x; `originPixelX`, when given, gets that of x = 0.
  // The origin and the offset are rounded separately, as stored drawings were.
  // Pixels are whole numbers within +-kPixelLimit: a value the scale sends
  // farther (or that is no number) lies at the limit, far off any drawing.
  int PixelX(double x, int* originPixelX = nullptr) const;
  int PixelY(double depth) const;
  double WorldX(int px) const;
  double WorldY(int py) const;
  // The scale turns world values into pixels: a drawing with width, an origin
  // and a range that are numbers, the range above 0.
  bool IsDrawable() const;

  static constexpr int kPixelLimit = 1 << 24;

 private:
  double origin_;
  double range_;
  int width_;
  int originPixelY_;
};

// What a drawing must show, in display units; unmeasured sides stay at ±999.
struct ViewExtents {
  double minX = 999;
  double maxX = -999;
  double minY = 999;
  double maxY = -999;
};

// The tick spacing for the extents in the current unit system; `testMinY`
// also takes the shallowest point into account (the installation drawing).
double AxisStep(const ViewExtents& extents, bool testMinY);

// An axis record that has its five items: the one given, else the default
// of the current unit system.
QVariantList CompleteAxisX(const QVariant& axis);
QVariantList CompleteAxisY(const QVariant& axis);

// Fits the view window to the extents (which must have maxY > 0; extents that
// are no numbers or lie beyond 1000 km leave the view as it is): the range
// from the deepest point, grown until it lies `margin` px above the bottom,
// centred on the old window, then widened symmetrically when the
// installation reaches the left or right edge; the y record gets the depth
// at the bottom edge and the same step.
void FitViewWindow(QVariantList& axisX, QVariantList& axisY, ViewExtents extents, bool testMinY, int width,
                   int originPixelY, int drawTop, int drawBottom);

}  // namespace velcor::drawing
