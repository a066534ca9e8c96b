// The label grid: cells of 92 x 23 px, centred in the drawing rectangle with
// at least 5 px on each side, in which result labels are placed.
#include <QRect>

#include "velcor/core/list_item_text.h"
#include "velcor/drawing/drawing_basics.h"
#include "velcor/drawing/graphic_installation.h"
#include "velcor/drawing/installation_drawing.h"

namespace velcor::drawing {

// Values after the fourth are ignored, so a grid cell such as "40,8,132,31,0,0" yields its
// rectangle. A part that is not a number becomes 0, and on a false result the rectangle is
// untouched.
bool PixelRectFromText(const QString& text, PixelRect& rect) {
  int* const sides[] = {&rect.left, &rect.top, &rect.right, &rect.bottom};
  const QStringList parts = text.split(QLatin1Char(','));
  if (parts.size() < 4) return false;
  for (int i = 0; i < 4; ++i) *sides[i] = parts.at(i).trimmed().toInt();
  return true;
}

// For a DrawWidth of 1000, 990 px hold ten columns with 70 over, so left is (70 + 10) / 2 = 40 and
// right is 960. With 500 px between OriginPixelY and DrawBottom, 21 rows take 483 px, leaving 8 px
// above and 9 below. When no column fits, left equals right and loops over the columns do nothing.
TGraphicInstallation::LabelGridBounds TGraphicInstallation::GetLabelGridBounds() const {
  LabelGridBounds b{};
  b.left = ((DrawWidth - 10) % kLabelCellWidth + 10) / 2;
  b.right = (DrawWidth - 10) / kLabelCellWidth * kLabelCellWidth + b.left;
  const int height = (DrawBottom - OriginPixelY - 10) / kLabelCellHeight * kLabelCellHeight;
  b.top = OriginPixelY + (DrawBottom - OriginPixelY - height) / 2;
  b.bottom = b.top + height;
  return b;
}

void InstallationDrawing::DrawLabelGrid(TGraphicInstallation& painter) {
  platform::ui::PaintSurface& canvas = *painter.Canvas;
  canvas.Pen().color = QColor(0, 128, 0);
  canvas.Pen().width = 1;
  canvas.Pen().style = platform::ui::PenStyle::Solid;
  const TGraphicInstallation::LabelGridBounds b = painter.GetLabelGridBounds();
  auto line = [&canvas](int x1, int y1, int x2, int y2) { DrawLine(canvas, x1, y1, x2, y2); };
  for (int y = b.top; y < b.bottom; y += kLabelCellHeight) line(b.left, y, b.right, y);
  line(b.left, b.bottom, b.right, b.bottom);
  int x = b.left;
  for (; x < b.right; x += kLabelCellWidth) line(x, b.top, x, b.bottom);
  // The span is a whole number of cells, so x has reached b.right here and this draws the closing
  // line.
  line(x, b.top, x, b.bottom);
}

void TGraphicInstallation::FillLabelGrid(LabelStringGrid& grid) const {
  const LabelGridBounds b = GetLabelGridBounds();
  // The grid starts at one cell and grows while it is filled: rows are added during the first
  // column only, and a column is added only when another one follows.
  grid.SetRowCount(1);
  grid.SetColCount(1);
  for (int c = 0, x = b.left; x < b.right; ++c, x += kLabelCellWidth) {
    for (int r = 0, y = b.top; y < b.bottom; ++r, y += kLabelCellHeight) {
      if (c == 0 && r > 0) grid.SetRowCount(grid.RowCount() + 1);
      grid.SetCell(c, r,
                   QStringLiteral("%1,%2,%3,%4,0,0").arg(x).arg(y).arg(x + kLabelCellWidth).arg(y + kLabelCellHeight));
    }
    if (x + kLabelCellWidth < b.right) grid.SetColCount(grid.ColCount() + 1);
  }
}

// The search reads the cell texts, not the current geometry, so the grid must have been filled by
// FillLabelGrid for the present layout. Cells share their edges, and the scan returns the first
// match, row by row from the top left.
bool TGraphicInstallation::FindLabelCell(int& row, int& column, double x, double y) {
  row = column = -1;
  const int px = WorldToPixelX(x);
  const int py = WorldToPixelY(y);
  if (LabelGrid == nullptr) return false;
  for (int r = 0; r < LabelGrid->RowCount(); ++r) {
    for (int c = 0; c < LabelGrid->ColCount(); ++c) {
      PixelRect cell;
      if (!PixelRectFromText(LabelGrid->Cell(c, r), cell)) continue;
      if (core::PointInRect(px, py, QRect(QPoint(cell.left, cell.top), QPoint(cell.right, cell.bottom)))) {
        row = r;
        column = c;
        return true;
      }
    }
  }
  return false;
}

void TGraphicInstallation::MoveLabelCell(int direction, int alternative, double x, double y, int& row, int& column,
                                         int& connection) {
  row = column = -1;
  int r = -1;
  int c = -1;
  FindLabelCell(r, c, x, y);
  const int lastRow = (LabelGrid ? LabelGrid->RowCount() : 0) - 1;
  const int lastCol = (LabelGrid ? LabelGrid->ColCount() : 0) - 1;
  const bool inner = r >= 1 && r < lastRow && c >= 1 && c < lastCol;
  // A point outside the grid leaves both indices at -1 and takes the alternative. PlaceLabelInRow
  // passes alternatives 3 to 6, which change just one index, so the result then stays (-1, -1).
  const int move = inner ? direction : alternative;
  // A move to the right takes two cells when C + 2 <= lastCol, a move down
  // only when R + 2 < lastRow.
  auto left = [&] { c = c == 1 ? c - 1 : c - 2; };
  // With lastCol and lastRow both 10, a move right from column 8 reaches 10, but a move down from
  // row 8 reaches only 9.
  auto right = [&] { c = c + 2 <= lastCol ? c + 2 : c + 1; };
  auto up = [&] { r = r == 1 ? r - 1 : r - 2; };
  auto down = [&] { r = r + 2 < lastRow ? r + 2 : r + 1; };
  // Diagonal moves name the label corner that faces the cable, for example 8, the bottom right,
  // for a label up and to the left. Straight moves keep the connection the caller passed in.
  switch (move) {
    case 1: left(); up(); connection = 8; break;
    case 2: right(); up(); connection = 6; break;
    case 3: left(); break;
    case 4: right(); break;
    case 5: up(); break;
    case 6: down(); break;
    case 7: left(); down(); connection = 3; break;
    case 8: right(); down(); connection = 1; break;
    default: break;  // no move
  }
  if (r >= 0 && r <= lastRow && c >= 0 && c <= lastCol) {
    row = r;
    column = c;
  }
}

}  // namespace velcor::drawing
