#pragma once
// The confirmation "Database update procedure" asked before the first table
// of a folder is rebuilt: the folder, its current version and the version
// the update brings, and the version-checking and backup switches.

#include <QDialog>
#include <string>

#include "libs/vessomir/window_handle.h"

namespace ploniket {

class DlgReadyUpdDbf : public QDialog {
 public:
  enum Control : unsigned short {
    kFolder = 546,
    kCurrentVersion = 566,
    kTargetVersion = 536,
    kVersionChecking = 570,
    kBackup = 575,
    kContinue = 1,
    kCancel = 2,
  };

  // mode 2 shows the version-checking box disabled.
  DlgReadyUpdDbf(vessomir::WindowHandle owner, const std::string& folder, float currentVersion, float targetVersion,
                 int versionCheck, int backup, int mode);

  // 1 when the user pressed "Continue".
  int accepted() const { return accepted_; }
  int getBackupSwitch() const { return backup_; }
  int getVersionCheckSwitch() const { return versionCheck_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void onContinue();

  int accepted_ = 0;
  std::string folder_;
  std::string currentVersion_;
  std::string targetVersion_;
  int versionCheck_;
  int backup_;
  int mode_;
};

}  // namespace ploniket
