// Duct banks with their duct grid, backfill boxes and layers, their
// captions and dimensions. The duct centres drawn are written into the duct
// positions, where the cable drawing finds them.
#include <cmath>

#include "velcor/core/fixed_width.h"
#include "velcor/core/number_format.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/ui/dimension_drawing.h"
#include "velcor/core/units.h"
#include "velcor/core/variant_items.h"
#include "velcor/drawing/drawing_colours.h"
#include "velcor/drawing/drawing_pictures.h"
#include "velcor/drawing/drawing_basics.h"
#include "velcor/drawing/graphic_installation.h"
#include "velcor/drawing/installation_captions.h"
#include "velcor/drawing/installation_drawing.h"
#include "velcor/drawing/view_extents.h"
#include "velcor/execution/execution_tables.h"

namespace velcor::drawing {
namespace {

using core::ItemAsFloat;
using core::ItemAsInteger;
using core::ItemAsText;
using platform::ui::BrushStyle;
using platform::ui::PaintSurface;
using platform::ui::PenStyle;

// A duct grid (drawing units) and its ducts' radii.
struct DuctGrid {
  double offsetX = 0, offsetX2 = 0, offsetY = 0, offsetY2 = 0, distX = 0, distY = 0;
  int rows = 0, columns = 0;
  double outerRadius = 0, innerRadius = 0;
};

void WhiteSolidBrush(PaintSurface& canvas) {
  canvas.Brush().bitmap = QImage();
  canvas.Brush().color = Qt::white;
  canvas.Brush().style = BrushStyle::Solid;
}

bool LayerSelected(const QVariantList& row) { return ItemAsInteger(row.value(layer::Mark)) == 1; }

QVariantList CurrentLayerRow(const TGraphicInstallation& painter) { return painter.CurrentLayer.toList(); }

void SetCurrentLayerItem(TGraphicInstallation& painter, ArrayItem item, const QVariantList& value) {
  QVariantList row = CurrentLayerRow(painter);
  if (row.size() <= item) return;
  Write(row, item, value);
  painter.CurrentLayer = row;
}

// The duct grid of a duct bank from the library row found for its id; a
// grid of zeros when the id is not found.
DuctGrid LibraryGrid(TGraphicInstallation& painter, const QString& id, double& width, double& height) {
  DuctGrid grid;
  execution::ExecutionTables& tables = *DuctbankLibraryService();
  const execution::ExecutionRow* row = tables.LocateDuctbank(core::LeftJustify(id, 10));
  if (row == nullptr) return grid;
  core::RequireItems(painter.DuctbankRecord, 16);
  tables.CopyDuctbankToVariant(painter.DuctbankRecord);
  const QVariantList& r = painter.DuctbankRecord;
  width = Read(r, ductbank::Width);
  height = Read(r, ductbank::Height);
  grid.offsetX = Read(r, ductbank::OffsetX);
  grid.offsetX2 = Read(r, ductbank::OffsetX2);
  grid.offsetY = Read(r, ductbank::OffsetY);
  grid.offsetY2 = Read(r, ductbank::OffsetY2);
  grid.distX = Read(r, ductbank::DistX);
  grid.distY = Read(r, ductbank::DistY);
  grid.rows = Read(r, ductbank::TotRow);
  grid.columns = Read(r, ductbank::TotCol);
  grid.outerRadius = Read(r, ductbank::DuctOutsideDiameter) / 2;
  grid.innerRadius = Read(r, ductbank::DuctInsideDiameter) / 2;
  return grid;
}

DuctGrid GeneralGrid(const QVariantList& g) {
  DuctGrid grid;
  grid.offsetX = ItemAsFloat(g.value(general::OffsetX));
  grid.offsetX2 = ItemAsFloat(g.value(general::OffsetX2));
  grid.offsetY = ItemAsFloat(g.value(general::OffsetY));
  grid.offsetY2 = ItemAsFloat(g.value(general::OffsetY2));
  grid.distX = ItemAsFloat(g.value(general::DistX));
  grid.distY = ItemAsFloat(g.value(general::DistY));
  grid.rows = DuctGridCount(ItemAsInteger(g.value(general::TotRow)));
  grid.columns = DuctGridCount(ItemAsInteger(g.value(general::TotCol)));
  grid.outerRadius = ItemAsFloat(g.value(general::DuctOutsideDiameter)) / 2;
  grid.innerRadius = ItemAsFloat(g.value(general::DuctInsideDiameter)) / 2;
  return grid;
}

DuctGrid Scaled(DuctGrid grid, double f) {
  for (double* v : {&grid.offsetX, &grid.offsetX2, &grid.offsetY, &grid.offsetY2, &grid.distX, &grid.distY,
                    &grid.outerRadius, &grid.innerRadius})
    *v *= f;
  return grid;
}

// Width and height dimensions of a box, unless the label grid is shown.
void DrawBoxDimensions(TGraphicInstallation& painter, int left, int top, int right, int bottom, double width,
                       double height) {
  if (!painter.ShowDimensions || painter.ShowLabelGrid) return;
  painter.DrawDimension(left, right, bottom + 16, width, false);
  painter.DrawDimension(top, bottom, right + 25, height, true);
}

// Draws the ducts of a grid, writes their centres into the duct positions
// and shows the ducts about to receive a cable.
void DrawDucts(TGraphicInstallation& painter, const DuctGrid& grid, double left, double top) {
  PaintSurface& canvas = *painter.Canvas;
  const bool multiple = painter.MultipleDuctbanks;
  if (multiple) {
    painter.DuctPositions = Read(CurrentLayerRow(painter), layer::DuctPositions);
    painter.SetDuctPositionCount(static_cast<int>(painter.DuctPositions.size()));
    for (QVariant& position : painter.DuctPositions)
      if (ItemAsInteger(position.toList().value(duct::State)) == duct::FreeInLayer) position = DuctPositionEntry(0);
    SetCurrentLayerItem(painter, layer::DuctPositions, painter.DuctPositions);
  }
  const bool positions = painter.HasDuctbankPositions();
  // Every duct of the grid has its position, also when the list is short.
  if (positions && painter.DuctPositions.size() < grid.rows * grid.columns) {
    while (painter.DuctPositions.size() < grid.rows * grid.columns) painter.DuctPositions.append(DuctPositionEntry(0));
    painter.SetDuctPositionCount(static_cast<int>(painter.DuctPositions.size()));
  }
  auto state = [&painter](int i) { return ItemAsInteger(painter.DuctPositions.value(i).toList().value(duct::State)); };

  int receiving = 0;
  if (positions) {
    if (multiple) {
      receiving = painter.CountSelectedCablesWithoutId() + painter.CountSelectedUnplacedCablesWithId();
    } else {
      int occupied = 0;
      for (int i = 0; i < painter.DuctPositions.size(); ++i) occupied += state(i) == duct::Holding;
      receiving = painter.CountCables() - occupied;
    }
  }
  const bool reserving = multiple && LayerSelected(CurrentLayerRow(painter)) && painter.CountSelectedNamedLayers() == 1;
  // A duct already given to a line of a new circuit stays its own while another line is picked.
  const QList<int> heldForUnselected = reserving ? painter.DuctsOfUnselectedCablesWithoutId() : QList<int>();

  canvas.Pen().color = QColor(128, 128, 128);
  canvas.Pen().width = 1;
  canvas.Pen().style = PenStyle::Solid;
  canvas.Brush().style = BrushStyle::Solid;
  canvas.Brush().bitmap = QImage();
  const double g = core::FootToMeterFactor();
  PixelRect outerSize{};
  PixelRect innerSize{};
  int shown = 0;
  for (int row = 0; row < grid.rows; ++row) {
    for (int column = 0; column < grid.columns; ++column) {
      const double y = top + grid.offsetY + row * grid.distY;
      const double x = left + grid.offsetX + column * grid.distX;
      const int px = painter.WorldToPixelX(x);
      const int py = painter.WorldToPixelY(y);
      if (row == 0 && column == 0) {
        // The pixel size of the first duct is kept for all of them.
        const PixelRect outer = painter.ComputeCircleRect(x, y, 2 * grid.outerRadius);
        const PixelRect inner = painter.ComputeCircleRect(x, y, 2 * grid.innerRadius);
        outerSize = {outer.left - px, outer.top - py, outer.right - px, outer.bottom - py};
        innerSize = {inner.left - px, inner.top - py, inner.right - px, inner.bottom - py};
      }
      const int index = row * grid.columns + column;
      canvas.Brush().color = QColor(128, 128, 128);
      canvas.Ellipse(px + outerSize.left, py + outerSize.top, px + outerSize.right, py + outerSize.bottom);
      bool white = state(index) == duct::Holding;
      bool cross = false;
      if (!white && shown < receiving && (multiple ? reserving && !heldForUnselected.contains(index)
                                                   : painter.DuctFillingActive)) {
        white = true;
        ++shown;
        if (multiple) {
          QVariantList position = painter.DuctPositions.value(index).toList();
          core::RequireItems(position, duct::State + 1);
          Write(position, duct::State, duct::FreeInLayer);
          painter.DuctPositions[index] = position;
          SetCurrentLayerItem(painter, layer::DuctPositions, painter.DuctPositions);
          cross = true;
        }
      }
      canvas.Brush().color = white ? QColor(Qt::white) : QColor(Qt::black);
      canvas.Ellipse(px + innerSize.left, py + innerSize.top, px + innerSize.right, py + innerSize.bottom);
      if (cross) painter.DrawCrossMark(px, py);
      if (positions && index < painter.DuctPositions.size()) {
        QVariantList position = painter.DuctPositions.at(index).toList();
        core::RequireItems(position, duct::State + 1);
        Write(position, duct::X, x * g);
        Write(position, duct::Y, y * g);
        painter.DuctPositions[index] = position;
        if (multiple) SetCurrentLayerItem(painter, layer::DuctPositions, painter.DuctPositions);
      }
    }
  }
}

void DrawLayerCaption(TGraphicInstallation& painter, const QVariantList& row, double centreY, double centreX,
                      int left, int top, int right, int bottom);

}  // namespace

InstallationDrawing::Outline InstallationDrawing::ComputeDuctbankOutline(double centreX, double centreY,
                                                                         double offsetX, double offsetX2,
                                                                         double offsetY, double offsetY2,
                                                                         double distX, double distY, int rows,
                                                                         int columns) {
  const double hx = distX * (columns - 1) / 2;
  const double hy = distY * (rows - 1) / 2;
  return {centreX - offsetX - hx, centreY - offsetY - hy, centreX + (offsetX2 != 0 ? offsetX2 : offsetX) + hx,
          centreY + (offsetY2 != 0 ? offsetY2 : offsetY) + hy};
}

void InstallationDrawing::DrawDuctbank(TGraphicInstallation& painter, int layerIndex) {
  PaintSurface& canvas = *painter.Canvas;
  const double f = core::MeterToFootFactor();
  const QVariantList& g = painter.GeneralData;
  double centreX, centreY, width, height;
  QString id;
  QVariantList row;
  if (layerIndex < 0) {
    centreX = ItemAsFloat(g.value(general::BankX));
    centreY = ItemAsFloat(g.value(general::BankDepth));
    width = ItemAsFloat(g.value(general::BankWidth));
    height = ItemAsFloat(g.value(general::BankHeight));
    id = ItemAsText(g.value(general::DuctbankId)).trimmed();
  } else {
    row = CurrentLayerRow(painter);
    centreX = ItemAsFloat(row.value(layer::XCentre));
    centreY = ItemAsFloat(row.value(layer::YCentre));
    width = ItemAsFloat(row.value(layer::Width));
    height = ItemAsFloat(row.value(layer::Height));
    painter.DuctbankRecord = row.value(layer::DuctbankRecord).toList();
    if (ItemAsInteger(row.value(layer::Type)) == layer::StandardDuctbank)
      id = ItemAsText(painter.DuctbankRecord.value(ductbank::DuctbankId)).trimmed();
  }
  const bool hasGrid = painter.HasDuctbankPositions();
  DuctGrid grid;
  if (hasGrid) grid = id.isEmpty() ? GeneralGrid(g) : LibraryGrid(painter, id, width, height);
  centreX *= f;
  centreY *= f;
  width *= f;
  height *= f;
  grid = Scaled(grid, f);
  Outline o{centreX - width * 0.5, centreY - height * 0.5, centreX - width * 0.5 + width,
            centreY - height * 0.5 + height};
  if (hasGrid)
    o = ComputeDuctbankOutline(centreX, centreY, grid.offsetX, grid.offsetX2, grid.offsetY, grid.offsetY2,
                               grid.distX, grid.distY, grid.rows, grid.columns);
  const int left = painter.WorldToPixelX(o.left);
  const int right = painter.WorldToPixelX(o.right);
  const int top = painter.WorldToPixelY(o.top);
  const int bottom = painter.WorldToPixelY(o.bottom);

  const bool selected = LayerSelected(row);
  canvas.Pen().color = Qt::black;
  canvas.Pen().style = PenStyle::Solid;
  canvas.Pen().width = 2;
  if (painter.LayerPropertyLabels) {
    WhiteSolidBrush(canvas);
    canvas.Brush().style = BrushStyle::Clear;
    if (selected) canvas.Pen().color = QColor(255, 0, 0);
  } else {
    canvas.Brush().bitmap = DrawingPicture(selected ? QStringLiteral("Granite_Selected") : QStringLiteral("Granite"));
  }
  canvas.Rectangle(left, top, right, bottom);
  canvas.Pen().color = Qt::black;
  if (painter.LayerPropertyLabels) DrawLayerCaption(painter, row, centreY, centreX, left, top, right, bottom);

  if (!painter.MultipleDuctbanks) {
    canvas.Pen().width = 1;
    canvas.Pen().style = PenStyle::Dot;
    const int cx = painter.WorldToPixelX(centreX);
    const int cy = painter.WorldToPixelY(centreY);
    if (painter.ShowSymmetryAxis) {
      canvas.Pen().width = 4;
      canvas.Pen().style = PenStyle::Solid;
      DrawLine(canvas, cx, painter.DrawBottom - 7, cx, painter.DrawBottom);
      canvas.Pen().width = 1;
      canvas.Pen().style = PenStyle::Dot;
      DrawLine(canvas, cx, painter.DrawBottom, cx, painter.DrawTop);
      DrawLine(canvas, 0, cy, painter.DrawRight, cy);
    } else {
      DrawLine(canvas, cx, top - 5, cx, bottom + 5);
      DrawLine(canvas, left - 5, cy, right + 5, cy);
    }
    canvas.Pen().style = PenStyle::Solid;
  }
  canvas.Pen().width = 1;
  if (hasGrid && !painter.LayerPropertyLabels) DrawDucts(painter, grid, o.left, o.top);
  DrawBoxDimensions(painter, left, top, right, bottom, width, height);
  WhiteSolidBrush(canvas);
}

void InstallationDrawing::DrawBackfill(TGraphicInstallation& painter, int layerIndex) {
  PaintSurface& canvas = *painter.Canvas;
  const double f = core::MeterToFootFactor();
  QVariantList& g = painter.GeneralData;
  QVariantList row;
  double left, top, right, bottom;
  if (layerIndex < 0) {
    left = ItemAsFloat(g.value(general::BankX)) - ItemAsFloat(g.value(general::BankWidth)) / 2;
    top = ItemAsFloat(g.value(general::BankDepth)) - ItemAsFloat(g.value(general::BankHeight)) / 2;
    right = left + ItemAsFloat(g.value(general::BankWidth));
    bottom = top + ItemAsFloat(g.value(general::BankHeight));
    left *= f, top *= f, right *= f, bottom *= f;
  } else {
    row = CurrentLayerRow(painter);
    if (g.size() > general::BankDepth) {
      Write(g, general::BankX, ItemAsFloat(row.value(layer::XCentre)));
      Write(g, general::BankDepth, ItemAsFloat(row.value(layer::YCentre)));
      Write(g, general::BankWidth, ItemAsFloat(row.value(layer::Width)));
      Write(g, general::BankHeight, ItemAsFloat(row.value(layer::Height)));
    }
    const LayerBox box = AlignedLayerBox(row, painter.PixelToWorldX(painter.DrawLeft),
                                         painter.PixelToWorldX(painter.DrawRight),
                                         painter.PixelToWorldY(painter.OriginPixelY));
    left = box.left, top = box.top, right = box.right, bottom = box.bottom;
  }
  const int pl = painter.WorldToPixelX(left);
  const int pr = painter.WorldToPixelX(right);
  const int pt = painter.WorldToPixelY(top);
  const int pb = painter.WorldToPixelY(bottom);

  WhiteSolidBrush(canvas);
  canvas.Pen().color = Qt::black;
  canvas.Pen().width = 1;
  canvas.Pen().style = PenStyle::DashDot;
  if (layerIndex >= 0) {
    const int colourIndex = ItemAsInteger(row.value(layer::Color));
    QColor colour;
    if (ColourOfIndex(colourIndex, colour)) {
      canvas.Brush().color = colour;
      canvas.Pen().color = colour;
      canvas.Pen().style = PenStyle::Clear;
    } else if (colourIndex < 0) {
      QImage texture;
      core::LoadSurfaceTexture(-colourIndex - 1, texture);
      canvas.Brush().bitmap = texture;
      canvas.Pen().style = PenStyle::Clear;
    }
    const bool selected = LayerSelected(row);
    if (painter.LayerPropertyLabels) {
      WhiteSolidBrush(canvas);
      canvas.Pen().style = PenStyle::DashDot;
      canvas.Pen().width = 1;
      canvas.Pen().color = selected ? QColor(255, 0, 0) : QColor(Qt::black);
    } else if (selected) {
      WhiteSolidBrush(canvas);
      canvas.Pen().style = PenStyle::Solid;
      canvas.Pen().width = 2;
      canvas.Pen().color = QColor(255, 0, 0);
    }
  }
  canvas.Rectangle(pl, pt, pr, pb);
  WhiteSolidBrush(canvas);
  canvas.Pen().color = Qt::black;
  canvas.Pen().width = 1;
  canvas.Pen().style = PenStyle::Solid;

  if (painter.ShowUndergroundEffect) DrawBackfillMarks(canvas, pl, pt, pr, pb);
  if (painter.LayerPropertyLabels)
    DrawLayerCaption(painter, row, ItemAsFloat(g.value(general::BankDepth)), ItemAsFloat(g.value(general::BankX)),
                     pl, pt, pr, pb);
  DrawBoxDimensions(painter, pl, pt, pr, pb, ItemAsFloat(g.value(general::BankWidth)),
                    ItemAsFloat(g.value(general::BankHeight)));
}

namespace {

void DrawLayerCaption(TGraphicInstallation& painter, const QVariantList& row, double centreY, double centreX,
                      int left, int top, int right, int bottom) {
  Q_UNUSED(top);
  PaintSurface& canvas = *painter.Canvas;
  platform::ui::CanvasFont& font = canvas.Font();
  font.color = QColor(0, 0, 255);
  font.style = platform::ui::FontBold;
  font.size = 8;
  const QString resistivity = QStringLiteral("R: ") + core::FormatNumber(ItemAsFloat(row.value(layer::Resistivity)), 3) +
                              QStringLiteral(u"\u00B0C-M/W");
  if (!(left + canvas.TextWidth(resistivity) + 5 < right)) return;
  const int resistivityRow = bottom - canvas.TextHeight(QStringLiteral("A")) - 3;

  font.color = Qt::black;
  font.style = platform::ui::FontRegular;
  font.size = 10;
  QString prefix;
  switch (ItemAsInteger(row.value(layer::Type))) {
    case layer::StandardDuctbank: prefix = QStringLiteral("STD: "); break;
    case layer::NonStandardDuctbank: prefix = QStringLiteral("NSTD: "); break;
    case layer::Backfill: prefix = QStringLiteral("BFILL: "); break;
    default: break;
  }
  const QString caption = ItemAsText(row.value(layer::Caption));
  const QString text = prefix + (caption.isEmpty() ? ItemAsText(row.value(layer::Name)) : caption);
  const int lineHeight = canvas.TextHeight(QStringLiteral("A"));
  int y = painter.WorldToPixelY(centreY) - lineHeight;
  const int cx = painter.WorldToPixelX(centreX);
  const int centredLeft = cx - canvas.TextWidth(text) / 2;
  if (centredLeft > left) {
    canvas.TextOut(centredLeft, y, text);
  } else {
    // Broken into lines: the first centred, the others under its text after
    // the prefix. A caption that cannot be broken further (its first line
    // already wider than the box, or fewer than four characters left) ends
    // with the rest in one line.
    const int prefixWidth = canvas.TextWidth(prefix);
    QString rest = text;
    QStringList lines;
    int firstLeft = 0;
    while (rest.size() >= 4) {
      const int take = rest.size() / 2 - 1;
      lines.append(rest.left(take));
      rest = rest.mid(take);
      firstLeft = cx - canvas.TextWidth(lines.first()) / 2;
      if (firstLeft < left) break;
      if (firstLeft + prefixWidth + canvas.TextWidth(rest) <= right) break;
    }
    for (int i = 0; i < lines.size(); ++i, y += lineHeight)
      canvas.TextOut(i == 0 ? firstLeft : firstLeft + prefixWidth, y, lines.at(i));
    canvas.TextOut(lines.isEmpty() ? centredLeft : firstLeft + prefixWidth, y, rest);
  }
  font.color = QColor(0, 0, 255);
  font.style = platform::ui::FontBold;
  font.size = 8;
  canvas.TextOut(left + 5, resistivityRow, resistivity);
}

}  // namespace

}  // namespace velcor::drawing
