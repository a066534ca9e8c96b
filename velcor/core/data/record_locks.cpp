#include "velcor/core/data/record_locks.h"

#include "platform/os/files.h"
#include "platform/os/paths.h"
#include "velcor/core/current_engine.h"
#include "velcor/core/data/multi_user_files.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/core/folders.h"
#include "velcor/core/run_flags.h"

namespace velcor::core {
namespace {

MultiUserLogonService& Logon() {
  if (!VelcorData) throw std::logic_error("Record locks used before the application data object exists");
  return *VelcorData->Services().Logon;
}

bool LocksApply() {
  if (!SharedDatabaseMode || CurrentEngineKind() == EngineKind::Oracle) return false;
  return Logon().IsUserLoggedOn();
}

// The part of a lock file's name before its user: the table, then the record
// number (xBase) or the encoded key (Access), then ".".
QString LockNamePrefix(const QString& tableName, const QString& key, int recordNumber) {
  if (CurrentEngineKind() == EngineKind::XBase)
    return tableName + QStringLiteral("_RECNO_") + QString::number(recordNumber) + QLatin1Char('.');
  return tableName + QStringLiteral("_ID_") + CaseSafeKeyFileNamePart(key) + QLatin1Char('.');
}

QString LockFolder() { return AddTrailingBackslash(VelcorData->DataFolder); }

}  // namespace

void RecordLockHandle::Release() {
  if (!file_.IsHeld()) return;
  file_.Release();
  platform::os::DeleteFile(name_.toStdString());
  name_.clear();
}

bool FindRecordLockOwner(const QString& tableName, const QString& key, int recordNumber, QString& holderId) {
  holderId.clear();
  if (CurrentEngineKind() == EngineKind::Oracle || !IsPlainFileNamePart(tableName)) return false;
  const QString folder = LockFolder();
  for (const NamedFile& lock : FilesStartingWith(folder, LockNamePrefix(tableName, key, recordNumber))) {
    if (StillHeldAfterDeleteTry(folder + lock.name)) {
      holderId = lock.rest;
      return true;
    }
  }
  return false;
}

bool LockRecord(RecordLockHandle& handle, const QString& tableName, const QString& key, QString& holderId,
                int recordNumber) {
  holderId.clear();
  if (!LocksApply()) return true;
  MultiUserLogonService& logon = Logon();
  const QString userId = logon.GetCurrentUserId();
  if (!IsPlainFileNamePart(tableName) || !IsPlainFileNamePart(userId)) return false;
  const QString lockName = QString::fromStdString(platform::os::NativePath(
      (LockFolder() + LockNamePrefix(tableName, key, recordNumber) + userId).toStdString()));
  if (handle.HoldsLock()) {
    if (handle.name_ == lockName) return true;
    handle.Release();
  }
  if (FindRecordLockOwner(tableName, key, recordNumber, holderId)) return false;
  if (logon.AccessRightOfDatabase(tableName) != 1) return true;

  platform::os::HeldFile file = platform::os::HeldFile::Hold(lockName.toStdString(), platform::os::HoldMode::CreateEmpty);
  if (!file) return false;
  if (!file.Write((lockName + QStringLiteral("\r\n")).toStdString())) {
    file.Release();
    platform::os::DeleteFile(lockName.toStdString());
    return false;
  }
  handle.file_ = std::move(file);
  handle.name_ = lockName;
  return true;
}

bool UnlockRecord(RecordLockHandle& handle) {
  // A handle holds a lock only when one was needed; it is given up even if
  // the user has logged off since.
  handle.Release();
  return true;
}

}  // namespace velcor::core
