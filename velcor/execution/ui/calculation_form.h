#pragma once
// TCalculationForm: the single window that starts an engine through its batch
// file and waits for its end, then hands the deck status to the result reader
// of the execution window that asked for the run. It is shown modally for an
// interactive solve (the run starts when it is activated), used hidden for
// batch and short-circuit runs (callers wait until Tag returns to 0), and armed
// for the optimiser without being shown.
//
// The end of a run is the end of the started program, learnt when it comes
// (the program's end handle) so the results show at once; the timer draws the
// progress, holds the time-out and tests for the end now and then, which is
// all there is where the system gives no end handle. Stop ends the program. Whether the run succeeded is the reader's matter
// (the console-output file, CheckConsoleOutput).

#include <chrono>
#include <random>

#include <QDialog>
#include <QElapsedTimer>

#include "platform/os/process.h"

class QLabel;
class QPushButton;
class QSocketNotifier;
class QTimer;

namespace platform::ui {
class CanvasWidget;
}

namespace velcor::execution {

class EngineRunHost;
class EngineRunResultWindow;

class TCalculationForm : public QDialog {
  Q_OBJECT

 public:
  explicit TCalculationForm(QWidget* parent = nullptr);
  ~TCalculationForm() override;

  void SetHost(EngineRunHost* host) { host_ = host; }

  void SetExecutionForm(EngineRunResultWindow* window);
  void SetRunDirectory(const QString& folder) { runDirectory_ = folder; }
  void SetDeckStatus(int status) { deckStatus_ = status; }
  void SelectTransientEngine();
  void SelectSteadyStateEngine();
  // A hidden caller sets this before StartEngineRun and waits for Tag 0.
  void SetHiddenRun(bool hidden) { hiddenRun_ = hidden; }
  bool IsHiddenRun() const { return hiddenRun_; }

  void StartEngineRun();
  void StartOptimizer();

  // How long a run may take before its program is ended.
  void SetRunTimeout(std::chrono::milliseconds timeout) { runTimeout_ = timeout; }
  std::chrono::milliseconds RunTimeout() const { return runTimeout_; }
  bool IsRunning() const { return running_; }
  bool StopRequested() const { return stopRequested_; }

  // 1 while a hidden run is under way.
  int Tag = 0;

  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* StudyLabel = nullptr;
  QLabel* ExecutionLabel = nullptr;
  QPushButton* CancelButton = nullptr;
  QTimer* Timer1 = nullptr;

 public slots:
  void CancelButtonClick();
  void Timer1Timer();
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void FormCreate();
  void FormShow();
  void FormActivate();
  void DrawRandomDigit();
  bool ProgramHasEnded();
  void WatchProgramEnd();
  void StopWatchingProgramEnd();
  void ProgramEndSignalled();
  void EndEngineRun();
  void EndOptimizerRun();
  QString CurrentUserId() const;
  bool IsDebugMode() const;

  EngineRunHost* host_ = nullptr;
  EngineRunResultWindow* resultWindow_ = nullptr;
  QString runDirectory_;
  int deckStatus_ = 0;
  bool transientSelected_ = false;
  bool optimizerMode_ = false;
  QString optimizerEndMarker_;
  bool hiddenRun_ = false;
  bool stopRequested_ = false;
  int tickCount_ = 0;

  bool running_ = false;
  platform::os::Process program_;
  QSocketNotifier* programEnd_ = nullptr;
  QElapsedTimer runClock_;
  std::chrono::milliseconds runTimeout_{std::chrono::hours(4)};
  platform::ui::CanvasWidget* digitArea_ = nullptr;
  std::mt19937 random_;
};

}  // namespace velcor::execution
