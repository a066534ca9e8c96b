#include "libs/dormikal/ui/logon_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "libs/dormikal/copy_server_databases.h"
#include "libs/dormikal/logon_dialog.h"
#include "libs/dormikal/ui/copy_server_databases_form.h"
#include "libs/dormikal/ui/new_password_dlg.h"
#include "platform/ui/application.h"
#include "velcor/navigator/browse_folder/browse_folder.h"

namespace dormikal {

using platform::ui::RunReportingErrors;
using velcor::navigator::TBrowseFolder;

namespace {

// Loading the library makes this window the logon dialog of its entry points.
[[maybe_unused]] const bool kLogonFormInstalled = [] {
  InstallLogonDialog(&RunLogonForm);
  return true;
}();

}  // namespace

TLogonForm::TLogonForm(LogonSession& session, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      session_(session) {
  setWindowTitle(QStringLiteral("Logon to Quom database server"));
  NetworkLabel = new QLabel(QStringLiteral("Network directory:"), this);
  NetworkDirectoryLabel = new QLabel(this);
  NetworkDirectoryLabel->setStyleSheet(QStringLiteral("color: teal"));
  ServerLocationEdit = new QLineEdit(this);
  ServerBrowseButton = new QPushButton(QStringLiteral("&Browse..."), this);
  UserComboBox = new QComboBox(this);
  UserComboBox->setEditable(false);
  PasswordEdit = new QLineEdit(this);
  PasswordEdit->setEchoMode(QLineEdit::Password);
  PasswordEdit->setMaxLength(kPasswordLength);
  NewPasswordButton = new QPushButton(QStringLiteral("&New Password..."), this);
  AdminCheckBox = new QCheckBox(QStringLiteral("Logon to the network directory as a standalone user"), this);
  AdminCheckBox->hide();
  CopyServerDBCheckBox = new QCheckBox(QStringLiteral("Make a copy of server databases on my machine "), this);
  OkButton = new QPushButton(QStringLiteral("&Ok"), this);
  CancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
  // Enter and Escape are the fields' own keys (GeneralEditKeyPress), never a default button's.
  for (QPushButton* button : {ServerBrowseButton, NewPasswordButton, OkButton, CancelButton}) button->setAutoDefault(false);

  auto* network = new QHBoxLayout;
  network->addWidget(NetworkLabel);
  network->addWidget(NetworkDirectoryLabel, 1);
  auto* location = new QHBoxLayout;
  location->addWidget(ServerLocationEdit, 1);
  location->addWidget(ServerBrowseButton);
  auto* password = new QHBoxLayout;
  password->addWidget(PasswordEdit, 1);
  password->addWidget(NewPasswordButton);
  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("Quom database server location:"), location);
  fields->addRow(QStringLiteral("User ID:"), UserComboBox);
  fields->addRow(QStringLiteral("Password:"), password);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OkButton);
  buttons->addWidget(CancelButton);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(network);
  layout->addLayout(fields);
  layout->addWidget(AdminCheckBox);
  layout->addWidget(CopyServerDBCheckBox);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  for (QWidget* field : {static_cast<QWidget*>(ServerLocationEdit), static_cast<QWidget*>(PasswordEdit),
                         static_cast<QWidget*>(UserComboBox)})
    field->installEventFilter(this);
  session_.RunCopyDialog = [this](const QString& userId) { return RunCopyDialog(userId); };

  connect(ServerLocationEdit, &QLineEdit::textChanged, this, &TLogonForm::ServerLocationEditChange);
  connect(UserComboBox, &QComboBox::currentIndexChanged, this, &TLogonForm::UserComboBoxChange);
  connect(AdminCheckBox, &QCheckBox::toggled, this, [this](bool checked) { session_.SetAdminChecked(checked); });
  connect(CopyServerDBCheckBox, &QCheckBox::toggled, this,
          [this](bool checked) { session_.SetCopyServerDbChecked(checked); });
  connect(OkButton, &QPushButton::clicked, this, &TLogonForm::OkButtonClick);
  connect(CancelButton, &QPushButton::clicked, this, &TLogonForm::CancelButtonClick);
  connect(NewPasswordButton, &QPushButton::clicked, this, &TLogonForm::NewPasswordButtonClick);
  connect(ServerBrowseButton, &QPushButton::clicked, this, &TLogonForm::ServerBrowseButtonClick);
}

// Handlers whose work can fail run it through RunReportingErrors: a program that
// hosts the library may run a plain QApplication, which an exception leaving a
// handler ends. The failure is shown in an error box and the dialog stays.

void TLogonForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) RunReportingErrors([this] { FormShow(); });
}

void TLogonForm::FormShow() {
  NetworkLabel->setText(session_.NetworkLabelText());
  NetworkDirectoryLabel->setText(session_.DataFolder());
  {
    const QSignalBlocker quiet(ServerLocationEdit);
    ServerLocationEdit->setText(session_.StartLocation());
  }
  session_.FormShow();
  ShowSession();
}

