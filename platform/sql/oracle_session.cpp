#include "platform/sql/oracle_session.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>
#include <chrono>
#include <libpq-fe.h>
#include <stdexcept>

#include "platform/sql/bound_statement.h"
#include "platform/sql/lock_wait_watch.h"
#include "platform/sql/oracle_dialect.h"
#include "platform/sql/oracle_error_codes.h"
#include "platform/sql/pg_service_file.h"
#include "platform/sql/plain_read.h"

namespace platform::sql {
namespace {

QString NextOracleQtName() {
  static std::atomic<int> counter{0};
  return QStringLiteral("velcor-oracle-%1").arg(++counter);
}

SqlError OracleError(const QSqlError& error) {
  int number = OracleErrorNumber(error.nativeErrorCode());
  if (number == 0 && error.type() == QSqlError::ConnectionError) number = kOracleNotConnected;
  const QString message = error.databaseText().isEmpty() ? error.text() : error.databaseText().trimmed();
  return SqlError(OracleErrorText(number, message), number, error.nativeErrorCode(), SqlError::Source::Database);
}

SqlError NotLoggedOn() { return SqlError(OracleErrorText(kOracleNotLoggedOn, QStringLiteral("not logged on")), kOracleNotLoggedOn); }

// The server's texts come back without trailing blanks, as the Oracle sessions trimmed them.
QVariant TrimmedText(int, const QVariant& value) {
  if (value.typeId() != QMetaType::QString || value.isNull()) return value;
  QString text = value.toString();
  qsizetype end = text.size();
  while (end > 0 && text[end - 1] == u' ') --end;
  text.truncate(end);
  return QVariant(text);
}

const QString kStatementSavepoint = QStringLiteral("velcor_statement");

// A connection-string value in quotes. The driver turns every ';' of its
// options into a blank, so a name holding one cannot be passed.
QString QuotedOption(QString value) {
  value.replace(u'\\', QStringLiteral("\\\\"));
  value.replace(u'\'', QStringLiteral("\\'"));
  return u'\'' + value + u'\'';
}

// Marks the session's statement running while it lives, for its lock wait watch.
class RunningStatement {
 public:
  explicit RunningStatement(std::atomic<qint64>& start)
      : start_(start),
        at_(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
                .count()) {
    start_ = at_;
  }
  ~RunningStatement() { start_ = 0; }
  RunningStatement(const RunningStatement&) = delete;
  RunningStatement& operator=(const RunningStatement&) = delete;
  qint64 At() const { return at_; }

