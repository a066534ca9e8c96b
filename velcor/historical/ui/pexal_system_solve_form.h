#pragma once
// The choice before a "Solve for all loads" run: every connected execution,
// or a selection of the connected executions modified since their last
// calculation. The dialog owns the run's batch solver.

#include <QtWidgets/QDialog>
#include <memory>

#include "velcor/historical/batch_solver.h"

class QCheckBox;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace velcor::tables {
class TDBBaseTableStudy;
}

namespace velcor::historical {

class TPexalSystemSolveForm : public QDialog {
  Q_OBJECT
 public:
  TPexalSystemSolveForm(tables::TDBBaseTableStudy& study, BatchSolverData& data, const QString& programFolder,
                        const QString& deckFolder, QWidget* parent = nullptr);
  ~TPexalSystemSolveForm() override;

  // "Solve for ": 0 all executions, 1 modified executions.
  int SolveItemIndex() const;
  void SetSolveItemIndex(int index);
  void SolveRGClick();
  void SolveButtonClick();

  // The run list and the refused count of the input-file check.
  int ListAllConnectedExecutions(QStringList& runList, QStringList& messages);
  int ListSelectedModifiedExecutions(QStringList& runList, QStringList& messages);
  TBatchSolver& Solver() { return *solver_; }

  QRadioButton* AllExecutionsRB;
  QRadioButton* ModifiedExecutionsRB;
  QListWidget* ModifiedExecutionsLB;
  QCheckBox* MinimizeApplicationCB;
  QPushButton* SolveButton;
  QPushButton* CancelButton;
  // The entries of the list's items, same indexes.
  QStringList ExecListInfo;

 private:
  tables::TDBBaseTableStudy& study_;
  std::unique_ptr<TBatchSolver> solver_;
};

}  // namespace velcor::historical
