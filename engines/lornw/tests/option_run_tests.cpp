// The built lornw answering the six transient options on small decks.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "engines/lornw/tests/transient_deck.h"

using lornw_test::TransientDeck;
using velcor::testing::CommaFields;
using velcor::testing::CrLfLines;
using velcor::testing::ProgramResult;

namespace {

// Restarting one character past each hit also counts overlapping matches. An empty search text
// would match at each position, giving the length plus one, so callers pass real text.
size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}


// std::stod skips leading blanks and stops at the first character that cannot belong to a number,
// so "   85." gives 85 and padded columns need no trimming. A field without a number throws, which
// fails the test.
double Number(const std::string& text) { return std::stod(text); }

// Suits runs that write the ordinary ten console lines. The network and interactive tests check
// the exit status themselves instead. These are EXPECT checks, so the caller goes on after a
// failure and must still assert row counts before it indexes.
void ExpectNormalEnd(const ProgramResult& run) {
  EXPECT_EQ(run.exitStatus, 0) << run.standardError << run.File("TRANS.WRN");
  EXPECT_EQ(CrLfLines(run.standardOutput).size(), 10u) << run.standardOutput;
}

}  // namespace

TEST(TransientOption1, EveryRatedCableIsSearchedInOnePass) {
  TransientDeck deck;
  deck.xml = 1;
  // Option 1 reads one desired temperature for each cable, then the time in hours: 90 degC for
  // both cables at 10 h.
  deck.parameters = " 90. 90. 10.";
  // Each cable has a pair: its scale factor and a flag. With 1 the cable is searched for its
  // rating, with 0 it stays at the given scale.
  deck.factors = " 1.0 1 1.0 1";
  const ProgramResult run = deck.Run();
  ExpectNormalEnd(run);
  // A lone zero record means that no warning was raised. Warning codes, where there are any, stand
  // on lines before it.
  EXPECT_EQ(run.File("TRANS.WRN"), "    0\r\n");
  const auto rows = CrLfLines(run.File("TRANS.DAT"));
  ASSERT_EQ(rows.size(), 3u) << run.File("TRANS.DAT");
  // The header row holds the option number and the number of cables.
  EXPECT_EQ(CommaFields(rows[0]), (std::vector<std::string>{"1", "2"}));
  for (int cable = 1; cable <= 2; ++cable) {
    const auto fields = CommaFields(rows[static_cast<size_t>(cable)]);
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[0], std::to_string(cable));
    // Ten hours to 90 degC from 70: more than the steady 800 A.
    EXPECT_GT(Number(fields[1]), 1.05);
    // The scale is shown to two decimals.
    EXPECT_NEAR(Number(fields[2]), deck.BaseCurrent() * Number(fields[1]), 0.005 * deck.BaseCurrent());
  }
  EXPECT_EQ(rows[1].substr(0, 4), "  1,") << "I3, then the comma";
  const std::string xml = run.File("XMLREPORT_LORN.TXT");
  // The time step element is written once per pass, so its count tells how often the history was
  // worked out. With both cables searched one pass is enough; a fixed cable makes it two, as the
  // next test shows.
  EXPECT_EQ(Count(xml, "<TEMPERATURES_AND_OTHER_PARAMETERS_AT_EACH_TIME_STEP>"), 1u) << "one pass";
  EXPECT_EQ(Count(xml, "<DESIRED_TEMP>"), 2u);
  EXPECT_EQ(Count(xml, "<CABLE_THERMAL_AND_ELECTRICAL_PARAMETERS>"), 1u);
  EXPECT_NE(xml.find(" <DESIRED_TIME>         10.0  </DESIRED_TIME>"), std::string::npos) << "without the offset";
  const std::string report = run.File("TRANS.TAB");
  EXPECT_EQ(Count(report, "Result - CABLE"), 2u) << report;
  EXPECT_NE(report.find("Attained temperature=   90."), std::string::npos) << report;
}

TEST(TransientOption1, AFixedCableKeepsItsLoadAndOnlyTheSecondPassReports) {
  TransientDeck deck;
  deck.xml = 1;
  deck.parameters = " 90. 85. 10.";
  // Cable 1 is searched from scale 1.0, while cable 2 is held at 0.8 of its load.
  deck.factors = " 1.0 1 0.8 0";
  const ProgramResult run = deck.Run();
  ExpectNormalEnd(run);
  const auto rows = CrLfLines(run.File("TRANS.DAT"));
  ASSERT_EQ(rows.size(), 3u) << run.File("TRANS.DAT");
  EXPECT_EQ(CommaFields(rows[2]), (std::vector<std::string>{"2", "0.80", "471.0"})) << "its own scale and current";
  const std::string xml = run.File("XMLREPORT_LORN.TXT");
  EXPECT_EQ(Count(xml, "<TEMPERATURES_AND_OTHER_PARAMETERS_AT_EACH_TIME_STEP>"), 2u) << "two passes";
  EXPECT_EQ(Count(xml, "<DESIRED_TEMP>"), 2u) << "reported in the second pass only";
  const std::string report = run.File("TRANS.TAB");
  EXPECT_EQ(Count(report, "Result - CABLE"), 2u) << report;
  // The desired temperatures leave the fixed cable out.
  EXPECT_NE(report.find("Cable     1   90.000  deg. C"), std::string::npos) << report;
  // The search is case-sensitive: the result lines spell "CABLE" in capitals, so they do not match
  // and only the list of desired temperatures is tested.
  EXPECT_EQ(report.find("Cable     2"), std::string::npos) << report;

  // The rated cable's answer allows for the fixed cable's lighter load:
  // more current than beside a cable at its full load.
  TransientDeck rated = deck;
  // Only the fixed cable's scale changes, from 0.8 to 1.0, so a difference in cable 1's current
  // can come from nothing but the heating by its neighbour.
  rated.factors = " 1.0 1 1.0 0";
  const auto beside = CrLfLines(rated.Run().File("TRANS.DAT"));
  ASSERT_EQ(beside.size(), 3u);
  EXPECT_GT(Number(CommaFields(rows[1])[2]), Number(CommaFields(beside[1])[2]));
}

