/*
 * Checks that records brought in from delimited text, fixed-width text or another table land in
 * the right fields, and that tables written out by a copy open again. Each test builds its tables
 * in the fixture's temporary folder, fills or imports them, then compares the results, mostly as
 * whole columns of text. The column helper walks a table in its current order, so an open index
 * changes the order of the expected values.
 */
#include <gtest/gtest.h>

#include "platform/xbase/table.h"
#include "platform/xbase/xbase_error.h"
#include "testing/temp_folder.h"

using namespace platform::xbase;
using velcor::testing::TempFolder;

namespace {

class TableTransferTest : public ::testing::Test {
 protected:
  TempFolder folder{"xbase-transfer"};
  std::string Path(const std::string& name) const { return (folder / name).string(); }

  // Moves the table's position and leaves it at end of file, so a caller must go to a record again
  // before reading one.
  static std::vector<std::string> Column(Table& table, const char* field) {
    std::vector<std::string> values;
    for (table.First(); !table.Eof(); table.Skip(1)) values.push_back(table.GetFieldAsString(field));
    return values;
  }
  using Texts = std::vector<std::string>;
};

TEST_F(TableTransferTest, DelimitedAndFixedWidthTextFilesAppendOneRecordPerLine) {
  // The default-size table of the cable editor, filled from a ".DEF" file.
  Table::Create(Path("CNXLDEF.DBF"), {{"VALUE", 'N', 10, 4}, {"DESC", 'C', 12, 0}, {"CDIAM1", 'N', 8, 2},
                                      {"OK", 'L', 1, 0}, {"DAY", 'D', 8, 0}});
  // The quoted comma belongs to the value, short lines leave their remaining fields blank, and the
  // closing 0x1A adds no record: three lines, three records.
  folder.Write("CONC.DEF", "35,\"Size, small\",7.1,T,19990102\r\n"
                           "70.5,medium,9.55\r\n"
                           "120\n"
                           "\x1A");
  Table table;
  table.Open(Path("CNXLDEF.DBF"), OpenMode::Exclusive);
  EXPECT_EQ(table.AppendFromText(Path("conc.def"), TextFormat::Delimited), 3u);
  EXPECT_EQ(Column(table, "VALUE"), (Texts{"35.0000", "70.5000", "120.0000"}));
  EXPECT_EQ(Column(table, "DESC"), (Texts{"Size, small", "medium", ""}));
  // A blank number reads as empty text, while a blank logical field reads as "F".
  EXPECT_EQ(Column(table, "CDIAM1"), (Texts{"7.10", "9.55", ""}));
  EXPECT_EQ(Column(table, "OK"), (Texts{"T", "F", "F"}));
  EXPECT_EQ(Column(table, "DAY"), (Texts{"01/02/1999", "", ""}));

  // The text-report table: one line per record, cut to the field.
  Table::Create(Path("INPRAP.DBF"), {{"LINE", 'C', 20, 0}});
  // The empty third line still becomes a record, which makes four.
  folder.Write("REPORT.TXT", "First line\r\n  indented\r\n\r\nA line longer than twenty characters\r\n");
  Table report;
  report.Open(Path("INPRAP.DBF"), OpenMode::Exclusive);
  report.Zap();
  EXPECT_EQ(report.AppendFromText(Path("REPORT.TXT"), TextFormat::Sdf), 4u);
  EXPECT_EQ(Column(report, "LINE"), (Texts{"First line", "  indented", "", "A line longer than t"}));

  EXPECT_THROW(report.AppendFromText(Path("NONE.TXT"), TextFormat::Sdf), XBaseError);
}

TEST_F(TableTransferTest, AppendFromATableMatchesFieldsByNameAndConvertsTheirKinds) {
  Table::Create(Path("OLD.DBF"), {{"IDCAB", 'C', 8, 0}, {"VOLTAGE", 'N', 10, 2}, {"NUMBCON", 'C', 3, 0},
                                  {"GONE", 'C', 4, 0}, {"NOTE", 'M', 10, 0}});
  Table old;
  old.Open(Path("OLD.DBF"), OpenMode::Exclusive);
  // "x" is no number: it tests what a text field gives when it is appended to a numeric one.
  for (auto [id, volts, cores] : {std::tuple{"A", -12.4, "3"}, std::tuple{"B", 600.0, "x"}, std::tuple{"C", 1.0, "1"}}) {
    old.AppendBlank();
    old.SetFieldAsString("IDCAB", id);
    old.SetFieldAsFloat("VOLTAGE", volts);
    old.SetFieldAsString("NUMBCON", cores);
    old.SetFieldAsString("NOTE", std::string("note of ") + id);
    old.Post();
  }
  old.GoTo(3);
  old.Delete();
  old.Close();

  Table::Create(Path("NEW.DBF"), {{"IDCAB", 'C', 10, 0}, {"VOLTAGE", 'N', 8, 1}, {"NUMBCON", 'N', 2, 0},
                                  {"NOTE", 'C', 20, 0}, {"ADDED", 'N', 3, 0}});
  Table table;
  table.Open(Path("NEW.DBF"), OpenMode::Exclusive);
  // The index is descending, so the columns below list C, B, A although the records were appended
  // as A, B, C.
  table.CreateIndex(Path("NEW.NTX"), "IDCAB", "", true);
  EXPECT_EQ(table.AppendFrom(Path("OLD.DBF")), 3u);
  EXPECT_EQ(Column(table, "IDCAB"), (Texts{"C", "B", "A"}));  // appended records join the open index
  EXPECT_EQ(Column(table, "VOLTAGE"), (Texts{"1.0", "600.0", "-12.4"}));
  // Text that is not a number arrives as 0, unlike ADDED, which has no source field and stays
  // blank.
  EXPECT_EQ(Column(table, "NUMBCON"), (Texts{"1", "0", "3"}));
  EXPECT_EQ(Column(table, "NOTE"), (Texts{"note of C", "note of B", "note of A"}));
  EXPECT_EQ(Column(table, "ADDED"), (Texts{"", "", ""}));
  // Goes by record number, not index order: record 3 is C, deleted in the source.
  table.GoTo(3);
  EXPECT_TRUE(table.IsDeleted());  // the deleted mark comes along

  table.SetHideDeleted(true);
  // B (600.0) and C (1.0) both meet the condition, but C is deleted and deleted records are now
  // hidden, so only B is added to the three already there.
  EXPECT_EQ(table.AppendFrom(Path("OLD.DBF"), "VOLTAGE > 0"), 1u);
  EXPECT_EQ(table.RecCount(), 4u);
}

TEST_F(TableTransferTest, CopyStructureAndCopyToWriteTablesThatOpenAgain) {
  Table::Create(Path("UNDELETE.DBF"), {{"ID", 'C', 2, 0}, {"TITLE", 'C', 20, 0}, {"TEXT", 'M', 10, 0}});
  Table table;
  table.Open(Path("UNDELETE.DBF"), OpenMode::Shared);
  table.AppendBlank();
  table.SetFieldAsString("TITLE", "kept");
  table.SetFieldAsString("TEXT", "memo text");  // posted by the copy itself

  table.CopyStructure(Path("EMPTY.DBF"));
  table.CopyTo(Path("COPY.DBF"));
  Table empty, copy;
  empty.Open(Path("EMPTY.DBF"), OpenMode::Exclusive);
  EXPECT_EQ(empty.RecCount(), 0u);
  EXPECT_EQ(empty.Fields(), table.Fields());
  copy.Open(Path("COPY.DBF"), OpenMode::Exclusive);
  EXPECT_EQ(copy.GetFieldAsString("TITLE"), "kept");
  EXPECT_EQ(copy.GetFieldAsString("TEXT"), "memo text");

  // Creating over a table that a program has open is refused, not truncated under it.
  EXPECT_THROW(Table::Create(Path("UNDELETE.DBF"), {{"X", 'C', 1, 0}}), TableInUseError);
  // Even a shared open is enough to refuse the creation, and the record is still there afterwards.
  EXPECT_EQ(table.RecCount(), 1u);
}

}  // namespace
