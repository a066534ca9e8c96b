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

// Ends the server process behind the session without telling the session, which still takes itself
// for connected. A second session has to do it, and the process number must be asked for first,
// while the doomed session can still answer. The 5000 lets the server wait up to five seconds for
// the process to end, so the next statement meets a dead connection instead of racing it.
void KillBackend(OracleSession& session) {
  const int pid = session.Execute(QStringLiteral("select pg_backend_pid() as PID"), {}).AsInteger(0);
  OracleSession killer;
  LogOnToTestServer(killer);
  ParameterList variables;
  variables.Add(QStringLiteral("PID"), ParameterType::Integer, 0, pid);
  killer.Execute(QStringLiteral("select pg_terminate_backend(:PID, 5000)"), variables);
  killer.LogOff();
}

class ServerStatement : public ::testing::Test {
 protected:
  void SetUp() override {
    // The password is left out of the check, so it may be empty. A skip leaves SetUp at once, but
    // gtest still calls TearDown, which therefore has to cope with a session that never logged on.
    for (const char* name : {"VELCOR_PG_HOST", "VELCOR_PG_PORT", "VELCOR_PG_USER", "VELCOR_PG_DATABASE"})
      if (qEnvironmentVariableIsEmpty(name)) GTEST_SKIP() << name << " is not set";
    LogOnToTestServer(session);
    session.Execute(QStringLiteral("CREATE TABLE %1 (IDSTUDY VARCHAR(10), EXECUNO INTEGER, TAG CHAR(1))").arg(table), {});
    // PostgreSQL rolls back an open transaction when its process ends, table creation included.
    // Without this commit the table would vanish with the backend that a test kills.
    session.Commit();
    SetOracleSessions(&session, nullptr);
    SharedSqlState().ReconnectPause = std::chrono::milliseconds(10);
    sample.SetOracleQueryConnect(&query);
  }

  void TearDown() override {
    SetOracleSessions(nullptr, nullptr);
    // Put back before the early return, so that skipped tests too leave the defaults behind.
    SharedSqlState() = SqlState();
    if (!session.Connected()) return;
    // PostgreSQL refuses further statements in a failed transaction, so this must come before the
    // drop.
    session.Rollback();
    session.Execute(QStringLiteral("DROP TABLE IF EXISTS %1").arg(table), {});
    session.Commit();
  }

  OracleSession session{QStringLiteral("MainSession")};
  // The process number keeps parallel runs on one server apart: process 4711 works on
  // T4711_SAMPLE.
  const QString table = QStringLiteral("T%1_SAMPLE").arg(getpid());
  platform::sql::OracleQuery query{session};
  testing::TDBBaseTableSample sample{OracleKind};
  platform::ui::MessageAnswerer answerer;
};

TEST_F(ServerStatement, ARetryAfterReconnectionRunsWithTheBoundValues) {
  KillBackend(session);
  sample.SetSQL(QStringLiteral("insert into %1 (IDSTUDY) ").arg(table));
  sample.AddSQL(QStringLiteral("values (:IDSTUDY)"));
  // Bound once, before the only ExecSQL call. The value must survive the reconnection, and its
  // quote must arrive as data.
  sample.BindSQLParameter(QStringLiteral("IDSTUDY"), QStringLiteral("O'NEIL"));
  EXPECT_TRUE(sample.ExecSQL()) << sample.GetLastError().toStdString();
  EXPECT_EQ(answerer.Count(), 0u);

  const platform::sql::RowSet rows = session.Execute(QStringLiteral("select IDSTUDY from %1").arg(table), {});
  ASSERT_EQ(rows.RecordCount(), 1);
  EXPECT_EQ(rows.AsString(0), "O'NEIL");
}

TEST_F(ServerStatement, GettersReadTheCurrentRowOfTheQuery) {
  session.Execute(QStringLiteral("insert into %1 values ('A', 1, 'T'), ('B', 2, 't')").arg(table), {});
  sample.SetSQL(QStringLiteral("select * from %1 order by IDSTUDY").arg(table));
  ASSERT_TRUE(sample.ExecSQL());
  EXPECT_EQ(sample.GetIdStudy(), "A");
  EXPECT_EQ(sample.GetExecuNo(), 1);
  // Only the capital T counts as true; the small t of the second row reads as false below.
  EXPECT_TRUE(sample.GetTag());
  EXPECT_EQ(sample.GetStudyTitle(), "");  // not a server column
  sample.MoveBy(1);
  EXPECT_EQ(sample.GetIdStudy(), "B");
  EXPECT_FALSE(sample.GetTag());
  sample.MoveBy(1);
  EXPECT_TRUE(sample.Eof());
}

}  // namespace
}  // namespace velcor::tables
