// The structure of the Access database as the structure update sees it: Jet field
// types read back as they were made, and a table rebuilt through a temporary table.
#include "access_fixture.h"
#include "platform/sql/access_schema.h"
#include "platform/sql/access_table.h"
#include "platform/sql/sql_error.h"

using namespace platform::sql;
using platform::sql::test::AccessFixture;

namespace {

using T = AccessFieldType;

// Serves both as the fields to create and as the expected result, which is compared by position,
// so the order matters. Only Text and Binary carry a size here. Text and Memo each appear with
// zero length allowed and refused, so that a flag ignored on either type shows up.
QList<AccessField> EveryFieldType() {
  return {{"FLAG", {T::Boolean, 0, false}},   {"SMALL", {T::Byte, 0, false}},     {"SHORTNUM", {T::Integer, 0, false}},
          {"LONGNUM", {T::Long, 0, false}},   {"PRICE", {T::Currency, 0, false}}, {"RATIO", {T::Single, 0, false}},
          {"VALUE", {T::Double, 0, false}},   {"STAMP", {T::Date, 0, false}},     {"RAW", {T::Binary, 16, false}},
          {"CODE", {T::Text, 10, false}},     {"TITLE", {T::Text, 50, true}},     {"PICTURE", {T::LongBinary, 0, false}},
          {"NOTES", {T::Memo, 0, true}},      {"STRICTNOTES", {T::Memo, 0, false}}, {"ID", {T::Guid, 0, false}}};
}

}  // namespace

TEST_F(AccessFixture, FieldsKeepTheirJetTypeSizeAndZeroLengthAttribute) {
  CreateTable(connection, "EVERYTYPE", EveryFieldType());
  // The lower-case name must find the table created in upper case.
  const QList<AccessField> fields = TableFields(connection, "everytype");
  const QList<AccessField> expected = EveryFieldType();
  // An assertion rather than an expectation: with fewer expected fields than read ones, the loop
  // would index past the end of the expected list.
  ASSERT_EQ(fields.size(), expected.size());
  for (int i = 0; i < fields.size(); ++i) {
    EXPECT_EQ(fields[i].name, expected[i].name);
    EXPECT_EQ(fields[i].declaration.type, expected[i].declaration.type) << expected[i].name.toStdString();
    EXPECT_EQ(fields[i].declaration.size, expected[i].declaration.size) << expected[i].name.toStdString();
    EXPECT_EQ(fields[i].declaration.allowZeroLength, expected[i].declaration.allowZeroLength) << expected[i].name.toStdString();
  }
}

// The type names in the statement are not the ones read back: Integer comes back as Long and Float
// as Double, while CHAR(20) becomes Text with size 20.
TEST_F(AccessFixture, TablesMadeWithJetTypeNamesReadBackAsJetTypesAndKeepTheirTexts) {
  Run("CREATE TABLE CABFLTR (FILTERNAME CHAR(20), FILTERCOND Memo, SYSUNIT YesNo, NSEG Integer, DUCTFILL Float)");
  const QList<AccessField> fields = TableFields(connection, "CABFLTR");
  ASSERT_EQ(fields.size(), 5);
  EXPECT_EQ(fields[0].declaration.type, T::Text);
  EXPECT_EQ(fields[0].declaration.size, 20);
  EXPECT_EQ(fields[1].declaration.type, T::Memo);
  EXPECT_EQ(fields[2].declaration.type, T::Boolean);
  EXPECT_EQ(fields[3].declaration.type, T::Long);
  EXPECT_EQ(fields[4].declaration.type, T::Double);
  // A memo declared the Jet way keeps a text that looks like a number as it was written.
  Run("insert into CABFLTR (FILTERNAME, FILTERCOND) values ('007', '1.50')");
  // A conversion to a number on the way in or out would show here, giving 7 for '007' and 1.5 for
  // '1.50'.
  const RowSet rows = Select("select FILTERNAME, FILTERCOND from CABFLTR");
  EXPECT_EQ(rows.AsString(0), "007");
  EXPECT_EQ(rows.AsString(1), "1.50");
}

