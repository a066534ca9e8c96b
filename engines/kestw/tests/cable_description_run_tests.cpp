/*
 * Runs described cable cases through the steady-state program and compares the cable description
 * in SSTATE.TAB with exact lines, a stored listing or an expected refusal. A test starts from a
 * default DescribedCase, overrides control items, type flags or raw record text, and hands it to
 * RunDescribed for the exit status, standard output and written files. DescriptionLines cuts the
 * description out of the report, and HasLine and CountOf compare whole lines, so spacing and
 * column widths count as much as the words.
 */
#include <gtest/gtest.h>

#include <algorithm>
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

// The lines of SSTATE.TAB from the first cable description to the iteration's result.
std::vector<std::string> DescriptionLines(const ProgramResult& run) {
  std::vector<std::string> lines = CrLfLines(run.File("SSTATE.TAB"));
  auto first = std::find(lines.begin(), lines.end(), std::string(30, ' ') + "CABLE DESCRIPTION");
  // The search starts at the heading, so an earlier convergence message cannot end the block;
  // without a heading the range is empty and this step does nothing.
  auto last = std::find_if(first, lines.end(),
                           [](const std::string& line) { return line.find("SOLUTION CONVERGED") != std::string::npos; });
  // A run without the description gives an empty list, and returning here keeps first - 2 from
  // being formed on the end iterator.
  if (first == lines.end()) return {};
  // The block begins two lines above the heading, so the heading needs two lines before it, and it
  // stops before the convergence line or at the end of the report if there is none.
  return std::vector<std::string>(first - 2, last);
}

std::vector<std::string> DescriptionOf(const DescribedCase& c) { return DescriptionLines(RunDescribed({c})); }

bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

long CountOf(const std::vector<std::string>& lines, const std::string& line) {
  return std::count(lines.begin(), lines.end(), line);
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// Pads to a fixed 54-character line: 4 blanks, then the text filled to 50. "CABLES DIRECTLY
// BURIED" has 22 characters and gets 28 blanks. Text over 50 characters would wrap the unsigned
// subtraction.
std::string Installation(const std::string& text) { return "    " + text + std::string(50 - text.size(), ' '); }

// A three-core 70 mm2 XLPE cable with screened cores, skid wires and copper
// armour wires in a PVC duct in concrete; the insulation between a conductor
// and the sheath is not given (0), only that between two conductors (8 mm).
DescribedType ArmouredThreeCoreInPvcDuct() {
  DescribedType armoured;
  armoured.flags = {{4, 2}, {6, 12}, {8, 3}, {9, 1}, {12, 0}, {11, 1}, {13, 7}, {16, 1}, {17, -1}, {19, 1},
                    {15, 0}, {23, 7}, {22, 4}};
  armoured.conductor = "3,0.00007,0.0095,0.0105,0.035,0.0,0.0,0.0,0.0,0,0.0,0.05";
  // The third number is the 8 mm between conductors and the fourth the distance to the sheath,
  // which the last test sets to 0.004 for comparison.
  armoured.insulation = "0.035,0.037,0.008,0.0,0.0,0.0";
  armoured.sheath = "0.0,0.0,0.0,0.0,0.0,0.0,0,0.0,0.0";
  armoured.coverings = "0.080,0.0,0.002,0.003";
  // The leading 3 is not a count of the records after it: two follow here, while the 6 in the
  // imperial test is followed by one.
  armoured.metallicLayers = "3\r\n0.075,0.001,0.3,30\r\n0.088,0.004,1.2,40";
  armoured.overall = "0.094,0.11,0.12";
  armoured.materials = "2.8,0.0039\r\n";
  return armoured;
}

const std::string kCrossSection = "     CONDUCTOR CROSS-SECTION............... :  240.0000    mm2";
const std::string kVoltage = "     PHASE TO PHASE VOLTAGE................ :    33000.    V";

}  // namespace

TEST(KestwCableDescription, PrintFlagChoosesTheEchoAndItsDataLines) {
  struct Row {
    int printFlag;
    bool echo, dataLines;
  } rows[] = {{1, false, false}, {2, true, true}, {99, true, false}};
  // 99 gives the description without these two data lines, 2 gives both, and 1 gives neither; for
  // 1 the empty list also satisfies the two HasLine checks.
  for (const Row& row : rows) {
    DescribedCase c;
    c.control[1] = row.printFlag;
    auto run = RunDescribed({c});
    ASSERT_EQ(run.exitStatus, 0) << run.standardOutput;
    auto lines = DescriptionLines(run);
    EXPECT_EQ(!lines.empty(), row.echo) << row.printFlag;
    EXPECT_EQ(HasLine(lines, kCrossSection), row.dataLines) << row.printFlag;
    EXPECT_EQ(HasLine(lines, kVoltage), row.dataLines) << row.printFlag;
  }
}

