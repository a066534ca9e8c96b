#pragma once
// The logon window: server location, user, password, the standalone and copy
// choices. It mirrors a LogonSession, which does the work, and installs itself
// as the dialog that ShowLogonDialog runs.

#include <QDialog>

#include "libs/dormikal/logon_session.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velcor::navigator {
class TBrowseFolder;
}

namespace dormikal {

class TLogonForm : public QDialog {
  Q_OBJECT

 public:
  TLogonForm(LogonSession& session, QWidget* owner = nullptr);

  QLabel* NetworkLabel;
  QLabel* NetworkDirectoryLabel;
  QLineEdit* ServerLocationEdit;
  QPushButton* ServerBrowseButton;
  QComboBox* UserComboBox;
  QLineEdit* PasswordEdit;
  QPushButton* NewPasswordButton;
  QCheckBox* AdminCheckBox;
  QCheckBox* CopyServerDBCheckBox;
  QPushButton* OkButton;
  QPushButton* CancelButton;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormShow();
  void ServerLocationEditChange(const QString& text);
  void UserComboBoxChange(int index);
  void OkButtonClick();
  void CancelButtonClick();
  void NewPasswordButtonClick();
  void ServerBrowseButtonClick();
  void SelectServerLocation(velcor::navigator::TBrowseFolder& browser);
  void ServerFolderSelected(velcor::navigator::TBrowseFolder& browser);
  std::optional<CopyServerChoice> RunCopyDialog(const QString& userId);
  // Shows the session's user list and control state.
  void ShowSession();

  LogonSession& session_;
};

// Runs the logon window modally over a session; true when it closed with Ok.
bool RunLogonForm(LogonSession& session);

}  // namespace dormikal
