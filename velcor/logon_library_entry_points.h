#pragma once
// The logon library's entry points behind the program's logon.

#include "velcor/core/data/logon_library.h"

namespace velcor {

class LogonLibraryEntryPoints : public core::LogonLibrary {
 public:
  bool ShowLogonDialog(const QString& dataFolder, core::LogonDialogTexts& texts) override;
  int GetAccessRightOfDatabase(const QString& databaseName, const QString& accessRights) override;
  void ReleaseLogonFiles() override;
  QString GetAllUsersInfo() override;
};

}  // namespace velcor
