#include "velcor/execwindow/network_section_loads.h"

#include <QtCore/QStringList>
#include <cmath>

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
  shape.value = ShapeValueAtClockHour(*engine.ShapeWin, hour);
  return shape;
}

double ShapeValueAtClockHour(const tables::TDBBaseTableShapeWin& shape, int hour) {
  // The shape's steps up to the first empty one (no time, no value), as its curve holds them.
  constexpr int kSteps = 24;
  double length = 0.0;
  int steps = 0;
  for (; steps < kSteps && shape.GetT(steps) + shape.GetI(steps) != 0.0; ++steps) length += shape.GetT(steps);
  if (steps == 0 || length <= 0.0) return shape.GetI(hour);
  const double time = std::fmod(static_cast<double>(hour), length);
  // A step ending within a second of the hour has given way to the next one.
  constexpr double kSameTime = 1.0 / 3600.0;
  double end = 0.0;
  for (int n = 0; n < steps; ++n) {
    end += shape.GetT(n);
    if (time < end - kSameTime) return shape.GetI(n);
  }
  return shape.GetI(steps - 1);
}

}  // namespace velcor::execwindow
