#include <gtest/gtest.h>

#include "platform/os/files.h"
#include "testing/temp_folder.h"
#include "velcor/core/folders.h"

namespace velcor::core {
namespace {

using velcor::testing::TempFolder;

TEST(Folders, OneTrailingSeparator) {
  EXPECT_EQ(AddTrailingBackslash("").toStdString(), "");
  EXPECT_EQ(AddTrailingBackslash("/data").toStdString(), "/data/");
  EXPECT_EQ(AddTrailingBackslash("/data/").toStdString(), "/data/");
  EXPECT_EQ(AddTrailingBackslash("data\\studies\\").toStdString(), "data/studies/");
}

TEST(Folders, XBaseDatabaseFolderWithOrWithoutSeparator) {
  TempFolder folder;
  const QString path = QString::fromStdString(folder.Path().string());
  folder.Write("VelcorData.mdb", "");
  EXPECT_FALSE(FolderHasXBaseDatabase(path));
  folder.Write("shapewin.dbf", "");
  EXPECT_TRUE(FolderHasXBaseDatabase(path));
  EXPECT_TRUE(FolderHasXBaseDatabase(path + "/"));
}

TEST(Folders, DeleteXBaseIndexFilesLeavesTablesAndOtherIndexes) {
  TempFolder folder;
  for (const char* name : {"CABLE.NTX", "dubankid.ntx", "DBF.VER", "CABLES.DBF", "STUDCAB3.NTX"})
    folder.Write(name, "");
  DeleteXBaseIndexFiles(QString::fromStdString(folder.Path().string()));
  for (const char* gone : {"CABLE.NTX", "dubankid.ntx", "DBF.VER"})
    EXPECT_FALSE(platform::os::FileExists((folder / gone).string())) << gone;
  for (const char* kept : {"CABLES.DBF", "STUDCAB3.NTX"})
    EXPECT_TRUE(platform::os::FileExists((folder / kept).string())) << kept;
}

}  // namespace
}  // namespace velcor::core
