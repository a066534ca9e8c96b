// The folders of an xBase export: the checks and the prepared target.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include "testing/temp_folder.h"
#include "velcor/network/xbase_export_folder.h"

namespace velcor::network {
namespace {

using C = TXBaseExportFolderCheck;

// Every test works in a temporary folder of its own, with application and target folders below
// Root().
class XBaseExportFolder : public ::testing::Test {
 protected:
  QString Root() const { return QString::fromStdString(temp.Path().string()); }
  // A file that cannot be opened reads "<missing>", which none of the tests writes as content.
  static QString Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString("<missing>");
  }
  velcor::testing::TempFolder temp{"xbase-export"};
};

TEST_F(XBaseExportFolder, ChecksRunInOrderAndTheProgramFolderIsRefusedAsTargetInAnyCase) {
  // The check wants a file named velcor in the application folder. "Empty" does exist, but holds
  // only another file and so ends in NoProgramFile.
  temp.Write("App/velcor", "x");
  temp.Write("Empty/readme", "x");
  const QString app = Root() + "/App";
  // The first row has both folders blank and must name the application folder, which fixes the
  // order of the checks. A trailing slash or other letter case still means the same folder, even
  // where the file system would tell App from APP.
  const struct {
    QString application, target;
    C check;
  } cases[] = {
      {"  ", "", C::BlankApplicationFolder},
      {app, " ", C::BlankTargetFolder},
      {Root() + "/Nowhere", Root() + "/T", C::MissingApplicationFolder},
      {Root() + "/Empty", Root() + "/T", C::NoProgramFile},
      {app, app + "/", C::TargetIsApplicationFolder},
      {app, Root() + "/APP", C::TargetIsApplicationFolder},
      {app, Root() + "/new/deep/T", C::Valid},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckXBaseExportFolders(c.application, c.target), c.check) << c.target.toStdString();
  // The check is not read-only: a valid target is created, with its missing parents.
  EXPECT_TRUE(QFileInfo(Root() + "/new/deep/T").isDir());
  // A plain file in the middle of the path keeps the folder from being made.
  temp.Write("blocker", "x");
  EXPECT_EQ(CheckXBaseExportFolders(app, Root() + "/blocker/T"), C::CannotCreateTarget);
  EXPECT_EQ(XBaseExportFolderMessage(C::TargetIsApplicationFolder, app, app),
            "Entry error! Target directory cannot be identical has the VELCOR application directory. Correct please...");
}

TEST_F(XBaseExportFolder, OverwriteCopiesFreshStudyTablesAndDropsTheirIndexesAppendOnlyWritesTheMarker) {
  // The contents tell who wrote a file: "empty" comes from the program folder, "old" was in the
  // target before. The three calls below work on the same target in turn, so their order matters.
  for (const char* table : {"P/STUDYHED.DBF", "P/ALSSS.DBF", "P/CABLES.DBF"}) temp.Write(table, "empty");
  for (const char* old : {"T/STUDYHED.DBF", "T/ALSSS.NTX", "T/CABLE.NTX", "T/STDTITLE.NTX"}) temp.Write(old, "old");
  const QString program = Root() + "/P", target = Root() + "/T";

  // With both flags off, tables and indexes stay as they were and only the marker is new.
  ASSERT_TRUE(PrepareXBaseExportFolder(program, target, false, false));
  EXPECT_EQ(Read(target + "/LumeraToVelcor.ok"), "Ok\n");
  EXPECT_EQ(Read(target + "/STUDYHED.DBF"), "old");
  EXPECT_TRUE(QFile::exists(target + "/ALSSS.NTX"));

  // The first flag replaces the study tables and removes their indexes, which were built over the
  // old rows. The cable files are left alone.
  ASSERT_TRUE(PrepareXBaseExportFolder(program, target + "/", true, false));
  EXPECT_EQ(Read(target + "/STUDYHED.DBF"), "empty");
  EXPECT_EQ(Read(target + "/ALSSS.DBF"), "empty");
  EXPECT_FALSE(QFile::exists(target + "/ALSSS.NTX"));
  EXPECT_FALSE(QFile::exists(target + "/STDTITLE.NTX"));
  EXPECT_TRUE(QFile::exists(target + "/CABLE.NTX"));
  EXPECT_FALSE(QFile::exists(target + "/CABLES.DBF"));

  // The second flag does the same for the cable table, whose index is CABLE.NTX although the table
  // is CABLES.DBF. It can be seen to go only because the call before kept it.
  ASSERT_TRUE(PrepareXBaseExportFolder(program, target, false, true));
  EXPECT_EQ(Read(target + "/CABLES.DBF"), "empty");
  EXPECT_FALSE(QFile::exists(target + "/CABLE.NTX"));
}

// The shipped transient table has memo fields: copied without its memo file
// it cannot be opened, and the folder preparation's structure update stops.
TEST_F(XBaseExportFolder, ACopiedTableTakesItsMemoFileAndAStaleMemoGoes) {
  temp.Write("P/TRANSIEN.DBF", "table");
  temp.Write("P/TRANSIEN.DBT", "fresh memo");
  temp.Write("P/STUDYHED.DBF", "table");
  temp.Write("T/TRANSIEN.DBT", "old memo");
  // The program folder has no memo file for STUDYHED, so the old one in the target would belong to
  // no table there and has to go.
  temp.Write("T/STUDYHED.DBT", "old memo");
  const QString target = Root() + "/T";
  ASSERT_TRUE(PrepareXBaseExportFolder(Root() + "/P", target, true, false));
  EXPECT_EQ(Read(target + "/TRANSIEN.DBT"), "fresh memo");
  EXPECT_FALSE(QFile::exists(target + "/STUDYHED.DBT"));
}

}  // namespace
}  // namespace velcor::network
