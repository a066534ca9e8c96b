#include "libs/dormikal/logon_session.h"

#include <stdexcept>
#include <string>

#include "libs/dormikal/rights_string.h"
#include "libs/dormikal/text_routines.h"
#include "libs/dormikal/user_ids.h"
#include "libs/dormikal/user_tables.h"
#include "platform/os/files.h"
#include "platform/os/paths.h"
#include "platform/ui/message_service.h"

namespace dormikal {

using platform::os::HeldFile;
using platform::os::HoldMode;
using platform::ui::MessageButtons;
using platform::ui::MessageKind;

namespace {

const QString kAdministratorId = QStringLiteral("ADMINISTRATOR");

void Warn(const QString& text) { platform::ui::ShowMessageText(MessageKind::Warning, MessageButtons::Ok, text); }

// Gives up a file that this attempt created and deletes it.
void DropCreatedFile(HeldFile& file) {
  if (!file) return;
  const std::string path = file.Path();
  file.Release();
  platform::os::DeleteFile(path);
}

// Holds a file named by the user id and writes the id into it as one line.
HeldFile HoldUserFile(const QString& folder, const QString& userId, const QString& extension) {
  HeldFile file = HeldFile::Hold(PathInFolder(folder, userId + extension).toStdString(), HoldMode::CreateEmpty);
  if (file && !file.Write((userId + QStringLiteral("\r\n")).toStdString())) DropCreatedFile(file);
  return file;
}

}  // namespace

// One press of Ok: unless it ends with Ok, the presence file and the standalone
// lock it created are deleted again and its copy instruction dropped, so that an
// attempt refused or failed on the way leaves nothing behind.
class LogonSession::Attempt {
 public:
  explicit Attempt(LogonSession& session) : session_(session) {}
  ~Attempt() {
    if (committed_) return;
    DropCreatedFile(session_.presenceFile_);
    DropCreatedFile(session_.standaloneLock_);
    session_.library_.CopyInstruction.clear();
  }
  Attempt(const Attempt&) = delete;
  Attempt& operator=(const Attempt&) = delete;
  void Commit() { committed_ = true; }

