#pragma once
// TCompareForm: compares an execution's current result file with the one an
// earlier program version stored, through the "fc" program (its output in
// "fc.dif" of the work folder), and shows or reports the differences. Alone it
// compares the execution of its hint and polls for the end of "fc"; in
// multi-execution mode the navigator calls CompareWithVersion for each tagged
// execution and each call waits for "fc" to end.
//
// Every outside program (fc, the text viewer "notepad.exe", the difference viewer
// "vdiff32.exe") starts with an argument vector; the wait for "fc" has a time-out
// after which the program is stopped and the comparison reported as failed.

#include <chrono>

#include <QDialog>

#include "platform/os/process.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace velcor::execution {

class TCompareForm : public QDialog {
  Q_OBJECT

 public:
  explicit TCompareForm(QWidget* parent = nullptr);

  void SetMultiExecutionMode() { multiExecution_ = true; }
  bool IsMultiExecutionMode() const { return multiExecution_; }
  // -1 when a compared file is missing (nothing is started) or "fc" did not end in
  // time; in multi-execution mode 1 when differences were found, else 0; in single
  // mode 0 once "fc" is started.
  int CompareWithVersion(const QString& prefix, const QString& storedFile);

  // The execution's comparison file prefix, set by the caller (single mode).
  void SetHint(const QString& prefix) { hint_ = prefix; }
  QString Hint() const { return hint_; }
  void SetComparisonTimeout(std::chrono::milliseconds timeout) { comparisonTimeout_ = timeout; }

  // The files of the last comparison and its outcome.
  QString CurrentFile() const { return fileA_; }
  QString EarlierFile() const { return fileB_; }
  bool NoDifference() const { return noDifference_; }
  // Differences the execution window counted in the last comparison.
  int DifferenceCount() const { return differences_; }
  QString WorkFolder() const { return workFolder_; }

  // 1 lists every known version, 2 only the current one, else the earlier ones.
  int Tag = 0;

  QComboBox* VersionListCB = nullptr;
  QLabel* VersionLabel = nullptr;
  QLineEdit* DiffReportFileNameEdit = nullptr;
  QLabel* Label2 = nullptr;
  QPushButton* DefaultDiffButton = nullptr;
  QLineEdit* StatusReportFileNameEdit = nullptr;
  QLabel* StatusReportFileNameLabel = nullptr;
  QPushButton* DefaultStatusButton = nullptr;
  QPushButton* GoButton = nullptr;
  QPushButton* CloseButton = nullptr;
  QPushButton* SteadyStateButton = nullptr;
  QPushButton* TransButton = nullptr;
  QTimer* Timer = nullptr;

 public slots:
  void GoButtonClick();
  void CloseButtonClick();
  void TimerTimer();
  void SteadyStateButtonClick();
  void TransButtonClick();
  void VersionListCBChange();
  void DefaultDiffButtonClick();
  void DefaultStatusButtonClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormCreate();
  void FormShow();
  void SettleWorkFolder();
  QString DataFolder() const;
  QString ReportName(const QString& kind) const;
  QString SelectedVersion() const;
  bool ComparisonHasEnded();
  void ReadComparison();

  bool multiExecution_ = false;
  bool noDifference_ = false;
  QString workFolder_;
  QString fileA_;
  QString fileB_;
  int differences_ = 0;
  QString hint_;
  platform::os::Process comparison_;
  std::chrono::steady_clock::time_point comparisonDeadline_;
  std::chrono::milliseconds comparisonTimeout_{std::chrono::minutes(5)};
};

}  // namespace velcor::execution
