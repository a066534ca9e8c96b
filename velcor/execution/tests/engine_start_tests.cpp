/*
 * Checks how an engine run is prepared and how its console output is judged, without starting a
 * process. A run choice becomes an EngineCommand, which is then turned into a process start for a
 * given run folder. The fixture makes a fresh temporary folder the program folder, and marker
 * files written there change the outcome, so a test must write them before the call it checks. The
 * other tests cover the choice of run folder, the removal of old output and the optimizer's start.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "testing/temp_folder.h"
#include "velcor/core/program_folder.h"
#include "velcor/execution/engine_console_output.h"
#include "velcor/execution/engine_start.h"

using namespace velcor::execution;
using velcor::testing::TempFolder;

namespace {

QString Text(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

// Builds console text of count lines, each ended by eol: the digits 1 to 9, then the progress line
// as the tenth, then "Error 11" and so on. With count 9 the progress line is absent.
std::string ConsoleLines(int count, const char* eol = "\r\n") {
  std::string text;
  for (int line = 1; line <= count && line < 10; ++line) text += std::to_string(line) + eol;
  if (count >= 10) text += std::string(kCalculationInProgressLine) + eol;
  for (int line = 11; line <= count; ++line) text += "Error " + std::to_string(line) + eol;
  return text;
}

}  // namespace

// The line count matters as much as the text: an eleventh line means failure even when it is
// empty. Reported lines start at the tenth, so nine lines report one empty string, and a wrong
// tenth line is reported as it stands.
TEST(EngineConsoleOutputTest, SucceedsOnlyWithTenLinesEndingInTheProgressLine) {
  struct Case {
    const char* name;
    std::string contents;
    bool succeeded;
    QStringList reported;
  };
  const Case cases[] = {
      {"ten lines, CR LF", ConsoleLines(10), true, {kCalculationInProgressLine}},
      {"ten lines, LF", ConsoleLines(10, "\n"), true, {kCalculationInProgressLine}},
      {"ten lines, no final line end", ConsoleLines(10).substr(0, ConsoleLines(10).size() - 2), true,
       {kCalculationInProgressLine}},
      {"an eleventh line", ConsoleLines(11), false, {kCalculationInProgressLine, "Error 11"}},
      {"an empty eleventh line", ConsoleLines(10) + "\r\n", false, {kCalculationInProgressLine, ""}},
      {"nine lines", ConsoleLines(9), false, {""}},
      {"another tenth line", ConsoleLines(9) + "Bad command or file name\r\n", false, {"Bad command or file name"}},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    // All cases use the same file name, so each one replaces the text of the case before.
    folder.Write("KestWrt.err", c.contents);
    const ConsoleOutputCheck check = CheckConsoleOutput(Text(folder / "KestWrt.err"));
    EXPECT_TRUE(check.opened) << c.name;
    EXPECT_EQ(check.succeeded, c.succeeded) << c.name;
    EXPECT_EQ(check.reportedLines, c.reported) << c.name;
  }
  // Found whatever the letter case of its name; a missing file is a failure.
  folder.Write("KestWrt.err", ConsoleLines(10));
  // The file on disk is KestWrt.err, so on a case-sensitive file system this passes only if the
  // check searches the folder for the name.
  EXPECT_TRUE(CheckConsoleOutput(Text(folder / "kestwrt.err")).succeeded);
  std::filesystem::remove(folder / "KestWrt.err");
  EXPECT_FALSE(CheckConsoleOutput(Text(folder / "KestWrt.err")).opened);
}

class EngineStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The trailing slash is part of the value, because the expected paths below are formed by
    // appending file names directly.
    programFolder_ = Text(program_.Path()) + "/";
    velcor::core::SetProgramFolder(programFolder_);
  }

  TempFolder program_;
  TempFolder runDirectory_;
  QString programFolder_;
};

// Each case is checked twice: as the command line text and as the process start made from it. The
// two differ on purpose, since the text names command.com while the process runs /bin/sh or the
// batch file itself.
TEST_F(EngineStartTest, CommandLinesAndArgumentVectors) {
  const QString qaFolder = Text(runDirectory_.Path()) + "/";
  struct Case {
    const char* name;
    bool useCmd;
    EngineRunChoice choice;
    QString commandLine;
    bool throughShell;
    bool shown;
  };
  // Comparing rows shows what each part of the choice does. The first flag picks lornw over kestw,
  // a run directory adds full paths and the program folder as argument, a false third flag with a
  // run directory adds "qa" to the batch name, and the fourth flag turns /c into /k and shows the
  // window.
  const Case cases[] = {
      {"steady state", false, {false, {}, true, false}, "command.com /c kestw.bat", true, false},
      {"transient", false, {true, {}, true, false}, "command.com /c lornw.bat", true, false},
      {"USE_CMD.OK", true, {false, {}, true, false}, "kestw.bat", false, false},
      {"USE_CMD.OK, transient", true, {true, {}, true, false}, "lornw.bat", false, false},
      {"debug", false, {false, {}, true, true}, "command.com /k kestw.bat", true, true},
      {"debug with USE_CMD.OK", true, {false, {}, true, true}, "kestw.bat", false, true},
      {"quality assurance", false, {false, qaFolder, false, false},
       "command.com /c " + programFolder_ + "kestwqa.bat " + programFolder_, true, false},
      {"run directory with a result window", false, {false, qaFolder, true, false},
       "command.com /c " + programFolder_ + "kestw.bat " + programFolder_, true, false},
      {"quality assurance, transient", true, {true, qaFolder, false, false},
       programFolder_ + "lornwqa.bat " + programFolder_, false, false},
  };
  for (const Case& c : cases) {
    // The folder lives through the whole loop, so the marker must be removed again for cases
    // without it. Removing a file that does not exist is no error.
    if (c.useCmd)
      program_.Write("USE_CMD.OK", "");
    else
      std::filesystem::remove(program_ / "USE_CMD.OK");
    const EngineCommand command = BuildEngineCommand(c.choice);
    EXPECT_EQ(command.CommandLine(), c.commandLine) << c.name;

    const QString runFolder = c.choice.runDirectory.isEmpty() ? programFolder_ : c.choice.runDirectory;
    const platform::os::ProcessStart start = command.ProcessStart(runFolder);
    // No run folder holds a batch file here: the program folder's is run.
    const std::string batch = (programFolder_ + command.batchFile.section('/', -1)).toStdString();
    std::vector<std::string> arguments;
    if (c.throughShell) {
      EXPECT_EQ(start.program, "/bin/sh") << c.name;
      arguments.push_back(batch);
    } else {
      EXPECT_EQ(start.program, batch) << c.name;
    }
    // Matches the command line: the program folder is passed on only when the run has its own
    // directory.
    if (!c.choice.runDirectory.isEmpty()) arguments.push_back(programFolder_.toStdString());
    EXPECT_EQ(start.arguments, arguments) << c.name;
    EXPECT_EQ(start.workingFolder, runFolder.toStdString()) << c.name;
    EXPECT_EQ(start.hidden, !c.shown) << c.name;
  }
}

// The lookup ignores letter case but returns the name as spelled on disk, KESTW.BAT. It is
// repeated at each ProcessStart call, so the same command falls back to the program folder once
// the run folder's file is gone.
TEST_F(EngineStartTest, BatchFileOfTheRunFolderComesFirst) {
  program_.Write("kestw.bat", "");
  runDirectory_.Write("KESTW.BAT", "");
  const QString runFolder = Text(runDirectory_.Path()) + "/";
  EngineCommand command = BuildEngineCommand({});
  // The batch file is the first argument because no USE_CMD.OK exists here and the start goes
  // through the shell.
  EXPECT_EQ(command.ProcessStart(runFolder).arguments.front(), (runFolder + "KESTW.BAT").toStdString());
  std::filesystem::remove(runDirectory_ / "KESTW.BAT");
  EXPECT_EQ(command.ProcessStart(runFolder).arguments.front(), (programFolder_ + "kestw.bat").toStdString());
}

// COMMONEX.SRV in the program folder marks the common installation. Without it the user name has
// no effect; with it "JDOE" becomes a subfolder. An explicit run directory wins in both cases and
// gets a trailing slash.
TEST_F(EngineStartTest, RunFolderIsTheUsersFolderInACommonInstallation) {
  EXPECT_EQ(EngineRunFolder({}, "JDOE"), programFolder_);
  EXPECT_EQ(EngineRunFolder(Text(runDirectory_.Path()), "JDOE"), Text(runDirectory_.Path()) + "/");
  program_.Write("COMMONEX.SRV", "");
  EXPECT_EQ(EngineRunFolder({}, "JDOE"), programFolder_ + "JDOE/");
  EXPECT_EQ(EngineRunFolder(Text(runDirectory_.Path()), "JDOE"), Text(runDirectory_.Path()) + "/");
}

TEST_F(EngineStartTest, OldOutputIsDeletedAndNothingElse) {
  // Upper, lower and mixed case spellings are used so that deletion is also checked against names
  // that differ in case.
  const char* old[] = {"KestWrt.err", "LornWrt.err", "SSTATE.TAB", "Trans.tab", "XMLREPORT_SUMMARY.TXT",
                       "XMLREPORT_KEST.TXT", "xmlreport_lorn.txt"};
  for (const char* name : old) program_.Write(name, "old");
  // Shares its stem with SSTATE.TAB but must survive, so deletion has to go by the full name.
  program_.Write("SSTATE.WRN", "0");
  DeleteEngineOutputFiles(programFolder_);
  for (const char* name : old) EXPECT_FALSE(std::filesystem::exists(program_ / name)) << name;
  EXPECT_TRUE(std::filesystem::exists(program_ / "SSTATE.WRN"));
  DeleteEngineOutputFiles(programFolder_);  // nothing left to delete: no error
}

// The folder passed in becomes only the working folder; the executable is still taken from the
// program folder. It starts directly, without a shell, and its window is shown.
TEST_F(EngineStartTest, OptimizerRunsFromTheProgramFolderWithItsSwitch) {
  const platform::os::ProcessStart start = OptimizerStart(Text(runDirectory_.Path()) + "/");
  EXPECT_EQ(start.program, (programFolder_ + "rovalin.exe").toStdString());
  EXPECT_EQ(start.arguments, std::vector<std::string>{"-k"});
  EXPECT_EQ(start.workingFolder, Text(runDirectory_.Path()).toStdString() + "/");
  EXPECT_FALSE(start.hidden);
}
