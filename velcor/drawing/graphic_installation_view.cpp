// The view window of the installation painter: transforms, extents, rescale
// and the drawn size of diameters and circles.
#include <algorithm>
#include <cmath>

#include "velcor/core/record_layout.h"
#include "velcor/core/units.h"
#include "velcor/core/variant_items.h"
#include "velcor/drawing/graphic_installation.h"
#include "velcor/drawing/view_extents.h"
#include "velcor/execution/cable_table_walk.h"

namespace velcor::drawing {
namespace {

using core::ItemAsInteger;

// A record too short for the item is left as it is rather than extended.
void SetGeneralItem(QVariantList& general, int item, const QVariant& value) {
  if (item < general.size()) general[item] = value;
}

}  // namespace

// Built afresh at each call from the axis record and the layout, so a change by Rescale takes
// effect at once. LayOutDrawing must have set DrawWidth and OriginPixelY before.
ViewTransform TGraphicInstallation::Transform() const {
  return ViewTransform(CompleteAxisX(GeneralData.value(general::AxisX)), DrawWidth, OriginPixelY);
}

// Not const like its three neighbours, because OriginPixelX is passed by address to be updated
// along the way.
int TGraphicInstallation::WorldToPixelX(double x) { return Transform().PixelX(x, &OriginPixelX); }
int TGraphicInstallation::WorldToPixelY(double y) const { return Transform().PixelY(y); }
double TGraphicInstallation::PixelToWorldX(int px) const { return Transform().WorldX(px); }
double TGraphicInstallation::PixelToWorldY(int py) const { return Transform().WorldY(py); }

ViewExtents TGraphicInstallation::Extents() const {
  ViewExtents e;
  if (IsDuctbankInstallation() || Backfill) {
    if (MultipleDuctbanks) {
      WidenByLayers(e, GeneralData, LayerCount);
    } else {
      // A single bank replaces the empty extents as a whole; the other branches widen them step by
      // step. A heat source is added afterwards in either case.
      e = BankExtents(GeneralData);
    }
  } else {
    const bool withDucts =
        IsRiserPoleInAir() ||
        (CablesInAir && ItemAsInteger(GeneralData.value(general::InAirSettings).toList().value(inair::PipeType)) == 1);
    WidenByCables(e, GeneralData, SpecificData, withDucts);
  }
  if (HeatSource) WidenByHeatSource(e, GeneralData);
  return e;
}

void TGraphicInstallation::ComputeExtents(double& minX, double& maxX, double& minY, double& maxY) const {
  const ViewExtents e = Extents();
  minX = e.minX;
  maxX = e.maxX;
  minY = e.minY;
  maxY = e.maxY;
}

void TGraphicInstallation::Rescale() {
  const bool hasCables = !execution::CableOffsets(execution::CableTableOf(GeneralData)).isEmpty();
  if (!hasCables && !IsDuctbankInstallation() && !Backfill) return;
  const ViewExtents e = Extents();
  // A maxX of -999 or a maxY not above 0 is taken as "no extent found", and the axes then keep
  // their present window.
  if (!(e.maxY > 0 && e.maxX != -999)) return;
  QVariantList axisX = CompleteAxisX(GeneralData.value(general::AxisX));
  QVariantList axisY = CompleteAxisY(GeneralData.value(general::AxisY));
  FitViewWindow(axisX, axisY, e, true, DrawWidth, OriginPixelY, DrawTop, DrawBottom);
  SetGeneralItem(GeneralData, general::AxisX, axisX);
  SetGeneralItem(GeneralData, general::AxisY, axisY);
}

// Converts a stored diameter to drawing units and enlarges it when CableZoom is above 1. With zoom
// 2, a diameter of 0.05 becomes 0.1 times f and one of 0.01 becomes 0.03 times f, since small ones
// get an extra 1.5. In a view reaching beyond 20, 0.05 becomes 0.2 times f.
double TGraphicInstallation::ScaleDiameter(double d) const {
  const double f = core::MeterToFootFactor();
  if (CableZoom <= 1) return d * f;
  const double g = core::FootToMeterFactor();
  const ViewExtents e = Extents();
  if (e.maxY * g > 20 || e.minX * g < -20 || e.maxX * g > 20) return d * CableZoom * 2 * f;
  return d < 0.02 ? d * CableZoom * 1.5 * f : d * CableZoom * f;
}

PixelRect TGraphicInstallation::ComputeCircleRect(double x, double y, double diameter) {
  const int left = WorldToPixelX(x - diameter / 2);
  const int right = WorldToPixelX(x + diameter / 2);
  const int centre = WorldToPixelX(x);
  const int middle = WorldToPixelY(y);
  // The vertical radii are taken from the horizontal pixel distances, so the figure stays round
  // whatever the rounding in y. Left 90, centre 100, right 110 and middle 50 give top 40 and
  // bottom 60.
  return {left, middle - (centre - left), right, middle + (right - centre)};
}

PixelRect TGraphicInstallation::DrawCircle(const QColor& colour, platform::ui::BrushStyle brushStyle, double x,
                                           double y, double diameter) {
  Canvas->Brush().color = colour;
  Canvas->Brush().style = brushStyle;
  Canvas->Brush().bitmap = QImage();
  PixelRect rect = ComputeCircleRect(x, y, diameter);
  // Very small circles are widened to two pixels to stay visible. The widened rectangle is
  // returned, so hit areas match what was drawn.
  if (rect.right - rect.left <= 1) rect.right = rect.left + 2;
  if (rect.bottom - rect.top <= 1) rect.bottom = rect.top + 2;
  Canvas->Ellipse(rect.left, rect.top, rect.right, rect.bottom);
  return rect;
}

}  // namespace velcor::drawing
