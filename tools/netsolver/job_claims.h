#pragma once
// Who works on what. A job, and each section run of an analysis, has a row
// of SOLVER_CLAIM; a solver takes one by locking its row (FOR NO KEY UPDATE
// SKIP LOCKED) in a session of its own, whose transaction lasts as long as the
// work, while its job session commits step by step. Only velcor_solver may
// lock those rows (a lock needs UPDATE rights), so no other login can hold
// or block a job. A solver that dies or loses its connection loses its locks
// with its session, and the next solver that looks takes the work up again.
// A run is finished when its SOLVER_RUN_DONE row is there, written with its
// results in one transaction; a run is taken only while it has none, judged
// again once its row is locked, and a second done row of a run is never
// written, nor one after its job ended, so a run is stored once.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <map>
#include <optional>
#include <utility>

#include "platform/sql/parameter_list.h"

namespace platform::sql {
class OracleSession;
}

namespace netsolver {

// The key of a job's own claim row; a section run's key names the run.
inline const QString kJobClaim = QStringLiteral("job");

struct ClaimedRun {
  qint64 commandId = 0;
  QString runKey;
};

// Whether a live solver session holds one of the jobs of `commandTable`
// (of those whose ids the sub-select `ids` gives, with its values in
// `bound`; every job of the table without one). A job is held while its
// "job" claim row is locked; the rows nobody holds are locked here, in the
// caller's transaction, so no solver takes such a job up until it commits.
bool AnyJobHeld(platform::sql::OracleSession& session, const QString& commandTable, const QString& ids = {},
                const platform::sql::ParameterList& bound = {});

class JobClaims {
 public:
  // `claims` holds the locks, `work` writes the claim rows.
  JobClaims(platform::sql::OracleSession& claims, platform::sql::OracleSession& work);

  // The job, when no other solver holds it (its claim row is written first).
  bool TakeJob(const QString& table, qint64 id);
  // The job's section runs, so that free solvers may take them too.
  void RecordRuns(const QString& table, qint64 id, const QStringList& runKeys);
  // An unfinished run that nobody holds: of this job, or (no job given) of
  // any job of the table still running and not stopped.
  std::optional<ClaimedRun> TakeRun(const QString& table, std::optional<qint64> ofJob = std::nullopt);
  // Runs of the job not finished yet.
  int UnfinishedRuns(const QString& table, qint64 id);
  // Recorded runs of the job that are finished (a cheaper count than the one above).
  int FinishedRuns(const QString& table, qint64 id);
  int RecordedRuns(const QString& table, qint64 id);
  // Finished runs of the job that failed.
  int FailedRuns(const QString& table, qint64 id);
  // Takes every unfinished run of the job nobody else holds: how many this
  // solver now holds.
  int HoldUnfinishedRuns(const QString& table, qint64 id);
  // Waits until the solvers that hold unfinished runs of the job let them go
  // (done, or their solver gone); whatever is still unfinished is then held here.
  void AwaitRunsHeldByOthers(const QString& table, qint64 id);
  // Errors counted by the job's finished runs (and by the job's own "job" row).
  int CountedErrors(const QString& table, qint64 id);
  bool Finished(const QString& table, qint64 id, const QString& runKey);
  // Part of the run's transaction on the job session: the run is done.
  // False when it was done already (another solver stored it): the
  // transaction's rows are then to be undone.
  bool MarkFinished(const QString& table, qint64 id, const QString& runKey, int errors);

  // Lets go of everything held.
  void ReleaseAll();
  // The job ended: its rows are removed and everything held let go.
  void Forget(const QString& table, qint64 id);

 private:
  // The job's rows of `rows` (claims or done rows) other than its own "job" row.
  int RunRows(const QString& rows, const QString& table, qint64 id, const QString& condition = {});

  platform::sql::OracleSession& claims_;
  platform::sql::OracleSession& work_;
  // The run this solver took last, of a job or (no job) of any job of a table.
  std::map<std::pair<QString, std::optional<qint64>>, ClaimedRun> lastTaken_;
};

}  // namespace netsolver
