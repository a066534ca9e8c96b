#pragma once
// The batch solver's and the day-by-day run's database sides in the running
// program: the study rows and settings of the study database, and the
// historical-load tables and data module.

#include <functional>

#include "velcor/historical/batch_solver.h"
#include "velcor/historical/historical_day_run.h"

class QLabel;
class QProgressBar;

namespace velcor::tables {
class TDBBaseEngine;
class TDBBaseTableStudy;
}

namespace velcor::historical {

class TTovoPexalDataModule;

class ProgramBatchSolverData : public BatchSolverData {
 public:
  ProgramBatchSolverData(tables::TDBBaseEngine& study, tables::TDBBaseEngine& historical, TTovoPexalDataModule& module)
      : study_(study), historical_(historical), module_(module) {}

  int CableResistanceMethod() override;
  int SystemFrequency() override;
  QString ExecutionTitle(const QString& idStudy, int execuNo) override;
  void MarkExecutionModified(const QString& idStudy, int execuNo) override;
  void SetExecutionTimeline(const QString& idStudy, int execuNo, const QString& day) override;
  bool HasFullDay(const QString& loadId, const QString& day) override;
  QList<double> DayReadings(const QString& loadId, const QString& day) override;
  std::optional<QString> LoadStatus(const QString& loadId) override;
  void ClearSimulationResults(const QString& day, const QString& idStudy, int execuNo) override;

 private:
  tables::TDBBaseEngine& study_;
  tables::TDBBaseEngine& historical_;
  TTovoPexalDataModule& module_;
};

// Where the year and final results report while they are built: the label
// and bar they step, shown by `show(true)` and hidden again by `show(false)`.
struct ResultsBuildProgress {
  QLabel* label = nullptr;
  QProgressBar* bar = nullptr;
  std::function<void(bool shown)> show;
};

class ProgramHistoricalRunStore : public HistoricalRunStore {
 public:
  ProgramHistoricalRunStore(tables::TDBBaseEngine& study, tables::TDBBaseEngine& historical,
                            TTovoPexalDataModule& module)
      : study_(study), historical_(historical), module_(module) {}

  QStringList DaysFrom(const QString& fromDay) override;
  bool AllLoadsInInitiationRun() override;
  bool HasLastSimulation() override;
  void ClearAllResults() override;
  void ClearExecutionResults(const QString& idStudy, int execuNo) override;
  void ClearDayResults(const QString& day, const QString& idStudy, int execuNo) override;
  QStringList DisconnectedLoadNames() override;
  bool StoreInitialRunData(const QString& day, const QStringList& lines, const QStringList& amps,
                           const QStringList& factors) override;
  bool ImportDayResults(const QString& fileName, int& count) override;
  bool Import24hrResults(const QString& fileName, QStringList& initiationLoads, QStringList& lines) override;
  QString PutLoadInService(const QString& loadId) override;
  void SetLastSimulationDate(const QString& day) override;
  void BuildYearAndFinalResults() override;
  void MarkExecutionSolved(const QString& idStudy, int execuNo) override;

  ResultsBuildProgress progress;

 private:
  tables::TDBBaseEngine& study_;
  tables::TDBBaseEngine& historical_;
  TTovoPexalDataModule& module_;
};

// One partial update of a study row, keyed by its id as stored (the row is
// located first, by the id as given, trimmed or padded); nothing when there
// is no such row.
void UpdateStudyRow(tables::TDBBaseEngine& study, const QString& idStudy, int execuNo, int part,
                    const std::function<void(tables::TDBBaseTableStudy&)>& set);

}  // namespace velcor::historical
