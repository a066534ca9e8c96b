// The per-user work folder: its creation for one user and its refresh from the program folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>

#include "platform/ui/message_answerer.h"
#include "testing/program_run.h"
#include "testing/temp_folder.h"
#include "velcor/core/program_folder.h"
#include "velcor/execution/deck_file.h"
#include "velcor/execwindow/work_folder.h"

namespace velcor::execwindow {
namespace {

namespace fs = std::filesystem;

// SetUp writes these names into a temporary program folder, and the later checks walk the same
// list, so a name added here is both supplied and expected in the user's folder.
const char* const kProgramFiles[] = {"kestw",     "lornw",       "kestw.bat", "pelvora", "libq7rova.so",
                                     "rovalin",   "STUDCAB.DBF", "FLAGS",     "lornw.bat", "DFLT1MT.DAT",
                                     "sorvik",    "QuomLogo.jpg", "Logo.jpg"};

// Points the process-wide program folder at a temporary one for each test and puts the earlier
// value back afterwards, so that tests running later in the same process do not inherit it.
class WorkFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = core::ProgramFolder();
    core::SetProgramFolder(QString::fromStdString(program_.Path().string() + "/"));
    // Each file holds "new " plus its own name, so a test can tell a copy taken from the program
    // folder from text it wrote into the work folder itself.
    for (const char* name : kProgramFiles) program_.Write(name, std::string("new ") + name);
  }
  void TearDown() override { core::SetProgramFolder(previous_); }

  // The empty file is a marker: with it in the program folder PrepareWorkFolder gives the user a
  // folder of their own, without it the program folder itself comes back.
  void MakeCommon() { program_.Write("COMMONEX.SRV", ""); }
  // Shifts the time relative to the file's present one, so the order of two files written moments
  // apart does not hang on the clock's resolution.
  static void Age(const fs::path& path, std::chrono::hours by) {
    fs::last_write_time(path, fs::last_write_time(path) - by);
  }

  velcor::testing::TempFolder program_;
  platform::ui::MessageAnswerer messages_;
  QString previous_;
};

TEST_F(WorkFolder, WithoutCommonInstallationEverythingStaysInTheProgramFolder) {
  EXPECT_EQ(PrepareWorkFolder("ANNA").toStdString(), program_.Path().string() + "/");
  EXPECT_FALSE(fs::exists(program_ / "ANNA"));
}

TEST_F(WorkFolder, IsCreatedForItsUserOnly) {
  MakeCommon();
  const QString folder = PrepareWorkFolder("ANNA");
  EXPECT_EQ(folder.toStdString(), (program_ / "ANNA").string() + "/");
  struct stat info {};
  ASSERT_EQ(::stat((program_ / "ANNA").c_str(), &info), 0);
  // The mask drops the file type bits that stat returns along with the permissions: a directory's
  // 040700 becomes 0700, full access for the owner and none for group or others.
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  // An open folder of ours is closed to others again.
  fs::permissions(program_ / "ANNA", fs::perms::all);
  PrepareWorkFolder("ANNA");
  ASSERT_EQ(::stat((program_ / "ANNA").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(WorkFolder, RefusesALinkOrAPathInPlaceOfTheFolder) {
  MakeCommon();
  velcor::testing::TempFolder elsewhere;
  // The link leads to a real directory, so a check that follows links would take it for a proper
  // work folder.
  fs::create_directory_symlink(elsewhere.Path(), program_ / "ANNA");
  EXPECT_THROW(PrepareWorkFolder("ANNA"), execution::DeckFileError);
  EXPECT_THROW(PrepareWorkFolder("../ANNA"), execution::DeckFileError);
}

TEST_F(WorkFolder, RefreshKeepsNewerWorkCopiesAndTheSeededDefaults) {
  MakeCommon();
  const QString folder = PrepareWorkFolder("ANNA");
  const fs::path work = program_ / "ANNA";
  velcor::testing::WriteFileBytes(work / "kestw", "mine");         // newer than the program's
  velcor::testing::WriteFileBytes(work / "DFLT1MT.DAT", "deck");   // older, but only seeded
  velcor::testing::WriteFileBytes(work / "lornw", "old lornw");    // older: replaced
  // Two days older than the program's copy, so age alone would have it replaced like lornw; the
  // file stays because it is already there.
  Age(work / "DFLT1MT.DAT", std::chrono::hours(48));
  Age(work / "lornw", std::chrono::hours(48));
  Age(program_ / "kestw", std::chrono::hours(48));
  // Read and execute only, so a copy that took over the source's mode unchanged would fail the
  // write check below.
  fs::permissions(program_ / "kestw.bat", fs::perms::owner_read | fs::perms::owner_exec);

  CopyEnginesToWorkDir(folder);

  EXPECT_EQ(velcor::testing::ReadFileBytes(work / "kestw"), "mine");
  EXPECT_EQ(velcor::testing::ReadFileBytes(work / "DFLT1MT.DAT"), "deck");
  EXPECT_EQ(velcor::testing::ReadFileBytes(work / "lornw"), "new lornw");
  EXPECT_EQ(velcor::testing::ReadFileBytes(work / "Logo.jpg"), "new Logo.jpg");
  // The copy is writable, so the next refresh can replace it.
  EXPECT_NE(fs::status(work / "kestw.bat").permissions() & fs::perms::owner_write, fs::perms::none);
  EXPECT_EQ(messages_.Count(), 0u);
}

// What the build lays out as the program folder is what an installation ships:
// a user of a common installation gets every file without an error box.
TEST(ShippedProgramFolder, HoldsEveryFileAUsersFolderTakes) {
  const fs::path built = velcor::testing::ProgramPath("kestw").parent_path();
  velcor::testing::TempFolder work;
  // This test runs without the fixture, so it saves and restores the program folder itself, before
  // the checks.
  const QString previous = core::ProgramFolder();
  core::SetProgramFolder(QString::fromStdString(built.string() + "/"));
  platform::ui::MessageAnswerer messages;
  CopyEnginesToWorkDir(QString::fromStdString(work.Path().string() + "/"));
  core::SetProgramFolder(previous);
  // Each box becomes a failure with its own text, which names the trouble instead of giving just a
  // count.
  for (const auto& box : messages.Messages()) ADD_FAILURE() << box.text.toStdString();
  for (const char* name : kProgramFiles) EXPECT_TRUE(fs::exists(work / name)) << name;
}

TEST_F(WorkFolder, AMissingProgramFileIsReportedOnceAndTheRestIsCopied) {
  MakeCommon();
  fs::remove(program_ / "Logo.jpg");
  const QString folder = PrepareWorkFolder("ANNA");
  CopyEnginesToWorkDir(folder);
  // One box over both calls together; the assertion stops the test here if there is none, as the
  // checks below read the last message.
  ASSERT_EQ(messages_.Count(), 1u);
  EXPECT_EQ(messages_.Last().number, 1335);
  EXPECT_TRUE(messages_.Last().text.contains(QString::fromStdString((program_ / "Logo.jpg").string())));
  EXPECT_TRUE(messages_.Last().text.contains(folder + "Logo.jpg"));
  for (const char* name : kProgramFiles) {
    if (std::string(name) == "Logo.jpg") continue;
    EXPECT_TRUE(fs::exists(program_ / "ANNA" / name)) << name;
  }
}

}  // namespace
}  // namespace velcor::execwindow
