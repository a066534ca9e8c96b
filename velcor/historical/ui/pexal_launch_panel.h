#pragma once
// The "Launch simulation" controls of the historical-load page and their
// "&Solve..." command in the running program.

#include <QtWidgets/QWidget>
#include <memory>

#include "velcor/historical/historical_run_services.h"
#include "velcor/historical/ui/pexal_system_solve.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace velcor::historical {

class TPexalSystemPage;

class TPexalLaunchPanel : public QWidget {
  Q_OBJECT
 public:
  explicit TPexalLaunchPanel(QWidget* parent = nullptr);

  PexalLaunchChoices Choices() const;
  // The red label: hidden below 1.
  void ApplyModifiedCount(int count);
  // PexalLaunchStartCalculationAtDateCBClick: each timeline of the connected
  // executions once ("-" for one never calculated), sorted, the first selected.
  void FillStartDates(const QStringList& connectedExecutions);

  QRadioButton* PexalLaunchSolveOnlyLoadsNotSolvedRB;
  QRadioButton* PexalLaunchSolveForAllLoadsRB;
  QCheckBox* PexalLaunchStartCalculationAtDateCB;
  QComboBox* PexalLauchStartCalculateAtDateCB;
  QLabel* PexalLaunchSolveForAllLoadsInfoLabel;
  QPushButton* PexalSystemSolveButton;
  bool batchMode = false;
  bool startedMinimized = false;
};

// Puts the panel on the page's "Launch simulation" tab and runs its command
// on the program's study engine, historical-load data module and deck
// folder, keeping the page in step. The program wires the solve meter, the
// navigator's summary and its progress panel; a solve before that fails
// loudly.
class WiredPexalLaunch {
 public:
  explicit WiredPexalLaunch(TPexalSystemPage& page);
  ~WiredPexalLaunch();
  TPexalLaunchPanel* Panel() const { return panel_; }
  HistoricalEngineRunner* engines = nullptr;  // the solve meter
  std::function<void(int errors, const QString& logFile)> showSolveLogSummary;
  // The navigator's progress panel while the year and final results are built.
  ResultsBuildProgress resultsProgress;

  PexalSolveOutcome Solve();

 private:
  TPexalSystemPage& page_;
  TPexalLaunchPanel* panel_;
};

}  // namespace velcor::historical
