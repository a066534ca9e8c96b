#pragma once
// The spans of a temperature curve spent at or above a limit, as every
// exposure report counts them: each runs from the point before the first
// exceeding one to the point after the last, so a curve that crosses the
// limit between two points counts the whole step.

#include <QtCore/QList>
#include <QtCore/QPointF>

namespace velcor::core {

struct ExceedingInterval {
  double start = 0;
  double end = 0;
};

// `points` (x time, y temperature) in time order; `strictlyAbove`: a point
// exceeds only above the limit (historical-load runs), else from it on.
QList<ExceedingInterval> ExceedingIntervals(const QList<QPointF>& points, double limit, bool strictlyAbove);

}  // namespace velcor::core
