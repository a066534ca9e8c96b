// Result labels beside the cables: first placement in the label grid, the
// drawn copy held inside the drawing, box, texts, handles and leader line,
// and the label rectangles the host tests the mouse against.
#include <cstdlib>

#include <QFileInfo>

#include "velcor/core/number_format.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/units.h"
#include "velcor/core/variant_items.h"
#include "velcor/drawing/drawing_colours.h"
#include "velcor/drawing/graphic_installation.h"
#include "velcor/execution/cable_table_walk.h"

namespace velcor::drawing {
namespace {

using core::ItemAsFloat;
using core::ItemAsInteger;
using platform::ui::BrushStyle;
using platform::ui::PaintSurface;
using platform::ui::PenStyle;

// A one-line box fills exactly one grid cell. A three-line box is larger than a cell and reaches
// into its neighbours.
constexpr int kOneLineWidth = 92;
constexpr int kOneLineHeight = 23;
constexpr int kThreeLineWidth = 107;
constexpr int kThreeLineHeight = 50;
const QString kHiddenLabelRect = QStringLiteral("-99,-99,-100,-100");

double Item(const QVariantList& label, int item) { return ItemAsFloat(label.value(item)); }

void Polyline(PaintSurface& canvas, std::vector<QPoint> points) { canvas.Polyline(points); }

}  // namespace

// With no rectangles recorded, the result has its right edge left of its left edge, so it encloses
// no point. An index past the end gives an all-zero rectangle instead, because the missing text
// cannot be parsed.
PixelRect TGraphicInstallation::GetLabelRect(int n) const {
  if (LabelRects.isEmpty()) return {-99, -99, -100, -100};
  PixelRect rect;
  PixelRectFromText(LabelRects.value(n), rect);
  return rect;
}

// The stored width is in world units, so the box shrinks with the drawing but stops growing at its
// limit. A one-line width that maps to 140 px gives 92, while one that maps to 60 px stays 60.
int TGraphicInstallation::GetLabelPixelWidth(const QVariantList& label, bool threeLine, double x) {
  const int w = WorldToPixelX(x + Item(label, label::Width)) - WorldToPixelX(x);
  return qMin(w, threeLine ? kThreeLineWidth : kOneLineWidth);
}

// Converts a pixel width back to world units at x. Chained after GetLabelPixelWidth, it gives the
// world width the limited box really covers, which can be less than the stored one.
double TGraphicInstallation::GetLabelWorldWidth(int pixels, double x) {
  return PixelToWorldX(WorldToPixelX(x) + pixels) - x;
}

int TGraphicInstallation::GetLabelPixelHeight(const QVariantList& label, bool threeLine, double y) {
  const int h = WorldToPixelY(y + Item(label, label::Height)) - WorldToPixelY(y);
  return qMin(h, threeLine ? kThreeLineHeight : kOneLineHeight);
}

double TGraphicInstallation::GetLabelWorldHeight(int pixels, double y) {
  return PixelToWorldY(WorldToPixelY(y) + pixels) - y;
}

// A dx of -1 means no shift at all, and dy is then ignored too. The size limits agree with
// GetLabelPixelWidth and GetLabelPixelHeight, so edge placement computed from those matches the
// box returned here.
PixelRect TGraphicInstallation::ComputeLayerBoxRect(const QVariantList& label, int dx, bool threeLine, int dy,
                                                    double y, double x) {
  PixelRect rect{WorldToPixelX(x), WorldToPixelY(y), 0, 0};
  if (dx != -1) {
    rect.left += dx;
    rect.top += dy;
  }
  const int w = WorldToPixelX(x + Item(label, label::Width)) - WorldToPixelX(x);
  const int h = WorldToPixelY(y + Item(label, label::Height)) - WorldToPixelY(y);
  if (w >= kOneLineWidth + 1 && !threeLine)
    rect.right = rect.left + kOneLineWidth;
  else if (w > kThreeLineWidth && threeLine)
    rect.right = rect.left + kThreeLineWidth;
  else
    rect.right = rect.left + w;
  if (h >= kOneLineHeight + 1 && !threeLine)
    rect.bottom = rect.top + kOneLineHeight;
  else if (h > kThreeLineHeight && threeLine)
    rect.bottom = rect.top + kThreeLineHeight;
  else
    rect.bottom = rect.top + h;
  return rect;
}

// Finds the cable's row and its place in that row by walking LabelOrder, where cables of equal
// depth must stand next to each other. For depths 1, 1, 1, 2, 2 the last cable gets row 2, a row
// size of 2 and place 2. Depths are compared exactly, so even a tiny difference starts a new row.
void TGraphicInstallation::PlaceLabelAutomatically(QVariantList& label, int cableOffset) {
  const QVariantList cables = execution::CableTableOf(GeneralData);
  const double depth = ItemAsFloat(execution::CableFieldAt(cables, cableOffset, cable::YL));
  // A depth no cable is expected to have, so that the first entry opens row 1.
  double previous = -99999;
  bool met = false;
  int row = 0;
  int rowSize = 0;
  int place = 0;
  for (const QVariant& entry : LabelOrder) {
    const int offset = ItemAsInteger(entry);
    const double entryDepth = ItemAsFloat(execution::CableFieldAt(cables, offset, cable::YL));
    if (entryDepth != depth) {
      // The cable's row has ended. Going on would count the rows below it and spoil the row
      // number.
      if (met) break;
      if (entryDepth != previous) ++row;
    } else {
      if (entryDepth != previous) ++row;
      ++rowSize;
      met = true;
      if (offset == cableOffset) place = rowSize;
    }
    previous = entryDepth;
  }
  const double f = core::MeterToFootFactor();
  const double x = ItemAsFloat(execution::CableFieldAt(cables, cableOffset, cable::XL));
  // Table positions are multiplied by the unit factor because the label's place and the view
  // transforms use the converted units.
  PlaceLabelInRow(label, row, static_cast<int>(LabelOrder.size()), rowSize, place, x * f, depth * f);
}

// Turns a cable's place among its neighbours into a move away from them. End cables send their
// labels outwards, the first row upwards and the last row downwards. The alternative is a straight
// move for cables in a border cell of the grid, where the preferred one might leave it.
void TGraphicInstallation::PlaceLabelInRow(QVariantList& label, int row, int entryCount, int rowSize, int place,
                                           double x, double y) {
  int direction = 0;
  int alternative = 0;
  int connection = 0;
  // A single row counts as the first and never as the last, so its end labels go above the cables.
  const bool firstRow = row == 1 || LabelRowCount == 1;
  const bool lastRow = !firstRow && LabelRowCount == row;
  if (entryCount == 0) {
    // No order given: the cell of the label's first position.
  } else if (firstRow) {
    if (entryCount == 1) {
      direction = 1, alternative = 4;
    } else if (place == 1) {
      direction = 1, alternative = 3;
    } else if (place == rowSize) {
      direction = 2, alternative = 4;
    } else if (place % 2 == 1) {
      direction = 6, alternative = 5, connection = 3;
    } else {
      direction = 5, alternative = 6, connection = 6;
    }
  } else if (lastRow) {
    if (entryCount == 1) {
      direction = 7, alternative = 4;
    } else if (place == 1) {
      direction = 7, alternative = 3;
    } else if (place == rowSize) {
      direction = 8, alternative = 4;
    } else {
      direction = 6, alternative = 5;
    }
  } else if (place == 1) {
    direction = 3, alternative = 3;
  } else if (place == rowSize) {
    direction = 4, alternative = 4;
  }
  // No direction for this place in its row (a middle cable of a middle row):
  // the label stays where its first placement put it.
  if (direction == 0) return;
  int cellRow = -1;
  int cellColumn = -1;
  MoveLabelCell(direction, alternative, x, y, cellRow, cellColumn, connection);
  // With no target cell the label keeps the position it already had.
  if (cellRow == -1 || cellColumn == -1 || LabelGrid == nullptr) return;
  PixelRect cell;
  if (!PixelRectFromText(LabelGrid->Cell(cellColumn, cellRow), cell)) return;  // an empty cell
  Write(label, label::X, PixelToWorldX(cell.left));
  Write(label, label::Y, PixelToWorldY(cell.top));
  // The drawn position and the edge alignment belong to the previous place, so they are reset
  // together with it. Otherwise an old alignment would pull the label back to an edge at the next
  // step of the drawing.
  Write(label, label::DrawnX, kLabelLengthNotSet);
  Write(label, label::DrawnY, kLabelLengthNotSet);
  Write(label, label::AlignHor, 0);
  Write(label, label::AlignVer, 0);
  Write(label, label::ConnectedLine, connection);
}

// Suppose a label was taken 100 px left of its cable. At half the scale the stored place is only
// 50 px away, so the result is moved back to 100 px. At double the scale it is 200 px away and the
// stored place is used. Each axis is decided separately, and the label record itself is not
// changed.
void TGraphicInstallation::HeldLabelPlace(const QVariantList& label, int cableOffset, double x, double y, double& lx,
                                          double& ly) {
  lx = Item(label, label::X);
  ly = Item(label, label::Y);
  const int cx = WorldToPixelX(x);
  const int cy = WorldToPixelY(y);
  const int dx = WorldToPixelX(lx) - cx;
  const int dy = WorldToPixelY(ly) - cy;
  // A cable offset seen for the first time gets an empty record here, which the comparison below
  // then fills. Moving the label or the cable renews the reference, while a change of scale alone
  // does not, and that is what makes the offsets comparable.
  LabelPlaceTaken& taken = LabelPlacesTaken[cableOffset];
  if (taken.x != lx || taken.y != ly || taken.cableX != x || taken.cableY != y) {
    taken = {lx, ly, x, y, dx, dy};
    return;
  }
  // The box keeps its pixel size while the stored place scales with the
  // drawing: at a smaller scale than when the place was taken (the window
  // halved beside its report, a resize, a zoom out) the stored place would
  // put the box across its cables, so the drawn copy keeps its offset then.
  if (std::abs(dx) < std::abs(taken.dx)) lx = PixelToWorldX(cx + taken.dx);
  if (std::abs(dy) < std::abs(taken.dy)) ly = PixelToWorldY(cy + taken.dy);
}

// Draws one label for the cable at world point (x, y), in an order that matters: first placement,
// holding inside the drawing, recording the rectangle, then box, texts, handles and leader. The
// record is changed along the way, so the caller has to keep it for the next paint. Note that y
// comes before x in the parameters.
void TGraphicInstallation::DrawResultLabel(QVariantList& label, bool selected, int cableOffset, double y, double x) {
  if (!DataFolder.isEmpty() && QFileInfo::exists(DataFolder + QStringLiteral("/compare.ok"))) return;
  core::RequireItems(label, kCableLabelSize);
  PaintSurface& canvas = *Canvas;
  const double f = core::MeterToFootFactor();
  Write(label, label::Drawn, 1);
  // Phase B decides the layout: without a positive current there, only the phase A values are
  // shown, on one line.
  const bool threeLine = Item(label, label::AmpB) > 0;

  // First placement.
  const int cx = WorldToPixelX(x);
  const int cy = WorldToPixelY(y);
  // A stored -1 means that the label has no place yet. It starts 100 px left of the cable and 22
  // px above it.
  if (Item(label, label::X) == -1) {
    Write(label, label::X, PixelToWorldX(cx - 100));
    Write(label, label::Width, f * (threeLine ? 1.65 : 1.6));
  }
  if (Item(label, label::Y) == -1) {
    Write(label, label::Y, PixelToWorldY(cy - 22));
    Write(label, label::Height, f * (threeLine ? 0.96 : 0.45));
    // This runs after the provisional place and size are written, because it overwrites the place
    // only when it finds a grid cell. Otherwise the provisional place remains.
    PlaceLabelAutomatically(label, cableOffset);
  }

  // Colours and font; a background index outside 2 to 16 stays white.
  QColor background(Qt::white);
  const int backgroundIndex = Read(label, label::BackgroundColor);
  if (backgroundIndex >= 2 && backgroundIndex <= 16) ColourOfIndex(backgroundIndex, background);
  QColor text(Qt::black);
  ColourOfIndex(Read(label, label::FontColor), text);
  Write(label, label::FontSize, 8);
  canvas.Font().size = 8;
  canvas.Font().style = platform::ui::FontRegular;
  canvas.Font().color = text;
  canvas.Brush().bitmap = QImage();
  canvas.Brush().style = BrushStyle::Solid;
  canvas.Brush().color = background;

  // The drawn copy is held beside its cable and inside the drawing.
  double lx = 0;
  double ly = 0;
  HeldLabelPlace(label, cableOffset, x, y, lx, ly);
  const double heldX = lx;
  const double heldY = ly;
  // Sizes go through pixels and back, so the width and height subtracted from an edge are those of
  // the limited box, and it ends flush with that edge.
  auto worldWidth = [&](double at) { return GetLabelWorldWidth(GetLabelPixelWidth(label, threeLine, at), at); };
  auto worldHeight = [&](double at) { return GetLabelWorldHeight(GetLabelPixelHeight(label, threeLine, at), at); };
  const double leftEdge = PixelToWorldX(0);
  const double rightEdge = PixelToWorldX(DrawWidth);
  const int bottomRow = DrawTop + DrawHeight;
  const int alignHor = Read(label, label::AlignHor);
  const int alignVer = Read(label, label::AlignVer);
  // A free label that had to move records its new position in DrawnX or DrawnY and leaves X and Y
  // alone, so it returns to its stored place once the drawing is large enough again.
  const bool xMovedForScale = alignHor == 0 && heldX != Item(label, label::X);
  const bool yMovedForScale = alignVer == 0 && heldY != Item(label, label::Y);
  Write(label, label::DrawnX, xMovedForScale ? heldX : kLabelLengthNotSet);
  Write(label, label::DrawnY, yMovedForScale ? heldY : kLabelLengthNotSet);
  // Alignment 1 pins the label to the left edge and 2 to the right. Vertically, 3 is the top and 4
  // the bottom, while 0 leaves the axis free.
  if (alignHor == 1) {
    lx = leftEdge;
  } else if (alignHor == 2) {
    lx = rightEdge - worldWidth(lx);
  } else if (alignHor == 0) {
    if (lx < leftEdge) {
      lx = leftEdge;
      Write(label, label::DrawnX, lx);
    }
    // The edge is converted to pixels by the same transform as the label, so both sides of the
    // comparison are rounded alike. With the edge at 800 px, a 92 px box held at 760 would end at
    // 852, so it is moved to start at 708.
    const int rightColumn = WorldToPixelX(rightEdge);
    const double width = worldWidth(lx);
    if (WorldToPixelX(heldX) > rightColumn || WorldToPixelX(heldX + width) > rightColumn) {
      lx = rightEdge - width;
      Write(label, label::DrawnX, lx);
    }
  }
  if (alignVer == 3) {
    ly = PixelToWorldY(OriginPixelY);
  } else if (alignVer == 4) {
    ly = PixelToWorldY(bottomRow) - worldHeight(ly);
  } else if (alignVer == 0) {
    const double height = worldHeight(ly);
    if (WorldToPixelY(heldY + height) > bottomRow) {
      ly = PixelToWorldY(bottomRow) - height;
      Write(label, label::DrawnY, ly);
    }
  }
  const PixelRect r = ComputeLayerBoxRect(label, -1, threeLine, -1, ly, lx);
  // A pinned label takes the edge position as its stored place, unlike a free one, whose stored
  // place survives the clamping above.
  if (alignHor != 0) Write(label, label::X, lx);
  if (alignVer != 0) Write(label, label::Y, ly);
  // The rectangle is recorded after all moves, so it matches the box on screen. Lines are added in
  // drawing order, which is the index GetLabelRect expects.
  AddLabelRect(QStringLiteral("%1,%2,%3,%4").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom));

