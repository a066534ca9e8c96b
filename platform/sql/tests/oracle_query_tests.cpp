// Queries on the server as the Oracle tables use them: SQL lines, ":NAME" bind
// variables, rows and rows processed, sequences through DUAL, and Oracle's NULL and
// blank-trimming rules.
#include <QDateTime>

#include "platform/sql/sql_error.h"
#include "server_fixture.h"

using namespace platform::sql;
using platform::sql::test::ServerFixture;

class OracleQueryTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    // A skip in the base SetUp returns from that function only, so without this check the table
    // would be created even when the test is skipped.
    if (IsSkipped()) return;
    table = CreateTable("LOADWIN", "KEYLOAD varchar(10), TITLE varchar(40), TAG char(1), BASEAMPS float8, NCOUNT integer");
  }

  // Adds one row and leaves NCOUNT NULL. An invalid title leaves TITLE declared but unset, which
  // is how a test stores an unassigned text; an empty string is passed on as a value.
  void Insert(const QString& key, const QVariant& title, double amps) {
    OracleQuery insert(session);
    insert.AddSQL("insert into " + table + " (KEYLOAD,TITLE,TAG,BASEAMPS)");
    insert.AddSQL("VALUES (:KEYLOAD,:TITLE,:TAG,:BASEAMPS)");
    insert.DeclareVariable("KEYLOAD", ParameterType::Text);
    insert.DeclareVariable("TITLE", ParameterType::Text);
    insert.DeclareVariable("TAG", ParameterType::Character);
    // Declared in mixed case and set below as BASEAMPS, so the insert works only if names match in
    // any case.
    insert.DeclareVariable("BaseAmps", ParameterType::Float);
    insert.SetVariable("KEYLOAD", key);
    if (title.isValid()) insert.SetVariable("TITLE", title);
    insert.SetVariable("TAG", "F");
    insert.SetVariable("BASEAMPS", amps);
    insert.Execute();
    EXPECT_EQ(insert.RowsProcessed(), 1);
  }

  // The name CreateTable returned; statements are built from it and not from the literal
  // "LOADWIN".
  QString table;
};

TEST_F(OracleQueryTest, BoundKeysHoldingQuotesFindTheirRowsAndNothingElse) {
  Insert("O'Brien", "Quoted", 1.0);
  Insert("2", "Plain", 2.0);
  OracleQuery query(session);
  query.AddSQL("Select * from " + table);
  // The "::text" cast and the ":me" inside the quoted text must not be taken for bind markers, nor
  // the "?" for a placeholder. An undeclared marker would end in error 1008.
  query.AddSQL("WHERE KEYLOAD::text = :KEYLOAD AND TITLE <> 'who? :me'");
  query.DeclareVariable("KEYLOAD", ParameterType::Text);
  // One query runs twice with only the value changed. The second key would match every row if it
  // were pasted into the SQL; bound as a value, it matches none.
  for (const char* key : {"O'Brien", "x' OR '1'='1"}) {
    query.SetVariable("KEYLOAD", key);
    query.Execute();
    EXPECT_EQ(query.RowsProcessed(), key[0] == 'O' ? 1 : 0) << key;
  }
  // Running again replaces the empty result of the second key and starts at the first row.
  query.SetVariable("KEYLOAD", "O'Brien");
  query.Execute();
  ASSERT_FALSE(query.Eof());
  EXPECT_EQ(query.Result().AsString("title"), "Quoted");
  query.Next();
  EXPECT_TRUE(query.Eof());
}

TEST_F(OracleQueryTest, RowsAreWalkedByNameOrPositionAndCountedAsProcessed) {
  Insert("2", "A", 1.5);
  Insert("3", "B", 2.5);
  OracleQuery query(session);
  query.AddSQL("select keyload, baseamps from " + table + " order by keyload");
  query.Execute();
  EXPECT_EQ(query.RowsProcessed(), 2);
  // The columns were selected in lower case, yet their names read back in upper case, as Oracle
  // gives them.
  EXPECT_EQ(query.Result().FieldName(1), "BASEAMPS");
  double total = 0;
  // Column 0 is text, so AsInteger also converts it: (1.5 + 2) + (2.5 + 3) = 9.
  for (; !query.Eof(); query.Next()) total += query.Result().AsFloat("BASEAMPS") + query.Result().AsInteger(0);
  EXPECT_DOUBLE_EQ(total, 9.0);

  // Clearing the lines lets the same query object run another statement. For an update,
  // RowsProcessed counts the changed rows instead of the rows read.
  query.ClearSQL();
  query.AddSQL("update " + table + " set NCOUNT = 1");
  query.Execute();
  EXPECT_EQ(query.RowsProcessed(), 2);
}

