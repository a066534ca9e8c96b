// Damaged tables, memo files and indexes (the fuzz corpus of testing/fuzz holds
// the files): each gives the layer's own error naming what is wrong, or the
// right result; and an index that lags behind its table is refused.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <filesystem>

#include "platform/xbase/table.h"
#include "platform/xbase/xbase_error.h"
#include "testing/temp_folder.h"

using namespace platform::xbase;
using velcor::testing::ReadFileBytes;
using velcor::testing::TempFolder;
using velcor::testing::WriteFileBytes;

namespace {

const std::filesystem::path kCorpus = FUZZ_CORPUS;

// A corpus input of the table target as T.DBF (and T.DBT after the separator) in a folder.
std::string PlaceTable(const TempFolder& folder, const std::string& input) {
  std::string bytes = ReadFileBytes(kCorpus / "dbf_table" / input);
  const std::string separator("\x1A\x1A" "DBT", 5);
  auto at = bytes.rfind(separator);
  WriteFileBytes(folder / "T.DBF", bytes.substr(0, at));
  if (at != std::string::npos) WriteFileBytes(folder / "T.DBT", bytes.substr(at + separator.size()));
  return (folder / "T.DBF").string();
}

std::string ErrorOfOpen(const std::string& path) {
  Table table;
  try {
    table.Open(path, OpenMode::Exclusive);
  } catch (const XBaseError& error) {
    return error.what();
  }
  return "opened";
}

TEST(DamagedTables, AFieldOfAnImpossibleWidthIsRefusedOnOpenByName) {
  struct Case {
    const char* input;
    const char* named;
  } cases[] = {
      {"memo-narrow-field", "field NOTE (M) is 1 wide"},
      {"logical-three-wide", "field FLAG (L) is 3 wide"},
      {"fuzz-memo-narrow-field", "field NUM (M) is 8 wide"},
      {"fuzz-field-length-out-of-range", "field NAMESHTHCNA (L) is 10 wide"},
  };
  for (const auto& c : cases) {
    TempFolder folder("xbase-damaged");
    std::string path = PlaceTable(folder, c.input);
    std::string before = ReadFileBytes(path);
    EXPECT_NE(ErrorOfOpen(path).find(c.named), std::string::npos) << c.input << ": " << ErrorOfOpen(path);
    EXPECT_EQ(ReadFileBytes(path), before) << c.input;  // refused untouched
  }
}

TEST(DamagedTables, AMemoBlockThatIsNoNumberOrLiesBeyondTheFileIsReported) {
  TempFolder folder("xbase-damaged");
  Table table;
  table.Open(PlaceTable(folder, "memo-negative-block"), OpenMode::Exclusive, true);
  table.GoTo(1);
  try {
    table.GetFieldAsString("NOTE");
    ADD_FAILURE() << "the memo \"-2\" was read";
  } catch (const XBaseError& error) {
    EXPECT_NE(std::string(error.what()).find("Memo field NOTE"), std::string::npos) << error.what();
  }

  Table::Create((folder / "B.DBF").string(), {{"NOTE", 'M', 10, 0}});
  Table beyond;
  beyond.Open((folder / "B.DBF").string(), OpenMode::Exclusive);
  beyond.AppendBlank();
  beyond.PutRecordBuffer(" " + std::string("     99999"));
  beyond.Post();
  EXPECT_THROW(beyond.GetFieldAsString("NOTE"), XBaseError);
}

namespace {

// T.DBF of 40 records, each with the memo "MEMO OF RECORD <n>" in block n of
// T.DBT, whose header names block 41 as the next free one.
std::string FortyMemos(const TempFolder& folder) {
  const std::string dbf = (folder / "T.DBF").string();
  Table::Create(dbf, {{"NAME", 'C', 8, 0}, {"NOTE", 'M', 10, 0}});
  Table table;
  table.Open(dbf, OpenMode::Exclusive);
  for (int n = 1; n <= 40; ++n) {
    table.AppendBlank();
    table.SetFieldAsString("NAME", "R" + std::to_string(n));
    table.SetFieldAsString("NOTE", "MEMO OF RECORD " + std::to_string(n));
    table.Post();
  }
  return dbf;
}

}  // namespace

// A memo file shorter than its header's next free block lost the memos of the
// blocks past its end: it is refused at open, naming it, and in the hands of an
// open made before the cut, the next memo is refused. Before, the next memo went
// at the file's end, under a record whose memo was lost, which then read it.
TEST(DamagedTables, AMemoFileCutShortIsRefusedNeverWrittenUnderAnOldRecord) {
  TempFolder folder("xbase-memo-cut");
  const std::string dbf = FortyMemos(folder), dbt = (folder / "T.DBT").string();
  ASSERT_EQ(std::filesystem::file_size(dbt), 41u * 512);  // blocks 1-40, the header says 41 is next
  const std::string soundTable = ReadFileBytes(dbf), soundMemo = ReadFileBytes(dbt);

  for (bool heldBeforeTheCut : {false, true}) {
    SCOPED_TRACE(heldBeforeTheCut ? "held by a shared open before the cut" : "opened after the cut");
    WriteFileBytes(dbf, soundTable);
    WriteFileBytes(dbt, soundMemo);
    Table shared;
    if (heldBeforeTheCut) shared.Open(dbf, OpenMode::Shared);
    std::filesystem::resize_file(dbt, 36u * 512);
    const std::string tableBefore = ReadFileBytes(dbf), memoBefore = ReadFileBytes(dbt);
    std::string error;
    try {
      Table& table = shared;
      if (!heldBeforeTheCut) table.Open(dbf, OpenMode::Exclusive);
      table.AppendBlank();
      table.SetFieldAsString("NOTE", "NEW MEMO OF THE APPENDED RECORD");
      table.Post();
    } catch (const XBaseError& refused) {
      error = refused.what();
    }
    EXPECT_NE(error.find("The memo file " + dbt + " is damaged: it holds 36 blocks"), std::string::npos) << error;
    EXPECT_EQ(ReadFileBytes(dbt), memoBefore);
    shared.Close();
    std::string tableAfter = ReadFileBytes(dbf);
    if (heldBeforeTheCut) {
      // Its blank record may stand; no memo block names anything new.
      ASSERT_GE(tableAfter.size(), tableBefore.size() - 1);
      tableAfter.resize(tableBefore.size() - 1);
      tableAfter.replace(1, 19, tableBefore.substr(1, 19));
      EXPECT_EQ(tableAfter, tableBefore.substr(0, tableBefore.size() - 1));
    } else {
      EXPECT_EQ(tableAfter, tableBefore) << "refused untouched";
    }
  }
}

// A memo file cut anywhere in its last two blocks (40 blocks and 8 bytes: record
// 40's memo cut inside its block): opened after the cut or held by a shared open
// before it, every memo reads as written or is refused naming the file, and an
// append never lands under a cut memo. The same where the header's next free
// block is one behind, as another program may leave it: then the header cannot
// tell a cut memo from the part of one a killed append left, and the records
// tell. Before, record 40 read its memo cut short, and after an append its
// stub, NUL bytes and the new record's memo (with the header one behind, the
// whole new memo where the cut took all of block 40).
TEST(DamagedTables, AMemoFileCutInsideItsLastBlockIsRefusedOrReadsRight) {
  TempFolder folder("xbase-memo-sweep");
  const std::string dbf = FortyMemos(folder), dbt = (folder / "T.DBT").string();
  const std::string soundTable = ReadFileBytes(dbf);
  std::string soundMemo = ReadFileBytes(dbt);
  const std::string lastMemo = "MEMO OF RECORD 40";
  const auto ownMemoOrRefused = [&](Table& table, std::uint32_t recno, const std::string& memo) {
    table.GoTo(recno);
    try {
      EXPECT_EQ(table.GetFieldAsString("NOTE"), memo) << "record " << recno;
    } catch (const XBaseError& refused) {
      EXPECT_NE(std::string(refused.what()).find(dbt), std::string::npos) << refused.what();
    }
  };
  // Every byte around record 40's end mark, every 37th elsewhere.
  for (const char nextFree : {41, 40})
  for (std::size_t cut = 39 * 512; cut <= 41 * 512; cut += cut >= 40 * 512 && cut < 40 * 512 + 24 ? 1 : 37) {
    for (bool heldBeforeTheCut : {false, true}) {
      SCOPED_TRACE("cut to " + std::to_string(cut) + (heldBeforeTheCut ? " under a shared open" : "") +
                   ", next free block " + std::to_string(nextFree));
      soundMemo[0] = nextFree;
      WriteFileBytes(dbf, soundTable);
      WriteFileBytes(dbt, soundMemo);
      Table table;
      if (heldBeforeTheCut) table.Open(dbf, OpenMode::Shared);
      std::filesystem::resize_file(dbt, cut);
      const bool endMarkCut = cut < 40 * 512 + lastMemo.size() + 1;
      try {
        if (!heldBeforeTheCut) table.Open(dbf, OpenMode::Exclusive);
        EXPECT_TRUE(heldBeforeTheCut || !endMarkCut || nextFree == 40)
            << "opened a memo file cut before record 40's end mark";
        ownMemoOrRefused(table, 40, lastMemo);
        table.AppendBlank();
        table.SetFieldAsString("NOTE", "NEW MEMO OF THE APPENDED RECORD");
        table.Post();
        EXPECT_FALSE(endMarkCut) << "appended beyond a cut memo";
        ownMemoOrRefused(table, 40, lastMemo);
        ownMemoOrRefused(table, 41, "NEW MEMO OF THE APPENDED RECORD");
      } catch (const XBaseError& refused) {
        EXPECT_NE(std::string(refused.what()).find("The memo file " + dbt + " is damaged"), std::string::npos)
            << refused.what();
      }
      if (HasFailure()) return;
    }
  }
  // Part of a block past the header's next free one (a memo append killed
  // before its header) no record names: the table opens, the next memo goes after it.
  soundMemo[0] = 41;
  WriteFileBytes(dbf, soundTable);
  WriteFileBytes(dbt, soundMemo + std::string(100, 'x'));
  Table table;
  table.Open(dbf, OpenMode::Exclusive);
  table.AppendBlank();
  table.SetFieldAsString("NOTE", "NEW MEMO OF THE APPENDED RECORD");
  table.Post();
  ownMemoOrRefused(table, 40, lastMemo);
  table.GoTo(41);
  EXPECT_EQ(table.GetFieldAsString("NOTE"), "NEW MEMO OF THE APPENDED RECORD");
}

// A memo that runs on without its end mark is not read whole into memory.
TEST(DamagedTables, AMemoWithoutItsEndMarkStopsAtTheLongestMemo) {
  TempFolder folder("xbase-damaged");
  const std::string dbf = (folder / "T.DBF").string();
  Table::Create(dbf, {{"NOTE", 'M', 10, 0}});
  {
    Table table;
    table.Open(dbf, OpenMode::Exclusive);
    table.AppendBlank();
    table.SetFieldAsString("NOTE", "m");
    table.Post();
  }
  std::string memo = ReadFileBytes(folder / "T.DBT");
  memo.resize(17u << 20, 'm');
  memo.replace(0, 4, std::string("\x00\x88\x00\x00", 4));  // next free block 34816, the file's end
  memo.replace(513, 2, "mm");  // the end mark of the first memo
  WriteFileBytes(folder / "T.DBT", memo);
  Table table;
  table.Open(dbf, OpenMode::Exclusive, true);
  table.GoTo(1);
  EXPECT_THROW(table.GetFieldAsString("NOTE"), XBaseError);
}

// Two programs share a table: the one that edited and then closes must not
// write its own, older record count over the records the other appended.
TEST(SharedTables, ClosingAfterAnEditKeepsTheRecordsOthersAppended) {
  TempFolder folder("xbase-shared");
  std::string path = (folder / "T.DBF").string();
  Table::Create(path, {{"NAME", 'C', 10, 0}});
  Table a, b;
  a.Open(path, OpenMode::Shared);
  b.Open(path, OpenMode::Shared);
  for (const char* name : {"FIRST1", "FIRST2"}) {
    b.AppendBlank();
    b.SetFieldAsString("NAME", name);
    b.Post();
  }
  a.GoTo(1);
  a.Edit();
  a.SetFieldAsString("NAME", "EDITED");
  a.Post();
  for (const char* name : {"B1", "B2", "B3"}) {
    b.AppendBlank();
    b.SetFieldAsString("NAME", name);
    b.Post();
  }
  a.Close();
  EXPECT_EQ(b.RecCount(), 5u);
  b.AppendBlank();
  b.SetFieldAsString("NAME", "B4");
  b.Post();
  b.Close();

  Table reopened;
  reopened.Open(path, OpenMode::Exclusive, true);
  std::string names;
  for (reopened.First(); !reopened.Eof(); reopened.Skip(1)) names += reopened.GetFieldAsString("NAME") + " ";
  EXPECT_EQ(names, "EDITED FIRST2 B1 B2 B3 B4 ");
}

class LaggingIndex : public ::testing::TestWithParam<OpenMode> {
 protected:
  TempFolder folder{"xbase-lagging"};
  std::string dbf = (folder / "T.DBF").string(), ntx = (folder / "I1.NTX").string();

