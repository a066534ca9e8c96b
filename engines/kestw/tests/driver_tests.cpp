#include <gtest/gtest.h>

#include <regex>

#include "engines/kestw/steady_state_driver.h"
#include "engines/kestw/tests/engine_test_folder.h"
#include "engines/kestw/steady_state_run.h"

using namespace engines::kestw;

class DriverTest : public EngineFolderTest {};

// The transient option and the network-study mode come from the cases' control
// record; set here as a case would leave them.
TEST_F(DriverTest, ATransientOptionKeepsTheHandOverFileAndANetworkStudyAddsTheEndLines) {
  folder_.Write("D4PC.TXT", "0,0\r\n");
  run.CONTROL_FLAGS[kIcTransientOption] = 3;
  run.CONTROL_FLAGS[kIcNetworkStudy] = 1;
  ::testing::internal::CaptureStdout();
  RUN_STEADY_STATE_ENGINE(run);
  std::string console = ::testing::internal::GetCapturedStdout();

  EXPECT_EQ(FileText("BASEF.DAT"), "           0\r\n");
  std::regex twelveLines(
      R"(([^\r\n]*\r\n){10} Ending calculation at: \d{4}-\d\d-\d\d  \d\d:\d\d:\d\d:\d{3}\r\nElapsed Time: +\d+\.\d{3}  seconds\r\n)");
  EXPECT_TRUE(std::regex_match(console, twelveLines)) << console;
  EXPECT_EQ(console.substr(console.rfind("Elapsed Time:")).size(), std::string("Elapsed Time:").size() + 10 + 9 + 2);
}