// The whole description of a buried lead-sheathed EPR cable and, on its own
// page, of a three-core armoured cable in a PVC duct.
TEST(KestwCableDescription, TwoTypesMatchTheExpectedDescription) {
  DescribedCase c;
  c.control[1] = 2;
  c.types[0].flags = {{6, 9}};
  c.types.push_back(ArmouredThreeCoreInPvcDuct());
  c.cables.push_back(DescribedCable{2, 1.0, 1.2, 2, 'A'});
  auto run = RunDescribed({c});
  ASSERT_EQ(run.exitStatus, 0) << run.standardOutput;
  // This holds what the run printed; the reference is the stored listing, which has to match with
  // LF line ends, including one after the last line.
  const std::string expected = Joined(DescriptionLines(run));
  EXPECT_EQ(expected, ReadTestData("cable_description.tab"));
}

TEST(KestwCableDescription, InstallationTextIsPrintedThreeTimesWithItsRefinements) {
  DescribedCase buried;
  buried.control[1] = 99;
  auto lines = DescriptionOf(buried);
  // The row of 34 dashes divides the description, so one printing must come before it and two
  // after; a plain total of three would miss a misplaced one.
  auto dashes = std::find(lines.begin(), lines.end(), "     " + std::string(34, '-'));
  ASSERT_NE(dashes, lines.end());
  EXPECT_EQ(CountOf({lines.begin(), dashes}, Installation("CABLES DIRECTLY BURIED")), 1);
  EXPECT_EQ(CountOf({dashes, lines.end()}, Installation("CABLES DIRECTLY BURIED")), 2);

  DescribedCase inAir;
  inAir.control = {{1, 99}, {5, 3}, {6, 2}};
  inAir.types[0].flags = {{22, 1}};
  lines = DescriptionOf(inAir);
  auto first = std::find(lines.begin(), lines.end(), Installation("CABLES/DUCTS/RISERS IN AIR"));
  ASSERT_NE(first, lines.end());
  EXPECT_EQ(first[3], Installation("CABLES IN AIR (IEC-287 CONFIGURATION)"));
  EXPECT_EQ(first[4], Installation("NON-SHADED CABLES ARE CONSIDERED"));
}

TEST(KestwCableDescription, InsulationLossFactorFollowsMaterialAndVoltage) {
  struct Row {
    int material;
    const char* voltage;
    const char* line;
  } rows[] = {
      {9, "33000.0", "     INSULATION       EPR        TAND=0.0200   0.00775          0.03500"},
      {9, "66000.0", "     INSULATION       EPR        TAND=0.0050   0.00775          0.03500"},
      {2, "275000.0", "     INSULATION       LPOF S.C.  TAND=0.0028   0.00775          0.03500"},
  };
  // The same material changes its loss factor with voltage: EPR has 0.0200 at 33 kV and 0.0050 at
  // 66 kV. The thickness and diameter columns come from the default type and stay the same.
  for (const Row& row : rows) {
    DescribedCase c;
    c.control[1] = 99;
    c.types[0].flags = {{6, row.material}};
    c.types[0].voltage = row.voltage;
    EXPECT_TRUE(HasLine(DescriptionOf(c), row.line)) << row.line;
  }
}

TEST(KestwCableDescription, ImperialUnitsConvertLengthsAndAreasButNotTheSectionTable) {
  DescribedCase c;
  // Only the report changes units; the deck stays in metres, so 0.0254 in the conductor record
  // prints as 1.00000 inch and 0.00002 m2 of tape as 0.03100 inch2.
  c.metric = false;
  c.control[1] = 99;
  c.types[0].flags = {{17, 3}, {13, 6}, {25, 2}, {26, -1}};
  c.types[0].conductor = "1,0.00024,0.0254,0.0264,0.0,0.0,0.0,0.0,0.0,0,0.0,0.05";
  c.types[0].metallicLayers = "6\r\n0.052,0.00002,1";
  c.types[0].overall = "0.056,0.0,0.0";
  // Two sections follow the count; their 1.5 and 0.25 must reach the table unconverted.
  c.types[0].materials = "2\r\n1.5,0.25\r\n1.5,0.25\r\n";
  c.cables = {{1, -0.2, 1.0, 1, 'A'}, {1, 0.0, 1.0, 1, 'B'}, {1, 0.2, 1.0, 1, 'C'}};
  auto lines = DescriptionOf(c);
  EXPECT_TRUE(HasLine(lines, "     CONDUCTOR        COPPER       STRANDED                     1.00000"));
  EXPECT_TRUE(HasLine(lines, "     ARMOUR           STEEL    REINF. TAPE     0.03100 inch2    2.04724"));
  EXPECT_TRUE(HasLine(lines, "     1.5000           0.2500")) << Joined(lines);
}

