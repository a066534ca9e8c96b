/*
 * Turns a duct-bank record, kept in metres, into a scaled drawing. Paint derives the drawing frame
 * from the area given by SetDrawArea, then works on a copy of the measures in display units: the
 * grid is corrected, the box computed, the view window fitted and the shapes drawn. That order
 * matters, because the fitting reads the corrected sizes back from the record, and every
 * conversion to pixels reads the fitted axes from there too. Painting therefore changes the
 * record, and a caller who wants the corrected values fetches it afterwards.
 */
#include "velcor/drawing/graphic_ductbank.h"

#include <algorithm>
#include <array>

#include "platform/ui/string_table.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/ui/dimension_drawing.h"
#include "velcor/core/units.h"
#include "velcor/drawing/drawing_basics.h"
#include "velcor/drawing/drawing_pictures.h"
#include "velcor/drawing/view_window.h"

namespace velcor::drawing {
namespace {

using platform::ui::BrushStyle;
using platform::ui::PenStyle;
using Edit = DuctbankDesigner::DistanceEdit;

// Ducts narrower than this on the screen are drawn with a black bore.
constexpr int kSmallDuctPixels = 8;

// "%10.3f" without its leading blanks.
QString DesignerNumber(double value) { return QString::number(value, 'f', 3); }

}  // namespace

// Lengths are in display units and live for one drawing only; what has to last is converted to
// metres and written to the record.
struct TGraphicDuctbank::Geometry {
  double centreDepth, width, height;
  double offsetX, offsetX2, offsetY, offsetY2, distX, distY;
  int rows, columns;
  double outerRadius, innerRadius;
  std::array<bool, 6> marked{};  // the distance edits to rewrite, in DistanceEdit order
};

// Only the address is kept, so the surface has to outlive the painter or be replaced through
// SetCanvas.
TGraphicDuctbank::TGraphicDuctbank(platform::ui::PaintSurface& canvas) : Canvas(&canvas) {}

// A short record is filled up with empty items so that each item can be reached by its index. Axes
// that came with the record are replaced by the defaults.
void TGraphicDuctbank::SetDuctbank(const QVariantList& record) {
  Record = record;
  while (Record.size() < kDuctbankRecordSize) Record.append(QVariant());
  SetDefaultAxes();
}

void TGraphicDuctbank::SetDefaultAxes() {
  while (Record.size() < kDuctbankRecordSize) Record.append(QVariant());
  // The defaults depend on the unit system in force at the time of the call.
  Write(Record, ductbank::AxisX, DefaultAxisX(core::IsMetricUnits()));
  Write(Record, ductbank::AxisY, DefaultAxisY(core::IsMetricUnits()));
}

// Only stores the corners; the margins and the drawing frame follow at the next Paint.
void TGraphicDuctbank::SetDrawArea(int left, int top, int right, int bottom) {
  AreaLeft = left;
  AreaTop = top;
  AreaRight = right;
  AreaBottom = bottom;
}

void TGraphicDuctbank::ClearDrawArea() {
  Canvas->Brush().color = Background;
  Canvas->Brush().style = BrushStyle::Solid;
  // The picture is removed as well, because DrawDuctbank fills the box with a bitmap brush.
  Canvas->Brush().bitmap = QImage();
  Canvas->FillRect(AreaLeft, AreaTop, AreaRight, AreaBottom);
}

void TGraphicDuctbank::DrawBackground() {
  // The preview gets a black frame; at full size the frame is white and does not show on the white
  // background.
  Canvas->Pen().color = Compact ? Qt::black : Qt::white;
  Canvas->Pen().style = PenStyle::Solid;
  Canvas->Pen().width = 1;
  Canvas->Brush().color = Background;
  Canvas->Brush().style = BrushStyle::Solid;
  Canvas->Brush().bitmap = QImage();
  Canvas->Rectangle(AreaLeft, AreaTop, AreaRight, AreaBottom);
}

int TGraphicDuctbank::WorldToScreenX(double x) {
  // The axes are read from the record on each call, so a newly fitted window takes effect at once.
  // Handing out the address of OriginPixelX is what keeps this method from being const.
  return ViewTransform(CompleteAxisX(Record.value(ductbank::AxisX)), DrawWidth, OriginPixelY).PixelX(x, &OriginPixelX);
}

int TGraphicDuctbank::WorldToScreenY(double y) const {
  // Heights are converted with the horizontal axis and the drawing width as well, not with the
  // vertical axis.
  return ViewTransform(CompleteAxisX(Record.value(ductbank::AxisX)), DrawWidth, OriginPixelY).PixelY(y);
}

double TGraphicDuctbank::ScreenToWorldY(int py) const {
  return ViewTransform(CompleteAxisX(Record.value(ductbank::AxisX)), DrawWidth, OriginPixelY).WorldY(py);
}

void TGraphicDuctbank::Paint(bool compact) {
  Compact = compact;
  StatusCounter = 0;
  // WorkingCopy lets other windows change the list, so its length is checked again before items
  // are read by index.
  if (Record.size() < kDuctbankRecordSize) SetDuctbank(Record);
  // Full size leaves 35 pixels at the top, 40 at the right and 25 at the bottom for the
  // dimensions. An area of 600 x 400 starting at 0 gives a DrawWidth of 560 and a DrawBottom of
  // 375.
  OriginPixelY = compact ? 0 : 35;
  DrawWidth = compact ? AreaRight : AreaRight - 40;
  DrawHeight = AreaBottom - OriginPixelY;
  DrawBottom = compact ? AreaBottom : AreaBottom - 25;
  DrawRight = DrawWidth;
  DrawTop = OriginPixelY;
  DrawBackground();
  // Without at least one row and one column only the background appears, and the record's measures
  // stay as they are.
  if (Read(Record, ductbank::TotRow) > 0 && Read(Record, ductbank::TotCol) > 0) DrawDuctbank();
}

void TGraphicDuctbank::DrawDuctbank() {
  const double f = core::MeterToFootFactor();
  Geometry g;
  g.centreDepth = Read(Record, ductbank::Alb) * f;
  g.width = Read(Record, ductbank::Width) * f;
  g.height = Read(Record, ductbank::Height) * f;
  g.offsetX = Read(Record, ductbank::OffsetX) * f;
  g.offsetX2 = Read(Record, ductbank::OffsetX2) * f;
  g.offsetY = Read(Record, ductbank::OffsetY) * f;
  g.offsetY2 = Read(Record, ductbank::OffsetY2) * f;
  g.distX = Read(Record, ductbank::DistX) * f;
  g.distY = Read(Record, ductbank::DistY) * f;
  g.rows = DuctGridCount(Read(Record, ductbank::TotRow));
  g.columns = DuctGridCount(Read(Record, ductbank::TotCol));
  g.outerRadius = Read(Record, ductbank::DuctOutsideDiameter) * f / 2;
  g.innerRadius = Read(Record, ductbank::DuctInsideDiameter) * f / 2;

  // ComputeGeometry has to run first, since the outline is built from the distances it corrects.
  ComputeGeometry(g);
  ComputeOutline(g);
  Write(Record, ductbank::Axb, 0.0);
  // Rescale takes the depth from the record and not from g, so the new depth must be stored before
  // the call.
  Write(Record, ductbank::Alb, g.centreDepth * core::FootToMeterFactor());
  Rescale();

  Canvas->Brush().bitmap = DrawingPicture(QStringLiteral("Granite"));
  Canvas->Pen().color = Qt::black;
  Canvas->Pen().style = PenStyle::Solid;
  Canvas->Pen().width = 2;
  Canvas->Rectangle(WorldToScreenX(Box.left), WorldToScreenY(Box.top), WorldToScreenX(Box.right),
                    WorldToScreenY(Box.bottom));
  DrawDucts(g);
  if (!Compact) {
    // The arrows lie 16 pixels below and 25 pixels to the right of the box, within the margins
    // that Paint leaves at full size.
    DrawDimension(WorldToScreenX(Box.left), WorldToScreenX(Box.right), WorldToScreenY(Box.bottom) + 16, g.width,
                  false);
    DrawDimension(WorldToScreenY(Box.top), WorldToScreenY(Box.bottom), WorldToScreenX(Box.right) + 25, g.height,
                  true);
  }
  // Takes the pattern out of the brush so that whatever is drawn next on this surface is not
  // filled with granite.
  Canvas->Brush().bitmap = QImage();
  Canvas->Brush().color = Qt::white;
  Canvas->Brush().style = BrushStyle::Solid;
}

// Raises distances that would make ducts overlap or cut the edge, then derives the size from the
// grid. In metres, a duct radius of 0.08 turns a spacing of 0.15 into 0.16 + 0.1 = 0.26 and an
// edge offset of 0.05 into 0.18. Three columns then measure 0.18 + 2 * 0.26 + 0.18 = 0.88.
void TGraphicDuctbank::ComputeGeometry(Geometry& g) {
  const double e = g.outerRadius;
  const double d = 2 * g.outerRadius;
  const double gap = 0.1 * core::MeterToFootFactor();
  auto raise = [&](double& value, double limit, Edit edit) {
    value = limit + gap;
    g.marked[static_cast<int>(edit)] = true;
  };
  // Spacing counts only where there are two ducts to keep apart. An equal value is raised as well,
  // because the ducts would touch.
  if (d >= g.distX && g.columns >= 2) raise(g.distX, d, Edit::Horizontal);
  if (d >= g.distY && g.rows >= 2) raise(g.distY, d, Edit::Vertical);
  if (g.offsetX <= e) raise(g.offsetX, e, Edit::LeftEdge);
  if (g.offsetX2 <= e) raise(g.offsetX2, e, Edit::RightEdge);
  if (g.offsetY <= e) raise(g.offsetY, e, Edit::TopEdge);
  if (g.offsetY2 <= e) raise(g.offsetY2, e, Edit::BottomEdge);

  const double gridWidth = g.offsetX + (g.columns - 1) * g.distX + g.offsetX2;
  const double gridHeight = g.offsetY + (g.rows - 1) * g.distY + g.offsetY2;
  if (gridWidth >= g.width) g.width = gridWidth;
  if (gridHeight >= g.height) g.height = gridHeight;
  // Half a metre of cover plus half the height: a height of 0.88 m puts the centre at 0.94 m.
  const double centre = 0.5 * core::MeterToFootFactor() + g.height / 2;
  if (centre >= g.offsetY) g.centreDepth = centre;
  g.width = gridWidth;
  g.height = gridHeight;
  // Stored in metres, since Rescale takes the width and height from the record.
  Write(Record, ductbank::Width, g.width * core::FootToMeterFactor());
  Write(Record, ductbank::Height, g.height * core::FootToMeterFactor());
  UpdateDesigner(g);
}

void TGraphicDuctbank::UpdateDesigner(const Geometry& g) {
  if (!Designer || !Designer->IsVisible()) return;
  const QString width = DesignerNumber(g.width);
  const QString height = DesignerNumber(g.height);
  // Compared as shown, so that a designer already in step is left alone.
  if (Designer->WidthData().trimmed() == width && Designer->HeightData().trimmed() == height) return;
  // The distance edits show millimetres or inches, while width and height are shown in display
  // units.
  const double u = core::IsMetricUnits() ? core::MeterToMillimeterFactor() : core::FootToInchFactor();
  // Edit events stay off while the texts are set. There must be no return before they are enabled
  // again.
  Designer->DisableEditEvents();
  Designer->SetWidthData(width);
  Designer->SetHeightData(height);
  // The order has to match DistanceEdit, because the index is cast to it and also picks the entry
  // in marked.
  const std::array<double, 6> values = {g.offsetX, g.offsetX2, g.offsetY, g.offsetY2, g.distX, g.distY};
  // Only the distances that were raised are rewritten; the other edits keep the text they have.
  for (int i = 0; i < static_cast<int>(values.size()); ++i)
    if (g.marked.at(i)) Designer->SetDistanceEdit(static_cast<Edit>(i), DesignerNumber(values.at(i) * u));
  Designer->EnableEditEvents();
}

void TGraphicDuctbank::ComputeOutline(const Geometry& g) {
  // The bank is drawn centred on x = 0; its offsets are never 0 here.
  Box = execution::DuctbankBoxEdges(0.0, g.centreDepth, g.offsetX, g.offsetX2, g.offsetY, g.offsetY2, g.distX,
                                    g.distY, g.rows, g.columns);
}

// The box lies evenly about x = 0, and its lowest point is the centre depth plus half the height:
// 0.94 + 0.44 = 1.38 m in the example of ComputeGeometry.
void TGraphicDuctbank::Rescale() {
  const double f = core::MeterToFootFactor();
  ViewExtents e;
  e.minX = -(Read(Record, ductbank::Width) / 2) * f;
  e.maxX = (Read(Record, ductbank::Width) / 2) * f;
  e.maxY = (Read(Record, ductbank::Alb) + Read(Record, ductbank::Height) / 2) * f;
  // Written as a negation so that a depth that is not a number also leaves the view window as it
  // was.
  if (!(e.maxY > 0)) return;
  QVariantList axisX = CompleteAxisX(Record.value(ductbank::AxisX));
  QVariantList axisY = CompleteAxisY(Record.value(ductbank::AxisY));
  FitViewWindow(axisX, axisY, e, false, DrawWidth, OriginPixelY, DrawTop, DrawBottom);
  Write(Record, ductbank::AxisX, axisX);
  Write(Record, ductbank::AxisY, axisY);
}

void TGraphicDuctbank::DrawDucts(const Geometry& g) {
  Canvas->Pen().color = QColor(128, 128, 128);
  Canvas->Pen().width = 1;
  Canvas->Pen().style = PenStyle::Solid;
  Canvas->Brush().bitmap = QImage();
  Canvas->Brush().style = BrushStyle::Solid;
  const double R = g.outerRadius;
  const double r = g.innerRadius;
  const double firstX = Box.left + g.offsetX;
  const double firstY = Box.top + g.offsetY;
  // Measured once, on the first duct, so that rounding cannot make the ducts differ in size by a
  // pixel.
  const int width = WorldToScreenX(firstX + R) - WorldToScreenX(firstX - R);
  const int height = WorldToScreenY(firstY + R) - WorldToScreenY(firstY - R);
  // A duct a few pixels wide is its black bore alone, narrower than the pitch:
  // with its grey wall on the granite a 25 x 25 bank was a plain grey square.
  if (std::min(width, height) < kSmallDuctPixels) {
    // With a single column there is no pitch; width + 2 makes the limit below equal to the width,
    // so it has no effect.
    const int pitchX = g.columns > 1 ? WorldToScreenX(firstX + g.distX) - WorldToScreenX(firstX) : width + 2;
    const int pitchY = g.rows > 1 ? WorldToScreenY(firstY + g.distY) - WorldToScreenY(firstY) : height + 2;
    // Keeps two pixels of granite between neighbours: a width of 5 at a pitch of 6 is drawn 4
    // wide. The dot never shrinks below one pixel.
    const int dotWidth = std::max(1, std::min(width, pitchX - 2));
    const int dotHeight = std::max(1, std::min(height, pitchY - 2));
    Canvas->Pen().color = Qt::black;
    Canvas->Brush().color = Qt::black;
    for (int i = 0; i < g.rows; ++i) {
      for (int j = 0; j < g.columns; ++j) {
        const int left = WorldToScreenX(firstX + j * g.distX) - dotWidth / 2;
        const int top = WorldToScreenY(firstY + i * g.distY) - dotHeight / 2;
        Canvas->Ellipse(left, top, left + dotWidth, top + dotHeight);
      }
    }
    return;
  }
  for (int i = 0; i < g.rows; ++i) {
    for (int j = 0; j < g.columns; ++j) {
      const double x = firstX + j * g.distX;
      const double y = firstY + i * g.distY;
      const int left = WorldToScreenX(x - R);
      const int top = WorldToScreenY(y - R);
      Canvas->Brush().color = QColor(128, 128, 128);
      Canvas->Ellipse(left, top, left + width, top + height);
      // The wall is measured at the left and top and used on both sides, which keeps the bore
      // centred. A duct 20 pixels wide with an inset of 3 has a bore of 14.
      const int insetX = WorldToScreenX(x - r) - left;
      const int insetY = WorldToScreenY(y - r) - top;
      Canvas->Brush().color = Qt::black;
      Canvas->Ellipse(left + insetX, top + insetY, left + width - insetX, top + height - insetY);
    }
  }
}

// The ends from and to are x values for a horizontal dimension and y values for a vertical one;
// position is the other coordinate. The unit is passed on only for the horizontal one.
void TGraphicDuctbank::DrawDimension(int from, int to, int position, double value, bool vertical) {
  Canvas->Pen().color = QColor(255, 0, 0);
  Canvas->Pen().style = PenStyle::Solid;
  Canvas->Pen().width = 1;
  const QString units = core::IsMetricUnits() ? QStringLiteral("m") : platform::ui::StringTable::Text(1104);
  if (vertical)
    core::DrawVerticalDimension(from, to, position, value, *Canvas);
  else
    core::DrawHorizontalDimension(from, to, position, value, units, *Canvas);
}

}  // namespace velcor::drawing
