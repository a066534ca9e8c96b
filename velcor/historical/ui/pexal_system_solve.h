#pragma once
// The "&Solve..." command of the historical-load page: the refusals, the
// solve dialog, the confirmation, the day-by-day run and its summary. The
// page's controls come in as choices; what the page shows afterwards goes
// back in the outcome.

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <functional>

#include "velcor/historical/historical_day_run.h"

class QWidget;

namespace velcor::tables {
class TDBBaseTableStudy;
}

namespace velcor::historical {

struct PexalLaunchChoices {
  bool modifiedLabelVisible = false;  // the red label of executions to compute again
  bool solveOnlyNotSolved = true;
  bool startDateChecked = false;
  QString startDate;                  // the start-date list's text
  bool batchMode = false;             // started with "/pexal"
  bool startedMinimized = false;
};

struct PexalSolveServices {
  tables::TDBBaseTableStudy* study = nullptr;
  BatchSolverData* data = nullptr;
  HistoricalRunStore* store = nullptr;
  HistoricalEngineRunner* engines = nullptr;
  QString programFolder;  // with a trailing separator
  QString deckFolder;     // with a trailing separator
  // Loads the log into the navigator's messages and shows the error count.
  std::function<void(int errors, const QString& logFile)> showSolveLogSummary;
  // The page's period check before a run: its first and last days follow
  // the recorded data when they differ; gives the last day ("mm/dd/yyyy").
  std::function<QString()> checkHistoricalPeriod;
  // The page's load list again, its selection kept: loads went in service.
  std::function<void()> refreshLoadList;
  // The page after a run: the tree and status of the selected load.
  std::function<void()> refreshPage;
  // After the engine runs: a minimized main window back, with the navigator.
  std::function<void()> restoreMainWindow;
  // A connected execution's run folder written again from what is saved;
  // false when it could not be.
  std::function<bool(const QString& idStudy, int execuNo)> regenerateExecution;
  QWidget* parent = nullptr;
};

enum class PexalSolveEnd {
  Refused,    // a warning shown; nothing changed
  Declined,   // the launch was not confirmed
  Cancelled,  // the dialog was cancelled
  Ran,        // the run reached its end (or stopped early with its log)
};

struct PexalSolveOutcome {
  PexalSolveEnd end = PexalSolveEnd::Refused;
  HistoricalRunResult result;
  // Connected executions still marked modified, for the red label; -1
  // when the label stays as it was.
  int modifiedCount = -1;
};

PexalSolveOutcome PexalSystemSolve(const PexalLaunchChoices& choices, PexalSolveServices& services);

// "PexalCalcReport_<m>-<d>-<yyyy> <time>.log", the time's ":" as "-".
QString PexalCalcReportName(const QDateTime& at);

}  // namespace velcor::historical
