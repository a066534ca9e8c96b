// The ground surface with its texture and dot pattern, and the painter's x
// and y axes.
#include <cmath>

#include "velcor/core/record_layout.h"
#include "velcor/core/variant_items.h"
#include "velcor/drawing/axis_drawing.h"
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

namespace {

AxisFrame FrameOf(TGraphicInstallation& painter) {
  AxisFrame frame{*painter.Canvas};
  frame.left = painter.DrawLeft;
  frame.right = painter.DrawRight;
  frame.top = painter.DrawTop;
  frame.bottom = painter.DrawBottom;
  frame.groundRow = painter.GroundLineY;
  frame.showAxes = painter.ShowAxes;
  frame.showSymmetryAxis = painter.ShowSymmetryAxis;
  frame.ductbankInstallation = painter.IsDuctbankInstallation();
  frame.permuteMode = painter.PermuteMode;
  frame.pixelX = [&painter](double x) { return painter.WorldToPixelX(x); };
  frame.pixelY = [&painter](double y) { return painter.WorldToPixelY(y); };
  frame.worldY = [&painter](int py) { return painter.PixelToWorldY(py); };
  frame.symmetryColumn = [&painter] {
    painter.WorldToPixelX(0.0);
    return painter.OriginPixelX;
  };
  return frame;
}

}  // namespace

void InstallationDrawing::DrawXAxis(TGraphicInstallation& painter) {
  drawing::DrawXAxis(FrameOf(painter), painter.GeneralData);
}

void InstallationDrawing::DrawYAxis(TGraphicInstallation& painter) {
  drawing::DrawYAxis(FrameOf(painter), painter.GeneralData);
}

}  // namespace velcor::drawing
