// Short-circuit ratings printed by kestw after a case's steady-state results.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engines/kestw/tests/rating_run.h"

using kestw_test::RatingCable;
using kestw_test::RatingCase;
using kestw_test::RunRating;

namespace {

std::string Padded(const std::string& label) { return label + std::string(60 - label.size(), ' '); }

// The short-circuit sections of a report, one per case, from the empty line
// before the heading to the last line of the ratings.
std::vector<std::vector<std::string>> ShortCircuitSections(const std::string& report) {
  std::vector<std::vector<std::string>> sections;
  std::istringstream lines(report);
  std::string line;
  bool inside = false;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == "        RESULTS OF SHORT CIRCUIT CALCULATIONS") {
      sections.push_back({"", line});
      inside = true;
      continue;
    }
    if (!inside) continue;
    const bool ours = line.find("SHORT CIRCUIT") != std::string::npos || line.find("CABLE NO.") != std::string::npos;
    if (line.empty() && sections.back().size() == 2) {
      sections.back().push_back(line);
    } else if (ours) {
      sections.back().push_back(line);
    } else {
      inside = false;
    }
  }
  return sections;
}

// One 240 mm2 copper XLPE cable type in a PE jacket; flag 29 chooses the element.
RatingCase ShortCircuitCase(int kind, double time, int element, const std::vector<RatingCable>& cables, bool leadSheath = false) {
  RatingCase c;
  c.shortCircuitKind = kind;
  c.shortCircuitTime = time;
  c.designFlags = {{29, element}};
  c.leadSheath = leadSheath;
  c.cables = cables;
  return c;
}

// The one cable's kind-1 lines of a report of one case, rated to 250 deg C:
// its initial temperature, adiabatic and permissible currents as printed.
void ExpectOneCableRatedTo(const std::string& report, const std::string& initial, const std::string& adiabatic,
                           const std::string& permissible) {
  const auto sections = ShortCircuitSections(report);
  ASSERT_EQ(sections.size(), 1u);
  ASSERT_EQ(sections[0].size(), 9u);
  EXPECT_EQ(sections[0][5], Padded("   INITIAL SHORT CIRCUIT TEMPERATURE") + " " + initial);
  EXPECT_EQ(sections[0][6], Padded("   FINAL SHORT CIRCUIT TEMPERATURE") + "    250. C ");
  EXPECT_EQ(sections[0][7], Padded("     ADIABATIC SHORT CIRCUIT CURRENT") + adiabatic);
  EXPECT_EQ(sections[0][8], Padded("     PERMISSIBLE (NON ADIABATIC) SHORT CIRCUIT CURRENT") + permissible);
}

}  // namespace

TEST(KestwShortCircuit, TemperatureForTimeGivesThreeLinesPerCable) {
  // Two cables rated at 90 deg C; 25 kA for 1.5 s. Cable 1 starts from its
  // computed temperature, cable 2 from a given 70 deg C. By IEC 60949:
  // K = 225.67, eps = 1.01660, theta_f = (theta_i + 234.5) exp((I / eps)^2 t / (K S)^2) - 234.5.
  RatingCable first{1, 'A', -0.15, 1.0, 90.0};
  first.scValue = 25000;
  RatingCable second{2, 'A', 0.15, 1.0, 90.0};
  second.scStart = 70;
  second.scValue = 25000;
  auto run = RunRating({ShortCircuitCase(2, 1.5, 1, {first, second})});
  ASSERT_EQ(run.exitStatus, 0) << run.standardOutput;
  const auto sections = ShortCircuitSections(run.File("SSTATE.TAB"));
  ASSERT_EQ(sections.size(), 1u);
  const std::vector<std::string> expected = {
      "",
      "        RESULTS OF SHORT CIRCUIT CALCULATIONS",
      "",
      Padded("    CALCULATE SHORT CIRCUIT TEMPERATURE FOR TIME =") + "   1.500 s ",
      "                  CABLE NO.   1",
      Padded("   INITIAL SHORT CIRCUIT TEMPERATURE") + "     90. C ",
      Padded("   GIVEN SHORT CIRCUIT CURRENT") + "  25000. A ",
      Padded("   FINAL SHORT CIRCUIT TEMPERATURE") + "    208. C ",  // 207.60
      "                  CABLE NO.   2",
      Padded("   INITIAL SHORT CIRCUIT TEMPERATURE") + "     70. C ",
      Padded("   GIVEN SHORT CIRCUIT CURRENT") + "  25000. A ",
      Padded("   FINAL SHORT CIRCUIT TEMPERATURE") + "    180. C ",  // 180.35
  };
  EXPECT_EQ(sections[0], expected);
  EXPECT_EQ(run.File("SSTATE.WRN"), "    0\r\n");
}

