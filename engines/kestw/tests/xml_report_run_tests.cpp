/*
 * Runs kestw on small described cases and checks the XML report it leaves in XMLREPORT_KEST.TXT. A
 * test takes the trefoil case, changes the fields it is about and hands it to RunDescribed; the
 * report is then split into lines, cut down to one section by its tags, and searched for a value
 * or for exact lines. Line matches are on the whole text, so the leading space and the padding
 * inside an element count as much as the figure. Derived figures are compared with a tolerance,
 * because they are read back from rounded print.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engines/kestw/tests/description_run.h"

using namespace velcor::testing;
using kestw_test::DescribedCable;
using kestw_test::DescribedCase;
using kestw_test::DescribedType;
using kestw_test::ReadTestData;
using kestw_test::RunDescribed;

namespace {

// A touching trefoil of the buried lead-sheathed cable, with the XML report asked.
DescribedCase DescribedTrefoil() {
  DescribedCase c;
  c.control[1] = 99;
  // The centres form an equilateral triangle of side 0.049: 0.0245 x 1.7320508 = 0.04244, and 1.0
  // - 0.04244 = 0.95756. Changing one coordinate alone breaks the symmetry the expected figures
  // rest on.
  c.cables = {{1, -0.0245, 1.0, 1, 'A'}, {1, 0.0245, 1.0, 1, 'B'}, {1, 0.0, 0.95756, 1, 'C'}};
  return c;
}

std::vector<std::string> ReportLines(const ProgramResult& run) { return CrLfLines(run.File("XMLREPORT_KEST.TXT")); }

// The lines between a section's opening and closing tags.
std::vector<std::string> Section(const std::vector<std::string>& lines, const std::string& tag) {
  // Only the first section of that name is found, so in a report of several cases this reads the
  // first case.
  auto open = std::find(lines.begin(), lines.end(), " <" + tag + ">");
  // The search starts at the opening tag; if that was not found, it covers an empty range and
  // gives the end as well.
  auto close = std::find(open, lines.end(), " </" + tag + ">");
  // A missing section and one with nothing between its tags both come back empty, so a count of 0
  // does not tell them apart.
  if (open == lines.end() || close == lines.end()) return {};
  return {open + 1, close};
}

long Count(const std::vector<std::string>& lines, const std::string& line) {
  return std::count(lines.begin(), lines.end(), line);
}

// The number fills three characters, "  7" or " 12". This holds for 1 to 99; from 100 the report
// prints asterisks, which the tests spell out themselves.
std::string CableLine(int cable) { return " <CABLE_NO>" + std::string(cable < 10 ? "  " : " ") + std::to_string(cable) + "  </CABLE_NO>"; }

// The value of the first element of a tag in the lines.
double Value(const std::vector<std::string>& lines, const std::string& tag) {
  // The closing bracket in the prefix keeps a tag from matching a longer one that starts with the
  // same letters.
  const std::string open = " <" + tag + "> ";
  for (const std::string& line : lines)
    if (line.rfind(open, 0) == 0) return std::stod(line.substr(open.size(), 13));
  // The failure is recorded before 0 is returned, so a test that expects 0 cannot pass on an
  // element that is absent.
  ADD_FAILURE() << "no " << tag;
  return 0;
}

}  // namespace

TEST(KestwXmlReport, OnlyTheDeckWritersPrintFlagWritesTheReport) {
  DescribedCase echoOnly = DescribedTrefoil();
  echoOnly.control[1] = 2;
  auto run = RunDescribed({echoOnly});
  ASSERT_EQ(run.exitStatus, 0) << run.standardOutput;
  EXPECT_EQ(run.File("XMLREPORT_KEST.TXT"), "");
}

TEST(KestwXmlReport, EachCaseAppendsOneBlockWithoutDeclarationOrEnclosingElement) {
  auto run = RunDescribed({DescribedTrefoil(), DescribedTrefoil()});
  ASSERT_EQ(run.exitStatus, 0) << run.standardOutput;
  const std::string& text = run.File("XMLREPORT_KEST.TXT");
  // Each block begins with an empty line, so the text starts with a line end and not with the tag.
  EXPECT_EQ(text.rfind("\r\n <KEST_REPORT>\r\n", 0), 0u);
  EXPECT_EQ(text.find("<?xml"), std::string::npos);
  auto lines = ReportLines(run);
  EXPECT_EQ(Count(lines, " <KEST_REPORT>"), 2);
  EXPECT_EQ(Count(lines, " </KEST_REPORT>"), 2);
  EXPECT_EQ(lines.back(), " </KEST_REPORT>");
}

// The full block of a trefoil case. Its figures, worked by hand: U0 = 33000 /
// 1732 = 19.0531 kV, ln(35/19.5) = 0.584933; stress at the conductor screen
// 19.0531 / (9.75 x 0.584933) = 3.34083 kV/mm, at the insulation 1.86132;
// C = 2.5 / (18 x 0.584933) = 0.237444 uF/km, charging current 0.237444 x 2 x
// 3.1417 x 60 x 19.0531 / 1000 = 1.70558 A/km, power 3 x 19.0531 x 1.70558 =
// 97.490 kVA/km; voltage drop 1.7320508 (0.09518 x 0.8 + 0.14456 x 0.6) =
// 0.28212 V/(A km).
TEST(KestwXmlReport, TrefoilCaseMatchesTheExpectedBlock) {
  DescribedCase c = DescribedTrefoil();
  // With cos phi 0.8, sin phi is 0.6, so both resistance and reactance weigh in the voltage drop.
  c.powerFactor = 0.8;
  auto run = RunDescribed({c});
  ASSERT_EQ(run.exitStatus, 0) << run.standardOutput;
  auto lines = ReportLines(run);
  auto other = Section(lines, "other");
  EXPECT_NEAR(Value(other, "DIEL_STRESS_CONDSURF"), 3.34083, 2e-5);
  EXPECT_NEAR(Value(other, "DIEL_STRESS_INSSURF"), 1.86132, 2e-5);
  EXPECT_NEAR(Value(Section(lines, "capacitance_inductance_impedance"), "CAP_CABLE"), 0.237444, 1e-5);
  EXPECT_NEAR(Value(other, "CHARGE_CURRENT"), 1.70558, 2e-5);
  EXPECT_NEAR(Value(other, "CHARGE_CAP_3PHASE"), 97.490, 1e-3);
  EXPECT_NEAR(Value(other, "VOLT_DROP"), 0.28212, 2e-5);
  // Voltage drop: sqrt 3 (R cos phi + X sin phi), per km.
  auto impedances = Section(lines, "capacitance_inductance_impedance");
  auto resistances = Section(lines, "resistances_ac_dc");
  const double drop = 1.7320508 * (Value(resistances, "RACMAX_COND") * 0.8 + Value(impedances, "REACT_COND") * 0.6);
  EXPECT_NEAR(Value(other, "VOLT_DROP"), drop, 2e-5);
  // A reactance of zero would let the comparison above hold without testing its second term.
  EXPECT_GT(Value(impedances, "REACT_COND"), 0.0);
  auto standard = Section(lines, "IEC287-1-1");
  EXPECT_NEAR(Value(standard, "LOSSFACT_SH_CIRC") + Value(standard, "LOSSFACT_SH_EDDY"), Value(standard, "LOSSFACT_SHEATH"),
              1e-6);
  // The whole file must match the stored text, so a change of spacing, order or any digit needs
  // new test data; the checks above show which quantity moved.
  EXPECT_EQ(run.File("XMLREPORT_KEST.TXT"), ReadTestData("xml_report_trefoil.txt"));
}

// t1 of a single core is its insulation over the conductor screen, (35 - 19.5) / 2
// mm; the deck's INSTOSH of a single core holds the insulation screen's 0.8 mm.
TEST(KestwXmlReport, InsulationThicknessIsTheInsulationsOwn) {
  DescribedCase c = DescribedTrefoil();
  c.types[0].insulation = "0.035,0.037,0.0,0.0008,0.0,0.0";
  auto run = RunDescribed({c});
  ASSERT_EQ(run.exitStatus, 0) << run.standardOutput;
  // In metres: (0.035 - 0.0195) / 2 = 0.00775. Printing the 0.0008 of the deck instead would miss
  // by far more than the tolerance.
  EXPECT_NEAR(Value(Section(ReportLines(run), "IEC287-2-1"), "t1_INSUL"), 0.00775, 1e-5);
}

TEST(KestwXmlReport, UnityPowerFactorLeavesTheReactanceOutOfTheDrop) {
  auto run = RunDescribed({DescribedTrefoil()});
  ASSERT_EQ(run.exitStatus, 0) << run.standardOutput;
  auto lines = ReportLines(run);
  // At cos phi 1 the sine is 0, which leaves sqrt 3 times the resistance.
  EXPECT_NEAR(Value(Section(lines, "other"), "VOLT_DROP"),
              1.7320508 * Value(Section(lines, "resistances_ac_dc"), "RACMAX_COND"), 2e-5);
}

TEST(KestwXmlReport, ScreenReductionFactorIsZeroWithoutScreenReactance) {
  // A lone cable has no spacing, so its screen has no reactance.
  DescribedCase lone = DescribedTrefoil();
  lone.cables.resize(1);
  auto loneRun = RunDescribed({lone});
  ASSERT_EQ(loneRun.exitStatus, 0) << loneRun.standardOutput;
  auto loneLines = ReportLines(loneRun);
  EXPECT_EQ(Value(Section(loneLines, "capacitance_inductance_impedance"), "REACT_SHEATH"), 0.0);
  // Resistance over impedance, as checked below, would come to 1 with no reactance; the report
  // shows 0 for this case instead.
  EXPECT_EQ(Value(Section(loneLines, "other"), "RED_FACTOR"), 0.0);

  auto run = RunDescribed({DescribedTrefoil()});
  auto lines = ReportLines(run);
  const double Rs = Value(Section(lines, "resistances_ac_dc"), "RSMAX_SHEATH");
  const double Xs = Value(Section(lines, "capacitance_inductance_impedance"), "REACT_SHEATH");
  EXPECT_NEAR(Value(Section(lines, "other"), "RED_FACTOR"), Rs / std::sqrt(Rs * Rs + Xs * Xs), 2e-5);
}

TEST(KestwXmlReport, ADesignWithoutCablesKeepsItsCorrespondenceBlock) {
  DescribedCase c = DescribedTrefoil();
  // The cables stay as they were, so nothing refers to this second type.
  c.types.push_back(DescribedType{});
  auto run = RunDescribed({c});
  ASSERT_EQ(run.exitStatus, 0) << run.standardOutput;
  auto table = Section(ReportLines(run), "CORRESPONDENCE_TABLE");
  auto second = std::find(table.begin(), table.end(), " <CABLE_TYPE_NO>  2  </CABLE_TYPE_NO>");
  ASSERT_NE(second, table.end());
  // The tags stand directly before and after the number, so the block holds no cable line. The
  // assertion above must come first, since these reads need a found position.
  EXPECT_EQ(second[-1], " <CORRESPONDENCE>");
  EXPECT_EQ(second[1], " </CORRESPONDENCE>");
  EXPECT_EQ(Count(table, CableLine(3)), 1);
}

TEST(KestwXmlReport, BuriedDuctsAreListedInSoilOrConcreteByTheBackfill) {
  struct Row {
    double rhob;
    bool concrete;
  } rows[] = {{1.0, false}, {0.6, true}};
  // Both rows share one geometry and differ in rhob alone, so that value decides the section.
  for (const Row& row : rows) {
    DescribedCase c = DescribedTrefoil();
    c.types[0].flags = {{22, 4}, {23, 6}};
    c.types[0].overall = "0.049,0.1,0.11";
    c.cables = {{1, -0.15, 1.0, 1, 'A'}, {1, 0.0, 1.0, 1, 'B'}, {1, 0.15, 1.0, 1, 'C'}};
    c.rhob = row.rhob;
    c.xb = 0.6, c.yb = 0.4, c.alb = 1.0;
    auto run = RunDescribed({c});
    ASSERT_EQ(run.exitStatus, 0) << run.standardOutput;
    auto lines = ReportLines(run);
    EXPECT_EQ(Count(Section(lines, "IEC287-2-1_CABLES_IN_DUCTS"), CableLine(2)), 1);
    EXPECT_EQ(Count(Section(lines, "IEC287-2-1_DIRECTLY_BURIED_CABLES"), CableLine(2)), 0);
    EXPECT_EQ(Count(Section(lines, "IEC287-2-1_CABLES_IN_DUCTS_BURIED_IN_SOIL"), CableLine(2)), row.concrete ? 0 : 1);
    auto concrete = Section(lines, "IEC287-2-1_CABLES_IN_DUCTS_BURIED_IN_CONCRETE");
    EXPECT_EQ(Count(concrete, CableLine(2)), row.concrete ? 1 : 0);
    if (row.concrete) {
      // The bank's count is repeated in the block of each of its three cables.
      EXPECT_EQ(Count(concrete, " <NCABLE_BANK>    3  </NCABLE_BANK>"), 3);
    }
  }
}

TEST(KestwXmlReport, CablesInAirAppearInTheSectionOfTheirShading) {
  struct Row {
    int shading;
    // Shading 0 fills neither section, 1 the protected one and 2 the exposed one.
    long protectedBlocks, exposedBlocks;
  } rows[] = {{0, 0, 0}, {1, 3, 0}, {2, 0, 3}};
  for (const Row& row : rows) {
    DescribedCase c = DescribedTrefoil();
    c.control[5] = 1;
    c.control[6] = row.shading;
    c.types[0].flags = {{22, 1}};
    c.cables = {{1, -0.1, 1.0, 1, 'A'}, {1, 0.0, 1.0, 1, 'B'}, {1, 0.1, 1.0, 1, 'C'}};
    auto run = RunDescribed({c});
    ASSERT_EQ(run.exitStatus, 0) << run.standardOutput << run.File("SSTATE.WRN");
    auto lines = ReportLines(run);
    auto shaded = Section(lines, "IEC287-2-1_CABLES_IN_AIR_PROTECTED_FROM_SUN");
    EXPECT_EQ(Count(shaded, " <CABLE_TYPE>  1  </CABLE_TYPE>"), row.protectedBlocks) << row.shading;
    // Here the expected count serves as a yes or no, since cable 1 has a single line however many
    // blocks there are.
    EXPECT_EQ(Count(Section(lines, "IEC287-2-1_CABLES_IN_AIR_EXPOSED_TO_SUN"), CableLine(1)), row.exposedBlocks ? 1 : 0);
    if (row.protectedBlocks > 0) {
      EXPECT_EQ(shaded.back().rfind(" <AMP_AIR> ", 0), 0u) << "closes after its last element";
    }
    // The section is still written, with one blank line inside; a missing section would give an
    // empty list and fail.
    EXPECT_TRUE(Section(lines, "IEC287-2-1_DIRECTLY_BURIED_CABLES") == std::vector<std::string>{""});
  }
}

TEST(KestwXmlReport, CableNumbersFromOneHundredOverflowTheirFieldButTheBankCountDoesNot) {
  DescribedCase c = DescribedTrefoil();
  c.types[0].flags = {{22, 4}, {23, 6}};
  c.types[0].overall = "0.049,0.1,0.11";
  c.cables.clear();
  // Positions run from -6.0 to -6.0 + 0.12 x 99 = 5.88. Neighbours share a number in threes as A,
  // B and C, so cable 100 is alone under 34 as A.
  for (int k = 0; k < 100; ++k)
    c.cables.push_back({1, -6.0 + 0.12 * k, 1.0, 1 + k / 3, static_cast<char>('A' + k % 3)});
  c.rhob = 0.6;
  c.xb = 12.2, c.yb = 0.4, c.alb = 1.0;
  auto run = RunDescribed({c});
  ASSERT_EQ(run.exitStatus, 0) << run.standardOutput << run.File("SSTATE.WRN");
  auto lines = ReportLines(run);
  // Cable 100 does not fit the two-digit field and prints as asterisks; 99 is the last that fits.
  EXPECT_EQ(Count(Section(lines, "CORRESPONDENCE_TABLE"), " <CABLE_NO> **  </CABLE_NO>"), 1);
  EXPECT_EQ(Count(Section(lines, "CORRESPONDENCE_TABLE"), CableLine(99)), 1);
  auto concrete = Section(lines, "IEC287-2-1_CABLES_IN_DUCTS_BURIED_IN_CONCRETE");
  EXPECT_EQ(Count(concrete, " <CABLE_NO> **  </CABLE_NO>"), 1);
  // The bank count has a field five wide, so 100 prints in full, once for each of the 100 cables.
  EXPECT_EQ(Count(concrete, " <NCABLE_BANK>  100  </NCABLE_BANK>"), 100);
}

// What a case cannot give a value for is shown as 0: no screen, no capacitance,
// a power factor above 1.
TEST(KestwXmlReport, ValuesWithoutTheirInputsAreZero) {
  DescribedCase unscreened = DescribedTrefoil();
  unscreened.types[0].flags = {{12, 0}};
  unscreened.types[0].sheath = "0.0,0.0,0.0,0.0,0.0,0.0,0,0.0,0.0";
  auto run = RunDescribed({unscreened});
  ASSERT_EQ(run.exitStatus, 0) << run.standardOutput;
  EXPECT_EQ(Value(Section(ReportLines(run), "other"), "CURRENT_INDUCED"), 0.0);

  DescribedCase noCapacitance = DescribedTrefoil();
  noCapacitance.types[0].flags = {{6, -1}};
  noCapacitance.types[0].materials = "3.5\r\n";
  run = RunDescribed({noCapacitance});
  ASSERT_EQ(run.exitStatus, 0) << run.standardOutput;
  auto impedances = Section(ReportLines(run), "capacitance_inductance_impedance");
  EXPECT_EQ(Value(impedances, "CAP_CABLE"), 0.0);
  // Surge impedance divides by the capacitance, so it has no value here either.
  EXPECT_EQ(Value(impedances, "IMPED_SURGE"), 0.0);

  DescribedCase badPowerFactor = DescribedTrefoil();
  // sin phi would be the root of 1 - 1.44, which is not real, so the whole drop is shown as 0, not
  // just its reactive part.
  badPowerFactor.powerFactor = 1.2;
  run = RunDescribed({badPowerFactor});
  ASSERT_EQ(run.exitStatus, 0) << run.standardOutput;
  EXPECT_EQ(Value(Section(ReportLines(run), "other"), "VOLT_DROP"), 0.0);
}