TEST(TransientOption1, ACableWithoutLoadOrRatingReportsNothing) {
  TransientDeck deck;
  deck.parameters = " 90. 90. 10.";
  // Scale 0.0 with flag 0 is neither a load nor a question. Unlike the cable fixed at 0.8 above,
  // such a cable gets no row at all, which leaves the header and cable 1.
  deck.factors = " 1.0 1 0.0 0";
  const ProgramResult run = deck.Run();
  ExpectNormalEnd(run);
  const auto rows = CrLfLines(run.File("TRANS.DAT"));
  ASSERT_EQ(rows.size(), 2u) << run.File("TRANS.DAT");
  EXPECT_EQ(CommaFields(rows[1])[0], "1");
  EXPECT_EQ(Count(run.File("TRANS.TAB"), "Result - CABLE"), 1u);
}

TEST(TransientOption1, EachSegmentAsksItsOwnQuestion) {
  TransientDeck deck;
  deck.cables = 1;
  deck.segments = 2;
  deck.parameters = " 90. 10.";
  deck.factors = " 1.0 1";
  // The curve text ends the first segment's input and then carries the second segment's: 90 degC
  // in 2 hours, its factors and its own curve. The first segment asks for 90 degC in 10 hours.
  deck.curve = "DAILY\r\n1\r\n 90. 2.\r\n 1.0 1\r\nDAILY";
  const ProgramResult run = deck.Run();
  ExpectNormalEnd(run);
  const auto rows = CrLfLines(run.File("TRANS.DAT"));
  // The header comes once, followed by one row for each segment. Both rows belong to the same
  // cable and differ only in the time asked for.
  ASSERT_EQ(rows.size(), 3u) << run.File("TRANS.DAT");
  EXPECT_GT(Number(CommaFields(rows[2])[1]), Number(CommaFields(rows[1])[1])) << "two hours need more current than ten";
}

// With the resistance following the temperature (a table through the base
// data's 9.5E-5 ohm/m at 70 degC), the current option 1 finds for 80 degC at
// 6 h puts the conductor there when the same history is run as option 2.
TEST(TransientOption1, TheCurrentFoundReachesItsTargetWhenItsHistoryIsRunAsOption2) {
  // Its step of 70 K fits the report's F5.2, as the steps kestw writes do.
  const std::map<std::string, std::string> table = {
      {"RESTNCE.DAT", " 2\r\n 20. 7.94E-5 0.0 0.0\r\n 90. 1.0124E-4 0.0 0.0\r\n"}};
  // A straight line through the table above gives at 70 degC 7.94E-5 + 50/70 x 2.184E-5 = 9.5E-5
  // ohm/m, the base data's value. The table therefore leaves the starting state as it was and acts
  // only away from 70 degC.
  TransientDeck deck;
  deck.cables = 1;
  deck.parameters = " 80. 6.";
  deck.factors = " 1.0 1";
  const ProgramResult search = deck.Run(table);
  ExpectNormalEnd(search);
  const auto rows = CrLfLines(search.File("TRANS.DAT"));
  ASSERT_EQ(rows.size(), 2u) << search.File("TRANS.DAT");
  // The current has one decimal and is finer than the scale column, whose two decimals would cost
  // too much accuracy when the history is run again below.
  const double current = Number(CommaFields(rows[1])[2]);
  EXPECT_GT(current, deck.BaseCurrent()) << "six hours from 70 to 80 degC";

  TransientDeck again = deck;
  again.option = 2;
  again.parameters = " 6.";
  // Option 2 takes a scale and not amperes, so the current is divided by the base current.
  // std::to_string keeps six decimals.
  again.factors = " " + std::to_string(current / deck.BaseCurrent()) + " 1";
  const ProgramResult history = again.Run(table);
  ExpectNormalEnd(history);
  const std::string report = history.File("TRANS.TAB");
  const std::string label = ": Component temperature of...";
  const size_t at = report.find(label);
  ASSERT_NE(at, std::string::npos) << report;
  // The temperature fills the eight columns after the label, two decimals included. The 0.2 degC
  // margin leaves room for the search's tolerance and for the rounding of the current.
  EXPECT_NEAR(Number(report.substr(at + label.size(), 8)), 80.0, 0.2) << report;
}

