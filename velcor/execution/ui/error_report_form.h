#pragma once
// TErrorReportForm: the engine report of the current execution (or of all open
// executions) in a read-only pane. Selecting text that holds an execution title
// in single quotes and clicking (or releasing a key) brings that execution's
// window forward; the Compare button offers the result comparison when the
// execution has comparison files. Created once, hidden, at start-up.

#include <QDialog>
#include <QStringList>

class QColor;
class QFrame;
class QPushButton;
class QTextEdit;

namespace velcor::execution {

class TErrorReportForm : public QDialog {
  Q_OBJECT

 public:
  explicit TErrorReportForm(QWidget* parent = nullptr);
  ~TErrorReportForm() override;

  void EnableAllExecutions() { allExecutions_ = true; }
  void DisableAllExecutions() { allExecutions_ = false; }
  bool AllExecutions() const { return allExecutions_; }
  // Versions the current execution can be compared with, current first.
  const QStringList& Versions() const { return versions_; }
  // The title of the execution window the selection names; empty when none.
  const QString& SelectedTitle() const { return selectedTitle_; }

  QFrame* MemoPanel = nullptr;
  QTextEdit* Memo = nullptr;
  QFrame* MemoBottomPanel = nullptr;
  QPushButton* MemoCloseButton = nullptr;
  QPushButton* AllButton = nullptr;
  QPushButton* CompareButton = nullptr;

 public slots:
  void MemoCloseButtonClick();
  void MemoSelectionChange();
  void AllButtonClick();
  void CompareButtonClick();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormCreate();
  void FormShow();
  void FormDestroy();
  void ShowSelectedWindow();
  QString ActivePrefix() const;

  bool allExecutions_ = false;
  QString selectedTitle_;
  QStringList versions_;
};

// Appends one line to the report's text in its colour and style; the next
// line starts plain again.
void AddReportLine(QTextEdit& memo, const QString& text, const QColor& colour, bool bold, bool italic,
                   bool underline);

// The error-report window start-up creates; nullptr before and after.
extern TErrorReportForm* ErrorReportForm;
// Start-up's second window group creates it hidden; shutdown frees it.
void CreateErrorReportForm();
void FreeErrorReportForm();

}  // namespace velcor::execution
