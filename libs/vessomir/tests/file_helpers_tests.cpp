#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "libs/vessomir/file_helpers.h"
#include "testing/temp_folder.h"

namespace vessomir::testing {
namespace {

using velcor::testing::TempFolder;

std::string At(const TempFolder& folder, const std::string& name) { return (folder / name).string(); }

TEST(FileHelpers, SepDirFileSplitsAtTheLastSeparator) {
  struct Case {
    const char* path;
    const char* folder;
    const char* file;
  } cases[] = {{"C:\\DATA\\STUDY\\A.DBF", "C:\\DATA\\STUDY", "A.DBF"},
               {"/srv/data/b.ntx", "/srv/data", "b.ntx"},
               {"\\ROOT", "", "ROOT"}};
  for (const Case& c : cases) {
    char path[64], folder[64], file[64];
    std::strcpy(path, c.path);
    SepDirFile(path, folder, file);
    EXPECT_STREQ(folder, c.folder) << c.path;
    EXPECT_STREQ(file, c.file) << c.path;
  }
}

TEST(FileHelpers, DiskFreeStaysAtTheLargest32BitValue) {
  EXPECT_EQ(DiskFreeBytes(1000, 512, 8), 4096000);
  EXPECT_EQ(DiskFreeBytes(1u << 20, 512, 8), 2147483647);  // 4 GiB no longer wraps to 0
  EXPECT_EQ(DiskFreeBytes(524288, 512, 8), 2147483647);    // exactly 2 GiB
  EXPECT_GT(GetDiskFree('C'), 0);
}

TEST(FileHelpers, PatternsFindAndSumMatchingFilesAndKillFileDeletesThem) {
  TempFolder folder;
  folder.Write("a.dat", "12345");
  folder.Write("B.DAT", "123");
  folder.Write("c.txt", "1");
  std::string pattern = At(folder, "*.dat");
  EXPECT_EQ(ExistsFile(pattern.data()), 1);
  EXPECT_EQ(GetFileSize(pattern.data()), 8);
  std::string none = At(folder, "*.xyz");
  EXPECT_EQ(ExistsFile(none.data()), 0);
  EXPECT_EQ(GetFileSize(none.data()), 0);

  KillFile(pattern.data());
  EXPECT_EQ(ExistsFile(pattern.data()), 0);
  std::string rest = At(folder, "*.*");
  EXPECT_EQ(GetFileSize(rest.data()), 1);
}

TEST(FileHelpers, CurrentFolderIsReadAndChanged) {
  TempFolder folder;
  char before[260];
  GetCurDir(before);
  std::string target = folder.Path().string();
  ASSERT_EQ(SelectDir(target.data(), nullptr), 1);
  char now[260];
  GetCurDir(now);
  EXPECT_EQ(std::string(now), std::filesystem::canonical(folder.Path()).string());
  std::string missing = At(folder, "missing");
  EXPECT_EQ(SelectDir(missing.data(), nullptr), 0);
  ASSERT_EQ(chdir(before), 0);
}

// "ABC", a reference back to it six long (overlapping), then one to the
// blanks the window starts with.
const std::string kPacked = std::string("SZDD\x88\xF0\x27\x33" "A\0\x0C\0\0\0", 14) +
                            std::string("\x07" "ABC" "\xF0\xF3" "\x00\x00", 8);

TEST(FileHelpers, FileCopyExpandsPackedFilesAndCopiesOthersAsTheyAre) {
  TempFolder folder;
  folder.Write("packed.dl_", kPacked);
  folder.Write("plain.txt", std::string("plain\0bytes", 11));
  std::string packed = At(folder, "packed.dl_"), expanded = At(folder, "expanded.dll");
  EXPECT_EQ(FileCopy(packed.data(), expanded.data()), 12);
  EXPECT_EQ(folder.Read("expanded.dll"), "ABCABCABC   ");

  std::string plain = At(folder, "plain.txt"), copy = At(folder, "copy.txt");
  chmod(plain.c_str(), 0444);
  EXPECT_EQ(FileCopy(plain.data(), copy.data()), 11);
  EXPECT_EQ(folder.Read("copy.txt"), std::string("plain\0bytes", 11));
  struct stat info;
  ASSERT_EQ(stat(copy.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0222, 0u);  // read-only like its source

  EXPECT_EQ(FileCopy(packed.data(), expanded.data()), 0);  // never overwrites
  EXPECT_EQ(folder.Read("expanded.dll"), "ABCABCABC   ");
  std::string missing = At(folder, "missing"), target = At(folder, "target");
  EXPECT_LT(FileCopy(missing.data(), target.data()), 0);
}

}  // namespace
}  // namespace vessomir::testing