TEST_F(AccessFixture, ATableRebuiltThroughATemporaryTableKeepsItsRows) {
  InsertLoad("2", "Summer", 100.0);
  InsertLoad("3", "O'Winter", 200.0);
  QList<AccessField> fields = TableFields(connection, "LOADWIN");
  // Added at the end, so positions 0 to 4 mean the same field in both tables; the copy loop relies
  // on that.
  fields.append({"USERID", {T::Text, 10, true}});
  CreateTable(connection, "TMPTABLE08955", fields);

  AccessTable from(connection), to(connection);
  from.SetTableName("LOADWIN");
  to.SetTableName("TMPTABLE08955");
  from.Open();
  to.Open();
  // Each source row becomes one Append, a run of SetField calls and one Post, which writes the row
  // before the source moves on.
  for (from.Rows().First(); !from.Rows().Eof(); from.Rows().MoveBy(1)) {
    to.Append();
    // The bound is the field count of the source, 5, so USERID at position 5 is not reached and is
    // set by name below.
    for (int i = 0; i < from.Rows().FieldCount(); ++i) to.SetField(i, from.Rows().Value(i));
    to.SetField("USERID", "JD");
    to.Post();
  }
  from.Close();
  to.Close();
  // The old table must give up its name first; otherwise the second rename would meet a LOADWIN
  // that still exists.
  RenameTable(connection, "LOADWIN", "LOADWIN_BAK");
  RenameTable(connection, "TMPTABLE08955", "LOADWIN");

  EXPECT_TRUE(TableExists(connection, "loadwin_bak"));
  EXPECT_FALSE(TableExists(connection, "TMPTABLE08955"));
  const RowSet rows = Select("select * from LOADWIN order by KEYLOAD");
  ASSERT_EQ(rows.RecordCount(), 2);
  EXPECT_EQ(rows.AsString("TITLE"), "Summer");
  EXPECT_EQ(rows.AsFloat("BASEAMPS"), 100.0);
  EXPECT_EQ(rows.AsString("USERID"), "JD");
  DropTable(connection, "LOADWIN_BAK");
  // With the backup dropped, the list must hold the one rebuilt table, without Jet's own system
  // tables or a leftover temporary one.
  EXPECT_EQ(TableNames(connection), QStringList{"LOADWIN"});
}

namespace {

// Gives the number of the SqlError that the change throws, or 0 when it throws nothing, so an
// accepted change fails a comparison with a Jet number. Exceptions of other types pass through to
// the test.
int JetErrorOf(const std::function<void()>& change) {
  try {
    change();
  } catch (const SqlError& error) {
    return error.Code();
  }
  return 0;
}

}  // namespace

TEST_F(AccessFixture, StructureChangesThatJetRefusedAreRefusedWithItsNumbers) {
  // "LoadWin" differs from the existing table only in case and still counts as a duplicate. The
  // same holds for the field "title" beside TITLE in the next check.
  EXPECT_EQ(JetErrorOf([&] { CreateTable(connection, "LoadWin", {{"A", {T::Long, 0, false}}}); }), 3010);
  EXPECT_EQ(JetErrorOf([&] { AddField(connection, "LOADWIN", {"title", {T::Text, 10, false}}); }), 3191);
  EXPECT_EQ(JetErrorOf([&] { TableFields(connection, "NOSUCHTABLE"); }), 3265);
  EXPECT_EQ(JetErrorOf([&] { DropTable(connection, "NOSUCHTABLE"); }), 3265);
  EXPECT_THROW(CreateTable(connection, "EMPTY", {}), SqlError);
  // The double quote would end a quoted name and let the rest run as SQL. LOADWIN must keep its
  // name here, as the steps below still use it.
  EXPECT_THROW(RenameTable(connection, "LOADWIN", "LOADWIN\"; DROP TABLE X; --"), SqlError);
  // After the refusals the connection still accepts a valid change, and the new field lands last.
  AddField(connection, "loadwin", {"USERID", {T::Text, 10, false}});
  EXPECT_EQ(TableFields(connection, "LOADWIN").last().name, "USERID");
}