TEST(TransientOption2, TheTemperatureAtATimeAfterThePreload) {
  TransientDeck deck;
  deck.option = 2;
  deck.cables = 1;
  // Option 2 reads only the analysis time in hours, with no desired temperatures before it.
  deck.parameters = " 0.";
  deck.factors = " 1.0 1";
  const ProgramResult atPreload = deck.Run();
  ExpectNormalEnd(atPreload);
  const auto rows = CrLfLines(atPreload.File("TRANS.DAT"));
  ASSERT_EQ(rows.size(), 2u) << atPreload.File("TRANS.DAT");
  EXPECT_EQ(CommaFields(rows[0]), (std::vector<std::string>{"2", "1"}));
  // At 0 hours the pre-load alone has acted: the steady-state temperature.
  EXPECT_EQ(rows[1], "  1,   70.");
  EXPECT_NE(atPreload.File("TRANS.TAB").find("Given: An analysis time of...    0.000 hours"), std::string::npos);

  // The same deck runs again with a later time and a rising curve; option, cable and factors stay
  // as set above.
  deck.parameters = " 100.";
  deck.curve = "RISE";
  const ProgramResult rising = deck.Run();
  ExpectNormalEnd(rising);
  const auto hotter = CrLfLines(rising.File("TRANS.DAT"));
  ASSERT_EQ(hotter.size(), 2u);
  EXPECT_GT(Number(CommaFields(hotter[1])[1]), 100.0) << "twice the load for 100 hours";
}

TEST(TransientOption3, TheTimeToATemperatureOrNoSolution) {
  TransientDeck deck;
  deck.option = 3;
  deck.cables = 1;
  deck.curve = "DROP";
  // Cooling from 70 degC without load: 50 degC is passed, 10 degC never.
  deck.parameters = " 50. 0. 500. 5.";
  deck.factors = " 1.0 1";
  // The record reads: target temperature, start, end and step of the time range, here 0 to 500 h
  // by 5 h.
  const ProgramResult cooling = deck.Run();
  ExpectNormalEnd(cooling);
  EXPECT_EQ(cooling.File("TRANS.WRN"), "    0\r\n");
  const auto rows = CrLfLines(cooling.File("TRANS.DAT"));
  ASSERT_EQ(rows.size(), 2u) << cooling.File("TRANS.DAT");
  const double hours = Number(CommaFields(rows[1])[1]);
  EXPECT_GT(hours, 0.0);
  EXPECT_LT(hours, 500.0);
  EXPECT_NE(cooling.File("TRANS.TAB").find("Occurs at time"), std::string::npos);

  deck.parameters = " 10. 0. 500. 5.";
  const ProgramResult never = deck.Run();
  ExpectNormalEnd(never);
  // Code 25006 is followed by the number of the cable without a solution. It is a warning: the run
  // still ends with status 0 and the closing zero record.
  EXPECT_EQ(never.File("TRANS.WRN"), "25006,  1\r\n    0\r\n");
  EXPECT_EQ(CrLfLines(never.File("TRANS.DAT")).size(), 1u) << "the header only";
  EXPECT_NE(never.File("TRANS.TAB").find("      Result - CABLE  1 ERROR! No solution found in the specified range."),
            std::string::npos)
      << never.File("TRANS.TAB");

  // One time point is no history to search.
  deck.parameters = " 50. 5. 5. 5.";
  const ProgramResult single = deck.Run();
  ExpectNormalEnd(single);
  // With start and end both at 5 h there is a single point. Code 25005 stands without a cable
  // number, unlike 25006.
  EXPECT_EQ(single.File("TRANS.WRN"), "25005\r\n    0\r\n");
}

TEST(TransientOption3, InANetworkStudyFailuresAreRowsOfTheCaseReport) {
  TransientDeck deck;
  deck.option = 3;
  deck.cables = 1;
  // A network level other than zero sends the answers to "TrnsReport.csv" in place of the report
  // and "TRANS.DAT". The usual check of the console lines is left out here.
  deck.networkLevel = 1;
  deck.curve = "DROP";
  deck.parameters = " 10. 0. 500. 5.";
  deck.factors = " 1.0 1";
  const ProgramResult run = deck.Run();
  EXPECT_EQ(run.exitStatus, 0) << run.standardError;
  EXPECT_EQ(run.File("TRANS.TAB"), "") << "no report in a network study";
  EXPECT_EQ(run.File("TRANS.DAT"), "");
  const auto rows = CrLfLines(run.File("TrnsReport.csv"));
  ASSERT_FALSE(rows.empty());
  // The sixth field is the option, and the eighth carries the code that a single study would put
  // in "TRANS.WRN". The status is marked "(W)", and the cable and result fields stay empty.
  EXPECT_EQ(rows[0], "0,0,CONTINGENCY,SECTION,12,3,SOLVED(W),25006,STUDY-ID,,,,,,,,,");
}

