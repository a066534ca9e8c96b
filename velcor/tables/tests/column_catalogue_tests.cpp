/*
 * Checks how one column catalogue yields the schema of each backend: DBF field lists, Access
 * statements and server statements, each with its own types and its own choice of columns. It also
 * checks that a column may have another name on the server, and that a connection string can be
 * pointed at a new folder. The comparisons are on text and values in memory, so no database is
 * opened.
 */
#include <gtest/gtest.h>

#include "platform/sql/oracle_query.h"
#include "platform/sql/oracle_session.h"
#include "platform/sql/parameter_list.h"
#include "sample_table.h"
#include "velcor/tables/oracle_table.h"
#include "velcor/tables/connection_string.h"

namespace velcor::tables {
namespace {

using platform::xbase::FieldDef;

// A column family takes one catalogue entry per member, so ALS fills positions 6 and 7 as ALS1 and
// ALS2. A number beyond the family, such as ALS3, gives a null pointer, which callers must check
// for.
TEST(ColumnCatalogue, ExpandsFamiliesAndFindsColumnsWhateverTheirCase) {
  const TableCatalogue& catalogue = testing::SampleCatalogue();
  ASSERT_EQ(catalogue.Columns().size(), 8);
  EXPECT_EQ(catalogue.Columns().at(6).name, "ALS1");
  EXPECT_EQ(catalogue.Columns().at(7).name, "ALS2");
  ASSERT_NE(catalogue.Find(QStringLiteral("studyTitle")), nullptr);
  EXPECT_EQ(catalogue.Find(QStringLiteral("studyTitle"))->width, 30);
  EXPECT_EQ(catalogue.Find(QStringLiteral("ALS3")), nullptr);
  ASSERT_EQ(catalogue.KeyColumns().size(), 2);
  EXPECT_EQ(catalogue.KeyColumns().at(1).name, "EXECUNO");
}

// Seven of the eight sample columns appear: NEWER is not an xBase column and is left out.
TEST(ColumnCatalogue, DbfFieldsCarryTheChosenWidthsAndOnlyTheXBaseColumns) {
  const std::vector<FieldDef> fields = DbfFields(testing::SampleCatalogue());
  const std::vector<FieldDef> expected = {
      {"IDSTUDY", 'C', 10, 0},
      {"EXECUNO", 'N', kDbfIntegerWidth, 0},
      {"STUDYTITLE", 'C', 30, 0},
      {"AMBIENT", 'N', 8, 2},
      {"TAG", 'L', 1, 0},
      {"ALS1", 'N', kDbfRealWidth, kDbfRealDecimals},
      {"ALS2", 'N', kDbfRealWidth, kDbfRealDecimals},
  };
  EXPECT_EQ(fields, expected);
}

TEST(ColumnCatalogue, AccessAndServerTypes) {
  EXPECT_EQ(AccessCreateTableStatement(testing::SampleCatalogue()),
            "CREATE TABLE SAMPLE (IDSTUDY CHAR(10), EXECUNO Integer, STUDYTITLE CHAR(30), AMBIENT Float, "
            "TAG CHAR(1), NEWER Integer, ALS1 Float, ALS2 Float)");
  const Column memo{QStringLiteral("NOTE"), ColumnType::Memo, 512, 0, InAll, false, false, false, {}, false};
  EXPECT_EQ(AccessColumnType(memo), "LONGTEXT");
  // Server texts hold what a bound variable carries, whatever their DBF width.
  EXPECT_EQ(ServerColumnType(memo), "VARCHAR(4000)");
  // STUDYTITLE and NEWER are missing here although the Access table has them: each column states
  // which backends hold it. The key columns form the UNIQUE clause, which the second argument
  // turns on or off.
  EXPECT_EQ(ServerCreateTableStatement(testing::SampleCatalogue(), true),
            "CREATE TABLE SAMPLE (IDSTUDY VARCHAR(4000), EXECUNO INTEGER, AMBIENT DOUBLE PRECISION, TAG VARCHAR(1), "
            "ALS1 DOUBLE PRECISION, ALS2 DOUBLE PRECISION, UNIQUE (IDSTUDY, EXECUNO))");
  EXPECT_FALSE(ServerCreateTableStatement(testing::SampleCatalogue(), false).contains("UNIQUE"));
}

// A column the server names otherwise: the server's schema, statements and
// bind variables use that name; the accessors and the local schema the catalogue's.
TEST(ColumnCatalogue, AServerNameServesTheServersSchemaAndStatements) {
  static const TableCatalogue catalogue(QStringLiteral("RENAMED"),
                                        {IntegerColumn("ID").Key(), RealColumn("LOADFACTOR").OnServer("LOADFAC")});
  EXPECT_EQ(ServerCreateTableStatement(catalogue, true),
            "CREATE TABLE RENAMED (ID INTEGER, LOADFAC DOUBLE PRECISION, UNIQUE (ID))");
  EXPECT_EQ(AccessCreateTableStatement(catalogue), "CREATE TABLE RENAMED (ID Integer, LOADFACTOR Float)");
  EXPECT_EQ(catalogue.Find(QStringLiteral("LOADFAC")), nullptr);

  platform::sql::OracleSession session;
  // Append and Edit already build the statement and its bind variables, so the test can read them
  // from the query without opening the session or posting.
  platform::sql::OracleQuery query(session);
  TDBOracleTableOf<TDBBaseTable> table(&query, &query, &catalogue);
  table.Append();
  table.SetColumnValue(QStringLiteral("LOADFACTOR"), 0.5);
  // All columns are named in the insert, including ID, which was never given a value.
  EXPECT_EQ(query.SQL().join(u' '), "insert into RENAMED (ID,LOADFAC) VALUES (:ID,:LOADFAC)");
  EXPECT_EQ(query.Variables().Find(QStringLiteral("LOADFAC"))->value, 0.5);
  // In an update the key column moves from the value list to the where clause, so ID is not
  // rewritten.
  table.Edit();
  EXPECT_EQ(query.SQL().join(u' '), "update RENAMED SET LOADFAC = :LOADFAC where ID = :ID");
}

// Everything up to the last slash or backslash of the value is replaced, so
// "C:\Old\VelcorData.mdb" becomes "/data/new/VelcorData.mdb". A bare file name gets the folder put
// in front, and the text around the value stays as it was.
TEST(ConnectionString, DataSourceMovesToTheFolderKeepingItsFileName) {
  const struct {
    const char* before;
    const char* after;
  } cases[] = {
      {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\Old\\VelcorData.mdb;Persist Security Info=False",
       "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/data/new/VelcorData.mdb;Persist Security Info=False"},
      {"Data Source=/a/b/SystemData.mdb;", "Data Source=/data/new/SystemData.mdb;"},
      {"Data Source=VelcorData.mdb;X=1", "Data Source=/data/new/VelcorData.mdb;X=1"},
      // No ";" after the value, or no "Data Source=": unchanged.
      {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/a/VelcorData.mdb",
       "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/a/VelcorData.mdb"},
      {"Provider=Microsoft.Jet.OLEDB.4.0;", "Provider=Microsoft.Jet.OLEDB.4.0;"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReplaceDataSourceFolder(QString::fromLatin1(c.before), QStringLiteral("/data/new")),
              QString::fromLatin1(c.after))
        << c.before;
}

}  // namespace
}  // namespace velcor::tables
