/*
 * Runs the sample table class against a real Access database, made new in a temporary folder for
 * each test. The fixture creates SAMPLE in its older form, so opening the table has to add a
 * column before a test starts. Most tests follow the same path: Append, Edit or Delete prepares a
 * statement, setters fill its parameters, Post runs it, and LocateExecution brings the stored row
 * back for the getters. Some run raw SQL beside the table object to set up what its setters cannot
 * write.
 */
#include <gtest/gtest.h>

#include "platform/sql/access_command.h"
#include "platform/sql/access_connection.h"
#include "platform/ui/message_answerer.h"
#include "sample_table.h"
#include "testing/temp_folder.h"
#include "velcor/tables/dao_data.h"
#include "velcor/tables/sql_state.h"

namespace velcor::tables {
namespace {

using testing::TDBDAOTableSample;

// The sample table as an older program version left it: without NEWER.
const char kCreateOldSample[] =
    "CREATE TABLE SAMPLE (IDSTUDY CHAR(10), EXECUNO Integer, STUDYTITLE CHAR(30), AMBIENT Float, "
    "TAG CHAR(1), ALS1 Float, ALS2 Float)";

void RunStatement(platform::sql::AccessConnection& connection, const QString& statement) {
  platform::sql::AccessCommand command(connection);
  command.SetText(statement);
  command.Execute();
}

QString FolderText(const velcor::testing::TempFolder& folder) { return QString::fromStdString(folder.Path().string()); }

// Members are destroyed in reverse order: the table before the data it refers to, and the folder
// last, after the connection that uses its database file.
class AccessSampleTable : public ::testing::Test {
 protected:
  // The order matters: the database file must exist before the connection opens, and the old
  // SAMPLE must exist before table.Open, which is the call that adds NEWER to it.
  void SetUp() override {
    platform::sql::AccessConnection::CreateDatabase(FolderText(folder) + "/VelcorData.mdb");
    data.SetFolders(FolderText(folder), FolderText(folder));
    data.ADOVelcorConnection.Open();
    RunStatement(data.ADOVelcorConnection, QString::fromLatin1(kCreateOldSample));
    data.ADOStudyTable.SetTableName(QStringLiteral("SAMPLE"));
    table.SetADOTableConnect(&data.ADOStudyTable);
    table.Open();
  }

  // NEWER is left unset on purpose, so that a test can see the initial value the INSERT gives it.
  void Insert(const QString& id, int execuNo, const QString& title, double ambient, bool tag = false) {
    table.Append();
    table.SetIdStudy(id);
    table.SetExecuNo(execuNo);
    table.SetStudyTitle(title);
    table.SetAmbient(ambient);
    table.SetTag(tag);
    table.SetAls(2, 1.5);
    EXPECT_TRUE(table.Post());
  }

