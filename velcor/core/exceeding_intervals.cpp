/*
 * Walks the curve once, opening an interval at the first exceeding point and storing it at the
 * next point that does not exceed.
 */
#include "velcor/core/exceeding_intervals.h"

namespace velcor::core {

QList<ExceedingInterval> ExceedingIntervals(const QList<QPointF>& points, double limit, bool strictlyAbove) {
  QList<ExceedingInterval> intervals;
  bool inside = false;
  ExceedingInterval current;
  for (qsizetype i = 0; i < points.size(); ++i) {
    const double t = points.at(i).y();
    const bool exceeds = strictlyAbove ? t > limit : t >= limit;
    if (exceeds) {
      if (!inside) current.start = points.at(i == 0 ? 0 : i - 1).x();
      inside = true;
      // Moves on with each exceeding point: times 0, 1, 2, 3 with 80, 95, 96, 85 and limit 90 give
      // 0 to 3.
      current.end = points.at(i + 1 < points.size() ? i + 1 : i).x();
    } else if (inside) {
      intervals << current;
      inside = false;
    }
  }
  // A curve that ends while exceeding still has its interval open.
  if (inside) intervals << current;
  return intervals;
}

}  // namespace velcor::core
