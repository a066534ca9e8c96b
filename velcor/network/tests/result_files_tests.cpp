// The result files of the network analyses: their names and report states.
#include <gtest/gtest.h>

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include "testing/temp_folder.h"
#include "velcor/core/server_time.h"
#include "velcor/core/units.h"
#include "velcor/network/contingency_table.h"
#include "velcor/network/result_files.h"
#include "velcor/network/section_records.h"
#include "velcor/network/section_status.h"

namespace velcor::network {
namespace {

// Gives each test three real report folders under a temporary root and one section record. The
// unit setting and the wired time zone are global, so SetUp changes them and TearDown puts them
// back.
class ResultFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    core::ServerTimeZoneService().Wire(&zone);
    metric = core::IsMetricUnits();
    core::SetMetricUnits(true);
    folders = {Folder("design"), Folder("temperature"), Folder("transient")};
    // The key supplies the 7_N01_3 part of the expected file names, so it has to be set before a
    // name is built.
    record.ResultFileKey = MakeResultFileKey(7, QStringLiteral("N01"), 3);
  }
  void TearDown() override {
    core::SetMetricUnits(metric);
    // The service holds a pointer to the zone member, which dies with the fixture, so it is
    // unwired here.
    core::ServerTimeZoneService().Wire(nullptr);
  }

  QString Folder(const std::string& name) {
    // Writing a placeholder file is what makes the folder exist.
    root.Write(name + "/.keep", "");
    return QString::fromStdString((root.Path() / name).string());
  }
  // A result file written at a server time.
  QString WriteResult(int kind, int serverTime) {
    // The name follows the unit setting at the time of the call, always with load curves and case
    // 0, so a test that wants the imperial file must switch the units first.
    const QString name = *ResultFileName(folders, record, kind, true, 0);
    velcor::testing::WriteFileBytes(name.toStdString(), "report");
    QFile file(name);
    EXPECT_TRUE(file.open(QIODevice::ReadWrite));
    // The time is set after the content is written, since a later write would move it again. QFile
    // needs an open file for this, and ReadWrite opens it without truncating the report.
    EXPECT_TRUE(file.setFileTime(core::ServerTimeToDateTime(serverTime), QFileDevice::FileModificationTime));
    return name;
  }

  velcor::testing::TempFolder root;
  core::NoServerTimeZone zone;
  bool metric = true;
  TReportFolders folders;
  TParvoStatusSectionInfo record{103, 3, QStringLiteral("N01"), QStringLiteral("1"), kBaseCaseTag, 7};
};

TEST_F(ResultFiles, NamesByKindCaseCurvesAndUnits) {
  const struct {
    int kind, caseId;
    bool loadCurves, metricUnits;
    // A pointer to member lets each row name the folder it expects, and the loop applies it to the
    // fixture's folders.
    QString TReportFolders::*folder;
    const char* name;
  } cases[] = {
      {5, 12, true, true, &TReportFolders::Transient, "TR_OPT1_12_7_N01_3_LC_M.TAB"},
      {1, 0, true, true, &TReportFolders::DesignRun, "SS_AMP_7_N01_3M.TAB"},
      {1, 0, false, false, &TReportFolders::DesignRun, "SS_AMP_7_N01_3I.TAB"},
      {2, 3, true, true, &TReportFolders::TemperatureRun, "SS_TEMP_3_7_N01_3M.TAB"},
      {4, 0, false, true, &TReportFolders::Transient, "SS_INIRUN_7_N01_3_SC_M.TAB"},
      {16, 0, true, false, &TReportFolders::Transient, "TR_OPT6_7_N01_3_LC_I.TAB"},
  };
  // Case 12 of kind 5 adds 12_ before the key, while case 0 adds nothing. Kinds 1 and 2 carry no
  // LC or SC mark whatever the flag says, and their unit letter follows the key without an
  // underscore.
  for (const auto& c : cases) {
    core::SetMetricUnits(c.metricUnits);
    EXPECT_EQ(ResultFileName(folders, record, c.kind, c.loadCurves, c.caseId),
              folders.*(c.folder) + '/' + QLatin1String(c.name))
        << c.name;
  }
  // A kind without result files gives no name at all, so callers must test the result before using
  // it.
  EXPECT_EQ(ResultFileName(folders, record, 7, true, 0), std::nullopt);
}

