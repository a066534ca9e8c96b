/*
 * Runs statements against a session that cannot connect and checks what the caller and the user
 * get to see. ExecSQL answers false in both tests. With messages disabled, the error can only be
 * read through GetLastError; with them enabled, it is also shown, followed by the statement.
 */
#include <gtest/gtest.h>

#include "platform/sql/oracle_query.h"
#include "platform/sql/oracle_session.h"
#include "platform/ui/message_answerer.h"
#include "sample_table.h"
#include "velcor/tables/sql_state.h"

namespace velcor::tables {
namespace {

// A session whose server cannot be reached: every check and log-on fails at once.
class DeadServerStatement : public ::testing::Test {
 protected:
  void SetUp() override {
    session.SetServer(QStringLiteral("127.0.0.1"), 1);
    session.SetLogon(QStringLiteral("velcor"), QStringLiteral("x"), QStringLiteral("velcor"));
    table.SetOracleQueryConnect(&query);
    // Three tries without a pause keep the failing reconnection quick.
    SharedSqlState().ReconnectTries = 3;
    SharedSqlState().ReconnectPause = std::chrono::milliseconds(0);
  }
  void TearDown() override { SharedSqlState() = SqlState(); }

  platform::sql::OracleSession session;
  platform::sql::OracleQuery query{session};
  testing::TDBBaseTableSample table{OracleKind};
  platform::ui::MessageAnswerer answerer;
};

TEST_F(DeadServerStatement, WithoutMessagesTheDeadSessionIsReportedWithoutExecuting) {
  table.DisableErrorMessages();
  table.SetSQL(QStringLiteral("select * from "));
  table.AddSQL(QStringLiteral("SAMPLE"));
  // The shared text joins the parts as they are, so the blank after "from" has to come from the
  // caller. The query itself keeps the two parts as separate lines.
  EXPECT_EQ(SharedSqlState().LastSQLText, "select * from SAMPLE");
  EXPECT_EQ(query.SQL(), QStringList({"select * from ", "SAMPLE"}));
  EXPECT_FALSE(table.ExecSQL());
  EXPECT_EQ(table.GetLastError(), "not connected to ORACLE... (Attempt to re-establish the connection)");
  EXPECT_EQ(answerer.Count(), 0u);
}

TEST_F(DeadServerStatement, FailedReconnectionShowsTheErrorThenTheStatement) {
  table.SetSQL(QStringLiteral("delete SAMPLE where IDSTUDY = :IDSTUDY"));
  table.BindSQLParameter(QStringLiteral("IDSTUDY"), QStringLiteral("A"));
  EXPECT_FALSE(table.ExecSQL());
  ASSERT_EQ(answerer.Count(), 2u);
  EXPECT_EQ(answerer.Messages()[0].text, table.GetLastError());
  EXPECT_FALSE(table.GetLastError().isEmpty());
  // The statement is shown with its placeholder, not with the bound value A.
  EXPECT_EQ(answerer.Messages()[1].text, "delete SAMPLE where IDSTUDY = :IDSTUDY");
}

}  // namespace
}  // namespace velcor::tables
