/*
 * Exercises a registry kept in a file: typed values, key and value order, deletion, the choice of
 * file, foreign content, and several processes writing at once. Results are often read back
 * through a second Registry object on the same file, which shows that writes reach the disk and
 * are not just kept in memory. Failed reads are told apart by LastError, taken directly after the
 * call. Keys are given as backslash-separated paths and come into being with the first value
 * written below them.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/os/error.h"
#include "platform/os/registry.h"
#include "platform/os/tests/test_paths.h"
#include "testing/temp_folder.h"

using namespace platform::os;
using velcor::testing::TempFolder;

namespace {

using Names = std::vector<std::string>;

}  // namespace

TEST(Registry, KeepsTypedValuesAndTheDefaultValueOfEachKey) {
  TempFolder folder;
  Registry registry(At(folder, "config/registry"));
  // The empty value name stands for the key's default value, which is separate from the named
  // values beside it.
  ASSERT_TRUE(registry.WriteString("Software\\Quom\\Velcor\\Path", "", "/data/velcor/"));
  ASSERT_TRUE(registry.WriteString("Software\\Quom\\Velcor\\Path", "12/13/26", "/opt/velcor/"));
  // Above the largest signed 32-bit number, so a detour through int would show as -2.
  ASSERT_TRUE(registry.WriteDWord("Software\\Quom\\Lumera", "Ranking", 0xfffffffe));
  // Zero, quote, percent, line feed and 0xff would be damaged by storage that treated the bytes as
  // plain text.
  const std::vector<std::uint8_t> bytes{0, 1, '%', '\'', ' ', '\n', 0xff};
  ASSERT_TRUE(registry.WriteBinary("Software\\Quom\\Lumera", "Scale", bytes));

  // Another object on the same file sees everything; names ignore letter case.
  Registry reader(At(folder, "CONFIG/registry"));
  EXPECT_EQ(reader.ReadString("SOFTWARE\\quom\\velcor\\path", ""), "/data/velcor/");
  EXPECT_EQ(reader.ReadString("Software\\Quom\\Velcor\\Path", "12/13/26"), "/opt/velcor/");
  EXPECT_EQ(reader.ReadDWord("Software\\Quom\\Lumera", "RANKING"), 0xfffffffeu);
  EXPECT_EQ(reader.ReadBinary("Software\\Quom\\Lumera", "Scale"), bytes);

  // A string's size includes its terminating null: "/data/velcor/" has 13 characters and reports
  // 14.
  const std::tuple<const char*, const char*, RegistryType, std::uint32_t> infos[] = {
      {"Software\\Quom\\Velcor\\Path", "", RegistryType::String, 14},
      {"Software\\Quom\\Lumera", "Ranking", RegistryType::DWord, 4},
      {"Software\\Quom\\Lumera", "Scale", RegistryType::Binary, 7},
  };
  for (const auto& [key, name, type, size] : infos) {
    auto info = reader.QueryValue(key, name);
    ASSERT_TRUE(info) << name;
    EXPECT_EQ(info->type, type) << name;
    EXPECT_EQ(info->size, size) << name;
  }

  // A value of another type, a missing value and a missing key are not read.
  EXPECT_FALSE(reader.ReadString("Software\\Quom\\Lumera", "Ranking"));
  // A value of the wrong type is refused, not converted, and has its own code, distinct from that
  // of a missing value.
  EXPECT_EQ(LastError(), kDatatypeMismatch);
  EXPECT_FALSE(reader.ReadString("Software\\Quom\\Lumera", "Missing"));
  EXPECT_EQ(LastError(), kFileNotFound);
  EXPECT_FALSE(reader.ReadDWord("Software\\Quom\\Nothing", ""));
  EXPECT_FALSE(reader.QueryValue("Software\\Quom\\Lumera", ""));  // the default value was never set

  struct stat info;
  ASSERT_EQ(::stat(At(folder, "config/registry").c_str(), &info), 0);
  // The file is readable and writable by its owner alone, whatever the umask would have allowed.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(Registry, ListsValuesAndSubkeysInTheOrderTheyWereWritten) {
  TempFolder folder;
  Registry registry(At(folder, "registry"));
  const char* key = "Software\\Quom\\Velcor\\Search";
  // Each value holds its own name as data. The slash in "m/n" is an ordinary character, since the
  // backslash alone separates keys.
  for (const char* name : {"Zeta", "alpha", "", "m/n"}) ASSERT_TRUE(registry.WriteString(key, name, name));
  ASSERT_TRUE(registry.WriteString(key, "ALPHA", "again"));  // rewriting keeps the place and first spelling
  EXPECT_EQ(registry.ValueNames(key), (Names{"Zeta", "alpha", "", "m/n"}));
  EXPECT_EQ(registry.ReadString(key, "alpha"), "again");

  ASSERT_TRUE(registry.CreateKey("Software\\Quom\\Lumera\\Logon\\User ID"));
  // Backslashes at the start and the end are ignored, so this key becomes a sibling of User ID.
  ASSERT_TRUE(registry.CreateKey("\\Software\\Quom\\Lumera\\Logon\\Password\\"));
  ASSERT_TRUE(registry.CreateKey("Software\\quom\\ServerLocationPath"));
  // "quom" fell into the existing Quom instead of making a second key. Velcor comes first because
  // the value writes above created it.
  EXPECT_EQ(registry.SubkeyNames("Software\\Quom"), (Names{"Velcor", "Lumera", "ServerLocationPath"}));
  EXPECT_EQ(registry.SubkeyNames("Software\\Quom\\Lumera\\Logon"), (Names{"User ID", "Password"}));
  // The empty path names the root, above the top-level keys.
  EXPECT_EQ(registry.SubkeyNames(""), (Names{"Software"}));
  EXPECT_TRUE(registry.KeyExists("software\\QUOM\\lumera"));

  ASSERT_TRUE(registry.DeleteValue(key, "Zeta"));
  ASSERT_TRUE(registry.WriteString(key, "Zeta", "back"));  // a deleted value comes back last
  EXPECT_EQ(registry.ValueNames(key), (Names{"alpha", "", "m/n", "Zeta"}));
  EXPECT_FALSE(registry.DeleteValue(key, "Zeta2"));
  EXPECT_EQ(LastError(), kFileNotFound);

  // Deleting a key takes its subkeys along, here Logon with User ID and Password. A second
  // deletion fails because the key is gone.
  ASSERT_TRUE(registry.DeleteKey("Software\\Quom\\Lumera"));
  EXPECT_FALSE(registry.KeyExists("Software\\Quom\\Lumera\\Logon\\Password"));
  EXPECT_EQ(registry.SubkeyNames("Software\\Quom"), (Names{"Velcor", "ServerLocationPath"}));
  EXPECT_FALSE(registry.DeleteKey("Software\\Quom\\Lumera"));
}

TEST(Registry, TheCurrentUsersFileCanBePointedElsewhere) {
  TempFolder folder;
  ::setenv("VELCOR_REGISTRY_FILE", At(folder, "second/registry").c_str(), 1);
  // The variable is read during construction; it is removed right afterwards, and the object keeps
  // its path.
  Registry registry;
  ::unsetenv("VELCOR_REGISTRY_FILE");
  EXPECT_EQ(registry.FilePath(), At(folder, "second/registry"));
  ASSERT_TRUE(registry.WriteString("Software\\Quom", "UserID", "JOE"));
  EXPECT_EQ(Registry(At(folder, "second/registry")).ReadString("Software\\Quom", "UserID"), "JOE");
}

TEST(Registry, LeavesAFileItCannotReadAlone) {
  TempFolder folder;
  folder.Write("registry", "something else\n");
  Registry registry(At(folder, "registry"));
  // Content that is not a registry makes both writing and reading fail. Starting afresh here would
  // wipe out a file that may belong to something else.
  EXPECT_FALSE(registry.WriteString("Software", "x", "y"));
  EXPECT_FALSE(registry.ReadString("Software", "x"));
  EXPECT_EQ(folder.Read("registry"), "something else\n");
}

TEST(Registry, ProgramsWritingAtOnceLoseNothing) {
  TempFolder folder;
  const std::string file = At(folder, "registry");
  const int writers = 3, valuesEach = 25;
  std::vector<pid_t> children;
  for (int writer = 0; writer < writers; ++writer) {
    pid_t pid = ::fork();
    if (pid == 0) {
      // Opened after the fork, so the writers have no object or descriptor of the registry in
      // common and meet only at the file.
      Registry registry(file);
      bool ok = true;
      for (int i = 0; i < valuesEach; ++i) {
        // The write stands before "&& ok", so an earlier failure does not skip the remaining
        // writes but is still remembered.
        ok = registry.WriteDWord("Software\\Quom\\Shared", "w" + std::to_string(writer) + "/" + std::to_string(i),
                                 static_cast<std::uint32_t>(i)) && ok;
      }
      ::_exit(ok ? 0 : 1);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  Registry registry(file);
  // 3 writers with 25 values each make 75 names. A writer that saved an outdated copy of the file
  // would drop values of the others and lower the count.
  EXPECT_EQ(registry.ValueNames("Software\\Quom\\Shared").size(), static_cast<size_t>(writers * valuesEach));
  for (int writer = 0; writer < writers; ++writer) {
    // 24 is the last index of each writer.
    EXPECT_EQ(registry.ReadDWord("Software\\Quom\\Shared", "w" + std::to_string(writer) + "/24"), 24u);
  }
}
