#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>

#include "platform/xbase/open_locked.h"
#include "platform/xbase/table.h"
#include "platform/xbase/table_files.h"
#include "platform/xbase/xbase_error.h"
#include "testing/temp_folder.h"

using namespace platform::xbase;
using velcor::testing::TempFolder;

namespace {

class TableTest : public ::testing::Test {
 protected:
  TempFolder folder{"xbase-table"};
  std::string Path(const std::string& name) const { return (folder / name).string(); }

  // A cable-library-like table: key, title, a count, a real, a tag, a date and a memo.
  void CreateCables(const std::string& name = "CABLES.DBF") {
    Table::Create(Path(name), {{"IDCAB", 'C', 10, 0},
                               {"CABTITLE", 'C', 30, 0},
                               {"NUMBCON", 'N', 3, 0},
                               {"VOLTAGE", 'N', 12, 2},
                               {"TAG", 'L', 1, 0},
                               {"CREATED", 'D', 8, 0},
                               {"NOTES", 'M', 10, 0}});
  }

  static void AddCable(Table& table, const std::string& id, const std::string& title, int cores, double volts) {
    table.AppendBlank();
    table.SetFieldAsString("IDCAB", id);
    table.SetFieldAsString("CABTITLE", title);
    table.SetFieldAsInteger("NUMBCON", cores);
    table.SetFieldAsFloat("VOLTAGE", volts);
    table.Post();
  }

  // A table of the names ONE, TWO (marked deleted) and THREE.
  static void CreateNames(const std::string& path) {
    Table::Create(path, {{"NAME", 'C', 8, 0}});
    Table table;
    table.Open(path, OpenMode::Exclusive);
    for (const char* name : {"ONE", "TWO", "THREE"}) {
      table.AppendBlank();
      table.SetFieldAsString("NAME", name);
      table.Post();
    }
    table.GoTo(2);
    table.Delete();
  }

