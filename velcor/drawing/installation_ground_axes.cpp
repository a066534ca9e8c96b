// The ground surface with its texture and dot pattern, and the x and y axes
// with their values and the axis of symmetry.
#include <algorithm>
#include <cmath>

#include "velcor/core/record_layout.h"
#include "velcor/core/variant_items.h"
#include "velcor/drawing/drawing_basics.h"
#include "velcor/drawing/graphic_installation.h"
#include "velcor/drawing/installation_drawing.h"
#include "velcor/execution/cable_table_walk.h"

namespace velcor::drawing {
namespace {

using core::ItemAsFloat;
using core::ItemAsInteger;
using core::ItemAsText;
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

// A backfill layer over the whole width that reaches the surface hides the
// ground texture.
bool SurfaceLayerHidesGround(const TGraphicInstallation& painter) {
  if (!painter.MultipleDuctbanks) return false;
  const QVariantList layers = execution::LayerTableOf(painter.GeneralData);
  for (const int i : execution::LayerIndexes(layers, painter.LayerCount)) {
    const QVariantList row = layers.at(i).toList();
    if (ItemAsText(row.value(layer::Name)) == kNoneEntry) continue;
    if (ItemAsInteger(row.value(layer::Type)) != layer::Backfill) continue;
    if (ItemAsInteger(row.value(layer::AlignHor)) != 3) continue;
    const int alignVer = ItemAsInteger(row.value(layer::AlignVer));
    if (alignVer == 1 || alignVer == 3 || ItemAsFloat(row.value(layer::YTop)) < 0.5) return true;
  }
  return false;
}

void DrawUndergroundEffect(TGraphicInstallation& painter) {
  PaintSurface& canvas = *painter.Canvas;
  int shift = 0;
  const int first = painter.GroundLineY + 11;
  for (int i = first + (10 - first % 10) % 10; i <= painter.GroundLineY + painter.DrawHeight - 2; i += 10) {
    for (int c = 0; c <= painter.DrawWidth && c + shift < painter.DrawWidth; c += 10) {
      canvas.SetPixel(c + shift, i, Qt::black);
      if (i + 5 < painter.OriginPixelY + painter.DrawHeight) canvas.SetPixel(c + shift, i + 5, Qt::black);
    }
    shift = 5 - shift;
  }
}

}  // namespace

void InstallationDrawing::DrawGround(TGraphicInstallation& painter) {
  PaintSurface& canvas = *painter.Canvas;
  painter.GroundLineY = painter.OriginPixelY - 5;
  const int bitmapWidth = painter.GroundBitmap.width();
  if (!SurfaceLayerHidesGround(painter) && bitmapWidth > 0 && painter.GroundLineY + 10 < painter.DrawBottom) {
    const int right = painter.ShowAxes ? painter.DrawWidth - 25 : painter.DrawWidth;
    int x = 1;
    canvas.Draw(x, painter.GroundLineY, painter.GroundBitmap);
    for (x += bitmapWidth; x < right - bitmapWidth; x += bitmapWidth)
      canvas.Draw(x, painter.GroundLineY, painter.GroundBitmap);
    if (!painter.ShowAxes) canvas.Draw(painter.DrawWidth - bitmapWidth - 2, painter.GroundLineY, painter.GroundBitmap);
  }
  if (painter.ShowUndergroundEffect && !painter.PermuteMode) DrawUndergroundEffect(painter);
}

void InstallationDrawing::DrawXAxis(TGraphicInstallation& painter) {
  if (!(painter.GroundLineY + 10 < painter.DrawBottom)) return;
  PaintSurface& canvas = *painter.Canvas;
  canvas.Pen().color = Qt::black;
  canvas.Pen().style = PenStyle::Solid;
  if (painter.ShowAxes) {
    canvas.Pen().width = 4;
    DrawLine(canvas, painter.DrawLeft, painter.DrawBottom, painter.DrawRight, painter.DrawBottom);
    DrawLine(canvas, painter.DrawLeft, painter.DrawBottom, painter.DrawLeft, painter.DrawBottom - 7);
    canvas.Pen().width = 1;
  }
  painter.WorldToPixelX(0.0);
  if (painter.OriginPixelX > 0 && painter.ShowSymmetryAxis && !painter.IsDuctbankInstallation()) {
    canvas.Pen().width = 4;
    DrawLine(canvas, painter.OriginPixelX, painter.DrawBottom - 7, painter.OriginPixelX, painter.DrawBottom);
    canvas.Pen().width = 1;
    canvas.Pen().style = PenStyle::Dot;
    DrawLine(canvas, painter.OriginPixelX, painter.DrawBottom, painter.OriginPixelX, painter.DrawTop);
    canvas.Pen().style = PenStyle::Solid;
  }
  if (!painter.ShowAxes) return;

  AxisFont(canvas);
  const QVariantList axisX = painter.GeneralData.value(general::AxisX).toList();
  const bool values = ItemAsInteger(axisX.value(axis::Kind)) != 0;
  const double origin = ItemAsFloat(axisX.value(axis::Origin));
  const double end = origin + ItemAsFloat(axisX.value(axis::Range));
  const double step = ItemAsFloat(axisX.value(axis::Step));
  const int row = painter.DrawBottom + 4;
  const int decimals = AxisDecimals(origin, step);
  if (values) canvas.TextOut(0, row, AxisValue(origin, decimals));
  int lastEnd = canvas.TextWidth(AxisValue(origin, decimals));
  if (!(step > 0)) return;  // a zero step would never reach the end
  double r = origin;
  double resume = 0;
  bool resuming = false;
  while (r < end) {
    const int px = painter.WorldToPixelX(r);
    DrawLine(canvas, px, painter.DrawBottom, px, painter.DrawBottom - 6);
    // The grid passes through 0 and then resumes where it left off.
    if (resuming) {
      r = resume;
      resuming = false;
    } else if (r < 0 && r + step > 0) {
      resume = r + step;
      resuming = true;
      r = 0;
    } else {
      r += step;
    }
    if (!values) continue;
    const QString text = AxisValue(r, decimals);
    const int width = canvas.TextWidth(text);
    const int left = painter.WorldToPixelX(r) - static_cast<int>(std::trunc(width / 2.0));
    if (left > painter.DrawRight) break;
    if (left - 2 > lastEnd) {
      canvas.TextOut(left, row, text);
      lastEnd = left + width;
    } else {
      canvas.TextOut(left, row + canvas.TextHeight(text), text);
    }
  }
}

void InstallationDrawing::DrawYAxis(TGraphicInstallation& painter) {
  if (!(painter.GroundLineY + 10 < painter.DrawBottom)) return;
  PaintSurface& canvas = *painter.Canvas;
  if (painter.ShowAxes) {
    canvas.Pen().color = Qt::black;
    canvas.Pen().style = PenStyle::Solid;
    canvas.Pen().width = 3;
    DrawLine(canvas, painter.DrawRight, painter.DrawTop, painter.DrawRight, painter.DrawBottom);
    DrawLine(canvas, painter.DrawRight, painter.DrawTop, painter.DrawRight - 6, painter.DrawTop);
    canvas.Pen().width = 1;
  }
  if (painter.PermuteMode || !painter.ShowAxes) return;
  AxisFont(canvas);
  QVariantList axisY = painter.GeneralData.value(general::AxisY).toList();
  const bool values = ItemAsInteger(axisY.value(axis::Kind)) != 0;
  const double step = ItemAsFloat(axisY.value(axis::Step));
  double c = ItemAsFloat(axisY.value(axis::Origin));
  const int decimals = AxisDecimals(c, step);
  int lastBottom = canvas.TextHeight(AxisValue(c, decimals));
  while (step > 0 && painter.WorldToPixelY(c) < painter.DrawBottom) {
    const int row = painter.WorldToPixelY(c);
    DrawLine(canvas, painter.DrawRight - 5, row, painter.DrawRight - 1, row);
    if (values) {
      const QString text = AxisValue(c, decimals);
      const int height = canvas.TextHeight(text);
      const int top = row - static_cast<int>(std::trunc(height / 2.0));
      if (top > lastBottom) {
        canvas.TextOut(painter.DrawRight + 5, top, text);
        lastBottom = top + height;
      }
    }
    c += step;
  }
  if (axisY.size() > axis::Range) {
    Write(axisY, axis::Range, painter.PixelToWorldY(painter.DrawBottom));
    if (general::AxisY < painter.GeneralData.size()) Write(painter.GeneralData, general::AxisY, axisY);
  }
}

}  // namespace velcor::drawing
