#pragma once
// The historical-load data module: the session of the historical-load
// database with the components of its eight tables, and the operations
// that move data between that database, the local study database (the
// historical load, shape and day-portion tables) and the run folders of the
// day-by-day simulation. Start-up creates it disconnected; only Logon
// connects it.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <stdexcept>

#include "platform/sql/oracle_query.h"
#include "platform/sql/oracle_session.h"
#include "velcor/oracle/oracle_data_modules.h"

class QLabel;
class QProgressBar;

namespace velcor::tables {
class TDBBaseEngine;
}

namespace velcor::historical {

// A result file line that is no result: its number (from 1) and why.
class HistoricalImportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TTovoPexalDataModule {
 public:
  TTovoPexalDataModule();
  ~TTovoPexalDataModule();
  TTovoPexalDataModule(const TTovoPexalDataModule&) = delete;
  TTovoPexalDataModule& operator=(const TTovoPexalDataModule&) = delete;

  platform::sql::OracleSession MainSession{QStringLiteral("HistoricalLoadSession")};
  platform::sql::OracleQuery OracleQuery{MainSession};
  // By table: "HistoricalLoad", "HistoricalLoadInfo", "LastSimulationInfo",
  // "ResultsPerLoadsPerCablesPerDay", "ResultsPerLoadsPerCablesPerYear",
  // "FinalResultsPerLoadsPerCables", "InitialRunDataPerLoadsPerCables",
  // "Complete24hrResultsPerLoadsPerCablesPerDay".
  oracle::TOracleTableComponents& Components(const QString& table) const { return tables_[table]; }

  // What the module works with. The engines default to the program's
  // historical-load engine and current engine (failing when there is no
  // application data object); the logon dialog and the current user must be
  // wired before a logon.
  std::function<tables::TDBBaseEngine*()> HistoricalEngine;
  std::function<tables::TDBBaseEngine*()> StudyEngine;
  std::function<bool(platform::sql::OracleSession&)> AskLogon;
  std::function<void(const QString&)> SetCurrentUserId;
  std::function<QString()> ProgramFolder;

  // The registry's user and database; silent: connected as they are (the
  // password from the client's password file, a refusal raised to the
  // caller), else through the logon dialog. No password is ever stored.
  bool Logon(bool silent);
  void CloseTables();

  // Writes one day (or the week from it) of recorded loads into the
  // historical load, shape and day-portion tables of the study database.
  // FirstDay is "mm/dd/yyyy". Returns 0.
  int ExtractHistoricalLoads(const QString& firstDay, bool week, QProgressBar* bar, QLabel* label);
  // The recorded loads of the last extraction that no library load stands
  // for (a load whose key is the LOAD_ID, with a day portion): they are not
  // extracted, so the page cannot list them.
  QStringList LoadsLeftOutOfExtraction;

  // Day in the short date format. Day, study and execution: the execution's
  // results from Day on; Day alone: every execution's from Day on (keeping
  // the initial-run values that start Day); a study alone: its loads back
  // to "I" and the execution's results; neither: every load back to "I" and
  // every result.
  void ClearSimulationResults(const QString& day, const QString& idStudy, int execuNo);

  // The day's exposure report: one result row per line until the first
  // blank one, lines of loads in "I" skipped. All of the file or nothing:
  // a refused row gives False, a malformed line HistoricalImportError; count
  // is the rows stored.
  bool ImportDayResults(const QString& fileName, int& count);
  // The day's hourly temperatures: a row per line of a load not in "I" (the
  // loads in "I" listed once in initiationLoads), an initial-data line per
  // line in `lines` and in the "initdata_run.txt" of its execution's run
  // folder. All of the file or nothing, as ImportDayResults.
  bool Import24hrResults(const QString& fileName, QStringList& initiationLoads, QStringList& lines);
  // One initial-run row per entry of `lines` with the same entry of amps and
  // factors; an entry that is no number raises HistoricalImportError.
  bool StoreInitialRunData(const QString& day, const QStringList& lines, const QStringList& amps,
                           const QStringList& factors);

  // Every year and final row; the year rows from the per-day rows, then the
  // final rows from the year rows (False when there is nothing to build from).
  void ClearYearAndFinalResults();
  bool BuildYearResults(QLabel* label, QProgressBar* bar);
  bool BuildFinalResults(QLabel* label, QProgressBar* bar);

  // Every load back to "I", and no last simulation date.
  void ResetAllLoads();
  // No load is "S" or "D" (also with no load at all).
  bool AllLoadsInInitiationRun();
  bool AnyLoadInService();

 private:
  tables::TDBBaseEngine& Historical() const;
  tables::TDBBaseEngine& Study() const;
  QString RunFolder(const QString& idStudy, int execuNo) const;
  // The load's status back to "I".
  void SetInitiationStatus(const QString& loadId);
  // The load is recorded with the status "I".
  bool InInitiationRun(const QString& loadId);

  oracle::TOracleComponentSet tables_;
};

// The program's instance; nullptr outside Create ... Free.
extern TTovoPexalDataModule* TovoPexalDataModule;
void CreateTovoPexalDataModule();
void FreeTovoPexalDataModule();

}  // namespace velcor::historical