  void SetUp() override {
    Table::Create(dbf, {{"NAME", 'C', 12, 0}});
    Table table;
    table.Open(dbf, OpenMode::Exclusive);
    for (const char* name : {"ALPHA", "BRAVO", "CHARLIE", "DELTA", "ECHO", "FOXTROT"}) {
      table.AppendBlank();
      table.SetFieldAsString("NAME", name);
      table.Post();
    }
    table.CreateIndex(ntx, "NAME");
  }

  // Renames a record through the index, then puts the index file back as it
  // was before: what a kill between the record write and the index write leaves.
  void RenameLeavingTheIndexBehind(std::uint32_t recno, const char* name) {
    std::string before = ReadFileBytes(ntx);
    Table table;
    table.Open(dbf, GetParam());
    table.OpenIndex(ntx);
    table.GoTo(recno);
    table.Edit();
    table.SetFieldAsString("NAME", name);
    table.Post();
    table.Close();
    WriteFileBytes(ntx, before);
  }
};

TEST_P(LaggingIndex, IsRefusedOnOpenAndRebuiltByTheCaller) {
  for (auto [recno, name] : {std::pair{2u, "ZULU"}, std::pair{5u, "BRAVO2"}}) {
    SCOPED_TRACE(name);
    RenameLeavingTheIndexBehind(recno, name);
    Table table;
    table.Open(dbf, GetParam());
    EXPECT_THROW(table.OpenIndex(ntx), IndexError);
    table.CreateIndex(ntx, "NAME");
    std::string names;
    for (table.First(); !table.Eof(); table.Skip(1)) names += table.GetFieldAsString("NAME").substr(0, 1);
    EXPECT_EQ(names.size(), 6u);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end())) << names;
  }
}

