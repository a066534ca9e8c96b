/*
 * Polls a session from a background thread and, once its statement has run a second, asks on a
 * separate session who blocks it. The note is stored with that statement's start, so NoteOf
 * answers for no other statement. noteLock_ guards the note and its start, wait_ guards stopping_.
 * The watched session is held by reference and must outlive the watch.
 */
#include "platform/sql/lock_wait_watch.h"

#include <utility>

#include "platform/sql/lock_wait_note.h"
#include "platform/sql/oracle_session.h"
#include "platform/sql/sql_error.h"

namespace platform::sql {
namespace {

constexpr std::chrono::milliseconds kWatchTick{100};

// Compared with StatementStart, so both must count milliseconds on the same clock.
qint64 NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void LogOffQuietly(OracleSession& session) {
  try {
    session.LogOff();
  } catch (const SqlError&) {
  }
}

}  // namespace

// thread_ is declared last and so starts last, when the mutexes and flags Watch uses already
// exist.
LockWaitWatch::LockWaitWatch(const OracleSession& watched, std::function<void(OracleSession&)> logOn)
    : watched_(watched), logOn_(std::move(logOn)), thread_([this] { Watch(); }) {}

LockWaitWatch::~LockWaitWatch() {
  {
    const std::lock_guard lock(wait_);
    // Set under wait_, so the thread cannot miss it between testing the flag and going to sleep.
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

QString LockWaitWatch::NoteOf(qint64 statementStart) {
  const std::lock_guard lock(noteLock_);
  return noteStart_ == statementStart ? note_ : QString();
}

void LockWaitWatch::Watch() {
  // Made, used and ended in this thread, as a connection of the driver must be.
  OracleSession own(QStringLiteral("LockWaitWatch"));
  qint64 lastLook = 0;
  std::unique_lock lock(wait_);
  while (!wake_.wait_for(lock, kWatchTick, [this] { return stopping_; })) {
    const qint64 start = watched_.StatementStart();
    const qint64 now = NowMs();
    if (start == 0 || now - start < kLockWaitLook.count()) {
      if (start == 0 && own.Connected()) LogOffQuietly(own);
      continue;
    }
    // Set before the attempt, lastLook also spaces failed logons a second apart.
    if (now - lastLook < kLockWaitLook.count()) continue;
    lastLook = now;
    try {
      if (!own.Connected()) logOn_(own);
      const QString note = LockWaitNote(own, {watched_.ServerProcess()});
      // An empty answer leaves the statement's earlier note standing.
      if (note.isEmpty()) continue;
      const std::lock_guard noteLock(noteLock_);
      noteStart_ = start;
      note_ = note;
    } catch (const SqlError&) {
      // No connection to spare (the login's limit, a server gone): the wait goes unnamed.
      LogOffQuietly(own);
    }
  }
  LogOffQuietly(own);
}

}  // namespace platform::sql
