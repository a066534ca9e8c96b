#pragma once
// A program login's transaction left open holds up a solver no longer than
// the server's grace (velcor::oracle::kLockHolderGraceSeconds): while a
// session of the solver is at work, a thread of the solver asks the server
// every kLockHolderLook, on a session of its own (the waiting one cannot
// ask), to end the program logins' sessions idle in a transaction that have
// kept a solver's statement waiting that long (server_schema.h,
// kLockHolderEndFunction). A statement that still waits out the lock
// timeout is let go and taken up again (solver.h); the watch tells whose
// lock on which table it waited for (`TakeWaitNote`).

#include <QtCore/QString>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/sql/lock_wait_note.h"

namespace platform::sql {
class OracleSession;
}

namespace netsolver {

inline constexpr std::chrono::seconds kLockHolderLook{1};
// How a waiting note starts: a job's message that does, stays until a run of
// the job is stored (the wait is over).
inline constexpr const char* kWaitNoteStart = platform::sql::kLockWaitNoteStart;

class LockHolderWatch {
 public:
  // `watched` are the solver's sessions; `logOn` logs the watch's own
  // session on as the solver's; `report` tells each ending.
  LockHolderWatch(std::vector<const platform::sql::OracleSession*> watched,
                  std::function<void(platform::sql::OracleSession&)> logOn, std::function<void(const QString&)> report);
  ~LockHolderWatch();
  LockHolderWatch(const LockHolderWatch&) = delete;
  LockHolderWatch& operator=(const LockHolderWatch&) = delete;

  // The last lock a watched session was seen waiting for since the last
  // call ("waiting on a lock of ALICE on STUDYHED since 14:02:11"), or "".
  QString TakeWaitNote();

  // A further session of the solver (an import's data session) watched as
  // long as the answer lives.
  std::shared_ptr<void> WatchWhile(const platform::sql::OracleSession& session);

 private:
  void Watch();
  // One of the watched sessions runs a statement (or the lease renews it).
  bool AnyAtWork() const;
  // Who holds up a watched session's statement, and on which table.
  void NoteWaits(platform::sql::OracleSession& own);

  mutable std::mutex watchedLock_;
  std::vector<const platform::sql::OracleSession*> watched_;
  std::mutex noteLock_;
  QString waitNote_;
  std::function<void(platform::sql::OracleSession&)> logOn_;
  std::function<void(const QString&)> report_;
  std::mutex wait_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace netsolver
