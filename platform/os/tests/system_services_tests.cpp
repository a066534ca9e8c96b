#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "platform/os/clock.h"
#include "platform/os/memory_status.h"
#include "platform/os/tests/test_paths.h"
#include "platform/os/windows_folder.h"
#include "testing/temp_folder.h"

using namespace platform::os;
using velcor::testing::TempFolder;

namespace {

// Gives the permission bits, or 0 if the path cannot be examined, which fails a comparison with
// 0700.
mode_t ModeOf(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0;
}

}  // namespace

class WindowsFolderTest : public ::testing::Test {
 protected:
  // Takes effect at the next folder query, even after an earlier one: a test may call it twice.
  void Use(const std::string& folder) { ::setenv("VELCOR_WINDOWS_FOLDER", folder.c_str(), 1); }
  // Runs after a failed assertion too, so the setting does not reach later tests.
  void TearDown() override { ::unsetenv("VELCOR_WINDOWS_FOLDER"); }
  TempFolder folder_;
};

TEST_F(WindowsFolderTest, IsCreatedPrivateWithItsTempSubfolder) {
  Use(At(folder_, "home/Windows/"));
  const std::string windows = WindowsFolder();
  // The trailing slash of the setting is dropped, whereas the temp folder is returned with one.
  EXPECT_EQ(windows, At(folder_, "home/Windows"));
  EXPECT_EQ(SystemFolder(), windows);
  EXPECT_EQ(WindowsTempFolder(), windows + "/TEMP/");
  EXPECT_EQ(ModeOf(windows), 0700u);
  EXPECT_EQ(ModeOf(windows + "/TEMP"), 0700u);
}

TEST_F(WindowsFolderTest, AnOpenFolderIsMadePrivateAndAFileIsRefused) {
  std::filesystem::create_directories(folder_.Path() / "open/temp");
  ::chmod(At(folder_, "open").c_str(), 0777);
  Use(At(folder_, "open"));
  EXPECT_EQ(WindowsTempFolder(), At(folder_, "open/temp/"));  // the existing spelling
  EXPECT_EQ(ModeOf(At(folder_, "open")), 0700u);
  EXPECT_EQ(ModeOf(At(folder_, "open/temp")), 0700u);

  folder_.Write("plain", "");
  Use(At(folder_, "plain"));
  // A plain file in the folder's place gives an empty path, and the temp folder follows suit.
  EXPECT_EQ(WindowsFolder(), "");
  EXPECT_EQ(WindowsTempFolder(), "");
}

TEST(Clock, GivesTheLocalDateAndTimeWithMilliseconds) {
  const std::time_t before = std::time(nullptr);
  const LocalDateTime now = LocalNow();
  const double seconds = SecondsSinceMidnight();
  std::tm local;
  ::localtime_r(&before, &local);
  EXPECT_EQ(now.year, local.tm_year + 1900);
  EXPECT_EQ(now.month, local.tm_mon + 1);
  EXPECT_EQ(now.day, local.tm_mday);
  EXPECT_GE(now.millisecond, 0);
  EXPECT_LE(now.millisecond, 999);
  const double expected = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
  // The clock is read several times in a row, so up to two seconds may lie between the values.
  EXPECT_NEAR(seconds, expected, 2.0);
}

TEST(MemoryStatus, ComesFromMeminfo) {
  const MemoryStatus status = MemoryStatusFromMeminfo(
      "MemTotal:        1000 kB\nMemFree:          100 kB\nMemAvailable:     250 kB\n"
      "SwapTotal:        500 kB\nSwapFree:         400 kB\n");
  // Kilobytes become bytes: 1000 * 1024. The available figure comes from MemAvailable (250), not
  // MemFree (100), and the load is the remaining 750 of 1000, or 75 percent.
  EXPECT_EQ(status.totalPhysical, 1024000u);
  EXPECT_EQ(status.availablePhysical, 256000u);
  EXPECT_EQ(status.memoryLoad, 75u);
  // The page file counts memory and swap together: (1000 + 500) * 1024 in total and (250 + 400) *
  // 1024 available.
  EXPECT_EQ(status.totalPageFile, 1536000u);
  EXPECT_EQ(status.availablePageFile, 665600u);

  MemoryStatus live;
  ASSERT_TRUE(GetMemoryStatus(live));
  EXPECT_GT(live.totalPhysical, 0u);
  EXPECT_LE(live.availablePhysical, live.totalPhysical);
  EXPECT_LE(live.memoryLoad, 100u);
  EXPECT_GT(live.availableVirtual, 0u);
  EXPECT_LT(live.availableVirtual, live.totalVirtual);
}