INSTANTIATE_TEST_SUITE_P(SharedAndExclusive, LaggingIndex, ::testing::Values(OpenMode::Shared, OpenMode::Exclusive));

// Files a killed shared writer left (written before the change count existed):
// I2.NTX lacks a record's last key change and is refused; I1.NTX is sound.
TEST(LaggingIndex, LeftByAKilledWriterIsRefusedWhileTheSoundOneWalksEveryRecord) {
  TempFolder folder("xbase-killed");
  std::filesystem::copy_file(kCorpus / ".." / "ntx_walk_table.dbf", folder / "T.DBF");
  std::filesystem::copy_file(kCorpus / "ntx_walk" / "skip-loop-after-kill-I1", folder / "I1.NTX");
  std::filesystem::copy_file(kCorpus / "ntx_walk" / "skip-loop-after-kill-I2", folder / "I2.NTX");
  Table table;
  table.Open((folder / "T.DBF").string(), OpenMode::Shared, true);
  EXPECT_THROW(table.OpenIndex((folder / "I2.NTX").string()), IndexError);
  table.OpenIndex((folder / "I1.NTX").string());
  std::uint32_t steps = 0;
  for (table.First(); !table.Eof() && steps <= table.RecCount(); table.Skip(1)) ++steps;
  EXPECT_EQ(steps, table.RecCount());
}

