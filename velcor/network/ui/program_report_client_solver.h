#pragma once
// The program's client solve of a section report: a hidden execution window
// opens the section with the report batch text and solves it once under the
// "Preparing report " caption, leaving the engine's steady-state file in the
// deck folder.

#include "velcor/execwindow/execution_form.h"
#include "velcor/network/section_report_preparation.h"

class QTreeWidget;
class QWidget;

namespace velcor::network {

// What the hidden window is made with; `node` is the tree's selected node.
execwindow::TExecutionFormArguments ReportSolveArguments(const TReportClientSolve& solve, QTreeWidgetItem* node);

class TProgramReportClientSolver : public TReportClientSolver {
 public:
  // `owner` (the navigator) owns the window and places it; `tree` gives its node.
  TProgramReportClientSolver(QWidget& owner, QTreeWidget& tree) : owner_(owner), tree_(tree) {}
  void Solve(const TReportClientSolve& solve) override;

 private:
  QWidget& owner_;
  QTreeWidget& tree_;
};

}  // namespace velcor::network
