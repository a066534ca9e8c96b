#pragma once
// The choice of the server databases directory and of a local working
// directory for a copy, with the messages the database administrator left for
// the user. It copies no database: the logon turns the choice into the copy
// instruction that the main program carries out.

#include <QDialog>

#include "libs/dormikal/copy_server_databases.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace dormikal {

class TCopyServerDatabasesForm : public QDialog {
  Q_OBJECT

 public:
  explicit TCopyServerDatabasesForm(QWidget* owner);

  void SetUserId(const QString& userId) { userId_ = userId; }

  QLineEdit* ServerDatabaseEdit;
  QPushButton* ServerBrowseButton;
  QLineEdit* TargetWorkingDirectoryEdit;
  QPushButton* TargetBrowseButton;
  QPushButton* CopiedButton;
  QPushButton* StatusReportButton;
  QTableWidget* DBUpdateMsgStringGrid;
  QPlainTextEdit* MsgMemo;
  QCheckBox* StartCheckBox;
  QPushButton* OkButton;
  QPushButton* CancelButton;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormShow();
  void ServerDatabaseEditChange();
  void ShowMessageStatus();
  void DBUpdateMsgStringGridSelectCell(int row);
  void Browse(CopyField field);
  void OkButtonClick();
  void FocusField(CopyField field);
  QLineEdit* Field(CopyField field) const;

  QString userId_;
};

}  // namespace dormikal
