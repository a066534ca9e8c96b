// Optimiser mode: one computation and one AMPRES.TXT line per configuration.

#include <algorithm>
#include <charconv>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engines/kestw/tests/comma_records.h"
#include "engines/kestw/tests/rating_decks.h"
#include "testing/program_run.h"

namespace {

using kestw_test::RatingCable;
using kestw_test::RatingCase;
using velcor::testing::ProgramRequest;
using velcor::testing::ProgramResult;

// Two lead-sheathed trefoils, 0.1 m between phases, the second circuit `gap` metres on.
RatingCase TwoTrefoils(double gap) {
  RatingCase c;
  c.leadSheath = true;
  for (int circuit : {1, 2}) {
    const double x = circuit == 1 ? 0.0 : gap;
    c.cables.push_back({circuit, 'A', x, 1.0});
    c.cables.push_back({circuit, 'B', x + 0.1, 1.0});
    c.cables.push_back({circuit, 'C', x + 0.05, 0.913});
  }
  return c;
}

// One case whose installation blocks and bonding codes are the configurations'.
ProgramResult RunOptimiser(const std::vector<RatingCase>& configurations, const std::vector<int>& bonding,
                           std::map<std::string, std::string> extraFiles = {}) {
  RatingCase first = configurations.front();
  first.printLevel = 10;
  ProgramRequest request;
  request.program = "kestw";
  request.inputFiles = kestw_test::RatingDeck({first});
  std::string d2, options = std::to_string(configurations.size()) + "\r\n";
  for (size_t k = 0; k < configurations.size(); ++k) {
    d2 += kestw_test::RatingDeck({configurations[k]}).at("D2PC.TXT");
    options += std::to_string(bonding[k]) + "\r\n";
  }
  request.inputFiles["D2PC.TXT"] = d2;
  request.inputFiles["D2PCOPT.DAT"] = options;
  for (auto& [name, text] : extraFiles) request.inputFiles[name] = text;
  request.timeout = std::chrono::seconds(20);
  return velcor::testing::RunProgram(request);
}

// The same configurations as cases of an ampacity study: their circuit currents (A).
std::vector<std::vector<double>> StudyCurrents(std::vector<RatingCase> cases, const std::vector<int>& bonding) {
  for (size_t k = 0; k < cases.size(); ++k) {
    cases[k].controlItems[17] = 2;
    cases[k].designFlags[13] = bonding[k];
  }
  ProgramRequest request;
  request.program = "kestw";
  request.inputFiles = kestw_test::RatingDeck(cases);
  auto run = velcor::testing::RunProgram(request);
  EXPECT_EQ(run.exitStatus, 0) << run.standardOutput;
  std::vector<std::vector<double>> currents(cases.size());
  for (const kestw_test::Record& fields : kestw_test::CommaRecords(run.File("SRA_AMP.DAT"))) {
    const size_t caseIndex = static_cast<size_t>(std::stoi(fields.at(4))) - 1;
    const double current = std::stod(fields.at(12));
    // The first cable of each circuit: cables 1 and 4.
    if (fields.at(6) == "A  ") currents.at(caseIndex).push_back(current);
  }
  return currents;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  std::string line;
  while (std::getline(stream, line)) lines.push_back(line);
  return lines;
}

TEST(KestwOptimiser, EveryConfigurationLeavesOneLineOfCircuitCurrents) {
  const std::vector<RatingCase> configurations = {TwoTrefoils(0.3), TwoTrefoils(0.3), TwoTrefoils(1.0)};
  const std::vector<int> bonding = {1, 2, 1};
  auto run = RunOptimiser(configurations, bonding);
  ASSERT_EQ(run.exitStatus, 0) << run.standardOutput;
  const auto lines = Lines(run.File("AMPRES.TXT"));
  ASSERT_EQ(lines.size(), 3u) << run.File("AMPRES.TXT");
  const auto expected = StudyCurrents(configurations, bonding);
  for (size_t k = 0; k < lines.size(); ++k) {
    SCOPED_TRACE(k);
    ASSERT_EQ(lines[k].size(), 19u) << "two fields of 8 and their commas, then CR";
    EXPECT_EQ(lines[k][8], ',');
    EXPECT_EQ(lines[k][17], ',');
    EXPECT_EQ(lines[k][5], '.');
    ASSERT_EQ(expected[k].size(), 2u);
    EXPECT_NEAR(std::stod(lines[k].substr(0, 8)), expected[k][0], 0.5);
    EXPECT_NEAR(std::stod(lines[k].substr(9, 8)), expected[k][1], 0.5);
  }
  EXPECT_NE(lines[1], lines[0]) << "the configuration's bonding";
  EXPECT_GT(std::stod(lines[2].substr(0, 8)), std::stod(lines[0].substr(0, 8))) << "circuits farther apart carry more";
  EXPECT_EQ(run.File("BASEF.DAT"), "") << "no transient hand-over in optimiser mode";
  EXPECT_EQ(run.File("AMPSTAT.TXT"), "    0\r\n    0\r\n    0\r\n") << "each configuration rated";
}

// Each configuration's outcome in AMPSTAT.TXT, whatever the others': rated; a
// rated cable left no room by a given current beside it, or by a limit of
// 0 degC (its token current is no rating). Configurations that do not converge
// are rovalin's engine tests'.
TEST(KestwOptimiser, EveryConfigurationLeavesItsOutcome) {
  const auto placement = [](double limit, double secondLimit, double secondFraction) {
    RatingCase c;
    c.mode = 2;
    c.cables = {{1, 'A', 0.0, 1.0, limit, 1.0}, {2, 'A', 0.1, 1.0, secondLimit, secondFraction}};
    return c;
  };
  const ProgramResult run =
      RunOptimiser({placement(90.0, 300.0, 9.0), placement(90.0, 1500.0, 9.0), placement(0.0, 0.0, 1.0)}, {1, 1, 1});
  ASSERT_EQ(run.exitStatus, 0) << run.standardOutput;
  ASSERT_EQ(Lines(run.File("AMPRES.TXT")).size(), 3u);
  EXPECT_EQ(run.File("AMPSTAT.TXT"), "    0\r\n    1\r\n    1\r\n");
}

// The conductor temperatures (deg C) of the case's cables carrying the given currents.
std::vector<double> TemperaturesAt(RatingCase c, const std::vector<double>& currents) {
  c.mode = 3;
  c.controlItems[17] = 1;  // the temperatures as records
  for (size_t k = 0; k < c.cables.size(); ++k) c.cables[k].limit = currents.at(k);
  ProgramRequest request;
  request.program = "kestw";
  request.inputFiles = kestw_test::RatingDeck({c});
  const ProgramResult run = velcor::testing::RunProgram(request);
  EXPECT_EQ(run.exitStatus, 0) << run.standardOutput;
  std::vector<double> temperatures;
  for (const kestw_test::Record& fields : kestw_test::CommaRecords(run.File("SRA_TEMP.DAT")))
    temperatures.push_back(std::stod(fields.at(7)));
  return temperatures;
}

// Unequal loading, one cable deep and one shallow, circuit 1 at `fraction` of the
// reference circuit 2: whichever circuit lies deep, the cable that reaches its
// limit first sets the currents, the fractions kept, and no cable runs above its
// limit (the reference was held at its limit, and a deeper following circuit ran
// above its own).
TEST(KestwOptimiser, TheLimitingCableSetsTheCurrentsOfAPlacement) {
  const auto placement = [](bool circuitOneDeep, double fraction) {
    RatingCase c;
    c.mode = 2;
    c.cables = {{1, 'A', circuitOneDeep ? 0.0 : 0.3, circuitOneDeep ? 1.6 : 0.8, 90.0, fraction},
                {2, 'A', circuitOneDeep ? 0.3 : 0.0, circuitOneDeep ? 0.8 : 1.6}};
    return c;
  };
  for (const double fraction : {1.0, 1.1}) {
    SCOPED_TRACE(fraction);
    const std::vector<RatingCase> configurations = {placement(true, fraction), placement(false, fraction)};
    auto run = RunOptimiser(configurations, {1, 1});
    ASSERT_EQ(run.exitStatus, 0) << run.standardOutput;
    const auto lines = Lines(run.File("AMPRES.TXT"));
    ASSERT_EQ(lines.size(), 2u) << run.File("AMPRES.TXT");
    for (size_t k = 0; k < lines.size(); ++k) {
      SCOPED_TRACE(lines[k]);
      const std::vector<double> currents = {std::stod(lines[k].substr(0, 8)), std::stod(lines[k].substr(9, 8))};
      EXPECT_NEAR(currents[0], fraction * currents[1], 0.02) << "the fraction kept";
      const std::vector<double> temperatures = TemperaturesAt(configurations[k], currents);
      ASSERT_EQ(temperatures.size(), 2u);
      EXPECT_NEAR(std::max(temperatures[0], temperatures[1]), 90.0, 0.1) << "the limiting cable at its limit";
    }
  }
}

TEST(KestwOptimiser, OneConfigurationReplacesAnEarlierFileAndTheCaseGoesOn) {
  RatingCase only = TwoTrefoils(0.5);
  only.shortCircuitKind = 1;
  auto run = RunOptimiser({only}, {1}, {{"AMPRES.TXT", "OLD LINE\r\nOLD LINE\r\n"}});
  ASSERT_EQ(run.exitStatus, 0) << run.standardOutput;
  const auto lines = Lines(run.File("AMPRES.TXT"));
  ASSERT_EQ(lines.size(), 1u) << run.File("AMPRES.TXT");
  EXPECT_EQ(lines[0].find("OLD"), std::string::npos);
  EXPECT_NE(run.File("SSTATE.TAB").find("SHORT"), std::string::npos) << "the short-circuit ratings follow";
}

TEST(KestwOptimiser, AConfigurationThatEndsTheCaseLeavesFewerLines) {
  // Every configuration has the case's cable count; here the second circuit's
  // phase A joins the first circuit as its fourth cable.
  RatingCase fourPhases = TwoTrefoils(0.5);
  fourPhases.cables[3].circuit = 1;
  auto run = RunOptimiser({TwoTrefoils(0.5), fourPhases, TwoTrefoils(0.8)}, {1, 1, 1});
  EXPECT_EQ(run.exitStatus, 26024 & 0xFF);
  EXPECT_EQ(Lines(run.File("AMPRES.TXT")).size(), 1u) << run.File("AMPRES.TXT");
}


TEST(KestwOptimiser, TheEchoKeepsOnlyItsSolarAndAbsorptionLines) {
  // Trefoils in air in the sun, with an external heat source and a backfill
  // given: outside optimiser mode the echo shows all of them.
  RatingCase c = TwoTrefoils(0.5);
  c.controlItems = {{1, 1}, {5, 1}, {6, 2}, {8, -1}, {9, 2}};
  c.designFlags = {{22, 1}};
  c.heatSource = "1.0,1.5,0.2,50.0";
  c.xb = 0.6, c.yb = 0.5, c.alb = 1.0;
  ProgramRequest request;
  request.program = "kestw";
  request.inputFiles = kestw_test::RatingDeck({c});
  auto plain = velcor::testing::RunProgram(request);
  ASSERT_EQ(plain.exitStatus, 0) << plain.standardOutput;
  auto optimised = RunOptimiser({c}, {1});
  ASSERT_EQ(optimised.exitStatus, 0) << optimised.standardOutput;
  const std::string& plainReport = plain.File("SSTATE.TAB");
  const std::string& report = optimised.File("SSTATE.TAB");
  const struct {
    const char* line;
    bool inOptimiserMode;
  } lines[] = {{"GENERAL INPUT DATA", false},
               {"NUMBER OF CABLES", false},
               {"INTENSITY OF SOLAR RADIATION..........(W/M2) ,       500.00", true},
               {"JACKET(CONDUIT) ABSORPTION COEFFICIENT..(PU) ", true},
               {"EXTERNAL HEAT SOURCE DATA", false},
               {"HEAT GENERATED BY HEAT SOURCE        (W/M)  ,SPT  =         50.0", false},
               {"BACKFILL/DUCT BANK DATA", false}};
  for (const auto& l : lines) {
    EXPECT_NE(plainReport.find(l.line), std::string::npos) << l.line << "\n" << plainReport;
    EXPECT_EQ(report.find(l.line) != std::string::npos, l.inOptimiserMode) << l.line << "\n" << report;
  }
}

}  // namespace