  // While the grid is shown, the caller's selection overwrites the stored choice, and labels that
  // are not selected turn grey. Without the grid, the record's own choice decides.
  if (ShowLabelGrid) {
    Write(label, label::Chosen, selected ? 1 : 0);
    if (!selected) canvas.Brush().color = QColor(192, 192, 192);
  }
  const bool chosen = Read(label, label::Chosen) == 1;
  canvas.Pen().style = PenStyle::Solid;
  if (!chosen) {
    canvas.Pen().color = Qt::black;
    canvas.Pen().width = 1;
  } else {
    canvas.Pen().width = 2;
    canvas.Pen().color = backgroundIndex == 255 ? QColor(255, 255, 0) : QColor(255, 0, 0);
  }
  canvas.Rectangle(r.left, r.top, r.right, r.bottom);

  if (ShowResults) {
    auto number = [&label](int item) { return core::FormatNumber(Item(label, item), 0); };
    auto line = [&](const QString& phase, int amp, int temp) {
      return phase + number(amp) + QStringLiteral("A @ ") + number(temp) + QStringLiteral(u"\u00BAC");
    };
    // A box shrunk by a small scale can be narrower than its text, so the output is clipped to it.
    // The clip has to be cleared before the leader line, which runs outside the box.
    canvas.SetClipRect(r.left, r.top, r.right, r.bottom);
    if (threeLine) {
      const QString a = line(QStringLiteral("A: "), label::AmpA, label::TempA);
      // Only the phase A line is centred. B and C start at the same column, so the phase letters
      // line up, 15 px apart vertically.
      const int column = r.left + (r.right - r.left) / 2 - canvas.TextWidth(a) / 2;
      canvas.TextOut(column, r.bottom - 47, a);
      canvas.TextOut(column, r.bottom - 32, line(QStringLiteral("B: "), label::AmpB, label::TempB));
      canvas.TextOut(column, r.bottom - 17, line(QStringLiteral("C: "), label::AmpC, label::TempC));
    } else {
      const QString a = line(QString(), label::AmpA, label::TempA);
      canvas.TextOut(r.left + (r.right - r.left) / 2 - canvas.TextWidth(a) / 2, r.bottom - 19, a);
    }
    canvas.ClearClipRect();
  }

