// The cable bodies of the window's own drawing: single cables, groups of
// three (trefoil, cradled row on the pipe wall), three-core and sector-shaped
// cables, the duct or pipe around them, and the external heat source.
#include "platform/ui/paint_surface.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/records/cable_diameters.h"
#include "velcor/core/records/cable_kinds.h"
#include "velcor/core/units.h"
#include "velcor/core/variant_items.h"
#include "velcor/drawing/cable_drawing_parts.h"
#include "velcor/drawing/cable_group_geometry.h"
#include "velcor/drawing/drawing_basics.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execwindow/execution_form.h"

namespace velcor::execwindow {
namespace cable_body {

constexpr double kSectorCos = 0.866;
constexpr double kSectorSin = 0.5;

// Three cables around a position, each drawn with the outline pen it started with.
template <class Draw>
void OnTrefoil(platform::ui::PaintSurface& canvas, double bundle, double x, double y, Draw draw) {
  const QColor pen = canvas.Pen().color;
  const drawing::CableGroupPositions centres = drawing::TrefoilPositions(x, y, bundle);
  for (const drawing::GroupPoint c : {centres.top, centres.left, centres.right}) {
    canvas.Pen().color = pen;
    draw(c);
  }
}

drawing::GroupPoint At(double x, double y) { return {x, y}; }

}  // namespace cable_body

drawing::PixelRect TExecutionForm::GetCircleRect(double diameter, double x, double y) {
  const int left = WorldToScreenX(x - diameter / 2);
  const int right = WorldToScreenX(x + diameter / 2);
  const int column = WorldToScreenX(x);
  const int row = WorldToScreenY(y);
  return {left, row - (column - left), right, row + (right - column)};
}

drawing::PixelRect TExecutionForm::DrawFilledCircle(const QColor& colour, platform::ui::BrushStyle style,
                                                    double diameter, double x, double y) {
  platform::ui::PaintSurface& canvas = DrawingArea->GetCanvas();
  canvas.Brush().bitmap = QImage();
  canvas.Brush().color = colour;
  canvas.Brush().style = style;
  drawing::PixelRect rect = GetCircleRect(diameter, x, y);
  // A cable too small for the scale still shows.
  if (rect.right - rect.left < 2) rect.right = rect.left + 2;
  if (rect.bottom - rect.top < 2) rect.bottom = rect.top + 2;
  canvas.Ellipse(rect.left, rect.top, rect.right, rect.bottom);
  return rect;
}

namespace cable_body {

// An olive conductor disc outlined blue for a selected reference cable.
void DrawConductor(TExecutionForm& w, bool blue, double diameter, drawing::GroupPoint at) {
  platform::ui::PaintSurface& canvas = w.DrawingArea->GetCanvas();
  const QColor pen = canvas.Pen().color;
  canvas.Pen().color = blue ? drawing::kCableBlue : QColor(Qt::black);
  w.DrawFilledCircle(drawing::kCableOlive, platform::ui::BrushStyle::Solid, diameter, at.x, at.y);
  canvas.Pen().color = pen;
}

}  // namespace cable_body

bool TExecutionForm::NeedsDuctAroundCables() {
  return BuriedDuctsSpeedButton->isChecked() || CabInAirSpeedButton->isChecked() ||
         (IsDuctbankMode() && !HasDuctbank());
}

drawing::PixelRect TExecutionForm::DrawSingleCable(const OwnCableBody& body, double bundle, double x, double y) {
  if (NeedsDuctAroundCables()) DrawDuctAroundCables(body.id, QStringLiteral("s"), bundle, y + bundle / 2, x);
  const drawing::PixelRect rect = DrawFilledCircle(drawing::kCableGrey, platform::ui::BrushStyle::Solid, bundle, x, y);
  cable_body::DrawConductor(*this, body.blueConductors, bundle / 2.5, cable_body::At(x, y));
  return rect;
}

void TExecutionForm::DrawThreeSingleCoreCables(const OwnCableBody& body, double d,
                                               const drawing::CableGroupPositions& at) {
  for (const drawing::GroupPoint c : {at.top, at.left, at.right})
    DrawFilledCircle(drawing::kCableGrey, platform::ui::BrushStyle::Solid, d, c.x, c.y);
  for (const drawing::GroupPoint c : {at.top, at.left, at.right})
    cable_body::DrawConductor(*this, body.blueConductors, d / 2.5, c);
}

void TExecutionForm::DrawThreeCoreCable(const OwnCableBody& body, double d, double bundle, double x, double y) {
  DrawFilledCircle(drawing::kCableSilver, platform::ui::BrushStyle::Solid, bundle, x, y);
  const drawing::CableGroupPositions cores = drawing::TrefoilPositions(x, y, d);
  for (const drawing::GroupPoint c : {cores.top, cores.left, cores.right})
    cable_body::DrawConductor(*this, body.blueConductors, d / 2.5, c);
}

void TExecutionForm::DrawThreeCoreCableTrefoil(const OwnCableBody& body, double d, double bundle, double x, double y) {
  cable_body::OnTrefoil(DrawingArea->GetCanvas(), bundle, x, y,
                        [&](drawing::GroupPoint c) { DrawThreeCoreCable(body, d, bundle, c.x, c.y); });
}

void TExecutionForm::DrawSectorShapedCable(const OwnCableBody& body, double bundle, double x, double y) {
  platform::ui::PaintSurface& canvas = DrawingArea->GetCanvas();
  DrawFilledCircle(drawing::kCableSilver, platform::ui::BrushStyle::Solid, bundle, x, y);
  const double core = bundle / 1.3;
  DrawFilledCircle(drawing::kCableOlive, platform::ui::BrushStyle::Solid, core, x, y);
  const QColor pen = canvas.Pen().color;
  canvas.Pen().color = body.blueConductors ? drawing::kCableBlue : QColor(Qt::black);
  const int column = WorldToScreenX(x), row = WorldToScreenY(y);
  for (const drawing::GroupPoint end :
       {cable_body::At(x, y - core / 2),
        cable_body::At(x - core * cable_body::kSectorCos / 2, y + core * cable_body::kSectorSin / 2),
        cable_body::At(x + core * cable_body::kSectorCos / 2, y + core * cable_body::kSectorSin / 2)})
    drawing::DrawLine(canvas, column, row, WorldToScreenX(end.x), WorldToScreenY(end.y));
  canvas.Pen().color = pen;
}

void TExecutionForm::DrawSectorShapedCableTrefoil(const OwnCableBody& body, double bundle, double x, double y) {
  cable_body::OnTrefoil(DrawingArea->GetCanvas(), bundle, x, y,
                        [&](drawing::GroupPoint c) { DrawSectorShapedCable(body, bundle, c.x, c.y); });
}

drawing::PixelRect TExecutionForm::DrawCableGroup(const OwnCableBody& body, double x, double y) {
  const int design = FindCableDesign(body.id);
  const bool threeCore = body.layout == QStringLiteral("3");
  const double d = ZoomedCableDiameter(
      core::GetCableDiameter(design, CableDesigns, body.id, threeCore ? QStringLiteral("3c") : body.layout));
  const double bundle = ZoomedCableDiameter(core::GetCableBundleDiameter(design, CableDesigns, body.id, body.layout));
  drawing::PixelRect rect = GetCircleRect(bundle, x, y);
  const bool pipeType = core::IsPipeTypeCable(design, CableDesigns, body.id);
  if (NeedsDuctAroundCables() || pipeType) DrawDuctAroundCables(body.id, body.layout, bundle, y + bundle / 2, x);

  drawing::CableGroupPositions group = drawing::TrefoilPositions(x, y, d);
  if (pipeType && !core::IsTriangularPipeConfiguration(design, CableDesigns, body.id)) {
    group = drawing::CradledRowPositions(x, y, d);
    const int entry = FindSpecificData(body.id);
    const double inside =
        entry == -1 ? 0.0 : core::ItemAsFloat(execution::EntryItem(SpecificData, entry, specific::DuctInsideDiameter));
    if (inside != 0) drawing::LiftOntoPipeWall(group, x, y, bundle / 2, ZoomedCableDiameter(inside) / 2);
    rect.left = WorldToScreenX(group.left.x - bundle / 2);
    rect.top = WorldToScreenY(group.left.y - bundle / 2);
    rect.right = WorldToScreenX(group.right.x + bundle / 2);
  }
  const bool trefoilInAir = !IsInAirConfigurationOutside48To52();
  if (!threeCore) {
    DrawThreeSingleCoreCables(body, d, group);
  } else if (core::IsSectorShapedConductor(design, CableDesigns, body.id)) {
    if (trefoilInAir) {
      rect = GetCircleRect(2 * bundle, x, y);
      DrawSectorShapedCableTrefoil(body, bundle, x, y);
    } else {
      DrawSectorShapedCable(body, bundle, x, y);
    }
  } else if (trefoilInAir) {
    rect = GetCircleRect(2 * bundle, x, y);
    DrawThreeCoreCableTrefoil(body, d, bundle, x, y);
  } else {
    DrawThreeCoreCable(body, d, bundle, x, y);
  }
  return rect;
}

void TExecutionForm::DrawDuctAroundCables(const QString& cableId, const QString& layout, double diameter,
                                          double bottomY, double x) {
  const bool pipe = layout == QStringLiteral("c") || layout == QStringLiteral("p");
  int i = FindSpecificData(cableId);
  if (i == -1) {
    AddSpecificData({cableId}, true, false);
    i = FindSpecificData(cableId);
    if (i == -1) return;
    if (pipe) {
      // A new pipe gets a bore the group fits in.
      QVariantList entry = SpecificData.at(i).toList();
      const double metres = diameter * core::FootToMeterFactor();
      const bool cradled = layout == QStringLiteral("c");
      Write(entry, specific::DuctInsideDiameter, metres * (cradled ? 3.0 : 1.5));
      Write(entry, specific::DuctOutsideDiameter, metres * (cradled ? 3.1 : 1.6));
      Write(entry, specific::OverallDiameter, Read(entry, specific::DuctOutsideDiameter));
      SpecificData[i] = entry;
    }
  }
  const QVariantList entry = SpecificData.at(i).toList();
  const bool ductbank = IsDuctbankMode();
  const bool inAir = CabInAirSpeedButton->isChecked();
  const bool shown = (pipe || !ductbank || IsStandardDuctbank()) && (!inAir || GetInAirConfiguration() > 80);
  if (!shown && core::ItemAsInteger(entry.value(specific::DuctConstruction)) == 0) return;
  double inside, outside;
  if (ductbank && IsStandardDuctbank()) {
    outside = ZoomedCableDiameter(Read(GeneralData, general::DuctOutsideDiameter));
    inside = ZoomedCableDiameter(Read(GeneralData, general::DuctInsideDiameter));
  } else {
    inside = ZoomedCableDiameter(Read(entry, specific::DuctInsideDiameter));
    if (inside < diameter) return;
    const double wall = Read(entry, specific::DuctOutsideDiameter);
    const double second = Read(entry, specific::OverallDiameter);
    outside = ZoomedCableDiameter(pipe && second > wall ? second : wall);
  }
  platform::ui::PaintSurface& canvas = DrawingArea->GetCanvas();
  const platform::ui::CanvasPen pen = canvas.Pen();
  const platform::ui::CanvasBrush brush = canvas.Brush();
  canvas.Pen().color = drawing::kCableGrey;
  canvas.Pen().style = platform::ui::PenStyle::Solid;
  const double centreY = bottomY - inside / 2;  // the cables rest on the bore's bottom
  DrawFilledCircle(drawing::kCableGrey, platform::ui::BrushStyle::Solid, outside, x, centreY);
  DrawFilledCircle(pipe       ? drawing::kCableMaroon
                   : ductbank ? QColor(Qt::white)
                              : QColor(Qt::black),
                   platform::ui::BrushStyle::Solid, inside, x, centreY);
  canvas.Pen() = pen;
  canvas.Brush() = brush;
}

void TExecutionForm::DrawHeatSource() {
  const double depth = Read(GeneralData, general::YHeat);
  const double diameter = Read(GeneralData, general::HeatDiameter);
  if (!(depth > 0 && diameter > 0)) return;
  platform::ui::PaintSurface& canvas = DrawingArea->GetCanvas();
  canvas.Pen().color = Qt::black;
  canvas.Pen().width = 1;
  const double f = core::MeterToFootFactor();
  const double x = Read(GeneralData, general::XHeat) * f, y = depth * f;
  const bool insulated = core::ItemAsInteger(GeneralData.value(general::HeatSourceInsulated)) == 1;
  if (insulated)
    HitRects[drawing::kHeatSourceHit] =
        DrawFilledCircle(drawing::kCableGrey, platform::ui::BrushStyle::Solid,
                         ZoomedCableDiameter(Read(GeneralData, general::HeatSourceInsulationDiameter)), x, y);
  const drawing::PixelRect source =
      DrawFilledCircle(drawing::kCableRed, platform::ui::BrushStyle::Solid, ZoomedCableDiameter(diameter), x, y);
  if (!insulated) HitRects[drawing::kHeatSourceHit] = source;
}

}  // namespace velcor::execwindow
