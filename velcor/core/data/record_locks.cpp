#include "velcor/core/data/record_locks.h"

#include <QtCore/QByteArray>

#include "platform/os/files.h"
#include "platform/os/paths.h"
#include "platform/sql/oracle_session.h"
#include "platform/sql/parameter_list.h"
#include "platform/sql/row_set.h"
#include "platform/sql/sql_error.h"
#include "platform/ui/message_service.h"
#include "velcor/core/current_engine.h"
#include "velcor/core/data/multi_user_files.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/core/folders.h"
#include "velcor/core/run_flags.h"
#include "velcor/tables/oracle_sessions.h"

namespace velcor::core {
namespace {

MultiUserLogonService& Logon() {
  if (!VelcorData) throw std::logic_error("Record locks used before the application data object exists");
  return *VelcorData->Services().Logon;
}

bool OnServer() { return CurrentEngineKind() == EngineKind::Oracle; }

// On the server every logged-on program locks: its records are shared
// whether or not a multi-user logon runs.
bool LocksApply() {
  if (OnServer()) return true;
  if (!SharedDatabaseMode) return false;
  return Logon().IsUserLoggedOn();
}

// A stable 31-bit key of a text (FNV-1a): the same in every program.
int ServerKeyOf(const QString& text) {
  quint32 hash = 2166136261u;
  for (const char c : text.toUtf8()) {
    hash ^= static_cast<quint8>(c);
    hash *= 16777619u;
  }
  return static_cast<int>(hash & 0x7fffffffu);
}

// The state the record lock function refuses a session's lock beyond its bound with.
constexpr char kLockLimitReached[] = "53400";

platform::sql::ParameterList ServerKeys(int tableKey, int recordKey) {
  platform::sql::ParameterList keys;
  keys.Add(QStringLiteral("TABLEKEY"), platform::sql::ParameterType::Integer, 0, tableKey);
  keys.Add(QStringLiteral("RECORDKEY"), platform::sql::ParameterType::Integer, 0, recordKey);
  return keys;
}

platform::sql::OracleSession* ServerSession() {
  platform::sql::OracleSession* session = tables::OracleMainSession();
  return session && session->Connected() ? session : nullptr;
}

// The server role of the session that holds the advisory lock of the keys.
bool FindServerLockHolder(int tableKey, int recordKey, QString& holderId) {
  platform::sql::OracleSession* session = ServerSession();
  if (!session) return false;
  platform::sql::RowSet rows = session->Execute(
      QStringLiteral("SELECT a.usename AS HOLDER FROM pg_locks l JOIN pg_stat_activity a ON a.pid = l.pid "
                     "WHERE l.locktype = 'advisory' AND l.granted AND l.objsubid = 2 "
                     "AND l.classid = CAST(:TABLEKEY AS oid) AND l.objid = CAST(:RECORDKEY AS oid) "
                     "AND l.database = (SELECT oid FROM pg_database WHERE datname = current_database())"),
      ServerKeys(tableKey, recordKey));
  if (rows.Eof()) return false;
  holderId = rows.AsString(QStringLiteral("HOLDER"));
  return true;
}

// The advisory lock of the keys for the main session; false when another
// session, or another window of this one, holds it.
bool TakeServerLock(int tableKey, int recordKey, QString& holderId) {
  platform::sql::OracleSession* session = ServerSession();
  if (!session) return false;
  // A lock of this session would be taken again: another window holds it.
  if (FindServerLockHolder(tableKey, recordKey, holderId)) return false;
  // The server's record lock function (velcor::oracle::kRecordLockFunction): a
  // program login may take advisory locks through it alone, a bounded number.
  platform::sql::RowSet rows;
  try {
    rows = session->Execute(QStringLiteral("SELECT VELCOR_RECORD_LOCK(:TABLEKEY, :RECORDKEY) AS TAKEN"),
                            ServerKeys(tableKey, recordKey));
  } catch (const platform::sql::SqlError& error) {
    // The session holds the most the server allows: the record is not
    // locked, and the user is told what holds the locks (the statement ran
    // alone, so no transaction waits on the box).
    if (error.NativeCode() != QLatin1String(kLockLimitReached)) throw;
    platform::ui::ShowMessageText(platform::ui::MessageKind::Warning, platform::ui::MessageButtons::Ok,
                                  QStringLiteral("This program holds as many record locks on the server as one program "
                                                 "may: each window open to edit a study, cable, load, load shape, duct "
                                                 "bank or heat source holds one. Close some of those windows, then open "
                                                 "this record again."));
    return false;
  }
  if (!rows.Eof() && rows.AsInteger(QStringLiteral("TAKEN")) == 1) return true;
  FindServerLockHolder(tableKey, recordKey, holderId);
  return false;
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
  if (serverHeld_) {
    serverHeld_ = false;
    if (platform::sql::OracleSession* session = ServerSession())
      session->Execute(QStringLiteral("SELECT pg_advisory_unlock(:TABLEKEY, :RECORDKEY)"),
                       ServerKeys(serverTableKey_, serverRecordKey_));
  }
  if (!file_.IsHeld()) return;
  file_.Release();
  platform::os::DeleteFile(name_.toStdString());
  name_.clear();
}

bool FindRecordLockOwner(const QString& tableName, const QString& key, int recordNumber, QString& holderId) {
  holderId.clear();
  if (OnServer()) return FindServerLockHolder(ServerKeyOf(tableName), ServerKeyOf(key), holderId);
  if (!IsPlainFileNamePart(tableName)) return false;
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
  if (OnServer()) {
    const int tableKey = ServerKeyOf(tableName);
    const int recordKey = ServerKeyOf(key);
    if (handle.serverHeld_ && handle.serverTableKey_ == tableKey && handle.serverRecordKey_ == recordKey) return true;
    handle.Release();
    // Without a session there is nobody to lock against.
    if (!ServerSession()) return true;
    // The multi-user logon's rights, where one runs; else the server's own decide.
    if (SharedDatabaseMode && logon.AccessRightOfDatabase(tableName) != 1)
      return !FindServerLockHolder(tableKey, recordKey, holderId);
    if (!TakeServerLock(tableKey, recordKey, holderId)) return false;
    handle.serverHeld_ = true;
    handle.serverTableKey_ = tableKey;
    handle.serverRecordKey_ = recordKey;
    return true;
  }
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

QString StudyRecordLockKey(const QString& studyId, int executionNumber) {
  return studyId + (OnServer() ? QStringLiteral("\t") : QString()) + QString::number(executionNumber);
}

bool UnlockRecord(RecordLockHandle& handle) {
  // A handle holds a lock only when one was needed; it is given up even if
  // the user has logged off since.
  handle.Release();
  return true;
}

}  // namespace velcor::core
