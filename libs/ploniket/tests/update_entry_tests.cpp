// The entry: the argument line, the folders of one call, and the two dialogs
// of a run, the confirmation and the result list.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <filesystem>
#include <string>
#include <vector>

#include "libs/ploniket/dlg_ready_upd_dbf.h"
#include "libs/ploniket/dlg_result.h"
#include "libs/ploniket/library_texts.h"
#include "libs/ploniket/ploniket.h"
#include "libs/ploniket/tests/update_fixture.h"
#include "libs/ploniket/update_dbf.h"
#include "libs/vessomir/dialog_controls.h"
#include "platform/xbase/table.h"
#include "testing/comma_locale.h"
#include "testing/modal_dialog_watch.h"
#include "testing/temp_folder.h"

namespace ploniket::testing {
namespace {

using vessomir::FindControl;

// A bar stands for a blank inside a path, since blanks part the fields: /p/My|Data comes back as
// /p/My Data. A field that the line leaves out keeps its default: version 0, check 1, write 1,
// backup 0.
TEST(UpdateArguments, FieldsAreReadWholeWithBlanksForBars) {
  const std::string longScript = "/" + std::string(299, 's');
  struct Case {
    std::string line;
    int fields;
    std::string script;
    std::string folders;
    float version;
    int check, write, backup;
  };
  // The line "2 s.dat" counts two fields, but "x s.dat /a" counts none: without a number for the
  // mode, the script and folder behind it are dropped too.
  const Case cases[] = {
      {"2 /p/My|Data/update.dat /p/My|Data 4.2 0 1 0", 7, "/p/My Data/update.dat", "/p/My Data", 4.2f, 0, 1, 0},
      {"4 s.dat /a;/b 3.5", 4, "s.dat", "/a;/b", 3.5f, 1, 1, 0},
      {"5 s.dat /a 4.2 1 0 1", 7, "s.dat", "/a", 4.2f, 1, 0, 1},
      {"2 s.dat", 2, "s.dat", "", 0, 1, 1, 0},
      {"2 " + longScript + " /a 4.2", 4, longScript, "/a", 4.2f, 1, 1, 0},
      {"", 0, "", "", 0, 1, 1, 0},
      {"x s.dat /a", 0, "", "", 0, 1, 1, 0},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.line.substr(0, 60));
    const UpdateArguments read = ParseUpdateArguments(test.line);
    EXPECT_EQ(read.fields, test.fields);
    EXPECT_EQ(read.scriptPath, test.script);
    EXPECT_EQ(read.folders, test.folders);
    EXPECT_FLOAT_EQ(read.targetVersion, test.version);
    EXPECT_EQ(read.versionCheck, test.check);
    EXPECT_EQ(read.versionWrite, test.write);
    EXPECT_EQ(read.backup, test.backup);
  }
  // Empty parts are dropped, and /d/a repeats /d/A because case is ignored; the first spelling and
  // the order of first mention stay.
  EXPECT_EQ(FoldersToRun("/d/A;/d/a;;/d/B;/d/A"), (std::vector<std::string>{"/d/A", "/d/B"}));
}

// IDCAB starts 10 wide and the script asks for 12, so a length of 10 afterwards means an untouched
// table and 12 a rebuilt one. Without a version file the folder counts as version 0, which makes
// the 4.2 line due.
class UpdateEntryTest : public UpdateTest {
 protected:
  UpdateEntryTest() {
    WriteTable("CABLES.DBF", {{"IDCAB", 'C', 10, 0}}, {{"C1"}});
    WriteScript("CABLES.DBF,4.2,IDCAB,\"\",C,12,0\n");
  }
  // Gives all seven fields, with version checking, version writing and backup on. The paths go in
  // as they are, so one with a blank would have to carry a bar in its place.
  std::string Line(int mode, const std::string& folders, const std::string& script = {}) const {
    return std::to_string(mode) + " " + (script.empty() ? ScriptPath() : script) + " " + folders + " 4.2 1 1 1";
  }
  // Opens the table file anew, so the tests judge what is on disk and not what the job reports.
  // IDCAB must stay the first field.
  int Length(const std::string& folder) const {
    platform::xbase::Table table;
    table.Open(folder + "/CABLES.DBF", platform::xbase::OpenMode::Shared, true);
    return table.Fields()[0].length;
  }
};

TEST_F(UpdateEntryTest, AFolderNamedTwiceRunsOnce) {
  velcor::testing::TempFolder other{"ploniket-other"};
  const std::string second = other.Path().string();
  const std::string twice = DataFolder() + ";" + UpperCase(DataFolder()) + ";;" + second;
  int lists = 0;
  // The watch has to be set before the job is built: the constructor carries out the whole run and
  // waits in the modal list until it is accepted.
  velcor::testing::WhenModalShows<DlgResult>([&lists](DlgResult& list) {
    ++lists;
    list.accept();
  }, 10000);
  const UpdateDbf job(nullptr, Line(4, twice));
  EXPECT_EQ(job.foldersRun(), (std::vector<std::string>{DataFolder(), second}));
  EXPECT_EQ(job.isUpdateOk(), 1);
  EXPECT_EQ(lists, 1) << "the second folder has no table to rebuild";
  EXPECT_EQ(Length(DataFolder()), 12);
}

// The blocks share one data folder and depend on their order: the cancelled run must leave length
// 10 for the mode 5 run to widen, and the last block undoes that run before it starts.
TEST_F(UpdateEntryTest, WhatTheCallGives) {
  EXPECT_EQ(UpdateDbf_Init(nullptr, ""), 0);
  EXPECT_EQ(UpdateDbf_Init(nullptr, ("2 " + ScriptPath()).c_str()), 0);
  EXPECT_EQ(Length(DataFolder()), 10);
  {
    SCOPED_TRACE("cancelled");
    velcor::testing::WhenModalShows<DlgReadyUpdDbf>([](DlgReadyUpdDbf& dialog) {
      static_cast<QAbstractButton*>(FindControl(&dialog, DlgReadyUpdDbf::kCancel))->click();
    }, 10000);
    EXPECT_EQ(UpdateDbf_Init(nullptr, Line(2, DataFolder()).c_str()), 0);
    EXPECT_EQ(Length(DataFolder()), 10);
  }
  {
    SCOPED_TRACE("mode 5 shows no list");
    // No watch is set for either dialog, so a dialog shown in this mode would leave the run
    // waiting.
    const UpdateDbf job(nullptr, Line(5, DataFolder()));
    EXPECT_EQ(job.isUpdateOk(), 1);
    EXPECT_EQ(job.getListUpdatedDBFNames(), (std::vector<std::string>{"OK", "CABLES.DBF"}));
    EXPECT_EQ(Length(DataFolder()), 12);
  }
  {
    SCOPED_TRACE("a script path of 300 characters");
    // Two folder levels are used because common file systems limit one name to 255 bytes. 250, 40
    // and 10 characters with three separators make 303, even before the program folder's own path.
    const std::filesystem::path deep = program_ / std::string(250, 'p') / std::string(40, 'q');
    std::filesystem::create_directories(deep);
    std::filesystem::copy_file(ScriptPath(), deep / "update.dat");
    // The run before left the field at 12 and version 4.2 in dbf.ver. A script line of 4.2 is not
    // newer than that, so both must be put back for anything to be due.
    WriteTable("CABLES.DBF", {{"IDCAB", 'C', 10, 0}}, {{"C1"}});
    std::filesystem::remove(data_ / "dbf.ver");
    ASSERT_GT((deep / "update.dat").string().size(), 300u);
    EXPECT_EQ(UpdateDbf_Init(nullptr, Line(5, DataFolder(), (deep / "update.dat").string()).c_str()), 1);
    EXPECT_EQ(Length(DataFolder()), 12);
  }
}

// Under a comma-decimal locale a rebuild once wrote every decimal of the table
// as zero and "Version=4,20" into the version file, which no start could read.
TEST_F(UpdateEntryTest, AFolderRebuiltUnderACommaLocaleKeepsItsDecimals) {
  WriteTable("CABLES.DBF", {{"IDCAB", 'C', 10, 0}, {"CONDIAM", 'N', 12, 9}, {"VOLTAGE", 'N', 16, 3}},
             {{"C1", "0.018", "15000"}, {"C2", "-0.0254", "132000.5"}});
  {
    const velcor::testing::CommaDecimalLocale comma;
    if (!comma.available()) GTEST_SKIP() << "no locale with a decimal comma";
    ASSERT_EQ(UpdateDbf_Init(nullptr, Line(5, DataFolder()).c_str()), 1);
  }
  // Stops here if no rebuild took place, since decimals that were never copied would prove
  // nothing.
  ASSERT_EQ(Length(DataFolder()), 12) << "the table was rebuilt";

  platform::xbase::Table table;
  table.Open(DataFolder() + "/CABLES.DBF", platform::xbase::OpenMode::Shared, true);
  std::vector<std::vector<std::string>> rows;
  for (table.First(); !table.Eof(); table.Skip())
    rows.push_back({table.GetFieldAsString("CONDIAM"), table.GetFieldAsString("VOLTAGE")});
  // -0.0254 with nine decimals is -0.025400000, which fills the field width of 12 exactly.
  EXPECT_EQ(rows, (std::vector<std::vector<std::string>>{{"0.018000000", "15000.000"}, {"-0.025400000", "132000.500"}}));
  EXPECT_NE(data_.Read("dbf.ver").find("\r\nVersion=4.20\r\n"), std::string::npos) << data_.Read("dbf.ver");
}

TEST_F(UpdateEntryTest, TheConfirmationShowsTheFolderAndItsSwitches) {
  {
    // Folder version 0 stands for no version file, hence "Not available". Mode 2 disables the
    // version switch although it is passed as 1.
    DlgReadyUpdDbf dialog(nullptr, "/data", 0, 4.2f, 1, 1, 2);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Database update procedure");
    EXPECT_EQ(static_cast<QLabel*>(FindControl(&dialog, DlgReadyUpdDbf::kFolder))->text(), "/data");
    EXPECT_EQ(static_cast<QLabel*>(FindControl(&dialog, DlgReadyUpdDbf::kCurrentVersion))->text(), "Not available");
    EXPECT_EQ(static_cast<QLabel*>(FindControl(&dialog, DlgReadyUpdDbf::kTargetVersion))->text(), "4.20.");
    EXPECT_FALSE(FindControl(&dialog, DlgReadyUpdDbf::kVersionChecking)->isEnabled()) << "mode 2";
    // Closing the window must count as a refusal, since confirmUpdate goes on whenever accepted()
    // is not 0.
    dialog.close();  // the window's close button
    EXPECT_EQ(dialog.accepted(), 0);
  }
  DlgReadyUpdDbf dialog(nullptr, "/data", 3.5f, 4.2f, 1, 1, 0);
  dialog.show();
  EXPECT_EQ(static_cast<QLabel*>(FindControl(&dialog, DlgReadyUpdDbf::kCurrentVersion))->text(), "3.50");
  EXPECT_TRUE(FindControl(&dialog, DlgReadyUpdDbf::kVersionChecking)->isEnabled());
  static_cast<QCheckBox*>(FindControl(&dialog, DlgReadyUpdDbf::kBackup))->setChecked(false);
  static_cast<QAbstractButton*>(FindControl(&dialog, DlgReadyUpdDbf::kContinue))->click();
  EXPECT_EQ(dialog.accepted(), 1);
  EXPECT_EQ(dialog.getBackupSwitch(), 0);
}

TEST_F(UpdateEntryTest, UncheckingTheBackupMakesTheRunErase) {
  velcor::testing::WhenModalShows<DlgReadyUpdDbf>([](DlgReadyUpdDbf& dialog) {
    // The argument line asks for a backup, so the missing CABLES.BAK shows that the choice made
    // here reached the engine, through the `backup` reference of confirmUpdate.
    static_cast<QCheckBox*>(FindControl(&dialog, DlgReadyUpdDbf::kBackup))->setChecked(false);
    static_cast<QAbstractButton*>(FindControl(&dialog, DlgReadyUpdDbf::kContinue))->click();
  }, 10000);
  velcor::testing::WhenModalShows<DlgResult>([](DlgResult& list) { list.accept(); }, 10000);
  EXPECT_EQ(UpdateDbf_Init(nullptr, Line(2, DataFolder()).c_str()), 1);
  EXPECT_EQ(Length(DataFolder()), 12);
  EXPECT_FALSE(std::filesystem::exists(data_ / "CABLES.BAK"));
}

TEST(ResultList, ListsEachTableAndTheReminderWhenOneFailed) {
  // This test has no fixture, so it must hand over the texts itself before a dialog needs them.
  HandTextsToToolbox();
  // The list is flat: a status, then the name it belongs to. Two pairs give five lines: the
  // folder, one per table, a blank and the reminder. Without a failure the last two are absent, as
  // `done` shows.
  DlgResult failed(nullptr, "/data", {"OK", "CABLES.DBF", "ERR_REN", "STUDYHED.DBF"});
  failed.show();
  const auto* list = static_cast<QListWidget*>(FindControl(&failed, DlgResult::kList));
  ASSERT_EQ(list->count(), 5);
  const char* lines[] = {"Directory: /data", "  Database 'CABLES.DBF' has been updated successfully!",
                         "  Database 'STUDYHED.DBF' hasn't been updated because a problem occured when trying to "
                         "rename the file.",
                         "", "Database update not completed! You must do it again."};
  for (int at = 0; at < 5; ++at) EXPECT_EQ(list->item(at)->text().toStdString(), lines[at]);
  EXPECT_EQ(failed.windowTitle().toStdString(), "Database update");

  DlgResult done(nullptr, "/data", {"OK", "CABLES.DBF"});
  done.show();
  EXPECT_EQ(done.windowTitle().toStdString(), "Database update completed");
  EXPECT_EQ(done.lines().size(), 2);

  // An Access table is named with its database's file, without the folder.
  DlgResult access(nullptr, "/data", {"OK_DAO", "/data/VelcorData.mdb,STUDYHED"});
  ASSERT_EQ(access.lines().size(), 2);
  EXPECT_EQ(access.lines().at(1).toStdString(),
            "  Table 'STUDYHED' of database 'VelcorData.mdb' has been updated successfully!");
}

}  // namespace
}  // namespace ploniket::testing
