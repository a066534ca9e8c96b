#include "velcor/execution/ui/calculation_form.h"

#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/ui/canvas_widget.h"
#include "platform/ui/cursors.h"
#include "platform/ui/help_key.h"
#include "platform/ui/message_service.h"
#include "velcor/core/folders.h"
#include "velcor/core/help_contexts.h"
#include "velcor/execution/deck_file.h"
#include "velcor/execution/deck_folder.h"
#include "velcor/execution/engine_run_owner.h"
#include "velcor/execution/engine_start.h"

namespace velcor::execution {

namespace {

constexpr int kDesignTimerInterval = 5000;  // ms, until an engine run sets its own
constexpr int kRunTimerInterval = 100;
constexpr int kTicksBetweenEndTests = 10;
constexpr std::uint32_t kRandomColourLimit = 250000;
constexpr char kCaption[] = "Calculation in progress...";
// The modal results a solving caller tests: Cancel stops at the next execution.
constexpr int kModalResultOk = 1;
constexpr int kModalResultCancel = 2;

}  // namespace

TCalculationForm::TCalculationForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setWindowTitle(kCaption);
  setToolTip(kCaption);
  setModal(true);
  platform::ui::SetHelpContext(*this, core::help::kRunWindow);
  platform::ui::SetWindowCursor(this, platform::ui::CursorHourGlass);

  auto* topPanel = new QWidget(this);
  auto* topLayout = new QVBoxLayout(topPanel);
  auto* studyRow = new QHBoxLayout;
  Label1 = new QLabel("Study title:", topPanel);
  StudyLabel = new QLabel(topPanel);
  studyRow->addWidget(Label1);
  studyRow->addWidget(StudyLabel, 1);
  auto* executionRow = new QHBoxLayout;
  Label2 = new QLabel("Execution:", topPanel);
  ExecutionLabel = new QLabel(topPanel);
  executionRow->addWidget(Label2);
  executionRow->addWidget(ExecutionLabel, 1);
  topLayout->addLayout(studyRow);
  topLayout->addLayout(executionRow);

  digitArea_ = new platform::ui::CanvasWidget(this);
  digitArea_->setMinimumSize(360, 120);

  auto* bottomPanel = new QWidget(this);
  auto* bottomLayout = new QHBoxLayout(bottomPanel);
  CancelButton = new QPushButton("&Stop", bottomPanel);
  CancelButton->setToolTip("Stop at next execution to be calculated");
  bottomLayout->addStretch(1);
  bottomLayout->addWidget(CancelButton);
  bottomLayout->addStretch(1);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(topPanel);
  layout->addWidget(digitArea_, 1);
  layout->addWidget(bottomPanel);

  Timer1 = new QTimer(this);
  Timer1->setInterval(kDesignTimerInterval);
  connect(Timer1, &QTimer::timeout, this, &TCalculationForm::Timer1Timer);
  connect(CancelButton, &QPushButton::clicked, this, &TCalculationForm::CancelButtonClick);
  FormCreate();
}

// A program still running when the window goes is left to finish; nothing
// here stops it, and its results land in its folder as usual.
TCalculationForm::~TCalculationForm() { StopWatchingProgramEnd(); }

void TCalculationForm::FormCreate() {
  runDirectory_.clear();
  hiddenRun_ = true;
  SelectTransientEngine();
}

void TCalculationForm::SetExecutionForm(EngineRunResultWindow* window) {
  resultWindow_ = window;
  runDirectory_.clear();
}

void TCalculationForm::SelectTransientEngine() {
  transientSelected_ = true;
  optimizerMode_ = false;
}

void TCalculationForm::SelectSteadyStateEngine() {
  transientSelected_ = false;
  optimizerMode_ = false;
}

QString TCalculationForm::CurrentUserId() const { return host_ ? host_->CurrentUserId() : QString(); }

bool TCalculationForm::IsDebugMode() const { return host_ && host_->IsDebugMode(); }

void TCalculationForm::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
}

void TCalculationForm::FormShow() { hiddenRun_ = false; }

void TCalculationForm::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

void TCalculationForm::FormActivate() {
  // Coming back to the window during its own run (after a message box) starts nothing.
  if (hiddenRun_ || running_) return;
  CancelButton->setEnabled(host_ && host_->CountSolvableExecutions() > 1);
  digitArea_->GetCanvas().Brush().color = palette().color(QPalette::Button);
  digitArea_->Repaint();
  random_.seed(static_cast<std::mt19937::result_type>(QDateTime::currentMSecsSinceEpoch()));
  StartEngineRun();
}

