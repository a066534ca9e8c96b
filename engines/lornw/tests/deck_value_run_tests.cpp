// The built lornw on decks it must not rate: values the windows cannot give
// are refused naming the file and value, before any of them is worked with;
// an input that cannot be read ends with its code and unit; a run whose
// files would hold a figure that is no number fails. None of them leaves
// part of an XML report.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engines/lornw/tests/transient_deck.h"

using lornw_test::TransientDeck;
using velcor::testing::CrLfLines;
using velcor::testing::ProgramResult;

namespace {

std::string FileOrEmpty(const ProgramResult& run, const std::string& name) {
  return run.HasFile(name) ? run.File(name) : std::string();
}

void ExpectNoXmlReport(const ProgramResult& run) { EXPECT_EQ(FileOrEmpty(run, "XMLREPORT_LORN.TXT"), ""); }

void Replace(std::string& text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
}

// A resistance table of two rows (20 and 90 degC) per cable: cable 1's as
// kestw writes it, cable 2's with the given resistances and loss factors.
std::string Table(const std::string& at20, const std::string& at90) {
  return " 2\r\n 20. 9.5E-5 0.0 0.0\r\n 90. 1.1E-4 0.0 0.0\r\n 20. " + at20 + "\r\n 90. " + at90 + "\r\n";
}

// A deck of the option with the XML report on and both cables on their curve at factor 1.
TransientDeck ReportedDeck(int option, const std::string& parameters) {
  TransientDeck deck;
  deck.option = option;
  deck.xml = 1;
  deck.parameters = parameters;
  deck.factors = " 1.0 1 1.0 1";
  return deck;
}

}  // namespace

