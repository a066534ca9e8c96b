/*
 * Takes posted commands from the served tables one at a time, carries them out and writes
 * progress, log and end status back to their rows. ServeOne finds a job through Take, Run does the
 * work by a scenario's steps or by built-in code, and Finish marks the job done. With no job to
 * take, the solver helps with single section runs of analyses that several solvers share. Claims
 * keep solvers off each other's jobs and runs. An error either ends the job, puts it off because
 * of a lock, or leaves it to another solver, while a lost connection is passed to the caller.
 */
#include "solver.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <algorithm>
#include <chrono>
#include <exception>
#include <initializer_list>
#include <thread>
#include <utility>
#include <vector>

#include "bound_values.h"
#include "database_copy.h"
#include "event_analysis.h"
#include "load_event_copy.h"
#include "network_import.h"
#include "platform/sql/oracle_error_codes.h"
#include "platform/sql/oracle_session.h"
#include "import_lock.h"
#include "lock_holder_watch.h"
#include "maintenance_state.h"
#include "position_maintenance.h"
#include "run_error_line.h"
#include "platform/sql/parameter_list.h"
#include "platform/sql/row_set.h"
#include "platform/sql/sql_error.h"
#include "velcor/core/file_name_part.h"
#include "velcor/core/server_time.h"
#include "velcor/network/command_tables.h"
#include "velcor/network/dynamic_rating_command_tables.h"
#include "velcor/network/qa_folders.h"
#include "velcor/oracle/server_schema.h"
#include "velcor/execwindow/qa_result_files.h"

