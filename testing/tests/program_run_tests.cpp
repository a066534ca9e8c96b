/*
 * Runs small programs through RunProgram and checks what comes back: exit status, signal, both
 * outputs and the files left behind. Most tests drive the probe, which takes its steps as
 * arguments and runs them in order. The last test runs ctest instead, in the mode that lists tests
 * without starting them.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "testing/program_run.h"

using namespace velcor::testing;
using namespace std::chrono_literals;

namespace {

ProgramRequest Probe(std::vector<std::string> steps) {
  ProgramRequest request;
  request.program = HARNESS_PROBE;
  request.arguments = std::move(steps);
  return request;
}

}  // namespace

TEST(ProgramRun, RunsInAFreshFolderWithItsInputsAndReturnsWhatItLeft) {
  // The probe opens its input by bare name, so it must start in the folder that holds it. The exit
  // step comes last because it ends the probe at once.
  auto request = Probe({"copy", "D1PC.TXT", "OUT.TXT", "print", "done", "eprint", "warn", "exit", "3"});
  request.inputFiles["D1PC.TXT"] = "1,2,3\r\n";
  auto run = RunProgram(request);
  EXPECT_EQ(run.exitStatus, 3);
  EXPECT_FALSE(run.timedOut);
  EXPECT_EQ(run.standardOutput, "done\n");
  EXPECT_EQ(run.standardError, "warn\n");
  EXPECT_EQ(run.File("OUT.TXT"), "1,2,3\r\n");  // bytes kept exactly, CR LF included
  EXPECT_TRUE(run.HasFile("D1PC.TXT"));
  EXPECT_EQ(run.files.size(), 2u);
}

TEST(ProgramRun, EachRunGetsItsOwnFolderRemovedWithTheResult) {
  std::filesystem::path first;
  {
    auto a = RunProgram(Probe({"print", "a"}));
    auto b = RunProgram(Probe({"print", "b"}));
    // A copy, as the path is still needed after the block ends and takes both results with it.
    first = a.folder->Path();
    EXPECT_NE(first, b.folder->Path());
    EXPECT_TRUE(std::filesystem::exists(first));
  }
  EXPECT_FALSE(std::filesystem::exists(first));
}

TEST(ProgramRun, TimeOutEndsAHangingProgram) {
  auto request = Probe({"sleep", "30000"});
  request.timeout = 300ms;
  auto start = std::chrono::steady_clock::now();
  auto run = RunProgram(request);
  EXPECT_TRUE(run.timedOut);
  // A program ended by a signal has no exit status of its own: -1 takes its place and the signal
  // tells the cause.
  EXPECT_EQ(run.exitStatus, -1);
  EXPECT_EQ(run.signal, SIGKILL);
  // Far below the 30 s sleep, so waiting for the probe to finish would fail here, yet well above
  // the 300 ms limit for a slow machine.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

TEST(ProgramRun, ReportsASignalAndAMissingProgram) {
  auto crashed = RunProgram(Probe({"crash"}));
  EXPECT_EQ(crashed.exitStatus, -1);
  EXPECT_EQ(crashed.signal, SIGSEGV);

  ProgramRequest missing;
  missing.program = "/nonexistent/program";
  // A program that cannot be started shows as status 127, as in a shell.
  EXPECT_EQ(RunProgram(missing).exitStatus, 127);
}

TEST(ProgramRun, PassesEnvironmentAndResolvesNamesInTheProgramFolder) {
  auto request = Probe({"env", "VELCOR_PROBE"});
  request.environment["VELCOR_PROBE"] = "x y";
  EXPECT_EQ(RunProgram(request).standardOutput, "x y\n");
  EXPECT_EQ(ProgramPath("kestw"), std::filesystem::path(VELCOR_PROGRAM_DIR) / "kestw");
}

// The labels are what lets a developer run a fast subset; check that ctest sees them.
TEST(TestLabels, CTestSelectsTestsByLabel) {
  ProgramRequest request;
  request.program = CTEST_COMMAND;
  request.arguments = {"--test-dir", VELCOR_BINARY_DIR, "-N", "-L", "gui"};
  auto gui = RunProgram(request);
  ASSERT_EQ(gui.exitStatus, 0) << gui.standardError;
  EXPECT_NE(gui.standardOutput.find("QtMain."), std::string::npos);
  // Without this check a label filter that let every test through would pass.
  EXPECT_EQ(gui.standardOutput.find("ProgramRun."), std::string::npos);

  request.arguments = {"--test-dir", VELCOR_BINARY_DIR, "-N", "-L", "engine"};
  auto engine = RunProgram(request);
  EXPECT_NE(engine.standardOutput.find("ProgramRun."), std::string::npos);
  EXPECT_EQ(engine.standardOutput.find("QtMain."), std::string::npos);
}
