#include "velcor/core/data/multi_user_logon.h"

#include <QtCore/QVariantList>

#include "platform/os/files.h"
#include "platform/os/paths.h"
#include "platform/os/registry.h"
#include "platform/ui/message_service.h"
#include "velcor/core/data/execution_counters.h"
#include "velcor/core/data/multi_user_files.h"
#include "velcor/core/delimited_lists.h"
#include "velcor/core/file_copy.h"
#include "velcor/core/folders.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/run_flags.h"

namespace velcor::core {
namespace {

constexpr char kServerLocationKey[] = "Software\\Quom\\ServerLocationPath";
constexpr char kUserIdKey[] = "Software\\Quom\\UserID";
constexpr int kAdministratorWorksAlone = 1216;

QString ReadRegistryText(const char* key) {
  return QString::fromStdString(platform::os::Registry().ReadString(key, "").value_or(""));
}

void WriteRegistryText(const char* key, const QString& text) {
  platform::os::Registry().WriteString(key, "", text.toStdString());
}

// The tables whose notices a new logon marks seen.
const char* const kNoticeTables[] = {"STUDYHED", "CABLES", "HEATLIB", "LOADWIN", "SHAPEWIN", "DUCTLIB"};

}  // namespace

TMultiUserLogon::TMultiUserLogon(LogonLibrary& library, ChangeNoticeService& notices,
                                 std::function<QString()> dataFolder)
    : library_(library), notices_(notices), dataFolder_(std::move(dataFolder)) {}

TMultiUserLogon::~TMultiUserLogon() { newWorkingDirectory_.clear(); }

QString TMultiUserLogon::PresenceFolder() const {
  return CommonInstallation ? ProgramFolder() : AddTrailingBackslash(dataFolder_());
}

QString TMultiUserLogon::AdministratorLockFile() const {
  return AddTrailingBackslash(dataFolder_()) + info_.AdministratorId + QStringLiteral(".LOK");
}

bool TMultiUserLogon::MultiUserLogon() {
  info_.ServerLocation = ReadRegistryText(kServerLocationKey);
  info_.UserId = ReadRegistryText(kUserIdKey);
  info_.AccessRights = QString(200, QLatin1Char(' '));
  LogonDialogTexts texts;
  for (;;) {
    texts.ServerLocation = info_.ServerLocation;
    texts.UserId = info_.UserId;
    texts.AccessRights = info_.AccessRights;
    texts.AdministratorId = info_.AdministratorId;
    texts.CopyFlag = CommonInstallation;
    texts.CopyInstruction = texts.CopyFlag ? ProgramFolder() : info_.CopyInstruction;
    if (!library_.ShowLogonDialog(dataFolder_(), texts)) return false;
    // Ids name the presence, lock and notice files: one plain name only.
    if (!IsPlainFileNamePart(texts.UserId) || !IsPlainFileNamePart(texts.AdministratorId)) {
      library_.ReleaseLogonFiles();
      return false;
    }
    info_.ServerLocation = texts.ServerLocation;
    info_.UserId = texts.UserId;
    info_.AccessRights = texts.AccessRights;
    info_.AdministratorId = texts.AdministratorId;
    info_.CopyInstruction = texts.CopyInstruction;
    if (info_.UserId == info_.AdministratorId) {
      if (FileExists(AdministratorLockFile())) OpenAdministratorLock();
      break;
    }
    if (!IsAdministratorLockHeld()) break;
    library_.ReleaseLogonFiles();
    platform::ui::ShowNumberedMessage(platform::ui::MessageKind::Warning, platform::ui::MessageButtons::Ok,
                                      kAdministratorWorksAlone);
  }
  if (texts.CopyFlag) ApplyCopyInstruction();

  presence_ = platform::os::HeldFile::Hold((PresenceFolder() + info_.UserId + QStringLiteral(".USR")).toStdString(),
                                           platform::os::HoldMode::OpenExisting);
  library_.ReleaseLogonFiles();
  if (!presence_) {
    // Without a presence file the other users would not see this one.
    administratorLock_.Release();
    throw std::runtime_error("The presence file of user " + info_.UserId.toStdString() + " cannot be opened");
  }
  info_.PresenceFileOpen = true;

  if (CountConnectedUsers() == 1) DeleteExecutionCounters(dataFolder_());
  for (const char* table : kNoticeTables) notices_.MarkChangeNoticesSeen(QString::fromLatin1(table), true);

  info_.LoggedOn = true;
  WriteRegistryText(kServerLocationKey, info_.ServerLocation);
  WriteRegistryText(kUserIdKey, info_.UserId);
  return true;
}

void TMultiUserLogon::ApplyCopyInstruction() {
  // Server folder, working folder, code.
  enum { kServerFolder, kWorkingFolder, kCode, kItems };
  QVariantList items;
  SplitQuotedToVariantArray(info_.CopyInstruction, QLatin1Char(','), kItems, items);
  const QString code = items[kCode].toString().trimmed();
  const QString workingFolder = items[kWorkingFolder].toString();
  if (code.toInt() > 0) newWorkingDirectory_ = workingFolder;
  if (code == QLatin1String("1") || code == QLatin1String("0"))
    CopyServerDatabases(AddTrailingBackslash(items[kServerFolder].toString()), AddTrailingBackslash(workingFolder));
}

void TMultiUserLogon::CloseUserPresence() {
  if (!info_.PresenceFileOpen) info_.UserId = ReadRegistryText(kUserIdKey);
  if (IsPlainFileNamePart(info_.UserId)) {
    const QString presence = PresenceFolder() + info_.UserId + QStringLiteral(".USR");
    if (FileExists(presence)) {
      if (info_.PresenceFileOpen) {
        presence_.Release();
        info_.PresenceFileOpen = false;
      }
      platform::os::DeleteFile(presence.toStdString());
      if (administratorLock_ && IsAdministratorLockHeld()) CloseAdministratorLock();
    }
  }
  info_.LoggedOn = false;
}

void TMultiUserLogon::OpenAdministratorLock() {
  administratorLock_ =
      platform::os::HeldFile::Hold(AdministratorLockFile().toStdString(), platform::os::HoldMode::OpenOrCreate);
}

bool TMultiUserLogon::CloseAdministratorLock() {
  administratorLock_.Release();
  return IsAdministratorLockHeld();
}

bool TMultiUserLogon::IsAdministratorLockHeld() {
  if (!IsPlainFileNamePart(info_.AdministratorId)) return false;
  return StillHeldAfterDeleteTry(AdministratorLockFile());
}

int TMultiUserLogon::AccessRightOfDatabase(const QString& databaseName) {
  return library_.GetAccessRightOfDatabase(databaseName, info_.AccessRights);
}

int TMultiUserLogon::CountConnectedUsers() { return static_cast<int>(UsersPresentIn(PresenceFolder()).size()); }

QStringList UsersPresentIn(const QString& folder, const QString& ownUserId) {
  static const QString kPresence = QStringLiteral(".USR");
  QStringList users;
  for (const std::string& found : platform::os::FindFiles(folder.toStdString() + "*.USR")) {
    const QString name = QString::fromStdString(found);
    if (!StillHeldAfterDeleteTry(folder + name)) continue;
    const QString user = name.left(name.size() - kPresence.size());
    if (ownUserId.isEmpty() || user.compare(ownUserId, Qt::CaseInsensitive) != 0) users << user;
  }
  return users;
}

TMultiUserLogon& WiredMultiUserLogon(const TVelcorDataServices& services) {
  auto* logon = dynamic_cast<TMultiUserLogon*>(&*services.Logon);
  if (!logon) throw ServiceNotWired("TMultiUserLogon");
  return *logon;
}

}  // namespace velcor::core