namespace {

// The rows of "TRANS.DAT" after the option header, split by cable line.
std::vector<std::vector<std::string>> CableTables(const std::string& results) {
  // A row without a comma is a cable number and opens a new table; rows with commas go to the
  // table opened last. A cable number with no rows after it still gives an empty table, and rows
  // before the first cable number are dropped.
  std::vector<std::vector<std::string>> tables;
  const auto rows = CrLfLines(results);
  // Starts at 1 because the option header also contains a comma and would be taken for a result
  // row.
  for (size_t i = 1; i < rows.size(); ++i) {
    if (rows[i].find(',') == std::string::npos)
      tables.emplace_back();
    else if (!tables.empty())
      tables.back().push_back(rows[i]);
  }
  return tables;
}

}  // namespace

TEST(TransientOption4, OneRowPerLoadScaleUpToTheLastScale) {
  // The parameters are the time, then the first scale, last scale and step. From 0.5 by 0.25 the
  // fifth scale is 1.5. It passes 1.499995 by 0.000005 and is kept, but passes 1.49998 by 0.00002
  // and is dropped, leaving four rows.
  struct {
    const char* parameters;
    std::vector<std::string> scales;
  } cases[] = {
      {" 10. 0.5 1.5 0.25", {"0.5", "0.75", "1", "1.25", "1.5"}},
      {" 10. 0.5 1.499995 0.25", {"0.5", "0.75", "1", "1.25", "1.5"}},  // missed by less than 0.00001
      {" 10. 0.5 1.49998 0.25", {"0.5", "0.75", "1", "1.25"}},
  };
  for (const auto& c : cases) {
    TransientDeck deck;
    deck.option = 4;
    deck.parameters = c.parameters;
    deck.factors = " 1.0 1 0.0 0";  // the second cable has no load and no rating
    const ProgramResult run = deck.Run();
    ExpectNormalEnd(run);
    EXPECT_EQ(run.File("TRANS.WRN"), "    0\r\n");
    const auto tables = CableTables(run.File("TRANS.DAT"));
    // The idle second cable gets no table, not even an empty one.
    ASSERT_EQ(tables.size(), 1u) << run.File("TRANS.DAT");
    ASSERT_EQ(tables[0].size(), c.scales.size()) << c.parameters;
    double previous = 0.0;
    for (size_t i = 0; i < c.scales.size(); ++i) {
      const auto fields = CommaFields(tables[0][i]);
      ASSERT_EQ(fields.size(), 5u) << tables[0][i];
      EXPECT_DOUBLE_EQ(Number(fields[0]), std::stod(c.scales[i]));
      // The second column is the current, which must agree with the scale in the first: 0.5 gives
      // half the base current.
      EXPECT_NEAR(Number(fields[1]), Number(fields[0]) * deck.BaseCurrent(), 0.01);
      EXPECT_GT(Number(fields[2]), previous) << "hotter with every scale";
      previous = Number(fields[2]);
      // The last two columns hold only an asterisk each; joining them checks both at once.
      EXPECT_EQ(fields[3] + fields[4], "**");
    }
    EXPECT_EQ(Count(run.File("TRANS.TAB"), "CABLE NUMBER:"), 1u);
  }
}

TEST(TransientOption5, TheTimeToTheMaximumForEachLoadScale) {
  // 2000 hours by 1 hour would make 2001 points. By 2 hours there are 2000 / 2 + 1 = 1001, which
  // just fills the core's limit.
  TransientDeck deck;
  deck.option = 5;
  // Over 2000 hours by 1 hour: evaluated by 2 hours, within the core's 1001 rows.
  deck.parameters = " 90. 90. 0.5 2.0 0.5 0. 2000. 1.";
  // The parameters are a target for each cable, then first scale, last scale and step, then start,
  // end and step of the time. The scales tried are 0.5, 1.0, 1.5 and 2.0.
  deck.factors = " 1.0 1 0.0 0";
  const ProgramResult run = deck.Run();
  ExpectNormalEnd(run);
  EXPECT_EQ(run.File("TRANS.WRN"), "    0\r\n") << "a scale without a solution is no warning";
  const auto tables = CableTables(run.File("TRANS.DAT"));
  ASSERT_EQ(tables.size(), 1u) << run.File("TRANS.DAT");
  // 0.5 and 1.0 never reach 90 degC from 70.
  ASSERT_EQ(tables[0].size(), 2u) << run.File("TRANS.DAT");
  // Rows follow the rising scales, so the first is 1.5 and the second 2.0. The third column is the
  // time in hours.
  const auto faster = CommaFields(tables[0][1]), slower = CommaFields(tables[0][0]);
  EXPECT_EQ(Number(slower[0]), 1.5);
  EXPECT_LT(Number(faster[2]), Number(slower[2])) << "the larger load reaches it sooner";
  // The scales that have no row in "TRANS.DAT" are still listed in the report, so two rows there
  // and two lines here account for all four.
  EXPECT_EQ(Count(run.File("TRANS.TAB"), " no solution"), 2u) << run.File("TRANS.TAB");

  // No time range: one code for the option, after the last cable.
  deck.factors = " 1.0 1 1.0 1";
  // Start and end are both 5 hours. Both cables are rated now, so a code written for each cable
  // would show up twice.
  deck.parameters = " 90. 90. 0.5 2.0 0.5 5. 5. 1.";
  const ProgramResult empty = deck.Run();
  ExpectNormalEnd(empty);
  EXPECT_EQ(empty.File("TRANS.WRN"), "25007\r\n    0\r\n");
}

