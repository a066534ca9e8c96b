#pragma once
// The multi-user logon: who is logged on, the presence file this program
// holds while it runs (other users count it), and the administrator's
// standalone lock that keeps every other user out of the data folder.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>

#include "platform/os/held_files.h"
#include "velcor/core/data/logon_library.h"
#include "velcor/core/data/velcor_data_services.h"

namespace velcor::core {

// The logged-on user as the logon dialog answered.
struct TLogonInfo {
  QString UserId;
  QString ServerLocation;
  QString AccessRights;
  QString AdministratorId;
  QString CopyInstruction;
  bool PresenceFileOpen = false;
  bool LoggedOn = false;
};

class TMultiUserLogon : public MultiUserLogonService {
 public:
  // `dataFolder` answers the data folder in use at the time of each call;
  // `notices` is told to mark the tables' notices seen at each logon.
  TMultiUserLogon(LogonLibrary& library, ChangeNoticeService& notices, std::function<QString()> dataFolder);
  ~TMultiUserLogon() override;

  bool MultiUserLogon() override;
  QString NewWorkingDirectory() override { return newWorkingDirectory_; }
  void CloseUserPresence() override;
  QString GetCurrentUserId() override { return info_.LoggedOn ? info_.UserId : QString(); }
  bool IsAdministratorLockHeld() override;
  bool IsUserLoggedOn() override { return info_.LoggedOn; }
  int AccessRightOfDatabase(const QString& databaseName) override;

  void SetCurrentUserId(const QString& userId) { info_.UserId = userId; }
  void SetUserLoggedOn() { info_.LoggedOn = true; }
  QString GetAdministratorId() const { return info_.LoggedOn ? info_.AdministratorId : QString(); }
  // The administrator works standalone in this program: logged on as the
  // administrator, with the lock held here (not merely left by another run).
  bool HoldsAdministratorLock() const {
    return info_.LoggedOn && info_.UserId == info_.AdministratorId && static_cast<bool>(administratorLock_);
  }
  QString GetAllUsersInfo() { return library_.GetAllUsersInfo(); }
  const QString& GetUserAccessRights() const { return info_.AccessRights; }
  // The user id the dialog answered last, logged on or not (the notices'
  // reader while the logon completes).
  const QString& LogonUserId() const { return info_.UserId; }

  void OpenAdministratorLock();
  bool CloseAdministratorLock();
  // Presence files in the presence folder that a running program holds;
  // those of programs that ended are deleted.
  int CountConnectedUsers();
  // The program folder in a common installation, else the data folder.
  QString PresenceFolder() const;

 private:
  QString AdministratorLockFile() const;
  void ApplyCopyInstruction();

  LogonLibrary& library_;
  ChangeNoticeService& notices_;
  std::function<QString()> dataFolder_;
  TLogonInfo info_;
  QString newWorkingDirectory_;
  platform::os::HeldFile presence_;
  platform::os::HeldFile administratorLock_;
};

// The users whose running programs hold their presence file in `folder`
// (with a trailing separator), `ownUserId` left out; presence files of
// programs that ended are deleted on the way.
QStringList UsersPresentIn(const QString& folder, const QString& ownUserId = {});

// The program's own multi-user logon behind the wired service: the windows
// that need more of it than the service offers. Another service wired there
// (a test's) is refused as not wired.
TMultiUserLogon& WiredMultiUserLogon(const TVelcorDataServices& services);

}  // namespace velcor::core
