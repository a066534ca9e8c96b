// A table rebuilt by the real steps: the records carried into the new
// structure, the old table retired or kept as a backup, the new one put in
// its place by renames only, and the index files of a changed field removed.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "libs/ploniket/dbf_result_codes.h"
#include "libs/ploniket/tests/update_fixture.h"
#include "platform/os/files.h"
#include "platform/os/held_files.h"
#include "platform/xbase/table.h"

namespace ploniket::testing {
namespace {

using platform::xbase::OpenMode;
using platform::xbase::Table;

// The real rebuild steps; the rename of one table can be made to fail the way
// another program's open of its temporary table makes it fail.
class RebuildEngine : public UpdDbfEngine {
 public:
  // Mode 4 asks for no confirmation, so the real steps run through without an answer being
  // prepared.
  RebuildEngine(UpdateRunOwner& owner, int backup) : UpdDbfEngine(owner, 4, 1, 1, backup) {}
  // The end of the path of the table whose rename is to fail; left empty, every rename goes the
  // normal way.
  std::string renameFailsFor;

 protected:
  int renameNewTable(const std::string& path) override {
    if (renameFailsFor.empty() || !path.ends_with(renameFailsFor)) return UpdDbfEngine::renameNewTable(path);
    // The engine's own open of the temporary table has to end first, so that the hold taken next
    // is the one that gets in the way of the rename.
    newTable_.Close();
    // Named so that it lasts until the base class's rename has returned. A temporary would let go
    // of the file before the rename was tried.
    const platform::os::HeldFile held = platform::os::HeldFile::Hold(temporaryTablePath_, platform::os::HoldMode::OpenExisting);
    return UpdDbfEngine::renameNewTable(path);
  }
};

class TableRebuildTest : public UpdateTest {
 protected:
  int Rebuild(RebuildEngine& engine, std::vector<std::string>& results) {
    engine.SetVersionFileName("dbf.ver");
    engine.SetScriptPath(ScriptPath());
    return engine.updateDirectory(DataFolder(), 0, 4.2f, results);
  }
  // Each record's values by field name, "*" first for a deleted one.
  std::vector<std::vector<std::string>> Records(const std::string& name, const std::vector<std::string>& fields) {
    Table table;
    table.Open((data_ / name).string(), OpenMode::Shared, true);
    std::vector<std::vector<std::string>> records;
    // The loop also visits records marked as deleted, which is why the mark is put in front of the
    // values.
    for (table.First(); !table.Eof(); table.Skip()) {
      std::vector<std::string> record{table.IsDeleted() ? "*" : ""};
      for (const std::string& field : fields) record.push_back(table.GetFieldAsString(field));
      records.push_back(record);
    }
    return records;
  }
  void DeleteRecord(const std::string& name, std::uint32_t recno) {
    Table table;
    table.Open((data_ / name).string(), OpenMode::Exclusive);
    table.GoTo(recno);
    table.Delete();
    table.Close();
  }
  // Sorted because a directory is read in no fixed order. Capitals come before small letters, so
  // dbf.ver stands last.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(data_.Path()))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(TableRebuildTest, RecordsAreCarriedIntoTheNewFieldTypesAndAddedFieldsFilled) {
  WriteTable("T.DBF",
             {{"NUM", 'N', 10, 2},
              {"WHOLE", 'N', 10, 2},
              {"LETTERS", 'C', 5, 0},
              {"NOTE", 'C', 20, 0},
              {"OLDA", 'C', 8, 0},
              {"OLDB", 'C', 8, 0},
              {"OTHER", 'N', 6, 1}},
             {{"-12.40", "-12.40", "abc", "a long note", "kept", "lost", "3.5"},
              {"7.26", "7.26", "x", "gone", "a2", "b2", "-1.5"}});
  // The record is marked, not taken out, so the rebuild has to carry both its values and its mark.
  DeleteRecord("T.DBF", 2);
  WriteTable("EMPTY.DBF", {{"ID", 'C', 4, 0}});
  // The last part of an addition is its starting value: @OTHER copies that field of the same
  // record, @NOWHERE names a field that does not exist, and 12.5 is taken as it stands.
  WriteScript(
      "T.DBF,4.2,NUM,\"\",N,8,1\n"
      "T.DBF,4.2,WHOLE,\"\",N,6,0\n"
      "T.DBF,4.2,LETTERS,\"\",N,5,0\n"
      "T.DBF,4.2,NOTE,\"\",M,10,0\n"
      "T.DBF,4.2,OLDA,NEWA,C,8,0\n"
      "T.DBF,4.2,oldb,NEWB,C,8,0\n"
      "T.DBF,4.2,COPIED,\"\",N,6,1,+,0,@OTHER\n"
      "T.DBF,4.2,NOWN,\"\",N,5,0,+,0,@NOWHERE\n"
      "T.DBF,4.2,NOWC,\"\",C,5,0,+,0,@NOWHERE\n"
      "T.DBF,4.2,LITERAL,\"\",N,5,1,+,0,12.5\n"
      "EMPTY.DBF,4.2,ID,\"\",C,6,0\n");
  RebuildEngine engine(owner_, 0);
  std::vector<std::string> results;
  ASSERT_EQ(Rebuild(engine, results), 1);
  EXPECT_EQ(results, (std::vector<std::string>{"OK", "T.DBF", "OK", "EMPTY.DBF"}));

