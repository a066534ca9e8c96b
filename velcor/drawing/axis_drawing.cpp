// The x and y axes of an installation drawing: the axis lines, their ticks
// and values, and the axis of symmetry.
#include "velcor/drawing/axis_drawing.h"

#include <algorithm>
#include <cmath>

#include "velcor/core/record_layout.h"
#include "velcor/core/variant_items.h"
#include "velcor/drawing/drawing_basics.h"

namespace velcor::drawing {
namespace {

using core::ItemAsFloat;
using core::ItemAsInteger;
using platform::ui::PaintSurface;
using platform::ui::PenStyle;

void AxisFont(PaintSurface& canvas) {
  canvas.Font().color = Qt::black;
  canvas.Font().style = platform::ui::FontRegular;
  canvas.Font().size = 8;
}

// One decimal, or as many as the origin and the step need (up to three), so
// that ticks 0.25 apart are not all labelled to the tenth.
int AxisDecimals(double origin, double step) {
  int decimals = 1;
  for (const double value : {origin, step}) {
    while (decimals < 3) {
      const double scaled = std::fabs(value) * std::pow(10.0, decimals);
      if (std::fabs(scaled - std::round(scaled)) < 1e-6 * std::max(1.0, scaled)) break;
      ++decimals;
    }
  }
  return decimals;
}

QString AxisValue(double value, int decimals) { return QString::number(value, 'f', decimals); }

// A step that can lead from one tick to the next: above 0 and a number.
bool IsTickStep(double step) { return step > 0 && std::isfinite(step); }

// Ticks less than a pixel apart cannot all show: a row of them never holds
// more than the pixels it crosses (and two more), whatever the scale, so a
// scale that moves the ticks by nothing, or backwards, ends the row.
int TickBound(int pixels) { return std::max(pixels, 0) + 2; }

}  // namespace

void DrawXAxis(const AxisFrame& frame, const QVariantList& generalData) {
  if (!(frame.groundRow + 10 < frame.bottom)) return;
  PaintSurface& canvas = frame.canvas;
  canvas.Pen().color = Qt::black;
  canvas.Pen().style = PenStyle::Solid;
  if (frame.showAxes) {
    canvas.Pen().width = 4;
    DrawLine(canvas, frame.left, frame.bottom, frame.right, frame.bottom);
    DrawLine(canvas, frame.left, frame.bottom, frame.left, frame.bottom - 7);
    canvas.Pen().width = 1;
  }
  const int symmetry = frame.symmetryColumn();
  if (symmetry > 0 && frame.showSymmetryAxis && !frame.ductbankInstallation) {
    canvas.Pen().width = 4;
    DrawLine(canvas, symmetry, frame.bottom - 7, symmetry, frame.bottom);
    canvas.Pen().width = 1;
    canvas.Pen().style = PenStyle::Dot;
    DrawLine(canvas, symmetry, frame.bottom, symmetry, frame.top);
    canvas.Pen().style = PenStyle::Solid;
  }
  if (!frame.showAxes) return;

  AxisFont(canvas);
  const QVariantList axisX = generalData.value(general::AxisX).toList();
  const bool values = ItemAsInteger(axisX.value(axis::Kind)) != 0;
  const double origin = ItemAsFloat(axisX.value(axis::Origin));
  const double end = origin + ItemAsFloat(axisX.value(axis::Range));
  const double step = ItemAsFloat(axisX.value(axis::Step));
  const int row = frame.bottom + 4;
  const int decimals = AxisDecimals(origin, step);
  if (values) canvas.TextOut(0, row, AxisValue(origin, decimals));
  int lastEnd = canvas.TextWidth(AxisValue(origin, decimals));
  if (!IsTickStep(step) || !std::isfinite(origin) || !std::isfinite(end)) return;
  double r = origin;
  double resume = 0;
  bool resuming = false;
  for (int ticks = 0; r < end && ticks <= TickBound(frame.right - frame.left); ++ticks) {
    const int px = frame.pixelX(r);
    DrawLine(canvas, px, frame.bottom, px, frame.bottom - 6);
    // The grid passes through 0 and then resumes where it left off.
    if (resuming) {
      r = resume;
      resuming = false;
    } else if (r < 0 && r + step > 0) {
      resume = r + step;
      resuming = true;
      r = 0;
    } else if (r + step > r) {
      r += step;
    } else {
      break;  // a step that no longer moves the value
    }
    if (!values) continue;
    const QString text = AxisValue(r, decimals);
    const int width = canvas.TextWidth(text);
    const int left = frame.pixelX(r) - static_cast<int>(std::trunc(width / 2.0));
    if (left > frame.right) break;
    if (left - 2 > lastEnd) {
      canvas.TextOut(left, row, text);
      lastEnd = left + width;
    } else {
      canvas.TextOut(left, row + canvas.TextHeight(text), text);
    }
  }
}

void DrawYAxis(const AxisFrame& frame, QVariantList& generalData) {
  if (!(frame.groundRow + 10 < frame.bottom)) return;
  PaintSurface& canvas = frame.canvas;
  if (frame.showAxes) {
    canvas.Pen().color = Qt::black;
    canvas.Pen().style = PenStyle::Solid;
    canvas.Pen().width = 3;
    DrawLine(canvas, frame.right, frame.top, frame.right, frame.bottom);
    DrawLine(canvas, frame.right, frame.top, frame.right - 6, frame.top);
    canvas.Pen().width = 1;
  }
  if (frame.permuteMode || !frame.showAxes) return;
  AxisFont(canvas);
  QVariantList axisY = generalData.value(general::AxisY).toList();
  const bool values = ItemAsInteger(axisY.value(axis::Kind)) != 0;
  const double step = ItemAsFloat(axisY.value(axis::Step));
  double c = ItemAsFloat(axisY.value(axis::Origin));
  const int decimals = AxisDecimals(c, step);
  int lastBottom = canvas.TextHeight(AxisValue(c, decimals));
  const bool ticks = IsTickStep(step) && std::isfinite(c);
  for (int n = 0; ticks && n <= TickBound(frame.bottom) && frame.pixelY(c) < frame.bottom; ++n) {
    const int row = frame.pixelY(c);
    DrawLine(canvas, frame.right - 5, row, frame.right - 1, row);
    if (values) {
      const QString text = AxisValue(c, decimals);
      const int height = canvas.TextHeight(text);
      const int top = row - static_cast<int>(std::trunc(height / 2.0));
      if (top > lastBottom) {
        canvas.TextOut(frame.right + 5, top, text);
        lastBottom = top + height;
      }
    }
    if (!(c + step > c)) break;  // a step that no longer moves the depth
    c += step;
  }
  if (axisY.size() > axis::Range) {
    Write(axisY, axis::Range, frame.worldY(frame.bottom));
    if (general::AxisY < generalData.size()) Write(generalData, general::AxisY, axisY);
  }
}

}  // namespace velcor::drawing
