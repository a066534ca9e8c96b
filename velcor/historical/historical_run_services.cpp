/*
 * Carries the requests of the batch solver and the day-by-day run over to the study database, the
 * historical tables and the data module. Study rows are changed through UpdateStudyRow, which
 * first finds the id as the row stores it. MarkExecutionModified sets Tag2 on an execution's row
 * and MarkExecutionSolved clears it again. The list queries select first and then walk the table
 * object from its current row, so the same table must not be selected anew during such a walk.
 * Imports, clearing and result building are handed to the module.
 */
#include "velcor/historical/historical_run_services.h"

#include <optional>
#include <stdexcept>

#include "velcor/core/fixed_width.h"
#include "velcor/historical/historical_dates.h"
#include "velcor/historical/historical_load_tables.h"
#include "velcor/historical/tovo_pexal_data_module.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/db_base_table_study.h"
#include "velcor/tables/settings_table.h"
#include "velcor/tables/table_kind.h"

namespace velcor::historical {

namespace {

QString StudyKey(const QString& idStudy) { return core::LeftJustify(idStudy.trimmed(), core::KeyWidth); }

// Locates the execution's study row and gives its id as stored: a study made
// in a database keeps its id as typed, an xBase row its id padded to the key
// width, while the run lists ids trimmed.
std::optional<QString> LocateStudyRow(tables::TDBBaseTableStudy& table, const QString& idStudy, int execuNo) {
  QStringList keys{StudyKey(idStudy)};
  // An xBase seek takes a shorter key as a prefix of a longer id.
  if (table.GetKind() != tables::XBaseKind) keys = QStringList{idStudy, idStudy.trimmed()} + keys;
  // The order is the id as given, trimmed, then padded, and the first that locates a row wins. For
  // an id already trimmed the first two are equal, so one locate is spared.
  keys.removeDuplicates();
  for (const QString& key : keys)
    if (table.Locate(key, execuNo)) return table.GetIdStudy();
  return std::nullopt;
}

QString LoadName(TDBBaseTablePexalHistoricalLoadInfo& info) {
  const QString name = info.GetName().trimmed();
  return name.isEmpty() ? info.GetLoadId().trimmed() : name;
}

}  // namespace

// The part has to fit the columns that set writes: here part 2 goes with the compatibility flag
// and timeline day, part 3 with Tag2. A missing row is passed over in silence, but for a row that
// exists an unknown part or a failed Post throws, so callers have no result to test.
void UpdateStudyRow(tables::TDBBaseEngine& study, const QString& idStudy, int execuNo, int part,
                    const std::function<void(tables::TDBBaseTableStudy&)>& set) {
  tables::TDBBaseTableStudy& table = *study.Study;
  const std::optional<QString> key = LocateStudyRow(table, idStudy, execuNo);
  if (!key) return;
  switch (part) {
    case 2: table.EditPartial2(); break;
    case 3: table.EditPartial3(); break;
    case 4: table.EditPartial4(); break;
    default: throw std::logic_error("no such partial update of the study table");
  }
  // The key goes in with the id as the row stores it; the caller's spelling could differ in
  // padding and match no row.
  table.SetIdStudy(*key);
  table.SetExecuNo(execuNo);
  set(table);
  if (!table.Post())
    throw std::runtime_error(("The study row of " + idStudy.trimmed() + " was not written").toStdString());
}

// Zero is returned when no settings can be read, here and in SystemFrequency, so it does not by
// itself show a stored value.
int ProgramBatchSolverData::CableResistanceMethod() {
  const std::optional<tables::SettingsValues> settings = tables::ReadEngineSettings(&study_);
  return settings ? settings->resistanceMethod : 0;
}

int ProgramBatchSolverData::SystemFrequency() {
  const std::optional<tables::SettingsValues> settings = tables::ReadEngineSettings(&study_);
  return settings ? settings->frequency : 0;
}

QString ProgramBatchSolverData::ExecutionTitle(const QString& idStudy, int execuNo) {
  tables::TDBBaseTableStudy& table = *study_.Study;
  return LocateStudyRow(table, idStudy, execuNo) ? table.GetExecuTitle().trimmed() : QString();
}

void ProgramBatchSolverData::MarkExecutionModified(const QString& idStudy, int execuNo) {
  UpdateStudyRow(study_, idStudy, execuNo, 3, [](tables::TDBBaseTableStudy& t) { t.SetTag2(true); });
}

void ProgramBatchSolverData::SetExecutionTimeline(const QString& idStudy, int execuNo, const QString& day) {
  UpdateStudyRow(study_, idStudy, execuNo, 2, [&day](tables::TDBBaseTableStudy& t) {
    t.SetPexalCompatible(QStringLiteral("Y"));
    t.SetPexalTimelineDate(day);
  });
}

bool ProgramBatchSolverData::HasFullDay(const QString& loadId, const QString& day) {
  return historical_.PexalHistoricalLoadData->SelectLoadDayHours(loadId, day);
}

// The query also takes month days, which the one in HasFullDay does not, so readings may come back
// for a day that is not full. The list is empty when the query finds nothing.
QList<double> ProgramBatchSolverData::DayReadings(const QString& loadId, const QString& day) {
  TDBBaseTablePexalHistoricalLoadData& data = *historical_.PexalHistoricalLoadData;
  QList<double> amps;
  if (data.SelectLoadDayHoursOrMonthDays(loadId, day))
    for (; !data.Eof(); data.MoveBy(1)) amps << data.GetAmps();
  return amps;
}

// No value means that the load was not found, which is different from a load whose status is
// blank.
std::optional<QString> ProgramBatchSolverData::LoadStatus(const QString& loadId) {
  TDBBaseTablePexalHistoricalLoadInfo& info = *historical_.PexalHistoricalLoadInfo;
  if (!info.FindLoad(loadId)) return std::nullopt;
  return info.GetStatus().trimmed();
}

void ProgramBatchSolverData::ClearSimulationResults(const QString& day, const QString& idStudy, int execuNo) {
  module_.ClearSimulationResults(day, idStudy, execuNo);
}

QStringList ProgramHistoricalRunStore::DaysFrom(const QString& fromDay) {
  TDBBaseTablePexalHistoricalLoadData& data = *historical_.PexalHistoricalLoadData;
  QStringList days;
  if (data.SelectDaysFrom(QString(), fromDay))
    for (; !data.Eof(); data.MoveBy(1)) days << data.GetMyDateText();
  return days;
}

bool ProgramHistoricalRunStore::AllLoadsInInitiationRun() { return module_.AllLoadsInInitiationRun(); }

bool ProgramHistoricalRunStore::HasLastSimulation() { return historical_.PexalLastSimulationInfo->OpenAll(); }

// The clearing calls share one module method and differ only in how far they narrow it: an empty
// day, an empty study and execution 0 stand for no restriction.
void ProgramHistoricalRunStore::ClearAllResults() { module_.ClearSimulationResults(QString(), QString(), 0); }

void ProgramHistoricalRunStore::ClearExecutionResults(const QString& idStudy, int execuNo) {
  module_.ClearSimulationResults(QString(), idStudy, execuNo);
}

void ProgramHistoricalRunStore::ClearDayResults(const QString& day, const QString& idStudy, int execuNo) {
  module_.ClearSimulationResults(day, idStudy, execuNo);
}

QStringList ProgramHistoricalRunStore::DisconnectedLoadNames() {
  TDBBaseTablePexalHistoricalLoadInfo& info = *historical_.PexalHistoricalLoadInfo;
  QStringList names;
  if (info.SelectAllLoads())
    for (; !info.Eof(); info.MoveBy(1))
      if (info.GetStatus().trimmed() == QStringLiteral("D")) names << LoadName(info);
  return names;
}

bool ProgramHistoricalRunStore::StoreInitialRunData(const QString& day, const QStringList& lines,
                                                    const QStringList& amps, const QStringList& factors) {
  return module_.StoreInitialRunData(day, lines, amps, factors);
}

bool ProgramHistoricalRunStore::ImportDayResults(const QString& fileName, int& count) {
  return module_.ImportDayResults(fileName, count);
}

bool ProgramHistoricalRunStore::Import24hrResults(const QString& fileName, QStringList& initiationLoads,
                                                  QStringList& lines) {
  return module_.Import24hrResults(fileName, initiationLoads, lines);
}

QString ProgramHistoricalRunStore::PutLoadInService(const QString& loadId) {
  TDBBaseTablePexalHistoricalLoadInfo& info = *historical_.PexalHistoricalLoadInfo;
  if (!info.FindLoad(loadId)) return {};
  // The name is read while the table still stands on the found row, before Edit and the new
  // values.
  const QString name = LoadName(info);
  info.Edit();
  info.SetLoadId(loadId);
  info.SetStatus(QStringLiteral("S"));
  info.Post();
  return name;
}

// Keeps a single row: the old content is deleted and posted before the new date is appended. The
// day is read month first, so 02/03/2024 is February 3, unlike the imports, which follow the short
// date format.
void ProgramHistoricalRunStore::SetLastSimulationDate(const QString& day) {
  TDBBaseTablePexalLastSimulationInfo& simulation = *historical_.PexalLastSimulationInfo;
  simulation.Delete();
  simulation.Post();
  simulation.Append();
  simulation.SetLastSimulationDate(DayStart(DayFromMonthFirst(day)));
  simulation.Post();
  simulation.Close();
  simulation.Open();
}

void ProgramHistoricalRunStore::BuildYearAndFinalResults() {
  // Hiding sits in the destructor, so the progress display disappears also when a build throws. An
  // empty show function is passed over.
  struct Shown {
    const std::function<void(bool)>& show;
    explicit Shown(const std::function<void(bool)>& s) : show(s) {
      if (show) show(true);
    }
    ~Shown() {
      if (show) show(false);
    }
  } shown(progress.show);
  // The final results are built only after year rows were found; otherwise the year build has
  // already cleared both tables and there is nothing to total.
  if (module_.BuildYearResults(progress.label, progress.bar)) module_.BuildFinalResults(progress.label, progress.bar);
}

void ProgramHistoricalRunStore::MarkExecutionSolved(const QString& idStudy, int execuNo) {
  UpdateStudyRow(study_, idStudy, execuNo, 3, [](tables::TDBBaseTableStudy& t) { t.SetTag2(false); });
}

}  // namespace velcor::historical
