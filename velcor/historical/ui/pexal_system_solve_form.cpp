/*
 * Lets the user choose which connected executions to solve, then turns that choice into the run
 * list for the day-by-day run. Switching between the two radio buttons refills the list of
 * modified executions, and the list calls read the selection after the dialog closes.
 * PexalSystemSolve also uses the form without showing it, setting the choice itself when in batch
 * mode or solving only unsolved loads. The form owns the batch solver that checks the run list and
 * is then handed to the run, so it must outlive that run.
 */
#include "velcor/historical/ui/pexal_system_solve_form.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>

#include "platform/ui/message_service.h"
#include "velcor/tables/db_base_table_study.h"

namespace velcor::historical {

TPexalSystemSolveForm::TPexalSystemSolveForm(tables::TDBBaseTableStudy& study, BatchSolverData& data,
                                             const QString& programFolder, const QString& deckFolder,
                                             QWidget* parent)
    : QDialog(parent), study_(study), solver_(std::make_unique<TBatchSolver>(data, programFolder, deckFolder)) {
  setWindowTitle(QStringLiteral("Solve"));
  setObjectName(QStringLiteral("PexalSystemSolveForm"));
  auto* group = new QGroupBox(QStringLiteral("Solve for "), this);
  AllExecutionsRB = new QRadioButton(QStringLiteral("All executions (only for those connected with the Pexal system)"), group);
  ModifiedExecutionsRB =
      new QRadioButton(QStringLiteral("Modified executions (only for those connected with the Pexal system)"), group);
  // Checked before the toggled signal is connected below, so building the form does not query the
  // study table.
  AllExecutionsRB->setChecked(true);
  auto* groupLayout = new QVBoxLayout(group);
  groupLayout->addWidget(AllExecutionsRB);
  groupLayout->addWidget(ModifiedExecutionsRB);
  ModifiedExecutionsLB = new QListWidget(this);
  ModifiedExecutionsLB->setSelectionMode(QAbstractItemView::ExtendedSelection);
  MinimizeApplicationCB = new QCheckBox(QStringLiteral("Minimize application during solving"), this);
  SolveButton = new QPushButton(QStringLiteral("&Solve"), this);
  CancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
  SolveButton->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(SolveButton);
  buttons->addWidget(CancelButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addWidget(new QLabel(QStringLiteral("List of modified executions needed to be computed again:"), this));
  layout->addWidget(ModifiedExecutionsLB);
  layout->addWidget(MinimizeApplicationCB);
  layout->addLayout(buttons);
  resize(520, 360);

  // One connection covers both directions: the buttons exclude each other within the group, so
  // this one toggles whichever is clicked, and the list is refilled once per change.
  connect(AllExecutionsRB, &QRadioButton::toggled, this, [this] { SolveRGClick(); });
  connect(SolveButton, &QPushButton::clicked, this, [this] { SolveButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

TPexalSystemSolveForm::~TPexalSystemSolveForm() = default;

int TPexalSystemSolveForm::SolveItemIndex() const { return ModifiedExecutionsRB->isChecked() ? 1 : 0; }

// Any index other than 1 selects all executions. Setting the choice already in force emits no
// toggled signal, so the list is not read again.
void TPexalSystemSolveForm::SetSolveItemIndex(int index) {
  (index == 1 ? ModifiedExecutionsRB : AllExecutionsRB)->setChecked(true);
}

void TPexalSystemSolveForm::SolveRGClick() {
  ModifiedExecutionsLB->clear();
  // Row n of the list box and entry n here describe the same execution, so both are cleared and
  // filled together; ListSelectedModifiedExecutions relies on it.
  ExecListInfo.clear();
  if (SolveItemIndex() != 1) return;
  if (!study_.SelectTaggedPexalCompatible()) return;
  for (; !study_.Eof(); study_.MoveBy(1)) {
    const QString title = study_.GetExecuTitle().trimmed();
    ModifiedExecutionsLB->addItem(QStringLiteral("Execution \"") + title + QStringLiteral("\" from study \"") +
                                  study_.GetStudyTitle().trimmed() + QLatin1Char('"'));
    // The fourth field only holds the timeline's place; it becomes "-" when the run list is built.
    ExecListInfo << QStringList{study_.GetIdStudy().trimmed(), QString::number(study_.GetExecuNo()), title,
                                QStringLiteral("time line date")}
                        .join(QLatin1Char('|'));
  }
}

void TPexalSystemSolveForm::SolveButtonClick() {
  // The dialog stays open on an empty selection, so accepting it with item 1 means at least one
  // row is selected.
  if (SolveItemIndex() == 1 && ModifiedExecutionsLB->selectedItems().isEmpty()) {
    platform::ui::ShowMessageText(platform::ui::MessageKind::Warning, platform::ui::MessageButtons::Ok,
                                  QStringLiteral("No item selected! Please select an item..."));
    ModifiedExecutionsLB->setFocus();
    return;
  }
  accept();
}

// The caller takes the returned number as the count of refused executions, and warns when the run
// list comes back empty.
int TPexalSystemSolveForm::ListAllConnectedExecutions(QStringList& runList, QStringList& messages) {
  runList.clear();
  study_.FillPexalCompatibleList(runList);
  return solver_->CheckExecutionInputFiles(runList, messages);
}

int TPexalSystemSolveForm::ListSelectedModifiedExecutions(QStringList& runList, QStringList& messages) {
  runList.clear();
  QList<int> rows;
  for (const QListWidgetItem* item : ModifiedExecutionsLB->selectedItems()) rows << ModifiedExecutionsLB->row(item);
  // The selection need not come in row order; sorting makes rows 4, 0, 2 run as 0, 2, 4, the order
  // shown.
  std::sort(rows.begin(), rows.end());
  // No timeline yet: the run computes these from the first day.
  for (int row : rows) {
    RunEntry entry = RunEntry::Parse(ExecListInfo.value(row));
    entry.timeline = QStringLiteral("-");
    runList << entry.Text();
  }
  return solver_->CheckExecutionInputFiles(runList, messages);
}

}  // namespace velcor::historical
