#include "velcor/core/data/library_comparisons.h"

#include "velcor/core/fixed_width.h"
#include "velcor/tables/day_portion_table.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/heat_source_table.h"
#include "velcor/tables/load_table.h"
#include "velcor/tables/record_location.h"
#include "velcor/tables/shape_table.h"

namespace velcor::core {
namespace {

QString PaddedKey(const QString& key) { return LeftJustify(key.trimmed().toUpper(), KeyWidth); }

bool OnLoad(const tables::TDBBaseTableDayWin& portions, const QString& key) {
  return !portions.Eof() && portions.GetKeyLoad().trimmed().toUpper() == key.trimmed().toUpper();
}

LoadCurveSide FirstSide(tables::TDBBaseEngine& engine, tables::TRecordLocation& locate) {
  return {*engine.DayWin, *engine.ShapeWin, [&locate](const QString& k) { return locate.LocateDayPortionsOfLoad(k); },
          [&locate](const QString& k) { return locate.LocateShape(k); }};
}

LoadCurveSide SecondSide(tables::TDBBaseEngine& engine) {
  tables::TDBBaseTableDayWin& portions = *engine.DayWin2;
  tables::TDBBaseTableShapeWin& shapes = *engine.ShapeWin2;
  return {portions, shapes, [&portions](const QString& k) { return portions.SelectLoad(k); },
          [&shapes](const QString& k) { return shapes.Locate(k); }};
}

}  // namespace

bool IsSameShape(const tables::TDBBaseTableShapeWin& a, const tables::TDBBaseTableShapeWin& b) {
  for (int hour = 0; hour < 24; ++hour)
    if (a.GetT(hour) != b.GetT(hour) || a.GetI(hour) != b.GetI(hour)) return false;
  return true;
}

bool IsSameLoadCurve(const QString& k1, LoadCurveSide& first, const QString& k2, LoadCurveSide& second) {
  first.selectPortions(PaddedKey(k1));
  second.selectPortions(PaddedKey(k2));
  while (OnLoad(first.portions, k1) && OnLoad(second.portions, k2)) {
    // A factor scales the computed current as much as the shape does.
    if (first.portions.GetSf() != second.portions.GetSf()) return false;
    // Both shapes are read before the tables move on.
    if (!first.locateShape(PaddedKey(first.portions.GetKeyShape()))) return false;
    if (!second.locateShape(PaddedKey(second.portions.GetKeyShape()))) return false;
    if (!IsSameShape(first.shapes, second.shapes)) return false;
    first.portions.MoveBy(1);
    second.portions.MoveBy(1);
  }
  return !OnLoad(first.portions, k1) && !OnLoad(second.portions, k2);
}

bool IsSameShapeInBothDatabases(tables::TDBBaseEngine& engine) { return IsSameShape(*engine.ShapeWin, *engine.ShapeWin2); }

bool IsSameLoadInBothDatabases(tables::TDBBaseEngine& engine, tables::TRecordLocation& locate) {
  LoadCurveSide first = FirstSide(engine, locate);
  LoadCurveSide second = SecondSide(engine);
  return IsSameLoadCurve(engine.LoadWin->GetKeyLoad(), first, engine.LoadWin2->GetKeyLoad(), second);
}

bool IsSameHeatSourceLoadInBothDatabases(tables::TDBBaseEngine& engine, tables::TRecordLocation& locate) {
  LoadCurveSide first = FirstSide(engine, locate);
  LoadCurveSide second = SecondSide(engine);
  return IsSameLoadCurve(engine.HeatSource->GetHeatSrcId(), first, engine.HeatSource2->GetHeatSrcId(), second);
}

}  // namespace velcor::core
