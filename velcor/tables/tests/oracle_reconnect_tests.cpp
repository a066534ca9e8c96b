// On the private PostgreSQL cluster (scripts/pg-test-cluster); skipped when
// its environment is not set.
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/sql/oracle_query.h"
#include "platform/sql/oracle_session.h"
#include "platform/ui/message_answerer.h"
#include "sample_table.h"
#include "velcor/tables/oracle_sessions.h"
#include "velcor/tables/sql_state.h"

namespace velcor::tables {
namespace {

using platform::sql::OracleSession;
using platform::sql::ParameterList;
using platform::sql::ParameterType;

void LogOnToTestServer(OracleSession& session) {
  session.SetServer(qEnvironmentVariable("VELCOR_PG_HOST"), qEnvironmentVariableIntValue("VELCOR_PG_PORT"));
  session.SetLogon(qEnvironmentVariable("VELCOR_PG_USER"), qEnvironmentVariable("VELCOR_PG_PASSWORD"),
                   qEnvironmentVariable("VELCOR_PG_DATABASE"));
  session.LogOn();
}

void KillBackend(OracleSession& session) {
  const int pid = session.Execute(QStringLiteral("select pg_backend_pid() as PID"), {}).AsInteger(0);
  OracleSession killer;
  LogOnToTestServer(killer);
  ParameterList variables;
  variables.Add(QStringLiteral("PID"), ParameterType::Integer, 0, pid);
  killer.Execute(QStringLiteral("select pg_terminate_backend(:PID, 5000)"), variables);
  killer.LogOff();
}

TEST(ServerStatement, ARetryAfterReconnectionRunsWithTheBoundValues) {
  for (const char* name : {"VELCOR_PG_HOST", "VELCOR_PG_PORT", "VELCOR_PG_USER", "VELCOR_PG_DATABASE"})
    if (qEnvironmentVariableIsEmpty(name)) GTEST_SKIP() << name << " is not set";
  OracleSession session(QStringLiteral("MainSession"));
  LogOnToTestServer(session);
  const QString table = QStringLiteral("T%1_RETRY").arg(getpid());
  session.Execute(QStringLiteral("CREATE TABLE %1 (IDSTUDY VARCHAR(10))").arg(table), {});
  session.Commit();
  SetOracleSessions(&session, nullptr);
  SharedSqlState().ReconnectPause = std::chrono::milliseconds(10);

  platform::sql::OracleQuery query(session);
  testing::TDBBaseTableSample sample(OracleKind);
  sample.SetOracleQueryConnect(&query);
  platform::ui::MessageAnswerer answerer;
  KillBackend(session);
  sample.SetSQL(QStringLiteral("insert into %1 (IDSTUDY) ").arg(table));
  sample.AddSQL(QStringLiteral("values (:IDSTUDY)"));
  sample.BindSQLParameter(QStringLiteral("IDSTUDY"), QStringLiteral("O'NEIL"));
  const bool executed = sample.ExecSQL();

  const platform::sql::RowSet rows = session.Execute(QStringLiteral("select IDSTUDY from %1").arg(table), {});
  session.Execute(QStringLiteral("DROP TABLE %1").arg(table), {});
  session.Commit();
  SetOracleSessions(nullptr, nullptr);
  SharedSqlState() = SqlState();
  EXPECT_TRUE(executed) << sample.GetLastError().toStdString();
  EXPECT_EQ(answerer.Count(), 0u);
  ASSERT_EQ(rows.RecordCount(), 1);
  EXPECT_EQ(rows.AsString(0), "O'NEIL");
}

}  // namespace
}  // namespace velcor::tables