 private:
  std::atomic<qint64>& start_;
  qint64 at_;
};

bool IsServiceName(const QString& database) {
  return !database.isEmpty() && !database.contains(u';') && PgServiceNames().contains(database);
}

}  // namespace

OracleSession::OracleSession(const QString& name) : name_(name), qtName_(NextOracleQtName()) {}

OracleSession::~OracleSession() {
  const std::lock_guard lock(use_);
  Disconnect();
}

void OracleSession::SetLogon(const QString& userName, const QString& password, const QString& database) {
  userName_ = userName;
  password_ = password;
  database_ = database;
}

void OracleSession::SetServer(const QString& host, int port) {
  host_ = host;
  port_ = port;
}

bool OracleSession::Connected() const {
  const std::lock_guard lock(use_);
  return QSqlDatabase::contains(qtName_) && QSqlDatabase::database(qtName_, false).isOpen();
}

void OracleSession::LogOn() {
  const std::lock_guard lock(use_);
  Disconnect();
  QSqlError error;
  {
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), qtName_);
    QString options = QStringLiteral("connect_timeout=10");
    // The lock timeout joins the server settings of the connect options: libpq
    // takes one "options" keyword, the last one given.
    QString connect = connectOptions_;
    if (lockTimeoutMs_ > 0) {
      const QString setting = QStringLiteral("-c lock_timeout=%1").arg(lockTimeoutMs_);
      const QString keyword = QStringLiteral("options='");
      const qsizetype at = connect.indexOf(keyword);
      if (at >= 0)
        connect.insert(at + keyword.size(), setting + u' ');
      else
        connect += (connect.isEmpty() ? QString() : QStringLiteral(";")) + QStringLiteral("options=") + QuotedOption(setting);
    }
    if (!connect.isEmpty()) options += u';' + connect;
    if (IsServiceName(database_)) {
      // The service names host, port and database; the user and password typed win.
      options += QStringLiteral(";service=") + QuotedOption(database_);
    } else {
      database.setHostName(host_);
      database.setPort(port_);
      database.setDatabaseName(database_);
    }
    database.setUserName(userName_);
    database.setPassword(password_);
    database.setConnectOptions(options);
    if (!database.open()) error = database.lastError();
    else if (const QVariant handle = database.driver()->handle(); handle.isValid()) {
      native_ = *static_cast<void* const*>(handle.constData());
      serverProcess_ = PQbackendPID(static_cast<PGconn*>(native_));
    }
  }
  if (error.isValid()) {
    QSqlDatabase::removeDatabase(qtName_);
    // libpq reports a refusal by the server without an SQLSTATE; the text
    // tells a refused password or login, and a database the server does not
    // hold, from a server that could not be reached.
    int number = OracleErrorNumber(error.nativeErrorCode());
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    if (number == 0 && (text.contains(QLatin1String("authentication failed")) ||
                        (text.contains(QLatin1String("role \"")) && text.contains(QLatin1String("does not exist")))))
      number = 1017;
    if (number == 0 && text.contains(QLatin1String("database \"")) && text.contains(QLatin1String("does not exist")))
      number = OracleErrorNumber(QStringLiteral("3D000"));
    if (number == 0) number = 12541;
    throw SqlError(OracleErrorText(number, text.trimmed()), number, error.nativeErrorCode(), SqlError::Source::Database);
  }
  EndWork();
  if (lockHolderNamed_ && lockTimeoutMs_ > 0) {
    // The watch logs on as this logon does, taken as it is now.
    lockWaitWatch_ = std::make_unique<LockWaitWatch>(
        *this, [userName = userName_, password = password_, database = database_, host = host_, port = port_,
                connect = connectOptions_](OracleSession& own) {
          own.SetLogon(userName, password, database);
          own.SetServer(host, port);
          own.SetConnectOptions(connect);
          own.LogOn();
        });
  }
}

SqlError OracleSession::WithLockHolder(const SqlError& error, qint64 statementStart) const {
  if (error.Code() != kOracleResourceBusy || !lockWaitWatch_) return error;
  const QString note = lockWaitWatch_->NoteOf(statementStart);
  if (note.isEmpty()) return error;
  return SqlError(error.Message() + QStringLiteral(" (") + note + u')', error.Code(), error.NativeCode(),
                  SqlError::Source::Database);
}

void OracleSession::BeginWork() {
  QSqlDatabase database = QSqlDatabase::database(qtName_, false);
  if (!database.transaction()) {
    // A BEGIN refused without a code of its own is a lost connection.
    const QSqlError error = database.lastError();
    const SqlError refused = OracleError(error);
    if (refused.Code() != 0) throw refused;
    throw SqlError(OracleErrorText(kOracleNotConnected, error.text().trimmed()), kOracleNotConnected,
                   error.nativeErrorCode(), SqlError::Source::Database);
  }
  inWork_ = true;
  holding_ = false;
}

void OracleSession::EndWork() {
  inWork_ = false;
  holding_ = false;
  savepointSet_ = false;
  heldReads_.clear();
}

bool PlanOutdated(const SqlError& error) {
  return error.Message().contains(QLatin1String("cached plan must not change result type"));
}

void OracleSession::BeginAllOrNothing() {
  const std::lock_guard lock(use_);
  ++allOrNothingDepth_;
}

void OracleSession::EndAllOrNothing() {
  const std::lock_guard lock(use_);
  if (allOrNothingDepth_ > 0) --allOrNothingDepth_;
}

void OracleSession::HoldReads() {
  const std::lock_guard lock(use_);
  ++holdReadsDepth_;
}

void OracleSession::ForgetReads() {
  const std::lock_guard lock(use_);
  if (holdReadsDepth_ > 0) --holdReadsDepth_;
  if (holdReadsDepth_ == 0) heldReads_.clear();
}

void OracleSession::EndReadOnlyWork(const QString& statement, int rowsRead) {
  if (holding_) return;
  // Transaction-scoped settings and advisory locks take no transaction id.
  if (statement.contains(QLatin1String("set_config"), Qt::CaseInsensitive) ||
      statement.contains(QLatin1String("_xact_lock"), Qt::CaseInsensitive)) {
    holding_ = true;
    return;
  }
  // A select that locked rows holds them.
  if (rowsRead > 0 && LocksRows(statement)) {
    holding_ = true;
    return;
  }
  QSqlDatabase database = QSqlDatabase::database(qtName_, false);
  // A select that locked rows (FOR UPDATE) or wrote through a function took an id.
  QSqlQuery written(database);
  if (!written.exec(QStringLiteral("SELECT txid_current_if_assigned() IS NOT NULL")) || !written.next())
    throw OracleError(written.lastError());
  if (written.value(0).toBool()) {
    holding_ = true;
    return;
  }
  written.finish();
  if (!database.commit()) throw OracleError(database.lastError());
  EndWork();
}

