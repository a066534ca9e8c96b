/*
 * Keeps a rectangular grid of texts as one list per column, each padded or cut to the row count,
 * so the bounds check in the cell accessors is enough to index it.
 */
#include "velcor/drawing/label_string_grid.h"

namespace velcor::drawing {

void LabelStringGrid::SetRowCount(int n) { Resize(colCount_, n); }
void LabelStringGrid::SetColCount(int n) { Resize(n, rowCount_); }

void LabelStringGrid::Resize(int columns, int rows) {
  // A negative size counts as zero; shrinking discards the texts cut off.
  colCount_ = qMax(0, columns);
  rowCount_ = qMax(0, rows);
  columns_.resize(colCount_);
  for (QStringList& column : columns_) {
    while (column.size() < rowCount_) column.append(QString());
    while (column.size() > rowCount_) column.removeLast();
  }
}

QString LabelStringGrid::Cell(int column, int row) const {
  if (column < 0 || column >= colCount_ || row < 0 || row >= rowCount_) return {};
  return columns_.at(column).at(row);
}

void LabelStringGrid::SetCell(int column, int row, const QString& text) {
  if (column < 0 || column >= colCount_ || row < 0 || row >= rowCount_) return;
  columns_[column][row] = text;
}

}  // namespace velcor::drawing
