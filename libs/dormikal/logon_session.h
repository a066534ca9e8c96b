#pragma once
// The logon dialog's work without its window: the user list of a server
// location, the state of the controls, the password check, the presence file
// and standalone lock, and the Ok sequence. The window mirrors the controls
// and hands in what the user typed and chose.

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "libs/dormikal/data_module.h"
#include "libs/dormikal/library_state.h"
#include "libs/dormikal/user.h"
#include "platform/os/held_files.h"

namespace dormikal {

enum class LogonFocus { None, ServerLocation, UserList, Password };

// What the controls show; the window reads it after every call.
struct LogonControls {
  bool ServerBrowseEnabled = true;
  bool UserListEnabled = false;
  bool PasswordEnabled = false;
  bool NewPasswordEnabled = false;
  bool NewPasswordVisible = true;
  bool AdminCheckVisible = false;
  bool AdminCheckEnabled = false;
  bool CopyServerDbVisible = false;
  bool OkEnabled = false;
  LogonFocus Focus = LogonFocus::None;
};

// What the copy dialog hands back on Ok: the two directories as typed and its start choice.
struct CopyServerChoice {
  QString ServerDatabaseDirectory;
  QString WorkingDirectory;
  bool StartThere = false;
};

struct UserEntry {
  QString Text;
  std::unique_ptr<TUser> Account;
};

class LogonSession {
 public:
  explicit LogonSession(LibraryState& library);
  // Frees the data module and the accounts; files of an attempt that did not end with Ok are deleted.
  ~LogonSession();
  LogonSession(const LogonSession&) = delete;
  LogonSession& operator=(const LogonSession&) = delete;

  // "Network directory:" when the data folder holds "LOGON.SRV", else "Working directory:".
  QString NetworkLabelText() const;
  const QString& DataFolder() const { return library_.DataFolder; }
  const QString& StartLocation() const { return startLocation_; }
  void SetPreselectedUserId(const QString& id) { preselectedUserId_ = id.toUpper(); }
  // The starting text of the location field (argument 3), also the first remembered location.
  void SetStartLocation(const QString& location) { startLocation_ = rememberedLocation_ = location; }

  void FormShow();
  void ServerLocationEditChange(const QString& text);
  void LoadUsers();
  void GatherAllUserIds();
  void EnableUserControls();
  void UserComboBoxChange(int index);
  void FreeUsers();

  // Input from the window.
  void SetPasswordText(const QString& text) { passwordText_ = text; }
  void SetAdminChecked(bool checked) { adminChecked_ = checked; }
  void SetCopyServerDbChecked(bool checked) { copyServerDbChecked_ = checked; }

  bool CheckPassword();
  // Tries to delete every presence file of the folder and counts those that stay (held).
  static int CountConnectedUsers(const QString& folder);
  bool CreatePresenceFile(const QString& folder, const QString& userId);
  bool CreateStandaloneLock(const QString& folder, const QString& userId);
  // The Ok sequence; true when the dialog closes with Ok. On Ok the presence file
  // and the standalone lock pass to the library, which keeps them held. An error on
  // the way (the administrator's password not stored) is thrown once the files
  // and the copy instruction of the attempt are undone.
  bool OkButtonClick();

  // The copy dialog, run by the Ok sequence with the user id; nothing on Cancel.
  std::function<std::optional<CopyServerChoice>(const QString& userId)> RunCopyDialog;

  const LogonControls& Controls() const { return controls_; }
  const std::vector<UserEntry>& Users() const { return users_; }
  int SelectedIndex() const { return selectedIndex_; }
  TUser* SelectedUser() const;
  QString ServerLocationText() const { return locationText_; }
  bool AdminChecked() const { return adminChecked_; }
  bool CopyServerDbChecked() const { return copyServerDbChecked_; }
  // The rights string of the selected account.
  QString RightsString() const;
  TData* Data() const { return data_.get(); }

 private:
  class Attempt;
  void DisableUserControls();
  bool BuildCopyInstruction(const QString& userId);

  LibraryState& library_;
  LogonControls controls_;
  std::unique_ptr<TData> data_;
  std::vector<UserEntry> users_;
  int selectedIndex_ = -1;
  QString preselectedUserId_;
  QString startLocation_;
  QString rememberedLocation_;
  QString locationText_;
  QString passwordText_;
  bool adminChecked_ = false;
  bool copyServerDbChecked_ = false;
  platform::os::HeldFile presenceFile_;
  platform::os::HeldFile standaloneLock_;
};

}  // namespace dormikal
