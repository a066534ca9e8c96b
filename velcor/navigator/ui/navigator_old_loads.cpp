// The old load table (LOADS) of older data folders, converted into loads,
// shapes and their day portions.

#include "platform/ui/message_service.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/navigator_load_records.h"
#include "velcor/navigator/ui/navigator_neighbours.h"
#include "velcor/navigator/ui/old_load_conversion.h"
#include "velcor/tables/day_portion_table.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/load_table.h"
#include "velcor/tables/record_location.h"
#include "velcor/tables/shape_table.h"
#include "velcor/tables/table_kind.h"
#include "velcor/tables/undelete_table.h"

namespace velcor::navigator {
namespace {

constexpr int kOldLoadDays = 7;
constexpr int kOldShapeTitleWidth = 10;

tables::TDBBaseEngine& OldLoadsEngine() {
  tables::TDBBaseEngine* engine = NavigatorNeighboursService()->Engine();
  if (!engine || !engine->OldLoads) throw std::logic_error("No old load table to convert");
  return *engine;
}

}  // namespace

void CompleteShapeDurations(std::array<double, kShapeSteps>& durations, std::array<double, kShapeSteps>& values) {
  double total = 0.0;
  for (const double duration : durations) total += duration;
  if (total >= kShapeSteps) return;
  for (int n = 0; n < kShapeSteps; ++n) {
    if (durations[n] != 0.0) continue;
    // The day ends with a step of nothing that fills it.
    durations[n] = kShapeSteps - total;
    values[n] = 0.0;
    return;
  }
}

int LargestShapeKey(tables::TDBBaseTableShapeWin& shapes, int xbaseOrder) {
  if (shapes.GetKind() == tables::XBaseKind) {
    shapes.SetOrder(xbaseOrder);
    shapes.First();
  } else {
    shapes.SetSQL(QStringLiteral("Select KEYSHAPE from ") + shapes.GetTableName());
    shapes.ExecSQL();
  }
  int largest = 0;
  for (; !shapes.Eof(); shapes.MoveBy(1)) {
    bool whole = false;
    const int key = shapes.GetKeyShape().trimmed().toInt(&whole);
    // A key that is no whole number takes no part.
    if (whole) largest = std::max(largest, key);
  }
  return largest;
}

namespace old_load_detail {

void ConvertOldLoadShape(const OldLoadTables& t, int day, QStringList& shapeKeys) {
  const QString key = QString::number(LargestShapeKey(t.shapes, t.shapeOrder) + 1);
  std::array<double, kShapeSteps> durations{}, values{};
  if (day >= 1 && day <= kOldLoadDays)
    for (int j = 0; j < kShapeSteps; ++j) {
      durations[j] = t.old.GetTime(kShapeSteps * (day - 1) + j + 1);
      values[j] = t.old.GetAmp(kShapeSteps * (day - 1) + j + 1);
    }
  CompleteShapeDurations(durations, values);
  t.shapes.Append();
  t.shapes.SetTitle(t.old.GetTitle().left(kOldShapeTitleWidth) + key);
  t.shapes.SetKeyShape(key);
  for (int j = 0; j < kShapeSteps; ++j) {
    t.shapes.SetT(j, durations[j]);
    t.shapes.SetI(j, values[j]);
  }
  t.shapes.Post();
  shapeKeys.append(key);
}

void ConvertOldLoadPortions(const OldLoadTables& t, const QString& loadTitle, const QStringList& shapeKeys) {
  if (shapeKeys.isEmpty()) return;
  const tables::OldLoadPortions portions = tables::ReadOldLoadPortions(t.old.GetIordsh());
  int number = 0;
  for (const int shape : portions.shapes) {
    // A day the load does not have takes no portion.
    if (shape > shapeKeys.size()) continue;
    t.days.Append();
    t.days.SetKeyLoad(t.old.GetIdLoad().trimmed());
    t.days.SetKeyShape(shapeKeys[shape - 1]);
    t.days.SetOrderNo(QString::number(number++));
    t.days.SetSf(1.0);
    t.days.Post();
  }
  if (portions.dropped)
    platform::ui::ShowNumberedMessage(platform::ui::MessageKind::Warning, platform::ui::MessageButtons::Ok, 1333,
                                      loadTitle.trimmed());
}

}  // namespace old_load_detail

void ConvertOldLoads(const OldLoadTables& t) {
  for (t.old.First(); !t.old.Eof(); t.old.MoveBy(1)) {
    t.loads.Append();
    t.loads.SetTitle(t.old.GetTitle());
    t.loads.SetKeyLoad(t.old.GetIdLoad());
    t.loads.SetOldKey(t.old.GetIdLoad());
    t.loads.SetFname(t.old.GetFname());
    t.loads.SetStartDate(t.old.GetStartDate());
    t.loads.SetBaseAmps(t.old.GetBaseAmps());
    t.loads.Post();
    QStringList shapeKeys;
    for (int day = 1; day <= t.old.GetNsh(); ++day) old_load_detail::ConvertOldLoadShape(t, day, shapeKeys);
    old_load_detail::ConvertOldLoadPortions(t, t.old.GetTitle(), shapeKeys);
  }
}

int TNavigatorForm::GetLargestShapeKey() {
  return LargestShapeKey(*OldLoadsEngine().ShapeWin, NavigatorNeighboursService()->Location().GetShapeKeyOrder());
}

void TNavigatorForm::ConLoadsButtonClick() {
  tables::TDBBaseEngine& engine = OldLoadsEngine();
  tables::TDBBaseTableOldLoads& old = *engine.OldLoads;
  // 1. The old table of the data folder.
  if (old.Active()) old.Close();
  old.SetDatabaseName(NavigatorNeighboursService()->DataFolder());
  old.Open();
  ConvertOldLoads({old, *engine.LoadWin, *engine.DayWin, *engine.ShapeWin,
                   NavigatorNeighboursService()->Location().GetShapeKeyOrder()});
  if (IsXBaseEngine()) {
    for (tables::TDBBaseTable* table : {static_cast<tables::TDBBaseTable*>(engine.LoadWin),
                                        static_cast<tables::TDBBaseTable*>(engine.DayWin),
                                        static_cast<tables::TDBBaseTable*>(engine.ShapeWin)}) {
      table->CloseIndexes();
      table->Close();
    }
  }
  NavigatorNeighboursService()->ReopenDatabases();
}

}  // namespace velcor::navigator
