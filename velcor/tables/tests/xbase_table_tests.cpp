/*
 * Drives an xBase sample table against DBF files on disk, starting each test from a new, empty
 * SAMPLE.DBF in a temporary folder. The fixture creates the file from the catalogue, then opens it
 * through the table wrapper and the ApolloTable connected to it. Tests write rows with Append or
 * Edit, setters and Post, and move back to a row before reading it. Copied files are checked
 * through the platform table class.
 */
#include <gtest/gtest.h>

#include "platform/xbase/table.h"
#include "sample_table.h"
#include "testing/temp_folder.h"
#include "velcor/core/fixed_width.h"
#include "velcor/tables/apollo_table.h"

namespace velcor::tables {
namespace {

using testing::TDBXBaseTableSample;

class XBaseSampleTable : public ::testing::Test {
 protected:
  // The order matters: the file has to exist and the connection has to know its folder and file
  // name before Open is called.
  void SetUp() override {
    platform::xbase::Table::Create((folder / "SAMPLE.DBF").string(), DbfFields(testing::SampleCatalogue()));
    apollo.DatabaseName = QString::fromStdString(folder.Path().string());
    apollo.TableName = QStringLiteral("SAMPLE.DBF");
    table.SetXBaseApolloTableConnect(&apollo);
    table.SetExclusive(true);
    table.Open();
  }

  void AddRow(const QString& id, int execuNo, const QString& title, double ambient = 0.0) {
    table.Append();
    table.SetIdStudy(id);
    table.SetExecuNo(execuNo);
    table.SetStudyTitle(title);
    table.SetAmbient(ambient);
    table.Post();
  }

