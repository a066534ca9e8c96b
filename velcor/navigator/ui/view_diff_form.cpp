/*
 * Shows the outcome of a comparison in a dialog: a tree of studies with their executions, the
 * difference lines of the selected execution below it, and buttons for the two reports. Each
 * execution item carries a pointer to a record that the dialog owns, and items without a record
 * are treated as studies throughout. Selecting an execution refills the memo and restores its
 * window, while the context menu copies two result sections into that window's work folder and
 * starts the difference viewer on them. Entries are best added before the dialog is shown, because
 * showing it expands the tree and selects the first study.
 */
#include "velcor/navigator/ui/view_diff_form.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "velcor/core/folders.h"
#include "velcor/execution/ui/outside_viewer.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/qa_result_files.h"

namespace velcor::navigator {
namespace view_diff_detail {

// Kept outside the class instance because the static button handlers read them without a viewer. A
// later viewer's names replace the earlier ones for every viewer.
QString DifferenceReportFileName;
QString StatusReportFileName;

// The data role under which an item of the tree holds its record pointer.
constexpr int kRecordRole = Qt::UserRole + 1;

}  // namespace view_diff_detail

TViewDiffForm::TViewDiffForm(QWidget* parent) : QDialog(parent) {
  const QString caption = QStringLiteral("View differences of executions compared");
  setWindowTitle(caption);
  setToolTip(caption);
  resize(812, 573);
  // Centres the dialog, and leaves the position to the system when there is no screen. On a
  // 1920x1080 screen at the origin the centre is (959, 539), and 812x573 halves to (406, 286), so
  // the dialog goes to (553, 253).
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->geometry().center() - QPoint(width() / 2, height() / 2));

  StudyTreeView = new QTreeWidget(this);
  StudyTreeView->setObjectName(QStringLiteral("StudyTreeView"));
  StudyTreeView->setHeaderHidden(true);
  StudyTreeView->setFixedHeight(200);
  StudyTreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StudyTreeView->setContextMenuPolicy(Qt::CustomContextMenu);
  Memo = new QPlainTextEdit(this);
  Memo->setObjectName(QStringLiteral("Memo"));
  Memo->setReadOnly(true);
  Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QFont courier(QStringLiteral("Courier"));
  courier.setStyleHint(QFont::TypeWriter);
  courier.setPixelSize(13);
  Memo->setFont(courier);
  DiffReportButton = new QPushButton(QStringLiteral("View differences report..."), this);
  StatusReportButton = new QPushButton(QStringLiteral("View status report..."), this);
  CloseButton = new QPushButton(QStringLiteral("&Close"), this);

  StudyTreeViewPopupMenu = new QMenu(this);
  VisualizeDifferencesSteadyStateReport =
      StudyTreeViewPopupMenu->addAction(QStringLiteral("Visualize differences for Steady-State Report..."));
  VisualizeDifferencesforTransientReport =
      StudyTreeViewPopupMenu->addAction(QStringLiteral("Visualize differences for Transient Report..."));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(StudyTreeView);
  layout->addWidget(Memo, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(DiffReportButton);
  buttons->addWidget(StatusReportButton);
  buttons->addStretch();
  buttons->addWidget(CloseButton);
  layout->addLayout(buttons);

  connect(DiffReportButton, &QPushButton::clicked, this, &TViewDiffForm::DiffReportButtonClick);
  connect(StatusReportButton, &QPushButton::clicked, this, &TViewDiffForm::StatusReportButtonClick);
  connect(CloseButton, &QPushButton::clicked, this, &TViewDiffForm::CloseButtonClick);
  connect(StudyTreeView, &QTreeWidget::currentItemChanged, this, &TViewDiffForm::StudyTreeViewChange);
  connect(StudyTreeView, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // The enabled states are worked out before the menu opens, since they depend on the item
    // selected at that moment.
    StudyTreeViewPopupMenuPopup();
    // The position arrives in viewport coordinates, so the viewport and not the tree has to map it
    // to the screen.
    StudyTreeViewPopupMenu->popup(StudyTreeView->viewport()->mapToGlobal(at));
  });
  connect(VisualizeDifferencesSteadyStateReport, &QAction::triggered, this,
          &TViewDiffForm::VisualizeDifferencesSteadyStateReportClick);
  connect(VisualizeDifferencesforTransientReport, &QAction::triggered, this,
          &TViewDiffForm::VisualizeDifferencesforTransientReportClick);
}

TViewDiffForm::~TViewDiffForm() {
  // The records go before the tree that points at them.
  QTreeWidgetItemIterator it(StudyTreeView);
  // Study items give a null record, and deleting null does nothing.
  for (; *it; ++it) delete Record(*it);
}

void TViewDiffForm::SetDifferenceReportFileName(const QString& name) {
  view_diff_detail::DifferenceReportFileName = name;
}

void TViewDiffForm::SetStatusReportFileName(const QString& name) { view_diff_detail::StatusReportFileName = name; }

// Gives null for a null item and for an item that never had a record set, because an empty variant
// converts to a null pointer. Callers use that to tell studies from executions.
TDiffExecRec* TViewDiffForm::Record(const QTreeWidgetItem* entry) {
  return entry ? static_cast<TDiffExecRec*>(entry->data(0, view_diff_detail::kRecordRole).value<void*>()) : nullptr;
}

