#pragma once
// The grid that the cable positions of an execution form before it has a
// duct bank (columns side by side, rows one above the other), the duct of
// each cable in that grid, and the library duct bank that fits the grid.
// Positions are compared as their 3-decimal texts, that is to the millimetre.

#include <QtCore/QList>
#include <QtCore/QStringList>

#include "velcor/tables/ductbank_title_order.h"

namespace velcor::execwindow {
class TExecutionForm;
}

namespace velcor::dialogs {

// The coordinate texts of the columns (by increasing x) and rows (by increasing depth).
struct CableGrid {
  QStringList columns;
  QStringList rows;
};

// A cable joins a column (row) when its extent reaches into the column's
// band; otherwise it starts a new one.
CableGrid ComputeCableGrid(const execwindow::TExecutionForm& window);

// New empty ducts, columns x rows of them; the first cable (in table order)
// lying exactly on a grid cell gets that cell's duct, row by row.
void AssignCablesToGrid(execwindow::TExecutionForm& window, const CableGrid& grid);

// The position in `library` (title order) of the duct bank with the grid's
// rows and columns (and, with `matchSize`, the width and height given,
// metres), else of the first one of that size with at least as many rows
// and columns; -1 when none fits. A width or height of 0 (no duct bank yet)
// matches every size.
int FindLibraryDuctbank(const QList<tables::DuctbankTitleRow>& library, int columns, int rows, bool matchSize,
                        double width, double height);

}  // namespace velcor::dialogs
