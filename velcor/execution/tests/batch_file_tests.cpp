// The shipped batch files, run as the engine-run window runs them.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "platform/os/process.h"
#include "testing/program_run.h"
#include "testing/temp_folder.h"
#include "velcor/execution/engine_console_output.h"

using namespace velcor::execution;
using velcor::testing::TempFolder;

// The shipped batch file runs the engine beside it with both of its output
// streams in the console-output file of the current folder.
TEST(ShippedBatchFileTest, KestwBatSendsTheEngineConsoleIntoKestWrtErr) {
  TempFolder run;
  platform::os::Process process;
  platform::os::ProcessStart start;
  start.program = velcor::testing::ProgramPath("kestw.bat").string();
  start.workingFolder = run.Path().string();
  ASSERT_TRUE(process.Start(start));
  ASSERT_TRUE(process.Wait(std::chrono::seconds(30)));
  ASSERT_TRUE(std::filesystem::exists(run / "KestWrt.err"));
  EXPECT_NE(run.Read("KestWrt.err").find(kCalculationInProgressLine), std::string::npos);
}

// The transient batch file runs both engines beside it, each with both of its
// output streams in its own console file.
TEST(ShippedBatchFileTest, LornwBatRunsKestwThenLornwIntoTheirConsoleFiles) {
  TempFolder program;
  TempFolder run;
  std::filesystem::copy_file(velcor::testing::ProgramPath("lornw.bat"), program / "lornw.bat");
  for (const char* engine : {"kestw", "lornw"}) {
    program.Write(engine, std::string("#!/bin/sh\necho ") + engine + " out\necho " + engine + " err >&2\n" +
                              "ls > " + engine + ".seen\n");
    std::filesystem::permissions(program / engine, std::filesystem::perms::owner_all);
  }
  platform::os::Process process;
  platform::os::ProcessStart start;
  start.program = (program / "lornw.bat").string();
  start.workingFolder = run.Path().string();
  ASSERT_TRUE(process.Start(start));
  ASSERT_TRUE(process.Wait(std::chrono::seconds(10)));
  EXPECT_EQ(run.Read("KestWrt.err"), "kestw out\nkestw err\n");
  EXPECT_EQ(run.Read("LornWrt.err"), "lornw out\nlornw err\n");
  // The transient engine starts after the steady-state engine has finished.
  EXPECT_NE(run.Read("lornw.seen").find("kestw.seen"), std::string::npos);
}
