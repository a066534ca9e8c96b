#pragma once
// Record locks of a shared data folder: an editing window holds a small file
// named after the record and its user, so that no other user edits the
// same study, cable, load, shape, duct bank or heat source at the same
// time. The locks follow the logon of the application data object (user,
// rights, shared mode) and the current engine: xBase files name the record
// number, Access files the record's key; on the server the lock is an
// advisory lock on the record's key held by the main session, so it ends
// with that session.

#include <QtCore/QString>

#include "platform/os/held_files.h"

namespace velcor::core {

// What one editing window holds: the lock file open and its name.
class RecordLockHandle {
 public:
  bool HoldsLock() const { return file_.IsHeld() || serverHeld_; }
  const QString& LockFileName() const { return name_; }

 private:
  friend bool LockRecord(RecordLockHandle&, const QString&, const QString&, QString&, int);
  friend bool UnlockRecord(RecordLockHandle&);
  void Release();

  platform::os::HeldFile file_;
  QString name_;
  // The server lock: its two keys while held.
  bool serverHeld_ = false;
  int serverTableKey_ = 0;
  int serverRecordKey_ = 0;
};

// True when the caller may edit the record: no lock is needed (not shared,
// nobody logged on, server engine, or the user may not write the table),
// the handle already locks it, or a new lock was taken under the handle
// (releasing the handle's earlier lock). False when another program or
// window holds it (`holderId` names its user) or the lock file cannot be
// created (`holderId` empty). `tableName` is the table's name in the
// rights (STUDYHED, CABLES, LOADWIN, SHAPEWIN, DUCTBANK, HEATLIB).
bool LockRecord(RecordLockHandle& handle, const QString& tableName, const QString& key, QString& holderId,
                int recordNumber);

// The key of an execution's study-record lock. On the server the study id
// and the number are kept apart (network "N1" section 11 is not network
// "N11" section 1); the lock files of a shared folder keep the plain
// concatenation that every program of the folder uses.
QString StudyRecordLockKey(const QString& studyId, int executionNumber);

// Releases the handle's lock; always true.
bool UnlockRecord(RecordLockHandle& handle);

// Whether a running program or another window holds a lock of the record;
// `holderId` is its user. Lock files of programs that ended are deleted.
bool FindRecordLockOwner(const QString& tableName, const QString& key, int recordNumber, QString& holderId);

}  // namespace velcor::core