TEST_F(OracleQueryTest, AnEmptyOrUnassignedTextIsStoredAsNullAndTextsReadTrimmed) {
  Insert("2", QString(""), 1.0);
  Insert("3", QVariant(), 1.0);
  Insert("4", "Padded   ", 1.0);
  OracleQuery query(session);
  query.AddSQL("select count(*) as N from " + table + " where TITLE is null");
  query.Execute();
  // Both the empty string of key 2 and the unset title of key 3 count as NULL, following Oracle's
  // rule that an empty text is NULL.
  EXPECT_EQ(query.Result().AsInteger("n"), 2);
  query.ClearSQL();
  query.AddSQL("select TITLE, NCOUNT, TAG from " + table + " order by KEYLOAD");
  query.Execute();
  EXPECT_EQ(query.Result().AsString("TITLE"), "");
  EXPECT_EQ(query.Result().AsInteger("NCOUNT"), 0);
  // Two steps lead from key 2 past key 3 to key 4, whose trailing blanks are gone when read.
  query.Next();
  query.Next();
  EXPECT_EQ(query.Result().AsString("TITLE"), "Padded");
  EXPECT_TRUE(query.Result().AsString("TAG") == "F");
}

TEST_F(OracleQueryTest, SequencesAreDrawnThroughDual) {
  const QString sequence = CreateSequence("COMMAND_ANALYSIS_SEQ");
  OracleQuery query(session);
  // Each execution draws a new number, so the second pass must give 2 and not repeat the first
  // result.
  for (int expected : {1, 2}) {
    query.ClearSQL();
    query.DeleteVariables();
    // ":ID" is never declared, yet this does not fail as an unbound marker: the INTO target takes
    // no input, and the number is read from the result column NEXTVAL.
    query.AddSQL("SELECT " + sequence + ".NEXTVAL INTO :ID FROM DUAL");
    query.Execute();
    EXPECT_EQ(query.Result().AsInteger("NEXTVAL"), expected);
  }
}

TEST_F(OracleQueryTest, DeleteWithoutFromNvlAndSysdateWork) {
  Insert("2", QVariant(), 1.0);
  Insert("3", "Kept", 1.0);
  OracleQuery query(session);
  query.AddSQL("select NVL(TITLE, 'none') as T, SYSDATE as NOW from " + table + " order by KEYLOAD");
  query.Execute();
  // Key 2 comes first in the order and has no title, so NVL supplies its second argument.
  EXPECT_EQ(query.Result().AsString("T"), "none");
  EXPECT_EQ(query.Result().Value("NOW").toDateTime().date(), QDate::currentDate());
  query.ClearSQL();
  // Oracle accepts DELETE without FROM; exactly the one row with key 2 must go.
  query.AddSQL("DELETE " + table + " WHERE KEYLOAD = :KEYLOAD");
  query.DeclareVariable("KEYLOAD", ParameterType::Text);
  query.SetVariable("KEYLOAD", "2");
  query.Execute();
  EXPECT_EQ(query.RowsProcessed(), 1);
}

TEST_F(OracleQueryTest, AMarkerWithoutADeclaredVariableIsOracleError1008) {
  OracleQuery query(session);
  query.AddSQL("update " + table + " set TAG = :TAG where KEYLOAD = :KEYLOAD");
  // TAG is declared but left unset, which would bind as NULL; KEYLOAD is not declared at all, and
  // that is the error expected here.
  query.DeclareVariable("TAG", ParameterType::Character);
  try {
    query.Execute();
    // Without this line the test would pass when no exception is thrown, since the checks sit in
    // the catch block.
    FAIL() << "executed with :KEYLOAD unbound";
  } catch (const SqlError& error) {
    EXPECT_EQ(error.Code(), 1008);
    EXPECT_TRUE(error.IsDatabaseError());
  }
}
