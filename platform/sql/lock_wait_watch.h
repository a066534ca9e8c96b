#pragma once
// Names who holds up a session's statement that waits for a lock: once the
// statement has run kLockWaitLook, a thread asks the server (LockWaitNote)
// on a session of its own, logged on as the watched one is, and logged off
// again when no statement of the watched session runs that long, so that
// the watch holds a connection only while a statement is held up.

#include <QtCore/QString>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace platform::sql {

class OracleSession;

inline constexpr std::chrono::milliseconds kLockWaitLook{1000};

class LockWaitWatch {
 public:
  // `logOn` logs the watch's own session on (in the watch's thread).
  LockWaitWatch(const OracleSession& watched, std::function<void(OracleSession&)> logOn);
  ~LockWaitWatch();
  LockWaitWatch(const LockWaitWatch&) = delete;
  LockWaitWatch& operator=(const LockWaitWatch&) = delete;

  // The note seen for the statement that started at `statementStart`
  // (OracleSession::StatementStart), or "".
  QString NoteOf(qint64 statementStart);

 private:
  void Watch();

  const OracleSession& watched_;
  std::function<void(OracleSession&)> logOn_;
  std::mutex noteLock_;
  qint64 noteStart_ = 0;
  QString note_;
  std::mutex wait_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace platform::sql
