#include "libs/dormikal/ui/new_password_dlg.h"

#include <QFormLayout>
#include <QShowEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/application.h"
#include "platform/ui/message_service.h"

namespace dormikal {
namespace {

QLineEdit* NewPasswordField(QWidget* owner) {
  auto* edit = new QLineEdit(owner);
  edit->setEchoMode(QLineEdit::Password);
  edit->setMaxLength(kPasswordLength);
  return edit;
}

void ShowError(const QString& text) {
  platform::ui::ShowMessageText(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok, text);
}

}  // namespace

TNewPasswordDlg::TNewPasswordDlg(QWidget* owner) : QDialog(owner) {
  setWindowTitle(QStringLiteral("Changing the password..."));
  OldPasswordEdit = NewPasswordField(this);
  NewPasswordEdit = NewPasswordField(this);
  OKBtn = new QPushButton(QStringLiteral("&OK"), this);
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton(QStringLiteral("&Cancel"), this);

  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("Enter old password:"), OldPasswordEdit);
  fields->addRow(QStringLiteral("Enter new password:"), NewPasswordEdit);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(buttons);

  // The password check may fail; the failure is shown and the dialog stays, whatever application hosts it.
  connect(OKBtn, &QPushButton::clicked, this, [this] { platform::ui::RunReportingErrors([this] { OKBtnClick(); }); });
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

QString TNewPasswordDlg::GetNewPassword() const { return NewPasswordEdit->text(); }

void TNewPasswordDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

void TNewPasswordDlg::FormShow() {
  OldPasswordEdit->clear();
  NewPasswordEdit->clear();
  OldPasswordEdit->setFocus();
}

void TNewPasswordDlg::OKBtnClick() {
  if (OldPasswordEdit->text().isEmpty()) {
    ShowError(QStringLiteral("Enter the old password please!"));
    OldPasswordEdit->setFocus();
    return;
  }
  if (NewPasswordEdit->text().isEmpty()) {
    ShowError(QStringLiteral("Enter the new password please!"));
    NewPasswordEdit->setFocus();
    return;
  }
  if (!account_ || !account_->PasswordMatches(OldPasswordEdit->text())) {
    ShowError(QStringLiteral("Bad password! Try again please."));
    OldPasswordEdit->clear();
    OldPasswordEdit->setFocus();
    return;
  }
  accept();
}

}  // namespace dormikal