  const int middleColumn = r.left + (r.right - r.left) / 2;
  const int middleRow = r.top + (r.bottom - r.top) / 2;
  if (chosen) {
    canvas.Brush().color = Qt::black;
    canvas.Brush().style = BrushStyle::Solid;
    canvas.FillRect(r.left, r.top, r.left + 5, r.top + 5);
    canvas.FillRect(r.right - 5, r.top, r.right, r.top + 5);
    canvas.FillRect(r.left, r.bottom - 5, r.left + 5, r.bottom);
    canvas.FillRect(r.right - 5, r.bottom - 5, r.right, r.bottom);
    canvas.FillRect(middleColumn - 3, r.top, middleColumn + 3, r.top + 5);
    canvas.FillRect(middleColumn - 3, r.bottom - 5, middleColumn + 3, r.bottom);
    canvas.FillRect(r.left, middleRow - 3, r.left + 5, middleRow + 3);
    canvas.FillRect(r.right - 5, middleRow - 3, r.right, middleRow + 3);
  }
  // The frame of a chosen label leaves a coloured 2 px pen behind, so the pen is reset to draw the
  // leader thin and black.
  canvas.Brush().color = Qt::white;
  canvas.Brush().style = BrushStyle::Solid;
  canvas.Pen().color = Qt::black;
  canvas.Pen().width = 1;
  canvas.Pen().style = PenStyle::Solid;

