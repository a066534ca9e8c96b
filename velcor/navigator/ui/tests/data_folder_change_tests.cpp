// The Utilities page's change of data folder over real xBase folders: the
// page's preparation, the seeding of a new folder, the folders switched to
// as they are, the refused and failed changes, and the registry's list.
#include "velcor/navigator/ui/tests/utilities_fixture.h"
#include "velcor/tables/load_table.h"

namespace velcor::navigator::testing {
namespace {

using DataFolderChange = UtilitiesFixture;

// The fixture has prepared the page before the test body runs, so the combo box and the list
// already hold the current folder, once each.
TEST_F(DataFolderChange, ThePageShowsTheDataFolderAndTheRecordedFolders) {
  EXPECT_EQ(form.PathLabel->text(), neighbours.dataFolder);
  EXPECT_EQ(form.UtilitiesSwitchDirGroupBox->title(), QStringLiteral("Change current directory to"));
  ASSERT_EQ(form.PathComboBox->count(), 1);
  EXPECT_EQ(form.PathComboBox->currentText(), neighbours.dataFolder);
  ASSERT_EQ(form.Section->count(), 1);
  EXPECT_EQ(form.Section->item(0)->text(), neighbours.dataFolder);
  EXPECT_TRUE(form.UtilitiesPagePrepared);

  // The button follows the edit text alone: empty turns it off, and "x" turns it on although it
  // names no folder in use.
  form.PathComboBox->setEditText(QString());
  EXPECT_FALSE(form.ChangeCurrentDirectoryApplyButton->isEnabled());
  form.PathComboBox->setEditText(QStringLiteral("x"));
  EXPECT_TRUE(form.ChangeCurrentDirectoryApplyButton->isEnabled());
}

TEST_F(DataFolderChange, AnOpenExecutionOrTheCurrentFolderInAnotherCaseChangesNothing) {
  neighbours.executionWindowOpen = true;
  ChangeTo(Target("new"));
  EXPECT_EQ(answers.Numbers(), std::vector<int>{1245});
  // The refusal has to come before the folder is made, otherwise a refused change would leave an
  // empty folder behind.
  EXPECT_FALSE(QFileInfo::exists(Target("new")));

  neighbours.executionWindowOpen = false;
  // Drops the recorded 1245, so the count below covers the second change only.
  answers.Clear();
  // Takes whichever letter case differs from the present path, so the text really changes even if
  // the path is all lower case already.
  ChangeTo(neighbours.dataFolder.toLower() == neighbours.dataFolder ? neighbours.dataFolder.toUpper()
                                                                      : neighbours.dataFolder.toLower());
  EXPECT_EQ(answers.Count(), 0u);
  // No close means the tables stayed open throughout: the same folder is recognised before any
  // switching starts.
  EXPECT_EQ(neighbours.closes, 0);
  EXPECT_EQ(neighbours.presence, neighbours.dataFolder);
}

TEST_F(DataFolderChange, AFolderTheCommandCreatesIsSeededWithoutQuestionAndRecordedOnce) {
  // Shown and recorded as typed, letter case kept.
  const QString created = Target("a/Mixed Case") + u'/';
  answers.Answer(IdYes);  // 1313: create it
  ChangeTo(created);
  EXPECT_EQ(answers.Numbers(), std::vector<int>{1313});
  EXPECT_EQ(Files(created), kTableFiles);  // no NTX, no "DBF.VER"
  EXPECT_EQ(neighbours.dataFolder, created);
  EXPECT_EQ(form.PathLabel->text(), created);
  EXPECT_TRUE(neighbours.presence.isEmpty());
  // Seeding a folder ends in one pack; a complete folder that is switched to as it stands gets
  // none.
  EXPECT_EQ(neighbours.packs, 1);
  EXPECT_EQ(DefaultFolder(), created);

  // The recorded entry for the starting folder is read from the registry, so going back uses
  // exactly the text stored there.
  const QString old = QString::fromStdString(*platform::os::Registry().ReadString(kKey, "01/02/20 10:00:00"));
  ChangeTo(old);
  // Without its trailing slash the path must still match the recorded entry. Three changes
  // therefore leave two entries, and the last folder chosen is the default.
  ChangeTo(created.chopped(1));
  EXPECT_EQ(RecordedFolders(), (std::vector<QString>{old, created}));
  EXPECT_EQ(DefaultFolder(), created);
}

TEST_F(DataFolderChange, ACompleteXBaseFolderIsSwitchedToUnchanged) {
  const QString complete = CompleteFolder("complete");
  QFile::remove(complete + "UNDELETE.DBF");
  // An empty UNDELETE.DBF and a DUCTLIB.DBF of four bytes are no usable tables, yet the folder
  // counts as complete because the files exist. Any seeding or repair would show as a changed size
  // or content.
  QFile(complete + "UNDELETE.DBF").open(QIODevice::WriteOnly);
  const QByteArray ductlib = "mine";
  QFile lib(complete + "DUCTLIB.DBF");
  ASSERT_TRUE(lib.open(QIODevice::WriteOnly | QIODevice::Truncate));
  lib.write(ductlib);
  // Closing writes the buffered bytes to disk before the change looks at the folder.
  lib.close();

  ChangeTo(complete);
  EXPECT_EQ(answers.Count(), 0u);
  EXPECT_EQ(neighbours.dataFolder, complete);
  EXPECT_EQ(QFileInfo(complete + "UNDELETE.DBF").size(), 0);
  QFile again(complete + "DUCTLIB.DBF");
  ASSERT_TRUE(again.open(QIODevice::ReadOnly));
  EXPECT_EQ(again.readAll(), ductlib);
  EXPECT_EQ(neighbours.packs, 0);
}

TEST_F(DataFolderChange, AFolderWithItsLoadTableOnlyKeepsItAndAFailedChangeTakesBackOnlyWhatItMade) {
  tables::TDBBaseTableLoadWin& loads = *neighbours.engine->LoadWin;
  loads.Append();
  loads.SetKeyLoad(QStringLiteral("L1"));
  loads.SetTitle(QStringLiteral("Kept"));
  ASSERT_TRUE(loads.Post());
  const QString folder = CompleteFolder("loads");
  QFile::remove(folder + "DAYWIN.DBF");
  QFile::remove(folder + "SHAPEWIN.DBF");
  // The size stands for the table's content and is compared after both the failed and the
  // successful change.
  const qint64 loadSize = QFileInfo(folder + "LOADWIN.DBF").size();

  // Makes the neighbours' preparation fail, so the change has to be undone.
  neighbours.prepareAnswer = false;
  ChangeTo(folder);
  // The filter leaves only the load, day and shape tables in view. DAYWIN and SHAPEWIN must be
  // absent again, while LOADWIN, which was there before, must not be removed with them.
  EXPECT_EQ(Files(folder).filter(QStringLiteral("WIN.DBF")), QStringList{"LOADWIN.DBF"});
  EXPECT_EQ(QFileInfo(folder + "LOADWIN.DBF").size(), loadSize);
  EXPECT_NE(neighbours.dataFolder, folder);
  EXPECT_EQ(neighbours.opens, 1);  // the old folder's tables reopened

  // The same folder is tried again, which shows that the failed attempt left nothing to block a
  // later one.
  neighbours.prepareAnswer = true;
  ChangeTo(folder);
  EXPECT_EQ(neighbours.dataFolder, folder);
  EXPECT_EQ(Files(folder).filter(QStringLiteral("WIN.DBF")),
            (QStringList{"DAYWIN.DBF", "LOADWIN.DBF", "SHAPEWIN.DBF"}));
  EXPECT_EQ(QFileInfo(folder + "LOADWIN.DBF").size(), loadSize);
}

TEST_F(DataFolderChange, ACancelledLogonKeepsTheOldFolderAndThePresenceThere) {
  const QString shared = CompleteFolder("shared");
  // An empty LOGON.SRV is enough for the change to ask for a logon.
  QFile(shared + "LOGON.SRV").open(QIODevice::WriteOnly);
  const QString old = neighbours.dataFolder;
  neighbours.logonAnswer = false;
  ChangeTo(shared);
  EXPECT_EQ(neighbours.logons, 1);
  EXPECT_EQ(neighbours.dataFolder, old);
  EXPECT_EQ(neighbours.presence, old);
  // The logon comes before the old folder's tables are closed, so cancelling leaves nothing to
  // reopen.
  EXPECT_EQ(neighbours.closes, 0);

  neighbours.logonAnswer = true;
  ChangeTo(shared);
  EXPECT_EQ(neighbours.dataFolder, shared);
  EXPECT_EQ(neighbours.presence, shared);
}

TEST_F(DataFolderChange, AnIncompleteFolderIsSeededOnlyWhenTheUserAgrees) {
  const QString partial = Target("partial") + u'/';
  QDir().mkpath(partial);
  // One empty table makes the folder neither new nor complete, which is what brings up question
  // 6016.
  QFile(partial + "CABLES.DBF").open(QIODevice::WriteOnly);
  answers.Answer(IdNo);
  ChangeTo(partial);
  EXPECT_EQ(answers.Numbers(), std::vector<int>{6016});
  EXPECT_EQ(Files(partial), QStringList{"CABLES.DBF"});
  // After No the presence must still be in the folder in use, not in the one turned down.
  EXPECT_EQ(neighbours.presence, neighbours.dataFolder);

  answers.Answer(IdYes);
  ChangeTo(partial);
  EXPECT_EQ(QFileInfo(partial + "CABLES.DBF").size(), 0);  // a table there is kept
  EXPECT_EQ(Files(partial), kTableFiles);
}

}  // namespace
}  // namespace velcor::navigator::testing