 private:
  LogonSession& session_;
  bool committed_ = false;
};

LogonSession::LogonSession(LibraryState& library) : library_(library) {}

LogonSession::~LogonSession() {
  DropCreatedFile(presenceFile_);
  DropCreatedFile(standaloneLock_);
}

QString LogonSession::NetworkLabelText() const {
  return FileInFolder(library_.DataFolder, QStringLiteral("LOGON.SRV")) ? QStringLiteral("Network directory:")
                                                                   : QStringLiteral("Working directory:");
}

void LogonSession::FormShow() {
  data_.reset();
  controls_.CopyServerDbVisible = library_.ShowCopyOption;
  ServerLocationEditChange(startLocation_);
  if (locationText_.isEmpty()) controls_.Focus = LogonFocus::ServerLocation;
}

void LogonSession::ServerLocationEditChange(const QString& text) {
  locationText_ = text;
  if (!text.isEmpty() && FileInFolder(text, QString::fromLatin1(kUsersFile))) {
    if (!data_) {
      data_ = std::make_unique<TData>();
      rememberedLocation_ = text;
    } else if (rememberedLocation_.toUpper() == text.toUpper()) {
      EnableUserControls();
      return;
    } else {
      adminChecked_ = false;
      rememberedLocation_ = text;
      data_->CloseTables();
    }
    try {
      data_->OpenTables(text);
      LoadUsers();
    } catch (const std::exception& error) {
      // The previous server's accounts must not answer for this location.
      data_.reset();
      FreeUsers();
      DisableUserControls();
      platform::ui::ShowMessageText(MessageKind::Error, MessageButtons::Ok, QString::fromUtf8(error.what()));
    }
    return;
  }
  DisableUserControls();
}

void LogonSession::DisableUserControls() {
  controls_.ServerBrowseEnabled = true;
  controls_.UserListEnabled = false;
  controls_.AdminCheckEnabled = false;
  controls_.PasswordEnabled = false;
  controls_.NewPasswordEnabled = false;
  controls_.OkEnabled = false;
}

void LogonSession::FreeUsers() {
  users_.clear();
  selectedIndex_ = -1;
}

void LogonSession::LoadUsers() {
  FreeUsers();
  auto& admin = data_->AdminTable;
  admin.First();
  const bool hasAdmin = !admin.Eof();
  auto administrator = std::make_unique<TUser>(
      hasAdmin ? QString::fromStdString(admin.GetFieldAsString("NAME")) : QString(), kAdministratorId,
      hasAdmin ? QString::fromStdString(admin.GetFieldAsString("PASSWORD")) : QString(), QStringLiteral(" "));
  for (const QString& name : DatabaseNames()) administrator->AddAccessRight(name, QStringLiteral("1"));
  users_.push_back({kAdministratorId, std::move(administrator)});

  auto& users = data_->UsersTable;
  auto& access = data_->AccessTable;
  for (users.First(); !users.Eof(); users.Skip()) {
    const QString id = QString::fromStdString(users.GetFieldAsString("USERID")).toUpper();
    auto account = std::make_unique<TUser>(QString::fromStdString(users.GetFieldAsString("USERNAME")), id,
                                           QString::fromStdString(users.GetFieldAsString("PASSWORD")),
                                           QString::fromStdString(users.GetFieldAsString("CHECKCODE")));
    for (const QString& name : DatabaseNames()) account->AddAccessRight(name, QStringLiteral("0"));
    for (int program = 1; program <= 4; ++program) {
      const QString programId = QString::number(program);
      access.Seek((PadToWidth(programId, kProgramIdWidth) + PadToWidth(id, kUserIdWidth)).toStdString());
      while (!access.Eof() && QString::fromStdString(access.GetFieldAsString("PROGID")) == programId &&
             QString::fromStdString(access.GetFieldAsString("USERID")).toUpper() == id) {
        account->AddAccessRight(QString::fromStdString(access.GetFieldAsString("DBNAME")),
                                QString::fromStdString(access.GetFieldAsString("ACCESS")));
        access.Skip();
      }
    }
    users_.push_back({id, std::move(account)});
  }

  for (std::size_t i = 0; i < users_.size(); ++i)
    if (users_[i].Text == preselectedUserId_) {
      selectedIndex_ = static_cast<int>(i);
      break;
    }
  // Only the built-in administrator may change its password here.
  controls_.NewPasswordVisible = selectedIndex_ == 0;
  GatherAllUserIds();
  EnableUserControls();
}

void LogonSession::GatherAllUserIds() {
  QString ids = kAdministratorId;
  auto& users = data_->UsersTable;
  for (users.First(); !users.Eof(); users.Skip())
    ids += QLatin1Char('|') + QString::fromStdString(users.GetFieldAsString("USERID")).toUpper();
  library_.AllUserIds = ids;
}

void LogonSession::EnableUserControls() {
  const bool selected = selectedIndex_ >= 0;
  controls_.UserListEnabled = true;
  controls_.ServerBrowseEnabled = false;
  controls_.AdminCheckVisible = controls_.AdminCheckEnabled = selectedIndex_ == 0;
  controls_.PasswordEnabled = controls_.NewPasswordEnabled = controls_.OkEnabled = selected;
  controls_.Focus = selected ? LogonFocus::Password : LogonFocus::UserList;
}

void LogonSession::UserComboBoxChange(int index) {
  selectedIndex_ = index >= 0 && index < static_cast<int>(users_.size()) ? index : -1;
  controls_.AdminCheckVisible = controls_.AdminCheckEnabled = selectedIndex_ == 0;
  if (selectedIndex_ < 0) return;
  controls_.PasswordEnabled = true;
  controls_.NewPasswordVisible = selectedIndex_ == 0;
  controls_.NewPasswordEnabled = true;
  controls_.OkEnabled = true;
  controls_.Focus = LogonFocus::Password;
}

TUser* LogonSession::SelectedUser() const {
  return selectedIndex_ >= 0 ? users_[static_cast<std::size_t>(selectedIndex_)].Account.get() : nullptr;
}

QString LogonSession::RightsString() const {
  const TUser* user = SelectedUser();
  return user ? BuildRightsString(*user) : QString();
}

bool LogonSession::CheckPassword() {
  const TUser* user = SelectedUser();
  controls_.Focus = LogonFocus::Password;
  if (passwordText_.isEmpty()) {
    Warn(QStringLiteral("Password missing! Enter the password please."));
    return false;
  }
  if (!user || !user->PasswordMatches(passwordText_)) {
    platform::ui::ShowMessageText(MessageKind::Error, MessageButtons::Ok, QStringLiteral("Bad password! Try again please."));
    return false;
  }
  return true;
}

int LogonSession::CountConnectedUsers(const QString& folder) {
  int count = 0;
  for (const std::string& name : platform::os::FindFiles(PathInFolder(folder, QStringLiteral("*.USR")).toStdString())) {
    const std::string path = PathInFolder(folder, QString::fromStdString(name)).toStdString();
    platform::os::DeleteFile(path);
    if (platform::os::FileExists(path)) ++count;
  }
  return count;
}

bool LogonSession::CreatePresenceFile(const QString& folder, const QString& userId) {
  presenceFile_ = HoldUserFile(folder, userId, QStringLiteral(".USR"));
  if (presenceFile_) return true;
  Warn(QStringLiteral("User %1 is already connected to the server.").arg(userId));
  return false;
}

bool LogonSession::CreateStandaloneLock(const QString& folder, const QString& userId) {
  standaloneLock_ = HoldUserFile(folder, userId, QStringLiteral(".LOK"));
  return standaloneLock_.IsHeld();
}

bool LogonSession::BuildCopyInstruction(const QString& userId) {
  if (!RunCopyDialog) throw std::logic_error("The logon has no copy dialog to run");
  const std::optional<CopyServerChoice> choice = RunCopyDialog(userId);
  if (!choice) return false;
  bool overwrite = true;
  if (FileInFolder(choice->WorkingDirectory, QStringLiteral("VelcorData.MDB"))) {
    const int answer = platform::ui::ShowMessageText(
        MessageKind::Confirmation, MessageButtons::YesNoCancel,
        QStringLiteral("Warning! Velcor databases found in directory '%1'. Do you want to overwrite it?")
            .arg(choice->WorkingDirectory));
    if (answer == platform::ui::IdCancel) return false;
    overwrite = answer == platform::ui::IdYes;
  }
  const int code = choice->StartThere ? (overwrite ? 1 : 2) : (overwrite ? 0 : -1);
  library_.CopyInstruction =
      choice->ServerDatabaseDirectory + QLatin1Char(',') + choice->WorkingDirectory + QLatin1Char(',') + QString::number(code);
  return true;
}

bool LogonSession::OkButtonClick() {
  TUser* user = SelectedUser();
  if (!user || !CheckPassword()) return false;
  const QString id = user->GetUserId();
  // The id names this user's files, and only entry 0 is the administrator.
  if (!IsValidUserId(id) || (selectedIndex_ != 0 && id == kAdministratorId)) {
    Warn(QStringLiteral("User %1 cannot log on: a user ID is 1 to 15 letters, digits, \"_\" or \"-\".").arg(id));
    controls_.Focus = LogonFocus::UserList;
    return false;
  }

  Attempt attempt(*this);
  if (controls_.AdminCheckVisible && adminChecked_) {
    const int count = CountConnectedUsers(library_.DataFolder);
    if (count > 0) {
      Warn(QStringLiteral("You cannot logon as a standalone user right now because there is(are) %1 user(s) "
                          "already connected to directory '%2'")
               .arg(QString::number(count), library_.DataFolder));
      adminChecked_ = false;
      return false;
    }
    CreateStandaloneLock(library_.DataFolder, id);
  }

  const QString presenceFolder = controls_.CopyServerDbVisible ? library_.ProgramFolderIn : library_.DataFolder;
  if (!CreatePresenceFile(presenceFolder, id)) {
    controls_.Focus = LogonFocus::UserList;
    return false;
  }

  if (FileInFolder(library_.DataFolder, QStringLiteral("dir.lok")) && !controls_.AdminCheckVisible && !copyServerDbChecked_) {
    Warn(QStringLiteral("Warning! You cannot logon to the locked server databases directory '%1'.").arg(library_.DataFolder));
    return false;
  }

  library_.CopyInstruction.clear();
  if (controls_.CopyServerDbVisible && copyServerDbChecked_ && !BuildCopyInstruction(id)) return false;

  if (selectedIndex_ == 0) data_->StoreAdministratorPassword(user->GetPassword());

  attempt.Commit();
  library_.PresenceFile = std::move(presenceFile_);
  library_.StandaloneLock = std::move(standaloneLock_);
  return true;
}

}  // namespace dormikal