TEST(TransientOption6, TheTemperatureHistoryWithAndWithoutAChangeOfScale) {
  TransientDeck deck;
  deck.option = 6;
  // The record holds start, end and step in hours, then the time of the scale change, where -1
  // means no change. 0 to 100 by 10 gives 11 rows, so index 10 is the row for 100 hours.
  deck.parameters = " 0. 100. 10. -1";
  deck.factors = " 1.0 1 1.0 1";
  const ProgramResult steady = deck.Run();
  ExpectNormalEnd(steady);
  const auto tables = CableTables(steady.File("TRANS.DAT"));
  ASSERT_EQ(tables.size(), 2u) << steady.File("TRANS.DAT");
  ASSERT_EQ(tables[0].size(), 11u);
  EXPECT_EQ(CommaFields(tables[0][10])[1], "100.000");
  EXPECT_NEAR(Number(CommaFields(tables[0][10])[2]), 70.0, 0.1) << "a constant load keeps the steady temperature";
  EXPECT_EQ(steady.File("TRANS.TAB").find("New scale factor = "), std::string::npos);

  // A change at the final time leaves one period: the same history.
  deck.parameters = " 0. 100. 10. 100.";
  // The two values after the pairs are the new scale factors, one for each cable, which take
  // effect at the change time.
  deck.factors = " 1.0 1 1.0 1 2.0 2.0";
  const ProgramResult atTheEnd = deck.Run();
  ExpectNormalEnd(atTheEnd);
  // Comparing the whole file also shows that the doubled factors left no trace in the row for 100
  // hours itself.
  EXPECT_EQ(atTheEnd.File("TRANS.DAT"), steady.File("TRANS.DAT"));
  EXPECT_EQ(atTheEnd.File("TRANS.TAB").find("New scale factor = "), std::string::npos);

  // Twice the load from 50 hours on.
  deck.parameters = " 0. 100. 10. 50.";
  const ProgramResult changed = deck.Run();
  ExpectNormalEnd(changed);
  const auto rows = CableTables(changed.File("TRANS.DAT"));
  ASSERT_EQ(rows.size(), 2u);
  ASSERT_EQ(rows[0].size(), 11u) << changed.File("TRANS.DAT");
  // Index 5 is the row for 50 hours. The moment of the change still belongs to the first period,
  // so the doubled load first shows in the row for 60 hours.
  EXPECT_EQ(rows[0][5], tables[0][5]) << "the first period as before";
  EXPECT_GT(Number(CommaFields(rows[0][10])[2]), 80.0) << changed.File("TRANS.DAT");
  const std::string report = changed.File("TRANS.TAB");
  const size_t note = report.find("New scale factor =   2.0000");
  ASSERT_NE(note, std::string::npos) << report;
  EXPECT_EQ(Count(report, "New scale factor"), 2u) << "once for each cable";
  // find returns the first occurrence, so this and the next check place the note between the 50
  // and 60 hour rows of the first cable.
  EXPECT_LT(report.find("   50.000"), note);
  EXPECT_GT(report.find("   60.000"), note);

  // A final time before the change ends the run.
  deck.parameters = " 0. 40. 10. 50.";
  const ProgramResult early = deck.Run();
  // An exit status keeps only the low eight bits, so 20006 arrives as 38. The full code is read
  // from "TRANS.WRN", which has no closing zero record when the run is broken off.
  EXPECT_EQ(early.exitStatus, 20006 % 256);
  EXPECT_EQ(early.File("TRANS.WRN"), "20006\r\n");
  EXPECT_NE(early.File("TRANS.TAB").find("\r\n     TIME TO CHANGE SCALE FACTOR GREATER THAN THE FINAL TIME\r\n"),
            std::string::npos);
}

TEST(TransientOption6, TheSummaryTableHasItsColumns) {
  TransientDeck deck;
  deck.option = 6;
  deck.parameters = " 0. 100. 10. -1";
  deck.factors = " 1.0 1 1.0 1";
  deck.curve = "RISE";
  deck.emergency = 0.0;
  const ProgramResult run = deck.Run();
  ExpectNormalEnd(run);
  const auto lines = CrLfLines(run.File("TOPT6.TXT"));
  // Nine heading lines, indexes 0 to 8, come before the two cables, so cable 1 is at index 9 and
  // cable 2 at index 10.
  ASSERT_EQ(lines.size(), 11u) << run.File("TOPT6.TXT");
  // The study name is padded to 60 characters: 5 letters and 55 blanks.
  EXPECT_EQ(lines[1], "     STUDY:        STUDY" + std::string(55, ' '));
  EXPECT_EQ(lines[5], "     TRANSIENT OPTION - 6 - TEMPERATURE vs. TIME");
  EXPECT_EQ(lines[7], "     CABLE         MAXIMUM     TIME OF      EMERGENCY      EMERGENCY");
  for (int cable = 1; cable <= 2; ++cable) {
    const std::string& row = lines[static_cast<size_t>(8 + cable)];
    SCOPED_TRACE(row);
    // The offsets count from zero and follow the column headings. A value moved by even one column
    // would be cut or read from the wrong place.
    EXPECT_EQ(std::stoi(row.substr(5, 3)), cable);
    EXPECT_EQ(row.substr(11, 5), cable == 1 ? "A    " : "B    ");
    EXPECT_GT(std::stod(row.substr(19, 9)), 100.0);
    EXPECT_EQ(row.substr(31, 8), "  100.00") << "the last row is the hottest";
    EXPECT_EQ(row.substr(44, 9), "     0.00");
    // Taken to the end of the line, so nothing may follow the value, trailing blanks included.
    EXPECT_EQ(row.substr(59), "-10000.0000");
  }
}

