#pragma once
// The day-by-day run of the historical-load simulation, without widgets:
// for each day with recorded loads, one batch deck for every connected
// execution due that day, the transient engine over the day, its results
// stored, an intermediate steady-state calculation for the next day's
// scaling factors, and each execution moved on to the next day. The engines
// run behind HistoricalEngineRunner (the solve meter's local mode in the
// program), the historical-load database behind HistoricalRunStore.

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>

#include "velcor/historical/batch_solver.h"

namespace velcor::historical {

class HistoricalEngineRunner {
 public:
  enum class Engine { Transient, SteadyState };
  enum class Outcome {
    Ended,
    Stopped,  // Stop pressed during the run
    Failed,   // the engine ended with an error: its results are no results
  };
  virtual ~HistoricalEngineRunner() = default;
  virtual Outcome Run(Engine engine, const QString& caption, bool minimizeOnStart) = 0;
  // The meter was minimized when it last closed.
  virtual bool LeftMinimized() const = 0;
};

class HistoricalRunStore {
 public:
  virtual ~HistoricalRunStore() = default;
  // Days with readings ("mm/dd/yyyy"), ascending, from `fromDay` on (all without).
  virtual QStringList DaysFrom(const QString& fromDay) = 0;
  virtual bool AllLoadsInInitiationRun() = 0;
  virtual bool HasLastSimulation() = 0;
  // Every result and load status; or one execution's results and loads.
  virtual void ClearAllResults() = 0;
  virtual void ClearExecutionResults(const QString& idStudy, int execuNo) = 0;
  // One execution's results from the day on.
  virtual void ClearDayResults(const QString& day, const QString& idStudy, int execuNo) = 0;
  // Names (LOAD_ID when unnamed) of the disconnected loads, by name.
  virtual QStringList DisconnectedLoadNames() = 0;
  virtual bool StoreInitialRunData(const QString& day, const QStringList& lines, const QStringList& amps,
                                   const QStringList& factors) = 0;
  virtual bool ImportDayResults(const QString& fileName, int& count) = 0;
  virtual bool Import24hrResults(const QString& fileName, QStringList& initiationLoads, QStringList& lines) = 0;
  // STATUS "S"; the load's name (LOAD_ID when unnamed), empty when not found.
  virtual QString PutLoadInService(const QString& loadId) = 0;
  virtual void SetLastSimulationDate(const QString& day) = 0;
  virtual void BuildYearAndFinalResults() = 0;
  // TAG2 "F".
  virtual void MarkExecutionSolved(const QString& idStudy, int execuNo) = 0;
};

struct HistoricalRunOptions {
  bool allLoads = false;        // "Solve for all loads": every result computed again
  bool allExecutions = true;    // else the selected modified executions
  QString startDay;             // "mm/dd/yyyy" chosen on the page; empty: from the timelines
  bool minimizeOnStart = false;
  QString lastDataDay;          // the page's end date of the historical data, for the log
};

struct HistoricalRunResult {
  int errorCount = 0;
  int daysCalculated = 0;
  bool stopped = false;
  // The day loop was reached: no refusal before it.
  bool daysStarted = false;
  QString startingDay;
  QString logFile;
};

class THistoricalDayRun {
 public:
  // Deck and engine results in `deckFolder`; "SolvePexalSystem.log" there too.
  THistoricalDayRun(TBatchSolver& solver, HistoricalEngineRunner& engines, HistoricalRunStore& store,
                    QString deckFolder);

  // `runList` is checked already (CheckExecutionInputFiles): `messages`
  // are its lines and `refused` its count; refused executions stop the run
  // before any day.
  HistoricalRunResult Run(const HistoricalRunOptions& options, QStringList runList, const QStringList& messages,
                          int refused);

  static const QString kLogName;
  // After a day put loads from their initiation run in service.
  std::function<void()> LoadsPutInService;

 private:
  void Log(const QString& line);
  void Logs(const QStringList& lines);
  // False when the run ended on this day.
  bool CalculateDay(const QString& day, int index, const HistoricalRunOptions& options);
  // Removes the engine's result files; after the run they must be there again.
  bool EngineRunOk(HistoricalEngineRunner::Engine engine, const QString& caption, bool minimize,
                   const QStringList& results);
  void EndOfRun();

  TBatchSolver& solver_;
  HistoricalEngineRunner& engines_;
  HistoricalRunStore& store_;
  QString deckFolder_;
  QFile log_;
  HistoricalRunResult result_;
  QStringList runList_;
  QStringList dayList_;
  QStringList excluded_;
  QStringList peakAmps_, cableOwners_, lastHourLines_, ampacities_, factors_;
  QString processingDay_;
  QDateTime started_;
  HistoricalRunOptions options_;
};

}  // namespace velcor::historical
