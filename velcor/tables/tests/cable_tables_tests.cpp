/*
 * Checks which columns each kind of write touches in the cable library and the study cables, on
 * Access and on DBF files. A write starts with Append, Edit, EditPartial, Delete or DeleteWhere,
 * goes on with setters for the key and the values, and reaches the table at Post; the tests then
 * locate the row and read it back. The per-study columns are where the two tables differ: a
 * library insert stores zeros there, while a study cable stores what was set and later changes it
 * through EditPartial.
 */
#include <gtest/gtest.h>

#include "cable_tables_fixture.h"
#include "velcor/core/fixed_width.h"
#include "velcor/tables/sql_state.h"

namespace velcor::tables {
namespace {

using testing::AccessCableTables;
using testing::XBaseCableTables;

// Keeps the catalogue's order, which the tests below rely on when they compare the first and last
// names.
QStringList ColumnNames(const QList<Column>& columns) {
  QStringList names;
  for (const Column& column : columns) names << column.name;
  return names;
}

TEST(CableCatalogues, StatementsNameTheColumnsOfEachTable) {
  const QStringList cables = ColumnNames(CablesCatalogue().ColumnsIn(InAccess));
  const QStringList studCab = ColumnNames(StudCabCatalogue().ColumnsIn(InAccess));
  EXPECT_EQ(cables.size(), 145);
  EXPECT_EQ(cables.mid(0, 7), (QStringList{"IDCAB", "CABTITLE", "COMMENTS", "TAG", "INSTALL", "INSTSPEC", "CONDMAT"}));
  EXPECT_EQ(cables.last(), "ShCctOverallDuctDiam");
  EXPECT_EQ(studCab.size(), 145);
  EXPECT_EQ(studCab.mid(0, 4), (QStringList{"IDSTUDY", "EXECUNO", "IDCAB", "CABTITLE"}));
  EXPECT_FALSE(studCab.contains("LOCKEDBY"));
  // The UPDATE of a whole row: no key, tag or per-study column.
  EXPECT_EQ(CableUpdateColumns(CablesCatalogue()).size(), 126);
  // Two fewer than the library's 126, although both tables have 145 columns: the study table's key
  // has IDSTUDY and EXECUNO besides IDCAB.
  EXPECT_EQ(CableUpdateColumns(StudCabCatalogue()).size(), 124);

  // CABLES.DBF: the design with LAYLENG1 and the writer, no per-study column.
  const QStringList dbf = ColumnNames(CablesCatalogue().ColumnsIn(InXBase));
  EXPECT_TRUE(dbf.contains("LAYLENG1"));
  EXPECT_TRUE(dbf.contains("LOCKTSTAMP"));
  for (const QString& column : PerStudyColumnNames()) EXPECT_FALSE(dbf.contains(column)) << column.toStdString();
  EXPECT_FALSE(dbf.contains("ShCctArmourData"));
  EXPECT_FALSE(dbf.contains("USERID"));
}

TEST_F(AccessCableTables, LibraryInsertWritesZerosIntoThePerStudyColumnsAndAnFTag) {
  cables.Append();
  EXPECT_TRUE(cables.IsAppending());
  cables.SetIdCab(QStringLiteral("C1"));
  cables.SetCabTitle(QStringLiteral("15 kV XLPE"));
  cables.SetBonding(5);  // a study column: the library keeps its zero
  cables.SetLayleng1(3.0);
  EXPECT_TRUE(cables.Post());
  // Post does not end the append mode; the object stays in it until another call such as Edit
  // changes it.
  EXPECT_TRUE(cables.IsAppending());

  // The join puts " = 0 AND " between the names and the last piece closes the final one, as in "A
  // = 0 AND B = 0". The row comes back only if all per-study columns hold a real zero, since a
  // NULL would fail the comparison.
  cables.SetSQL(QStringLiteral("Select IDCAB from CABLES WHERE TAG = 'F' AND ") +
                PerStudyColumnNames().join(QStringLiteral(" = 0 AND ")) + QStringLiteral(" = 0"));
  ASSERT_TRUE(cables.ExecSQL());
  EXPECT_FALSE(cables.Eof());

  // Blanks on either side of the id do not matter to an Access locate.
  ASSERT_TRUE(cables.Locate(QStringLiteral("  C1   ")));
  EXPECT_EQ(cables.GetCabTitle(), "15 kV XLPE");
  EXPECT_EQ(cables.GetBonding(), 0);
  EXPECT_DOUBLE_EQ(cables.GetLayleng1(), 0.0);
  EXPECT_EQ(cables.GetUserId(), "");
  EXPECT_FALSE(cables.Locate(QStringLiteral("C2")));
}

TEST_F(AccessCableTables, LibraryEditRewritesTheDesignAndKeepsTagAndPerStudyColumns) {
  cables.Append();
  cables.SetIdCab(QStringLiteral("C1"));
  cables.SetCabTitle(QStringLiteral("old"));
  cables.SetVoltage(11.0);
  ASSERT_TRUE(cables.Post());
  // On the library, a partial edit writes the tag of the row named by IDCAB. It is the way to
  // change the tag of a stored cable, as the full edit below leaves it alone.
  cables.EditPartial();
  EXPECT_FALSE(cables.IsAppending());
  cables.SetIdCab(QStringLiteral("C1"));
  cables.SetTag(true);
  ASSERT_TRUE(cables.Post());
  // Goes past the table object to plant a 7 that its setters never saw, so the last check can tell
  // whether the full edit rewrote the column.
  Run(QStringLiteral("UPDATE CABLES SET BONDING = 7"));

  cables.Edit();
  cables.SetIdCab(QStringLiteral("C1"));
  cables.SetCabTitle(QStringLiteral("new"));
  cables.SetTag(false);
  ASSERT_TRUE(cables.Post());
  // Without a Post the delete has no effect: the row is still found below.
  cables.Delete();
  EXPECT_FALSE(cables.IsAppending());  // as Edit left it

  ASSERT_TRUE(cables.Locate(QStringLiteral("C1")));
  EXPECT_EQ(cables.GetCabTitle(), "new");
  // The edit never set the voltage again, yet the row still holds the 11.0 given at the insert.
  EXPECT_DOUBLE_EQ(cables.GetVoltage(), 11.0);
  EXPECT_TRUE(cables.GetTag());
  EXPECT_EQ(cables.GetFieldAsInteger(QStringLiteral("BONDING")), 7);
}

TEST_F(AccessCableTables, OpeningAnOlderLibraryAddsTheShortCircuitColumnsOnce) {
  QStringList older;
  // Rebuilds the table as an older database would have it, from the catalogue's columns that are
  // not marked as added later.
  for (const Column& column : CablesCatalogue().ColumnsIn(InAccess))
    if (!column.addedLater) older << column.name + u' ' + AccessColumnType(column);
  // The table object is closed first, so that it does not hold CABLES open while the table is
  // dropped and created again.
  cables.Close();
  Run(QStringLiteral("DROP TABLE CABLES"));
  Run(QStringLiteral("CREATE TABLE CABLES (") + older.join(u',') + u')');
  cables.Open();
  EXPECT_EQ(cables.FieldCount(), 145);
  // A second opening finds the columns in place and must add none, so the count stays at 145.
  cables.Close();
  cables.Open();
  EXPECT_EQ(cables.FieldCount(), 145);

  cables.Append();
  cables.SetIdCab(QStringLiteral("C1"));
  // Writes to one of the added columns, to show that they take data and are not merely listed.
  cables.SetShCctArmourData(QStringLiteral("25000,250,70,1,1"));
  ASSERT_TRUE(cables.Post());
  ASSERT_TRUE(cables.Locate(QStringLiteral("C1")));
  EXPECT_EQ(cables.GetShCctArmourData(), "25000,250,70,1,1");
}

// Inserts a study cable with known values: bonding 5, jacket material 4, diameter 38.5 and a title
// such as "design C1". A failed ASSERT_TRUE here leaves this helper only, and the calling test
// goes on.
void AddStudyCable(TDBBaseTableCables& table, const QString& study, int execuNo, const QString& cable) {
  table.Append();
  table.SetIdStudy(study);
  table.SetExecuNo(execuNo);
  table.SetIdCab(cable);
  table.SetCabTitle(QStringLiteral("design ") + cable);
  table.SetBonding(5);
  table.SetJackMat(4);
  table.SetOverDiam(38.5);
  ASSERT_TRUE(table.Post());
}

TEST_F(AccessCableTables, StudyCableEditKeepsPerStudyDataAndEditPartialWritesOnlyIt) {
  AddStudyCable(studCab, QStringLiteral("ST1"), 3, QStringLiteral("C1"));
  ASSERT_TRUE(studCab.LocateStudyCable(QStringLiteral("ST1"), 3, QStringLiteral("C1")));
  EXPECT_FALSE(studCab.GetTag());

  // For a study cable the partial edit writes bonding, jacket material and diameter, but not the
  // title, which still reads "design C1" afterwards. The three key values must be set again, as
  // they pick the row.
  studCab.EditPartial();
  studCab.SetIdStudy(QStringLiteral("ST1"));
  studCab.SetExecuNo(3);
  studCab.SetIdCab(QStringLiteral("C1"));
  studCab.SetBonding(6);
  studCab.SetJackMat(8);  // a pipe coating
  studCab.SetOverDiam(250.0);
  studCab.SetCabTitle(QStringLiteral("not written"));
  ASSERT_TRUE(studCab.Post());
  ASSERT_TRUE(studCab.LocateStudyCable(QStringLiteral("ST1"), 3, QStringLiteral("C1")));
  EXPECT_EQ(studCab.GetBonding(), 6);
  EXPECT_EQ(studCab.GetJackMat(), 8);
  EXPECT_DOUBLE_EQ(studCab.GetOverDiam(), 250.0);
  EXPECT_EQ(studCab.GetCabTitle(), "design C1");

  studCab.Edit();
  studCab.SetIdStudy(QStringLiteral("ST1"));
  studCab.SetExecuNo(3);
  studCab.SetIdCab(QStringLiteral("C1"));
  studCab.SetCabTitle(QStringLiteral("new title"));
  // Neither this 1 nor the tag below reaches the row. Bonding stays at the 6 written by the
  // partial edit, and the tag stays false.
  studCab.SetBonding(1);
  studCab.SetTag(true);
  ASSERT_TRUE(studCab.Post());
  ASSERT_TRUE(studCab.LocateStudyCable(QStringLiteral("ST1"), 3, QStringLiteral("C1")));
  EXPECT_EQ(studCab.GetCabTitle(), "new title");
  EXPECT_EQ(studCab.GetBonding(), 6);
  EXPECT_FALSE(studCab.GetTag());
}

// The apostrophe in the study id would end a quoted SQL text early if it were not escaped, so each
// statement here also tests that.
TEST_F(AccessCableTables, StudyCableExecutionsAreListedLocatedAndDeletedWhole) {
  for (const QString& cable : {QStringLiteral("C1"), QStringLiteral("C2"), QStringLiteral("C3")})
    AddStudyCable(studCab, QStringLiteral("O'NEIL"), 3, cable);
  AddStudyCable(studCab, QStringLiteral("O'NEIL"), 4, QStringLiteral("C1"));

  // Lists distinct pairs of study and execution: the four rows make two pairs, O'NEIL with 3 and
  // O'NEIL with 4.
  ASSERT_TRUE(studCab.SelectStudyExecutions());
  int pairs = 0;
  for (; !studCab.Eof(); studCab.MoveBy(1)) {
    EXPECT_EQ(studCab.GetIdStudy(), "O'NEIL");
    ++pairs;
  }
  EXPECT_EQ(pairs, 2);

  ASSERT_TRUE(studCab.LocateExecution(QStringLiteral("O'NEIL    "), 3));
  int rows = 0;
  for (; !studCab.Eof(); studCab.MoveBy(1)) ++rows;
  EXPECT_EQ(rows, 3);

  // Deletes by study and execution alone, so all three cables of execution 3 go in one Post.
  // Execution 4 has the same study and cable C1 and must survive.
  studCab.DeleteWhere();
  studCab.SetIdStudy(QStringLiteral("O'NEIL"));
  studCab.SetExecuNo(3);
  ASSERT_TRUE(studCab.Post());
  EXPECT_FALSE(studCab.LocateExecution(QStringLiteral("O'NEIL"), 3));
  EXPECT_TRUE(studCab.LocateStudyCable(QStringLiteral("O'NEIL"), 4, QStringLiteral("C1")));

  // Delete, unlike DeleteWhere, takes the cable id as well and removes a single row. That row was
  // the last one, so SelectAll then finds nothing.
  studCab.Delete();
  studCab.SetIdStudy(QStringLiteral("O'NEIL"));
  studCab.SetExecuNo(4);
  studCab.SetIdCab(QStringLiteral("C1"));
  ASSERT_TRUE(studCab.Post());
  EXPECT_FALSE(studCab.SelectAll());
}

TEST_F(AccessCableTables, ServerOnlyOperationsDoNothingHere) {
  AddStudyCable(studCab, QStringLiteral("ST1"), 1, QStringLiteral("C1"));
  // Had the copy worked, study ST2 would have an execution 1; the locate below finds none.
  studCab.CopyExecution(&studCab, QStringLiteral("ST1"), QStringLiteral("ST2"), 1, 1);
  studCab.SetDefaultValues(QVariantList{1, 2}, QVariantList{3});
  studCab.SetBondingNull();
  // Answers false although the execution exists, so callers on Access use LocateExecution to reach
  // these rows.
  EXPECT_FALSE(studCab.SelectExecution(QStringLiteral("ST1"), 1));
  EXPECT_EQ(studCab.DescribeBonding(), "");
  EXPECT_FALSE(studCab.LocateExecution(QStringLiteral("ST2"), 1));
  ASSERT_TRUE(studCab.LocateExecution(QStringLiteral("ST1"), 1));
  EXPECT_EQ(studCab.GetBonding(), 5);
}

void AddLibraryCable(TDBBaseTableCables& table, const QString& id, const QString& title) {
  table.Append();
  table.SetIdCab(id);
  table.SetCabTitle(title);
  table.SetLockedBy(QStringLiteral("ALICE"));
  table.Post();
}

TEST_F(XBaseCableTables, LibraryLocateSeeksThePaddedIdOnTheIdOrder) {
  // C2 is stored before C1, so the order of the records differs from the order of the ids.
  AddLibraryCable(cables, core::LeftJustify(QStringLiteral("C2"), 10), QStringLiteral("second"));
  AddLibraryCable(cables, core::LeftJustify(QStringLiteral("C1"), 10), QStringLiteral("first"));
  // A second index on the title makes the choice of order matter: a seek for the id "C1" among the
  // titles "first" and "second" would find nothing.
  cables.CreateIndex(testing::FolderText(folder) + "CABLETIT.NTX", QStringLiteral("CABTITLE"), QString(), false, 0);
  cables.CreateIndex(testing::FolderText(folder) + "CABLE.NTX", QStringLiteral("IDCAB"), QString(), false, 1);

  ASSERT_TRUE(cables.Locate(core::LeftJustify(QStringLiteral("C1"), 10)));
  EXPECT_EQ(cables.GetCabTitle(), "first");
  EXPECT_EQ(cables.GetLockedBy(), "ALICE");
  EXPECT_EQ(cables.GetUserId(), "");
  // The library's DBF file has no per-study columns, and reading one gives 0 instead of failing.
  EXPECT_EQ(cables.GetBonding(), 0);
  EXPECT_FALSE(cables.Locate(core::LeftJustify(QStringLiteral("C3"), 10)));
}

// The records are ST1/3/C1, ST1/4/C1 and ST1/3/C2, numbered 1 to 3. Locating execution 3 must
// therefore stop on record 1, and locating cable C2 in it on record 3.
TEST_F(XBaseCableTables, StudyCableLocatesLeaveTheFirstMatchCurrentAndNoFilter) {
  AddStudyCable(studCab, QStringLiteral("ST1"), 3, QStringLiteral("C1"));
  AddStudyCable(studCab, QStringLiteral("ST1"), 4, QStringLiteral("C1"));
  AddStudyCable(studCab, QStringLiteral("ST1"), 3, QStringLiteral("C2"));

  EXPECT_FALSE(studCab.LocateExecution(QStringLiteral("ST1"), 9));
  ASSERT_TRUE(studCab.LocateStudyCable(QStringLiteral("ST1"), 3, QStringLiteral("C2")));
  EXPECT_EQ(studCab.RecNo(), 3);
  ASSERT_TRUE(studCab.LocateExecution(QStringLiteral("ST1"), 3));
  EXPECT_EQ(studCab.RecNo(), 1);
  EXPECT_EQ(studCab.GetBonding(), 5);
  EXPECT_EQ(studCab.GetLockedBy(), "");  // study cables keep no writer
  // Counts the whole file after the locates. A filter left on execution 3 would show two rows
  // instead of three.
  int rows = 0;
  for (studCab.First(); !studCab.Eof(); studCab.MoveBy(1)) ++rows;
  EXPECT_EQ(rows, 3);
}

}  // namespace
}  // namespace velcor::tables
