// Load steps: a case whose cable type asks for them is computed once per
// installation block, up to the largest count and the end of the installation input.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engines/kestw/tests/comma_records.h"
#include "engines/kestw/tests/rating_decks.h"
#include "testing/program_run.h"

namespace {

using kestw_test::CommaRecords;
using kestw_test::RatingCase;

// One cable at each block's depth; the type asks for `steps` load steps.
velcor::testing::ProgramResult RunSteps(int study, int steps, const std::vector<double>& depths,
                                        const std::string& titles = "") {
  // Builds the deck from a case at the first depth, then replaces its installation input with one
  // block per depth. The list must not be empty, because front() on an empty vector is undefined.
  RatingCase c;
  c.controlItems = {{17, study}, {18, 5}, {19, 9}};
  c.designFlags = {{28, steps}};
  c.cables = {{1, 'A', 0.0, depths.front()}};
  velcor::testing::ProgramRequest request;
  request.program = "kestw";
  request.inputFiles = kestw_test::RatingDeck({c});
  std::string d2;
  for (double depth : depths) {
    RatingCase block = c;
    block.cables[0].y = depth;
    // Only the installation text of each one-block deck is kept; the other inputs stay single, so
    // the step count and the number of blocks can differ.
    d2 += kestw_test::RatingDeck({block}).at("D2PC.TXT");
  }
  request.inputFiles["D2PC.TXT"] = d2;
  if (!titles.empty()) request.inputFiles["D8P.TXT"] = titles;
  return velcor::testing::RunProgram(request);
}

TEST(KestwLoadSteps, EveryStepRatesItsOwnInstallationBlock) {
  auto run = RunSteps(2, 3, {1.0, 1.5, 2.0});
  ASSERT_EQ(run.exitStatus, 0) << run.standardOutput;
  const auto records = CommaRecords(run.File("SRA_AMP.DAT"));
  ASSERT_EQ(records.size(), 3u) << run.File("SRA_AMP.DAT");
  // Field 12 has to fall from record to record as the depth goes 1.0, 1.5, 2.0, which also shows
  // that the blocks are taken in order.
  EXPECT_GT(std::stod(records[0][12]), std::stod(records[1][12])) << "deeper cables carry less";
  EXPECT_GT(std::stod(records[1][12]), std::stod(records[2][12]));
}

TEST(KestwLoadSteps, TheStepsEndWithTheInstallationInput) {
  // Three steps are asked for but only two blocks are given, so the count of records must follow
  // the blocks.
  auto run = RunSteps(2, 3, {1.0, 1.5});
  ASSERT_EQ(run.exitStatus, 0) << run.standardOutput << run.standardError;
  EXPECT_EQ(CommaRecords(run.File("SRA_AMP.DAT")).size(), 2u);
  EXPECT_EQ(run.standardError, "");
}

TEST(KestwLoadSteps, ATemperatureStudyReadsEachStepsTitlesAndIdentifier) {
  // Each step brings a title line, whose first seven characters are its identifier, and a line of
  // three values.
  const std::string titles = "STUDY\r\n      1CASE\r\n0,0,0\r\n      5STEP TWO\r\nTAG20,TAG10,TAG30\r\n";
  auto run = RunSteps(1, 2, {1.0, 1.5}, titles);
  ASSERT_EQ(run.exitStatus, 0) << run.standardOutput;
  const auto records = CommaRecords(run.File("SRA_TEMP.DAT"));
  ASSERT_EQ(records.size(), 2u) << run.File("SRA_TEMP.DAT");
  EXPECT_EQ(records[0][4], "      1");
  EXPECT_EQ(records[1][4], "      5");
}

}  // namespace
