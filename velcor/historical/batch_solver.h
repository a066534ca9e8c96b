#pragma once
// The batch solver: every execution connected to the historical-load system
// becomes one case of a single deck per day, so one transient and one
// steady-state engine run serve the whole system; the engines' results go
// back into each execution's run folder. Text files only; the database is
// reached through BatchSolverData.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>
#include <stdexcept>

namespace velcor::historical {

// A day that cannot be computed as written: the message names the execution.
class BatchDayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What the solver reads from and writes to the databases.
class BatchSolverData {
 public:
  virtual ~BatchSolverData() = default;
  // CABLERESIS of the settings: 1 IEC 228, else calculated.
  virtual int CableResistanceMethod() = 0;
  // F of the settings, the system frequency in Hz; 0 when none is stored.
  virtual int SystemFrequency() = 0;
  // Empty when the study has no such execution.
  virtual QString ExecutionTitle(const QString& idStudy, int execuNo) = 0;
  // TAG2 "T": the execution counts as modified.
  virtual void MarkExecutionModified(const QString& idStudy, int execuNo) = 0;
  // PEXAL_COMPATIBLE "Y" and PEXAL_TIMELINE_DATE `day`.
  virtual void SetExecutionTimeline(const QString& idStudy, int execuNo, const QString& day) = 0;
  // Exactly 24 readings of the load on the day ("mm/dd/yyyy").
  virtual bool HasFullDay(const QString& loadId, const QString& day) = 0;
  // The AMPS of the load's readings on the day, by time.
  virtual QList<double> DayReadings(const QString& loadId, const QString& day) = 0;
  // The load's STATUS in HISTLOAD_INFO; none when the load is not there.
  virtual std::optional<QString> LoadStatus(const QString& loadId) = 0;
  // The execution's stored results from the day on.
  virtual void ClearSimulationResults(const QString& day, const QString& idStudy, int execuNo) = 0;
};

// An execution of the run: IDSTUDY, EXECUNO, EXECUTITLE and the timeline
// date ("-" when none) joined by "|".
struct RunEntry {
  QString idStudy;
  int execuNo = 0;
  QString title;
  QString timeline;

  static RunEntry Parse(const QString& text);
  QString Text() const;
  // IDSTUDY and EXECUNO joined by "|", as the excluded list holds them.
  QString Key() const;
};

class TBatchSolver {
 public:
  // `programFolder` holds the run folders; the deck and the engines' results
  // are in `deckFolder`. Both end with a separator.
  TBatchSolver(BatchSolverData& data, QString programFolder, QString deckFolder);

  QString RunFolder(const RunEntry& entry) const;

  // Refused entries are removed from the run list and marked modified;
  // returns how many.
  int CheckExecutionInputFiles(QStringList& runList, QStringList& messages);
  static bool ExecutionInputFilesExist(const QString& runFolder, int cableResistanceMethod);

  // D8P and D9P of the day. Executions using a load without 24 readings are
  // dropped from the day list and excluded, with two log lines. `peakAmps`
  // and `cableOwners` (the execution's title) get one entry per cable. False
  // with `message` when a load is missing from HISTLOAD_INFO.
  bool WriteHistoricalLoadCurves(QStringList& dayList, QStringList& excluded, QString& message, QStringList& log,
                                 const QString& day, QStringList& peakAmps, QStringList& cableOwners);
  // Peak of the day's readings (-999.9 when none) and each reading as
  // "<per unit>|1.0".
  void ReadLoadDayReadings(const QString& loadId, const QString& day, double& peak, QStringList& perUnit);
  // The title record of the load in the run folder's "d9p.txt"; empty when none.
  static QString FindLoadCurveTitle(const QString& runFolder, const QString& loadId);

  // The day's deck from the run folders, with the settings' frequency in
  // "SETTINGS.ASC". Throws core::FileIoError naming a source that is missing
  // or a copy that fails.
  void GatherBatchInputFiles(const QStringList& dayList, QStringList& lastHourLines, bool firstDay,
                             QStringList& ampacities);
  // Rewrites the load factors of "d10p.txt" as peak / ampacity per cable;
  // returns the factors. Throws BatchDayError on a zero ampacity or lists
  // not matching the day's cables.
  QStringList SetNextDayScalingFactors(const QStringList& ampacities, const QStringList& peakAmps,
                                       const QStringList& cableOwners);
  // Backs up D1PC and D2PC and turns the deck into the steady-state
  // ampacity deck of unequally loaded cables at the last hour's temperatures.
  void PrepareIntermediateCalculation(const QStringList& lastHourLines);
  // "sra_amp.dat" into each execution's "sra_amp_run.txt" and the D2PC.
  void SplitBatchAmpacityResults(QStringList& ampacities);
  // Each execution's next day: its timeline, "d1pc_run.txt" and "d2pc_run.txt".
  void AdvanceExecutionsToNextDay(QStringList& runList, QStringList& dayList, const QString& day);

  QStringList SelectExecutionsForDay(const QString& day, const QStringList& runList, const QStringList& excluded);
  static QString EarliestTimelineDate(const QStringList& runList);
  static void ExcludeExecutionsBehindDate(const QString& startDay, const QStringList& runList, QStringList& excluded);

  // The deck file of the name in the deck folder, whatever the case of the
  // name the engines gave it.
  QString DeckFile(const QString& name) const;

 private:
  // The engines read the frequency from the deck folder's "SETTINGS.ASC",
  // which the last deck written there left (a connection's, maybe at a
  // frequency changed since): its frequency becomes the settings' one, its
  // units letter, that of the decks, stays.
  void WriteSettingsFrequency();

  BatchSolverData& data_;
  QString programFolder_;
  QString deckFolder_;
};

}  // namespace velcor::historical
