#pragma once
// The conversion of an old load table (LOADS) into loads, shapes and their
// day portions, over whichever folder's tables it is given: the data
// folder's at start and after a folder change, an appended source's before
// its loads are read.

#include <QStringList>

namespace velcor::tables {
class TDBBaseTableOldLoads;
class TDBBaseTableLoadWin;
class TDBBaseTableDayWin;
class TDBBaseTableShapeWin;
}  // namespace velcor::tables

namespace velcor::navigator {

struct OldLoadTables {
  tables::TDBBaseTableOldLoads& old;
  tables::TDBBaseTableLoadWin& loads;
  tables::TDBBaseTableDayWin& days;
  tables::TDBBaseTableShapeWin& shapes;
  // The xBase order the shape table is read in (0: natural order).
  int shapeOrder = 0;
};

// Converts every row of the opened old table into the three tables.
void ConvertOldLoads(const OldLoadTables& tables);
// The largest whole-number shape key, 0 for an empty table.
int LargestShapeKey(tables::TDBBaseTableShapeWin& shapes, int xbaseOrder);

}  // namespace velcor::navigator