  // Record numbers in the order the table shows them now.
  static std::vector<std::uint32_t> Walk(Table& table) {
    std::vector<std::uint32_t> order;
    for (table.First(); !table.Eof(); table.Skip(1)) order.push_back(table.RecNo());
    return order;
  }
  static std::vector<std::uint32_t> WalkBack(Table& table) {
    std::vector<std::uint32_t> order;
    for (table.Last(); !table.Bof(); table.Skip(-1)) {
      order.push_back(table.RecNo());
      if (table.Eof()) break;
    }
    return order;
  }
};

using Order = std::vector<std::uint32_t>;

TEST_F(TableTest, FieldsReadBackAsTheirKinds) {
  CreateCables();
  Table table;
  table.Open(Path("cables.dbf"), OpenMode::Exclusive);  // found whatever the letter case
  table.AppendBlank();
  table.SetFieldAsString("idcab", "C1");
  table.SetFieldAsString("CABTITLE", "Câble 15 kV «XLPE»");
  table.SetFieldAsInteger("NUMBCON", 3);
  table.SetFieldAsFloat("VOLTAGE", 13800.456);
  table.SetFieldAsBoolean("TAG", true);
  table.SetFieldAsDate("CREATED", "12/31/1999");
  table.SetFieldAsString("NOTES", std::string(1500, 'n') + " end");
  table.Post();
  table.Close();

  table.Open(Path("CABLES.DBF"), OpenMode::Shared, true);
  EXPECT_EQ(table.RecCount(), 1u);
  EXPECT_EQ(table.GetFieldAsString("IDCAB"), "C1");
  EXPECT_EQ(table.GetFieldAsString("CABTITLE"), "Câble 15 kV «XLPE»");
  EXPECT_EQ(table.GetFieldAsInteger("NUMBCON"), 3);
  EXPECT_DOUBLE_EQ(table.GetFieldAsFloat("VOLTAGE"), 13800.46);
  EXPECT_EQ(table.GetFieldAsString("VOLTAGE"), "13800.46");
  EXPECT_TRUE(table.GetFieldAsBoolean("TAG"));
  EXPECT_EQ(table.GetFieldAsString("TAG"), "T");
  EXPECT_EQ(table.GetFieldAsDate("CREATED"), "19991231");
  EXPECT_EQ(table.GetFieldAsString("CREATED"), "12/31/1999");
  EXPECT_EQ(table.GetFieldAsString("NOTES"), std::string(1500, 'n') + " end");
  EXPECT_EQ(table.GetFieldAsStringByIndex(2), "3");
  EXPECT_EQ(table.FieldCount(), 7);

  EXPECT_THROW(table.GetFieldAsString("NOSUCH"), FieldError);
  EXPECT_THROW(table.SetFieldAsString("IDCAB", "x"), XBaseError);  // read-only
}

TEST_F(TableTest, ValuesThatDoNotFitAreRefusedNotCorrupted) {
  CreateCables();
  Table table;
  table.Open(Path("CABLES.DBF"), OpenMode::Exclusive);
  table.AppendBlank();
  EXPECT_THROW(table.SetFieldAsInteger("NUMBCON", 12345), FieldError);
  EXPECT_THROW(table.SetFieldAsDate("CREATED", "31/31/99"), FieldError);
  table.SetFieldAsString("IDCAB", "ABCDEFGHIJKLMNOP");  // text is cut to the field
  table.Post();
  EXPECT_EQ(table.GetFieldAsString("IDCAB"), "ABCDEFGHIJ");
  EXPECT_EQ(table.GetFieldAsInteger("NUMBCON"), 0);
}

TEST_F(TableTest, ACancelledEditIsNeitherShownNorWrittenByALaterMoveOrClose) {
  CreateCables();
  {
    Table table;
    table.Open(Path("CABLES.DBF"), OpenMode::Shared);
    AddCable(table, "C1", "Kept", 3, 10.0);
    AddCable(table, "C2", "Second", 1, 20.0);
    table.First();
    table.Edit();
    table.SetFieldAsString("CABTITLE", "Dropped");
    table.Cancel();
    EXPECT_EQ(table.GetFieldAsString("CABTITLE"), "Kept");
    table.Skip(1);
    table.First();
    EXPECT_EQ(table.GetFieldAsString("CABTITLE"), "Kept");
    table.Edit();
    table.SetFieldAsString("CABTITLE", "Dropped too");
    table.Cancel();
  }
  Table reopened;
  reopened.Open(Path("CABLES.DBF"), OpenMode::Shared, true);
  EXPECT_EQ(reopened.GetFieldAsString("CABTITLE"), "Kept");
}

TEST_F(TableTest, MovesStopAtEofAndBofAndHideDeletedRecords) {
  CreateCables();
  Table table;
  table.Open(Path("CABLES.DBF"), OpenMode::Exclusive);
  EXPECT_TRUE(table.Eof());
  EXPECT_TRUE(table.Bof());
  for (int i = 1; i <= 5; ++i) AddCable(table, "C" + std::to_string(i), "t", i, 0);

  EXPECT_EQ(Walk(table), (Order{1, 2, 3, 4, 5}));
  EXPECT_EQ(table.RecNo(), 6u);  // end of file is one past the last record
  table.Skip(-1);
  EXPECT_EQ(table.RecNo(), 5u);
  table.First();
  table.Skip(-1);
  EXPECT_TRUE(table.Bof());
  EXPECT_EQ(table.RecNo(), 1u);
  table.GoTo(4);
  table.Skip(-2);
  EXPECT_EQ(table.RecNo(), 2u);
  table.GoTo(99);
  EXPECT_TRUE(table.Eof());
  EXPECT_EQ(table.GetFieldAsString("IDCAB"), "");

  table.GoTo(2);
  table.Delete();
  table.GoTo(5);
  table.Delete();
  EXPECT_TRUE(table.IsDeleted());
  EXPECT_EQ(Walk(table), (Order{1, 2, 3, 4, 5}));
  table.SetHideDeleted(true);
  EXPECT_EQ(Walk(table), (Order{1, 3, 4}));
  EXPECT_EQ(WalkBack(table), (Order{4, 3, 1}));
  table.GoTo(2);  // a record is reachable by number even while hidden
  EXPECT_TRUE(table.IsDeleted());
  table.Recall();
  EXPECT_EQ(Walk(table), (Order{1, 2, 3, 4}));

  table.Pack();
  EXPECT_EQ(table.RecCount(), 4u);
  table.SetHideDeleted(false);
  table.GoTo(4);
  EXPECT_EQ(table.GetFieldAsString("IDCAB"), "C4");
  table.Zap();
  EXPECT_EQ(table.RecCount(), 0u);
  EXPECT_TRUE(table.Eof());
}

TEST_F(TableTest, PackAndZapNeedAnExclusiveOpen) {
  CreateCables();
  Table table;
  table.Open(Path("CABLES.DBF"), OpenMode::Shared);
  AddCable(table, "A", "", 1, 0);
  EXPECT_THROW(table.Pack(), XBaseError);
  EXPECT_THROW(table.Zap(), XBaseError);
  EXPECT_EQ(table.RecCount(), 1u);
}

TEST_F(TableTest, SeekFindsThePaddedOrShortKeyAndUniqueListsTheFirstRecordOfEachKey) {
  CreateCables();
  Table table;
  table.Open(Path("CABLES.DBF"), OpenMode::Exclusive);
  AddCable(table, "B", "beta", 1, 0);
  AddCable(table, "A2", "alpha", 3, 0);
  AddCable(table, "A1", "Alpha", 1, 0);
  AddCable(table, "C", "gamma", 1, 0);
  int byKey = table.CreateIndex(Path("CABLE.NTX"), "IDCAB", "", false, true);
  int byTitle = table.CreateIndex(Path("CABLETIT.NTX"), "UPPER(CABTITLE)", "", false, true);
  EXPECT_EQ(byKey, 1);
  EXPECT_EQ(byTitle, 2);

  EXPECT_EQ(Walk(table), (Order{2, 1, 4}));  // ALPHA (first of two), BETA, GAMMA
  EXPECT_TRUE(table.Seek("ALPHA"));
  EXPECT_EQ(table.RecNo(), 2u);
  EXPECT_FALSE(table.Seek("DELTA"));
  EXPECT_TRUE(table.Eof());

  table.SetOrder(byKey);
  EXPECT_EQ(Walk(table), (Order{3, 2, 1, 4}));
  EXPECT_TRUE(table.Seek("A1        "));
  EXPECT_EQ(table.RecNo(), 3u);
  EXPECT_TRUE(table.Seek("A"));  // a short key finds the first key that starts with it
  EXPECT_EQ(table.RecNo(), 3u);
  EXPECT_TRUE(table.Found());
  EXPECT_FALSE(table.Seek("A3"));
  EXPECT_FALSE(table.Found());

  // When the first record of a unique key goes, the next one takes its place.
  table.SetOrder(byTitle);
  table.GoTo(2);
  table.SetFieldAsString("CABTITLE", "zeta");
  table.Post();
  EXPECT_EQ(Walk(table), (Order{3, 1, 4, 2}));
  table.SetOrder(0);
  EXPECT_EQ(Walk(table), (Order{1, 2, 3, 4}));
}

TEST_F(TableTest, DescendingAndConditionalIndexes) {
  CreateCables();
  Table table;
  table.Open(Path("CABLES.DBF"), OpenMode::Exclusive);
  for (int i = 1; i <= 6; ++i) AddCable(table, "K" + std::to_string(i), "", i % 3 == 0 ? 3 : 1, 0);
  table.CreateIndex(Path("DESC.NTX"), "IDCAB", "", true, false);
  EXPECT_EQ(Walk(table), (Order{6, 5, 4, 3, 2, 1}));
  EXPECT_TRUE(table.Seek("K4"));
  EXPECT_EQ(table.RecNo(), 4u);
  table.Skip(1);
  EXPECT_EQ(table.RecNo(), 3u);

  table.CreateIndex(Path("THREE.NTX"), "IDCAB", "NUMBCON=3");
  EXPECT_EQ(Walk(table), (Order{3, 6}));
  AddCable(table, "K0", "", 3, 0);
  table.GoTo(3);
  table.SetFieldAsInteger("NUMBCON", 1);
  table.Post();
  EXPECT_EQ(Walk(table), (Order{7, 6}));
  table.Close();
  table.Open(Path("CABLES.DBF"), OpenMode::Exclusive);
  table.OpenIndex(Path("THREE.NTX"));
  EXPECT_EQ(Walk(table), (Order{7, 6}));
  table.OpenIndex(Path("DESC.NTX"));
  EXPECT_EQ(Walk(table), (Order{6, 5, 4, 3, 2, 1, 7}));
}

TEST_F(TableTest, QueryCountsAndLocateFindsTheFirstMatch) {
  CreateCables();
  Table table;
  table.Open(Path("CABLES.DBF"), OpenMode::Exclusive);
  for (int i = 1; i <= 6; ++i) AddCable(table, "K" + std::to_string(i), "", i % 2 ? 1 : 3, i * 1000.0);
  EXPECT_EQ(table.Query("NUMBCON=3 .AND. VOLTAGE >= 4000"), 2u);
  EXPECT_EQ(table.RecNo(), 4u);  // positioned on the first match
  EXPECT_EQ(Walk(table), (Order{4, 6}));
  EXPECT_EQ(table.QueryRecCount(), 2u);
  EXPECT_EQ(table.Query("IDCAB='K9        '"), 0u);
  EXPECT_TRUE(table.Eof());  // the filter stays: nothing is shown
  EXPECT_EQ(table.Query(""), 6u);
  EXPECT_EQ(Walk(table).size(), 6u);

  EXPECT_EQ(table.Locate("VOLTAGE >= 2500.0000"), 3u);
  EXPECT_EQ(table.GetFieldAsString("IDCAB"), "K3");
  EXPECT_EQ(table.Locate("IDCAB=\"K7\""), 0u);
  EXPECT_THROW(table.Query("NUMBCON=="), ExpressionError);
  EXPECT_THROW(table.Locate("NOFIELD=1"), ExpressionError);
}

TEST_F(TableTest, AnIndexThatCannotBeReadIsReportedAndCanBeRebuilt) {
  CreateCables();
  Table table;
  table.Open(Path("CABLES.DBF"), OpenMode::Exclusive);
  AddCable(table, "A", "", 1, 0);
  AddCable(table, "B", "", 1, 0);
  table.CreateIndex(Path("CABLE.NTX"), "IDCAB");
  table.CreateIndex(Path("OTHER.NTX"), "CABTITLE");
  table.Close();

  folder.Write("GARBAGE.NTX", std::string(3000, 'x'));
  auto truncated = folder.Read("CABLE.NTX").substr(0, 1024);
  folder.Write("SHORT.NTX", truncated);

  // An index of another table (its key names no field of this one), and a stale one.
  Table::Create(Path("OTHER.DBF"), {{"NAME", 'C', 5, 0}});
  Table other;
  other.Open(Path("OTHER.DBF"), OpenMode::Exclusive);
  other.CreateIndex(Path("FOREIGN.NTX"), "NAME");
  other.Close();
  table.Open(Path("CABLES.DBF"), OpenMode::Exclusive);
  AddCable(table, "C", "", 1, 0);  // written while OTHER.NTX was closed
  for (const char* name : {"GARBAGE.NTX", "SHORT.NTX", "FOREIGN.NTX", "OTHER.NTX", "MISSING.NTX"}) {
    SCOPED_TRACE(name);
    EXPECT_THROW(table.OpenIndex(Path(name)), IndexError);
  }
  EXPECT_EQ(table.IndexCount(), 0);
  EXPECT_EQ(table.CreateIndex(Path("OTHER.NTX"), "CABTITLE"), 1);
}

TEST_F(TableTest, TwoSharedOpensSeeEachOthersWrites) {
  CreateCables();
  Table writer, reader;
  writer.Open(Path("CABLES.DBF"), OpenMode::Shared);
  writer.CreateIndex(Path("CABLE.NTX"), "IDCAB");
  reader.Open(Path("CABLES.DBF"), OpenMode::Shared);
  reader.OpenIndex(Path("CABLE.NTX"));

  AddCable(writer, "M", "", 1, 0);
  AddCable(writer, "A", "", 1, 0);
  EXPECT_EQ(reader.RecCount(), 2u);
  EXPECT_TRUE(reader.Seek("A"));
  EXPECT_EQ(reader.RecNo(), 2u);

  reader.SetFieldAsString("IDCAB", "Z");
  reader.Post();
  EXPECT_EQ(Walk(writer), (Order{1, 2}));
  AddCable(writer, "B", "", 1, 0);
  EXPECT_EQ(Walk(reader), (Order{3, 1, 2}));
  EXPECT_EQ(Walk(writer), (Order{3, 1, 2}));

  Table exclusive;
  EXPECT_THROW(exclusive.Open(Path("CABLES.DBF"), OpenMode::Exclusive), TableInUseError);
  reader.Close();
  writer.Close();
  exclusive.Open(Path("CABLES.DBF"), OpenMode::Exclusive);
  EXPECT_THROW(reader.Open(Path("CABLES.DBF"), OpenMode::Shared), TableInUseError);
}

}  // namespace

