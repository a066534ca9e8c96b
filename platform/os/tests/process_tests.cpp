/*
 * Starts real programs and scripts and checks what reaches them, what comes back, and how they
 * end. A typical test fills a temporary folder with a script, calls Start, then Wait or Stop, and
 * only then looks at the exit code, the end signal or the files written. Other tests cover the
 * descriptors a Process owns: the end handle, the pipes, and the held files that must not leak
 * into a started program. Waits have time limits, so a hanging program makes a test fail rather
 * than block the run.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/os/error.h"
#include "platform/os/held_files.h"
#include "platform/os/process.h"
#include "platform/os/tests/test_paths.h"
#include "testing/temp_folder.h"

using namespace platform::os;
using velcor::testing::TempFolder;
using namespace std::chrono_literals;

namespace {

// A process that is gone, or only a zombie waiting for a parent that is not us.
bool ProcessGone(int pid) {
  // The line starts with the process id, the name in parentheses and the state letter. Splitting
  // at blanks works for a name without blanks, such as (sleep). If the process no longer exists,
  // the file cannot be opened and the first extraction fails.
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string pidText, name, state;
  return !(stat >> pidText >> name >> state) || state == "Z";
}

}  // namespace

TEST(Process, RunsABatchFileWithItsArgumentsAsTheyAreInItsWorkingFolder) {
  TempFolder folder;
  // The script writes a bar after each argument, so the empty last one stays visible: "x;y|" is
  // followed by one more bar.
  folder.Write("run/kestw.bat",
               "printf '%s|' \"$@\" > args.txt\n"
               "pwd > where.txt\n"
               "exit 3\n");
  Process process;
  ASSERT_TRUE(process.Start({"KESTW.BAT", {"a b", "$(touch injected)", "x;y", ""}, At(folder, "RUN"), true}));
  ASSERT_TRUE(process.Wait(10s));
  EXPECT_FALSE(process.IsRunning());
  EXPECT_EQ(process.ExitCode(), 3);
  // An end signal of 0 goes with a normal exit.
  EXPECT_EQ(process.EndSignal(), 0);
  EXPECT_EQ(folder.Read("run/args.txt"), "a b|$(touch injected)|x;y||");
  EXPECT_EQ(folder.Read("run/where.txt"), At(folder, "run") + "\n");
  // This file would exist if a shell had evaluated the argument instead of passing it on as text.
  EXPECT_FALSE(std::filesystem::exists(folder / "run/injected"));
}

TEST(Process, WritesTheStandardOutputOfAHiddenProgramIntoItsOutputFile) {
  TempFolder folder;
  folder.Write("run/fc.bat", "echo first\necho second\necho oops >&2\n");
  // The old content is longer than the new output, so a file that was not emptied first would keep
  // its tail.
  folder.Write("run/out.txt", "an older and longer content\n");
  Process process;
  // The relative name is resolved in the program's working folder, not in that of the test.
  process.SetOutputFile("out.txt");
  ASSERT_TRUE(process.Start({"fc.bat", {}, At(folder, "run"), true}));
  ASSERT_TRUE(process.Wait(10s));
  EXPECT_EQ(folder.Read("run/out.txt"), "first\nsecond\n");
  // And with its errors, in the order written, as "> out.txt 2>&1" gives.
  process.SetOutputFile("out.txt", true);
  // A Process whose program has ended can be started again.
  ASSERT_TRUE(process.Start({"fc.bat", {}, At(folder, "run"), true}));
  ASSERT_TRUE(process.Wait(10s));
  EXPECT_EQ(folder.Read("run/out.txt"), "first\nsecond\noops\n");
}

TEST(Process, StartsAWindowsProgramNameWithoutItsExtension) {
  TempFolder folder;
  // Exit code 7 proves that -k arrived; without it the script would end with the failed
  // comparison's status 1.
  folder.Write("rovalin", "#!/bin/sh\n[ \"$1\" = -k ] && exit 7\n");
  std::filesystem::permissions(folder / "rovalin", std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
  Process process;
  ASSERT_TRUE(process.Start({"ROVALIN.EXE", {"-k"}, folder.Path().string(), true}));
  ASSERT_TRUE(process.Wait(10s));
  EXPECT_EQ(process.ExitCode(), 7);
}

TEST(Process, KeepsOnlyEightBitsOfAnExitStatus) {
  // 300 is 256 + 44, and the low eight bits leave 44.
  const std::pair<const char*, int> cases[] = {{"exit 0", 0}, {"exit 255", 255}, {"exit 300", 44}};
  for (const auto& [script, code] : cases) {
    Process process;
    ASSERT_TRUE(process.Start({"sh", {"-c", script}, "", true}));
    ASSERT_TRUE(process.Wait(10s));
    EXPECT_EQ(process.ExitCode(), code) << script;
  }
}

TEST(Process, StopEndsAHangingProgramAndWhatItStartedWithinItsTimeOut) {
  TempFolder folder;
  // Renamed into place, so the test never reads the file half-written.
  folder.Write("hang.bat", "sleep 30 &\necho $! > child.tmp\nmv child.tmp child.pid\nwait\n");
  Process process;
  ASSERT_TRUE(process.Start({At(folder, "hang.bat"), {}, folder.Path().string(), true}));
  // Waits up to 5 seconds (500 times 10 ms) for the script to report the process id of its
  // background sleep.
  for (int i = 0; i < 500 && !std::filesystem::exists(folder / "child.pid"); ++i) std::this_thread::sleep_for(10ms);
  const int child = std::stoi(folder.Read("child.pid"));

  const auto start = std::chrono::steady_clock::now();
  // A wait that runs out leaves the program running and can be followed by Stop.
  EXPECT_FALSE(process.Wait(200ms));
  EXPECT_EQ(LastError(), kWaitTimeout);
  EXPECT_TRUE(process.IsRunning());
  ASSERT_TRUE(process.Stop(2s));
  // Counted from before the wait: 0.2 seconds of waiting plus at most 2 for Stop leaves some slack
  // below 3.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
  EXPECT_FALSE(process.IsRunning());
  // A program ended by a signal has no exit code. SIGTERM as the end signal shows that the script
  // did not have to be killed with SIGKILL.
  EXPECT_FALSE(process.ExitCode().has_value());
  EXPECT_EQ(process.EndSignal(), SIGTERM);
  // The sleep is the script's child, not ours, so waitpid cannot be used on it. It is looked up in
  // /proc for up to 2 seconds.
  for (int i = 0; i < 200 && !ProcessGone(child); ++i) std::this_thread::sleep_for(10ms);
  EXPECT_TRUE(ProcessGone(child));
}

// The end handle wakes a waiter when the program ends, not before; a moved
// Process takes it along.
TEST(Process, EndHandleBecomesReadableWhenTheProgramEnds) {
  Process started;
  ASSERT_TRUE(started.Start({"sleep", {"30"}, "", true}));
  Process process = std::move(started);
  // The moved-from object gives up the handle, so the descriptor has one owner.
  EXPECT_EQ(started.EndHandle(), -1);
  ASSERT_GE(process.EndHandle(), 0);
  pollfd watch{process.EndHandle(), POLLIN, 0};
  EXPECT_EQ(::poll(&watch, 1, 100), 0) << "readable while the program runs";
  ASSERT_TRUE(process.Stop(2s));
  watch.revents = 0;
  EXPECT_EQ(::poll(&watch, 1, 5000), 1);
  EXPECT_TRUE(watch.revents & POLLIN);
  EXPECT_FALSE(process.IsRunning());
}

TEST(Process, AHiddenProgramHasNoConsoleInput) {
  Process process;
  ASSERT_TRUE(process.Start({"cat", {}, "", true}));  // would wait for input forever with one
  EXPECT_TRUE(process.Wait(10s));
  // Code 0 means cat met an end of file at once; with a closed descriptor as input it would report
  // an error.
  EXPECT_EQ(process.ExitCode(), 0);
}

TEST(Process, DoesNotKeepTheHeldFilesOfItsStarter) {
  TempFolder folder;
  HeldFile held = HeldFile::Hold(At(folder, "JOE.USR"), HoldMode::CreateEmpty);
  ASSERT_TRUE(held);
  Process process;
  // The sleep outlives the release below. Had it inherited the descriptor of the held file, the
  // file would still count as held.
  ASSERT_TRUE(process.Start({"sleep", {"30"}, "", true}));
  held.Release();
  EXPECT_FALSE(IsFileHeld(At(folder, "JOE.USR")));
  EXPECT_TRUE(process.Stop(2s));
}

TEST(Process, ReportsAProgramThatCannotStart) {
  TempFolder folder;
  // A missing program and a missing working folder give different codes, though sh itself exists
  // in the last case.
  const std::tuple<ProcessStart, int> cases[] = {
      {{"missing.bat", {}, folder.Path().string(), true}, kFileNotFound},
      {{"no-such-program-here", {}, "", true}, kFileNotFound},
      {{"sh", {}, At(folder, "missing"), true}, kPathNotFound},
  };
  for (const auto& [start, code] : cases) {
    Process process;
    EXPECT_FALSE(process.Start(start)) << start.program;
    EXPECT_EQ(LastError(), code) << start.program;
    EXPECT_FALSE(process.IsStarted());
  }
}

TEST(Process, PipesCarryAProgramsInputAndOutputUntilItsInputEnds) {
  Process process;
  process.SetPipes(true);
  ASSERT_TRUE(process.Start({"/bin/cat", {}, "", true}));
  ASSERT_GE(process.InputHandle(), 0);
  ASSERT_GE(process.OutputHandle(), 0);
  const std::string line = "folder one\n";
  ASSERT_EQ(::write(process.InputHandle(), line.data(), line.size()), static_cast<ssize_t>(line.size()));
  std::string echoed;
  char buffer[64];
  // A read from a pipe may return part of the line, so the pieces are collected until its full
  // length is there.
  while (echoed.size() < line.size()) {
    const ssize_t got = ::read(process.OutputHandle(), buffer, sizeof buffer);
    ASSERT_GT(got, 0);
    echoed.append(buffer, static_cast<std::size_t>(got));
  }
  EXPECT_EQ(echoed, line);
  EXPECT_TRUE(process.IsRunning());
  // The input ends with the handle's close; the program then ends.
  Process moved = std::move(process);
  // The pipe ends moved along with the Process. Closing the input gives cat its end of file, while
  // the output stays open for reading.
  moved.CloseInput();
  EXPECT_EQ(moved.InputHandle(), -1);
  ASSERT_TRUE(moved.Wait(10s));
  EXPECT_EQ(moved.ExitCode(), 0);
  // Reading 0 bytes is the end of the stream: no process holds the write end open any longer.
  EXPECT_EQ(::read(moved.OutputHandle(), buffer, sizeof buffer), 0);
}
