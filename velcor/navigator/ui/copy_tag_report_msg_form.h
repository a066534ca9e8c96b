#pragma once
// The message to every user of a server data folder after the standalone
// administrator copied tagged items into it: one line per update at the top
// of each user's ".dbmsg" file, which the logon library lists.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

namespace velcor::navigator {

class TCopyTagReportMsgForm : public QDialog {
  Q_OBJECT

 public:
  explicit TCopyTagReportMsgForm(QWidget* owner);

  // The server folder, with a trailing separator.
  void SetTargetFolder(const QString& folder);
  void FormShow();
  void SendMessageButtonClick();
  QString BuildMessageLine() const;

  QLabel* Label2;
  QLabel* ReportMessageLabel;
  QLabel* Label1;
  QPlainTextEdit* MsgMemo;
  QPushButton* SendMessageButton;
  QPushButton* CancelButton;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QString TargetFolder;
};

// Puts `line` first in the user's message file of `folder` and marks the
// older lines superseded; false when the file cannot be read or written.
bool WriteUserMessageFile(const QString& folder, const QString& userId, const QString& line);

}  // namespace velcor::navigator
