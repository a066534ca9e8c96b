/*
 * Checks what a table object does when it is used outside its kind, with no database behind it.
 * Messages that the calls show are caught by a MessageAnswerer and compared by text and count,
 * while the other outcomes are read from return values, exceptions or the state behind
 * SharedSqlState(). That state is one for all table objects, so creating a table in a test also
 * affects the tables created before it.
 */
#include <gtest/gtest.h>

#include "platform/ui/message_answerer.h"
#include "sample_table.h"
#include "velcor/tables/apollo_table.h"
#include "velcor/tables/sql_state.h"

namespace velcor::tables {
namespace {

using platform::ui::MessageAnswerer;

TEST(TableMisuse, ConnectionSettersOfAnotherKindShowTheirMessageAndChangeNothing) {
  MessageAnswerer answerer;
  testing::TDBBaseTableSample xbase(XBaseKind);
  testing::TDBBaseTableSample access(AccessKind);
  testing::TDBBaseTableSample oracle(OracleKind);
  ApolloTable apollo;

  xbase.SetADOTableConnect(nullptr);
  EXPECT_EQ(answerer.Last().text, "Error! Cannot use procedure \"SetADOTableConnect\" with a non ADO table");
  EXPECT_EQ(xbase.GetADOTableConnect(), nullptr);
  EXPECT_EQ(answerer.Last().text, "Error! Cannot use function \"GetADOTableConnect\" with a non ADO table");
  access.SetXBaseApolloTableConnect(&apollo);
  EXPECT_EQ(answerer.Last().text,
            "Error! Cannot use procedure \"SetXBaseApolloTableConnect\" with a non XBASE table");
  EXPECT_EQ(access.XBaseTable, nullptr);
  EXPECT_EQ(access.GetXBaseApolloTableConnect(), nullptr);
  oracle.SetADOCommandConnect(nullptr);
  oracle.SetADODataSetConnect(nullptr);
  xbase.SetOracleQueryConnect(nullptr);
  xbase.SetOracleDataSetConnect(nullptr);
  EXPECT_TRUE(answerer.Last().text.contains("SetOracleDataSetConnect"));
  // Each of the eight calls of another kind shows one message: two on ADO and two on Oracle for
  // the xBase table, two on Apollo for the Access table, two on ADO for the Oracle table. Reading
  // the field XBaseTable directly adds none.
  EXPECT_EQ(answerer.Count(), 8u);
  EXPECT_EQ(access.GetXBaseTable(), nullptr);  // no message for this one
  EXPECT_EQ(answerer.Count(), 8u);
}

TEST(TableMisuse, OperationsOfAnotherKindDoNothingAndAnswerTheirDefaults) {
  testing::TDBBaseTableSample oracle(OracleKind);
  oracle.MoveBy(-1);
  EXPECT_FALSE(oracle.Seek(QStringLiteral("A")));
  // The defaults differ from method to method: 1 here, -1 from OpenIndex, 0 from SetOrder and
  // RecNo. A caller can't test them all in the same way.
  EXPECT_EQ(oracle.LocateExpression(QStringLiteral("X=1"), false, false), 1);
  EXPECT_EQ(oracle.OpenIndex(QStringLiteral("A.NTX")), -1);
  EXPECT_EQ(oracle.SetOrder(1), 0);
  EXPECT_EQ(oracle.RecNo(), 0);
  EXPECT_FALSE(oracle.IsDeleted());
  EXPECT_TRUE(oracle.Active());
  EXPECT_FALSE(oracle.CopyStructure(QStringLiteral("x.dbf")));
  EXPECT_EQ(oracle.GetStudyTitle(), "");  // not a server column of this table
  oracle.SetTableName(QStringLiteral("SAMPLE"));
  EXPECT_EQ(oracle.OracleTableName, "SAMPLE");
  // The windows' own selects on the server name the table through it.
  EXPECT_EQ(oracle.GetTableName(), "SAMPLE");
}

TEST(TableMisuse, EveryNewTableObjectTurnsTheSharedSwitchesBackOn) {
  testing::TDBBaseTableSample first(OracleKind);
  first.DisableErrorMessages();
  first.DisableReconnect();
  SharedSqlState().LastSQLError = QStringLiteral("old");
  EXPECT_FALSE(SharedSqlState().ShowSQLErrors);
  testing::TDBBaseTableSample second(XBaseKind);
  EXPECT_TRUE(SharedSqlState().ShowSQLErrors);
  EXPECT_TRUE(SharedSqlState().ReconnectOnError);
  // The old error text was set before the second table was made, and its constructor cleared it.
  // The first table sees that because GetLastError reads the shared state.
  EXPECT_EQ(first.GetLastError(), "");
}

TEST(TableMisuse, TheKindChoosesTheBackendEvenWhenChangedLater) {
  EXPECT_THROW(testing::TDBBaseTableSample(7), std::invalid_argument);
  MessageAnswerer answerer;
  ApolloTable apollo;
  // The engines mark the import and default tables as xBase this way.
  testing::TDBBaseTableSample table(AccessKind);
  EXPECT_FALSE(table.Can(TableCapability::FilterLocate));
  // Can answers for the present kind, so the same object gains FilterLocate here and then accepts
  // an Apollo table without a message.
  table.SetKind(XBaseKind);
  EXPECT_TRUE(table.Can(TableCapability::FilterLocate));
  table.SetXBaseApolloTableConnect(&apollo);
  EXPECT_EQ(table.GetXBaseTable(), &apollo);
  EXPECT_EQ(answerer.Count(), 0u);
}

TEST(TableMisuse, AnUnboundComponentIsReportedNotDereferenced) {
  testing::TDBBaseTableSample xbase(XBaseKind);
  EXPECT_THROW(xbase.First(), std::logic_error);
}

}  // namespace
}  // namespace velcor::tables