  // Members are destroyed in reverse order, so table goes before the apollo it points to, and
  // folder goes last.
  velcor::testing::TempFolder folder;
  ApolloTable apollo;
  TDBXBaseTableSample table;
};

TEST_F(XBaseSampleTable, AppendPostAndReadBackEveryKindOfColumn) {
  table.Append();
  table.SetIdStudy(QStringLiteral("ST1"));
  table.SetExecuNo(3);
  table.SetStudyTitle(QStringLiteral("Feeder 12"));
  table.SetAmbient(21.25);
  table.SetTag(true);
  // Only slot 2 of ALS is written, so the 0.0 expected from slot 1 below shows that the slots are
  // stored separately.
  table.SetAls(2, 0.75);
  table.SetNewer(9);  // an Access-only column: nothing to write here
  EXPECT_TRUE(table.Post());

  table.First();
  EXPECT_EQ(table.RecCount(), 1);
  EXPECT_EQ(table.GetIdStudy(), "ST1");
  EXPECT_EQ(table.GetExecuNo(), 3);
  EXPECT_EQ(table.GetStudyTitle(), "Feeder 12");
  EXPECT_DOUBLE_EQ(table.GetAmbient(), 21.25);
  EXPECT_TRUE(table.GetTag());
  EXPECT_DOUBLE_EQ(table.GetAls(1), 0.0);
  EXPECT_DOUBLE_EQ(table.GetAls(2), 0.75);
  EXPECT_EQ(table.GetNewer(), 0);
}

TEST_F(XBaseSampleTable, EditKeepsTheFieldsNobodySet) {
  AddRow(QStringLiteral("ST1"), 1, QStringLiteral("Old title"), 15.5);
  table.First();
  table.Edit();
  table.SetStudyTitle(QStringLiteral("New title"));
  table.Post();
  table.First();
  // An Edit posted with no setter called must leave the row alone, so both the new title and the
  // 15.5 survive it.
  table.Edit();
  table.Post();

  table.First();
  EXPECT_EQ(table.GetStudyTitle(), "New title");
  EXPECT_DOUBLE_EQ(table.GetAmbient(), 15.5);
  EXPECT_EQ(table.GetIdStudy(), "ST1");
}

TEST_F(XBaseSampleTable, SeekOnAnNtxOrder) {
  // Rows go in as b1, a2, a1, so index order differs from record order and the checks below can
  // tell them apart.
  AddRow(QStringLiteral("B"), 1, QStringLiteral("b1"));
  AddRow(QStringLiteral("A"), 2, QStringLiteral("a2"));
  AddRow(QStringLiteral("A"), 1, QStringLiteral("a1"));
  EXPECT_GT(table.CreateIndex(QStringLiteral("SAMPLE.NTX"), QStringLiteral("IDSTUDY+STR(EXECUNO)"), QString(),
                              false, 0),
            0);
  // The key is just the study part, padded to the 10 characters of IDSTUDY. It matches both A
  // rows, and the seek stops at the lower execution number, a1, although a2 was appended first.
  EXPECT_TRUE(table.Seek(core::LeftJustify(QStringLiteral("A"), 10)));
  EXPECT_TRUE(table.Found());
  EXPECT_EQ(table.GetStudyTitle(), "a1");
  EXPECT_FALSE(table.Seek(core::LeftJustify(QStringLiteral("C"), 10)));
  EXPECT_FALSE(table.Found());

  // Reading all rows follows the active order.
  QStringList titles;
  for (table.First(); !table.Eof(); table.MoveBy(1)) titles << table.GetStudyTitle();
  EXPECT_EQ(titles, QStringList({"a1", "a2", "b1"}));
  // The index file outlives its closing, so it can be opened again by name without being rebuilt.
  table.CloseIndexes();
  EXPECT_EQ(table.OpenIndex(QStringLiteral("SAMPLE.NTX")), 1);
}

TEST_F(XBaseSampleTable, FilterLocateFindsTheRecordOrLeavesTheFilterInForce) {
  AddRow(QStringLiteral("A"), 1, QStringLiteral("a1"));
  // The apostrophe would end a single-quoted literal early, so this row checks that the filter
  // copes with a quote inside the study name.
  AddRow(QStringLiteral("O'NEIL"), 2, QStringLiteral("quoted"));
  AddRow(QStringLiteral("B"), 1, QStringLiteral("b1"));

  ASSERT_TRUE(table.LocateExecutionByFilter(QStringLiteral("O'NEIL"), 2));
  EXPECT_EQ(table.RecNo(), 2);
  EXPECT_EQ(table.GetStudyTitle(), "quoted");
  EXPECT_EQ(table.QueryRecCount(), 3);  // the filter is gone

  EXPECT_FALSE(table.LocateExecutionByFilter(QStringLiteral("A"), 7));
  table.First();
  EXPECT_TRUE(table.Eof());  // nothing shows until the next Query
  EXPECT_EQ(table.Query(QString()), 3);

  // Answers the record number, or 0 for no match. Record 1 also has EXECUNO 1, so reaching 3 needs
  // both halves of the condition.
  EXPECT_EQ(table.LocateExpression(QStringLiteral("EXECUNO=1 .AND. IDSTUDY='B'"), false, false), 3);
  EXPECT_EQ(table.LocateExpression(QStringLiteral("EXECUNO=9"), false, false), 0);
}

TEST_F(XBaseSampleTable, DeleteRecallPackAndDeleteAll) {
  AddRow(QStringLiteral("A"), 1, QStringLiteral("a1"));
  AddRow(QStringLiteral("B"), 1, QStringLiteral("b1"));
  int beforeDelete = 0;
  apollo.BeforeDelete = [&](ApolloTable&) { ++beforeDelete; };

  table.First();
  table.Delete();
  // Delete only marks the record, which stays current and can be recalled until Pack removes it.
  EXPECT_TRUE(table.IsDeleted());
  table.Recall();
  EXPECT_FALSE(table.IsDeleted());
  table.Delete();
  // The hook ran for both Delete calls and not for the Recall between them.
  EXPECT_EQ(beforeDelete, 2);
  table.Pack();
  table.First();
  EXPECT_EQ(table.RecCount(), 1);
  EXPECT_EQ(table.GetIdStudy(), "B");

  table.DeleteAll();
  EXPECT_EQ(table.RecCount(), 0);
}

TEST_F(XBaseSampleTable, CopyStructureCopyFileAndRecordBuffers) {
  AddRow(QStringLiteral("A"), 1, QStringLiteral("a1"), 4.5);
  const QString empty = QString::fromStdString((folder / "EMPTY.DBF").string());
  const QString copy = QString::fromStdString((folder / "COPY.DBF").string());
  ASSERT_TRUE(table.CopyStructure(empty));
  ASSERT_TRUE(table.CopyFile(copy));

  // Reading through a separate table object checks what reached the disk, not what the wrapper
  // holds in memory.
  platform::xbase::Table check;
  check.Open(empty.toStdString(), platform::xbase::OpenMode::Shared);
  EXPECT_EQ(check.RecCount(), 0u);
  EXPECT_EQ(check.Fields(), DbfFields(testing::SampleCatalogue()));
  check.Close();
  check.Open(copy.toStdString(), platform::xbase::OpenMode::Shared);
  EXPECT_EQ(check.RecCount(), 1u);

  // A whole record copied into a blank one, as the copy of an execution does.
  table.First();
  std::string buffer;
  table.GetCurrentRecord(buffer);
  // The blank row is posted first so that PutRecord has a current record to overwrite. The second
  // Post saves the copied contents.
  table.AppendBlank();
  table.Post();
  table.PutRecord(buffer);
  table.Post();
  table.Last();
  EXPECT_EQ(table.GetStudyTitle(), "a1");
  EXPECT_DOUBLE_EQ(table.GetAmbient(), 4.5);
}

TEST_F(XBaseSampleTable, ImportsCommaDelimitedAndFixedWidthText) {
  // The first title holds a comma inside quotes. Splitting there would shift the later fields, and
  // ALS slot 2 would no longer read 2.5.
  folder.Write("delimited.txt", "\"X1\",5,\"Title, with comma\",12.5,T,1.5,2.5\r\n\"X2\",6,\"Two\",1,F,0,0\r\n");
  ASSERT_TRUE(table.ImportTextFile(QString::fromStdString((folder / "delimited.txt").string()), 21, QString()));
  table.First();
  EXPECT_EQ(table.GetIdStudy(), "X1");
  EXPECT_EQ(table.GetStudyTitle(), "Title, with comma");
  EXPECT_DOUBLE_EQ(table.GetAls(2), 2.5);
  table.MoveBy(1);
  EXPECT_EQ(table.GetExecuNo(), 6);

  // Clears the two imported rows so that First lands on the fixed-width one.
  table.DeleteAll();
  // Fixed width: every field at its DBF width, in field order.
  std::string line = "Y1        " + std::string(9, ' ') + "7" + "Fixed" + std::string(25, ' ') + "   12.50" + "F";
  // The line so far is 10 + 10 + 30 + 8 + 1 = 59 characters. Two blank reals for the ALS slots
  // complete it.
  line += std::string(kDbfRealWidth * 2, ' ');
  folder.Write("fixed.txt", line + "\r\n");
  ASSERT_TRUE(table.ImportTextFile(QString::fromStdString((folder / "fixed.txt").string()), 22, QString()));
  table.First();
  EXPECT_EQ(table.GetIdStudy(), "Y1");
  EXPECT_EQ(table.GetExecuNo(), 7);
  EXPECT_EQ(table.GetStudyTitle(), "Fixed");
  EXPECT_DOUBLE_EQ(table.GetAmbient(), 12.5);

  EXPECT_FALSE(table.ImportTextFile(QString::fromStdString((folder / "missing.txt").string()), 21, QString()));
}

TEST_F(XBaseSampleTable, ResetFlagColumnClearsEveryRecordAndMarkModifiedSetsTheTag) {
  AddRow(QStringLiteral("A"), 1, QStringLiteral("a1"));
  AddRow(QStringLiteral("B"), 1, QStringLiteral("b1"));
  // Every row is tagged, so the reset has to reach beyond the current record to pass. No index is
  // open, so posting does not reorder the rows during the walk.
  for (table.First(); !table.Eof(); table.MoveBy(1)) {
    table.Edit();
    table.SetTag(true);
    table.Post();
  }
  table.ResetFlagColumn(QStringLiteral("TAG"));
  for (table.First(); !table.Eof(); table.MoveBy(1)) EXPECT_FALSE(table.GetTag());

  table.MarkModified();
  // This Tag is a member of the connected ApolloTable, not the TAG column cleared above.
  EXPECT_EQ(apollo.Tag, ApolloTable::kModifiedTag);
  EXPECT_TRUE(table.ExecSQL());  // statements mean nothing to an xBase table
}

}  // namespace
}  // namespace velcor::tables