namespace {

// The index's 16-bit version comes round after 65 536 writes of keys that
// keep its size: another program's changes must be seen all the same.
TEST_F(TableTest, ASharedOpenSeesChangesWhenTheIndexVersionComesRound) {
  CreateCables();
  Table writer, reader;
  writer.Open(Path("CABLES.DBF"), OpenMode::Shared);
  writer.CreateIndex(Path("CABLE.NTX"), "IDCAB");
  AddCable(writer, "M", "", 1, 0);
  AddCable(writer, "A", "", 1, 0);
  reader.Open(Path("CABLES.DBF"), OpenMode::Shared);
  reader.OpenIndex(Path("CABLE.NTX"));
  ASSERT_EQ(Walk(reader), (Order{2, 1}));

  writer.GoTo(2);
  for (int rename = 1; rename <= 65536; ++rename) {
    writer.SetFieldAsString("IDCAB", rename == 65536 ? "Z" : rename % 2 ? "B" : "A");
    writer.Post();
  }
  EXPECT_EQ(Walk(reader), (Order{1, 2}));
  EXPECT_TRUE(reader.Seek("Z"));
  EXPECT_EQ(reader.RecNo(), 2u);
  EXPECT_FALSE(reader.Seek("A"));
}

// A write that finds no room left says so by its kind; other failures do not.
TEST_F(TableTest, AFullDiskIsToldApartFromOtherWriteFailures) {
  const int full = ::open("/dev/full", O_WRONLY);
  if (full < 0) GTEST_SKIP() << "no /dev/full";
  EXPECT_THROW(WriteAt(full, "record", 0, "/dev/full"), DiskFullError);
  ::close(full);
  folder.Write("READ.ONLY", "x");
  const int readOnly = ::open(Path("READ.ONLY").c_str(), O_RDONLY);
  ASSERT_GE(readOnly, 0);
  try {
    WriteAt(readOnly, "record", 0, Path("READ.ONLY"));
    ADD_FAILURE() << "a write through a read-only descriptor";
  } catch (const DiskFullError&) {
    ADD_FAILURE() << "taken for a full disk";
  } catch (const XBaseError& failure) {
    EXPECT_NE(std::string(failure.what()).find("Cannot write " + Path("READ.ONLY")), std::string::npos);
  }
  ::close(readOnly);
}

TEST_F(TableTest, OpensFromItsComponentSettingsAndCallsItsHandlers) {
  CreateCables();
  Table table;
  table.SetDatabaseName(folder.Path().string());  // without the trailing separator
  table.SetTableName("cables.dbf");
  table.SetExclusive(true);
  std::vector<std::string> calls;
  table.BeforeOpen = [&](Table& t) { calls.push_back("open " + std::to_string(t.Tag())); };
  table.BeforeDelete = [&](Table& t) { calls.push_back("delete " + t.GetFieldAsString("IDCAB")); };
  table.SetTag(99);
  table.Open();
  EXPECT_TRUE(table.Exclusive());
  AddCable(table, "K1", "", 1, 0);
  table.Delete();
  EXPECT_EQ(calls, (std::vector<std::string>{"open 99", "delete K1"}));
  EXPECT_TRUE(table.IsDeleted());
}

}  // namespace