  velcor::testing::TempFolder folder;
  TDAOData data;
  TDBDAOTableSample table{data.ADOVelcorDataSet, &data.ADOVelcorCommand};
};

// The old table has seven columns, so NEWER makes 8. The apostrophe in the key would break a
// statement that pasted the value in unquoted, both on insert and on locate.
TEST_F(AccessSampleTable, OpenAddsNewerColumnsAndInsertedRowsReadBackThroughTheGetters) {
  EXPECT_EQ(table.FieldCount(), 8);  // NEWER added on open
  Insert(QStringLiteral("O'NEIL"), 1, QStringLiteral("Quoted key"), 20.5, true);
  Insert(QStringLiteral("B"), 1, QStringLiteral("Other"), 10.0);

  ASSERT_TRUE(table.LocateExecution(QStringLiteral("O'NEIL"), 1));
  EXPECT_EQ(table.GetIdStudy(), "O'NEIL");
  EXPECT_EQ(table.GetStudyTitle(), "Quoted key");
  EXPECT_DOUBLE_EQ(table.GetAmbient(), 20.5);
  EXPECT_TRUE(table.GetTag());
  EXPECT_DOUBLE_EQ(table.GetAls(2), 1.5);
  // Nobody set NEWER, so this is the 0 that InitialValue gives an Integer column.
  EXPECT_EQ(table.GetNewer(), 0);
  // One step past the located row is the end, although row B was inserted after it.
  table.MoveBy(1);
  EXPECT_TRUE(table.Eof());
  EXPECT_FALSE(table.LocateExecution(QStringLiteral("O'NEIL"), 2));
}

TEST_F(AccessSampleTable, UpdateWritesOnlyTheColumnsSetSinceEdit) {
  Insert(QStringLiteral("A"), 1, QStringLiteral("Old"), 15.5, true);
  table.Edit();
  // The key setters do not change the key here; they supply the values of the WHERE condition.
  table.SetIdStudy(QStringLiteral("A"));
  table.SetExecuNo(1);
  table.SetStudyTitle(QStringLiteral("New"));
  table.SetTag(false);  // the UPDATE does not write the tag
  EXPECT_TRUE(table.Post());
  // With just the key assigned, the list of columns to set is empty, so Post reports success
  // without running a statement.
  table.Edit();
  table.SetIdStudy(QStringLiteral("A"));
  table.SetExecuNo(1);
  EXPECT_TRUE(table.Post());

  ASSERT_TRUE(table.LocateExecution(QStringLiteral("A"), 1));
  EXPECT_EQ(table.GetStudyTitle(), "New");
  EXPECT_DOUBLE_EQ(table.GetAmbient(), 15.5);
  EXPECT_TRUE(table.GetTag());
}

// Delete only prepares the statement; the row goes at Post, once the setters have given the key.
// Execution 2 of the same study shows that both key columns are in the condition.
TEST_F(AccessSampleTable, DeleteRemovesTheRowOfTheKey) {
  Insert(QStringLiteral("A"), 1, QStringLiteral("one"), 1.0);
  Insert(QStringLiteral("A"), 2, QStringLiteral("two"), 2.0);
  table.Delete();
  table.SetIdStudy(QStringLiteral("A"));
  table.SetExecuNo(1);
  table.SetStudyTitle(QStringLiteral("ignored"));  // not part of a DELETE
  EXPECT_TRUE(table.Post());
  EXPECT_FALSE(table.LocateExecution(QStringLiteral("A"), 1));
  EXPECT_TRUE(table.LocateExecution(QStringLiteral("A"), 2));
}

TEST_F(AccessSampleTable, PartialUpdatesAndBulkDeletesOfTheTableClass) {
  Insert(QStringLiteral("A"), 1, QStringLiteral("one"), 1.0);
  Insert(QStringLiteral("A"), 2, QStringLiteral("two"), 2.0);
  Insert(QStringLiteral("B"), 1, QStringLiteral("other"), 3.0);
  table.EditPartial();
  // The text is checked before Post, which builds it again with a lower-case "update". TAG can be
  // set here because a partial update takes flags, while a whole one leaves them out.
  EXPECT_EQ(SharedSqlState().LastSQLText, "UPDATE SAMPLE SET TAG = :TAG where IDSTUDY = :IDSTUDY AND EXECUNO = :EXECUNO");
  table.SetIdStudy(QStringLiteral("A"));
  table.SetExecuNo(2);
  table.SetStudyTitle(QStringLiteral("not written"));
  table.SetTag(true);
  EXPECT_TRUE(table.Post());
  ASSERT_TRUE(table.LocateExecution(QStringLiteral("A"), 2));
  EXPECT_TRUE(table.GetTag());
  EXPECT_EQ(table.GetStudyTitle(), "two");

  // With IDSTUDY as the one value given, the DELETE is not tied to an execution: it takes
  // execution 2 of study A and leaves study B.
  table.DeleteWhere();
  table.SetIdStudy(QStringLiteral("A"));
  EXPECT_TRUE(table.Post());
  EXPECT_FALSE(table.LocateExecution(QStringLiteral("A"), 2));
  EXPECT_TRUE(table.LocateExecution(QStringLiteral("B"), 1));
}

TEST_F(AccessSampleTable, OnlyAnUpperCaseTReadsAsTrue) {
  Insert(QStringLiteral("A"), 1, QStringLiteral("t"), 0);
  Insert(QStringLiteral("B"), 1, QStringLiteral("blank"), 0);
  // Raw SQL is needed because SetTag stores "T" or "F" and could not produce these marks.
  RunStatement(data.ADOVelcorConnection, QStringLiteral("UPDATE SAMPLE SET TAG='t' WHERE IDSTUDY='A'"));
  RunStatement(data.ADOVelcorConnection, QStringLiteral("UPDATE SAMPLE SET TAG=' ' WHERE IDSTUDY='B'"));
  ASSERT_TRUE(table.LocateExecution(QStringLiteral("A"), 1));
  EXPECT_FALSE(table.GetTag());
  ASSERT_TRUE(table.LocateExecution(QStringLiteral("B"), 1));
  EXPECT_FALSE(table.GetTag());
}

TEST_F(AccessSampleTable, SettersFeedTheStatementWhileAppendBlankWritesTheComponent) {
  Insert(QStringLiteral("A"), 1, QStringLiteral("row"), 0);
  table.Reopen();
  table.Append();
  table.SetFieldAsString(QStringLiteral("STUDYTITLE"), QStringLiteral("parameter"));
  // After Append the setter fills a parameter of the INSERT, while the getter still reads the
  // current row of the component, so the old title comes back.
  EXPECT_EQ(table.GetFieldAsString(QStringLiteral("STUDYTITLE")), "row");

  table.AppendBlank();
  table.SetFieldAsStringByIndex(0, QStringLiteral("BLANK"));
  data.ADOStudyTable.Post();
  table.Reopen();
  // The INSERT prepared above was never posted, so the count is the first row plus the blank one.
  EXPECT_EQ(table.RecCount(), 2);
}

// Both objects share one statement text, so the SELECT set by the second replaces the DELETE set
// by the first. ExecSQL on the first then runs that SELECT with its own command and rows.
TEST_F(AccessSampleTable, TheLastBuiltStatementRunsWithTheCallersCommand) {
  Insert(QStringLiteral("A"), 1, QStringLiteral("row"), 0);
  TDBDAOTableSample other(data.ADOVelcorDataSet, &data.ADOVelcorCommand2);
  platform::sql::AccessTable otherRows(data.ADOVelcorConnection);
  other.SetADOTableConnect(&otherRows);
  table.SetSQL(QStringLiteral("DELETE FROM SAMPLE"));
  other.SetSQL(QStringLiteral("Select STUDYTITLE from SAMPLE"));
  ASSERT_TRUE(table.ExecSQL());
  // The SELECT ran and its rows replaced what this table's getters read.
  EXPECT_EQ(table.FieldCount(), 1);
  // The title can still be read, which also proves that the DELETE did not run.
  EXPECT_EQ(table.GetStudyTitle(), "row");
  EXPECT_EQ(otherRows.Rows().RecordCount(), 0);
}

TEST_F(AccessSampleTable, AddFieldIfMissingIgnoresLetterCaseAndUnknownTypes) {
  platform::ui::MessageAnswerer answerer;
  table.AddFieldIfMissing(QStringLiteral("SAMPLE"), QStringLiteral("studytitle"), 30, QStringLiteral("String"));
  table.AddFieldIfMissing(QStringLiteral("SAMPLE"), QStringLiteral("ODD"), 0, QStringLiteral("Currency"));
  table.AddFieldIfMissing(QString(), QStringLiteral("FLAGS"), 0, QStringLiteral("Boolean"));
  table.AddFieldIfMissing(QString(), QStringLiteral("BAD NAME"), 4, QStringLiteral("String"));
  table.Reopen();
  // The 8 fields grow by FLAGS alone: "studytitle" exists in another letter case, "Currency" is
  // not a known type and "BAD NAME" contains a space. An empty table name stands for the table's
  // own, SAMPLE.
  EXPECT_EQ(table.FieldCount(), 9);
  EXPECT_GE(data.ADOStudyTable.Rows().FieldIndex(QStringLiteral("FLAGS")), 0);
  EXPECT_EQ(answerer.Count(), 0u);

  // Neither the call nor the component names a table here, and this is the case that shows a
  // message.
  platform::sql::AccessTable unnamed(data.ADOVelcorConnection);
  TDBDAOTableSample noName(data.ADOVelcorDataSet, &data.ADOVelcorCommand);
  noName.SetADOTableConnect(&unnamed);
  noName.AddFieldIfMissing(QString(), QStringLiteral("X"), 1, QStringLiteral("String"));
  EXPECT_EQ(answerer.Last().text, "Error! Cannot add any new field because no table name has been defined.");
}

TEST_F(AccessSampleTable, SetDataPathRepointsEveryTableOfTheConnection) {
  velcor::testing::TempFolder other;
  platform::sql::AccessConnection::CreateDatabase(FolderText(other) + "/VelcorData.mdb");
  {
    // The block ends this connection's life before the table under test opens the same file.
    platform::sql::AccessConnection elsewhere;
    elsewhere.SetDatabasePath(FolderText(other) + "/VelcorData.mdb");
    elsewhere.Open();
    RunStatement(elsewhere, QString::fromLatin1(kCreateOldSample));
    RunStatement(elsewhere, QStringLiteral("INSERT INTO SAMPLE (IDSTUDY, EXECUNO) VALUES ('THERE', 4)"));
  }
  table.SetDataPath(FolderText(other));
  EXPECT_EQ(data.ADOVelcorConnection.DatabasePath(), FolderText(other) + "/VelcorData.mdb");
  table.Open();
  ASSERT_TRUE(table.LocateExecution(QStringLiteral("THERE"), 4));
}

TEST_F(AccessSampleTable, ResetFlagColumnImportAndDeleteAll) {
  Insert(QStringLiteral("A"), 1, QStringLiteral("one"), 0, true);
  Insert(QStringLiteral("B"), 1, QStringLiteral("two"), 0, true);
  table.ResetFlagColumn(QStringLiteral("TAG"));
  // B is the second of two tagged rows, so a reset that stopped at the first would fail here.
  ASSERT_TRUE(table.LocateExecution(QStringLiteral("B"), 1));
  EXPECT_FALSE(table.GetTag());

  // The eight values match the eight columns in order, with 3 going to NEWER. The comma inside the
  // quotes must not split the title into two fields.
  folder.Write("rows.txt", "\"X1\",5,\"Title, with comma\",12.5,T,1,2,3\r\n");
  table.Reopen();
  ASSERT_TRUE(table.ImportTextFile(FolderText(folder) + "/rows.txt", 21, QString()));
  EXPECT_EQ(table.RecCount(), 1);  // the rows before are gone
  EXPECT_EQ(table.GetIdStudy(), "X1");
  EXPECT_EQ(table.GetStudyTitle(), "Title, with comma");

  table.DeleteAll();
  table.Reopen();
  EXPECT_EQ(table.RecCount(), 0);
}

}  // namespace
}  // namespace velcor::tables