TEST(TransientOption1, InANetworkStudyEachAnswerIsARowOfTheCaseReport) {
  TransientDeck deck;
  deck.networkLevel = 1;
  deck.parameters = " 90. 90. 10.";
  deck.factors = " 1.0 1 1.0 1";
  const ProgramResult run = deck.Run();
  EXPECT_EQ(run.exitStatus, 0) << run.standardError;
  EXPECT_EQ(run.File("TRANS.WRN"), "    0\r\n");
  EXPECT_EQ(run.File("TRANS.TAB"), "");
  EXPECT_EQ(run.File("TRANS.DAT"), "");
  auto rows = CrLfLines(run.File("TrnsReport.csv"));
  // Blank lines are removed first, so that the count below covers only rows with content.
  rows.erase(std::remove(rows.begin(), rows.end(), std::string()), rows.end());
  ASSERT_EQ(rows.size(), 2u) << run.File("TrnsReport.csv");
  for (int cable = 1; cable <= 2; ++cable) {
    const auto fields = CommaFields(rows[static_cast<size_t>(cable - 1)]);
    ASSERT_EQ(fields.size(), 22u) << rows[static_cast<size_t>(cable - 1)];
    // The first twelve fields identify the row: case, section, option 1, status and code, study,
    // cable, phase and desired temperature. They are compared together because the order matters
    // as much as the values.
    const std::vector<std::string> head(fields.begin(), fields.begin() + 12);
    EXPECT_EQ(head, (std::vector<std::string>{"0", "0", "CONTINGENCY", "SECTION", "12", "1", "SOLVED", "0", "STUDY-ID",
                                              std::to_string(cable), cable == 1 ? "A" : "B", "90.00"}));
    EXPECT_GT(Number(fields[12]), 1.0) << "the scale found";
    // The joined text is empty only if all three fields are empty.
    EXPECT_EQ(fields[13] + fields[14] + fields[17], "") << "no scale factor, time or ratio";
    EXPECT_NEAR(Number(fields[16]), 90.0, 0.05) << "the attained temperature";
    // Segment, circuit and the count of cables reported.
    EXPECT_EQ(std::vector<std::string>(fields.begin() + 18, fields.begin() + 21),
              (std::vector<std::string>{"1", std::to_string(cable), std::to_string(cable)}));
  }
}

// A network section's cable rated for 105 degC at 10 h with the network
// default of 25 iterations from scale 0, on a resistance table (losses that
// follow the temperature, so that far trials run away): loaded at a fraction
// of its rating (124 A, about a seventh) the search used to run out of
// iterations (25004) where 100 found the rating. Every load rates the cable,
// as the same deck with a large count does.
TEST(TransientOption1, ARatingIsFoundWithinTheNetworkCountAtAnyLoadOfTheCable) {
  // Builds the network deck with the given load and iteration count by editing the deck's own
  // files. If a text to be replaced were missing from the base data, replace would throw at the
  // position npos, so a changed deck format cannot go unnoticed.
  const auto run = [](double amps, int iterations) {
    TransientDeck deck;
    deck.cables = 1;
    deck.networkLevel = 3;
    deck.parameters = " 105. 10.";
    deck.factors = " 1.0 1";
    std::map<std::string, std::string> files = deck.Files();
    std::string& base = files["BASEF.DAT"];
    // Only the first occurrence is replaced, which is enough because the deck has a single cable.
    base.replace(base.find(std::to_string(deck.BaseCurrent())), std::to_string(deck.BaseCurrent()).size(),
                 std::to_string(amps));
    // 17 is the length of the text searched for; the new temperatures are longer, and the rest of
    // the file moves along.
    base.replace(base.find(" 70. 60. 55. 55. "), 17, " 21.8 21.6 21.4 21.4 ");
    files["RESTNCE.DAT"] = " 3\r\n 20. 9.5E-5 0.0 0.0\r\n 70. 1.13E-4 0.0 0.0\r\n 120. 1.32E-4 0.0 0.0\r\n";
    // The iteration count is the fourth value of the first record.
    files["DFLT1MT.DAT"] = "0.0  1.0  0.5  " + std::to_string(iterations) + " 50000.\r\n0  2000  0.1\r\n";
    return deck.Run(files);
  };
  // The loads lie on both sides of the rating of about 887 A. The scale to be found is the rating
  // over the load: about 29.6 for 30 A, 7.2 for 124 A, 1.27 for 700 A and 0.3 for 3000 A.
  for (const double amps : {30.0, 124.0, 700.0, 3000.0}) {
    SCOPED_TRACE(amps);
    const ProgramResult network = run(amps, 25);
    EXPECT_EQ(network.exitStatus, 0) << network.standardError;
    EXPECT_EQ(network.File("TRANS.WRN"), "    0\r\n");
    const std::vector<std::string> fields = CommaFields(CrLfLines(network.File("TrnsReport.csv")).front());
    ASSERT_EQ(fields.size(), 22u);
    EXPECT_EQ(fields[6] + "," + fields[7], "SOLVED,0");
    EXPECT_NEAR(Number(fields[16]), 105.0, 0.5) << "the attained temperature";
    EXPECT_NEAR(Number(fields[15]), 887.0, 5.0) << "the rating, whatever the load";
    // The whole report must match the one from 1000 iterations, so a search stopped at 25 with a
    // nearly right answer would fail here.
    EXPECT_EQ(run(amps, 1000).File("TrnsReport.csv"), network.File("TrnsReport.csv"));
  }
}