TEST(KestwCableDescription, DuctKindLines) {
  struct Row {
    int duct;
    const char* line;  // nullptr: no duct line
  } rows[] = {{7, " PVC DUCT IN CONCRETE"}, {6, "     PVC DUCT IN AIR."}, {11, nullptr}};
  for (const Row& row : rows) {
    DescribedCase c;
    c.control[1] = 99;
    c.types[0].flags = {{22, 4}, {23, row.duct}};
    c.types[0].overall = "0.049,0.06,0.07";
    auto lines = DescriptionOf(c);
    ASSERT_FALSE(lines.empty());
    // A kind line contains " DUCT IN " and no DIAMETER, so the diameter line, which is printed
    // even when the kind is not, does not count.
    const bool anyDuctLine = std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
      return line.find(" DUCT IN ") != std::string::npos && line.find("DIAMETER") == std::string::npos;
    });
    if (row.line != nullptr) EXPECT_TRUE(HasLine(lines, row.line)) << row.duct;
    else EXPECT_FALSE(anyDuctLine) << row.duct;
    EXPECT_TRUE(HasLine(lines, "     DUCT INTERNAL DIAMETER................. :   0.06000    m"));
  }
}

// A jacket resistivity beyond what the cable library allows (9.99) no longer
// reaches the description, where it overflowed its field: the deck is refused.
TEST(KestwCableDescription, CustomJacketResistivityBeyondItsRangeIsRefused) {
  DescribedCase c;
  c.control[1] = 99;
  c.types[0].flags = {{15, -1}};
  c.types[0].materials = "12.0\r\n";
  auto run = RunDescribed({c});
  // The system keeps the low eight bits of an exit status, so 21002 arrives as 10.
  EXPECT_EQ(run.exitStatus, 21002 & 0xFF);
  EXPECT_NE(run.standardOutput.find("ERROR! CABLE TYPE 1: D5PC.TXT RHJ 12 IS NOT BETWEEN -9.99 AND 9.99"),
            std::string::npos) << run.standardOutput;
}

TEST(KestwCableDescription, TriangularLineOnlyWithoutTheMetallicNetwork) {
  for (int network : {0, 1}) {
    DescribedCase c;
    c.control = {{1, 99}, {13, network}};
    auto lines = DescriptionOf(c);
    ASSERT_FALSE(lines.empty()) << network;
    EXPECT_EQ(HasLine(lines, "     * TRIANGULAR CONFIGURATION"), network == 0);
    EXPECT_EQ(HasLine(lines, "     * MULTIPLE CABLES PER PHASE"), network == 1);
    EXPECT_EQ(HasLine(lines, "     * AND/OR CABLES IN MAGNETIC DUCTS"), network == 1);
  }
}

// The three-core geometric factor divides by the insulation between conductor
// and sheath: not given, it takes half that between two conductors, as the
// description shows it, rather than rating the cable NaN.
TEST(KestwCableDescription, ThreeCoreInsulationToTheSheathNotGivenIsHalfThatBetweenConductors) {
  std::string thermalRows[2];
  const char* insulations[2] = {"0.035,0.037,0.008,0.0,0.0,0.0", "0.035,0.037,0.008,0.004,0.0,0.0"};
  for (int i = 0; i < 2; ++i) {
    DescribedCase c;
    c.control[1] = 99;
    c.types = {ArmouredThreeCoreInPvcDuct()};
    c.types[0].insulation = insulations[i];
    c.cables = {DescribedCable{1, 1.0, 1.2, 1, 'A'}};
    auto run = RunDescribed({c});
    ASSERT_EQ(run.exitStatus, 0) << insulations[i] << run.standardOutput;
    const std::string& report = run.File("SSTATE.TAB");
    EXPECT_EQ(report.find("NaN"), std::string::npos) << report;
    const size_t table = report.find("NO      T1      T2      T3      T4      T4P");
    ASSERT_NE(table, std::string::npos) << report;
    // Searching from the table heading keeps an earlier line numbered 1 from being taken for the
    // first cable's row.
    const size_t row = report.find("\r\n            1 ", table);
    ASSERT_NE(row, std::string::npos) << report;
    // The row starts at its own line break, so the search for the end skips those two characters;
    // otherwise it would find the same break and cut an empty row.
    thermalRows[i] = report.substr(row, report.find("\r\n", row + 2) - row);
  }
  // Both decks must print the same row, since half of 0.008 is the 0.004 that the second one
  // gives.
  EXPECT_EQ(thermalRows[0], thermalRows[1]);
}
