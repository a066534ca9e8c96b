/*
 * Sends and hears PostgreSQL notices. On the hearing side, Heard and CommandPosted first have
 * Listening find or make the connection, then TakeNotices empties libpq's queue. They share
 * commandPosted_, which both clear, so a posted command is told at most once.
 */
#include "work_notices.h"

#include <libpq-fe.h>

#include <poll.h>

#include <thread>
#include <vector>

#include "platform/sql/oracle_session.h"
#include "platform/sql/sql_error.h"
#include "velcor/oracle/server_schema.h"

namespace netsolver {

void AnnounceRecordedRuns(platform::sql::OracleSession& session) {
  try {
    session.ExecuteCommitted(QStringLiteral("SELECT pg_notify('%1', '') WHERE pg_notification_queue_usage() < 0.5")
                                 .arg(QLatin1String(kRunsRecordedChannel)),
                             {});
  } catch (const platform::sql::SqlError&) {
    // A notice that cannot go wakes nobody: the runs are recorded all the same.
  }
}

WorkNotices::~WorkNotices() { PQfinish(static_cast<PGconn*>(connection_)); }

bool WorkNotices::Listening() {
  auto* connection = static_cast<PGconn*>(connection_);
  if (connection && PQstatus(connection) == CONNECTION_OK) return true;
  // PQfinish accepts null, so a first call passes here too.
  PQfinish(connection);
  connection_ = nullptr;
  const auto now = std::chrono::steady_clock::now();
  if (now < nextAttempt_) return false;
  // The session's own options (server, database, login, password), as it logged on.
  const auto idle = session_.TryLock();
  auto* model = static_cast<PGconn*>(session_.NativeConnection());
  if (!idle || !model) return false;
  // Set only once the session was free: a busy session is tried again at the next call, while a
  // failed attempt waits out the 10 s.
  nextAttempt_ = now + std::chrono::seconds(10);
  PQconninfoOption* options = PQconninfo(model);
  if (!options) return false;
  std::vector<const char*> keywords, values;
  for (const PQconninfoOption* option = options; option->keyword; ++option) {
    if (!option->val) continue;
    keywords.push_back(option->keyword);
    values.push_back(option->val);
  }
  // A null keyword ends the arrays. Their pointers belong to `options`, which must outlive the
  // connect call.
  keywords.push_back(nullptr);
  values.push_back(nullptr);
  connection = PQconnectdbParams(keywords.data(), values.data(), 0);
  PQconninfoFree(options);
  if (PQstatus(connection) == CONNECTION_OK) {
    const QByteArray listen = QByteArrayLiteral("LISTEN ") + kRunsRecordedChannel + "; LISTEN " +
                              velcor::oracle::kCommandPostedChannel;
    PGresult* result = PQexec(connection, listen.constData());
    // PQexec gives the result of the last command and stops at the first that fails, so this one
    // status answers for both LISTENs.
    const bool listening = PQresultStatus(result) == PGRES_COMMAND_OK;
    PQclear(result);
    if (listening) {
      connection_ = connection;
      return true;
    }
  }
  PQfinish(connection);
  return false;
}

bool WorkNotices::TakeNotices() {
  auto* connection = static_cast<PGconn*>(connection_);
  // Reads what has arrived without blocking; PQnotifies hands out only what was read so far.
  if (!PQconsumeInput(connection)) return false;
  bool heard = false;
  while (PGnotify* notice = PQnotifies(connection)) {
    heard = true;
    if (qstrcmp(notice->relname, velcor::oracle::kCommandPostedChannel) == 0) commandPosted_ = true;
    PQfreemem(notice);
  }
  return heard;
}

bool WorkNotices::Heard(std::chrono::milliseconds longest) {
  // Whatever was heard, the solver looks for work next.
  commandPosted_ = false;
  if (!Listening()) {
    std::this_thread::sleep_for(longest);
    return false;
  }
  auto* connection = static_cast<PGconn*>(connection_);
  // Waits on the connection's socket: a notice ends the wait at once.
  pollfd socket{PQsocket(connection), POLLIN, 0};
  // Other traffic or a closed connection ends the wait too, so TakeNotices decides whether a
  // notice came. With `longest` at 0 nothing is waited for.
  if (longest.count() > 0 && socket.fd >= 0) ::poll(&socket, 1, static_cast<int>(longest.count()));
  const bool heard = TakeNotices();
  commandPosted_ = false;
  return heard;
}

bool WorkNotices::CommandPosted() {
  if (Listening()) TakeNotices();
  const bool posted = commandPosted_;
  commandPosted_ = false;
  return posted;
}

}  // namespace netsolver
