// A table opened by name: reading row by row, and append, edit, post and delete of
// the current row. Post after Edit writes only the fields that were set.
#include "access_fixture.h"
#include "platform/sql/access_table.h"
#include "platform/sql/sql_error.h"

using namespace platform::sql;
using platform::sql::test::AccessFixture;

class AccessTableTest : public AccessFixture {
 protected:
  // The base SetUp comes first because it opens the connection and creates LOADWIN. The rows go in
  // before the table is opened, so they are among the rows it reads.
  void SetUp() override {
    AccessFixture::SetUp();
    InsertLoad("2", "Summer", 100.0);
    InsertLoad("3", "Winter", 200.0);
    InsertLoad("4", "Spring", 300.0);
    table.SetTableName("LOADWIN");
    table.Open();
  }
  AccessTable table{connection};
};

TEST_F(AccessTableTest, RowsAreReadByNameOrNumberAndWalkedToTheEnd) {
  RowSet& rows = table.Rows();
  EXPECT_EQ(rows.RecordCount(), 3);
  EXPECT_EQ(rows.FieldCount(), 5);
  EXPECT_EQ(rows.FieldName(1), "TITLE");
  QStringList titles;
  // The loop leaves the position past the last row, at index 3, and the checks below start from
  // there.
  for (rows.First(); !rows.Eof(); rows.MoveBy(1)) titles << rows.AsString("title");
  EXPECT_EQ(titles, QStringList({"Summer", "Winter", "Spring"}));
  EXPECT_EQ(rows.AsString(1), "");  // past the end reads as NULL
  // Two back from index 3 is index 1, the row with key 3.
  rows.MoveBy(-2);
  EXPECT_EQ(rows.AsString(0), "3");
  // A move beyond the start stops at the first row, whose BASEAMPS is 100, instead of failing.
  rows.MoveBy(-10);
  EXPECT_EQ(rows.AsFloat("BASEAMPS"), 100.0);
  rows.Last();
  EXPECT_EQ(rows.AsString("KEYLOAD"), "4");
  EXPECT_THROW(rows.AsString("NOSUCHFIELD"), SqlError);
}

TEST_F(AccessTableTest, PostAfterEditWritesOnlyTheFieldsSet) {
  table.Rows().MoveBy(1);
  table.Edit();
  table.SetField("TITLE", "Winter peak");
  table.Post();
  EXPECT_EQ(table.Rows().AsString("TITLE"), "Winter peak");
  // A separate query reads the stored row, so this checks the database and not just the rows held
  // by the table. BASEAMPS and TAG were not set between Edit and Post and must keep 200 and "F".
  const RowSet stored = Select("select * from LOADWIN where KEYLOAD = '3'");
  EXPECT_EQ(stored.AsString("TITLE"), "Winter peak");
  EXPECT_EQ(stored.AsFloat("BASEAMPS"), 200.0);
  EXPECT_EQ(stored.AsString("TAG"), "F");
}

TEST_F(AccessTableTest, AppendedRowIsWrittenByPostAndBecomesCurrent) {
  table.Append();
  table.SetField("KEYLOAD", "5");
  // A field can be set by position as well as by name; position 1 is TITLE.
  table.SetField(1, "Autumn");
  table.Post();
  EXPECT_EQ(table.Rows().RecordCount(), 4);
  EXPECT_EQ(table.Rows().AsString("TITLE"), "Autumn");
  EXPECT_EQ(Select("select count(*) from LOADWIN where KEYLOAD = '5'").AsInteger(0), 1);

  table.Append();
  // Cancel drops the pending row, so the Post after it has nothing to write and does not throw:
  // the count stays at 4.
  table.Cancel();
  table.Post();
  EXPECT_EQ(Select("select count(*) from LOADWIN").AsInteger(0), 4);
}

TEST_F(AccessTableTest, DeleteRemovesTheCurrentRowAndTheNextOneFollows) {
  table.Rows().First();
  table.Delete();
  // With key 2 gone, the row that followed it is current without a move.
  EXPECT_EQ(table.Rows().AsString("KEYLOAD"), "3");
  table.Rows().Last();
  table.Delete();
  // No row follows the deleted last one, so the table stands at its end. Of the three rows only
  // key 3 is left, which the refresh confirms.
  EXPECT_TRUE(table.Rows().Eof());
  table.Refresh();
  EXPECT_EQ(table.Rows().RecordCount(), 1);
  EXPECT_EQ(table.Rows().AsString("TITLE"), "Winter");
}

TEST_F(AccessTableTest, FieldsCanOnlyBeSetWhileEditingAndQueryRowsStayReadOnly) {
  EXPECT_THROW(table.SetField("TITLE", "x"), SqlError);
  // Installed rows replace those of the open table: 200 and 300 pass the condition, so two remain.
  // They come from a query, so Edit and Delete are refused even though the table still has a name
  // set.
  table.Install(Select("select * from LOADWIN where BASEAMPS > 150"));
  EXPECT_TRUE(table.Active());
  EXPECT_EQ(table.Rows().RecordCount(), 2);
  EXPECT_THROW(table.Edit(), SqlError);
  EXPECT_THROW(table.Delete(), SqlError);
}

TEST(AccessTable, ATableNameThatIsNotAPlainNameIsRefused) {
  AccessConnection connection;
  AccessTable table(connection);
  table.SetTableName("LOADWIN; DROP TABLE CABLES");
  EXPECT_THROW(table.Open(), SqlError);
  EXPECT_FALSE(table.Active());
}
