// The backup command and the floppy drives: what a backup writes into a
// new folder, over a database and onto a floppy folder, and what it refuses.
#include <QtCore/QTextStream>

#include "velcor/core/folders.h"
#include "velcor/navigator/ui/floppy_drives.h"
#include "velcor/navigator/ui/tests/utilities_fixture.h"
#include "velcor/tables/db_base_table_cables.h"

namespace velcor::navigator::testing {
namespace {

class Backup : public UtilitiesFixture {
 protected:
  void BackupTo(const QString& folder, std::initializer_list<int> replies) {
    for (int reply : replies) answers.Answer(reply);
    form.BackupEdit->setText(folder);
    form.BackupApplyButton->setEnabled(true);
    form.BackupApplyButton->click();
  }
  static void Overwrite(const QString& file, const QByteArray& bytes) {
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(bytes);
  }
  static QByteArray Read(const QString& file) {
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
  }
  // A file of `folder` whatever the letter case of its name.
  static QByteArray ReadNamed(const QString& folder, const QString& name) {
    for (const QString& entry : QDir(folder).entryList(QDir::Files))
      if (entry.compare(name, Qt::CaseInsensitive) == 0) return Read(folder + u'/' + entry);
    return {};
  }
  QString Success() const { return QStringLiteral("Backup command has been done successfully!"); }
};

TEST_F(Backup, ANewFolderReceivesTheTwelveTablesWithTheirRowsAndNoIndex) {
  neighbours.StoreStudy(QStringLiteral("S1"), 1, QStringLiteral("Alpha"));
  const QString target = Target("new") + u'/';
  BackupTo(target, {IdYes, IdNo});  // create it; not shared
  EXPECT_EQ(answers.Numbers(), (std::vector<int>{1313, 1336, 0}));
  EXPECT_EQ(answers.Last().text, Success());
  EXPECT_EQ(Files(target), kTableFiles);
  EXPECT_EQ(Read(target + "STUDYHED.DBF"), Read(neighbours.FolderText() + "/STUDYHED.DBF"));
  EXPECT_EQ(QString::fromStdString(platform::os::Registry().ReadString("Software\\Quom\\Velcor\\Backup path", "").value_or("")),
            target);
}

// A second backup into the same folder is the database as it stands now:
// the cable added since is there, with every other table.
TEST_F(Backup, ASecondBackupIntoTheSameFolderWritesEveryTableAnew) {
  const QString target = CompleteFolder("old");
  tables::TDBBaseTableCables& cables = *neighbours.engine->Cables;
  cables.Append();
  cables.SetIdCab(QStringLiteral("NEW1"));
  ASSERT_TRUE(cables.Post());
  for (const char* name : {"STUDYHED.DBF", "UNDELETE.DBF", "DUCTLIB.DBF", "LOADWIN.DBF", "HEATLIB.DBF"})
    Overwrite(target + name, "old");
  BackupTo(target, {IdYes, IdNo});  // overwrite; not shared
  EXPECT_EQ(answers.Numbers(), (std::vector<int>{6017, 1336, 0}));
  EXPECT_EQ(answers.Last().text, Success());
  EXPECT_EQ(Files(target), kTableFiles);
  for (const QString& name : kTableFiles)
    EXPECT_EQ(ReadNamed(target, name), ReadNamed(neighbours.FolderText(), name)) << name.toStdString();
}

// Killed after any table it has written, a backup leaves a folder that says
// so: at the next start, and when it is chosen as working directory.
TEST_F(Backup, AKilledBackupIsToldAtTheNextStartAndCannotBecomeTheWorkingDirectory) {
  neighbours.StoreStudy(QStringLiteral("S1"), 1, QStringLiteral("Alpha"));
  const QString working = neighbours.dataFolder;
  bool finished = false;
  int step = 1;
  for (; !finished && step < 30; ++step) {
    const QString target = Target(("killed" + std::to_string(step)).c_str()) + u'/';
    finished = RunKilledAfterStep(step, [&] { BackupTo(target, {IdYes, IdNo}); });
    if (finished) {
      EXPECT_EQ(Files(target), kTableFiles);
      break;
    }
    ASSERT_TRUE(QFileInfo::exists(target + kUnfinishedCopyFile)) << step;
    const QString told = QStringLiteral("The backup into '%1' did not finish").arg(target);
    answers.Clear();
    { TNavigatorForm restarted; }
    ASSERT_EQ(answers.Count(), 1u) << step;
    EXPECT_TRUE(answers.Last().text.startsWith(told)) << answers.Last().text.toStdString();
    answers.Clear();
    ChangeTo(target);
    ASSERT_EQ(answers.Count(), 1u) << step;
    EXPECT_TRUE(answers.Last().text.startsWith(told));
    EXPECT_EQ(neighbours.dataFolder, working);
    EXPECT_EQ(neighbours.closes, 0);
    // Made whole by the next backup, the folder is told no more, and the
    // temporary file a copy killed on its way leaves is gone.
    const QString leftover = target + ".CABLES.DBF.k1ll3d";
    QFile(leftover).open(QIODevice::WriteOnly);
    answers.Clear();
    BackupTo(target, {IdYes, IdNo});
    EXPECT_FALSE(QFileInfo::exists(leftover));
    EXPECT_EQ(answers.Last().text, Success());
    EXPECT_FALSE(QFileInfo::exists(target + kUnfinishedCopyFile));
    answers.Clear();
    { TNavigatorForm restarted; }
    EXPECT_EQ(answers.Count(), 0u);
  }
  EXPECT_TRUE(finished);
  EXPECT_GE(step, 12);  // one kill point per table at least
}

TEST_F(Backup, ASharedFolderOrTheDataFolderIsRefused) {
  const QString shared = CompleteFolder("shared");
  QFile(shared + "LOGON.SRV").open(QIODevice::WriteOnly);
  Overwrite(shared + "STUDYHED.DBF", "old");
  BackupTo(shared, {});
  EXPECT_EQ(answers.Numbers(), std::vector<int>{1357});
  EXPECT_EQ(Read(shared + "STUDYHED.DBF"), "old");

  answers.Clear();
  EXPECT_FALSE(TNavigatorForm::CheckNotWorkingDirectory(neighbours.dataFolder.toUpper()));
  EXPECT_EQ(answers.Numbers(), std::vector<int>{1084});
}

TEST_F(Backup, ABackupToDriveAWritesTheTablesAndADiskId) {
  const QString driveA = Target("floppyA") + u'/';
  QDir().mkpath(driveA);
  platform::os::Registry registry;
  registry.CreateKey(kFloppyDrivesRegistryKey);
  registry.WriteString(kFloppyDrivesRegistryKey, "A", driveA.toStdString());
  EXPECT_EQ(FloppyDriveOf(QStringLiteral("a:\\")), QLatin1Char('A'));
  EXPECT_EQ(FloppyDriveOf(driveA + "sub"), QLatin1Char('A'));
  EXPECT_TRUE(FloppyDriveOf(Target("other")).isNull());
  EXPECT_TRUE(FloppyResolvedFolder(QStringLiteral("B:\\")).isEmpty());  // no drive B

  BackupTo(QStringLiteral("A:\\"), {IdNo});  // not shared
  QStringList lines = QString::fromLatin1(Read(driveA + "Disk.Id")).split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.takeLast(), QString());
  ASSERT_EQ(lines.size(), 14);
  QStringList names = lines.mid(1, 12);
  for (QString& name : names) name = name.toUpper();
  names.sort();
  EXPECT_EQ(lines.first(), "1");
  EXPECT_EQ(lines.last(), "0");
  EXPECT_EQ(names, kTwelveTables);
  for (const QString& name : names) EXPECT_TRUE(core::FileExists(driveA + name)) << name.toStdString();
}

// A floppy set is whole or it has no Disk.Id: a disk whose backup was
// killed, over an earlier set, is refused by the restore.
TEST_F(Backup, AFloppyBackupKilledOnItsWayLeavesNoSetToRestore) {
  const QString driveA = Target("floppyA") + u'/';
  QDir().mkpath(driveA);
  platform::os::Registry registry;
  registry.CreateKey(kFloppyDrivesRegistryKey);
  registry.WriteString(kFloppyDrivesRegistryKey, "A", driveA.toStdString());
  BackupTo(QStringLiteral("A:\\"), {IdNo});
  ASSERT_TRUE(QFileInfo::exists(driveA + "Disk.Id"));
  EXPECT_EQ(answers.Last().text, Success());
  EXPECT_FALSE(RunKilledAfterStep(3, [&] { BackupTo(QStringLiteral("A:\\"), {IdYes, IdNo}); }));
  EXPECT_FALSE(QFileInfo::exists(driveA + "Disk.Id"));

  const QString target = CompleteFolder("target");
  const QByteArray cables = ReadNamed(target, "CABLES.DBF");
  answers.Clear();
  answers.Answer(IdYes);  // 6017: overwrite
  form.AskText = [](const QString&, const QString&) { return QStringLiteral("A"); };
  form.RestoreEdit->setText(target);
  form.RestoreApplyButton->setEnabled(true);
  form.RestoreApplyButton->click();
  ASSERT_EQ(answers.Count(), 2u);
  EXPECT_TRUE(answers.Last().text.startsWith(QStringLiteral("The backup into '%1' did not finish").arg(driveA)));
  EXPECT_EQ(ReadNamed(target, "CABLES.DBF"), cables);
  EXPECT_FALSE(QFileInfo::exists(target + kUnfinishedCopyFile));
}

TEST(AccessBackup, OnlyTheAccessDatabaseIsCopied) {
  velcor::testing::TempFolder registryFolder, targets;
  setenv("VELCOR_REGISTRY_FILE", (registryFolder.Path() / "registry").c_str(), 1);
  {
    TestNeighbours neighbours(tables::AccessKind);
    TNavigatorForm form;
    const QString target = QString::fromStdString(targets.Path().string()) + u'/';
    form.BackupDatabase(target, true, false);
    EXPECT_EQ(UtilitiesFixture::Files(target), QStringList{"VELCORDATA.MDB"});
  }
  unsetenv("VELCOR_REGISTRY_FILE");
}

class Restore : public Backup {
 protected:
  Restore() {
    platform::os::Registry registry;
    registry.CreateKey(kFloppyDrivesRegistryKey);
    for (const char* drive : {"A", "B"}) {
      const QString folder = Target(drive) + u'/';
      QDir().mkpath(folder);
      registry.WriteString(kFloppyDrivesRegistryKey, drive, folder.toStdString());
    }
    target = CompleteFolder("target");
    Overwrite(target + "CABLE.NTX", "index");
    form.RestoreEdit->setText(target);
    form.AskText = [this](const QString& caption, const QString& prompt) {
      asked << caption + u'|' + prompt;
      return typed.isEmpty() ? QString() : typed.takeFirst();
    };
  }
  void Disk(const char* drive, const QStringList& lines, const QByteArray& cables = "from disk") {
    const QString folder = Target(drive) + u'/';
    Overwrite(folder + "Disk.Id", (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    Overwrite(folder + "CABLES.DBF", cables);
  }
  void RunRestore() {
    answers.Answer(IdYes);  // 6017: overwrite
    form.RestoreApplyButton->setEnabled(true);
    form.RestoreApplyButton->click();
  }

  QString target;
  QStringList typed;
  QStringList asked;
};

TEST_F(Restore, TheAnswerNamesTheDriveReadAndAnotherLetterAsksAgain) {
  Disk("A", {"1", "CABLES.DBF", "0"}, "from A");
  Disk("B", {"1", "CABLES.DBF", "0"}, "from B");
  typed = QStringList{"C", "b"};
  RunRestore();
  EXPECT_EQ(asked, (QStringList{"Restore|Restore from? (A or B)", "Restore|Restore from? (A or B)"}));
  EXPECT_EQ(Read(target + "CABLES.DBF"), "from B");
  EXPECT_FALSE(QFileInfo::exists(target + "CABLE.NTX"));
  EXPECT_EQ(QString::fromStdString(platform::os::Registry().ReadString("Software\\Quom\\Velcor\\Restore path", "").value_or("")),
            target);
}

TEST_F(Restore, AFirstDiskMarkedTwoAsksForDiskOne) {
  Disk("A", {"2", "CABLES.DBF", "0"});
  typed = QStringList{"A"};
  answers.Answer(IdYes).Answer(platform::ui::IdCancel);
  form.RestoreApplyButton->setEnabled(true);
  form.RestoreApplyButton->click();
  ASSERT_EQ(answers.Numbers(), (std::vector<int>{6017, 6020}));
  EXPECT_EQ(answers.Last().text, QStringLiteral("Please insert disk 1 in drive A:\\."));
  EXPECT_NE(Read(target + "CABLES.DBF"), "from disk");
}

// A table the disk lacks is named, and the target keeps its own: the copy
// lands whole or not at all.
TEST_F(Restore, ADiskListingAMissingFileNamesItAndLeavesTheTargetsTable) {
  Overwrite(target + "STUDYHED.DBF", "the target's studies");
  Disk("A", {"1", "CABLES.DBF", "STUDYHED.DBF", "0"});
  typed = QStringList{"A"};
  RunRestore();
  ASSERT_EQ(answers.Count(), 2u);  // 6017, then the failure
  EXPECT_EQ(answers.Last().kind, platform::ui::MessageKind::Error);
  EXPECT_EQ(answers.Last().text, "Cannot open file " + Target("A") + "/STUDYHED.DBF");
  EXPECT_EQ(Read(target + "STUDYHED.DBF"), "the target's studies");
  EXPECT_EQ(Read(target + "CABLES.DBF"), "from disk");
  EXPECT_EQ(platform::os::Registry().ReadString("Software\\Quom\\Velcor\\Restore path", "").value_or(""), "");
}

TEST_F(Restore, ADiskNamingAnythingButADatabaseFileIsRefused) {
  for (const char* line : {"../x", "sub/CABLES.DBF", "NOTES.TXT"}) {
    Disk("A", {"1", "CABLES.DBF", line, "0"});
    typed = QStringList{"a"};
    answers.Clear();
    RunRestore();
    EXPECT_EQ(answers.Count(), 2u) << line;  // 6017, then the refusal
    EXPECT_NE(Read(target + "CABLES.DBF"), "from disk") << line;
  }
  EXPECT_FALSE(QFileInfo::exists(Target("x")));
}

}  // namespace
}  // namespace velcor::navigator::testing