void OracleSession::Disconnect() {
  lockWaitWatch_.reset();
  EndWork();
  native_ = nullptr;
  serverProcess_ = 0;
  // Before the connection goes: a query outliving it would hold it open.
  prepared_.Clear();
  if (!QSqlDatabase::contains(qtName_)) return;
  {
    QSqlDatabase database = QSqlDatabase::database(qtName_, false);
    database.close();
  }
  QSqlDatabase::removeDatabase(qtName_);
}

void OracleSession::LogOff() {
  const std::lock_guard lock(use_);
  if (!Connected()) return;
  try {
    Commit();
  } catch (const SqlError&) {
    Disconnect();
    throw;
  }
  Disconnect();
}

void OracleSession::Commit() {
  const std::lock_guard lock(use_);
  if (!Connected()) throw NotLoggedOn();
  if (!inWork_) return;
  QSqlDatabase database = QSqlDatabase::database(qtName_, false);
  if (!database.commit()) throw OracleError(database.lastError());
  EndWork();
}

void OracleSession::Rollback() {
  const std::lock_guard lock(use_);
  if (!Connected()) throw NotLoggedOn();
  if (!inWork_) return;
  QSqlDatabase database = QSqlDatabase::database(qtName_, false);
  if (!database.rollback()) throw OracleError(database.lastError());
  EndWork();
}

ConnectionCheck OracleSession::CheckConnection(bool reconnect) {
  const std::lock_guard lock(use_);
  if (Connected()) {
    try {
      Execute(QStringLiteral("select 'x' from dual"), ParameterList());
      return ConnectionCheck::Works;
    } catch (const SqlError& error) {
      if (error.Code() == 942 || error.Code() == 1000) return ConnectionCheck::Works;
    }
  }
  Disconnect();
  if (!reconnect) return ConnectionCheck::Lost;
  try {
    LogOn();
  } catch (const SqlError&) {
    return ConnectionCheck::Lost;
  }
  return ConnectionCheck::Reestablished;
}

namespace {

// A query of the session as every statement runs: rows read once, forward,
// numbers as doubles.
QSqlQuery NewQuery(const QSqlDatabase& database) {
  QSqlQuery query(database);
  query.setForwardOnly(true);
  query.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
  return query;
}

// What a statement that ran gives: the rows of a select (read whole, column
// names upper-cased as Oracle names unquoted columns), and the rows it read or changed.
RowSet ResultOf(QSqlQuery& query, int* rowsProcessed) {
  if (!query.isSelect()) {
    if (rowsProcessed) *rowsProcessed = query.numRowsAffected();
    return {};
  }
  RowSet rows = RowSet::Read(query, false, TrimmedText);
  rows.UpperCaseFieldNames();
  if (rowsProcessed) *rowsProcessed = rows.RecordCount();
  return rows;
}

// A held read's key: its text and each value with its type.
QString HeldReadKey(const QString& statement, const ParameterList& variables) {
  QString key = statement;
  for (int index = 0; index < variables.Count(); ++index) {
    const Parameter& parameter = variables.At(index);
    const QVariant value = ParameterList::BindValue(parameter);
    key += QStringLiteral("\x1f%1=%2:%3:").arg(parameter.name).arg(static_cast<int>(parameter.type)).arg(value.isNull() ? 0 : 1) +
           value.toString();
  }
  return key;
}

}  // namespace

QSqlQuery& OracleSession::RunStatement(QSqlQuery& unprepared, const QString& statement,
                                       const ParameterList& variables) {
  static const BindRules rules{true, kOracleNotAllVariablesBound,
                               [](const QSqlError& error, const QString&) { return OracleError(error); }};
  const PositionalStatement positional = ToPositional(statement);
  if (positional.names.isEmpty()) {
    ExecuteBound(unprepared, statement, variables, rules);
    return unprepared;
  }
  QSqlQuery* prepared = prepared_.Find(positional.text);
  if (!prepared) {
    QSqlQuery query = NewQuery(QSqlDatabase::database(qtName_, false));
    if (!query.prepare(positional.text)) throw rules.translate(query.lastError(), statement);
    prepared = &prepared_.Keep(positional.text, std::move(query));
  }
  try {
    ExecutePrepared(*prepared, statement, positional, variables, rules);
  } catch (const SqlError& error) {
    if (PlanOutdated(error)) prepared_.Forget(positional.text);
    throw;
  }
  return *prepared;
}