void TLogonForm::ServerLocationEditChange(const QString& text) {
  RunReportingErrors([&] { session_.ServerLocationEditChange(text); });
  ShowSession();
}

void TLogonForm::UserComboBoxChange(int index) {
  session_.UserComboBoxChange(index);
  ShowSession();
}

void TLogonForm::ShowSession() {
  {
    const QSignalBlocker quiet(UserComboBox);
    const auto& users = session_.Users();
    bool same = UserComboBox->count() == static_cast<int>(users.size());
    for (int i = 0; same && i < UserComboBox->count(); ++i)
      same = UserComboBox->itemText(i) == users[static_cast<std::size_t>(i)].Text;
    if (!same) {
      UserComboBox->clear();
      for (const UserEntry& user : users) UserComboBox->addItem(user.Text);
    }
    UserComboBox->setCurrentIndex(session_.SelectedIndex());
  }
  {
    const QSignalBlocker quiet(AdminCheckBox);
    AdminCheckBox->setChecked(session_.AdminChecked());
  }
  const LogonControls& controls = session_.Controls();
  ServerBrowseButton->setEnabled(controls.ServerBrowseEnabled);
  UserComboBox->setEnabled(controls.UserListEnabled);
  PasswordEdit->setEnabled(controls.PasswordEnabled);
  NewPasswordButton->setEnabled(controls.NewPasswordEnabled);
  NewPasswordButton->setVisible(controls.NewPasswordVisible);
  AdminCheckBox->setVisible(controls.AdminCheckVisible);
  AdminCheckBox->setEnabled(controls.AdminCheckEnabled);
  CopyServerDBCheckBox->setVisible(controls.CopyServerDbVisible);
  OkButton->setEnabled(controls.OkEnabled);
  switch (controls.Focus) {
    case LogonFocus::ServerLocation: ServerLocationEdit->setFocus(); break;
    case LogonFocus::UserList: UserComboBox->setFocus(); break;
    case LogonFocus::Password: PasswordEdit->setFocus(); break;
    case LogonFocus::None: break;
  }
}

bool TLogonForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      if (OkButton->isEnabled()) OkButtonClick();
      return true;
    }
    if (key == Qt::Key_Escape) {
      CancelButtonClick();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TLogonForm::OkButtonClick() {
  session_.SetPasswordText(PasswordEdit->text());
  session_.SetAdminChecked(AdminCheckBox->isChecked());
  session_.SetCopyServerDbChecked(CopyServerDBCheckBox->isChecked());
  // A failed logon (the administrator's password not stored, say) has undone what it
  // wrote; the user may retry or cancel.
  bool loggedOn = false;
  RunReportingErrors([&] { loggedOn = session_.OkButtonClick(); });
  ShowSession();
  if (loggedOn) accept();
}

void TLogonForm::CancelButtonClick() { reject(); }

void TLogonForm::NewPasswordButtonClick() {
  TUser* account = session_.SelectedUser();
  if (!account) return;
  TNewPasswordDlg dialog(this);
  dialog.SetCurrentPassword(*account);
  // A password that cannot be stored leaves the account's old one in force.
  if (dialog.exec() == QDialog::Accepted) RunReportingErrors([&] { account->SetPassword(dialog.GetNewPassword()); });
  PasswordEdit->setFocus();
}

void TLogonForm::ServerBrowseButtonClick() {
  TBrowseFolder browser;
  browser.BFF_Options = velcor::navigator::bff_ReturnOnlyFSDirs | velcor::navigator::bff_Statustext;
  browser.Title = QStringLiteral("Select the Quom database server directory:");
  browser.OnInitialized = [this](TBrowseFolder& sender) { SelectServerLocation(sender); };
  browser.OnSelectItem = [this](TBrowseFolder& sender) { ServerFolderSelected(sender); };
  RunReportingErrors([&] {
    if (browser.Execute(this)) ServerLocationEdit->setText(browser.Directory);
  });
}

void TLogonForm::SelectServerLocation(TBrowseFolder& browser) {
  const QString location = ServerLocationEdit->text();
  if (!location.isEmpty() && QFileInfo(QDir::fromNativeSeparators(location)).isDir()) browser.SelectDirectory(location);
}

void TLogonForm::ServerFolderSelected(TBrowseFolder& browser) {
  browser.SetStatusText(ServerLocationStatus(browser.GetItemPath(browser.CallbackParam, 0)));
}

std::optional<CopyServerChoice> TLogonForm::RunCopyDialog(const QString& userId) {
  TCopyServerDatabasesForm dialog(this);
  dialog.SetUserId(userId);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return CopyServerChoice{dialog.ServerDatabaseEdit->text(), dialog.TargetWorkingDirectoryEdit->text(),
                          dialog.StartCheckBox->isChecked()};
}

bool RunLogonForm(LogonSession& session) {
  TLogonForm form(session);
  return form.exec() == QDialog::Accepted;
}

}  // namespace dormikal
