/*
 * Checks the folder helpers: the trailing separator, the tests for which databases a folder holds,
 * and the removal of index files. The database tests go by file names, so the files here are
 * empty. Paths are passed with and without a final separator, because callers may use either form.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/os/files.h"
#include "testing/temp_folder.h"
#include "velcor/core/folders.h"

namespace velcor::core {
namespace {

using velcor::testing::TempFolder;

// An empty path stays empty; a separator added to it would turn it into the root folder.
// Backslashes come out as forward slashes.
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
  // An Access database alone does not make an xBase folder; one table does.
  EXPECT_FALSE(FolderHasXBaseDatabase(path));
  folder.Write("shapewin.dbf", "");
  EXPECT_TRUE(FolderHasXBaseDatabase(path));
  EXPECT_TRUE(FolderHasXBaseDatabase(path + "/"));
}

// Only file names decide; no table is opened.
TEST(Folders, DatabasePresence) {
  // One short of a complete set: the heat-source library is the eighth table, added for the last
  // row below.
  const std::vector<const char*> seven = {"CABLES.DBF",   "STUDYHED.DBF", "CALCTYPE.DBF", "DUCTLIB.DBF",
                                          "TRANSIEN.DBF", "STUDCAB.DBF",  "ALSSS.DBF"};
  struct {
    const char* name;
    std::vector<const char*> files;
    bool any;
    bool complete;
  } cases[] = {
      {"empty folder", {}, false, false},
      {"only the Access database", {"VelcorData.mdb"}, true, false},
      {"one table", {"LOADWIN.DBF"}, true, false},
      {"tables left by a conversion", {"studyhed.dbf.v3", "cables.dbf.v3"}, false, false},
      {"seven without the heat-source library", seven, true, false},
      {"eight tables, no load or shape tables", {}, true, true},
  };
  // Fills the last row, index 5, with the seven tables plus heatlib.dbf. A row inserted before it
  // would shift this index.
  cases[5].files = seven;
  cases[5].files.push_back("heatlib.dbf");
  for (const auto& c : cases) {
    // A new folder for each row, so files of one case cannot count in the next.
    TempFolder folder;
    for (const char* file : c.files) folder.Write(file, "");
    const QString path = QString::fromStdString(folder.Path().string());
    EXPECT_EQ(HasDatabaseFiles(path), c.any) << c.name;
    EXPECT_EQ(HasDatabaseFiles(path + "\\"), c.any) << c.name;
    EXPECT_EQ(FolderHasCompleteDatabase(path + "/", false), c.complete) << c.name;
  }
}

// With true as second argument the check has a side effect: when VelcorData.mdb is there it also
// writes an empty ConversionMDB.Done. A folder without the database gets no marker.
TEST(Folders, CompleteAccessDatabaseGetsItsConversionMarker) {
  TempFolder folder;
  const QString path = QString::fromStdString(folder.Path().string());
  EXPECT_FALSE(FolderHasCompleteDatabase(path, true));
  EXPECT_FALSE(platform::os::FileExists((folder / "ConversionMDB.Done").string()));
  folder.Write("VelcorData.mdb", "");
  EXPECT_TRUE(FolderHasCompleteDatabase(path, true));
  ASSERT_TRUE(platform::os::FileExists((folder / "ConversionMDB.Done").string()));
  EXPECT_EQ(std::filesystem::file_size(folder / "ConversionMDB.Done"), 0u);
}

// The extension alone does not decide: STUDCAB3.NTX stays while CABLE.NTX goes, and DBF.VER is
// removed along with the indexes.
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
