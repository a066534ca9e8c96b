#pragma once
// The program's client solve of a section report: a hidden execution window
// opens the section with the report batch text and solves it once under the
// "Preparing report " caption, leaving the engine's steady-state file in the
// deck folder; what the engine said of a failed run is the answer.

#include <functional>

#include "velcor/execwindow/execution_form.h"
#include "velcor/network/section_report_preparation.h"

class QTreeWidget;
class QWidget;

namespace velcor::network {

// What the hidden window is made with; `node` is the tree's selected node.
execwindow::TExecutionFormArguments ReportSolveArguments(const TReportClientSolve& solve, QTreeWidgetItem* node);

// Opens and solves a batch window that is never shown, owned and placed by
// `owner`, the study label naming `networkName` meanwhile; `read` sees the
// window after its run, before it is freed.
void SolveInHiddenWindow(QWidget& owner, const execwindow::TExecutionFormArguments& arguments, const QString& caption,
                         const QString& networkName,
                         const std::function<void(execwindow::TExecutionForm&)>& read = {});

class TProgramReportClientSolver : public TReportClientSolver {
 public:
  // `owner` (the navigator) owns the window and places it; `tree` gives its node.
  TProgramReportClientSolver(QWidget& owner, QTreeWidget& tree) : owner_(owner), tree_(tree) {}
  QString Solve(const TReportClientSolve& solve) override;

 private:
  QWidget& owner_;
  QTreeWidget& tree_;
};

}  // namespace velcor::network
