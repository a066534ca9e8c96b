/*
 * Builds the logon window in code and hands back what was typed; it does not log on itself. The
 * caller sets the databases, the logon and the hint, runs the dialog, and reads the fields after
 * it was accepted. The widgets belong to the dialog, so the values must be read before it is
 * destroyed.
 */
#include "velcor/oracle/ui/oracle_logon_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velcor::oracle {

TOracleLogonDialog::TOracleLogonDialog(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("OracleLogonDialog"));
  setWindowTitle(QStringLiteral("Logon"));
  // These flags replace the default ones, leaving a title and a close button; closing the window
  // that way rejects the dialog like Cancel.
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  auto* column = new QVBoxLayout(this);
  // The window keeps to the size its layout asks for, so it grows when the hint is shown and
  // cannot be resized by the user.
  column->setSizeConstraint(QLayout::SetFixedSize);
  auto* fields = new QFormLayout;
  UserNameEdit = new QLineEdit(this);
  UserNameEdit->setObjectName(QStringLiteral("UserNameEdit"));
  PasswordEdit = new QLineEdit(this);
  PasswordEdit->setObjectName(QStringLiteral("PasswordEdit"));
  PasswordEdit->setEchoMode(QLineEdit::Password);
  DatabaseComboBox = new QComboBox(this);
  DatabaseComboBox->setObjectName(QStringLiteral("DatabaseComboBox"));
  DatabaseComboBox->setEditable(true);
  // Enter on a typed database must not add it to the list of services.
  DatabaseComboBox->setInsertPolicy(QComboBox::NoInsert);
  // A database typed whole must not turn into the service it begins.
  DatabaseComboBox->setCompleter(nullptr);
  DatabaseComboBox->setMaxVisibleItems(8);
  DatabaseComboBox->setMinimumContentsLength(24);
  fields->addRow(QStringLiteral("&Username"), UserNameEdit);
  fields->addRow(QStringLiteral("&Password"), PasswordEdit);
  fields->addRow(QStringLiteral("&Database"), DatabaseComboBox);
  column->addLayout(fields);
  HintLabel = new QLabel(this);
  HintLabel->setObjectName(QStringLiteral("HintLabel"));
  HintLabel->setWordWrap(true);
  // Hidden until SetHint brings a text, so that an empty line takes no room.
  HintLabel->hide();
  column->addWidget(HintLabel);
  auto* buttons = new QHBoxLayout;
  OkButton = new QPushButton(QStringLiteral("OK"), this);
  OkButton->setObjectName(QStringLiteral("OkButton"));
  // Enter in a field then presses OK.
  OkButton->setDefault(true);
  CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  buttons->addStretch(1);
  buttons->addWidget(OkButton);
  buttons->addWidget(CancelButton);
  column->addLayout(buttons);
  connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TOracleLogonDialog::SetHint(const QString& text) {
  HintLabel->setText(text);
  HintLabel->setVisible(!text.isEmpty());
}

void TOracleLogonDialog::SetDatabases(const QStringList& databases) {
  // Refilling an editable box replaces its text, with the first entry once items are added. The
  // text is kept aside and put back, so SetDatabases and SetLogon may be called in either order.
  const QString typed = DatabaseComboBox->currentText();
  DatabaseComboBox->clear();
  DatabaseComboBox->addItems(databases);
  DatabaseComboBox->setCurrentText(typed);
}

void TOracleLogonDialog::SetLogon(const QString& userName, const QString& database) {
  UserNameEdit->setText(userName);
  DatabaseComboBox->setCurrentText(database);
  // A password typed for one logon must not stay when another is offered.
  ClearPassword();
}

// Blanks around the user name and database are dropped, while the password is returned exactly as
// typed, since a blank may be part of it.
QString TOracleLogonDialog::UserName() const { return UserNameEdit->text().trimmed(); }
QString TOracleLogonDialog::Password() const { return PasswordEdit->text(); }
QString TOracleLogonDialog::Database() const { return DatabaseComboBox->currentText().trimmed(); }

void TOracleLogonDialog::ClearPassword() { PasswordEdit->clear(); }

void TOracleLogonDialog::showEvent(QShowEvent* event) {
  // The focus is chosen at each showing, after the caller has filled in the user name; in the
  // constructor the field would still be empty.
  QDialog::showEvent(event);
  // The user who logged on before types only the password.
  if (UserNameEdit->text().isEmpty()) UserNameEdit->setFocus();
  else PasswordEdit->setFocus();
}

}  // namespace velcor::oracle