  // Connection point and leader line.
  const int stored = Read(label, label::ConnectedLine);
  int point = stored;
  const bool below = cy > r.top && cy > r.bottom;
  const bool above = cy < r.top && cy < r.bottom;
  if (point == 0 && r.left != cx) point = below ? 7 : above ? 2 : r.left > cx ? 4 : 5;
  Write(label, label::UsedConnection, point);
  const QPoint from(cx, cy);
  // Points are numbered from the top left across the top (1 to 3), then the left and right sides
  // (4, 5), then along the bottom (6 to 8).
  switch (point) {
    case 1: Polyline(canvas, {from, {r.left, r.top}}); break;
    case 3: Polyline(canvas, {from, {r.right, r.top}}); break;
    case 6: Polyline(canvas, {from, {r.left, r.bottom}}); break;
    case 8: Polyline(canvas, {from, {r.right, r.bottom}}); break;
    // The leader first runs level from the cable to the middle column, then turns straight to the
    // box.
    case 2: Polyline(canvas, {from, {middleColumn, cy}, {middleColumn, r.top}}); break;
    case 7: Polyline(canvas, {from, {middleColumn, cy}, {middleColumn, r.bottom}}); break;
    case 4:
    case 5: {
      if (cx == r.left) break;
      const QPoint end(point == 4 ? r.left : r.right, middleRow);
      if (above || below)
        Polyline(canvas, {from, {cx, middleRow}, end});
      else if (cy == middleRow)
        Polyline(canvas, {from, end});
      else {
        // The cable lies within the box's height but off its middle row, so the leader turns 10 px
        // outside the side and enters it level.
        const int outside = point == 4 ? r.left - 10 : r.right + 10;
        Polyline(canvas, {from, {outside, cy}, {outside, middleRow}, end});
      }
      break;
    }
    default: break;
  }
  // The automatically found point is kept only in UsedConnection. ConnectedLine retains 0, so the
  // side is chosen afresh at the next paint, after the cable or label may have moved.
  Write(label, label::ConnectedLine, stored);
}

}  // namespace velcor::drawing
