// The optimiser beside the real steady-state engine: every kept placement is
// rated, and the ratings come back sorted as the calculation kind says.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engines/kestw/tests/rating_decks.h"
#include "tools/rovalin/tests/rovalin_decks.h"

namespace {

using namespace rovalin::testing;

// One circuit of three single-core cables without metallic layers, one
// cable to a duct of the top row.
std::map<std::string, std::string> OneCircuitDeck(int kind) {
  kestw_test::RatingCase c;
  c.printLevel = kind;
  c.designFlags[4] = 3;  // no placement changes the bonding
  c.cables = {{1, 'A', -0.2, 1.0}, {1, 'B', 0.0, 1.0}, {1, 'C', 0.2, 1.0}};
  std::map<std::string, std::string> files = kestw_test::RatingDeck({c});
  files["D2PCOPT.TXT"] = Lines({kBank[0], kBank[1], ""});
  return files;
}

// The circuit's current (A) when the engine rates the cables as an ordinary study.
double RatingAlone(const std::vector<kestw_test::RatingCable>& cables) {
  kestw_test::RatingCase c;
  c.designFlags[4] = 3;
  c.controlItems[17] = 2;
  c.cables = cables;
  ProgramRequest request;
  request.program = "kestw";
  request.inputFiles = kestw_test::RatingDeck({c});
  const ProgramResult run = velcor::testing::RunProgram(request);
  EXPECT_EQ(run.exitStatus, 0) << run.standardOutput;
  const std::vector<std::string> fields = velcor::testing::CommaFields(run.File("SRA_AMP.DAT"));
  return fields.size() > 12 ? std::stod(fields.at(12)) : 0.0;
}

double Ampacity(const std::string& line) { return std::stod(line.substr(0, line.find(','))); }

TEST(RovalinWithTheEngine, EveryKeptPlacementIsRatedAndSorted) {
  velcor::testing::TempFolder folder{"rovalin-kestw"};
  for (const char* program : {"rovalin", "kestw"})
    std::filesystem::copy_file(velcor::testing::ProgramPath(program), folder.Path() / program);

  ProgramRequest dry;
  dry.program = folder.Path() / "rovalin";
  dry.arguments = {"-k", "-d"};
  dry.environment["QT_QPA_PLATFORM"] = "offscreen";
  dry.inputFiles = OneCircuitDeck(11);
  const ProgramResult listed = velcor::testing::RunProgram(dry);
  ASSERT_EQ(listed.exitStatus, 0) << listed.standardOutput;

  ProgramRequest request = dry;
  request.arguments = {"-k"};
  request.timeout = std::chrono::seconds(60);
  const ProgramResult rated = velcor::testing::RunProgram(request);
  ASSERT_EQ(rated.exitStatus, 0) << rated.standardOutput << rated.standardError;
  const std::vector<std::string> lines = ResultLines(rated);
  ASSERT_EQ(lines.size(), ResultLines(listed).size());  // every kept configuration
  ASSERT_GT(lines.size(), 1u);
  for (const std::string& line : lines) EXPECT_GT(Ampacity(line), 100.0) << line;
  // Kind 11 puts the highest rating first.
  EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end(),
                             [](const std::string& a, const std::string& b) { return Ampacity(a) > Ampacity(b); }));
  // Three cables side by side at the top rate worse than spread over both rows.
  EXPECT_GT(Ampacity(lines.front()), Ampacity(lines.back()));
  EXPECT_EQ(rated.File("D2PC.TXT"), OneCircuitDeck(11).at("D2PC.TXT"));

  // The best line, "1,1, 1,3, 2,1": the engine rates that placement alone the same.
  ASSERT_EQ(lines.front().substr(lines.front().find(',')), ", 1,1, 1,3, 2,1, 1");
  EXPECT_NEAR(Ampacity(lines.front()), RatingAlone({{1, 'A', -0.2, 1.0}, {1, 'B', 0.2, 1.0}, {1, 'C', -0.2, 1.3}}),
              0.5);  // the study's record holds whole amperes
}

}  // namespace