TEST(TransientDeckValues, OutsideTheWindowsRangesEndTheRunNamingTheValue) {
  struct Case {
    const char* what;
    int option;
    std::string parameters, factors;
    const char* file;  // changed in place of the deck's own: D9P.TXT, DFLT1MT.DAT, BASEF.DAT or RESTNCE.DAT
    std::string from, to;
    std::string refused;  // the line after the code in TRANS.WRN
  };
  const std::vector<Case> cases = {
      // A step that no longer moves the scale wrote rows until the disk was full.
      {"option 4 scales of 1e17", 4, " 10.0,1e17,2e17,1.0", " 1.0 1 1.0 1", "", "", "",
       " D10P.TXT: FIRST SCALE FACTOR 1e+17 OUT OF RANGE 0 TO 5"},
      {"option 4 last scale 1e308", 4, " 10.0,0.5,1e308,0.5", " 1.0 1 1.0 1", "", "", "",
       " D10P.TXT: LAST SCALE FACTOR 1e+308 OUT OF RANGE 0 TO 5"},
      {"option 4 resolution 1e-9", 4, " 10.0,0.5,1.5,1e-9", " 1.0 1 1.0 1", "", "", "",
       " D10P.TXT: SCALE FACTOR RESOLUTION 1e-09 OUT OF RANGE 0.01 TO 5"},
      {"option 5 first scale -1e30", 5, " 90. 90. -1e30 2.0 0.5 0. 100. 1.", " 1.0 1 1.0 1", "", "", "",
       " D10P.TXT: FIRST SCALE FACTOR -1e+30 OUT OF RANGE 0 TO 5"},
      {"option 5 maximum temperature 1e30", 5, " 1e30 90. 0.5 2.0 0.5 0. 100. 1.", " 1.0 1 1.0 1", "", "", "",
       " D10P.TXT: MAXIMUM TEMPERATURE OF CABLE 1 1e+30 OUT OF RANGE 0 TO 999"},
      // A factor of 1e308 gave NaN in every file of a run that ended as a success.
      {"option 2 scale factor 1e308", 2, " 10.", " 1e308 1 1.0 1", "", "", "",
       " D10P.TXT: SCALE FACTOR OF LOAD ENTRY 1 1e+308 OUT OF RANGE 1e-06 TO 99.99"},
      {"option 2 scale factor -1", 2, " 10.", " 1.0 1 -1 0", "", "", "",
       " D10P.TXT: SCALE FACTOR OF LOAD ENTRY 2 -1 OUT OF RANGE 0 TO 99.99"},
      // A cable rated without a load: the search ran away and wrote its trial
      // temperatures as asterisks in a run that ended 0.
      {"option 1 rated cable without a load", 1, " 90. 90. 10.", " 0 1 1.0 1", "", "", "",
       " D10P.TXT: SCALE FACTOR OF LOAD ENTRY 1 0 OUT OF RANGE 1e-06 TO 99.99"},
      {"option 1 desired temperature -1e30", 1, " 90. -1e30 10.", " 1.0 1 1.0 1", "", "", "",
       " D10P.TXT: DESIRED TEMPERATURE OF CABLE 2 -1e+30 OUT OF RANGE 0 TO 999"},
      {"a load of 1e308", 2, " 10.", " 1.0 1 1.0 1", "D9P.TXT", " 1.0 24.\r\n", " 1E308 24.\r\n",
       " D9P.TXT: LOAD OF CURVE DAILY POINT 1 1e+308 OUT OF RANGE -1000 TO 1000"},
      // A day naming a segment its curve lacks was read from outside the curve.
      {"a day of segment 5", 2, " 10.", " 1.0 1 1.0 1", "D9P.TXT", " 1.0 24.\r\n 1\r\n 1\r\n",
       " 1.0 24.\r\n 1\r\n 5\r\n", " D9P.TXT: SEGMENT OF CURVE DAILY DAY 1 5 OUT OF RANGE 1 TO 1"},
      {"a time offset of 1e308", 2, " 10.", " 1.0 1 1.0 1", "DFLT1MT.DAT", "50 50000.", "50 1E308",
       " DFLT1MT.DAT: TIME OFFSET 1e+308 OUT OF RANGE 1 TO 100000 HOURS"},
      // No pre-load: no initial search could reach its temperature.
      {"a time offset of 0", 1, " 90. 90. 10.", " 1.0 1 1.0 1", "DFLT1MT.DAT", "50 50000.", "50 0",
       " DFLT1MT.DAT: TIME OFFSET 0 OUT OF RANGE 1 TO 100000 HOURS"},
      {"a search tolerance of 0", 2, " 10.", " 1.0 1 1.0 1", "DFLT1MT.DAT", "0.05  50", "0.0  50",
       " DFLT1MT.DAT: TOLERANCE 0 OUT OF RANGE 0.001 TO 10"},
      // Hand-over values no deck kestw accepts can give were rated and echoed.
      {"a soil resistivity of 1e30", 2, " 10.", " 1.0 1 1.0 1", "BASEF.DAT", "\r\n 1.0 1.0 0.0", "\r\n 1E30 1.0 0.0",
       " BASEF.DAT: SOIL THERMAL RESISTIVITY 1e+30 OUT OF RANGE 0.2 TO 12"},
      {"a T1 of -1e30", 2, " 10.", " 1.0 1 1.0 1", "BASEF.DAT", " 0.39 0.11", " -1E30 0.11",
       " BASEF.DAT: T1 OF CABLE 1 -1e+30 OUT OF RANGE 0 TO 10000"},
      // Resistance tables kestw cannot write sent the searches to trial
      // temperatures written as asterisks, in runs that ended 0.
      {"a table row of 0 ohm/m", 2, " 10.", " 1.0 1 1.0 1", "RESTNCE.DAT", " 0\r\n",
       Table("9.5E-5 0.0 0.0", "0.0 0.0 0.0"), " RESTNCE.DAT: AC RESISTANCE OF ROW 2 OF CABLE 2 0 OUT OF RANGE 1e-07 TO 1"},
      {"a table row's loss factor of 1e30", 2, " 10.", " 1.0 1 1.0 1", "RESTNCE.DAT", " 0\r\n",
       Table("9.5E-5 1E30 0.0", "1.1E-4 0.0 0.0"), " RESTNCE.DAT: SHEATH LOSS FACTOR OF ROW 1 OF CABLE 2 1e+30 OUT OF RANGE 0 TO 1000"},
      {"a table row's armour loss factor of 1e308", 2, " 10.", " 1.0 1 1.0 1", "RESTNCE.DAT", " 0\r\n",
       Table("9.5E-5 0.0 0.0", "1.1E-4 0.0 1E308"), " RESTNCE.DAT: ARMOUR LOSS FACTOR OF ROW 2 OF CABLE 2 1e+308 OUT OF RANGE 0 TO 1000"},
      // Echoed into the XML report of a run that ended 0; the ambient beside the soil record's 20.
      {"a case ambient of 20 000", 2, " 10.", " 1.0 1 1.0 1", "BASEF.DAT", "\r\n 2 0 20.0 ", "\r\n 2 0 20000.0 ",
       " BASEF.DAT: CASE AMBIENT TEMPERATURE 20000 OUT OF RANGE -50 TO 100"},
      {"a current of -624", 2, " 10.", " 1.0 1 1.0 1", "BASEF.DAT", "588.800000 70.", "-624. 70.",
       " BASEF.DAT: BASE CURRENT OF CABLE 1 -624 OUT OF RANGE 0 TO 100000 A"},
      {"a diameter of 4e-14", 2, " 10.", " 1.0 1 1.0 1", "BASEF.DAT", " 0.045 ", " 4E-14 ",
       " BASEF.DAT: DIAMETER OF CABLE 1 4e-14 OUT OF RANGE 0.001 TO 100"},
      // The initial search aimed at it: trial rows at 61 249 degC.
      {"a conductor at 61 249", 2, " 10.", " 1.0 1 1.0 1", "BASEF.DAT", " 70. 60.", " 61249. 60.",
       " BASEF.DAT: CONDUCTOR TEMPERATURE OF CABLE 1 61249 OUT OF RANGE -50 TO 2000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TransientDeck deck;
    deck.option = c.option;
    deck.xml = 1;
    deck.parameters = c.parameters;
    deck.factors = c.factors;
    std::map<std::string, std::string> files = deck.Files();
    if (*c.file) Replace(files[c.file], c.from, c.to);
    const ProgramResult run = deck.Run(files);
    EXPECT_EQ(run.exitStatus, 20110 % 256) << run.standardError;
    EXPECT_EQ(run.File("TRANS.WRN"), "20110\r\n" + c.refused + "\r\n");
    // refused before any work: no result row written
    EXPECT_LE(CrLfLines(FileOrEmpty(run, "TRANS.DAT")).size(), 1u) << FileOrEmpty(run, "TRANS.DAT");
    ExpectNoXmlReport(run);
  }
}

// A curve of a few seconds repeated over the run took minutes and gigabytes
// (1e-7 h) or wrote an XML report of half a gigabyte (2.4e-5 h) before it
// ended; the steps it needs are bounded, and the run ends with its code.
TEST(TransientDeckValues, ACurveTooShortToCoverTheRunEndsWithItsCodeAtOnce) {
  for (const char* hours : {" 1.0 1E-7\r\n", " 1.0 2.4E-5\r\n"}) {
    SCOPED_TRACE(hours);
    const TransientDeck deck = ReportedDeck(2, " 10.");
    std::map<std::string, std::string> files = deck.Files();
    Replace(files["D9P.TXT"], " 1.0 24.\r\n", hours);
    const ProgramResult run = deck.Run(files);
    EXPECT_EQ(run.exitStatus, 20104 % 256) << run.standardError;
    EXPECT_EQ(CrLfLines(run.File("TRANS.WRN")).front(), "20104") << run.File("TRANS.WRN");
    ExpectNoXmlReport(run);
  }
}

// The hand-over files come from kestw; the largest current and resistance it
// may hand over (1e5 A, 1 ohm/m) make temperatures no field can show. Such a
// run (then with 1e30 A) used to end as a success.
TEST(TransientDeckValues, ARunWhoseFilesWouldHoldAFigureThatIsNoNumberFails) {
  TransientDeck deck;
  deck.option = 2;
  deck.xml = 1;
  deck.parameters = " 10.";
  deck.factors = " 1.0 1 1.0 1";
  deck.resistance = "1.0";
  std::map<std::string, std::string> files = deck.Files();
  Replace(files["BASEF.DAT"], std::to_string(deck.BaseCurrent()), "1E5");
  const ProgramResult run = deck.Run(files);
  EXPECT_EQ(run.exitStatus, 20111 % 256) << run.standardError;
  const std::vector<std::string> codes = CrLfLines(run.File("TRANS.WRN"));
  ASSERT_FALSE(codes.empty());
  EXPECT_EQ(codes.back(), "20111") << run.File("TRANS.WRN");
  ExpectNoXmlReport(run);
}

// A cable whose load is next to nothing (a base current, or every value of its
// curve, of 1e-30) has no rating: its searches end with their own warnings,
// 25003 and 25004, whatever their trials heated it to (the trace of the XML
// report shows them as asterisks); a run that ended so used to fail with
// 20111 for those trials, as did lightly loaded network sections.
TEST(TransientDeckValues, SearchesWithoutAnAnswerEndWithTheirOwnWarnings) {
  struct Case {
    const char* what;
    const char* file;
    std::string from, to;
    const char* warnings;  // the pre-load's own curve heats the cables of the second
  };
  const TransientDeck shape;
  const std::vector<Case> cases = {
      {"a base current of 1e-30", "BASEF.DAT", std::to_string(shape.BaseCurrent()), "1E-30",
       "25003\r\n25003\r\n25004\r\n25004\r\n    0\r\n"},
      {"curve values of 1e-30", "D10P.TXT", "DAILY", "TINY", "25004\r\n25004\r\n    0\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TransientDeck deck = ReportedDeck(1, " 90. 90. 10.");
    std::map<std::string, std::string> files = deck.Files();
    files["D9P.TXT"] += "TINY      Next to nothing\r\n 1\r\n 1\r\n 1E-30 24.\r\n 1\r\n 1\r\n";
    // Every cable's: a neighbour under load would heat it to its target.
    for (int cable = 1; cable <= deck.cables; ++cable) Replace(files[c.file], c.from, c.to);
    const ProgramResult run = deck.Run(files);
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    EXPECT_EQ(FileOrEmpty(run, "TRANS.WRN"), c.warnings);
    EXPECT_NE(FileOrEmpty(run, "TRANS.TAB").find("Solution invalid max. iteration exceeded"), std::string::npos);
    EXPECT_EQ(FileOrEmpty(run, "TRANS.DAT").find("  1,"), std::string::npos) << "no rating";
  }
}

// Option 6 over the given hours by the hour for 12 cables on a curve of 24
// one-hour points, with the XML report on.
TransientDeck HourlyOption6(const std::string& finalAndInterval) {
  TransientDeck deck;
  deck.option = 6;
  deck.cables = 12;
  deck.xml = 1;
  deck.curve = "HOURLY";
  deck.parameters = " 0. " + finalAndInterval + " -1";
  for (int cable = 0; cable < deck.cables; ++cable) deck.factors += " 1.0 1";
  return deck;
}

std::map<std::string, std::string> WithHourlyCurve(const TransientDeck& deck) {
  std::map<std::string, std::string> files = deck.Files();
  std::string curve = "HOURLY    24 one-hour points\r\n 1\r\n 24\r\n";
  for (int hour = 0; hour < 24; ++hour) curve += hour % 12 < 6 ? " 0.6 1.\r\n" : " 1.0 1.\r\n";
  files["D9P.TXT"] += curve + " 1\r\n 1\r\n";
  // The report lists a level's terms where a resistance table is given.
  std::string table = " 2\r\n";
  for (int cable = 0; cable < deck.cables; ++cable) table += " 20. 9.5E-5 0.0 0.0\r\n 90. 1.1E-4 0.0 0.0\r\n";
  files["RESTNCE.DAT"] = table;
  return files;
}

// An ordinary run keeps its whole report: a week of hourly option 6 for 12
// cables lists 44 MB, which a bound of 4 MB left out with warning 20112.
TEST(TransientDeckValues, AWeekOfHourlyOption6ForTwelveCablesKeepsItsWholeXmlReport) {
  const TransientDeck deck = HourlyOption6("168. 1.");
  const ProgramResult run = deck.Run(WithHourlyCurve(deck));
  EXPECT_EQ(run.exitStatus, 0) << run.standardError;
  EXPECT_EQ(FileOrEmpty(run, "TRANS.WRN"), "    0\r\n");
  const std::string report = FileOrEmpty(run, "XMLREPORT_LORN.TXT");
  EXPECT_GT(report.size(), 20000000u);
  // Every cable's table, closed at its end.
  size_t tables = 0;
  for (size_t at = report.find("<EXAM_CABLE_NO>"); at != std::string::npos; at = report.find("<EXAM_CABLE_NO>", at + 1))
    ++tables;
  EXPECT_EQ(tables, 12u);
  EXPECT_EQ(report.substr(report.rfind(" </")), " </TEMPERATURES_AND_OTHER_PARAMETERS_AT_EACH_TIME_STEP>\r\n\r\n");
}

// Runs the engine's limits accept can still list more than a disk holds
// (option 6 to 9999 h by 10 h on an hourly curve: some 18 GB for 12 cables);
// they are refused before a level is listed, naming the size.
TEST(TransientDeckValues, AnXmlReportThatWouldFillADiskIsRefusedBeforeItIsWritten) {
  const TransientDeck deck = HourlyOption6("9999. 10.");
  const ProgramResult run = deck.Run(WithHourlyCurve(deck));
  EXPECT_EQ(run.exitStatus, 20112 % 256) << run.standardError;
  const std::vector<std::string> codes = CrLfLines(FileOrEmpty(run, "TRANS.WRN"));
  ASSERT_EQ(codes.size(), 2u) << FileOrEmpty(run, "TRANS.WRN");
  EXPECT_EQ(codes[0], "20112");
  EXPECT_NE(codes[1].find("MORE THAN 2000 MB"), std::string::npos) << codes[1];
  ExpectNoXmlReport(run);
  EXPECT_LE(CrLfLines(FileOrEmpty(run, "TRANS.DAT")).size(), 2u);
}

// A case whose cables the base data do not all hold used to end the process
// by an uncaught exception (SIGABRT).
TEST(TransientDeckValues, CablesWithoutBaseDataEndTheRunWithItsCode) {
  TransientDeck deck;
  deck.option = 2;
  deck.parameters = " 10.";
  deck.factors = " 1.0 1 1.0 1";
  std::map<std::string, std::string> files = deck.Files();
  Replace(files["BASEF.DAT"], "\r\n 2\r\n 1.0 1.0", "\r\n 0\r\n 1.0 1.0");
  const ProgramResult run = deck.Run(files);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exitStatus, 20105 % 256) << run.standardError;
  EXPECT_EQ(run.File("TRANS.WRN"), "20105\r\n");
}

// A resistance table shorter than its count used to end the run with an
// empty TRANS.WRN, which the main program cannot tell from a run in progress.
TEST(TransientDeckValues, AnInputThatCannotBeReadEndsWithItsCodeAndUnit) {
  TransientDeck deck;
  deck.option = 2;
  deck.xml = 1;
  deck.parameters = " 10.";
  deck.factors = " 1.0 1 1.0 1";
  const ProgramResult run = deck.Run({{"RESTNCE.DAT", " 2\r\n 20. 7.94E-5 0.0 0.0\r\n"}});
  EXPECT_EQ(run.exitStatus, 20008 % 256) << run.standardError;
  EXPECT_EQ(run.File("TRANS.WRN"), "20008\r\n           8\r\n");
  EXPECT_NE(run.standardError.find("end of file during read, unit 8, file RESTNCE.DAT"), std::string::npos)
      << run.standardError;
  ExpectNoXmlReport(run);
}

// A load-curve file of 8 KiB times a power of two whose last record has no
// line end was read through freed memory; it answers as the same deck.
TEST(TransientDeckValues, ALoadCurveFileOfAnyLengthIsReadWhole) {
  TransientDeck deck;
  deck.option = 2;
  deck.parameters = " 10.";
  deck.factors = " 1.0 1 1.0 1";
  const ProgramResult plain = deck.Run();
  ASSERT_EQ(plain.exitStatus, 0) << plain.standardError;
  for (size_t size : {size_t{16384}, size_t{32768}}) {
    std::map<std::string, std::string> files = deck.Files();
    std::string& curves = files["D9P.TXT"];
    curves.erase(curves.size() - 2);  // the last record without its line end
    // Beyond its 70 columns a curve's head line is not read.
    Replace(curves, "Step load lasting 2000 hours", "Step load lasting 2000 hours" + std::string(size - curves.size(), ' '));
    ASSERT_EQ(curves.size(), size);
    const ProgramResult run = deck.Run(files);
    EXPECT_EQ(run.exitStatus, 0) << size << run.standardError;
    EXPECT_EQ(run.File("TRANS.DAT"), plain.File("TRANS.DAT")) << size;
  }
}