TEST_F(ResultFiles, TheRecordsNamedFormsAreTheKindsNamesAndStates) {
  using R = TParvoStatusSectionInfo;
  QString name;
  record.DesignRunFileName(folders, 12, name);
  // The design and temperature forms take no load curve flag; passing false here is harmless
  // because the names of kinds 1 and 2 don't show it.
  EXPECT_EQ(name, *ResultFileName(folders, record, 1, false, 12));
  record.TemperatureRunFileName(folders, 0, name);
  EXPECT_EQ(name, *ResultFileName(folders, record, 2, false, 0));
  const struct {
    void (R::*form)(const TReportFolders&, int, bool, QString&) const;
    int kind;
  } curved[] = {{&R::InitiationRunFileName, 3}, {&R::Option1FileName, 5}, {&R::Option6FileName, 15}};
  for (const auto& c : curved)
    for (bool loadCurves : {true, false}) {
      (record.*c.form)(folders, 4, loadCurves, name);
      EXPECT_EQ(name, *ResultFileName(folders, record, c.kind, loadCurves, 4)) << c.kind;
    }
  // The status and the file are stored under kind 15 but asked for under kind 16: the two kinds
  // share both. The answer goes from 1 to 2 once the file is there.
  record.SetStatus(15, QStringLiteral("SOLVED"));
  EXPECT_EQ(record.SectionResultFileName(folders, 16, true, 0, 0), 1);  // no file yet
  WriteResult(15, 1700000000);
  EXPECT_EQ(record.SectionResultFileName(folders, 16, true, 0, 0), 2);
}

TEST_F(ResultFiles, AKeyFromTheServerStaysInsideTheReportFolder) {
  record.ResultFileKey = MakeResultFileKey(7, QStringLiteral("../../etc/x"), 3);
  const QString name = *ResultFileName(folders, record, 1, true, 0);
  // The parent must be the design run folder itself, so the slashes in the study id may not add or
  // climb a level.
  EXPECT_EQ(QFileInfo(name).absolutePath(), QFileInfo(folders.DesignRun).absoluteFilePath()) << name.toStdString();
}

// State 0 means not solved, 1 solved but without a usable local file, and 2 a local file that is
// current. A file counts as current only if it is newer than the status and than the last change
// of the defaults.
TEST_F(ResultFiles, ReportStatesFromTheStatusAndTheFileTime) {
  const int statusTime = 1700000000;
  record.SetReportState(1, statusTime);
  record.SetStatus(1, QStringLiteral("SOLVED"));
  EXPECT_EQ(SectionResultFileName(folders, record, 1, true, 0, 0), 1);  // no file yet

  const QString newer = WriteResult(1, statusTime + 60);
  EXPECT_EQ(SectionResultFileName(folders, record, 1, true, 0, 0), 2);
  // The file is 60 seconds newer than the status but 60 seconds older than the defaults, so it is
  // stale. Asking for the state also deletes it.
  EXPECT_EQ(SectionResultFileName(folders, record, 1, true, 0, statusTime + 120), 1);  // defaults changed since
  EXPECT_FALSE(QFile::exists(newer));

  // Written 60 seconds before the status, so it belongs to an earlier run and is deleted as well.
  const QString older = WriteResult(1, statusTime - 60);
  EXPECT_EQ(SectionResultFileName(folders, record, 1, true, 0, 0), 1);
  EXPECT_FALSE(QFile::exists(older));

  const QString kept = WriteResult(1, statusTime + 60);
  // The comparison is case-sensitive. This path answers 0 and leaves the file alone, unlike
  // SetKindState, which deletes on the same text.
  record.SetStatus(1, QStringLiteral("Solved"));  // solved, but not SOLVED
  EXPECT_EQ(SectionResultFileName(folders, record, 1, true, 0, 0), 0);
  EXPECT_TRUE(QFile::exists(kept));
  EXPECT_EQ(SectionResultFileName(folders, record, 9, true, 0, 0), 0);
}