// Counts every item of the tree, studies included: one study with two executions gives 3.
int TViewDiffForm::EntryCount() const {
  int count = 0;
  for (QTreeWidgetItemIterator it(StudyTreeView); *it; ++it) ++count;
  return count;
}

// Call it once per entry: the item holds a bare pointer, so a second call would replace the first
// record without deleting it.
void TViewDiffForm::AddExecutionEntry(QTreeWidgetItem* entry, const QStringList& lines, const QString& storedFile,
                                      const QString& resultFile, execwindow::TExecutionForm* window) {
  // The record takes the result file before the stored file, the reverse of the parameters. Both
  // are strings, so the compiler would not notice a swap.
  auto* record = new TDiffExecRec{lines, window, window, resultFile, storedFile};
  entry->setData(0, view_diff_detail::kRecordRole, QVariant::fromValue(static_cast<void*>(record)));
}

// Finds the entry by comparing addresses only, so `window` may already be partly destroyed. A
// window without an entry is ignored.
void TViewDiffForm::RemoveExecutionEntry(const QObject* window) {
  QTreeWidgetItem* entry = nullptr;
  for (QTreeWidgetItemIterator it(StudyTreeView); *it && !entry; ++it)
    if (const TDiffExecRec* record = Record(*it); record && record->WindowKey == window) entry = *it;
  if (!entry) return;
  QTreeWidgetItem* study = entry->parent();
  // The selection moves to the study while the record still exists, so the change handler never
  // meets a deleted one. It also keeps Qt from choosing a neighbouring execution itself, which
  // would restore that execution's window.
  if (StudyTreeView->currentItem() == entry) {
    StudyTreeView->setCurrentItem(study);
    Memo->clear();
  }
  delete Record(entry);
  // Deleting an item also takes it out of its parent, so the child count below is already up to
  // date.
  delete entry;
  if (study && study->childCount() == 0) {
    // The emptied study is still counted here, so 2 or more means that something else is left in
    // the tree to select.
    if (EntryCount() >= 2)
      StudyTreeView->setCurrentItem(StudyTreeView->topLevelItem(0));
    delete study;
  }
}

void TViewDiffForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous event comes from the window system, for example when a minimised dialog is
  // restored. Skipping it keeps the user's selection.
  if (!event->spontaneous()) FormShow();
}

void TViewDiffForm::FormShow() {
  StudyTreeView->expandAll();
  if (StudyTreeView->topLevelItemCount() > 0) StudyTreeView->setCurrentItem(StudyTreeView->topLevelItem(0));
}

// Runs on every change of the current item. A study only clears the memo.
void TViewDiffForm::StudyTreeViewChange() {
  Memo->clear();
  const TDiffExecRec* record = Record(StudyTreeView->currentItem());
  if (!record) return;
  for (const QString& line : record->Lines) Memo->appendPlainText(line);
  // The pointer turns null once the window is destroyed, while the lines can still be read.
  if (record->ExecutionForm) record->ExecutionForm->ShowRestored();
}

// Both actions stay disabled for a study or a closed window. Otherwise each needs at least one
// difference of its own kind.
void TViewDiffForm::StudyTreeViewPopupMenuPopup() {
  const TDiffExecRec* record = Record(StudyTreeView->currentItem());
  const execwindow::TExecutionForm* window = record ? record->ExecutionForm.data() : nullptr;
  VisualizeDifferencesSteadyStateReport->setEnabled(window && window->SteadyStateDifferenceCount > 0);
  VisualizeDifferencesforTransientReport->setEnabled(window && window->TransientDifferenceCount > 0);
}

void TViewDiffForm::Visualize(const char* currentSection, const char* storedSection) {
  const TDiffExecRec* record = Record(StudyTreeView->currentItem());
  if (!record || !record->ExecutionForm) return;
  const QString folder = core::AddTrailingBackslash(record->ExecutionForm->WorkFolder());
  try {
    // Both extractions share one try block, so a failure of the first also skips the second, and
    // the viewer is started all the same.
    execwindow::ExtractQaResultFile(record->ResultFile, QString(), folder);
    execwindow::ExtractQaResultFile(record->StoredFile, QStringLiteral(".CMP"), folder);
  } catch (const std::exception&) {
    // Nothing is checked before the start: the viewer shows what it finds.
  }
  execution::StartOutsideViewer(QStringLiteral("vdiff32.exe"), {folder + QLatin1String(currentSection),
                                                                 folder + QLatin1String(storedSection)});
}

void TViewDiffForm::VisualizeDifferencesSteadyStateReportClick() { Visualize("sstate.tab", "sstate.cmp"); }

// The two transient names differ in more than their extension, which is why Visualize takes both
// in full.
void TViewDiffForm::VisualizeDifferencesforTransientReportClick() { Visualize("trans.tab", "transtab.cmp"); }

void TViewDiffForm::DiffReportButtonClick() {
  execution::StartOutsideViewer(QStringLiteral("notepad.exe"), {view_diff_detail::DifferenceReportFileName});
}

void TViewDiffForm::StatusReportButtonClick() {
  execution::StartOutsideViewer(QStringLiteral("notepad.exe"), {view_diff_detail::StatusReportFileName});
}

// Takes the same path as the Escape key.
void TViewDiffForm::CloseButtonClick() { reject(); }

}  // namespace velcor::navigator