void TCalculationForm::StartEngineRun() {
  // From here on the run is under way: the window coming back to the front
  // after the debug-mode boxes starts no second one.
  running_ = true;
  if (hiddenRun_) Tag = 1;
  stopRequested_ = false;
  tickCount_ = 0;
  Timer1->setInterval(kRunTimerInterval);
  platform::ui::SetScreenCursor(platform::ui::CursorHourGlass);

  QString runFolder;
  try {
    runFolder = EngineRunFolder(runDirectory_, CurrentUserId());
  } catch (const DeckFileError& error) {
    // No folder to run in: the run ends at the first test, and the reader reports it.
    platform::ui::ShowMessageText(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok,
                                  QString::fromStdString(error.what()));
    program_ = platform::os::Process();
    runClock_.start();
    platform::ui::SetScreenCursor(platform::ui::CursorDefault);
    Timer1->start();
    return;
  }
  DeleteEngineOutputFiles(runFolder);
  QDir::setCurrent(runFolder);

  EngineRunChoice choice;
  choice.transient = transientSelected_;
  choice.runDirectory = runDirectory_;
  choice.hasResultWindow = resultWindow_ != nullptr;
  choice.debugMode = IsDebugMode();
  const EngineCommand command = BuildEngineCommand(choice);
  if (choice.debugMode) {
    using platform::ui::MessageButtons;
    using platform::ui::MessageKind;
    platform::ui::ShowMessageText(MessageKind::Plain, MessageButtons::Ok, "Current directory: " + runFolder);
    platform::ui::ShowMessageText(MessageKind::Plain, MessageButtons::Ok, command.CommandLine());
  }
  // A program that cannot start ends the run at the first test: the reader
  // then finds no console output and reports the failure.
  StopWatchingProgramEnd();
  program_.Start(command.ProcessStart(runFolder));
  WatchProgramEnd();
  runClock_.start();

  platform::ui::SetScreenCursor(platform::ui::CursorDefault);
  if (!hiddenRun_) {
    raise();
    activateWindow();
  }
  Timer1->start();
}

void TCalculationForm::StartOptimizer() {
  hiddenRun_ = false;
  optimizerMode_ = true;
  transientSelected_ = false;
  running_ = true;
  // The deck for this folder was just written, so its user id names a folder.
  const QString folder = DeckFolder(CurrentUserId());
  QDir::setCurrent(folder);
  optimizerEndMarker_ = folder + "rovalin.dat";
  platform::ui::SetScreenCursor(platform::ui::CursorHourGlass);
  Timer1->start();
  StopWatchingProgramEnd();
  program_.Start(OptimizerStart(folder));
  WatchProgramEnd();
  runClock_.start();
  platform::ui::SetScreenCursor(platform::ui::CursorDefault);
}

void TCalculationForm::CancelButtonClick() {
  stopRequested_ = true;
  if (running_ && program_.IsRunning()) program_.Stop();
}

void TCalculationForm::reject() {
  // Escape does not close the window while it waits for an engine.
  if (!running_) QDialog::reject();
}

bool TCalculationForm::ProgramHasEnded() {
  if (!program_.IsStarted() || !program_.IsRunning()) return true;
  if (runClock_.elapsed() < runTimeout_.count()) return false;
  program_.Stop();
  return true;
}

void TCalculationForm::WatchProgramEnd() {
  if (!program_.IsStarted() || program_.EndHandle() < 0) return;
  programEnd_ = new QSocketNotifier(program_.EndHandle(), QSocketNotifier::Read, this);
  connect(programEnd_, &QSocketNotifier::activated, this, &TCalculationForm::ProgramEndSignalled);
}

// Disabled at once, since the handle closes with the next start; deleted later,
// since this may run inside its own signal.
void TCalculationForm::StopWatchingProgramEnd() {
  if (!programEnd_) return;
  programEnd_->setEnabled(false);
  programEnd_->deleteLater();
  programEnd_ = nullptr;
}

void TCalculationForm::ProgramEndSignalled() {
  if (!running_ || !ProgramHasEnded()) return;
  StopWatchingProgramEnd();
  if (optimizerMode_)
    EndOptimizerRun();
  else
    EndEngineRun();
}

void TCalculationForm::DrawRandomDigit() {
  std::uniform_int_distribution<int> digit(0, 8);
  std::uniform_int_distribution<int> x(0, std::max(0, width() - 1));
  std::uniform_int_distribution<int> y(0, std::max(0, height() - 1));
  std::uniform_int_distribution<std::uint32_t> colour(0, kRandomColourLimit - 1);
  platform::ui::Canvas& canvas = digitArea_->GetCanvas();
  canvas.Font().color = platform::ui::ColorFromWindowsValue(colour(random_));
  canvas.TextOut(x(random_), y(random_), QString::number(digit(random_)));
}

void TCalculationForm::Timer1Timer() {
  if (optimizerMode_) {
    if (ProgramHasEnded()) EndOptimizerRun();
    return;
  }
  if (tickCount_ < kTicksBetweenEndTests) {
    if (!hiddenRun_) DrawRandomDigit();
    ++tickCount_;
    return;
  }
  if (ProgramHasEnded())
    EndEngineRun();
  else
    tickCount_ = 0;
}

void TCalculationForm::EndEngineRun() {
  StopWatchingProgramEnd();
  Timer1->stop();
  running_ = false;
  if (resultWindow_) resultWindow_->ReadCalculationResults(deckStatus_);
  if (hiddenRun_) {
    if (resultWindow_) resultWindow_->RedrawCables();
    Tag = 0;
  } else {
    done(stopRequested_ ? kModalResultCancel : kModalResultOk);
  }
}

void TCalculationForm::EndOptimizerRun() {
  StopWatchingProgramEnd();
  Timer1->stop();
  running_ = false;
  // An optimiser that ended without its result file has nothing to read, but
  // the window's optimiser buttons come back either way.
  // A program ended by a signal has no exit status of its own: it failed.
  if (resultWindow_ && program_.IsStarted()) resultWindow_->SetOptimizerExitCode(program_.ExitCode().value_or(-1));
  if (resultWindow_ && core::FileExists(optimizerEndMarker_)) resultWindow_->ReadOptimizerResults(deckStatus_);
  if (resultWindow_) resultWindow_->EnableOptimizerButtons();
  platform::ui::SetScreenCursor(platform::ui::CursorDefault);
}

}  // namespace velcor::execution
