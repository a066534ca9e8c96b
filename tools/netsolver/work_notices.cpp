#include "run_notices.h"

#include <libpq-fe.h>

#include <vector>

#include "platform/sql/oracle_session.h"

namespace netsolver {

void AnnounceRecordedRuns(platform::sql::OracleSession& session) {
  session.Execute(QStringLiteral("NOTIFY ") + QLatin1String(kRunsRecordedChannel), {});
}

RecordedRunNotices::~RecordedRunNotices() { PQfinish(static_cast<PGconn*>(connection_)); }

bool RecordedRunNotices::Listening() {
  auto* connection = static_cast<PGconn*>(connection_);
  if (connection && PQstatus(connection) == CONNECTION_OK) return true;
  PQfinish(connection);
  connection_ = nullptr;
  const auto now = std::chrono::steady_clock::now();
  if (now < nextAttempt_) return false;
  // The session's own options (server, database, login, password), as it logged on.
  const auto idle = session_.TryLock();
  auto* model = static_cast<PGconn*>(session_.NativeConnection());
  if (!idle || !model) return false;
  nextAttempt_ = now + std::chrono::seconds(10);
  PQconninfoOption* options = PQconninfo(model);
  if (!options) return false;
  std::vector<const char*> keywords, values;
  for (const PQconninfoOption* option = options; option->keyword; ++option) {
    if (!option->val) continue;
    keywords.push_back(option->keyword);
    values.push_back(option->val);
  }
  keywords.push_back(nullptr);
  values.push_back(nullptr);
  connection = PQconnectdbParams(keywords.data(), values.data(), 0);
  PQconninfoFree(options);
  if (PQstatus(connection) == CONNECTION_OK) {
    const QByteArray listen = QByteArrayLiteral("LISTEN ") + kRunsRecordedChannel;
    PGresult* result = PQexec(connection, listen.constData());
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

bool RecordedRunNotices::Heard() {
  if (!Listening()) return false;
  auto* connection = static_cast<PGconn*>(connection_);
  if (!PQconsumeInput(connection)) return false;
  bool heard = false;
  while (PGnotify* notice = PQnotifies(connection)) {
    heard = true;
    PQfreemem(notice);
  }
  return heard;
}

}  // namespace netsolver
