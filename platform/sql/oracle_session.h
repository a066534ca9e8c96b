#pragma once
// A session on the "Oracle server", a PostgreSQL server reached through QPSQL.
// It keeps the session rules its callers rely on: nothing is committed until
// Commit (or LogOff), a failed statement is undone alone and leaves the session
// and its earlier work usable, an empty text is stored as NULL, texts are read
// back without trailing blanks, and errors carry the Oracle error numbers the
// callers test. A transaction that has only read ends with the read that
// made it (a read holds no lock and no snapshot while the session is idle; a
// read that can hold nothing runs outside a transaction altogether);
// one that wrote, locked rows or ran any other statement stays open until
// Commit or Rollback.

#include <QString>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>

#include "platform/sql/oracle_dialect.h"
#include "platform/sql/parameter_list.h"
#include "platform/sql/prepared_queries.h"
#include "platform/sql/row_set.h"
#include "platform/sql/sql_error.h"

class QSqlQuery;

namespace platform::sql {

enum class ConnectionCheck { Works, Lost, Reestablished };

class LockWaitWatch;

class OracleSession {
 public:
  explicit OracleSession(const QString& name = {});
  ~OracleSession();
  OracleSession(const OracleSession&) = delete;
  OracleSession& operator=(const OracleSession&) = delete;

  QString Name() const { return name_; }

  // The logon: user name, password and database name. The password stays in memory
  // only, for logging on again. A database that names a service of the client's
  // service file (PgServiceNames) is reached through it; any other is a database
  // on the server set by SetServer.
  void SetLogon(const QString& userName, const QString& password, const QString& database);
  QString LogonUserName() const { return userName_; }
  QString LogonDatabase() const { return database_; }
  // Where the server listens (from the settings); "localhost" and 5432 until set.
  void SetServer(const QString& host, int port);
  // Further libpq connection options for each LogOn, ";" between them
  // ("keepalives_idle=10;options='-c ...'").
  void SetConnectOptions(const QString& options) { connectOptions_ = options; }

  // For a thread that makes round trips of its own on this session: while
  // the lock is held the session runs nothing else, and NativeConnection is
  // the driver's connection (libpq's PGconn), null while not logged on.
  // Every member below takes the lock while it works.
  std::unique_lock<std::recursive_mutex> TryLock() const {
    return std::unique_lock<std::recursive_mutex>(use_, std::try_to_lock);
  }
  void* NativeConnection() const { return native_; }
  // The server process of the session's connection (0 while not logged on),
  // for another thread that asks the server what the session waits for.
  int ServerProcess() const { return serverProcess_; }
  // How long a statement of the session waits for a lock before it fails with
  // ORA-00054, kept for every later logon (0, the default: without limit).
  void SetLockTimeout(int milliseconds) { lockTimeoutMs_ = milliseconds; }
  // With a lock timeout: a statement that waits it out names in its error
  // who holds it up ("waiting on a lock of ALICE on STUDYHED since
  // 14:02:11", lock_wait_watch.h), from every later logon.
  void SetLockHolderNamed(bool named) { lockHolderNamed_ = named; }
  // When the statement the session runs started (steady clock, in ms), 0
  // while it runs none; for another thread that watches it.
  qint64 StatementStart() const { return statementStart_; }
  // The server function the session's deletes go through (oracle_dialect.h),
  // or none: its logins then need the table's own DELETE right.
  void SetDeleteFunction(const QString& name, DeleteConditions conditions = DeleteConditions::Equalities) {
    deleteFunction_ = name;
    deleteConditions_ = conditions;
  }
  // How many statements of the session have failed waiting for another
  // session's lock (ORA-00054), for callers whose readers turn failures into
  // texts: a failure of theirs that was only such a wait is taken up again.
  int LockWaitFailures() const { return lockWaitFailures_; }

  void LogOn();   // throws SqlError with the Oracle number (1017 for a wrong password)
  void LogOff();  // commits what is pending, then disconnects; nothing when not connected
  bool Connected() const;

  // A round trip to the server ("select 'x' from dual"). A session that fails it is
  // logged off; with reconnect it is logged on again and reported re-established.
  ConnectionCheck CheckConnection(bool reconnect);

  void Commit();
  void Rollback();

