#include <gtest/gtest.h>

#include <QWidget>
#include <cstdlib>
#include <string>
#include <vector>

#include "libs/vessomir/command_line.h"
#include "libs/vessomir/message_box_style.h"
#include "libs/vessomir/program_launcher.h"
#include "libs/vessomir/tests/toolbox_fixture.h"
#include "platform/os/ini_file.h"
#include "testing/temp_folder.h"

namespace vessomir::testing {
namespace {

TEST(CommandLine, SplitsByTheWindowsRules) {
  struct Case {
    const char* line;
    std::vector<std::string> arguments;
  } cases[] = {
      {"prog a  b\tc", {"prog", "a", "b", "c"}},
      {"prog \"two words\" x", {"prog", "two words", "x"}},
      {"C:\\dir\\prog \\\\server", {"C:\\dir\\prog", "\\\\server"}},
      {"a\\\"b \"c\\\\\" d", {"a\"b", "c\\", "d"}},
      {"\"say \"\"hi\"\"\" \"\"", {"say \"hi\"", ""}},
      {"  ", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.arguments) << c.line;
}

class ProgramLauncherTest : public ToolboxTest {
 protected:
  ProgramLauncherTest() { ::setenv("VELCOR_WINDOWS_FOLDER", (folder_.Path() / "Windows").c_str(), 1); }
  ~ProgramLauncherTest() override { ::unsetenv("VELCOR_WINDOWS_FOLDER"); }

  velcor::testing::TempFolder folder_;
  StartRecord record_{0, 0, 0};
};

TEST_F(ProgramLauncherTest, AnotherExtensionIsNoProgram) {
  EXPECT_EQ(ExecApp(nullptr, "x.com", "x.com", &record_), kExecNotAProgram);
  EXPECT_EQ(answerer_.Count(), 0u);
}

TEST_F(ProgramLauncherTest, AProgramNamedUnderProgramsStarts) {
  ASSERT_TRUE(platform::os::WriteIniString("win.ini", "programs", "NOSUCHPROGRAM.EXE", "/bin/true"));
  EXPECT_EQ(ExecApp(nullptr, "nosuchprogram", "nosuchprogram -x", &record_), kExecStarted);
  EXPECT_GT(record_.processId, 0u);
  EXPECT_EQ(answerer_.Count(), 0u);
}

TEST_F(ProgramLauncherTest, AProgramOnItsPathStartsWithoutItsExtension) {
  EXPECT_EQ(ExecApp(nullptr, "/bin/true.exe", "true", &record_), kExecStarted);
  EXPECT_GT(record_.processId, 0u);
}

TEST_F(ProgramLauncherTest, NoToBrowsingLeavesItNotStarted) {
  QWidget owner;
  answerer_.Answer(IDNO);
  EXPECT_EQ(ExecApp(&owner, "c:\\tools\\nosuchprogram.exe", "", &record_), kExecNotStarted);
  ASSERT_EQ(answerer_.Count(), 1u);
  EXPECT_EQ(answerer_.Last().text, "The application could not be found. Do you want to browse for it?");
  EXPECT_EQ(answerer_.Last().caption, "NOSUCHPROGRAM.EXE");
  EXPECT_EQ(answerer_.Last().buttons, platform::ui::MessageButtons::YesNo);
  EXPECT_EQ(answerer_.Last().owner, &owner);
  EXPECT_EQ(record_.processId, 0u);
}

TEST(ProgramWindows, FindWinAndIsAppRunningSeeThisProgramsWindows) {
  auto* window = new QWidget;
  window->setWindowTitle("Velcor - study 12");
  EXPECT_EQ(FindWin(nullptr, "study 12"), window);
  EXPECT_EQ(FindWin(nullptr, "Study 12"), nullptr);  // letter case counts
  WindowRecord record{window, WindowThreadId()};
  EXPECT_EQ(IsAppRunning(&record), 1);
  record.threadId += 1;
  EXPECT_EQ(IsAppRunning(&record), 0);
  record.threadId -= 1;
  delete window;
  EXPECT_EQ(IsAppRunning(&record), 0);
  EXPECT_EQ(FindWin(nullptr, "study 12"), nullptr);
}

}  // namespace
}  // namespace vessomir::testing
