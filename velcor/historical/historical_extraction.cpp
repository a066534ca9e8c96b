// The extraction of one day, or the week from it, of recorded loads into
// the historical load, shape and day-portion tables of the study database:
// a load of the study library with a day portion gets one shape per day
// (its readings relative to the day's peak), its day portions and a load
// row. A disconnected load becomes a flat load of 1 A.
#include <QtCore/QDate>
#include <QtCore/QMap>
#include <QtCore/QSet>
#include <stdexcept>

#include "velcor/core/number_format.h"
#include "velcor/core/short_date_format.h"
#include "velcor/historical/historical_dates.h"
#include "velcor/historical/historical_load_tables.h"
#include "velcor/historical/historical_progress.h"
#include "velcor/historical/historical_study_tables.h"
#include "velcor/historical/tovo_pexal_data_module.h"
#include "velcor/tables/day_portion_table.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/load_table.h"
#include "velcor/tables/shape_table.h"

namespace velcor::historical {
namespace {

constexpr int kHours = 24;
// Each hour of a disconnected load is kept as 1.0, so its shape holds 1.0 / 1000 = 0.001, and
// 0.001 times this base gives the 1 A again.
constexpr float kDisconnectedPeak = 1000.0f;


void Reopen(tables::TDBBaseTable& table) {
  table.Close();
  table.Open();
}

// The study library as the extraction needs it, by trimmed key.
struct StudyLibrary {
  QMap<QString, QString> loadTitles;
  QMap<QString, QString> shapeTitles;
  QMap<QString, QString> rememberedShapes;  // load -> shape of its first day portion
};

// The visit gets no argument: the lambdas read the current row through their own reference to the
// table, and must not move it. When the select fails nothing is visited and the caller's map stays
// empty.
template <class Table, class Visit>
void ReadAll(Table& table, HistoricalProgress& progress, const QString& text, Visit visit) {
  Reopen(table);
  progress.Show(text);
  progress.Reset();
  if (!table.SelectAll()) return;
  progress.SetMaximum(table.RecCount());
  for (; !table.Eof(); table.MoveBy(1)) {
    visit();
    progress.Step();
  }
}

QString DayText(const QDate& day) { return day.toString(QStringLiteral("MM/dd/yyyy")); }

}  // namespace

// Reads the study library into maps first, because the same three table objects are afterwards
// switched to the historical tables, emptied and refilled. Both returns give 0, so a caller learns
// about skipped loads from LoadsLeftOutOfExtraction; a shape key that cannot be used in week mode
// arrives as an exception.
int TTovoPexalDataModule::ExtractHistoricalLoads(const QString& firstDay, bool week, QProgressBar* bar, QLabel* label) {
  HistoricalProgress progress(bar, label);
  MonthFirstDates dates;
  tables::TDBBaseEngine& study = Study();
  tables::TDBBaseEngine& historical = Historical();
  tables::TDBBaseTableLoadWin& loads = *study.LoadWin;
  tables::TDBBaseTableShapeWin& shapes = *study.ShapeWin;
  tables::TDBBaseTableDayWin& portions = *study.DayWin;
  ServeHistoricalLoadTables(study, false);
  LoadsLeftOutOfExtraction.clear();

  StudyLibrary library;
  ReadAll(loads, progress, QStringLiteral("Loading all actual existings loads..."),
          [&] { library.loadTitles.insert(loads.GetKeyLoad().trimmed(), loads.GetTitle()); });
  // The reads form a chain: an empty map skips the next read, so testing rememberedShapes at the
  // end covers all three.
  if (!library.loadTitles.isEmpty())
    ReadAll(shapes, progress, QStringLiteral("Loading all actual existings shapes..."),
            [&] { library.shapeTitles.insert(shapes.GetKeyShape().trimmed(), shapes.GetTitle()); });
  if (!library.shapeTitles.isEmpty())
    ReadAll(portions, progress, QStringLiteral("Loading all actual existings portions of loads..."), [&] {
      const QString load = portions.GetKeyLoad().trimmed();
      // The first portion read for a load wins and later ones are ignored, so the choice depends
      // on the row order of SelectAll.
      if (!library.rememberedShapes.contains(load)) library.rememberedShapes.insert(load, portions.GetKeyShape().trimmed());
    });
  // With any of the three empty nothing is written and the historical
  // tables keep the last extraction.
  if (library.rememberedShapes.isEmpty()) return 0;
  // From here on the three objects stand for the historical tables. The deletes must stay below
  // this switch, or they would empty the study library instead. The switch is still on at the
  // return; the next extraction begins by turning it off.
  ServeHistoricalLoadTables(study, true);
  loads.DeleteAll();
  shapes.DeleteAll();
  portions.DeleteAll();

  TDBBaseTablePexalHistoricalLoadData& readings = *historical.PexalHistoricalLoadData;
  TDBBaseTablePexalHistoricalLoadInfo& info = *historical.PexalHistoricalLoadInfo;
  // The ids are copied out first because the loop below runs new selects on the same readings
  // table, which would replace this result.
  QStringList recorded;
  if (readings.SelectDayLoads(firstDay))
    for (; !readings.Eof(); readings.MoveBy(1)) recorded << readings.GetLoadId();
  progress.Show(QStringLiteral("Extracting ") + (week ? QStringLiteral("week ") : QStringLiteral("day ")) + firstDay +
                QStringLiteral(" from Historical Load data into Velcor Database structure..."));
  progress.SetMaximum(recorded.size() - 1);
  progress.Reset();

  const QDate first = DayFromMonthFirst(firstDay);
  const int days = week ? 7 : 1;
  for (const QString& load : recorded) {
    // The library maps are keyed by trimmed text, while the queries and the stored rows use the id
    // as it was read.
    const QString key = load.trimmed();
    QString loadTitle;
    bool disconnected = false;
    // A load without an info row counts as connected, and its title then comes from the study
    // library or, failing that, the placeholder.
    if (info.FindLoad(load)) {
      loadTitle = info.GetName();
      disconnected = info.GetStatus().trimmed() == QLatin1String("D");
    }
    if (loadTitle.isEmpty())
      loadTitle = library.loadTitles.value(key, QStringLiteral("<no title>"));
    if (!library.rememberedShapes.contains(key)) {
      LoadsLeftOutOfExtraction << key;
      progress.Step();
      continue;
    }
    const QString shapeKey = library.rememberedShapes.value(key);
    // In week mode the keys are the remembered one times ten plus the day.
    bool numeric = !week;
    // Key 12 gives 120 here and the week's shapes become 120 to 126; the factor of ten keeps them
    // clear of key 13, which starts at 130. Day mode uses the key unchanged, so there it may be
    // any text.
    const int weekKey = week ? shapeKey.toInt(&numeric) * 10 : 0;
    if (!numeric) throw std::invalid_argument("the day portion's shape key \"" + shapeKey.toStdString() + "\" is no whole number");
    QDate day = first;
    for (int i = 1; i <= days; ++i, day = day.addDays(1)) {
      const QString dayText = DayText(day);
      QString shapeTitle;
      if (library.shapeTitles.contains(shapeKey)) {
        shapeTitle = library.shapeTitles.value(shapeKey);
        if (week) shapeTitle += u'_' + dayText;
      } else {
        shapeTitle = QStringLiteral("SHAPE CONNECTED TO LOAD ") + load + QStringLiteral(" ON ") + dayText;
      }
      // A day whose select fails is passed over and the next one tried, unlike a day with too few
      // readings, which ends the loop for this load.
      if (!readings.SelectLoadDayHoursOrMonthDays(load, dayText)) continue;
      QStringList kept;
      float peak = -999.0f;
      for (; !readings.Eof(); readings.MoveBy(1)) {
        const double amps = readings.GetAmps();
        kept << (disconnected ? QStringLiteral("1.0") : core::FormatNumber(amps, 1));
        if (amps > peak) peak = static_cast<float>(amps);
      }
      // An incomplete day ends the load's period.
      if (kept.size() < kHours) break;
      if (!week) {
        portions.Append();
        portions.SetKeyLoad(load);
        portions.SetKeyShape(shapeKey);
        portions.SetSf(1.0);
        portions.SetOrderNo(QStringLiteral("0"));
        portions.SetHistoricalDataFlag(1);
        portions.SetTag(false);
        portions.Post();
      } else if (i == days) {
        // The week's portions are written together, and only once the seventh day has proved
        // complete. Order numbers 0 to 6 go with shape keys weekKey to weekKey + 6.
        for (int n = 0; n < days; ++n) {
          portions.Append();
          portions.SetKeyLoad(load);
          portions.SetKeyShape(QString::number(weekKey + n));
          portions.SetSf(1.0);
          portions.SetOrderNo(QString::number(n));
          portions.SetHistoricalDataFlag(1);
          portions.SetTag(false);
          portions.Post();
        }
      }
      // Replaces the peak found in the recorded readings, since the values kept for a disconnected
      // load are not those readings.
      if (disconnected) peak = kDisconnectedPeak;
      shapes.Append();
      // Must give the same key as the portion of that day: with weekKey 120, the third day is 120
      // + 3 - 1 = 122, the portion with order number 2.
      shapes.SetKeyShape(week ? QString::number(weekKey + i - 1) : shapeKey);
      shapes.SetTitle(shapeTitle);
      float sum = 0.0f;
      // Only the first 24 readings go into the shape. With a peak of 200 A, a reading of 150 A is
      // stored as 0.75.
      for (int hour = 0; hour < kHours; ++hour) {
        const float value = kept.at(hour).toFloat() / peak;
        shapes.SetT(hour, 1.0);
        shapes.SetI(hour, value);
        sum += value;
      }
      shapes.SetShapeType(2);
      shapes.SetPeakAmps(peak);
      shapes.SetHistoricalDataFlag(1);
      // The values are already relative to the peak, so their mean is the load factor: twelve
      // hours at 1.0 and twelve at 0.5 give 18 / 24 = 0.75.
      shapes.SetLoadFact(sum / kHours);
      shapes.Post();
      // One load row is written per load, on the last day; in day mode that is the only day. In
      // week mode its base current is therefore the seventh day's peak, while each shape keeps the
      // peak of its own day.
      if (i == days) {
        loads.Append();
        loads.SetKeyLoad(load);
        loads.SetTitle(loadTitle);
        loads.SetOldKey({});
        loads.SetFname({});
        loads.SetStartDate(firstDay);
        loads.SetBaseAmps(peak);
        loads.SetHistoricalDataFlag(1);
        loads.SetLockedBy({});
        loads.SetLockTStamp({});
        loads.Post();
      }
    }
    progress.Step();
  }
  return 0;
}

}  // namespace velcor::historical
