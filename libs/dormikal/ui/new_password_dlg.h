#pragma once
// The password change of the selected account: checks the old password and
// hands back the new one, which the logon dialog keeps in the account.

#include <QDialog>

#include "libs/dormikal/user.h"

class QLineEdit;
class QPushButton;

namespace dormikal {

class TNewPasswordDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TNewPasswordDlg(QWidget* owner);

  // The account whose current password the old-password field must match.
  void SetCurrentPassword(const TUser& account) { account_ = &account; }
  QString GetNewPassword() const;

  QLineEdit* OldPasswordEdit;
  QLineEdit* NewPasswordEdit;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormShow();
  void OKBtnClick();

  const TUser* account_ = nullptr;
};

}  // namespace dormikal