// A shared writer died between its two index writes while another shared open
// held both indexes: that open is told, and whatever it does next (close, or
// post once more first) must not stamp the lagging index as current; every
// later open refuses it until it is rebuilt.
TEST(LaggingIndex, FoundBehindByASharedOpenStaysRefusedUntilRebuilt) {
  for (bool postsAgain : {false, true}) {
    SCOPED_TRACE(postsAgain ? "posts once more" : "closes");
    TempFolder folder("xbase-restamped");
    std::string dbf = (folder / "T.DBF").string(), byName = (folder / "I1.NTX").string(),
                byValue = (folder / "I2.NTX").string();
    Table::Create(dbf, {{"NAME", 'C', 12, 0}, {"VAL", 'N', 10, 2}});
    {
      Table table;
      table.Open(dbf, OpenMode::Exclusive);
      int value = 10;
      for (const char* name : {"ALPHA", "BRAVO", "CHARLIE", "DELTA", "ECHO"}) {
        table.AppendBlank();
        table.SetFieldAsString("NAME", name);
        table.SetFieldAsFloat("VAL", value);
        value += 10;
        table.Post();
      }
      table.CreateIndex(byName, "UPPER(NAME)");
      table.CreateIndex(byValue, "VAL");
    }
    Table other;
    other.Open(dbf, OpenMode::Shared);
    other.OpenIndex(byName);
    other.OpenIndex(byValue);
    std::string byValueBefore = ReadFileBytes(byValue);
    {
      Table writer;
      writer.Open(dbf, OpenMode::Shared);
      writer.OpenIndex(byName);
      writer.OpenIndex(byValue);
      writer.GoTo(3);
      writer.Edit();
      writer.SetFieldAsFloat("VAL", 99);
      writer.Post();
    }
    WriteFileBytes(byValue, byValueBefore);  // the writer died before this index write

    EXPECT_THROW(other.RecCount(), IndexError);
    if (postsAgain) {
      EXPECT_THROW(other.GoTo(1), IndexError);  // still refused, nothing written
      EXPECT_THROW(other.AppendBlank(), IndexError);
    }
    other.Close();

    for (int open = 0; open < 2; ++open) {
      Table later;
      later.Open(dbf, open == 0 ? OpenMode::Shared : OpenMode::Exclusive);
      EXPECT_THROW(later.OpenIndex(byValue), IndexError);
      later.OpenIndex(byName);
      EXPECT_EQ(later.RecCount(), 5u);
    }
    Table rebuilt;
    rebuilt.Open(dbf, OpenMode::Shared);
    rebuilt.CreateIndex(byValue, "VAL");
    std::string walk;
    for (rebuilt.First(); !rebuilt.Eof(); rebuilt.Skip(1)) walk += rebuilt.GetFieldAsString("VAL") + " ";
    EXPECT_EQ(walk, "10.00 20.00 40.00 50.00 99.00 ");
  }
}

}  // namespace

