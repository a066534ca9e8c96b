/*
 * Runs fc on small files placed in the run's folder and checks its exit status and output, CR LF
 * line ends included.
 */
#include <gtest/gtest.h>

#include "testing/program_run.h"

namespace {

using velcor::testing::ProgramRequest;
using velcor::testing::RunProgram;

velcor::testing::ProgramResult RunFc(std::vector<std::string> arguments, std::map<std::string, std::string> files) {
  ProgramRequest request;
  request.program = "fc";
  request.arguments = std::move(arguments);
  request.inputFiles = std::move(files);
  return RunProgram(request);
}

TEST(FileComparison, EqualFilesSayNoDifferenceOnTheSecondLine) {
  // The files differ in their line ends alone, which fc strips before it compares.
  const auto result = RunFc({"a.out", "b.out"}, {{"a.out", "1,2\r\n3,4\r\n"}, {"b.out", "1,2\n3,4\n"}});
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.standardOutput, "Comparing files a.out and b.out\r\nFC: no differences encountered\r\n\r\n");
}

TEST(FileComparison, DifferingRunsAreShownFromBothFiles) {
  const auto result =
      RunFc({"a.out", "b.out"}, {{"a.out", "same\nold 1\nold 2\nsame\n"}, {"b.out", "same\nnew 1\nnew 2\nsame\nextra\n"}});
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.standardOutput,
            "Comparing files a.out and b.out\r\n"
            "***** a.out\r\nold 1\r\nold 2\r\n***** b.out\r\nnew 1\r\nnew 2\r\n*****\r\n\r\n"
            "***** a.out\r\n***** b.out\r\nextra\r\n*****\r\n\r\n");
}

TEST(FileComparison, AMissingFileEndsWithStatus2) {
  const auto result = RunFc({"a.out", "missing.out"}, {{"a.out", "x\n"}});
  EXPECT_EQ(result.exitStatus, 2);
  // fc stops before comparing when a file cannot be read, so it must not report equality.
  EXPECT_EQ(result.standardOutput.find("no diff"), std::string::npos);
}

}  // namespace
