#include "job_claims.h"

#include <QtCore/QVariant>
#include <algorithm>

#include "platform/sql/oracle_session.h"
#include "work_notices.h"
#include "platform/sql/parameter_list.h"
#include "platform/sql/row_set.h"
#include "platform/sql/sql_error.h"
#include "velcor/network/command_tables.h"
#include "velcor/oracle/server_schema.h"

namespace netsolver {

using platform::sql::ParameterList;
using platform::sql::ParameterType;

namespace {

const QString kClaims = QString::fromLatin1(velcor::oracle::kSolverClaimTable);
const QString kDone = QString::fromLatin1(velcor::oracle::kSolverRunDoneTable);

ParameterList Keys(const QString& table, qint64 id, const QString& runKey = {}) {
  ParameterList list;
  list.Add(QStringLiteral("TABLENAME"), ParameterType::Text, 0, table);
  list.Add(QStringLiteral("ID"), ParameterType::Integer64, 0, id);
  if (!runKey.isEmpty()) list.Add(QStringLiteral("RUNKEY"), ParameterType::Text, 0, runKey);
  return list;
}

const QString kNotFinished = QStringLiteral(
    "NOT EXISTS (SELECT 1 FROM %1 d WHERE d.COMMAND_TABLE = c.COMMAND_TABLE AND d.COMMAND_ID = c.COMMAND_ID "
    "AND d.RUNKEY = c.RUNKEY)")
                                 .arg(kDone);

// NO KEY UPDATE, not UPDATE: the holder's own job session takes a KEY SHARE
// lock on the row when it stores the run, which this mode does not block,
// while a deletion of the row (the job's end) waits for that store.
const QString kClaimLock = QStringLiteral("FOR NO KEY UPDATE");

}  // namespace

bool AnyJobHeld(platform::sql::OracleSession& session, const QString& commandTable, const QString& ids,
                const ParameterList& bound) {
  ParameterList keys = bound;
  keys.Add(QStringLiteral("COMMANDTABLE"), ParameterType::Text, 0, commandTable);
  keys.Add(QStringLiteral("JOBKEY"), ParameterType::Text, 0, kJobClaim);
  QString claims = QStringLiteral("FROM %1 WHERE COMMAND_TABLE = :COMMANDTABLE AND RUNKEY = :JOBKEY").arg(kClaims);
  if (!ids.isEmpty()) claims += QStringLiteral(" AND COMMAND_ID IN (%1)").arg(ids);
  const int all = session.Execute(QStringLiteral("SELECT COUNT(*) ") + claims, keys).AsInteger(0);
  // A held row is skipped: fewer rows than claims are the jobs at work.
  const int free =
      session.Execute(QStringLiteral("SELECT COMMAND_ID %1 %2 SKIP LOCKED").arg(claims, kClaimLock), keys).RecordCount();
  return free < all;
}

JobClaims::JobClaims(platform::sql::OracleSession& claims, platform::sql::OracleSession& work)
    : claims_(claims), work_(work) {}

bool JobClaims::TakeJob(const QString& table, qint64 id) {
  // Written and committed apart: an insert in the claim session's long
  // transaction would make a second solver wait on its key.
  work_.Execute(QStringLiteral("INSERT INTO %1 (COMMAND_TABLE, COMMAND_ID, RUNKEY) VALUES (:TABLENAME, :ID, :RUNKEY) "
                               "ON CONFLICT DO NOTHING")
                    .arg(kClaims),
                Keys(table, id, kJobClaim));
  work_.Commit();
  const platform::sql::RowSet rows = claims_.Execute(
      QStringLiteral("SELECT RUNKEY FROM %1 WHERE COMMAND_TABLE = :TABLENAME AND COMMAND_ID = :ID AND RUNKEY = :RUNKEY "
                     "%2 SKIP LOCKED")
          .arg(kClaims, kClaimLock),
      Keys(table, id, kJobClaim));
  return rows.RecordCount() > 0;
}

void JobClaims::RecordRuns(const QString& table, qint64 id, const QStringList& runKeys) {
  // Many rows a statement: free solvers wait for the commit, and a large job
  // has thousands of runs.
  constexpr int kRowsAStatement = 100;
  for (qsizetype first = 0; first < runKeys.size(); first += kRowsAStatement) {
    const qsizetype count = std::min<qsizetype>(kRowsAStatement, runKeys.size() - first);
    ParameterList keys = Keys(table, id);
    QStringList rows;
    for (qsizetype index = 0; index < count; ++index) {
      const QString name = QStringLiteral("RUNKEY%1").arg(index);
      rows << QStringLiteral("(:TABLENAME, :ID, :%1)").arg(name);
      keys.Add(name, ParameterType::Text, 0, runKeys[first + index]);
    }
    work_.Execute(QStringLiteral("INSERT INTO %1 (COMMAND_TABLE, COMMAND_ID, RUNKEY) VALUES %2 ON CONFLICT DO NOTHING")
                      .arg(kClaims, rows.join(QStringLiteral(", "))),
                  keys);
  }
  work_.Commit();
  AnnounceRecordedRuns(work_);
}

std::optional<ClaimedRun> JobClaims::TakeRun(const QString& table, std::optional<qint64> ofJob) {
  ParameterList keys;
  keys.Add(QStringLiteral("TABLENAME"), ParameterType::Text, 0, table);
  keys.Add(QStringLiteral("RUNKEY"), ParameterType::Text, 0, kJobClaim);
  QString which;
  if (ofJob) {
    which = QStringLiteral("c.COMMAND_ID = :ID");
    keys.Add(QStringLiteral("ID"), ParameterType::Integer64, 0, *ofJob);
  } else {
    // Another solver's job, running and not stopped.
    which = QStringLiteral("EXISTS (SELECT 1 FROM %1 j WHERE j.ID = c.COMMAND_ID AND j.STATUS IN (:INPROGRESS, :ENGINE) "
                           "AND COALESCE(j.CANCEL, 0) <> 1)")
                .arg(table);
    keys.Add(QStringLiteral("INPROGRESS"), ParameterType::Text, 0, velcor::network::kCommandInProgress);
    keys.Add(QStringLiteral("ENGINE"), ParameterType::Text, 0, velcor::network::kCommandEngine);
  }
  // Runs are taken in the order of the key's index, which the scan then
  // follows and stops at the first free run. A solver looks first past the
  // run it took last: those before it are done or held by others, so a
  // large job is not walked from its start for every run. Only when nothing
  // is free past it does it look from the start, for a run whose solver
  // let it go unfinished.
  const auto cursor = lastTaken_.find({table, ofJob});
  ParameterList after = keys;
  QString past;
  if (cursor != lastTaken_.end()) {
    past = QStringLiteral("AND (c.COMMAND_ID, c.RUNKEY) > (:AFTERID, :AFTERKEY) ");
    after.Add(QStringLiteral("AFTERID"), ParameterType::Integer64, 0, cursor->second.commandId);
    after.Add(QStringLiteral("AFTERKEY"), ParameterType::Text, 0, cursor->second.runKey);
  }
  const QString take =
      QStringLiteral("SELECT c.COMMAND_ID, c.RUNKEY FROM %1 c WHERE c.COMMAND_TABLE = :TABLENAME AND c.RUNKEY <> :RUNKEY "
                     "AND %2 AND %3 %5ORDER BY c.COMMAND_ID, c.RUNKEY LIMIT 1 %4 OF c SKIP LOCKED")
          .arg(kClaims, which, kNotFinished, kClaimLock);
  const QString recheck =
      QStringLiteral("SELECT COUNT(*) FROM %1 c WHERE c.COMMAND_TABLE = :TABLENAME AND c.COMMAND_ID = :CLAIMID "
                     "AND c.RUNKEY = :CLAIMKEY AND c.RUNKEY <> :RUNKEY AND %2 AND %3")
          .arg(kClaims, which, kNotFinished);
  // No savepoint a statement: a lock taken in one is a subtransaction's, and a
  // job's solver keeps its claim session's transaction open for the whole job,
  // whose thousands of subtransactions would slow every session's look at the
  // rows it touched. A failure here lets everything go (the callers do so).
  const platform::sql::AllOrNothing whole(claims_);
  for (bool fromStart = past.isEmpty();;) {
    const platform::sql::RowSet rows =
        claims_.Execute(take.arg(fromStart ? QString() : past), fromStart ? keys : after);
    if (rows.RecordCount() == 0) {
      if (fromStart) return std::nullopt;
      fromStart = true;
      continue;
    }
    const ClaimedRun run{rows.AsInteger64(0), rows.AsString(1)};
    lastTaken_[{table, ofJob}] = run;
    // Judged again once the row is locked: the statement saw the done rows of
    // its start, and the solver that held the run may have stored it and let
    // go since. A new statement sees what that solver committed before it let go.
    ParameterList again = keys;
    again.Add(QStringLiteral("CLAIMID"), ParameterType::Integer64, 0, run.commandId);
    again.Add(QStringLiteral("CLAIMKEY"), ParameterType::Text, 0, run.runKey);
    if (claims_.Execute(recheck, again).AsInteger(0) > 0) return run;
  }
}

int JobClaims::UnfinishedRuns(const QString& table, qint64 id) {
  const platform::sql::RowSet rows = work_.Execute(
      QStringLiteral("SELECT COUNT(*) FROM %1 c WHERE c.COMMAND_TABLE = :TABLENAME AND c.COMMAND_ID = :ID "
                     "AND c.RUNKEY <> :RUNKEY AND %2")
          .arg(kClaims, kNotFinished),
      Keys(table, id, kJobClaim));
  return rows.AsInteger(0);
}

int JobClaims::RunRows(const QString& rows, const QString& table, qint64 id, const QString& condition) {
  return work_.Execute(
             QStringLiteral("SELECT COUNT(*) FROM %1 WHERE COMMAND_TABLE = :TABLENAME AND COMMAND_ID = :ID AND RUNKEY <> :RUNKEY%2")
                 .arg(rows, condition),
             Keys(table, id, kJobClaim))
      .AsInteger(0);
}

// A done row is only written while its run's claim row is there, so these
// are the recorded runs that are finished.
int JobClaims::FinishedRuns(const QString& table, qint64 id) { return RunRows(kDone, table, id); }

int JobClaims::RecordedRuns(const QString& table, qint64 id) { return RunRows(kClaims, table, id); }

int JobClaims::FailedRuns(const QString& table, qint64 id) {
  return RunRows(kDone, table, id, QStringLiteral(" AND ERRORS > 0"));
}

int JobClaims::HoldUnfinishedRuns(const QString& table, qint64 id) {
  const platform::sql::RowSet rows = claims_.Execute(
      QStringLiteral("SELECT c.RUNKEY FROM %1 c WHERE c.COMMAND_TABLE = :TABLENAME AND c.COMMAND_ID = :ID "
                     "AND c.RUNKEY <> :RUNKEY AND %2 %3 OF c SKIP LOCKED")
          .arg(kClaims, kNotFinished, kClaimLock),
      Keys(table, id, kJobClaim));
  return rows.RecordCount();
}

void JobClaims::AwaitRunsHeldByOthers(const QString& table, qint64 id) {
  // A row lock is waited for until its holder's transaction ends, which it
  // ends once the run's rows and finished mark are committed. Only solvers
  // lock claim rows: a run is waited for however long it takes, one lock
  // timeout of the session at a time (ORA-00054).
  for (;;) {
    try {
      claims_.Execute(QStringLiteral("SELECT c.RUNKEY FROM %1 c WHERE c.COMMAND_TABLE = :TABLENAME AND c.COMMAND_ID = :ID "
                                     "AND c.RUNKEY <> :RUNKEY AND %2 %3 OF c")
                          .arg(kClaims, kNotFinished, kClaimLock),
                      Keys(table, id, kJobClaim));
      return;
    } catch (const platform::sql::SqlError& error) {
      if (error.Code() != 54) throw;
    }
  }
}

int JobClaims::CountedErrors(const QString& table, qint64 id) {
  const platform::sql::RowSet rows = work_.Execute(
      QStringLiteral("SELECT COALESCE(SUM(ERRORS), 0) FROM %1 WHERE COMMAND_TABLE = :TABLENAME AND COMMAND_ID = :ID")
          .arg(kDone),
      Keys(table, id));
  return rows.AsInteger(0);
}

bool JobClaims::Finished(const QString& table, qint64 id, const QString& runKey) {
  const platform::sql::RowSet rows = work_.Execute(
      QStringLiteral("SELECT COUNT(*) FROM %1 WHERE COMMAND_TABLE = :TABLENAME AND COMMAND_ID = :ID AND RUNKEY = :RUNKEY")
          .arg(kDone),
      Keys(table, id, runKey));
  return rows.AsInteger(0) > 0;
}

bool JobClaims::MarkFinished(const QString& table, qint64 id, const QString& runKey, int errors) {
  ParameterList keys = Keys(table, id, runKey);
  keys.Add(QStringLiteral("ERRORS"), ParameterType::Integer, 0, errors);
  // A second writer of the key waits for the first, then writes nothing. So
  // does a solver whose job ended meanwhile (its claim rows are gone): it
  // stopped or lost its claims while the run was in hand, and another solver
  // stored the run and ended the job, whose done rows are gone too. The claim
  // row is held (KEY SHARE) until the run's commit, so the job's end waits.
  int written = 0;
  work_.Execute(QStringLiteral("INSERT INTO %1 (COMMAND_TABLE, COMMAND_ID, RUNKEY, ERRORS) "
                               "SELECT :TABLENAME, :ID, :RUNKEY, :ERRORS WHERE EXISTS (SELECT 1 FROM %2 c WHERE "
                               "c.COMMAND_TABLE = :TABLENAME AND c.COMMAND_ID = :ID AND c.RUNKEY = :RUNKEY FOR KEY SHARE) "
                               "ON CONFLICT DO NOTHING")
                    .arg(kDone, kClaims),
                keys, &written);
  return written > 0;
}

void JobClaims::ReleaseAll() {
  try {
    claims_.Rollback();
  } catch (const platform::sql::SqlError&) {
    // A lost session holds nothing any more.
  }
}

void JobClaims::Forget(const QString& table, qint64 id) {
  try {
    // The claim rows first: their deletion waits for a run being stored, whose
    // done row the next statement then sees and removes.
    for (const QString& rows : {kClaims, kDone})
      claims_.Execute(QStringLiteral("DELETE FROM %1 WHERE COMMAND_TABLE = :TABLENAME AND COMMAND_ID = :ID").arg(rows),
                      Keys(table, id));
    claims_.Commit();
  } catch (const platform::sql::SqlError&) {
    ReleaseAll();
  }
}

}  // namespace netsolver
