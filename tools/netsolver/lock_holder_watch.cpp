/*
 * A background thread wakes every kLockHolderLook and, if a watched session is busy, logs its own
 * session on if needed, records who is being waited for and has the server end lock holders. Other
 * threads may add sessions, fetch the note or end the watch meanwhile, so the session list, the
 * note and the stop flag each have a mutex of their own.
 */
#include "lock_holder_watch.h"

#include <QtCore/QList>
#include <algorithm>
#include <utility>

#include "platform/sql/lock_wait_note.h"
#include "platform/sql/oracle_session.h"
#include "platform/sql/row_set.h"
#include "platform/sql/sql_error.h"
#include "velcor/oracle/server_schema.h"

namespace netsolver {

// The thread starts in the initialiser list; `thread_` is declared last in the class, so the
// mutexes, the condition variable and `stopping_` exist before Watch uses them.
LockHolderWatch::LockHolderWatch(std::vector<const platform::sql::OracleSession*> watched,
                                 std::function<void(platform::sql::OracleSession&)> logOn,
                                 std::function<void(const QString&)> report)
    : watched_(std::move(watched)),
      logOn_(std::move(logOn)),
      report_(std::move(report)),
      thread_([this] { Watch(); }) {}

LockHolderWatch::~LockHolderWatch() {
  {
    // Watch holds `wait_` except while it sleeps, so this waits for a round in progress to end,
    // and the flag cannot slip in between its check and its sleep.
    const std::lock_guard lock(wait_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

std::shared_ptr<void> LockHolderWatch::WatchWhile(const platform::sql::OracleSession& session) {
  {
    const std::lock_guard lock(watchedLock_);
    watched_.push_back(&session);
  }
  // The pointer itself is null, yet its deleter still runs when the last copy goes. The deleter
  // uses this watch, which must therefore outlive the answer.
  return std::shared_ptr<void>(nullptr, [this, watched = &session](void*) {
    const std::lock_guard lock(watchedLock_);
    watched_.erase(std::find(watched_.begin(), watched_.end(), watched));
  });
}

bool LockHolderWatch::AnyAtWork() const {
  const std::lock_guard lock(watchedLock_);
  for (const platform::sql::OracleSession* session : watched_)
    if (!session->TryLock()) return true;
  return false;
}

void LockHolderWatch::NoteWaits(platform::sql::OracleSession& own) {
  QList<int> processes;
  {
    const std::lock_guard lock(watchedLock_);
    for (const platform::sql::OracleSession* session : watched_) processes << session->ServerProcess();
  }
  const QString note = platform::sql::LockWaitNote(own, processes);
  // An empty note leaves the earlier one standing, so a wait that is already over is still told by
  // the next TakeWaitNote.
  if (note.isEmpty()) return;
  const std::lock_guard lock(noteLock_);
  waitNote_ = note;
}

QString LockHolderWatch::TakeWaitNote() {
  const std::lock_guard lock(noteLock_);
  return std::exchange(waitNote_, QString());
}

void LockHolderWatch::Watch() {
  // Made, used and ended in this thread, as a connection of the driver must be.
  platform::sql::OracleSession own(QStringLiteral("SolverLockWatch"));
  const QString ask = QStringLiteral("SELECT %1() AS ENDED").arg(QString::fromLatin1(velcor::oracle::kLockHolderEndFunction));
  std::unique_lock lock(wait_);
  while (!wake_.wait_for(lock, kLockHolderLook, [this] { return stopping_; })) {
    if (!AnyAtWork()) continue;
    try {
      if (!own.Connected()) logOn_(own);
      // Asked before the ending, while the holders still have their locks.
      NoteWaits(own);
      const int ended = own.ExecuteCommitted(ask, {}).AsInteger(0);
      if (ended > 0)
        report_(QStringLiteral("ended %1 session(s) of program logins whose locks kept a solver waiting %2 s")
                    .arg(ended)
                    .arg(velcor::oracle::kLockHolderGraceSeconds));
    } catch (const platform::sql::SqlError&) {
      // A server gone is the main loop's to tell; the next look logs on again.
      try {
        own.LogOff();
      } catch (const platform::sql::SqlError&) {
      }
    }
  }
  try {
    own.LogOff();
  } catch (const platform::sql::SqlError&) {
  }
}

}  // namespace netsolver
