#pragma once
// The viewer of a tagged comparison's outcome: the studies and executions
// whose results differ from the stored version, the difference lines of the
// selected execution, the two reports in the text viewer and a side-by-side
// view of a section through the difference viewer. Each comparison run makes
// a new one; entries go as their execution windows close.

#include <QDialog>
#include <QPointer>
#include <QStringList>

class QAction;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace velcor::execwindow {
class TExecutionForm;
}

namespace velcor::navigator {

// One execution entry's record, owned by the viewer.
struct TDiffExecRec {
  QStringList Lines;
  // The window that stays open for the execution (not owned). The key is kept
  // apart so that a window being destroyed is still recognised.
  QPointer<execwindow::TExecutionForm> ExecutionForm;
  const QObject* WindowKey = nullptr;
  QString ResultFile;
  QString StoredFile;
};

class TViewDiffForm : public QDialog {
  Q_OBJECT

 public:
  explicit TViewDiffForm(QWidget* parent = nullptr);
  ~TViewDiffForm() override;

  // The report names outlive the viewer that set them.
  static void SetDifferenceReportFileName(const QString& name);
  static void SetStatusReportFileName(const QString& name);

  void AddExecutionEntry(QTreeWidgetItem* entry, const QStringList& lines, const QString& storedFile,
                         const QString& resultFile, execwindow::TExecutionForm* window);
  void RemoveExecutionEntry(const QObject* window);
  static TDiffExecRec* Record(const QTreeWidgetItem* entry);
  int EntryCount() const;

  // The reports in the text viewer; the status report also after the viewer is gone.
  static void DiffReportButtonClick();
  static void StatusReportButtonClick();
  void FormShow();
  void StudyTreeViewChange();
  void StudyTreeViewPopupMenuPopup();
  void VisualizeDifferencesSteadyStateReportClick();
  void VisualizeDifferencesforTransientReportClick();
  void CloseButtonClick();

  QTreeWidget* StudyTreeView;
  QPlainTextEdit* Memo;
  QPushButton* DiffReportButton;
  QPushButton* StatusReportButton;
  QPushButton* CloseButton;
  QMenu* StudyTreeViewPopupMenu;
  QAction* VisualizeDifferencesSteadyStateReport;
  QAction* VisualizeDifferencesforTransientReport;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Visualize(const char* currentSection, const char* storedSection);
};

}  // namespace velcor::navigator
