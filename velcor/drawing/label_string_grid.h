#pragma once
// The label grid's cells as the execution window keeps them: a grid of
// texts "left,top,right,bottom,0,0" (pixels), addressed [column, row].

#include <QString>
#include <QStringList>
#include <QVector>

namespace velcor::drawing {

class LabelStringGrid {
 public:
  int RowCount() const { return rowCount_; }
  int ColCount() const { return colCount_; }
  // Growing keeps the cells already there; new cells are empty.
  void SetRowCount(int n);
  void SetColCount(int n);
  // Empty outside the grid; a write outside it is ignored.
  QString Cell(int column, int row) const;
  void SetCell(int column, int row, const QString& text);

 private:
  void Resize(int columns, int rows);
  int rowCount_ = 0;
  int colCount_ = 0;
  QVector<QStringList> columns_;
};

}  // namespace velcor::drawing