TEST_F(ResultFiles, OnlyFilesInsideAReportFolderAreRemoved) {
  root.Write("elsewhere/SS_AMP_1M.TAB", "x");
  const QString outside = QString::fromStdString((root.Path() / "elsewhere/SS_AMP_1M.TAB").string());
  EXPECT_FALSE(RemoveResultFile(folders, outside));
  EXPECT_TRUE(QFile::exists(outside));
  // As text this path starts with the transient folder, but the ".." leads out of it, so comparing
  // the unresolved prefix would not be enough.
  EXPECT_FALSE(RemoveResultFile(folders, folders.Transient + QStringLiteral("/../elsewhere/SS_AMP_1M.TAB")));
  EXPECT_TRUE(QFile::exists(outside));
  root.Write("transient/TR_OPT1_1M.TAB", "x");
  EXPECT_TRUE(RemoveResultFile(folders, folders.Transient + QStringLiteral("/TR_OPT1_1M.TAB")));
}

TEST(ReportFolders, TheDefaultsOfAnEmptyRegistryLieUnderTheHomeFolder) {
  // The drive-letter defaults are moved under the home folder with forward slashes. Other values
  // come back as they are, even one with a drive letter such as c:\Other.
  const TReportFolders defaults = MakeReportFolders(QStringLiteral("c:\\LumeraReport\\DesignRun"),
                                                    QStringLiteral("c:\\LumeraReport\\TempRun"),
                                                    QStringLiteral("c:\\LumeraReport\\Transient"));
  EXPECT_EQ(defaults.DesignRun, QDir::homePath() + "/LumeraReport/DesignRun");
  EXPECT_EQ(defaults.TemperatureRun, QDir::homePath() + "/LumeraReport/TempRun");
  EXPECT_EQ(defaults.Transient, QDir::homePath() + "/LumeraReport/Transient");
  EXPECT_EQ(MakeReportFolders("/srv/r", "c:\\Other", "").DesignRun, "/srv/r");
  EXPECT_EQ(MakeReportFolders("/srv/r", "c:\\Other", "").TemperatureRun, "c:\\Other");
}

TEST_F(ResultFiles, AStatusNotSolvedInCapitalsDeletesBothUnitsFiles) {
  record.SetStatus(5, QStringLiteral("SOLVED"));
  TParvoSectionInfo section(QStringLiteral("N01"), 3, 103, QStringLiteral("T"));
  // Each pass writes and registers one file under its own unit setting, which leaves the section
  // knowing a metric and an imperial one.
  for (bool metricUnits : {true, false}) {
    core::SetMetricUnits(metricUnits);
    const QString name = WriteResult(5, 1700000000);
    section.SetReportFile(5, name);
    section.SetKindState(folders, 5, QStringLiteral("SOLVED"), 2);
  }
  // The loop ended with imperial units, so this reads the imperial name; the metric one needs the
  // switch back first. Kind 6 returns what was registered under kind 5.
  const QString imperial = section.GetReportFile(6);
  core::SetMetricUnits(true);
  const QString metricFile = section.GetReportFile(6);
  ASSERT_TRUE(QFile::exists(metricFile) && QFile::exists(imperial));
  // The passed state 2 doesn't survive a status other than SOLVED: both files go, and the state
  // reads 0 under kind 5 too.
  section.SetKindState(folders, 6, QStringLiteral("Solved"), 2);
  EXPECT_FALSE(QFile::exists(metricFile));
  EXPECT_FALSE(QFile::exists(imperial));
  EXPECT_EQ(section.GetReportStateOfKind(5), 0);
}

}  // namespace
}  // namespace velcor::network
