// The run in one data folder: checks, marker, log, user presence, the
// confirmation, the rebuilds it leads to and the version file.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "libs/ploniket/tests/update_fixture.h"
#include "libs/vessomir/quom_date.h"
#include "platform/os/files.h"
#include "platform/os/held_files.h"
#include "platform/xbase/table.h"
#include "velcor/core/data/tests/forked_process.h"

namespace ploniket::testing {
namespace {


// Sets up one table with records and one without, but no script: each test writes its own before
// the run. A run returns 1 when it went through and 0 when it stopped or had nothing to do.
class FolderRunTest : public UpdateTest {
 protected:
  void SetUp() override {
    WriteTable("CABLES.DBF", {{"IDCAB", 'C', 10, 0}, {"TITLE", 'C', 40, 0}}, {{"C1", "First"}, {"C2", "Second"}});
    WriteTable("STUDYHED.DBF", {{"IDSTUDY", 'C', 10, 0}});
  }
  // Both tables already have these fields.
  void WriteMatchingScript() const {
    // A line gives table, version, field, new name, type, length and decimals, then an optional
    // action; a semicolon starts a remark. The + for IDSTUDY changes nothing because the field
    // already exists in that form.
    WriteScript(
        "; structure of 4.2\n"
        "CABLES.DBF,4.0,TITLE,\"\",C,40,0\n"
        "STUDYHED.DBF,4.2,IDSTUDY,\"\",C,10,0,+\n");
  }
  // Both tables due for a change.
  void WriteChangingScript() const {
    // The two CABLES lines stand on either side of the STUDYHED line, so a run has to gather them
    // by table. The last line has the lower version 4.1, which shows where the version file takes
    // its number from.
    WriteScript(
        "CABLES.DBF,4.0,TITLE,\"\",C,60,0\n"
        "STUDYHED.DBF,4.2,DESCR,\"\",C,20,0,+\n"
        "CABLES.DBF,4.1,IDCAB,\"\",C,12,0\n");
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(data_ / name); }
  // Day and month are written without leading zeros and parted by backslashes, so the fifth of
  // March would begin 5\3\.
  std::string Today() const {
    const vessomir::QuomDate today;
    return std::to_string(today.getDay()) + "\\" + std::to_string(today.getMonth()) + "\\" +
           std::to_string(today.getYear());
  }
};

TEST_F(FolderRunTest, AFolderThatMatchesTheScriptGetsOnlyItsVersionFile) {
  WriteMatchingScript();
  const std::string before = data_.Read("CABLES.DBF");
  RecordingEngine engine(owner_, 2);
  // The list starts with an old entry to show that the run empties it, even when it has no status
  // to add.
  std::vector<std::string> results{"left from before"};
  EXPECT_EQ(Run(engine, results), 1);
  EXPECT_EQ(engine.confirmations, 0);
  EXPECT_TRUE(engine.rebuilds.empty());
  EXPECT_TRUE(results.empty());
  // 0 stands for a run that changed nothing; a run with successful rebuilds leaves 1.
  EXPECT_EQ(owner_.changeResult, 0);
  EXPECT_EQ(answerer_.Count(), 0u);
  EXPECT_EQ(data_.Read("CABLES.DBF"), before);
  EXPECT_FALSE(Exists("UPDDBF.RUN"));
  // The data-folder preparation reads the version from the third line.
  EXPECT_EQ(data_.Read("dbf.ver"), "[UPDATE]\r\nDate=" + Today() + "\r\nVersion=4.20\r\n");

  // The next run finds nothing newer.
  RecordingEngine again(owner_, 0);
  EXPECT_EQ(Run(again), 0);
  EXPECT_EQ(answerer_.Numbers(), std::vector<int>{1550});
}

TEST_F(FolderRunTest, TwoTablesDueAskOnceAndAreRebuiltEachWithItsStatus) {
  WriteChangingScript();
  RecordingEngine engine(owner_, 0);
  std::vector<std::string> results;
  EXPECT_EQ(Run(engine, results), 1);
  EXPECT_EQ(engine.confirmations, 1);
  ASSERT_EQ(engine.rebuilds.size(), 2u);
  // A rebuild gets the whole field list in table order, not just the changes: IDCAB comes from the
  // third script line and TITLE from the first. An added field, as in the next list, ends with one
  // more comma.
  EXPECT_EQ(engine.rebuilds[0].descriptions, (std::vector<std::string>{"IDCAB,C,12,0", "TITLE,C,60,0"}));
  EXPECT_EQ(engine.rebuilds[1].descriptions, (std::vector<std::string>{"IDSTUDY,C,10,0", "DESCR,C,20,0,"}));
  // The results come in pairs, the status before its table.
  EXPECT_EQ(results, (std::vector<std::string>{"OK", "CABLES.DBF", "OK", "STUDYHED.DBF"}));
  EXPECT_EQ(owner_.changeResult, 1);
  EXPECT_NE(data_.Read("dbf.ver").find("\r\nVersion=4.10\r\n"), std::string::npos)
      << "the version of the script's last entry, not its highest";
}

TEST_F(FolderRunTest, AFailedStepFailsItsTableOrEndsTheLoopAndWritesNoVersionFile) {
  WriteChangingScript();
  struct Case {
    const char* step;
    int backup;
    std::vector<std::string> results;
    std::size_t rebuilds;
  };
  // A failed remove is reported as ERR_DEL without backups and as ERR_REN with them. After a
  // failed remove or rename the next table is still tried; a failed copy or create ends the loop,
  // and create leaves no status at all.
  const Case cases[] = {
      {"remove", 0, {"ERR_DEL", "CABLES.DBF", "OK", "STUDYHED.DBF"}, 2},
      {"remove", 1, {"ERR_REN", "CABLES.DBF", "OK", "STUDYHED.DBF"}, 2},
      {"rename", 0, {"ERR_REN", "CABLES.DBF", "OK", "STUDYHED.DBF"}, 2},
      {"copy", 0, {"ERR_COPY", "CABLES.DBF"}, 1},
      {"create", 0, {}, 1},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(std::string(test.step) + " " + std::to_string(test.backup));
    RecordingEngine engine(owner_, 4, 1, 1, test.backup);
    engine.failingStep = test.step;
    engine.failingTable = "CABLES.DBF";
    // The owner is shared by all cases, so the value is put back to -1 each time; finding it
    // unchanged afterwards shows that the run did not report a change.
    owner_.changeResult = -1;
    std::vector<std::string> results;
    // The run returns 1 even with a failed table. The failure shows in the results and in the
    // missing version file.
    EXPECT_EQ(Run(engine, results), 1);
    EXPECT_EQ(engine.confirmations, 0) << "mode 4 asks nothing";
    EXPECT_EQ(results, test.results);
    EXPECT_EQ(engine.rebuilds.size(), test.rebuilds);
    EXPECT_EQ(owner_.changeResult, -1);
    EXPECT_FALSE(Exists("dbf.ver"));
    EXPECT_FALSE(Exists("UPDDBF.RUN"));
  }
}

TEST_F(FolderRunTest, CancellingTheConfirmationLeavesEveryTable) {
  WriteChangingScript();
  const std::string cables = data_.Read("CABLES.DBF");
  RecordingEngine engine(owner_, 0);
  // 0 is the answer that cancels. The question comes before the first rebuild, so the table must
  // still be the same byte for byte.
  engine.confirmAnswer = 0;
  EXPECT_EQ(Run(engine), 0);
  EXPECT_EQ(engine.confirmations, 1);
  EXPECT_TRUE(engine.rebuilds.empty());
  EXPECT_EQ(data_.Read("CABLES.DBF"), cables);
  EXPECT_FALSE(Exists("dbf.ver"));
  EXPECT_FALSE(Exists("UPDDBF.RUN"));
  EXPECT_EQ(owner_.changeResult, -1);
}

TEST_F(FolderRunTest, UserPresenceStopsAModeOneRunBeforeTheFirstRebuild) {
  WriteChangingScript();
  // An empty file is enough: the .usr name alone counts as a user being present.
  data_.Write("ANN.usr", "");
  RecordingEngine engine(owner_, 1);
  EXPECT_EQ(Run(engine), 0);
  EXPECT_EQ(answerer_.Numbers(), std::vector<int>{1555});
  EXPECT_EQ(engine.confirmations, 0);
  EXPECT_TRUE(engine.rebuilds.empty());

  // ANN.usr is still in the folder, so the mode is what makes the difference.
  RecordingEngine otherMode(owner_, 2);
  EXPECT_EQ(Run(otherMode), 1) << "only mode 1 looks for users";
}

TEST_F(FolderRunTest, AMarkerHeldByAnotherRunStopsTheRun) {
  WriteChangingScript();
  const std::string marker = (data_ / "UPDDBF.RUN").string();
  // The marker is held by a separate process so that it can be killed later, as a run that broke
  // off would end, without tidying up.
  velcor::core::testing::ForkedProcess other([&] {
    // The static keeps the hold after the lambda has returned its answer; a plain local would be
    // destroyed at the return.
    static platform::os::HeldFile held;
    held = platform::os::HeldFile::Hold(marker, platform::os::HoldMode::CreateEmpty);
    return std::string(held ? "held" : "not held");
  });
  // The run may start only after the other process has reported its hold, or it could get the
  // marker first.
  ASSERT_EQ(other.Answer(), "held");
  RecordingEngine engine(owner_, 0);
  EXPECT_EQ(Run(engine), 0);
  EXPECT_EQ(answerer_.Numbers(), std::vector<int>{1556});
  EXPECT_EQ(engine.confirmations, 0);

  other.Kill();
  answerer_.Clear();
  RecordingEngine after(owner_, 0);
  EXPECT_EQ(Run(after), 1) << "a marker left by a run that ended is taken over";
  EXPECT_FALSE(Exists("UPDDBF.RUN"));
}

TEST_F(FolderRunTest, ALargeLogIsStartedAgain) {
  WriteChangingScript();
  // The filler is a letter that the run's own lines do not contain, so a single x found later
  // would mean that old text was kept.
  data_.Write("UpdateDBF.log", std::string(100000, 'x'));
  RecordingEngine engine(owner_, 3);
  EXPECT_EQ(Run(engine), 1);
  const std::string log = data_.Read("UpdateDBF.log");
  const std::string heading = "\t\t\t\t\t\tIn Script\t\t\t\t\tFound in Database\n\n==>> ";
  // This has to stop the test on a mismatch: in a log shorter than the heading, the substr below
  // would throw.
  ASSERT_EQ(log.substr(0, heading.size()), heading);
  const vessomir::QuomDateString today;
  // rfind with position 0 looks at the start only, so the result 0 means that the text begins with
  // today's date.
  EXPECT_EQ(log.substr(heading.size()).rfind(std::to_string(today.getDay()) + " " + today.getMonthName() + " " +
                                                 std::to_string(today.getYear()) + "  ",
                                             0),
            0u)
      << log;
  EXPECT_EQ(log.find('x'), std::string::npos);
  EXPECT_NE(log.find("\nSTATUS OK STUDYHED.DBF\n\n"), std::string::npos);

  // A smaller log is continued after an empty line.
  RecordingEngine next(owner_, 3, 0);
  EXPECT_EQ(Run(next), 1);
  // The 6 is the length of the line break and the mark ==>> with its blank. The comparison shows
  // that the old log is kept whole and the new entry follows it.
  EXPECT_EQ(data_.Read("UpdateDBF.log").compare(0, log.size() + 6, log + "\n==>> "), 0);
}

TEST_F(FolderRunTest, FolderAndTableChecks) {
  WriteChangingScript();
  {
    SCOPED_TRACE("a missing folder");
    RecordingEngine engine(owner_, 0);
    engine.SetVersionFileName("dbf.ver");
    engine.SetScriptPath(ScriptPath());
    std::vector<std::string> results;
    // Called directly because the folder is not the fixture's own. A missing folder gives 0
    // without a message, while a file in its place is reported.
    EXPECT_EQ(engine.updateDirectory((data_ / "missing").string(), 0, 4.2f, results), 0);
    EXPECT_EQ(answerer_.Count(), 0u);
    EXPECT_EQ(owner_.changeResult, 0);
  }
  {
    SCOPED_TRACE("a file given as the folder");
    RecordingEngine engine(owner_, 0);
    engine.SetScriptPath(ScriptPath());
    std::vector<std::string> results;
    EXPECT_EQ(engine.updateDirectory((data_ / "CABLES.DBF").string(), 0, 4.2f, results), 0);
    ASSERT_EQ(answerer_.Numbers(), std::vector<int>{1610});
    EXPECT_EQ(answerer_.Last().caption, "Update directory not found!");
  }
  {
    SCOPED_TRACE("a read-only table due for a change");
    answerer_.Clear();
    // Only the second table due is read-only. CABLES.DBF is rebuilt before the run stops, so no
    // version file may claim that the folder is up to date.
    platform::os::SetReadOnly((data_ / "STUDYHED.DBF").string(), true);
    RecordingEngine engine(owner_, 0);
    EXPECT_EQ(Run(engine), 0);
    ASSERT_EQ(answerer_.Numbers(), std::vector<int>{1401});
    EXPECT_TRUE(answerer_.Last().text.contains("STUDYHED.DBF"));
    EXPECT_EQ(engine.rebuilds.size(), 1u) << "the tables before it are rebuilt";
    EXPECT_FALSE(Exists("dbf.ver"));
  }
  {
    SCOPED_TRACE("a read-only table that needs no change");
    answerer_.Clear();
    // STUDYHED.DBF is still read-only from the block above. With a script that asks for no change,
    // this does not matter.
    WriteMatchingScript();
    RecordingEngine engine(owner_, 0);
    EXPECT_EQ(Run(engine), 1);
    EXPECT_EQ(answerer_.Count(), 0u);
  }
}

TEST_F(FolderRunTest, ATableThatCannotBeOpenedStopsTheRun) {
  WriteChangingScript();
  {
    SCOPED_TRACE("held by another open");
    // Lives until the end of the block, so the table is free again when the next block overwrites
    // it.
    platform::xbase::Table held;
    held.Open((data_ / "STUDYHED.DBF").string(), platform::xbase::OpenMode::Exclusive);
    RecordingEngine engine(owner_, 4);
    EXPECT_EQ(Run(engine), 0);
    ASSERT_EQ(answerer_.Numbers(), std::vector<int>{1361});
    EXPECT_TRUE(answerer_.Last().text.contains("Code 70.")) << answerer_.Last().text.toStdString();
  }
  {
    SCOPED_TRACE("no table");
    answerer_.Clear();
    // Both cases give message 1361; the code in its text tells a table in use, 70, from a file
    // that is no table, -60.
    data_.Write("STUDYHED.DBF", "not a table");
    RecordingEngine engine(owner_, 4);
    EXPECT_EQ(Run(engine), 0);
    ASSERT_EQ(answerer_.Numbers(), std::vector<int>{1361});
    EXPECT_TRUE(answerer_.Last().text.contains("Code -60."));
  }
  EXPECT_FALSE(Exists("dbf.ver")) << "a folder updated in part";
  EXPECT_FALSE(Exists("UPDDBF.RUN"));
}

}  // namespace
}  // namespace ploniket::testing
