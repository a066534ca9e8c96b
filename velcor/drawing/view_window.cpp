#include "velcor/drawing/view_window.h"

#include <cmath>

#include "velcor/core/record_layout.h"
#include "velcor/core/rounding.h"
#include "velcor/core/units.h"
#include "velcor/core/variant_values.h"

namespace velcor::drawing {
namespace {

using core::RoundHalfEven;

// Whole part toward zero, as an integer pixel.
int WholePart(double value) { return static_cast<int>(std::trunc(value)); }

bool IsAxisRecord(const QVariant& axis) {
  return core::IsVariantArray(axis) && axis.toList().size() >= axis::Size;
}

}  // namespace

ViewTransform::ViewTransform(const QVariantList& axisX, int width, int originPixelY)
    : origin_(Read(axisX, axis::Origin)),
      range_(Read(axisX, axis::Range)),
      width_(width),
      originPixelY_(originPixelY) {}

int ViewTransform::PixelX(double x, int* originPixelX) const {
  const int o = WholePart(std::fabs(origin_) * width_ / range_ + 0.5);
  const int origin = origin_ < 0 ? o : (origin_ > 0 ? -o : 0);
  if (originPixelX) *originPixelX = origin;
  const int d = WholePart(width_ * x / range_ + 0.5);
  return x >= 0 ? origin + d : origin - std::abs(d);
}

int ViewTransform::PixelY(double depth) const {
  return WholePart(width_ * depth / range_ + 0.5 + originPixelY_);
}

// A drawing without width maps every pixel to the origin instead of dividing by zero.
double ViewTransform::WorldX(int px) const {
  return (width_ == 0 ? 0.0 : px * range_ / width_) + origin_;
}

double ViewTransform::WorldY(int py) const {
  return width_ == 0 ? 0.0 : (py - originPixelY_) * range_ / width_;
}

double AxisStep(const ViewExtents& e, bool testMinY) {
  const double f = core::MeterToFootFactor();
  const bool metric = core::IsMetricUnits();
  if ((testMinY && std::fabs(e.minY) >= 15 * f) || std::fabs(e.maxY) >= 15 * f || e.maxY >= 15 * f)
    return metric ? 2.0 : 5.0;
  if (std::fabs(e.minX) >= 5 * f || std::fabs(e.maxX) >= 5 * f || e.maxY >= 5 * f) return metric ? 2.0 : 3.0;
  return metric ? 0.5 : 1.0;
}

QVariantList CompleteAxisX(const QVariant& axis) {
  return IsAxisRecord(axis) ? axis.toList() : DefaultAxisX(core::IsMetricUnits());
}

QVariantList CompleteAxisY(const QVariant& axis) {
  return IsAxisRecord(axis) ? axis.toList() : DefaultAxisY(core::IsMetricUnits());
}

void FitViewWindow(QVariantList& axisX, QVariantList& axisY, ViewExtents e, bool testMinY, int width,
                   int originPixelY, int drawTop, int drawBottom) {
  QVariantList& v = axisX;
  const double centre = Read(v, axis::Origin) + Read(v, axis::Range) / 2;
  Write(v, axis::Range, RoundHalfEven(e.maxY) + 0.5);
  const double step = AxisStep(e, testMinY);
  Write(v, axis::Step, step);

  const int margin = drawBottom - drawTop > 100 ? 70 : 20;
  // A wider range lifts the deepest point towards the origin row but never
  // past it: when that row itself leaves less than the margin (a small
  // preview), no range can, and the range stays as it is.
  const bool marginReachable = width > 0 && drawBottom - WholePart(0.5 + originPixelY) >= margin;
  while (marginReachable && drawBottom - ViewTransform(v, width, originPixelY).PixelY(e.maxY) < margin)
    Write(v, axis::Range, Read(v, axis::Range) + 0.5);

  Write(v, axis::Origin, centre - Read(v, axis::Range) / 2);
  double right = Read(v, axis::Origin) + Read(v, axis::Range);
  if (Read(v, axis::Origin) + 0.25 >= e.minX) {
    if (e.minX < 0 && std::fabs(e.minX) > e.maxX) e.maxX = std::fabs(e.minX);
    right = 0;
  }
  if (right - 0.25 <= e.maxX) {
    const double c = Read(v, axis::Origin) + Read(v, axis::Range) / 2;
    const int half = RoundHalfEven(e.maxX + 0.5 + 0.05);
    Write(v, axis::Origin, c - half);
    if (half != 0) {
      Write(v, axis::Range, 2.0 * half);
    } else {
      if (Read(v, axis::Origin) == 0) Write(v, axis::Origin, -0.5);
      Write(v, axis::Range, 2 * std::fabs(Read(v, axis::Origin)));
    }
  }

  Write(axisY, axis::Range, ViewTransform(v, width, originPixelY).WorldY(drawBottom));
  Write(axisY, axis::Step, step);
}

}  // namespace velcor::drawing