  const std::vector<std::string> fields{"NUM", "WHOLE", "LETTERS", "NOTE", "NEWA", "NEWB",
                                        "OTHER", "COPIED", "NOWN", "NOWC", "LITERAL"};
  const auto records = Records("T.DBF", fields);
  ASSERT_EQ(records.size(), 2u);
  // -12.40 becomes -12.4 with one decimal and -12 with none; in the next record 7.26 is rounded to
  // 7.3 and 7. Letters give 0 in a numeric field. A missing source gives 0 in a numeric field and
  // nothing in a character field.
  EXPECT_EQ(records[0], (std::vector<std::string>{"", "-12.4", "-12", "0", "a long note", "kept", "", "3.5", "3.5",
                                                  "0", "", "12.5"}));
  EXPECT_EQ(records[1], (std::vector<std::string>{"*", "7.3", "7", "0", "gone", "a2", "", "-1.5", "-1.5", "0", "",
                                                  "12.5"}))
      << "a deleted record stays deleted";
  EXPECT_EQ(FieldsOf("T.DBF")[3], (platform::xbase::FieldDef{"NOTE", 'M', 10, 0}));
  EXPECT_EQ(FieldsOf("EMPTY.DBF"), (std::vector<platform::xbase::FieldDef>{{"ID", 'C', 6, 0}}));
  EXPECT_TRUE(Records("EMPTY.DBF", {"ID"}).empty());
  // T.DBT is new: it came with the change of NOTE into a memo field.
  EXPECT_EQ(Files(), (std::vector<std::string>{"EMPTY.DBF", "T.DBF", "T.DBT", "dbf.ver"}))
      << "no old or temporary file remains";
}

// Only a write that found no room left is a full disk; any other failure of
// the copy (here the file size limit of the process) is the conversion error
// with its number. Every write failure used to be called a full disk.
using TableRebuildDeathTest = TableRebuildTest;

// The limit lies between the two sizes. The old table takes 400 records of 31 bytes, 12400 and a
// small header; the new one needs 400 of 41 bytes, 16400, which is more than the 16384 allowed. So
// the old table can be written and the copy fails near its end.
TEST_F(TableRebuildDeathTest, AWriteFailingForAnotherReasonThanAFullDiskIsAConversionError) {
  std::vector<std::vector<std::string>> rows(400, std::vector<std::string>{"a note of twenty one"});
  WriteTable("T.DBF", {{"NOTE", 'C', 30, 0}}, rows);
  WriteScript("T.DBF,4.2,NOTE,\"\",C,40,0\n");
  // Runs in the child process of EXPECT_EXIT, so neither the limit nor the exit touches the other
  // tests.
  auto rebuildWithinAFileSizeLimit = [&] {
    const rlimit limit{16384, 16384};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // By default this signal ends the process. Ignored, it lets the write fail with an error that
    // the engine can report.
    std::signal(SIGXFSZ, SIG_IGN);
    RebuildEngine engine(owner_, 0);
    std::vector<std::string> results;
    Rebuild(engine, results);
    const auto& messages = answerer_.Messages();
    if (messages.empty()) std::exit(0);
    // EXPECT_EXIT looks for its text in the standard error output of the child, so the message has
    // to be printed there.
    std::fprintf(stderr, "%s\n", messages.back().text.toStdString().c_str());
    // An exit status keeps only eight bits, so 1559 arrives as 23. The exit with 0 above cannot be
    // taken for it.
    std::exit(messages.back().number % 256);
  };
  EXPECT_EXIT(rebuildWithinAFileSizeLimit(), ::testing::ExitedWithCode(1559 % 256), "Error number is -130");
}

TEST(DbfResults, OnlyAFullDiskIsReportedAsOne) {
  using namespace platform::xbase;
  EXPECT_EQ(DbfResultOf(DiskFullError("no room"), DbfStep::Write), kDbfWriteFailed);
  // A plain XBaseError does not say what went wrong, so the step decides: here a write error, in
  // the last line a failed open. The other kinds of error have a result of their own.
  EXPECT_EQ(DbfResultOf(XBaseError("Cannot write: Input/output error"), DbfStep::Write), kDbfWriteError);
  EXPECT_EQ(DbfResultOf(FieldError("too wide"), DbfStep::Write), kDbfDataRefused);
  EXPECT_EQ(DbfResultOf(IndexError("out of order"), DbfStep::Write), kDbfIndexFailed);
  EXPECT_EQ(DbfResultOf(TableInUseError("held"), DbfStep::Write), kDbfFileInUse);
  EXPECT_EQ(DbfResultOf(XBaseError("cannot open"), DbfStep::Open), kDbfOpenFailed);
}

TEST_F(TableRebuildTest, WithBackupsTheOldTableAndItsMemoReplaceTheEarlierBackup) {
  WriteTable("TRANSIEN.DBF", {{"IDSTUDY", 'C', 8, 0}, {"PARTICDATA", 'M', 10, 0}}, {{"S1", "memo text"}});
  const std::string table = data_.Read("TRANSIEN.DBF");
  const std::string memo = data_.Read("TRANSIEN.DBT");
  // The backup name is already taken, so the old table can be kept only by replacing this file.
  data_.Write("TRANSIEN.BAK", "an earlier backup");
  WriteScript("TRANSIEN.DBF,4.2,IDSTUDY,\"\",C,10,0\n");
  RebuildEngine engine(owner_, 1);
  std::vector<std::string> results;
  ASSERT_EQ(Rebuild(engine, results), 1);
  EXPECT_EQ(results, (std::vector<std::string>{"OK", "TRANSIEN.DBF"}));
  EXPECT_EQ(data_.Read("TRANSIEN.BAK"), table);
  // The memo file is kept as .DBK beside the .BAK, so the backup still has its memo texts.
  EXPECT_EQ(data_.Read("TRANSIEN.DBK"), memo);
  EXPECT_EQ(Records("TRANSIEN.DBF", {"IDSTUDY", "PARTICDATA"}),
            (std::vector<std::vector<std::string>>{{"", "S1", "memo text"}}));
}

TEST_F(TableRebuildTest, ATableThatCannotTakeItsNameKeepsItsOldRecordsAndTheNextTableGoesOn) {
  for (const int backup : {0, 1}) {
    SCOPED_TRACE(backup);
    // Written anew in each round, because the round before has widened STUDYHED.DBF.
    WriteTable("CABLES.DBF", {{"IDCAB", 'C', 10, 0}, {"NOTE", 'M', 10, 0}}, {{"C1", "one"}, {"C2", "two"}});
    WriteTable("STUDYHED.DBF", {{"IDSTUDY", 'C', 10, 0}}, {{"S1"}});
    WriteScript(
        "CABLES.DBF,4.2,IDCAB,\"\",C,12,0\n"
        "STUDYHED.DBF,4.2,IDSTUDY,\"\",C,12,0\n");
    // The bytes are kept for comparison, since the old table must come through whole whether it
    // was to be deleted or kept as a backup.
    const std::string cables = data_.Read("CABLES.DBF");
    const std::string memo = data_.Read("CABLES.DBT");
    RebuildEngine engine(owner_, backup);
    engine.renameFailsFor = "CABLES.DBF";
    std::vector<std::string> results;
    EXPECT_EQ(Rebuild(engine, results), 1);
    EXPECT_EQ(results, (std::vector<std::string>{"ERR_REN", "CABLES.DBF", "OK", "STUDYHED.DBF"}));
    EXPECT_EQ(answerer_.Numbers(), std::vector<int>{1554});
    EXPECT_EQ(data_.Read("CABLES.DBF"), cables) << "the old table keeps its name and every record";
    EXPECT_EQ(data_.Read("CABLES.DBT"), memo);
    EXPECT_EQ(FieldsOf("STUDYHED.DBF")[0].length, 12);
    EXPECT_FALSE(std::filesystem::exists(data_ / "dbf.ver"));
    answerer_.Clear();
    // The second round must not find backups or temporary files of the first. Removing a file that
    // is not there is no error, so one list serves both rounds.
    for (const char* name : {"CABLES.BAK", "CABLES.DBK", "STUDYHED.BAK", "TMPx8z5w.DBF", "TMPx8z5w.DBT"})
      std::filesystem::remove(data_ / name);
  }
}

TEST_F(TableRebuildTest, IndexFilesNamingAChangedFieldAreDeleted) {
  WriteTable("STUDYHED.DBF", {{"IDSTUDY", 'C', 8, 0}, {"STUDYTITLE", 'C', 20, 0}}, {{"S1", "First"}});
  {
    Table table;
    table.Open((data_ / "STUDYHED.DBF").string(), OpenMode::Exclusive);
    // The file name says nothing about the field, so the choice has to come from the key: IDSTUDY
    // is changed by the script, while STUDYTITLE in the other index is not.
    table.CreateIndex((data_ / "STDEXEC.NTX").string(), "IDSTUDY");
    table.CreateIndex((data_ / "STDTITLE.NTX").string(), "UPPER(STUDYTITLE)");
    table.Close();
  }
  WriteScript(
      "STUDYHED.DBF,4.2,IDSTUDY,\"\",C,10,0\n"
      "STUDYHED.DBF,4.2,ADDED,\"\",C,4,0,+\n");
  RebuildEngine engine(owner_, 0);
  std::vector<std::string> results;
  ASSERT_EQ(Rebuild(engine, results), 1);
  EXPECT_FALSE(std::filesystem::exists(data_ / "STDEXEC.NTX"));
  EXPECT_TRUE(std::filesystem::exists(data_ / "STDTITLE.NTX")) << "an added field changes no key";
}

TEST_F(TableRebuildTest, ATableWithAnFptMemoIsLeftAsItIs) {
  WriteTable("TRANSIEN.DBF", {{"IDSTUDY", 'C', 8, 0}, {"PARTICDATA", 'M', 10, 0}}, {{"S1", "memo"}});
  // The memo now lies beside the table under the other extension, and the .DBT is gone.
  std::filesystem::rename(data_ / "TRANSIEN.DBT", data_ / "TRANSIEN.FPT");
  const std::string table = data_.Read("TRANSIEN.DBF");
  WriteScript("TRANSIEN.DBF,4.2,IDSTUDY,\"\",C,10,0\n");
  RebuildEngine engine(owner_, 0);
  std::vector<std::string> results;
  // The run stops with the number also used for a table that cannot be opened, and the table keeps
  // every byte.
  EXPECT_EQ(Rebuild(engine, results), 0);
  EXPECT_EQ(answerer_.Numbers(), std::vector<int>{1361});
  EXPECT_EQ(data_.Read("TRANSIEN.DBF"), table);
}

}  // namespace
}  // namespace ploniket::testing