TEST(KestwShortCircuit, CurrentForTimeOfASheathAndAMissingElement) {
  // Lead sheath 41 mm x 2 mm (S = 245.04 mm2, K = 41.157) in XLPE and PE:
  // from a given 60 deg C to the limit 250 deg C in 1 s, eps = 1.11921.
  RatingCable given{1, 'A', -0.15, 1.0, 90.0};
  given.scStart = 60;
  RatingCable computed{2, 'A', 0.15, 1.0, 90.0};
  computed.scValue = 200;  // final temperature given; initial from the steady state
  RatingCable noTapes{1, 'A', 0.0, 1.0, 90.0};
  noTapes.scValue = 200;
  auto run = RunRating({ShortCircuitCase(1, 1.0, 3, {given, computed}, true), ShortCircuitCase(1, 1.0, 4, {noTapes})});
  ASSERT_EQ(run.exitStatus, 0) << run.standardOutput;
  const auto sections = ShortCircuitSections(run.File("SSTATE.TAB"));
  ASSERT_EQ(sections.size(), 2u);
  const auto& sheath = sections[0];
  ASSERT_EQ(sheath.size(), 14u);
  EXPECT_EQ(sheath[3], Padded("    CALCULATE SHORT CIRCUIT CURRENT FOR TIME =") + "   1.000 s ");
  EXPECT_EQ(sheath[5], Padded("   INITIAL SHORT CIRCUIT TEMPERATURE") + "     60. C ");
  EXPECT_EQ(sheath[6], Padded("   FINAL SHORT CIRCUIT TEMPERATURE") + "    250. C ");
  EXPECT_EQ(sheath[7], Padded("     ADIABATIC SHORT CIRCUIT CURRENT") + "   7159. A ");
  EXPECT_EQ(sheath[8], Padded("     PERMISSIBLE (NON ADIABATIC) SHORT CIRCUIT CURRENT") + "   8013. A ");
  // Cable 2 starts from its sheath's steady-state temperature, below the conductor's 90.
  EXPECT_EQ(sheath[10].substr(0, 60), Padded("   INITIAL SHORT CIRCUIT TEMPERATURE"));
  const double start = std::stod(sheath[10].substr(60, 8));
  EXPECT_GT(start, 40);
  EXPECT_LT(start, 90);
  EXPECT_EQ(sheath[11], Padded("   FINAL SHORT CIRCUIT TEMPERATURE") + "    200. C ");

  // A type without tapes: the code and the console line; the cable has no lines, the run goes on.
  EXPECT_EQ(sections[1].back(), "                  CABLE NO.   1");
  EXPECT_EQ(run.File("SSTATE.WRN"), "41002\r\n");
  EXPECT_NE(run.standardOutput.find("  NO TAPE PRESENT BUT REQUESTED\r\n"), std::string::npos);
}

TEST(KestwShortCircuit, TheConductorIsRatedToItsInsulationsLimitWhateverTheJacket) {
  // The 240 mm2 copper conductor in XLPE from 90 deg C for 1 s, in a PVC
  // jacket (limit 200 deg C): the conductor touches only the XLPE, 250 deg C.
  // K = 225.67, IAD = 34 290 A, eps = 1.0135.
  RatingCable cable{1, 'A', 0.0, 1.0, 90.0};
  cable.scStart = 90;
  RatingCase pvcJacket = ShortCircuitCase(1, 1.0, 1, {cable});
  pvcJacket.designFlags[15] = 5;
  auto run = RunRating({pvcJacket});
  ASSERT_EQ(run.exitStatus, 0) << run.standardOutput;
  ExpectOneCableRatedTo(run.File("SSTATE.TAB"), "    90. C ", "  34290. A ", "  34753. A ");
}

