#pragma once
// What the multi-user logon needs of the logon library: its dialog, the
// level of a database in a rights string, and giving up the library's share
// of the files it left held. The program wires the library's entry points;
// tests play the library themselves.

#include <QtCore/QString>

namespace velcor::core {

// The texts the dialog starts from and hands back.
struct LogonDialogTexts {
  QString ServerLocation;
  QString UserId;
  QString AccessRights;
  QString AdministratorId;
  // In: the program folder when the copy box is offered; out: the copy instruction.
  QString CopyInstruction;
  // In: offer "Make a copy of server databases on my machine "; out: its state.
  bool CopyFlag = false;
};

class LogonLibrary {
 public:
  virtual ~LogonLibrary() = default;
  // True when the user logged on; the texts are then the dialog's answer. On
  // success the presence file (and a standalone lock) stay held by the library.
  virtual bool ShowLogonDialog(const QString& dataFolder, LogonDialogTexts& texts) = 0;
  virtual int GetAccessRightOfDatabase(const QString& databaseName, const QString& accessRights) = 0;
  virtual void ReleaseLogonFiles() = 0;
  // The user ids of the server loaded last, separated by "|".
  virtual QString GetAllUsersInfo() = 0;
};

// Where the program has no logon library: every logon is refused.
class NoLogonLibrary : public LogonLibrary {
 public:
  bool ShowLogonDialog(const QString&, LogonDialogTexts&) override { return false; }
  int GetAccessRightOfDatabase(const QString&, const QString&) override { return -1; }
  void ReleaseLogonFiles() override {}
  QString GetAllUsersInfo() override { return {}; }
};

}  // namespace velcor::core
