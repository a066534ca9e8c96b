// The old load table (LOADS) of older data folders, converted into loads,
// shapes and their day portions.

#include "platform/ui/message_service.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/navigator_load_records.h"
#include "velcor/navigator/ui/navigator_neighbours.h"
#include "velcor/tables/day_portion_table.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/load_table.h"
#include "velcor/tables/record_location.h"
#include "velcor/tables/shape_table.h"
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

int TNavigatorForm::GetLargestShapeKey() {
  tables::TDBBaseTableShapeWin& shapes = *OldLoadsEngine().ShapeWin;
  if (IsXBaseEngine()) {
    shapes.SetOrder(NavigatorNeighboursService()->Location().GetShapeKeyOrder());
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

void TNavigatorForm::ConvertOldLoadShape(int day, QStringList& shapeKeys) {
  tables::TDBBaseEngine& engine = OldLoadsEngine();
  const tables::TDBBaseTableOldLoads& old = *engine.OldLoads;
  const QString key = QString::number(GetLargestShapeKey() + 1);
  std::array<double, kShapeSteps> durations{}, values{};
  if (day >= 1 && day <= kOldLoadDays)
    for (int j = 0; j < kShapeSteps; ++j) {
      durations[j] = old.GetTime(kShapeSteps * (day - 1) + j + 1);
      values[j] = old.GetAmp(kShapeSteps * (day - 1) + j + 1);
    }
  CompleteShapeDurations(durations, values);
  tables::TDBBaseTableShapeWin& shapes = *engine.ShapeWin;
  shapes.Append();
  shapes.SetTitle(old.GetTitle().left(kOldShapeTitleWidth) + key);
  shapes.SetKeyShape(key);
  for (int j = 0; j < kShapeSteps; ++j) {
    shapes.SetT(j, durations[j]);
    shapes.SetI(j, values[j]);
  }
  shapes.Post();
  shapeKeys.append(key);
}

void TNavigatorForm::ConvertOldLoadPortions(const QString& loadTitle, const QStringList& shapeKeys) {
  if (shapeKeys.isEmpty()) return;
  tables::TDBBaseEngine& engine = OldLoadsEngine();
  const tables::OldLoadPortions portions = tables::ReadOldLoadPortions(engine.OldLoads->GetIordsh());
  tables::TDBBaseTableDayWin& days = *engine.DayWin;
  int number = 0;
  for (const int shape : portions.shapes) {
    // A day the load does not have takes no portion.
    if (shape > shapeKeys.size()) continue;
    days.Append();
    days.SetKeyLoad(engine.OldLoads->GetIdLoad().trimmed());
    days.SetKeyShape(shapeKeys[shape - 1]);
    days.SetOrderNo(QString::number(number++));
    days.SetSf(1.0);
    days.Post();
  }
  if (portions.dropped)
    platform::ui::ShowNumberedMessage(platform::ui::MessageKind::Warning, platform::ui::MessageButtons::Ok, 1333,
                                      loadTitle.trimmed());
}

void TNavigatorForm::ConLoadsButtonClick() {
  tables::TDBBaseEngine& engine = OldLoadsEngine();
  tables::TDBBaseTableOldLoads& old = *engine.OldLoads;
  tables::TDBBaseTableLoadWin& loads = *engine.LoadWin;
  // 1. The old table of the data folder.
  if (old.Active()) old.Close();
  old.SetDatabaseName(NavigatorNeighboursService()->DataFolder());
  old.Open();
  for (old.First(); !old.Eof(); old.MoveBy(1)) {
    loads.Append();
    loads.SetTitle(old.GetTitle());
    loads.SetKeyLoad(old.GetIdLoad());
    loads.SetOldKey(old.GetIdLoad());
    loads.SetFname(old.GetFname());
    loads.SetStartDate(old.GetStartDate());
    loads.SetBaseAmps(old.GetBaseAmps());
    loads.Post();
    QStringList shapeKeys;
    for (int day = 1; day <= old.GetNsh(); ++day) ConvertOldLoadShape(day, shapeKeys);
    ConvertOldLoadPortions(old.GetTitle(), shapeKeys);
  }
  if (IsXBaseEngine()) {
    for (tables::TDBBaseTable* table : {static_cast<tables::TDBBaseTable*>(&loads),
                                        static_cast<tables::TDBBaseTable*>(engine.DayWin),
                                        static_cast<tables::TDBBaseTable*>(engine.ShapeWin)}) {
      table->CloseIndexes();
      table->Close();
    }
  }
  NavigatorNeighboursService()->ReopenDatabases();
}

}  // namespace velcor::navigator
