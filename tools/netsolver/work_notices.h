#pragma once
// Free solvers wake when a job's section runs are recorded, rather than at
// their next look for work: the job's solver sends a notice on
// kRunsRecordedChannel with the commit of its runs, and an idle solver
// hears it on a connection of its own. A notice is only a wake-up call: the
// runs are taken through their claim rows (job_claims.h) as ever.

#include <QtCore/QString>
#include <chrono>

namespace platform::sql {
class OracleSession;
}

namespace netsolver {

inline constexpr char kRunsRecordedChannel[] = "velcor_solver_runs";

// Part of the transaction that records the runs: sent at its commit.
void AnnounceRecordedRuns(platform::sql::OracleSession& session);

// Listens on a connection made like `session`'s: the session's own is always
// in a transaction, which holds notices back until it ends.
class RecordedRunNotices {
 public:
  explicit RecordedRunNotices(platform::sql::OracleSession& session) : session_(session) {}
  ~RecordedRunNotices();
  RecordedRunNotices(const RecordedRunNotices&) = delete;
  RecordedRunNotices& operator=(const RecordedRunNotices&) = delete;

  // True when a notice came since the last call (all that came are taken).
  // The connection is made, or made again, when it is not there (at most
  // every 10 s: meanwhile the solver looks for work as often as before).
  bool Heard();

 private:
  bool Listening();

  platform::sql::OracleSession& session_;
  void* connection_ = nullptr;  // libpq's PGconn
  // A connection that could not be made is tried again after a pause.
  std::chrono::steady_clock::time_point nextAttempt_;
};

}  // namespace netsolver
