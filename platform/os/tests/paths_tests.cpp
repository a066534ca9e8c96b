/*
 * Covers the translation of Windows-style paths and patterns to a file system that tells letter
 * case apart. The NativePath tests need such a file system, as one of them creates two names that
 * differ in case alone. The search tests build on the same case-blind matching and also fix the
 * order of results and the error left behind when nothing is found.
 */
#include <gtest/gtest.h>

#include "platform/os/error.h"
#include "platform/os/paths.h"
#include "testing/temp_folder.h"

using namespace platform::os;
using velcor::testing::TempFolder;

TEST(NativePath, FindsExistingEntriesWhateverTheLetterCaseAndReadsBackslashAsSeparator) {
  TempFolder folder;
  folder.Write("Data/SSTATE.WRN", "    0\r\n");
  const std::string root = folder.Path().string();

  EXPECT_EQ(NativePath(root + "/data/SState.wrn"), root + "/Data/SSTATE.WRN");
  EXPECT_EQ(NativePath(root + "\\DATA\\sstate.WRN"), root + "/Data/SSTATE.WRN");
  // Missing names keep the spelling given, below an existing folder found by case.
  EXPECT_EQ(NativePath(root + "/data/New/Out.txt"), root + "/Data/New/Out.txt");
  // A trailing backslash survives as a single slash.
  EXPECT_EQ(NativePath(root + "\\DATA\\"), root + "/Data/");
}

TEST(NativePath, PrefersTheExactSpellingWhenSeveralExist) {
  TempFolder folder;
  folder.Write("a.dbf", "lower");
  folder.Write("A.DBF", "upper");
  const std::string root = folder.Path().string();
  EXPECT_EQ(NativePath(root + "/A.DBF"), root + "/A.DBF");
  EXPECT_EQ(NativePath(root + "/a.dbf"), root + "/a.dbf");
  // Neither file is spelled A.dbf, so byte order decides: 'A' is 0x41 and 'a' is 0x61, which puts
  // A.DBF first.
  EXPECT_EQ(NativePath(root + "/A.dbf"), root + "/A.DBF");  // first in byte order
}

// An empty path stays empty, because adding a separator would turn it into the root folder.
// Surplus separators at the end shrink to one.
TEST(AddTrailingSeparator, KeepsExactlyOne) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""}, {"/data", "/data/"}, {"/data/", "/data/"}, {"/data//", "/data/"},
      {"C:\\Velcor\\", "C:/Velcor/"}, {"/", "/"}, {"work", "work/"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(AddTrailingSeparator(in), out) << in;
}

// As on Windows, "*.*" also matches a name without a dot, such as README. The dot in
// "CABLES_RECNO_12.*" keeps record 123 from passing for record 12.
TEST(MatchesWildcard, FollowsWindowsPatternsIgnoringCase) {
  struct Case {
    const char* name;
    const char* pattern;
    bool match;
  } cases[] = {
      {"JOE.usr", "*.USR", true},        {"JOE.USR.bak", "*.USR", false},
      {"SYNC_CABLES.JOE", "SYNC_CABLES.*", true}, {"SYNC_CABLESX.JOE", "SYNC_CABLES.*", false},
      {"CABLES_RECNO_12.ANN", "CABLES_RECNO_12.*", true}, {"CABLES_RECNO_123.ANN", "CABLES_RECNO_12.*", false},
      {"README", "*.*", true},           {"a.b", "?.?", true},
      {"ab.b", "?.?", false},            {"", "*", true},
  };
  for (const auto& c : cases) EXPECT_EQ(MatchesWildcard(c.name, c.pattern), c.match) << c.name << " ~ " << c.pattern;
}

TEST(FindEntries, ListsMatchingEntriesSortedAndTellsFoldersApart) {
  TempFolder folder;
  folder.Write("bob.USR", "BOB");
  folder.Write("ANN.usr", "ANN");
  folder.Write("ANN.LOK", "ANN");
  folder.Write("OLD.USR/keep", "a folder named like a presence file");
  const std::string root = folder.Path().string();

  // The order ignores letter case: by bytes, OLD.USR would come before bob.USR.
  auto entries = FindEntries(root + "\\*.USR");
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].name, "ANN.usr");
  EXPECT_EQ(entries[1].name, "bob.USR");
  EXPECT_EQ(entries[2].name, "OLD.USR");
  EXPECT_TRUE(entries[2].isFolder);
  // FindFiles leaves out the folder OLD.USR, which FindEntries reports with isFolder set.
  EXPECT_EQ(FindFiles(root + "/*.usr"), (std::vector<std::string>{"ANN.usr", "bob.USR"}));

  EXPECT_TRUE(FindEntries(root + "/missing/*.*").empty());
  EXPECT_EQ(LastError(), kFileNotFound);
}

TEST(ExecutablePath, NamesTheRunningProgramsFile) {
  const std::string path = ExecutablePath();
  // The expected name is that of the test binary, so renaming the build target breaks this check.
  EXPECT_EQ(FileNamePart(path), "platform_os_tests");
  EXPECT_EQ(path.front(), '/');
}