namespace {

// T.DBF of three records "ONE", "TWO", "THREE", indexed on NAME in T.NTX.
std::string ThreeNamedRecords(const TempFolder& folder) {
  const std::string dbf = (folder / "T.DBF").string();
  Table::Create(dbf, {{"NAME", 'C', 8, 0}});
  Table table;
  table.Open(dbf, OpenMode::Exclusive);
  for (const char* name : {"ONE", "TWO", "THREE"}) {
    table.AppendBlank();
    table.SetFieldAsString("NAME", name);
    table.Post();
  }
  table.CreateIndex((folder / "T.NTX").string(), "NAME");
  return dbf;
}

}  // namespace

// A table whose header, size and records disagree is refused as damaged, and
// left as it was: none of these would read its records as they were written,
// and the short count would let the next append write over the last record.
TEST(DamagedTables, AHeaderThatDisagreesWithTheFileIsRefusedUntouched) {
  constexpr std::size_t kFirstRecord = 32 * 2 + 1;
  struct Case {
    const char* name;
    void (*damage)(std::string& bytes);
    const char* named;
  } cases[] = {
      {"header length one byte short", [](std::string& b) { b[8] = static_cast<char>(kFirstRecord - 1); },
       "header length"},
      {"a field of an unknown type", [](std::string& b) { b[32 + 11] = 'Q'; }, "unknown type"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder("xbase-disagrees");
    const std::string path = ThreeNamedRecords(folder);
    std::string bytes = ReadFileBytes(path);
    c.damage(bytes);
    WriteFileBytes(path, bytes);
    EXPECT_NE(ErrorOfOpen(path).find(c.named), std::string::npos) << ErrorOfOpen(path);
    EXPECT_EQ(ReadFileBytes(path), bytes);
  }
}

TEST(DamagedTables, ARecordWithAnUnknownDeletionFlagIsReportedNotReadAsLive) {
  TempFolder folder("xbase-flag");
  const std::string path = ThreeNamedRecords(folder);
  std::string bytes = ReadFileBytes(path);
  bytes[32 * 2 + 1 + 9] = '?';  // the second record's flag
  WriteFileBytes(path, bytes);
  Table table;
  table.Open(path, OpenMode::Exclusive);
  EXPECT_THROW(table.GoTo(2), XBaseError);
  EXPECT_EQ(ReadFileBytes(path), bytes);
}

// An entry naming a record that another entry names hides the record it
// should name: the index is refused, so that the caller builds it anew.
TEST(DamagedIndexes, AnEntryNamingARecordTwiceIsRefused) {
  TempFolder folder("xbase-twice");
  const std::string path = ThreeNamedRecords(folder);
  std::string index = ReadFileBytes(folder / "T.NTX");
  // The three entries' record numbers: make THREE's (record 3) name record 1.
  const std::string recordThree("\x03\x00\x00\x00", 4);
  const auto at = index.find(recordThree + "THREE");
  ASSERT_NE(at, std::string::npos);
  index.replace(at, 4, std::string("\x01\x00\x00\x00", 4));
  WriteFileBytes(folder / "T.NTX", index);
  Table table;
  table.Open(path, OpenMode::Exclusive);
  EXPECT_THROW(table.OpenIndex((folder / "T.NTX").string()), IndexError);
}

namespace {

// T.DBF of 40 records NAME "R01".."R40", VAL 1..40: 97 header bytes, records of 14.
constexpr std::size_t kFortyHeader = 32 * 3 + 1, kFortyRecord = 1 + 8 + 5;

std::string FortyRecords(const TempFolder& folder) {
  const std::string dbf = (folder / "T.DBF").string();
  Table::Create(dbf, {{"NAME", 'C', 8, 0}, {"VAL", 'N', 5, 0}});
  Table table;
  table.Open(dbf, OpenMode::Exclusive);
  for (int n = 1; n <= 40; ++n) {
    table.AppendBlank();
    table.SetFieldAsString("NAME", (n < 10 ? "R0" : "R") + std::to_string(n));
    table.SetFieldAsInteger("VAL", n);
    table.Post();
  }
  return dbf;
}

void SetCount(std::string& bytes, std::uint32_t count) {
  for (int i = 0; i < 4; ++i) bytes[4 + i] = static_cast<char>((count >> (8 * i)) & 0xFF);
}

std::string RecordsOf(const std::string& bytes, std::size_t count) {
  return bytes.substr(kFortyHeader, count * kFortyRecord);
}

// What an append leaves after a damage: the records the file held kept byte for
// byte and the new one after them, or the table refused as damaged and left as
// it was. Opened after the damage, or (afterOpen) damaged while a shared open
// holds the table, which then appends.
struct DamagedForm {
  const char* name;
  void (*damage)(std::string& bytes);
  const char* refusal;  // after "<file>: "; nullptr: the append goes after the counted records
  bool afterOpen = false;
  std::uint32_t counted = 40;  // the records the header counts, kept byte for byte
};

void ExpectNextAppend(const DamagedForm& form) {
  SCOPED_TRACE(std::string(form.name) + (form.afterOpen ? " (while a shared open holds it)" : ""));
  TempFolder folder("xbase-append-damaged");
  const std::string path = FortyRecords(folder);
  const std::string sound = ReadFileBytes(path);
  std::string bytes = sound;
  form.damage(bytes);
  Table table;
  if (form.afterOpen) table.Open(path, OpenMode::Shared);
  WriteFileBytes(path, bytes);
  std::string error;
  try {
    if (!form.afterOpen) table.Open(path, OpenMode::Exclusive);
    table.AppendBlank();
    table.SetFieldAsString("NAME", "NEW");
    table.Post();
    table.Close();
  } catch (const XBaseError& refused) {
    error = refused.what();
  }
  if (form.refusal) {
    EXPECT_NE(error.find(std::string(path) + ": " + form.refusal), std::string::npos) << error;
    EXPECT_EQ(ReadFileBytes(path), bytes) << "a refused table is left as it was";
    return;
  }
  ASSERT_EQ(error, "");
  const std::string after = ReadFileBytes(path);
  EXPECT_EQ(RecordsOf(after, form.counted), RecordsOf(sound, form.counted)) << "every counted record kept byte for byte";
  Table reopened;
  reopened.Open(path, OpenMode::Exclusive, true);
  EXPECT_EQ(reopened.RecCount(), form.counted + 1);
  reopened.GoTo(form.counted);
  EXPECT_EQ(reopened.GetFieldAsString("NAME"), "R" + std::to_string(form.counted));
  reopened.GoTo(form.counted + 1);
  EXPECT_EQ(reopened.GetFieldAsString("NAME"), "NEW");
}

}  // namespace

// The damages that once cost record 40 on the next append, and the sound forms
// beside them: a file with its end mark or without, or with more of them; the
// count of an append whose writer died before its record was written (or
// another program's append between its count and its record); and whole records
// past the count (another writer's append that died before its count), or the
// start of one (an append killed inside its record's write): the count governs, and the next append goes after the records it counts.
TEST(DamagedTables, TheNextAppendKeepsEveryRecordOrTheTableIsRefused) {
  const DamagedForm forms[] = {
      {"sound, with its end mark", [](std::string&) {}, nullptr},
      {"sound, without its end mark", [](std::string& b) { b.pop_back(); }, nullptr},
      {"a count one above the records", [](std::string& b) { SetCount(b, 41); }, nullptr},
      {"a count one above the records, no end mark", [](std::string& b) { SetCount(b, 41), b.pop_back(); }, nullptr},
      // Another writer's append that died after its record, before its count.
      {"a whole record past the count",
       [](std::string& b) { b.insert(b.size() - 1, b.substr(kFortyHeader, kFortyRecord)); }, nullptr},
      {"a count one below the records", [](std::string& b) { SetCount(b, 39); }, nullptr, false, 39},
      // An append killed inside the write of its record (a kill can cut a write in two), before its count.
      {"the start of a record past the count",
       [](std::string& b) { b.pop_back(), b += b.substr(kFortyHeader, 7); }, nullptr},
      {"two end marks", [](std::string& b) { b += '\x1A'; }, nullptr},
      {"end marks longer than a record", [](std::string& b) { b += std::string(3 * kFortyRecord, '\x1A'); }, nullptr},
      {"a count one above the records, two end marks", [](std::string& b) { SetCount(b, 41), b += '\x1A'; }, nullptr},
      {"header length one byte too long", [](std::string& b) { b[8] = static_cast<char>(kFortyHeader + 1); },
       "Not a DBF table: the header length runs past the field list"},
      {"header length two bytes too long", [](std::string& b) { b[8] = static_cast<char>(kFortyHeader + 2); },
       "Not a DBF table: the header length runs past the field list"},
      {"the last record cut in half", [](std::string& b) { b.resize(kFortyHeader + 39 * kFortyRecord + 7); },
       "Damaged table: the file ends inside record 40"},
      {"the last record cut to its deletion flag", [](std::string& b) { b.resize(kFortyHeader + 39 * kFortyRecord + 1); },
       "Damaged table: the file ends inside record 40"},
      {"the end mark followed by a stray byte", [](std::string& b) { b += 'x'; },
       "Damaged table: the file ends inside record 41"},
      {"a count two above the records", [](std::string& b) { SetCount(b, 42); },
       "Damaged table: the header counts 42 records, the file holds 40"},
      {"a count of 2 000 000 000", [](std::string& b) { SetCount(b, 2000000000); },
       "Damaged table: the header counts 2000000000 records, the file holds 40"},
      // More past the count than a killed append leaves: before, they opened
      // hidden, and the next append wrote over record 38 (or made the table
      // unopenable, ending inside record 42).
      {"a count three below the records", [](std::string& b) { SetCount(b, 37); },
       "Damaged table: the header counts 37 records, the file holds 40"},
      {"a whole record and the start of another past the count",
       [](std::string& b) {
         b.pop_back();
         b += b.substr(kFortyHeader, kFortyRecord) + b.substr(kFortyHeader, 7);
       },
       "Damaged table: the file ends inside record 42"},
      {"a whole record past the count, then a stray byte",
       [](std::string& b) { b.insert(b.size() - 1, b.substr(kFortyHeader, kFortyRecord)), b += 'x'; },
       "Damaged table: the file ends inside record 42"},
  };
  for (const DamagedForm& form : forms) ExpectNextAppend(form);
  // The same damages made while a shared open holds the table: found before it appends.
  for (DamagedForm form : forms) {
    if (std::string(form.name).find("header length") != std::string::npos) continue;  // read once, at open
    form.afterOpen = true;
    ExpectNextAppend(form);
  }
}

// An append whose record could not be written whole (the file may grow no more)
// takes back its count and its bytes: the table is as sound as before, not one
// that ends inside a record.
TEST(DamagedTables, AnAppendThatCannotWriteItsWholeRecordLeavesTheTableAsItWas) {
  TempFolder folder("xbase-append-cut");
  const std::string path = FortyRecords(folder);
  const std::string before = ReadFileBytes(path);
  Table table;
  table.Open(path, OpenMode::Exclusive);
  rlimit limit{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
  const rlimit cut{before.size() + 6, limit.rlim_max};
  auto* previous = ::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &cut), 0);
  EXPECT_THROW(table.AppendBlank(), XBaseError);
  ::setrlimit(RLIMIT_FSIZE, &limit);
  ::signal(SIGXFSZ, previous);
  table.Close();
  std::string after = ReadFileBytes(path);
  ASSERT_EQ(after.size(), before.size());
  after.replace(16, 4, before.substr(16, 4));  // the change count moved on
  EXPECT_EQ(after, before);
  Table reopened;
  reopened.Open(path, OpenMode::Exclusive, true);
  EXPECT_EQ(reopened.RecCount(), 40u);
}