RowSet OracleSession::Execute(const QString& statement, const ParameterList& variables, int* rowsProcessed) {
  const std::lock_guard lock(use_);
  if (!Connected()) throw NotLoggedOn();
  const QString translated = TranslateOracleStatement(statement, deleteFunction_, deleteConditions_);
  // A read that holds nothing runs alone outside a transaction: no BEGIN, no
  // check of what it held and no COMMIT around it.
  const bool alone = !inWork_ && IsPlainRead(translated);
  QString heldKey;
  if (holdReadsDepth_ > 0 && alone) {
    heldKey = HeldReadKey(translated, variables);
    const auto held = heldReads_.find(heldKey);
    if (held != heldReads_.end()) {
      if (rowsProcessed) *rowsProcessed = held->second.RecordCount();
      return held->second;
    }
  } else {
    heldReads_.clear();
  }
  const RunningStatement running(statementStart_);
  for (int attempt = 0;; ++attempt) {
    // The first statement of a transaction needs no savepoint: undoing it undoes the transaction.
    const bool first = !inWork_;
    if (first && !alone) BeginWork();
    QSqlDatabase database = QSqlDatabase::database(qtName_, false);
    QSqlQuery control(database);
    const bool savepoint = !first && allOrNothingDepth_ == 0;
    if (savepoint) {
      // The last statement's savepoint is let go in the round trip that sets this one's.
      const QString set = QStringLiteral("SAVEPOINT ") + kStatementSavepoint;
      if (!control.exec(savepointSet_ ? QStringLiteral("RELEASE SAVEPOINT ") + kStatementSavepoint + u';' + set : set))
        throw OracleError(control.lastError());
      savepointSet_ = true;
    }
    QSqlQuery unprepared = NewQuery(database);
    QSqlQuery* query = &unprepared;
    RowSet rows;
    bool read = false;
    try {
      query = &RunStatement(unprepared, translated, variables);
      read = query->isSelect();
      if (!read) holding_ = true;
      rows = ResultOf(*query, rowsProcessed);
    } catch (const SqlError& error) {
      query->finish();
      if (error.Code() == kOracleResourceBusy) ++lockWaitFailures_;
      // Undo this statement only: the session and its earlier work stay usable.
      // All or nothing, the transaction is undone, and the statement not run again alone.
      if (first || !savepoint) {
        if (!alone && database.rollback()) EndWork();
      } else {
        control.exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + kStatementSavepoint);
      }
      if (attempt == 0 && PlanOutdated(error) && (first || savepoint)) continue;
      throw WithLockHolder(error, running.At());
    }
    query->finish();
    if (read && !alone) EndReadOnlyWork(statement, rows.RecordCount());
    if (!heldKey.isEmpty() && read) heldReads_.emplace(heldKey, rows);
    return rows;
  }
}

RowSet OracleSession::ExecuteCommitted(const QString& statement, const ParameterList& variables, int* rowsProcessed) {
  const std::lock_guard lock(use_);
  if (!Connected()) throw NotLoggedOn();
  if (inWork_) throw std::logic_error("a statement committed alone while the session has work open");
  heldReads_.clear();
  const QString translated = TranslateOracleStatement(statement, deleteFunction_, deleteConditions_);
  const RunningStatement running(statementStart_);
  for (int attempt = 0;; ++attempt) {
    QSqlQuery unprepared = NewQuery(QSqlDatabase::database(qtName_, false));
    QSqlQuery* query = &unprepared;
    try {
      query = &RunStatement(unprepared, translated, variables);
      RowSet rows = ResultOf(*query, rowsProcessed);
      query->finish();
      return rows;
    } catch (const SqlError& error) {
      query->finish();
      if (error.Code() == kOracleResourceBusy) ++lockWaitFailures_;
      if (attempt == 0 && PlanOutdated(error)) continue;
      throw WithLockHolder(error, running.At());
    }
  }
}

}  // namespace platform::sql
