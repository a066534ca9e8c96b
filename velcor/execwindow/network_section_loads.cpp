#include "velcor/execwindow/network_section_loads.h"

#include <QtCore/QStringList>

#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/day_portion_table.h"
#include "velcor/tables/record_location.h"
#include "velcor/tables/shape_table.h"

namespace velcor::execwindow {

bool MeanLoadFactorOfLoad(tables::TDBBaseEngine& engine, tables::TRecordLocation& location, const QString& loadKey,
                          double& mean) {
  if (loadKey.trimmed().isEmpty() || !location.LocateDayPortionsOfLoad(loadKey)) return false;
  // The shape keys first: locating a shape may not move the day portions.
  QStringList shapeKeys;
  for (tables::TDBBaseTableDayWin& portions = *engine.DayWin; !portions.Eof(); portions.MoveBy(1)) {
    if (portions.GetKeyLoad().trimmed() != loadKey.trimmed()) break;
    shapeKeys.append(portions.GetKeyShape());
  }
  double sum = 0.0;
  int found = 0;
  for (const QString& key : shapeKeys) {
    if (!location.LocateShape(key)) continue;
    sum += engine.ShapeWin->GetLoadFact();
    ++found;
  }
  if (found == 0) return false;
  mean = sum / found;
  return true;
}

EventShape ShapeValueOfLoadAt(tables::TDBBaseEngine& engine, tables::TRecordLocation& location, const QString& loadKey,
                              int hour) {
  EventShape shape;
  if (loadKey.trimmed().isEmpty() || !location.LocateDayPortionsOfLoad(loadKey)) return shape;
  shape.dayPortionFound = true;
  if (!location.LocateShape(engine.DayWin->GetKeyShape())) return shape;
  shape.shapeFound = true;
  shape.value = engine.ShapeWin->GetI(hour);
  return shape;
}

}  // namespace velcor::execwindow
