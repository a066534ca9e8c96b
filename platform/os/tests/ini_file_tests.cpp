/*
 * Pins down how INI values are found, trimmed and converted, what a write changes in the file, and
 * where a bare file name is looked up. Reading and writing start from the same sample text, and
 * the write test compares the whole resulting file, so a change to an unrelated line shows too.
 * The last test redirects the Windows folder into a temporary one through an environment variable.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/os/ini_file.h"
#include "platform/os/tests/test_paths.h"
#include "testing/temp_folder.h"

using namespace platform::os;
using velcor::testing::TempFolder;

namespace {

// The first section ends its lines with CRLF, the second with a bare LF. File1 has blanks around
// the equals sign and after its value.
const char* const kProfile =
    "; settings\r\n"
    "[Files_opened]\r\n"
    "File1 = C:\\Velcor\\a.rpt \r\n"
    "Quoted=\"  spaced  \"\r\n"
    "\r\n"
    "[UDManager]\n"
    "Count=42abc\n"
    "Negative=-7\n"
    "Word=abc\n"
    "Empty=\n";

}  // namespace

TEST(IniFile, ReadsWithProfileSemantics) {
  TempFolder folder;
  folder.Write("tool.ini", kProfile);
  const std::string file = At(folder, "TOOL.INI");
  // Section and key match in a different letter case, and the blanks around the value are dropped.
  // Quotes, as in the next check, keep the blanks inside them and are removed themselves.
  EXPECT_EQ(ReadIniString(file, "files_OPENED", "file1", "none"), "C:\\Velcor\\a.rpt");
  EXPECT_EQ(ReadIniString(file, "Files_opened", "Quoted", ""), "  spaced  ");
  EXPECT_EQ(ReadIniString(file, "Files_opened", "Count", "none"), "none");  // another section's key
  EXPECT_EQ(ReadIniString(file, "Missing", "File1", "none"), "none");
  EXPECT_EQ(ReadIniString(At(folder, "missing.ini"), "Files_opened", "File1", "none"), "none");

  // Leading digits count, so 42abc gives 42, and text without digits gives 0. An empty value is
  // treated like a missing key and gives the default 5.
  const std::pair<const char*, int> integers[] = {
      {"Count", 42}, {"Negative", -7}, {"Word", 0}, {"Empty", 5}, {"Missing", 5}};
  for (const auto& [key, expected] : integers) EXPECT_EQ(ReadIniInteger(file, "UDManager", key, 5), expected) << key;
}

TEST(IniFile, WritesInPlaceKeepingEveryOtherLine) {
  TempFolder folder;
  folder.Write("tool.ini", kProfile);
  const std::string file = At(folder, "tool.ini");
  // The replaced line keeps the file's own spelling File1 but loses the blanks around the equals
  // sign. File2 goes in after the last filled line of its section, ahead of the blank line, and
  // the unknown section is appended after a blank line. The LF lines come out with CRLF.
  ASSERT_TRUE(WriteIniString(file, "FILES_OPENED", "FILE1", "b.rpt"));
  ASSERT_TRUE(WriteIniString(file, "Files_opened", "File2", "c.rpt"));
  ASSERT_TRUE(WriteIniString(file, "programs", "notepad.exe", "/usr/bin/true"));
  folder.Write("readonly.ini", "[a]\r\nb=1\r\n");
  std::filesystem::permissions(folder / "readonly.ini", std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  EXPECT_FALSE(WriteIniString(At(folder, "readonly.ini"), "a", "b", "2"));
  EXPECT_EQ(folder.Read("readonly.ini"), "[a]\r\nb=1\r\n");
  EXPECT_EQ(folder.Read("tool.ini"),
            "; settings\r\n"
            "[Files_opened]\r\n"
            "File1=b.rpt\r\n"
            "Quoted=\"  spaced  \"\r\n"
            "File2=c.rpt\r\n"
            "\r\n"
            "[UDManager]\r\n"
            "Count=42abc\r\n"
            "Negative=-7\r\n"
            "Word=abc\r\n"
            "Empty=\r\n"
            "\r\n"
            "[programs]\r\n"
            "notepad.exe=/usr/bin/true\r\n");
}

TEST(IniFile, ABareFileNameLiesInTheWindowsFolder) {
  TempFolder folder;
  ::setenv("VELCOR_WINDOWS_FOLDER", At(folder, "Windows").c_str(), 1);
  EXPECT_EQ(IniFilePath("win.ini"), At(folder, "Windows/win.ini"));
  ASSERT_TRUE(WriteIniString("win.ini", "programs", "vdiff32.exe", "meld"));
  EXPECT_EQ(ReadIniString("WIN.INI", "programs", "vdiff32.exe", ""), "meld");
  EXPECT_EQ(folder.Read("Windows/win.ini"), "[programs]\r\nvdiff32.exe=meld\r\n");
  ::unsetenv("VELCOR_WINDOWS_FOLDER");
}
