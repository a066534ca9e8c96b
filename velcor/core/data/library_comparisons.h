#pragma once
// Whether a load, a heat source's load curve or a shape of a second database
// is the same as the one of the current database, for the navigator's merge
// and copy of tagged items: the same shapes with the same scaling factors in
// the same order, so that an execution pointed at either computes the same
// currents.

#include <QtCore/QString>
#include <functional>

namespace velcor::tables {
class TDBBaseEngine;
class TDBBaseTableDayWin;
class TDBBaseTableShapeWin;
class TRecordLocation;
}  // namespace velcor::tables

namespace velcor::core {

// One database's side of a comparison: its day-portion and shape tables and
// how a load's portions (in their order) and a shape are found in them.
struct LoadCurveSide {
  tables::TDBBaseTableDayWin& portions;
  tables::TDBBaseTableShapeWin& shapes;
  std::function<bool(const QString& paddedKey)> selectPortions;
  std::function<bool(const QString& paddedKey)> locateShape;
};

// The 24 steps of the two current shape rows are equal.
bool IsSameShape(const tables::TDBBaseTableShapeWin& a, const tables::TDBBaseTableShapeWin& b);
// The portions of load `k1` on the first side and `k2` on the second name
// equal shapes with equal factors, in the same order, and end together.
bool IsSameLoadCurve(const QString& k1, LoadCurveSide& first, const QString& k2, LoadCurveSide& second);

// The current rows of the engine's primary and second tables: the first side
// is found through the main window's locates, the second through the second
// objects (which point at the other database).
bool IsSameShapeInBothDatabases(tables::TDBBaseEngine& engine);
bool IsSameLoadInBothDatabases(tables::TDBBaseEngine& engine, tables::TRecordLocation& locate);
bool IsSameHeatSourceLoadInBothDatabases(tables::TDBBaseEngine& engine, tables::TRecordLocation& locate);

}  // namespace velcor::core
