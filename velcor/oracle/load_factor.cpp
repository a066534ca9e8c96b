/*
 * Positions the day-portion and shape tables on a load's first portion and reduces that shape to
 * one ratio.
 */
#include "velcor/oracle/load_factor.h"

#include <algorithm>

#include "velcor/tables/day_portion_table.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/record_location.h"
#include "velcor/tables/shape_table.h"

namespace velcor::oracle {

double ComputeLoadFactor(tables::TRecordLocation& location, tables::TDBBaseEngine& engine, const QString& keyLoad) {
  if (!location.LocateDayPortionsOfLoad(keyLoad)) return 0.0;
  // Reads the portion the call above has just made current, so the order matters.
  if (!location.LocateShape(engine.DayWin->GetKeyShape())) return 0.0;
  const tables::TDBBaseTableShapeWin& shape = *engine.ShapeWin;
  double largest = 0.0;
  double sum = 0.0;
  for (int h = 0; h < tables::kShapeSteps; ++h) {
    largest = std::max(largest, shape.GetI(h));
    sum += shape.GetT(h) * shape.GetI(h);
  }
  // A shape with no I above 0 has no factor to give.
  if (largest <= 0.0) return 0.0;
  // Twelve points of I 1.0 and twelve of 0.5, each with T 1, give 18 / 24 / 1.0 = 0.75.
  return (sum / tables::kShapeSteps) / largest;
}

}  // namespace velcor::oracle
