#pragma once
// Free solvers wake when there is work, rather than at their next look for
// work: when a job's section runs are recorded (the job's solver sends a
// notice on kRunsRecordedChannel once their commit is through) and when a
// command is posted (the server sends one on kCommandPostedChannel at the
// commit of the insert). An idle solver hears them on a connection of its
// own. A notice is only a wake-up call: jobs and runs are taken through their
// claim rows (job_claims.h) as ever, and a solver still looks for work at its
// interval, so one that heard nothing misses nothing. Neither notice is sent
// while the server's notification queue is half full (a listener that never
// reads fills it), for a full queue fails the commit that holds a notice.

#include <QtCore/QString>
#include <chrono>

namespace platform::sql {
class OracleSession;
}

namespace netsolver {

inline constexpr char kRunsRecordedChannel[] = "velcor_solver_runs";

// After the commit that recorded the runs, in a transaction of its own:
// the recording never depends on its notice, which is left out when it
// cannot go.
void AnnounceRecordedRuns(platform::sql::OracleSession& session);

// Listens on a connection made like `session`'s: the session's own is always
// in a transaction, which holds notices back until it ends.
class WorkNotices {
 public:
  explicit WorkNotices(platform::sql::OracleSession& session) : session_(session) {}
  ~WorkNotices();
  WorkNotices(const WorkNotices&) = delete;
  WorkNotices& operator=(const WorkNotices&) = delete;

  // True when a notice came since the last call, waiting for one up to
  // `longest` (all that came are taken). The connection is made, or made
  // again, when it is not there (at most every 10 s: meanwhile the wait is
  // a plain pause and the solver looks for work as often as before).
  bool Heard(std::chrono::milliseconds longest = std::chrono::milliseconds(0));
  // True when a command was posted since the last call of either, without
  // waiting (all notices that came are taken).
  bool CommandPosted();

 private:
  bool Listening();
  // Takes the notices that came: whether any did.
  bool TakeNotices();

  platform::sql::OracleSession& session_;
  void* connection_ = nullptr;  // libpq's PGconn
  // A connection that could not be made is tried again after a pause.
  std::chrono::steady_clock::time_point nextAttempt_;
  bool commandPosted_ = false;
};

}  // namespace netsolver