TEST(TransientOption2, AnInteractiveRunShowsTheQuestionAndTheAnswerOnTheConsole) {
  TransientDeck deck;
  deck.option = 2;
  deck.parameters = " 0.";
  deck.factors = " 1.0 1 0.8 0";
  // With this flags file the run puts its question and answer on the console and writes no
  // "TRANS.DAT". The console then holds more than the usual ten lines, so the status is checked
  // directly.
  const ProgramResult run = deck.Run({{"LumeraTraceFlags.cfg", "T F F F F F F F F F F F T\r\n"}});
  EXPECT_EQ(run.exitStatus, 0) << run.standardError;
  EXPECT_FALSE(run.HasFile("TRANS.DAT"));
  const std::string& console = run.standardOutput;
  EXPECT_NE(console.find(" OPTION-2  CALCULATION OF TEMPERATURE GIVEN TIME"), std::string::npos) << console;
  // The console shows a fixed cable's mark, the report its own factor.
  EXPECT_NE(console.find("Given: For cable #   2 a load curve scaling factor of:  999.00"), std::string::npos);
  EXPECT_NE(run.File("TRANS.TAB").find("Given: For cable #   2 a load curve scaling factor of:    0.80"),
            std::string::npos);
  EXPECT_NE(console.find("RESULT- CABLE   1: Component temperature of..."), std::string::npos);
  EXPECT_NE(console.find("Press <RETURN> to continue..."), std::string::npos);
}

namespace {

// Two cases in one run: the steady-state engine's blocks one after the other.
std::map<std::string, std::string> TwoCaseFiles(const TransientDeck& first, const TransientDeck& second) {
  // Starts from the first deck's files and adds the second's to four of them. The other files are
  // the first deck's alone, so the decks may differ only in what these four carry.
  auto files = first.Files();
  const auto more = second.Files();
  // Drops the first line, up to and including its line end. The base data gets a new first line
  // with the count 2, while "D8P.TXT" keeps the first deck's.
  const auto afterCount = [](const std::string& base) { return base.substr(base.find("\r\n") + 2); };
  files["BASEF.DAT"] = " 2\r\n" + afterCount(files["BASEF.DAT"]) + afterCount(more.at("BASEF.DAT"));
  files["D10P.TXT"] += more.at("D10P.TXT");
  files["RESTNCE.DAT"] += more.at("RESTNCE.DAT");
  files["D8P.TXT"] += afterCount(more.at("D8P.TXT"));
  return files;
}

// Runs the program on finished files, since the merged set belongs to no single deck. The time
// limit is 60 seconds.
velcor::testing::ProgramResult RunFiles(const std::map<std::string, std::string>& files) {
  velcor::testing::ProgramRequest request;
  request.program = "lornw";
  request.inputFiles = files;
  request.timeout = std::chrono::seconds(60);
  return velcor::testing::RunProgram(request);
}

}  // namespace

TEST(TransientCases, EachCaseIsRatedOnItsOwnCables) {
  TransientDeck small;
  small.parameters = " 90. 90. 10.";
  small.factors = " 1.0 1 1.0 1";
  TransientDeck large = small;
  large.resistance = "4.7E-5";
  large.diameter = "0.060";
  const ProgramResult alone = small.Run();
  const ProgramResult largeAlone = large.Run();
  ExpectNormalEnd(alone);
  ExpectNormalEnd(largeAlone);
  const ProgramResult both = RunFiles(TwoCaseFiles(small, large));
  EXPECT_EQ(both.exitStatus, 0) << both.standardError << both.File("TRANS.WRN");
  const auto rows = CrLfLines(both.File("TRANS.DAT"));
  const auto smallRows = CrLfLines(alone.File("TRANS.DAT"));
  const auto largeRows = CrLfLines(largeAlone.File("TRANS.DAT"));
  ASSERT_EQ(smallRows.size(), 3u);
  // If both decks gave the same row, the comparison below could not tell whether the second case
  // was rated on the first one's cables.
  ASSERT_NE(smallRows[1], largeRows[1]) << "the larger conductor carries more";
  // Each case writes its own header row, so the expected file is simply one run's rows after the
  // other's.
  std::vector<std::string> expected = smallRows;
  expected.insert(expected.end(), largeRows.begin(), largeRows.end());
  EXPECT_EQ(rows, expected) << both.File("TRANS.DAT");
}