namespace {

// A table laid out by hand as another dBase III writer lays it out: lower-case
// field names, a header with a spare byte after its terminator, no code page.
TEST_F(TableTest, ReadsADBaseIIIFileWrittenElsewhere) {
  auto le = [](unsigned value, int size) {
    std::string bytes;
    for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
  };
  auto field = [](std::string name, char type, int length, int decimals) {
    name.resize(11, '\0');
    std::string bytes = name + type + std::string(4, '\0');
    bytes += static_cast<char>(length);
    bytes += static_cast<char>(decimals);
    return bytes + std::string(14, '\0');
  };
  std::string file = "\x03\x5F\x07\x1A" + le(3, 4) + le(32 * 5 + 2, 2) + le(1 + 6 + 5 + 1 + 8, 2) + std::string(20, '\0');
  file += field("name", 'C', 6, 0) + field("amps", 'N', 5, 1) + field("ok", 'L', 1, 0) + field("when", 'D', 8, 0);
  file += "\x0D";
  file += '\0';
  file += " Joe    12.5T19950817";
  file += "*Ann    -3.0F        ";
  file += " Zo\xE9" "     0.0?20000229";
  file += "\x1A";
  folder.Write("OLD.DBF", file);

  Table table;
  table.Open(Path("old.dbf"), OpenMode::Shared, true);
  ASSERT_EQ(table.FieldCount(), 4);
  EXPECT_EQ(table.Fields()[1], (FieldDef{"AMPS", 'N', 5, 1}));
  EXPECT_EQ(table.RecCount(), 3u);
  EXPECT_EQ(table.GetFieldAsString("NAME"), "Joe");
  EXPECT_DOUBLE_EQ(table.GetFieldAsFloat("amps"), 12.5);
  EXPECT_TRUE(table.GetFieldAsBoolean("OK"));
  EXPECT_EQ(table.GetFieldAsDate("WHEN"), "19950817");
  table.SetHideDeleted(true);
  table.Skip(1);
  EXPECT_EQ(table.RecNo(), 3u);
  EXPECT_EQ(table.GetFieldAsString("NAME"), "Zoé");  // Windows-1252 in the file
  EXPECT_FALSE(table.GetFieldAsBoolean("OK"));
  EXPECT_EQ(table.GetFieldAsString("WHEN"), "02/29/2000");
  EXPECT_EQ(table.Query("AMPS < 0"), 0u);
  table.SetHideDeleted(false);
  EXPECT_EQ(table.Query("AMPS < 0"), 1u);
}

// A Pack through a symbolic link packs the table the link names and leaves the
// link. Before, the link was replaced by the packed table, and the table it
// named stayed behind unpacked: two tables that went their own ways.
TEST_F(TableTest, APackThroughASymbolicLinkPacksTheTableItNames) {
  std::filesystem::create_directory(Path("REAL"));
  const std::string real = Path("REAL/T.DBF"), link = Path("T.DBF");
  CreateNames(real);
  std::filesystem::create_symlink(real, link);
  Table table;
  table.Open(link, OpenMode::Exclusive);
  table.Pack();
  table.Close();
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  Table packed;
  packed.Open(real, OpenMode::Exclusive, true);
  EXPECT_EQ(packed.RecCount(), 2u);
}

// Files beside a table that only look like a killed Pack's copy by their name
// (".T.DBF." and six letters): a user's copy of the table, a note, an empty
// file. An exclusive open that may write removes none of them. Before, each was
// taken for a leftover copy and deleted.
TEST_F(TableTest, FilesNamedLikeAPacksCopyThatItDidNotMakeSurviveAnExclusiveOpen) {
  const std::string table = Path("T.DBF");
  CreateNames(table);
  const std::map<std::string, std::string> beside = {
      {".T.DBF.backup", velcor::testing::ReadFileBytes(table)},
      {".T.DBF.notes1", "what to ask the client\n"},
      {".T.DBF.abcdef", ""},
  };
  for (const auto& [name, bytes] : beside) velcor::testing::WriteFileBytes(Path(name), bytes);
  Table opened;
  opened.Open(table, OpenMode::Exclusive);
  opened.Pack();
  opened.Close();
  for (const auto& [name, bytes] : beside) {
    ASSERT_TRUE(std::filesystem::exists(Path(name))) << name << " was removed";
    EXPECT_EQ(velcor::testing::ReadFileBytes(Path(name)), bytes) << name;
  }
}

// Where a Pack's copy is named from its start (a folder without unnamed
// files), a kill before its first write leaves it empty and readable by its
// owner alone: the next exclusive open removes it, unless a writer still
// holds it locked. Before, it stayed for good.
TEST_F(TableTest, AnEmptyCopyAPackKilledBeforeItsFirstWriteLeftIsRemovedByTheNextExclusiveOpen) {
  const std::string table = Path("T.DBF");
  CreateNames(table);
  const std::string left = Path(".T.DBF.Ab3dE9"), held = Path(".T.DBF.Xy7pQ2");
  for (const std::string& copy : {left, held}) {
    const int made = ::open(copy.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0400);
    ASSERT_GE(made, 0) << std::strerror(errno);
    ::close(made);
  }
  const int holder = ::open(held.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
  Table opened;
  opened.Open(table, OpenMode::Exclusive);
  opened.Close();
  ::close(holder);
  EXPECT_FALSE(std::filesystem::exists(left));
  EXPECT_TRUE(std::filesystem::exists(held));
  Table again;
  again.Open(table, OpenMode::Exclusive);
  EXPECT_EQ(again.RecCount(), 3u);
  EXPECT_FALSE(std::filesystem::exists(held)) << "let go, it is removed too";
}

// A table with a second name (a hard link in another folder) stays one table:
// a Pack under either name is refused naming the other, and both still read
// the same records. Before, the Pack gave one name a new file and left the
// other with the old records.
TEST_F(TableTest, APackOfAHardLinkedTableKeepsItOneTable) {
  std::filesystem::create_directory(Path("A"));
  std::filesystem::create_directory(Path("B"));
  const std::string first = Path("A/T.DBF"), second = Path("B/T.DBF");
  CreateNames(first);
  std::filesystem::create_hard_link(first, second);
  const std::string before = velcor::testing::ReadFileBytes(first);
  for (const auto& [packed, other] : {std::pair{first, second}, std::pair{second, first}}) {
    for (const bool zap : {false, true}) {
      Table table;
      table.Open(packed, OpenMode::Exclusive);
      try {
        zap ? table.Zap() : table.Pack();
        ADD_FAILURE() << (zap ? "emptied " : "packed ") << packed << " alone";
      } catch (const XBaseError& refused) {
        const std::string text = refused.what();
        EXPECT_NE(text.find("Cannot " + std::string(zap ? "empty " : "pack ") + packed + ": the file has 2 names"),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find(other), std::string::npos) << text;
      }
      table.Close();
      ASSERT_EQ(std::filesystem::hard_link_count(first), 2u);
      EXPECT_EQ(velcor::testing::ReadFileBytes(first), before);
      EXPECT_EQ(velcor::testing::ReadFileBytes(second), before);
    }
  }
}

// A table written where the folder refuses writing: the user is told the file
// and that its folder is read-only, not a bare error number.
TEST_F(TableTest, AWriteInAReadOnlyFolderNamesTheFileAndTheFolder) {
  const std::string missing = Path("RO/T.DBF"), present = Path("CABLES.DBF");
  CreateCables();
  const struct {
    std::string path;
    int errnum;
    std::string text;
  } cases[] = {
      {missing, EROFS, "Cannot write " + missing + ": the folder " + Path("RO") + " is read-only"},
      {missing, EACCES, "Cannot write " + missing + ": the folder " + Path("RO") + " is read-only"},
      {present, EROFS, "Cannot write " + present + ": the folder " + folder.Path().string() + " is read-only"},
      {present, EACCES, "Cannot open " + present + ": access to the file is denied"},
      // The system's text of the error, in the user's language.
      {present, EIO, "Cannot open " + present + " (error 31: " + std::strerror(EIO) + ")"},
  };
  for (const auto& c : cases) EXPECT_EQ(OpenFailureText(c.path, c.errnum), c.text) << c.errnum;

  // Through the table itself: a folder this user cannot write in (root writes
  // past permission bits, but not into sysfs).
  std::string refusing = Path("LOCKED");
  if (::geteuid() == 0) {
    refusing = "/sys";
  } else {
    std::filesystem::create_directory(refusing);
    ::chmod(refusing.c_str(), 0555);
  }
  struct stat info;
  if (::stat(refusing.c_str(), &info) != 0) GTEST_SKIP() << "no folder that refuses writing";
  try {
    Table::Create(refusing + "/T.DBF", {{"NAME", 'C', 10, 0}});
    ADD_FAILURE() << "created in " << refusing;
  } catch (const XBaseError& error) {
    EXPECT_EQ(std::string(error.what()), "Cannot write " + refusing + "/T.DBF: the folder " + refusing + " is read-only");
  }
  ::chmod(refusing.c_str(), 0755);
}

}  // namespace
