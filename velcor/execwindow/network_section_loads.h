#pragma once
// The load a network's cables carry, as opening a section reads it: the mean
// load factor of its load shapes, and the value of its first shape at an hour.

#include <QtCore/QString>

namespace velcor::tables {
class TDBBaseEngine;
class TDBBaseTableShapeWin;
class TRecordLocation;
}  // namespace velcor::tables

namespace velcor::execwindow {

// The mean LOADFACT of the shapes of the load's day portions; day portions
// whose shape is missing are skipped. False when no shape was found.
bool MeanLoadFactorOfLoad(tables::TDBBaseEngine& engine, tables::TRecordLocation& location, const QString& loadKey,
                          double& mean);

// The load's first day portion and its shape.
struct EventShape {
  bool dayPortionFound = false;
  bool shapeFound = false;
  double value = 0.0;  // the shape's value at the hour
};
EventShape ShapeValueOfLoadAt(tables::TDBBaseEngine& engine, tables::TRecordLocation& location, const QString& loadKey,
                              int hour);

// The current shape row's value at clock hour `hour`: the value of the step the hour falls
// in, its steps laid end to end from hour 0 over the shape's own length (a day of hourly
// steps: the hour's own column; a day of a few long steps: the step holding the hour).
double ShapeValueAtClockHour(const tables::TDBBaseTableShapeWin& shape, int hour);

}  // namespace velcor::execwindow
