#include "velcor/drawing/view_window.h"

#include <algorithm>
#include <cmath>

#include "velcor/core/record_layout.h"
#include "velcor/core/rounding.h"
#include "velcor/core/units.h"
#include "velcor/core/variant_values.h"

namespace velcor::drawing {
namespace {

using core::RoundHalfEven;

// Whole part toward zero, as an integer pixel within the limit.
int WholePart(double value) {
  constexpr double limit = ViewTransform::kPixelLimit;
  if (!(value > -limit)) return -ViewTransform::kPixelLimit;
  if (!(value < limit)) return ViewTransform::kPixelLimit;
  return static_cast<int>(std::trunc(value));
}

bool IsAxisRecord(const QVariant& axis) {
  return core::IsVariantArray(axis) && axis.toList().size() >= axis::Size;
}

// The first range R0 + 0.5 k (k = 0, 1, ...) at which the deepest point lies
// at least `margin` pixels above the bottom. The range whose pixel row is
// just there is worked out first, so a deep installation or a large window
// costs a few tries, not one per half metre; a few steps before it the halves
// are tried in turn, and past 2^52 (where adding a half changes nothing) the
// worked-out range stands.
double RangeClearingMargin(const QVariantList& axisX, double maxY, int width, int originPixelY, int drawBottom,
                           int margin) {
  QVariantList v = axisX;
  const double first = Read(v, axis::Range);
  const auto clears = [&](double range) {
    Write(v, axis::Range, range);
    return drawBottom - ViewTransform(v, width, originPixelY).PixelY(maxY) >= margin;
  };
  if (clears(first)) return first;
  // Int(W * maxY / R + 0.5 + T) <= bottom - margin while W * maxY / R < bottom - margin + 0.5 - T.
  const double room = drawBottom - margin + 0.5 - originPixelY;
  const double halves = std::max(0.0, std::floor((width * maxY / room - first) / 0.5) - 2);
  constexpr double kExactHalves = 4503599627370496.0;  // 2^52
  if (!(halves < kExactHalves)) return width * maxY / room * (1 + 1e-9);
  constexpr int kTries = 16;
  for (int k = 0; k < kTries; ++k)
    if (clears(first + 0.5 * (halves + k))) return first + 0.5 * (halves + k);
  return first + 0.5 * (halves + kTries);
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
  // Both parts lie within the limit, so their sum is far inside an int.
  const int pixel = x >= 0 ? origin + d : origin - std::abs(d);
  return std::clamp(pixel, -kPixelLimit, kPixelLimit);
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

bool ViewTransform::IsDrawable() const {
  return width_ > 0 && std::isfinite(origin_) && std::isfinite(range_) && range_ > 0;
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
  // No installation reaches a thousand kilometres: extents beyond (a damaged
  // record) would overflow the whole metres the rule rounds to.
  constexpr double kLargestExtent = 1e6;
  for (const double extent : {e.minX, e.maxX, e.minY, e.maxY})
    if (!(std::fabs(extent) <= kLargestExtent)) return;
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
  if (marginReachable) Write(v, axis::Range, RangeClearingMargin(v, e.maxY, width, originPixelY, drawBottom, margin));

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