// A history writes its time points to its file; the next case's initial
// search reads its answers again rather than finding none and running away.
TEST(TransientCases, AfterAHistoryTheNextCaseStartsFromItsOwnInitialScales) {
  TransientDeck deck;
  deck.option = 6;
  deck.parameters = " 0. 100. 10. -1";
  deck.factors = " 1.0 1 1.0 1";
  const ProgramResult alone = deck.Run();
  ExpectNormalEnd(alone);
  // Both cases are the same deck, so anything carried over from the first would make the second
  // half of the file differ. The warnings file closes with one zero record for the whole run, not
  // one per case.
  const ProgramResult both = RunFiles(TwoCaseFiles(deck, deck));
  EXPECT_EQ(both.exitStatus, 0) << both.standardError;
  EXPECT_EQ(both.File("TRANS.WRN"), "    0\r\n");
  EXPECT_EQ(both.File("TRANS.DAT"), alone.File("TRANS.DAT") + alone.File("TRANS.DAT"));
}

// Times the transient data dialog cannot give are refused, naming the value,
// before any history is worked out: no rows, no report of temperatures.
TEST(TransientOptionTimes, OutsideTheirRangeEndTheRunBeforeAnyHistory) {
  struct Case {
    int option;
    std::string parameters, named;
  };
  // Each record has one value out of range. The message shows it in six significant digits, so
  // -2147483649, one below the smallest 32-bit integer, appears as -2.14748e+09.
  const std::vector<Case> cases = {
      {6, " -2147483649. 100. 1. -1", "START TIME -2.14748e+09"},
      {6, " 0. 1e30 1. -1", "FINAL TIME 1e+30"},
      {6, " 0. 100. 1e308 -1", "TIME INTERVAL 1e+308"},
      {6, " 0. 100. 10. -5", "SCALE CHANGE TIME -5"},
      {5, " 90. 90. 0.5 2.0 0.5 -3. 100. 1.", "START TIME -3"},
      {3, " 90. 90. 0. 20000. 1.", "END TIME 20000"},
      {2, " -1e6", "ANALYSIS TIME -1e+06"},
      {4, " 1e5 0.5 2.0 0.5", "TIME 100000"},
      {1, " 90. 90. 1e9", "DESIRED TIME 1e+09"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parameters);
    TransientDeck deck;
    deck.option = c.option;
    deck.xml = 1;
    deck.parameters = c.parameters;
    // A change time other than -1 calls for the new scale factors as well, so the record with -5
    // gets two more values.
    deck.factors = c.option == 6 && c.parameters.find("-5") != std::string::npos ? " 1.0 1 1.0 1 2.0 2.0" : " 1.0 1 1.0 1";
    const ProgramResult run = deck.Run();
    // 20110 leaves 142 in the eight bits of the exit status.
    EXPECT_EQ(run.exitStatus, 20110 % 256) << run.standardError;
    // The time interval has the lower limit 0.001, since a step of zero would never move on; the
    // other times may be 0.
    EXPECT_EQ(run.File("TRANS.WRN"), "20110\r\n D10P.TXT: " + c.named + " OUT OF RANGE " +
                                         (c.named.find("INTERVAL") != std::string::npos ? "0.001" : "0") +
                                         " TO 9999 HOURS\r\n");
    // A file that was never created counts as empty, so the check holds whether the run ended
    // before or after opening it.
    EXPECT_EQ(run.HasFile("PRTF.DAT") ? run.File("PRTF.DAT") : "", "");
    EXPECT_EQ(Count(run.HasFile("XMLREPORT_LORN.TXT") ? run.File("XMLREPORT_LORN.TXT") : "", "<TIME_STEP>"), 0u);
    // Option 1 reads its record per segment, after its title.
    if (c.option != 1) {
      EXPECT_EQ(Count(run.HasFile("TRANS.TAB") ? run.File("TRANS.TAB") : "", "OPTION -"), 0u) << run.File("TRANS.TAB");
    }
  }
}

// An option 6 history longer than 1001 rows is refused before the core runs,
// not after it has written every row.
TEST(TransientOption6, AHistoryTooLongIsRefusedBeforeItIsWorkedOut) {
  // 0 to 9999 hours by 0.1 makes 99991 rows. Each value is within its own range, so the check of
  // the times lets the record pass and the row count alone stops it with 20108.
  TransientDeck deck;
  deck.option = 6;
  deck.xml = 1;
  deck.parameters = " 0. 9999. 0.1 -1";
  deck.factors = " 1.0 1 1.0 1";
  const ProgramResult run = deck.Run();
  EXPECT_EQ(run.exitStatus, 20108 % 256) << run.standardError;
  EXPECT_EQ(run.File("TRANS.WRN"), "20108\r\n");
  EXPECT_EQ(run.HasFile("PRTF.DAT") ? run.File("PRTF.DAT") : "", "");
}