  // Runs one statement with its bind variables inside a savepoint of its own. Returns
  // the rows of a SELECT; rowsProcessed receives the rows read or changed.
  // Throws SqlError carrying the Oracle error number.
  RowSet Execute(const QString& statement, const ParameterList& variables, int* rowsProcessed = nullptr);

  // Runs one statement committed at once, in one round trip (no BEGIN and
  // COMMIT around it). Only while the session has nothing open: throws
  // std::logic_error otherwise.
  RowSet ExecuteCommitted(const QString& statement, const ParameterList& variables, int* rowsProcessed = nullptr);

  // While reads are held, a read that runs outside a transaction (see
  // IsPlainRead) asked again with the same text and values gives the rows it
  // gave the first time, with no round trip; any other statement, a commit or
  // a rollback forgets them. For work that reads the same rows many times
  // over and takes them as they were at its start. Each HoldReads is ended
  // by one ForgetReads: an inner pair leaves the outer one holding.
  void HoldReads();
  void ForgetReads();

  // While all-or-nothing (AllOrNothing below), statements in a transaction run
  // without a savepoint of their own, a round trip each: one that fails rolls
  // the whole transaction back. For work that undoes all on any failure.
  // Each Begin is ended by one End: an inner pair leaves the outer one on.
  void BeginAllOrNothing();
  void EndAllOrNothing();

 private:
  // Runs the translated statement: one with markers on the session's
  // prepared query for its text (prepared at its first run), one without on
  // `unprepared`. Returns the query that ran.
  QSqlQuery& RunStatement(QSqlQuery& unprepared, const QString& statement, const ParameterList& variables);
  void BeginWork();
  // After a read that succeeded: its transaction ends when nothing else is held in it.
  void EndReadOnlyWork(const QString& statement, int rowsRead);
  void EndWork();
  void Disconnect();
  // A lock wait's error with its holder named, when the watch saw it.
  SqlError WithLockHolder(const SqlError& error, qint64 statementStart) const;

  QString name_;
  QString qtName_;
  QString userName_;
  QString password_;
  QString database_;
  QString host_ = QStringLiteral("localhost");
  int port_ = 5432;
  // A transaction is open on the server.
  bool inWork_ = false;
  // Something in it outlives a read: a write, a row lock, a setting.
  bool holding_ = false;
  QString connectOptions_;
  // The savepoint of the last statement in the transaction is still set: the
  // next statement releases it with the round trip that sets its own.
  bool savepointSet_ = false;
  int allOrNothingDepth_ = 0;
  PreparedQueries prepared_;
  // Rows of plain reads by their text and values, while reads are held.
  int holdReadsDepth_ = 0;
  std::map<QString, RowSet> heldReads_;
  mutable std::recursive_mutex use_;
  void* native_ = nullptr;
  QString deleteFunction_;
  DeleteConditions deleteConditions_ = DeleteConditions::Equalities;
  std::atomic<int> serverProcess_ = 0;
  int lockTimeoutMs_ = 0;
  int lockWaitFailures_ = 0;
  bool lockHolderNamed_ = false;
  std::atomic<qint64> statementStart_ = 0;
  // While logged on with the holder named.
  std::unique_ptr<LockWaitWatch> lockWaitWatch_;
};

// Holds the session's reads while it lives.
class HeldReads {
 public:
  explicit HeldReads(OracleSession& session) : session_(session) { session_.HoldReads(); }
  ~HeldReads() { session_.ForgetReads(); }
  HeldReads(const HeldReads&) = delete;
  HeldReads& operator=(const HeldReads&) = delete;

 private:
  OracleSession& session_;
};

// The session's statements all or nothing while it lives.
class AllOrNothing {
 public:
  explicit AllOrNothing(OracleSession& session) : session_(session) { session_.BeginAllOrNothing(); }
  ~AllOrNothing() { session_.EndAllOrNothing(); }
  AllOrNothing(const AllOrNothing&) = delete;
  AllOrNothing& operator=(const AllOrNothing&) = delete;

 private:
  OracleSession& session_;
};

// The server refused a prepared statement whose result's columns changed under
// it (a column added to a table it reads); run again, it is prepared anew.
bool PlanOutdated(const SqlError& error);

}  // namespace platform::sql
