// The view window of the installation painter: transforms, extents, rescale
// and the drawn size of diameters and circles.
#include <algorithm>
#include <cmath>

#include "velcor/core/record_layout.h"
#include "velcor/core/units.h"
#include "velcor/core/variant_items.h"
#include "velcor/drawing/graphic_installation.h"
#include "velcor/execution/cable_table_walk.h"

namespace velcor::drawing {
namespace {

using core::ItemAsFloat;
using core::ItemAsInteger;
using core::ItemAsText;

void SetGeneralItem(QVariantList& general, int item, const QVariant& value) {
  if (item < general.size()) general[item] = value;
}

}  // namespace

ViewTransform TGraphicInstallation::Transform() const {
  return ViewTransform(CompleteAxisX(GeneralData.value(general::AxisX)), DrawWidth, OriginPixelY);
}

int TGraphicInstallation::WorldToPixelX(double x) { return Transform().PixelX(x, &OriginPixelX); }
int TGraphicInstallation::WorldToPixelY(double y) const { return Transform().PixelY(y); }
double TGraphicInstallation::PixelToWorldX(int px) const { return Transform().WorldX(px); }
double TGraphicInstallation::PixelToWorldY(int py) const { return Transform().WorldY(py); }

ViewExtents TGraphicInstallation::Extents() const {
  const double f = core::MeterToFootFactor();
  ViewExtents e;
  if (IsDuctbankInstallation() || Backfill) {
    if (MultipleDuctbanks) {
      const QVariantList layers = LayerTable();
      for (const int i : execution::LayerIndexes(layers, LayerCount)) {
        const QVariantList row = layers.at(i).toList();
        if (ItemAsText(row.value(layer::Name)) == QStringLiteral("<none>")) continue;
        const double x = ItemAsFloat(row.value(layer::XCentre));
        const double halfWidth = ItemAsFloat(row.value(layer::Width)) / 2;
        e.minX = std::min(e.minX, (x - halfWidth) * f);
        e.maxX = std::max(e.maxX, (x + halfWidth) * f);
        e.maxY = std::max(e.maxY,
                          (ItemAsFloat(row.value(layer::YCentre)) + ItemAsFloat(row.value(layer::Height)) / 2) * f);
      }
    } else {
      const double x = ItemAsFloat(GeneralData.value(general::BankX));
      const double halfWidth = ItemAsFloat(GeneralData.value(general::BankWidth)) / 2;
      e.minX = (x - halfWidth) * f;
      e.maxX = (x + halfWidth) * f;
      e.maxY = (ItemAsFloat(GeneralData.value(general::BankDepth)) +
                ItemAsFloat(GeneralData.value(general::BankHeight)) / 2) *
               f;
    }
  } else {
    const QVariantList cables = execution::CableTableOf(GeneralData);
    const bool withDucts =
        IsRiserPoleInAir() ||
        (CablesInAir && ItemAsInteger(GeneralData.value(general::InAirSettings).toList().value(inair::PipeType)) == 1);
    for (const int offset : execution::CableOffsets(cables)) {
      const double depth = ItemAsFloat(execution::CableFieldAt(cables, offset, cable::YL));
      if (depth == 0) continue;
      const double x = ItemAsFloat(execution::CableFieldAt(cables, offset, cable::XL)) * f;
      const double y = depth * f;
      double r = 0;
      if (withDucts) {
        const int entry = FindSpecificData(ItemAsText(execution::CableFieldAt(cables, offset, cable::IdCab)));
        if (entry >= 0)
          r = ItemAsFloat(execution::EntryItem(SpecificData, entry, specific::DuctOutsideDiameter)) * f / 2;
      }
      e.minX = std::min(e.minX, x - r);
      e.maxX = std::max(e.maxX, x + r);
      e.minY = std::min(e.minY, y - r);
      e.maxY = std::max(e.maxY, y + r);
    }
  }
  if (HeatSource) {
    const bool insulated = ItemAsInteger(GeneralData.value(general::HeatSourceInsulated)) != 0;
    const double r =
        ItemAsFloat(GeneralData.value(insulated ? general::HeatSourceInsulationDiameter : general::HeatDiameter)) * f /
        2;
    const double x = ItemAsFloat(GeneralData.value(general::XHeat)) * f;
    const double y = ItemAsFloat(GeneralData.value(general::YHeat)) * f;
    e.minX = std::min(e.minX, x - r);
    e.minY = std::min(e.minY, y - r);
    e.maxX = std::max(e.maxX, x + r);
    e.maxY = std::max(e.maxY, y + r);
  }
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
  if (!(e.maxY > 0 && e.maxX != -999)) return;
  QVariantList axisX = CompleteAxisX(GeneralData.value(general::AxisX));
  QVariantList axisY = CompleteAxisY(GeneralData.value(general::AxisY));
  FitViewWindow(axisX, axisY, e, true, DrawWidth, OriginPixelY, DrawTop, DrawBottom);
  SetGeneralItem(GeneralData, general::AxisX, axisX);
  SetGeneralItem(GeneralData, general::AxisY, axisY);
}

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
  return {left, middle - (centre - left), right, middle + (right - centre)};
}

PixelRect TGraphicInstallation::DrawCircle(const QColor& colour, platform::ui::BrushStyle brushStyle, double x,
                                           double y, double diameter) {
  Canvas->Brush().color = colour;
  Canvas->Brush().style = brushStyle;
  Canvas->Brush().bitmap = QImage();
  PixelRect rect = ComputeCircleRect(x, y, diameter);
  if (rect.right - rect.left <= 1) rect.right = rect.left + 2;
  if (rect.bottom - rect.top <= 1) rect.bottom = rect.top + 2;
  Canvas->Ellipse(rect.left, rect.top, rect.right, rect.bottom);
  return rect;
}

}  // namespace velcor::drawing