namespace netsolver {

using platform::sql::OracleSession;
using platform::sql::ParameterList;
using platform::sql::ParameterType;
using platform::sql::SqlError;
using velcor::network::kCommandDone;
using velcor::network::kCommandEngine;
using velcor::network::kCommandInProgress;
using velcor::network::kCommandWait;

namespace {

// How a run is named in the job's messages and log.
QString RunLabel(const SectionRun& run) {
  switch (run.run) {
    case RunKind::Design: return QStringLiteral("design run at %1%").arg(run.key.percentTemperature);
    case RunKind::Temperature: return QStringLiteral("temperature run");
    case RunKind::TransientOption1: return QStringLiteral("transient option 1");
    case RunKind::TransientOption6: return QStringLiteral("transient option 6");
  }
  return {};
}

// The statements of a file, each ended by ";" at the end of a line.
QStringList Statements(const QString& text) {
  QStringList statements;
  QString current;
  // Comment lines and blank lines are dropped even inside a statement. Only a semicolon at the end
  // of a line splits: the line "A; B;" gives the single statement "A; B", and a semicolon followed
  // by a comment on the same line ends nothing.
  for (const QString& line : text.split(u'\n')) {
    if (line.trimmed().startsWith(QLatin1String("--")) || line.trimmed().isEmpty()) continue;
    current += line + u'\n';
    if (line.trimmed().endsWith(u';')) {
      statements << current.trimmed().chopped(1);
      current.clear();
    }
  }
  // The last statement may lack its semicolon.
  if (!current.trimmed().isEmpty()) statements << current.trimmed();
  return statements;
}

// A rollback on a session the server dropped fails too: there is nothing to undo then.
void SafeRollback(OracleSession& session) {
  // The error is swallowed so that a handler can roll back and still report or rethrow the error
  // it caught.
  try {
    session.Rollback();
  } catch (const SqlError&) {
  }
}

// A statement that waited the whole lock timeout (ORA-00054).
bool WaitedForALock(const SqlError& error) { return error.Code() == platform::sql::kOracleResourceBusy; }

const QString kPoster = QString::fromLatin1(velcor::oracle::kPosterColumn);
// The error code of a section run that failed before the engine gave one.
constexpr int kRunnerFailed = -1;

// A run's rows met its done row, written by another solver: they are undone.
struct StoredElsewhere {};

// A job's progress message that leaves a note naming the lock the job waits
// for in place: the note stays until one of its runs is stored.
const QString kMessageKeepingWaitNote = QStringLiteral("MESSAGE = CASE WHEN MESSAGE LIKE :NOTE THEN MESSAGE ELSE :MESSAGE END");

// A LIKE pattern that knows a note by its fixed start, whatever is named after it.
QString WaitNotePattern() { return QString::fromLatin1(kWaitNoteStart) + u'%'; }

}  // namespace

// The runner may be empty: ServeOne then helps with no runs, and RunBuiltIn refuses an analysis of
// sections.
Solver::Solver(OracleSession& session, OracleSession& claims, Server server, Scenario scenario, SqlFiles sqlFiles,
               std::function<void(const QString&)> report, SectionRunner runner)
    : session_(session),
      claimSession_(claims),
      claims_(claims, session),
      server_(std::move(server)),
      scenario_(std::move(scenario)),
      sqlFiles_(std::move(sqlFiles)),
      report_(std::move(report)),
      runner_(std::move(runner)) {}

// Runs at most one job and then returns true, so that the next call begins again with the first
// table. False means that there was nothing to do or that an error was reported. Only a lost
// connection leaves as an exception of its own kind.
bool Solver::ServeOne() {
  try {
    ReleaseOrphanedImportLocks(session_);
    ReleaseOrphanedMaintenance(session_);
    for (const ServedTable& table : ServedTables()) {
      std::optional<Job> job;
      try {
        job = Take(table);
      } catch (const SqlError& error) {
        if (!WaitedForALock(error)) throw;
        // Another login locks the whole table: the others are served meanwhile.
        SafeRollback(session_);
        // A claim taken before the error would keep other solvers from a job that this one is not
        // running.
        claims_.ReleaseAll();
        report_(QStringLiteral("%1: waited %2 s for a lock another login holds on the table; looked at again later")
                    .arg(table.table)
                    .arg(kLockTimeoutMs / 1000));
        continue;
      }
      if (!job) continue;
      report_(QStringLiteral("%1 %2: taken").arg(table.table).arg(job->id));
      Run(*job);
      return true;
    }
    // Reached only when no table had a job, so whole commands go before single runs of an
    // analysis.
    return runner_ && HelpWithARun();
  } catch (const SqlError& error) {
    // What this solver held is let go, to be taken up again.
    SafeRollback(session_);
    claims_.ReleaseAll();
    // A lost connection is told apart from an ordinary error, since the caller has to reconnect
    // before another look makes sense.
    if (SessionsLost()) throw ConnectionLost(error.Message().toStdString());
    if (WaitedForALock(error))
      report_(QStringLiteral("waited %1 s for a lock another login holds: what this solver held is taken up again "
                             "later (%2)")
                  .arg(kLockTimeoutMs / 1000)
                  .arg(error.Message()));
    else
      report_(error.Message());
    return false;
  }
}

// Puts the job off in this solver's memory only, so another solver may take it meanwhile. The time
// comes from the steady clock, which a change of the system time does not move.
void Solver::Postpone(const ServedTable& table, qint64 id) {
  postponed_[{table.table, id}] = std::chrono::steady_clock::now() + std::chrono::milliseconds(kTakenUpAfterLockWaitMs);
  const QString holder = lockWaitNote_ ? lockWaitNote_() : QString();
  report_(QStringLiteral("%1 %2: waited %3 s for a lock another login holds; taken up again later%4")
              .arg(table.table)
              .arg(id)
              .arg(kLockTimeoutMs / 1000)
              .arg(holder.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(holder)));
  // Without a name for the holder there is nothing to show, and the job's row is left alone.
  if (holder.isEmpty()) return;
  // The program's meter shows why the job does not move on.
  try {
    // Table and id are all that SetMessage reads of a job, so these two are enough here.
    Job job;
    job.table = &table;
    job.id = id;
    SetMessage(job, holder);
    session_.Commit();
  } catch (const SqlError&) {
    // The note is a courtesy and may meet the very lock it speaks of. Failing to write it is
    // ignored unless the connection is gone.
    if (SessionsLost()) throw;
    SafeRollback(session_);
  }
}

bool Solver::Postponed(const QString& table, qint64 id) {
  const auto found = postponed_.find({table, id});
  // An entry whose time has passed is erased below when it is asked for, so the job is a candidate
  // again from that call on.
  if (found == postponed_.end()) return false;
  if (std::chrono::steady_clock::now() < found->second) return true;
  postponed_.erase(found);
  return false;
}

// One lost session is enough: without the claims' session this solver could no longer keep its
// jobs to itself, and without the other it could not store anything.
bool Solver::SessionsLost() {
  return session_.CheckConnection(false) == platform::sql::ConnectionCheck::Lost ||
         claimSession_.CheckConnection(false) == platform::sql::ConnectionCheck::Lost;
}

// Stops at the first session that stays lost. The caller has to try again before it serves
// anything.
bool Solver::Reconnect() {
  for (OracleSession* session : {&session_, &claimSession_})
    if (session->CheckConnection(true) == platform::sql::ConnectionCheck::Lost) return false;
  return true;
}

// Lists the unfinished ids first and then tries to claim them one by one, the lowest id first. The
// list is only a hint, as another solver may take or end a job while this one goes through it, so
// TakeCandidate reads the row again.
std::optional<Solver::Job> Solver::Take(const ServedTable& table) {
  QString columns = QStringLiteral("ID, STATUS, ") + kPoster;
  // TakeCandidate reads the copy's destination by these names, so the two places have to agree.
  if (table.holdsPassword) columns += QStringLiteral(", ORACLE_USER, ORACLE_HOSTSTRING");
  const ParameterList unfinished =
      Bound({{"WAIT", kCommandWait}, {"INPROGRESS", kCommandInProgress}, {"ENGINE", kCommandEngine}});
  // Running rows are candidates too: one whose claim nobody holds lost its solver.
  platform::sql::RowSet candidates = session_.Execute(
      QStringLiteral("SELECT ID FROM %1 WHERE STATUS IN (:WAIT, :INPROGRESS, :ENGINE) ORDER BY ID").arg(table.table),
      unfinished);
  // Ends the transaction of the listing, so that none stays open from it while the claims are
  // tried.
  session_.Commit();
  for (candidates.First(); !candidates.Eof(); candidates.MoveBy(1)) {
    const qint64 id = candidates.AsInteger64(0);
    // No method here takes a job out of the abandoned set, so this solver passes it over from then
    // on. A postponed job is passed over only until its time is up.
    if (abandoned_.count({table.table, id}) || Postponed(table.table, id)) continue;
    try {
      std::optional<Job> job = TakeCandidate(table, id, columns, unfinished);
      if (job) return job;
    } catch (const SqlError& error) {
      // A locked row costs only this candidate: it is put off and the next one is tried. Other
      // errors end the look in ServeOne.
      if (!WaitedForALock(error)) throw;
      SafeRollback(session_);
      claims_.ReleaseAll();
      Postpone(table, id);
    }
  }
  return std::nullopt;
}

std::optional<Solver::Job> Solver::TakeCandidate(const ServedTable& table, qint64 id, const QString& columns,
                                                 const ParameterList& unfinished) {
  // The order is claim, read again, mark as running, commit. No job comes back when another solver
  // holds the claim or when the job ended in the meantime; in the second case the claim is
  // released at once.
  if (!claims_.TakeJob(table.table, id)) return std::nullopt;
  // Read again under the claim: the job may have ended since the list was read.
  ParameterList current = unfinished;
  current.Add(QStringLiteral("ID"), ParameterType::Integer64, 0, id);
  const platform::sql::RowSet rows = session_.Execute(
      QStringLiteral("SELECT %1 FROM %2 WHERE ID = :ID AND STATUS IN (:WAIT, :INPROGRESS, :ENGINE)")
          .arg(columns, table.table),
      current);
  if (rows.RecordCount() == 0) {
    claims_.ReleaseAll();
    return std::nullopt;
  }
  Job job;
  job.table = &table;
  job.id = id;
  // The claim was free, so a status other than waiting was left by a solver that is gone. The job
  // is then marked as taken up again, which a database copy is told.
  const bool orphaned = rows.AsString(QStringLiteral("STATUS")).trimmed() != kCommandWait;
  job.takenUpAgain = orphaned;
  job.poster = rows.AsString(kPoster);
  QString set = QStringLiteral("STATUS = :STATUS");
  if (table.holdsPassword) {
    job.destinationUser = rows.AsString(QStringLiteral("ORACLE_USER"));
    job.destinationDatabase = rows.AsString(QStringLiteral("ORACLE_HOSTSTRING"));
    // The password was typed for a logon this solver never makes with it.
    set += QStringLiteral(", ORACLE_PASSWORD = NULL");
  }
  session_.Execute(QStringLiteral("UPDATE %1 SET %2 WHERE ID = :ID").arg(table.table, set),
                   Bound({{"STATUS", kCommandInProgress}, {"ID", id}}));
  // The import's network row gets the same status in the same transaction, so the two rows do not
  // contradict each other.
  if (!table.networkTable.isEmpty())
    session_.Execute(QStringLiteral("UPDATE %1 SET STATUS = :STATUS WHERE COMMAND_ID = :ID").arg(table.networkTable),
                     Bound({{"STATUS", kCommandInProgress}, {"ID", id}}));
  // From here the row reads as in progress. That status does not keep other solvers away, since
  // such rows are candidates too; the claim does.
  session_.Commit();
  if (orphaned) report_(QStringLiteral("%1 %2: its solver has gone").arg(table.table).arg(id));
  return job;
}

void Solver::Run(Job& job) {
  // An error of the work is rethrown when a session is lost or a lock was waited for, leaves the
  // job to another solver when runs of it remain, and is otherwise recorded so that the job can
  // still be ended below.
  try {
    RunJob(job);
  } catch (const SqlError& error) {
    if (SessionsLost()) throw;
    // What the failed step did is undone; the job ends with the error,
    // unless another login's lock held it up (then it is let go and taken up
    // later) or runs of it are still to be solved (then it is left to another solver).
    SafeRollback(session_);
    if (WaitedForALock(error)) {
      Postpone(*job.table, job.id);
      throw;
    }
    // A cancelled job is ended with the error even when runs are left, because nobody is to go on
    // with them.
    if (!Cancelled(job) && claims_.UnfinishedRuns(job.table->table, job.id) > 0) {
      // Without this the solver would take the job straight up again and could meet the same error
      // without end.
      abandoned_.emplace(job.table->table, job.id);
      claims_.ReleaseAll();
      report_(QStringLiteral("%1 %2: left to another solver, runs of it are not solved: %3")
                  .arg(job.table->table)
                  .arg(job.id)
                  .arg(error.Message()));
      return;
    }
    // Not committed here: Finish commits the error text together with the end status.
    Fail(job, error.Message());
  }
  // An error in this part leaves the job unfinished on the server. It is put off for a lock and
  // otherwise abandoned by this solver, and the rethrow makes ServeOne let the claims go.
  try {
    Finish(job);
  } catch (const SqlError& error) {
    if (SessionsLost()) throw;
    if (WaitedForALock(error))
      Postpone(*job.table, job.id);
    else
      abandoned_.emplace(job.table->table, job.id);
    throw;
  }
}

void Solver::RunJob(Job& job) {
  // The refusal still passes through Finish, so the poster sees the command done with one error
  // instead of waiting.
  if (job.table->administratorsOnly && !IsAdministrator(job.poster)) {
    Fail(job, QStringLiteral("The command was not posted by an administrator: this solver does not run it."));
    return;
  }
  AnnounceDetails(job);
  // An entry in the scenario replaces the built-in work of that table altogether, even when it has
  // no steps.
  const auto steps = scenario_.find(job.table->table);
  if (steps == scenario_.end()) {
    RunBuiltIn(job);
    return;
  }
  for (const Step& step : steps->second)
    if (!RunStep(job, step)) break;
}

// What the job works on, as its detail rows say: "Found 3 sections, 0 networks".
void Solver::AnnounceDetails(const Job& job) {
  if (job.table->details.empty()) return;
  QStringList counts;
  for (const DetailRows& details : job.table->details) {
    const platform::sql::RowSet rows = session_.Execute(
        QStringLiteral("SELECT COUNT(*) AS ROWCOUNT FROM %1 WHERE COMMANDID = :ID").arg(details.table), Bound({{"ID", job.id}}));
    counts << QStringLiteral("%1 %2").arg(rows.AsInteger(0)).arg(details.label);
  }
  const QString found = QStringLiteral("Found ") + counts.join(QStringLiteral(", "));
  // An update of its own, because SetMessage would overwrite a note about a lock.
  if (job.table->hasMessage)
    session_.Execute(QStringLiteral("UPDATE %1 SET %2 WHERE ID = :ID").arg(job.table->table, kMessageKeepingWaitNote),
                     Bound({{"NOTE", WaitNotePattern()}, {"MESSAGE", found}, {"ID", job.id}}));
  SetNetworkColumn(job, QStringLiteral("MESSAGE"), found);
  session_.Commit();
}

bool Solver::IsAdministrator(const QString& poster) { return IsMember(poster, velcor::oracle::kAdminRole); }

bool Solver::IsMember(const QString& poster, const char* role) {
  // An empty poster, a missing answer and a server error all give false, and the command is then
  // refused. Membership through other roles counts as well as direct membership.
  if (poster.isEmpty()) return false;
  try {
    const platform::sql::RowSet rows =
        session_.Execute(QStringLiteral("SELECT pg_has_role(CAST(:POSTER AS NAME), :ROLE, 'MEMBER') AS MEMBER"),
                         Bound({{"POSTER", poster}, {"ROLE", QString::fromLatin1(role)}}));
    return rows.RecordCount() > 0 && rows.Value(0).toBool();
  } catch (const SqlError&) {
    return false;  // a poster that is no role any more
  }
}

// Reads the row anew at each call, so a stop request made while the job runs is noticed at the
// next check. A row that is gone reads as not cancelled.
bool Solver::Cancelled(const Job& job) {
  const platform::sql::RowSet rows =
      session_.Execute(QStringLiteral("SELECT CANCEL FROM %1 WHERE ID = :ID").arg(job.table->table), Bound({{"ID", job.id}}));
  return rows.RecordCount() > 0 && rows.AsInteger(0) == 1;
}

bool Solver::RunStep(Job& job, const Step& step) {
  // A stop request is the only reason for false. A step that records a failure through Fail still
  // returns true and the next step follows, while a server error leaves by exception and ends the
  // steps.
  if (Cancelled(job)) {
    WriteLog(job, 0, QStringLiteral("Stopped at the user's request."));
    return false;
  }
  switch (step.kind) {
    case Step::Kind::Status: SetColumn(job, QStringLiteral("STATUS"), step.text); break;
    case Step::Kind::Message: SetMessage(job, step.text); break;
    case Step::Kind::EngineMessage:
      if (job.table->hasEngineMessage) SetColumn(job, QStringLiteral("ENGINE_MESSAGE"), step.text);
      break;
    case Step::Kind::NetworkStatus: SetNetworkColumn(job, QStringLiteral("STATUS"), step.text); break;
    case Step::Kind::Pause: std::this_thread::sleep_for(std::chrono::milliseconds(step.number)); break;
    case Step::Kind::Log: WriteLog(job, step.number, step.text); break;
    case Step::Kind::Errors:
      // Sets the count instead of adding to it. Failures after this step add to the new number,
      // and Finish writes their sum.
      job.errors = step.number;
      SetColumn(job, QStringLiteral("NBERRORS"), job.errors);
      break;
    case Step::Kind::Sql: RunSqlFile(job, step.text, session_); break;
    case Step::Kind::DestinationSql: RunOnDestination(job, step.text); break;
  }
  // Each step is committed by itself, so its effect shows during a later pause and stays when a
  // later step fails.
  session_.Commit();
  return true;
}

// The column name becomes part of the statement and only the value is bound, so callers pass fixed
// names. Nothing is committed here: the caller decides what belongs in one transaction.
void Solver::SetColumn(const Job& job, const QString& column, const QVariant& value) {
  session_.Execute(QStringLiteral("UPDATE %1 SET %2 = :VALUE WHERE ID = :ID").arg(job.table->table, column),
                   Bound({{"VALUE", value}, {"ID", job.id}}));
}

void Solver::SetNetworkColumn(const Job& job, const QString& column, const QString& value) {
  if (job.table->networkTable.isEmpty()) return;
  session_.Execute(QStringLiteral("UPDATE %1 SET %2 = :VALUE WHERE COMMAND_ID = :ID").arg(job.table->networkTable, column),
                   Bound({{"VALUE", value}, {"ID", job.id}}));
}

// An import's progress is its network row's.
void Solver::SetMessage(const Job& job, const QString& text) {
  // One of these two lines has an effect for a served table: the import has only the network row,
  // the others only the message column.
  if (job.table->hasMessage) SetColumn(job, QStringLiteral("MESSAGE"), text);
  SetNetworkColumn(job, QStringLiteral("MESSAGE"), text);
}

// A table without a log shows the text as its progress message. A row
// after the job's last one is numbered by the server, so that the solvers
// sharing an analysis number its rows in order.
void Solver::WriteLog(const Job& job, int index, const QString& text) {
  if (job.table->logTable.isEmpty()) {
    SetMessage(job, text);
  } else if (index > 0) {
    // An index above 0 is stored as given, which lets a scenario's log step number its own rows.
    // Other callers pass 0.
    session_.Execute(QStringLiteral("INSERT INTO %1 (COMMANDID, ERRORINDEX, TEXT) VALUES (:COMMANDID, :ERRORINDEX, :TEXT)")
                         .arg(job.table->logTable),
                     Bound({{"COMMANDID", job.id}, {"ERRORINDEX", index}, {"TEXT", text}}));
  } else {
    // Number and row come from one statement: a log with the indexes 1, 2 and 5 gets 6, an empty
    // one gets 1. The aggregate yields a row even when nothing matches, so the first line of a log
    // is inserted too.
    session_.Execute(QStringLiteral("INSERT INTO %1 (COMMANDID, ERRORINDEX, TEXT) SELECT :COMMANDID, "
                                    "COALESCE(MAX(ERRORINDEX), 0) + 1, :TEXT FROM %1 WHERE COMMANDID = :COMMANDID")
                         .arg(job.table->logTable),
                     Bound({{"COMMANDID", job.id}, {"TEXT", text}}));
  }
}

void Solver::Fail(Job& job, const QString& text) {
  // Counts in memory only; NBERRORS is written by Finish. The job is neither ended nor committed
  // here, so callers return or go on as they need.
  ++job.errors;
  WriteLog(job, 0, text);
}

// An analysis's section runs counted their errors as they were stored.
void Solver::Finish(Job& job) {
  // This solver's own failures and those stored with the runs, whichever solver stored them, are
  // added: 1 here and 2 there make 3.
  const int errors = job.errors + claims_.CountedErrors(job.table->table, job.id);
  session_.Execute(QStringLiteral("UPDATE %1 SET STATUS = :STATUS, NBERRORS = :NBERRORS WHERE ID = :ID").arg(job.table->table),
                   Bound({{"STATUS", kCommandDone}, {"NBERRORS", errors}, {"ID", job.id}}));
  SetNetworkColumn(job, QStringLiteral("STATUS"), kCommandDone);
  session_.Commit();
  // Only after the commit, so that the records of the job are still there for whoever takes it up
  // if its end could not be stored.
  claims_.Forget(job.table->table, job.id);
  report_(QStringLiteral("%1 %2: done, %3 error(s)").arg(job.table->table).arg(job.id).arg(errors));
}

void Solver::RunSqlFile(Job& job, const QString& name, OracleSession& target) {
  // The name is a key of the files given to the solver and not a path. An unknown or unreadable
  // file is recorded as the job's error.
  const auto file = sqlFiles_.find(name);
  if (file == sqlFiles_.end()) {
    Fail(job, QStringLiteral("The SQL file %1 was not given to this solver.").arg(name));
    return;
  }
  QFile input(file->second);
  if (!input.open(QIODevice::ReadOnly)) {
    Fail(job, QStringLiteral("The SQL file %1 cannot be read.").arg(name));
    return;
  }
  // A failing statement throws, and those after it do not run. On the solver's own session Run
  // then undoes the ones before it, as nothing is committed between them.
  for (const QString& statement : Statements(QString::fromUtf8(input.readAll()))) target.Execute(statement, {});
}

// The destination's credentials are the solver's own (its password file),
// for the user and database the row names.
void Solver::RunOnDestination(Job& job, const QString& name) {
  if (job.destinationDatabase.isEmpty()) {
    Fail(job, QStringLiteral("The command names no destination database."));
    return;
  }
  OracleSession destination(QStringLiteral("Destination"));
  destination.SetServer(server_.host, server_.port);
  destination.SetLogon(job.destinationUser, QString(), job.destinationDatabase);
  // An error of the other database is caught here, so Run takes it neither for a failure of the
  // solver's own session nor for a lock that should put the job off.
  try {
    destination.LogOn();
    RunSqlFile(job, name, destination);
    destination.LogOff();
  } catch (const SqlError& error) {
    Fail(job, QStringLiteral("The destination database %1: %2").arg(job.destinationDatabase, error.Message()));
  }
}

void Solver::RunBuiltIn(Job& job) {
  const QString& table = job.table->table;
  // A copy's or load's password is forgotten whatever becomes of the job.
  const QString postedPassword = table == velcor::network::CommandCopyDBCatalogue().TableName() ||
                                         table == velcor::network::TavoroCommandLoadEventCatalogue().TableName()
                                     ? TakePostedPassword(session_, table, job.id)
                                     : QString();
  // The four callbacks are message, log line, failure and the question whether to stop. The first
  // three commit at once, so clients see the text while the work goes on. That commit covers
  // whatever is open on the same session, so work that must stay in one transaction cannot report
  // in its middle. They refer to this job and are valid only during this call.
  const JobProgress progress{[this, &job](const QString& text) {
                               SetMessage(job, text);
                               session_.Commit();
                             },
                             [this, &job](const QString& text) {
                               WriteLog(job, 0, text);
                               session_.Commit();
                             },
                             [this, &job](const QString& text) {
                               Fail(job, text);
                               session_.Commit();
                             },
                             [this, &job] { return Cancelled(job); }};
  if (Cancelled(job)) {
    WriteLog(job, 0, QStringLiteral("Stopped at the user's request."));
  } else if (table == velcor::network::CommandAnalysisCatalogue().TableName() && runner_ && AsksSectionRuns(job)) {
    SolveSections(job);
  } else if (table == velcor::network::CommandMaintenanceCatalogue().TableName()) {
    const platform::sql::RowSet rows = session_.Execute(
        QStringLiteral("SELECT CLEANRESULTS, MAINTENANCE, OPTIMIZE FROM %1 WHERE ID = :ID").arg(table), Bound({{"ID", job.id}}));
    const bool clean = rows.RecordCount() > 0 && rows.AsInteger(QStringLiteral("CLEANRESULTS")) == 1;
    const bool maintenance = rows.RecordCount() > 0 && rows.AsInteger(QStringLiteral("MAINTENANCE")) == 1;
    // Start and end are marked only when something will really be done. A rework this solver has
    // no worker for, with no cleaning asked, marks nothing.
    const bool works = (maintenance && workers_.positions) || clean;
    if (works) MarkMaintenanceStarted(session_);
    try {
      // A command may ask for both parts. A missing worker fails the rework, and the cleaning
      // below still takes place.
      if (maintenance && !workers_.positions)
        Fail(job, QStringLiteral("This solver cannot rework cable positions: no section was changed."));
      else if (maintenance)
        PositionMaintenance(session_, *workers_.positions, progress)
            .ReworkFlaggedSections(rows.AsInteger(QStringLiteral("OPTIMIZE")) == 1 ? PositionRework::Optimise
                                                                                   : PositionRework::Reorganise);
      if (clean) CleanResults(job);
    } catch (const SqlError&) {
      // The clients must not stay refused by a job that failed; a lost session cannot say so.
      SafeRollback(session_);
      // A second error is dropped here, so that the bare throw below passes on the first one,
      // which says why the job failed.
      try {
        MarkMaintenanceEnded(session_);
      } catch (const SqlError&) {
      }
      throw;
    }
    if (works) MarkMaintenanceEnded(session_);
    if (!clean && !maintenance) Fail(job, QStringLiteral("This solver does not serve this maintenance command."));
  } else if (table == velcor::network::CommandImportCatalogue().TableName()) {
    const ImportRequest request = ReadImportRequest(session_, table, job.table->networkTable, job.id);
    // Imports and network deletions are posted to the same table, and only the request tells them
    // apart.
    if (request.IsDeletion())
      DeleteNetwork(job);
    else
      RunImport(session_, workers_, request, progress);
  } else if (table == velcor::network::CommandCopyDBCatalogue().TableName()) {
    CopyRequest request = ReadCopyRequest(session_, job.id, postedPassword);
    request.takenUpAgain = job.takenUpAgain;
    DatabaseCopy(session_, server_.host, server_.port, progress).Run(request);
  } else if (table == velcor::network::TavoroCommandLoadEventCatalogue().TableName()) {
    CopyLoadEvent(session_, server_.host, server_.port, ReadLoadEventRequest(session_, job.id, postedPassword), progress);
  } else if (table == velcor::network::TavoroCommandAnalysisCatalogue().TableName() && workers_.eventRuns) {
    // Committed before the analysis starts, so clients see that the engine is at work from the
    // beginning.
    SetColumn(job, QStringLiteral("STATUS"), kCommandEngine);
    session_.Commit();
    RunEventAnalysis(session_, job.id, workers_.eventRuns, runner_,
                     {progress, [this, &job](const QString& text) {
                        SetColumn(job, QStringLiteral("ENGINE_MESSAGE"), text);
                        session_.Commit();
                      }});
  } else {
    // Also reached by an analysis that asks for no section run or finds no runner, and by a
    // dynamic-rating analysis without a worker for its event runs.
    Fail(job, QStringLiteral("This solver does not serve this command."));
  }
}

QString Solver::DebugFileOf(const SectionRun& run, const QString& fileName) {
  // An empty result means that no file is to be written: for a transient run, for a network
  // without a row and for one with a blank name. SolveRun turns it into a log line.
  if (run.run != RunKind::Design && run.run != RunKind::Temperature) return {};
  const platform::sql::RowSet names = session_.Execute(
      QStringLiteral("SELECT N.NAME, B.NAME FROM NETWORK_NAME N LEFT JOIN NETWORK_BOROUGH NB ON NB.NETWORKID = "
                     "N.NETWORKID LEFT JOIN BOROUGH_NAME B ON B.BOROUGH = NB.BOROUGH WHERE N.NETWORKID = :ID"),
      Bound({{"ID", run.key.studyId}}));
  if (names.RecordCount() == 0 || names.AsString(0).trimmed().isEmpty()) return {};
  // The client's QA folder of the section and kind; the posted name as one safe name part.
  const int kind = run.run == RunKind::Design ? 1 : 2;
  return velcor::network::QaDataFolder(qaRoot_, QString(), QStringLiteral("Default"), names.AsString(1).trimmed(),
                                       names.AsString(0).trimmed(), kind, 0) +
         velcor::core::KeyFileNamePart(fileName);
}

bool Solver::AsksSectionRuns(const Job& job) {
  const platform::sql::RowSet rows = session_.Execute(
      QStringLiteral("SELECT LOADTYPEID, ASK_STEADYSTATE_AMP, ASK_STEADYSTATE_TEMP, ASK_TRANSIENT_OPTION_1, "
                     "ASK_TRANSIENT_OPTION_6 FROM %1 WHERE ID = :ID")
          .arg(job.table->table),
      Bound({{"ID", job.id}}));
  if (rows.RecordCount() == 0) return false;
  // The load type decides which flags count. A steady-state command with only a transient flag set
  // asks for nothing, and the reverse holds for the other load types.
  if (rows.AsInteger(0) == kSteadyStateLoadType) return rows.AsInteger(1) == 1 || rows.AsInteger(2) == 1;
  return rows.AsInteger(3) == 1 || rows.AsInteger(4) == 1;
}

// Gathers what all runs of the job share, so that the plan and the command row are read once and
// not for each run.
Solver::AnalysisContext Solver::ContextOf(const Job& job) {
  AnalysisContext context;
  context.plan = PlanSectionAnalysis(session_, job.id);
  const platform::sql::RowSet command = session_.Execute(
      QStringLiteral("SELECT USERID, DEBUGMODE, DEBUGFILENAME FROM %1 WHERE ID = :ID").arg(job.table->table),
      Bound({{"ID", job.id}}));
  context.userId = command.AsString(0).trimmed();
  context.debug = command.AsInteger(1) == 1;
  context.debugName = command.AsString(2).trimmed();
  // The map holds positions and not pointers, so it stays right when the context is assigned to
  // another one, as HelpWithARun does.
  for (std::size_t index = 0; index < context.plan.runs.size(); ++index)
    context.runsByKey.emplace(RunKeyOf(context.plan.runs[index]), index);
  return context;
}

// The job's first solver records what it asks that cannot be solved and the
// runs out of date; whoever takes it up again goes on with those runs. Each
// run is stored with its finished mark before the next, so a stop request
// or a lost solver leaves whole sections behind.
void Solver::SolveSections(Job& job) {
  const QString& table = job.table->table;
  const AnalysisContext context = ContextOf(job);
  // The job has a mark of its own beside those of its runs. Once it is set, a solver that takes
  // the job up does not plan again, so refusals are not logged twice and the recorded runs stay
  // the same.
  if (!claims_.Finished(table, job.id, kJobClaim)) {
    for (const QString& text : context.plan.refused) WriteLog(job, 0, text);
    // Solved all the same: the rows do not depend on the debug file.
    if (context.debug && (qaRoot_.isEmpty() || context.debugName.isEmpty()))
      WriteLog(job, 0,
               qaRoot_.isEmpty() ? QStringLiteral("Debug mode: no debug file was written, this solver has no QA folder "
                                                  "(--qa-root).")
                                 : QStringLiteral("Debug mode: no debug file was written, the command names none."));
    // A copy, because solved runs are taken out of it while the context has to keep the full plan
    // for its index.
    AnalysisPlan outOfDate = context.plan;
    LeaveOutSolvedRuns(session_, job.id, outOfDate);
    QStringList runKeys;
    for (const SectionRun& run : outOfDate.runs) runKeys << RunKeyOf(run);
    // The refusals were logged with WriteLog and not with Fail, so their number goes into the mark
    // and not into this solver's own count.
    claims_.MarkFinished(table, job.id, kJobClaim, static_cast<int>(context.plan.refused.size()));
    claims_.RecordRuns(table, job.id, runKeys);  // commits with the log rows and the mark
  }
  // Taken from the records and not from the plan, since a solver that took the job up did not
  // record the runs itself and its plan may hold more of them.
  const int total = claims_.RecordedRuns(table, job.id);
  // Left by a stop request or when no run is unfinished. If none is free but some are unfinished,
  // others hold them; such a run may come free again when its solver is lost, so the loop waits
  // and asks once more instead of ending.
  for (;;) {
    if (Cancelled(job)) {
      // Ended once no other solver is in the middle of one of its runs.
      if (claims_.HoldUnfinishedRuns(table, job.id) < claims_.UnfinishedRuns(table, job.id)) {
        claims_.AwaitRunsHeldByOthers(table, job.id);
        continue;
      }
      WriteLog(job, 0, QStringLiteral("Stopped at the user's request."));
      session_.Commit();
      return;
    }
    const std::optional<ClaimedRun> claimed = claims_.TakeRun(table, job.id);
    if (!claimed) {
      if (claims_.UnfinishedRuns(table, job.id) == 0) break;
      claims_.AwaitRunsHeldByOthers(table, job.id);  // the rest are other solvers' runs
      continue;
    }
    // Counts the finished runs of all solvers: after 4 of them this one is shown as number 5. Two
    // solvers at work at the same time may show the same number.
    const int number = claims_.FinishedRuns(table, job.id) + 1;
    SolveRun(job, context, claimed->runKey, QStringLiteral("%1 of %2").arg(number).arg(total));
  }
  // The figures come from the stored marks and so cover the other solvers' runs. With 10 recorded
  // and 2 failed the message reads "Solved 8 of 10 section run(s), 2 failed".
  const int failed = claims_.FailedRuns(table, job.id);
  SetMessage(job, QStringLiteral("Solved %1 of %2 section run(s), %3 failed").arg(total - failed).arg(total).arg(failed));
  session_.Commit();
}

bool Solver::HelpWithARun() {
  // The search result is used unchecked, so the analysis table must stay in the list of served
  // tables.
  const auto analysis = std::find_if(ServedTables().begin(), ServedTables().end(), [](const ServedTable& table) {
    return table.table == velcor::network::CommandAnalysisCatalogue().TableName();
  });
  // Runs follow one another with no look for new work between them (a look
  // costs more server round trips than the run's own claim), until a command
  // is posted or the streak has lasted a look's interval.
  const auto streakEnd = std::chrono::steady_clock::now() + kHelpStreak;
  bool helped = false;
  do {
    // Asked without a job id, so the run may belong to an analysis that another solver leads. This
    // solver then claims just the run and leaves the ending of the job to the leader.
    const std::optional<ClaimedRun> claimed = claims_.TakeRun(analysis->table);
    if (!claimed) {
      claims_.ReleaseAll();
      return helped;
    }
    Job job;
    job.table = &*analysis;
    job.id = claimed->commandId;
    // The context of the last helped job is kept, since building it means reading the plan again.
    // A run of another job replaces it.
    if (helpedJob_ != std::pair{job.table->table, job.id}) {
      // Cleared first and set only once the context is built, so after an error in between the
      // next run builds it anew.
      helpedJob_ = {};
      helpedContext_ = ContextOf(job);
      helpedJob_ = {job.table->table, job.id};
    }
    SolveRun(job, helpedContext_, claimed->runKey, QStringLiteral("a run"));
    // The claim ends with its run, so nothing of the analysis is held while the solver looks for
    // other work.
    claims_.ReleaseAll();
    report_(QStringLiteral("%1 %2: a section run solved").arg(job.table->table).arg(job.id));
    helped = true;
  } while (std::chrono::steady_clock::now() < streakEnd && !(commandPosted_ && commandPosted_()));
  return true;
}

void Solver::SolveRun(const Job& job, const AnalysisContext& context, const QString& runKey, const QString& progress) {
  // The path is to announce the run, solve it, build its rows, and store them with log lines and
  // finished mark in one transaction. A section that fails is stored as a result with an error
  // code. A server error before the storing step leaves by exception and the run stays unfinished.
  const auto planned = context.runsByKey.find(runKey);
  // A run that is no longer asked for is marked finished with no error, or the job would wait for
  // it without end.
  if (planned == context.runsByKey.end()) {
    // Its detail rows no longer ask it: nothing to solve.
    claims_.MarkFinished(job.table->table, job.id, runKey, 0);
    session_.Commit();
    return;
  }
  const SectionRun& run = context.plan.runs[planned->second];
  const QString section = QStringLiteral("%1 section %2 (%3, %4)")
                              .arg(run.key.studyId)
                              .arg(run.key.executionNumber)
                              .arg(RunLabel(run), run.key.contingencyTag);
  // Only while the job runs: a solver that stopped mid-job and was let go
  // after another ended it must not set it running again. One statement,
  // committed alone: the solvers sharing the job update its row at each run.
  const QString solving = QStringLiteral("Solving %1: %2").arg(progress, section);
  QString columns = QStringLiteral("STATUS = :STATUS");
  if (job.table->hasMessage) columns += QStringLiteral(", ") + kMessageKeepingWaitNote;
  if (job.table->hasEngineMessage) columns += QStringLiteral(", ENGINE_MESSAGE = :ENGINEMESSAGE");
  int running = 0;
  session_.ExecuteCommitted(
      QStringLiteral("UPDATE %1 SET %2 WHERE ID = :ID AND STATUS IN (:INPROGRESS, :ENGINE)").arg(job.table->table, columns),
      Bound({{"STATUS", kCommandEngine},
             {"NOTE", WaitNotePattern()},
             {"MESSAGE", solving},
             {"ENGINEMESSAGE", QStringLiteral("Solving ") + section},
             {"ID", job.id},
             {"INPROGRESS", kCommandInProgress},
             {"ENGINE", kCommandEngine}}),
      &running);
  // No row was updated, so the job is no longer running. The run is dropped without rows or mark,
  // and its results would have had no job to belong to.
  if (running == 0) {
    report_(QStringLiteral("%1 %2: %3 left, the job has ended").arg(job.table->table).arg(job.id).arg(section));
    return;
  }
  if (!job.table->networkTable.isEmpty()) {
    SetNetworkColumn(job, QStringLiteral("MESSAGE"), solving);
    session_.Commit();
  }
  // A copy, because the context is shared by the job's runs and the debug file belongs to this one
  // alone.
  SectionRun solved = run;
  QString debugNote;
  if (context.debug && !qaRoot_.isEmpty() && !context.debugName.isEmpty()) {
    solved.debugFile = DebugFileOf(run, context.debugName);
    if (solved.debugFile.isEmpty())
      debugNote = section + QStringLiteral(": no debug file was written, the section's network has no name or the run "
                                           "no steady-state report.");
    // What an earlier job left is no result of this one.
    else
      QFile::remove(velcor::execwindow::NativeFileName(solved.debugFile));
  }
  SectionOutcome outcome;
  try {
    outcome = runner_(solved);
  } catch (const SqlError&) {
    throw;  // the server, not the section
  } catch (const std::exception& error) {
    // A section that cannot be opened or run is that section's error, not the job's end.
    outcome = SectionOutcome{kRunnerFailed, QString::fromUtf8(error.what()), {}, {}, {}};
  }
  if (!solved.debugFile.isEmpty()) {
    // Both signs are needed: a failure the runner reports counts even if some file is there, and a
    // missing file is noted even if the runner reported nothing.
    if (outcome.debugFailure.isEmpty() && QFileInfo::exists(velcor::execwindow::NativeFileName(solved.debugFile)))
      report_(QStringLiteral("debug file %1 written").arg(solved.debugFile));
    else
      debugNote = section + QStringLiteral(": no debug file was written, ") +
                  (outcome.debugFailure.isEmpty() ? QStringLiteral("the run failed.") : outcome.debugFailure + u'.');
  }
  const SectionStatus status{outcome.errorCode, velcor::core::DateTimeToServerTime(QDateTime::currentDateTime()),
                             context.userId};
  const bool failed = outcome.errorCode != 0;
  std::vector<SectionRows> rows{{run.run, run.key, status, outcome.results}};
  // A transient run also brings the steady state it starts from, stored as a temperature run under
  // a key of its own. If the run failed without one, that key gets the same error code and no
  // results, which replaces whatever was there. A run that succeeded without one stores only its
  // own rows.
  if (TransientOptionOf(run.run) != 0) {
    std::optional<SteadyStateOutcome> initiation = outcome.initiation;
    if (!initiation && failed) initiation = SteadyStateOutcome{outcome.errorCode, {}};
    if (initiation)
      rows.push_back({RunKind::Temperature, InitiationRunKeyOf(run.key),
                      {initiation->errorCode, status.serverTime, status.userId}, initiation->results});
  }
  try {
    // This callback runs inside the transaction of the rows and again at each retry. It writes to
    // the database only, so a rollback leaves no doubled log lines behind.
    ReplaceSectionRows(session_, rows, [&] {
      if (!debugNote.isEmpty()) WriteLog(job, 0, debugNote);
      if (failed)
        WriteLog(job, 0, RunErrorLine(section, outcome.errorCode, outcome.errorText));
      // The exception is no SqlError, so the retry in ReplaceSectionRows does not catch it and its
      // commit is not reached.
      if (!claims_.MarkFinished(job.table->table, job.id, runKey, failed ? 1 : 0)) throw StoredElsewhere();
      // Stored: the wait is over.
      if (job.table->hasMessage)
        session_.Execute(QStringLiteral("UPDATE %1 SET MESSAGE = :MESSAGE WHERE ID = :ID AND MESSAGE LIKE :NOTE")
                             .arg(job.table->table),
                         Bound({{"MESSAGE", solving}, {"ID", job.id}, {"NOTE", WaitNotePattern()}}));
    });
  } catch (const StoredElsewhere&) {
    // Undoes this solver's rows and log lines only; what the other solver committed stays as the
    // result of the run.
    SafeRollback(session_);
    report_(QStringLiteral("%1 %2: %3 was stored by another solver").arg(job.table->table).arg(job.id).arg(section));
  } catch (const SqlError& error) {
    // Another login's lock is waited out by letting the job go (taken up again later).
    if (SessionsLost() || WaitedForALock(error)) throw;
    // The run's rows could not be stored: the run fails with the reason, the job goes on.
    SafeRollback(session_);
    // The log lines of the failed attempt were rolled back with it, so the reason is written
    // again, in one transaction with a mark that counts one error.
    WriteLog(job, 0, QStringLiteral("%1: its results were not stored. %2").arg(section, error.Message()));
    // If the run has been marked by another solver in the meantime, this log line goes too,
    // because that solver's results stand.
    if (claims_.MarkFinished(job.table->table, job.id, runKey, 1)) session_.Commit();
    else SafeRollback(session_);
  }
}

void Solver::CleanResults(Job& job) {
  // Committed by itself, so the message shows while the deletes run. These then share one
  // transaction with the closing message, and a reader sees either all the old results or none.
  SetMessage(job, QStringLiteral("Cleaning the analysis results"));
  session_.Commit();
  std::vector<QString> cleaned = AnalysisResultTables();
  cleaned.insert(cleaned.end(), EventResultTables().begin(), EventResultTables().end());
  for (const QString& table : cleaned) {
    // The lookup gives null and no error for a name the server does not know. A delete from a
    // missing table would fail instead and undo the tables emptied before it.
    const platform::sql::RowSet present =
        session_.Execute(QStringLiteral("SELECT to_regclass(:NAME) IS NOT NULL AS PRESENT"), Bound({{"NAME", table}}));
    if (present.RecordCount() > 0 && present.Value(0).toBool())
      session_.Execute(QStringLiteral("DELETE FROM %1").arg(table), {});
  }
  SetMessage(job, QStringLiteral("Analysis results cleaned"));
  session_.Commit();
}

void Solver::DeleteNetwork(Job& job) {
  // The network to delete is named in the command's network row, not in the command row itself.
  const platform::sql::RowSet rows = session_.Execute(
      QStringLiteral("SELECT NETWORKID FROM %1 WHERE COMMAND_ID = :ID").arg(job.table->networkTable), Bound({{"ID", job.id}}));
  const QString network = rows.RecordCount() > 0 ? rows.AsString(0).trimmed() : QString();
  // Stopped before the first delete, since each condition in the list is bound to this one id.
  if (network.isEmpty()) {
    Fail(job, QStringLiteral("The command names no network to delete."));
    return;
  }
  SetMessage(job, QStringLiteral("Deleting network %1").arg(network));
  // Shows the message at once and begins a new transaction for the deletes.
  session_.Commit();
  // One transaction: a network is gone whole or not at all.
  for (const NetworkRows& rowsOf : NetworkRowTables())
    session_.Execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(rowsOf.table, rowsOf.condition),
                     Bound({{"NETWORKID", network}}));
  // Belongs to the transaction of the deletes, so "deleted" is shown only when the rows are gone.
  // If one of them fails, Run rolls all of them back, and the earlier message stays until the job
  // is ended or taken up again.
  SetMessage(job, QStringLiteral("Network %1 deleted").arg(network));
  session_.Commit();
}

}  // namespace netsolver
