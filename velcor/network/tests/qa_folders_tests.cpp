// The QA folders and result file names of a section.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include "testing/temp_folder.h"
#include "velcor/network/qa_folders.h"

namespace velcor::network {
namespace {

// The first number picks the folder; the second picks LC for 1 and SC for 0, and only where the
// folder has such a level. Kind 7 gives an empty folder.
TEST(QaFolders, KindFoldersAndFileNames) {
  const struct {
    int kind;
    int mode;
    QString folder;
  } kinds[] = {{1, 1, "DRun"}, {2, 0, "TempRun"}, {4, 0, "IniRun/SC"}, {5, 1, "TrOpt1Run/LC"}, {16, 0, "TrOpt6Run/SC"},
               {7, 1, ""}};
  for (const auto& c : kinds) EXPECT_EQ(QaKindFolder(c.kind, c.mode), c.folder) << c.kind;
  // The dash and the dot drop out of N-0.1, so it shares the sN01 prefix with N01.
  EXPECT_EQ(QaResultFileName("N-0.1", 3, 2, 7, 225), "sN01_e3_ssTRun_7_225.out");
  EXPECT_EQ(QaResultFileName("N01", 1, 1, 0, 225), "sN01_e1_ssDRun_0_225.out");
  EXPECT_EQ(QaRunFolderName("N01", 1, 3, 2), "sN01_e1_ssINIRun_2");
}

TEST(QaFolders, ServerNamesStayOneFolderUnderTheRootAndMissingFoldersAreMade) {
  velcor::testing::TempFolder temp("qa");
  const QString root = QString::fromStdString(temp.Path().string());
  // Both slashes and the leading dot of "../../x" are percent-encoded, which leaves one plain
  // folder name between Bronx and Default.
  const QString folder = QaDataFolder(root, "/elsewhere", "Default", "Bronx", "../../x", 2, 1);
  EXPECT_EQ(folder, root + "/Bronx/%2E.%2F..%2Fx/Default/TempRun/") << folder.toStdString();
  EXPECT_TRUE(QFileInfo(folder).isDir());
  // canonicalFilePath is empty for a path that doesn't exist, so this also needs the folder made.
  EXPECT_TRUE(QFileInfo(folder).canonicalFilePath().startsWith(QFileInfo(root).canonicalFilePath()));
  // No root: only the name and the kind folder under the data folder.
  EXPECT_EQ(QaDataFolder("", root + "/", "Default", "Bronx", "East", 15, 0), root + "/Default/TrOpt6Run/SC/");
}

}  // namespace
}  // namespace velcor::network