// A conductor held above its short-circuit limit (a reverse ampacity for an
// overloaded day's 329.4 deg C): the case is rated and the run succeeds; the
// currents that cannot be computed are asterisks, in the run's lines and in
// the XML report, never NaN.
TEST(KestwShortCircuit, ACurrentOfAConductorAboveItsLimitIsNotComputable) {
  RatingCable hot{1, 'A', 0.0, 1.0, 329.4};
  hot.scValue = 250;
  RatingCase c = ShortCircuitCase(1, 1.0, 1, {hot});
  c.controlItems = {{1, 99}};
  auto run = RunRating({c});
  ASSERT_EQ(run.exitStatus, 0) << run.standardOutput;
  EXPECT_EQ(run.File("SSTATE.WRN"), "    0\r\n");
  ExpectOneCableRatedTo(run.File("SSTATE.TAB"), "   329. C ", "******** A ", "******** A ");
  const std::string xml = run.File("XMLREPORT_KEST.TXT");
  EXPECT_NE(xml.find(" <SHRTCIR_COND> *************  </SHRTCIR_COND>\r\n"), std::string::npos) << xml;
  EXPECT_NE(xml.find(" <SHRTCIR_SCREEN>       0.00000  </SHRTCIR_SCREEN>\r\n"), std::string::npos) << "no screen";
  EXPECT_EQ(xml.find("NaN"), std::string::npos);
  EXPECT_EQ(run.File("SSTATE.TAB").find("NaN"), std::string::npos);
}

// Short-circuit figures that are no number or too large for their fields, from any input: an
// armoured three-core deck of the program's deck writer whose custom bedding resistivity
// (D5PC.TXT) is -1e-10 or -1e-30 K.m/W, a duration of 0, a given current of 9e6 A (a rise
// beyond any real number). Each run is refused with 21002 by the results check; it used to end
// as a success with asterisks (the armour's current in the XML report, the adiabatic current,
// the final temperature).
TEST(KestwShortCircuit, AFigureThatIsNoNumberOrDoesNotFitIsNeverASuccess) {
  std::vector<std::pair<std::string, velcor::testing::ProgramRequest>> runs;
  for (const char* bedding : {"-1e-10", "-1e-30"}) {
    velcor::testing::ProgramRequest request;
    request.program = "kestw";
    for (const auto& file : std::filesystem::directory_iterator(KESTW_SWEEP_DECKS "/kestw-armoured-three-core"))
      if (file.path().filename() != "D5PC.TXT") request.copyFiles.push_back(file.path());
    request.inputFiles["D5PC.TXT"] = std::string("0.0\r\n") + bedding + "\r\n";
    runs.emplace_back(std::string("bedding ") + bedding, request);
  }
  const auto ratingRun = [](const RatingCase& c) {
    velcor::testing::ProgramRequest request;
    request.program = "kestw";
    request.inputFiles = kestw_test::RatingDeck({c});
    return request;
  };
  runs.emplace_back("a duration of 0", ratingRun(ShortCircuitCase(1, 0.0, 1, {{1, 'A', 0.0, 1.0, 90.0, 1.0, 0.0, 250.0}})));
  runs.emplace_back("9e6 A", ratingRun(ShortCircuitCase(2, 1.0, 1, {{1, 'A', 0.0, 1.0, 90.0, 1.0, 0.0, 9e6}})));
  for (const auto& [name, request] : runs) {
    auto run = velcor::testing::RunProgram(request);
    EXPECT_EQ(run.exitStatus, 10) << name << "\n" << run.standardOutput;
    EXPECT_EQ(run.File("SSTATE.WRN"), "21002\r\n") << name;
    EXPECT_NE(run.standardOutput.find("THE RESULTS HOLD A FIGURE THAT IS NOT A NUMBER OR DOES NOT FIT ITS FIELD"),
              std::string::npos)
        << name << "\n" << run.standardOutput;
  }
  // The deck as written rates, its armour's current a figure.
  velcor::testing::ProgramRequest written;
  written.program = "kestw";
  for (const auto& file : std::filesystem::directory_iterator(KESTW_SWEEP_DECKS "/kestw-armoured-three-core"))
    written.copyFiles.push_back(file.path());
  auto run = velcor::testing::RunProgram(written);
  ASSERT_EQ(run.exitStatus, 0) << run.standardOutput;
  EXPECT_EQ(run.File("SSTATE.WRN"), "    0\r\n");
  EXPECT_NE(run.File("XMLREPORT_KEST.TXT").find(" <SHRTCIR_ARMOUR>      25.99622  </SHRTCIR_ARMOUR>"), std::string::npos);
}
