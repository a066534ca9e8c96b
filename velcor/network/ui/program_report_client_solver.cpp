#include "velcor/network/ui/program_report_client_solver.h"

#include <QLabel>
#include <QPointer>
#include <QTreeWidget>
#include <QWidget>
#include <memory>

#include "velcor/core/ui/velcor_form.h"
#include "velcor/execution/engine_start.h"
#include "velcor/execwindow/engine_status.h"

namespace velcor::network {
namespace {

constexpr int kWindowOffset = 5;
constexpr int kWindowWidthLoss = 25;
constexpr int kWindowHeight = 300;

// The main window's study label names the network while the run lasts.
class StudyLabelDuringRun {
 public:
  explicit StudyLabelDuringRun(const QString& network)
      : label_(core::VelcorForm ? core::VelcorForm->StudyLabel : nullptr) {
    if (!label_) return;
    label_->hide();
    label_->setText(network);
  }
  ~StudyLabelDuringRun() {
    if (!label_) return;
    label_->show();
    label_->clear();
  }
  StudyLabelDuringRun(const StudyLabelDuringRun&) = delete;
  StudyLabelDuringRun& operator=(const StudyLabelDuringRun&) = delete;

 private:
  QLabel* label_;
};

}  // namespace

execwindow::TExecutionFormArguments ReportSolveArguments(const TReportClientSolve& solve, QTreeWidgetItem* node) {
  execwindow::TExecutionFormArguments arguments;
  arguments.TreeNode = node;
  arguments.StudyTitle = solve.NetworkName;
  arguments.StudyId = solve.IdStudy;
  arguments.Comments = solve.BatchText;
  arguments.ExecutionNumber = solve.ExecuNo;
  arguments.ModeOverride = solve.RunType;
  arguments.SectionId = solve.SectionId;
  arguments.ContingencyId = solve.ContingencyId;
  arguments.NetworkAnalysisKind = solve.Initiation;
  arguments.BatchMode = true;
  arguments.ContingencyList = solve.Values;
  return arguments;
}

QString TProgramReportClientSolver::Solve(const TReportClientSolve& solve) {
  QString failure;
  SolveInHiddenWindow(owner_, ReportSolveArguments(solve, tree_.currentItem()), solve.Caption, solve.NetworkName,
                      [&failure](execwindow::TExecutionForm& window) {
                        failure = execwindow::EngineRunFailure(window.WorkFolder(), false);
                      });
  return failure;
}

void SolveInHiddenWindow(QWidget& owner, const execwindow::TExecutionFormArguments& arguments, const QString& caption,
                         const QString& networkName,
                         const std::function<void(execwindow::TExecutionForm&)>& read) {
  const StudyLabelDuringRun studyLabel(networkName);
  // A window of its own, never shown; freed as soon as the run is read.
  auto window = std::make_unique<execwindow::TExecutionForm>(&owner, arguments);
  window->setWindowFlag(Qt::Window);
  window->setAttribute(Qt::WA_DeleteOnClose, false);
  window->setWindowTitle(caption);
  const QRect bounds = owner.frameGeometry();
  window->setGeometry(bounds.left() + kWindowOffset, bounds.top() + kWindowOffset, bounds.width() - kWindowWidthLoss,
                      kWindowHeight);
  // What the first paint of a batch window does, at once: open, then solve
  // (the engine-run window is modal until the results are read).
  const QPointer<QWidget> previous = core::CurrentExecutionWindow;
  window->OpenIfNotYetOpened();
  window->BatchSolveRequested = false;
  // A duct bank's cables take their ducts' places from the drawing.
  window->DrawOnceUnseen();
  // The deck is written from the current window. An earlier run's console
  // must not speak for a run that never started.
  core::CurrentExecutionWindow = window.get();
  execution::DeleteEngineOutputFiles(window->WorkFolder());
  window->ResultSpeedButtonClick(nullptr);
  if (read) read(*window);
  window.reset();
  core::CurrentExecutionWindow = previous;
}

}  // namespace velcor::network
