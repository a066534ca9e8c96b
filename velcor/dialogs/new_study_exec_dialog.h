#pragma once
// The one dialog through which studies and executions get their
// identification: a study ID unique in the data folder (studies waiting in
// the recycle bin count), the study title, and an execution's title, date
// and comments. The caller chooses the mode, fills the edits, shows it
// modally and reads the edits back after OK.

#include <QDate>
#include <QDialog>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace velcor::core {
class DisabledOkReason;
}

namespace velcor::tables {
class TRecordLocation;
}

namespace velcor::dialogs {

class TCalendarForm;

class TNewStudyExecForm : public QDialog {
  Q_OBJECT

 public:
  // `studies` positions the current engine's study table for the ID test.
  TNewStudyExecForm(QWidget* owner, tables::TRecordLocation& studies);
  ~TNewStudyExecForm() override;

  void SetExecutionMode() { executionMode_ = true; }
  void ClearExecutionMode() { executionMode_ = false; }
  void SetStudyIdOnlyMode();
  void SetNewStudyMode() { newStudyMode_ = true; }
  void SetDefaultStudyTitle(const QString& title) { defaultStudyTitle_ = title; }
  void RequireTitleChange() { titleChangeRequired_ = true; }
  void LockStudyId();
  void LockStudyIdAndTitle();
  // Comments as stored: lines separated by CR LF (a lone CR also separates).
  void SetComments(const QString& text);
  QString GetComments() const;
  // The what-if box is offered by a caller in historical-load simulation
  // mode with a connected execution selected; it reads the box after OK.
  void OfferWhatIfChoice(bool offered) { whatIfOffered_ = offered; }
  bool IsExecutionMode() const { return executionMode_; }

  void FormShow();
  void FormClose();
  void IDStudyEditChange();
  void StudyTitleEditChange();
  void ExecTitleEditChange();
  void ExecDateEditChange();
  void CommentsMemoChange();
  void CalendarButtonClick();
  bool ValidateStudyId();
  void OkButtonClick();
  void CancelButtonClick() { reject(); }
  QString WhyOkIsDisabled() const;

  QWidget* StudyPanel;
  QWidget* ExecutionPanel;
  QLabel* IDLabel;
  QLineEdit* IDStudyEdit;
  QLabel* StudyTitleLabel;
  QLineEdit* StudyTitleEdit;
  QLabel* ExecNoLabel;
  QLineEdit* ExecDateEdit;
  QPushButton* CalendarButton;
  QLineEdit* ExecTitleEdit;
  QPlainTextEdit* CommentsMemo;
  QCheckBox* CreateWhatIfAdditionCircuitsForPexalSystemCB;
  QPushButton* OkButton;
  QPushButton* CancelButton;
  std::unique_ptr<TCalendarForm> Calendar;
  // Says beside OK why it is disabled.
  core::DisabledOkReason* OkReason;

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  bool StudyFieldsGiven() const;

  tables::TRecordLocation& studies_;
  bool executionMode_ = false;
  bool studyIdOnlyMode_ = false;
  bool newStudyMode_ = false;
  bool titleChangeRequired_ = false;
  bool whatIfOffered_ = false;
  QString defaultStudyTitle_;
  // Remembered at FormShow.
  QString shownStudyId_;
  QString titlePrefix_;
  QString shownTitle_;
  QString shownDate_;
  QString shownComments_;
};

}  // namespace velcor::dialogs
