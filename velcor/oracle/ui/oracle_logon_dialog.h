#pragma once
// The server logon dialog: user name, password and database, the database
// chosen from the client's services (eight rows visible) or typed. The
// password is never shown and goes with each showing.

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velcor::oracle {

class TOracleLogonDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TOracleLogonDialog(QWidget* owner = nullptr);

  void SetDatabases(const QStringList& databases);
  void SetLogon(const QString& userName, const QString& database);
  QString UserName() const;
  QString Password() const;
  QString Database() const;
  void ClearPassword();
  // A line under the fields saying which logon the caller needs; none when empty.
  void SetHint(const QString& text);

  QLineEdit* UserNameEdit;
  QLineEdit* PasswordEdit;
  QComboBox* DatabaseComboBox;
  QLabel* HintLabel;
  QPushButton* OkButton;
  QPushButton* CancelButton;

 protected:
  void showEvent(QShowEvent* event) override;
};

}  // namespace velcor::oracle
