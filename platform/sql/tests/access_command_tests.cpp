// Commands on the Access database: named parameters of every declared type, values
// that never become statement text, Jet column types and functions.
#include <QDateTime>

#include "access_fixture.h"
#include "platform/sql/sql_error.h"

using namespace platform::sql;
using platform::sql::test::AccessFixture;

// Sends one value of each of five declared types through an insert and reads them back, so both
// the binding and the reading are covered.
TEST_F(AccessFixture, ParametersOfEveryDeclaredTypeRoundTrip) {
  Run("CREATE TABLE STUDYHED (IDSTUDY CHAR(10), EXECUNO Integer, RHOS Float, COMMENTS Memo, STAMP TimeStamp)");
  AccessCommand command(connection);
  command.SetText("insert into STUDYHED (IDSTUDY,EXECUNO,RHOS,COMMENTS,STAMP) VALUES (:IDSTUDY,:EXECUNO,:RHOS,:COMMENTS,:STAMP)");
  command.Parameters().Add("IDSTUDY", ParameterType::Text, 10, QString());
  command.Parameters().Add("EXECUNO", ParameterType::Integer, 0, 0);
  command.Parameters().Add("RHOS", ParameterType::Float, 0, 0.0);
  command.Parameters().Add("COMMENTS", ParameterType::Memo, 700, QString());
  // Declared without an initial value, unlike the four above, whose initial values are replaced by
  // Set.
  command.Parameters().Add("STAMP", ParameterType::DateTime);
  command.Parameters().Set("IDSTUDY", "O'Hara");
  command.Parameters().Set("EXECUNO", 3);
  command.Parameters().Set("RHOS", 0.9);
  // Longer than the 255 characters of a Jet text field, so a memo cut to that length would show in
  // the size check below.
  command.Parameters().Set("COMMENTS", QString(600, 'c'));
  command.Parameters().Set("STAMP", QDateTime(QDate(2026, 12, 13), QTime(10, 30)));
  EXPECT_EQ(command.Execute(), 1);

  // The key with a quote goes in as a value, so it finds its row and nothing else.
  AccessCommand select(connection);
  select.SetText("Select * from STUDYHED WHERE IDSTUDY = :IDSTUDY AND EXECUNO = :EXECUNO");
  select.Parameters().Add("IDSTUDY", ParameterType::Text, 10, "O'Hara");
  select.Parameters().Add("EXECUNO", ParameterType::Integer, 0, 3);
  const RowSet rows = select.Query();
  ASSERT_EQ(rows.RecordCount(), 1);
  // Asked for in lower case on purpose: field names must match in any letter case.
  EXPECT_EQ(rows.AsString("idstudy"), "O'Hara");
  EXPECT_EQ(rows.AsInteger("EXECUNO"), 3);
  EXPECT_DOUBLE_EQ(rows.AsFloat("RHOS"), 0.9);
  EXPECT_EQ(rows.AsString("COMMENTS").size(), 600);
  // A stamp with a time reads as month/day/two-digit year and then the time; the column test below
  // covers midnight.
  EXPECT_EQ(rows.AsString("STAMP"), "12/13/26 10:30:00");
}

// The insert names just KEYLOAD, so the other columns hold no given value, and the typed readers
// must turn that into a blank of their own type.
TEST_F(AccessFixture, UnsetColumnsReadAsEmptyZeroAndFalse) {
  Run("insert into LOADWIN (KEYLOAD) VALUES ('2')");
  const RowSet rows = Select("select * from LOADWIN");
  EXPECT_EQ(rows.AsString("TITLE"), "");
  EXPECT_EQ(rows.AsInteger("NCOUNT"), 0);
  EXPECT_EQ(rows.AsFloat(3), 0.0);
  EXPECT_FALSE(rows.AsBoolean("TAG"));
}

TEST_F(AccessFixture, AMarkerWithoutADeclaredParameterIsRefused) {
  AccessCommand command(connection);
  // The second marker stands inside quotes and is therefore literal text; :KEYLOAD alone needs a
  // declaration.
  command.SetText("DELETE FROM LOADWIN where KEYLOAD = :KEYLOAD and TITLE = ':TITLE'");
  // Caught by hand, since EXPECT_THROW would not let the test look at the message. FAIL leaves the
  // test at once if nothing is thrown.
  try {
    command.Execute();
    FAIL() << "executed without a value for :KEYLOAD";
  } catch (const SqlError& error) {
    EXPECT_TRUE(error.Message().contains(":KEYLOAD")) << error.Message().toStdString();
  }
  command.Parameters().Add("KEYLOAD", ParameterType::Text, 10, "2");
  // Runs although TITLE was never declared, which shows the quoted marker is left alone; 0 because
  // no row matches.
  EXPECT_EQ(command.Execute(), 0);
}

// Adds columns to an existing table with Jet type names, then checks that each reads back as its
// own kind.
TEST_F(AccessFixture, ColumnsAddedWithJetTypesHoldTheirKindOfValue) {
  const char* statements[] = {"Alter Table LOADWIN ADD USERID CHAR(10)", "Alter Table LOADWIN ADD NSEG Integer",
                              "Alter Table LOADWIN ADD BRATIO Float", "Alter Table LOADWIN ADD OPTMZ YesNo",
                              "Alter Table LOADWIN ADD ALTERED TimeStamp"};
  for (const char* statement : statements) Run(statement);
  AccessCommand command(connection);
  command.SetText("insert into LOADWIN (USERID,NSEG,BRATIO,OPTMZ,ALTERED) VALUES (:U,:N,:B,:O,:A)");
  command.Parameters().Add("U", ParameterType::Text, 10, "JD");
  command.Parameters().Add("N", ParameterType::Integer, 0, 12);
  command.Parameters().Add("B", ParameterType::Float, 0, 0.25);
  // The YesNo column is fed an integer 1 and must come back as a boolean, with "True" as its text.
  command.Parameters().Add("O", ParameterType::Integer, 0, 1);
  command.Parameters().Add("A", ParameterType::DateTime, 0, QDateTime(QDate(2026, 1, 2), QTime(0, 0)));
  command.Execute();
  const RowSet rows = Select("select USERID,NSEG,BRATIO,OPTMZ,ALTERED from LOADWIN");
  EXPECT_EQ(rows.AsString(0), "JD");
  EXPECT_EQ(rows.AsInteger(1), 12);
  EXPECT_DOUBLE_EQ(rows.AsFloat(2), 0.25);
  EXPECT_TRUE(rows.AsBoolean(3));
  EXPECT_EQ(rows.AsString(3), "True");
  // At midnight the time is dropped from the text and the date stands alone.
  EXPECT_EQ(rows.AsString(4), "01/02/26");
}

// SQLite's built-in UPPER folds ASCII letters only: it would give "CâBLE éTé" here, and the
// comparison would find no row.
TEST_F(AccessFixture, UpperCompareHandlesAccentedLetters) {
  InsertLoad("2", QStringLiteral("Câble été"), 1.0);
  AccessCommand command(connection);
  command.SetText("Select * from LOADWIN WHERE UPPER(TITLE)=:TITLE");
  command.Parameters().Add("TITLE", ParameterType::Text, 40, QStringLiteral("CÂBLE ÉTÉ"));
  EXPECT_EQ(command.Query().RecordCount(), 1);
}
