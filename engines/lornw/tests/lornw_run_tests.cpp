/*
 * Runs the complete program on decks of input files and judges it from outside, by exit status,
 * console lines and the files it leaves. EmptyDeck gives the smallest input that ends well; the
 * other decks start from it and replace or remove entries, and Lornw turns a deck into a request
 * for RunProgram. A failure shows twice: TRANS.WRN holds the full code, the exit status only its
 * remainder by 256. Later tests build on the ten console lines that the first one establishes for
 * a batch run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "testing/program_run.h"

using namespace velcor::testing;

namespace {

// The deck maps file names to their bytes and is taken by value, so a test can go on changing its
// own copy for the next run.
ProgramRequest Lornw(std::map<std::string, std::string> deck) {
  ProgramRequest request;
  request.program = "lornw";
  request.inputFiles = std::move(deck);
  request.timeout = std::chrono::seconds(20);
  return request;
}

// Five numbers, then three. The test of a short file keeps only the first three numbers and drops
// the second row, so that reading runs out of input.
const std::string kDefaults = "0.0  1.0  0.5  50 50000.\r\n0  2000  0.1\r\n";

// A deck whose steady-state run had no cases.
std::map<std::string, std::string> EmptyDeck() {
  // The case count 0 in BASEF.DAT lets the other inputs be empty. They must still exist, since the
  // program ends with a code of its own for each of these five when it is missing.
  return {{"D9P.TXT", ""}, {"D10P.TXT", ""}, {"BASEF.DAT", "           0\r\n"}, {"RESTNCE.DAT", ""},
          {"DFLT1MT.DAT", kDefaults}};
}

// The clock differs from run to run, so only the form is checked: two blanks between date and
// time, and a colon before the milliseconds.
const std::string kDateTime = R"(\d{4}-\d\d-\d\d  \d\d:\d\d:\d\d:\d{3})";

// Everything a run leaves, as it must be when no case is computed.
const char* const kRunFiles[] = {"lornx.pid",       "lornx.msg",       "XMLREPORT_LORN.TXT",
                                 "TRANS.WRN",       "TRANS.TAB",       "TRANS.DAT",
                                 "PRTF.DAT",        "TrnsReport.csv",  "TrnsReport2.csv",
                                 "TrnsEmergencyExposureReport.csv", "TrnsPexalExposureReport.csv", "TOPT6.TXT"};

}  // namespace

TEST(LornwRun, ADeckWithoutCasesEndsWithTheBannerAndCodeZero) {
  auto deck = EmptyDeck();
  // Old contents show that a run empties these files rather than adding to them or leaving them
  // alone.
  deck["PRTF.DAT"] = "left by an earlier run\r\n";
  deck["TRANS.DAT"] = "left by an earlier run\r\n";
  auto run = RunProgram(Lornw(deck));
  EXPECT_EQ(run.exitStatus, 0) << run.standardError;
  EXPECT_EQ(run.standardError, "");

  auto console = CrLfLines(run.standardOutput);
  // An ASSERT, because the lines are indexed up to 9 below.
  ASSERT_EQ(console.size(), 10u) << run.standardOutput;
  EXPECT_EQ(console[0], "1");
  EXPECT_EQ(console[3], "4              |                     Version 104.61          |");
  EXPECT_EQ(console[7], "8");
  EXPECT_TRUE(std::regex_match(console[8], std::regex("Begin calculation at: " + kDateTime))) << console[8];
  EXPECT_EQ(console[9], "CALCULATION IN PROGRESS - PLEASE WAIT...");

  // The code is written five characters wide: 0 gets four blanks, while codes such as 20000 fill
  // the width.
  EXPECT_EQ(run.File("TRANS.WRN"), "    0\r\n");
  EXPECT_TRUE(std::regex_match(run.File("lornx.msg"), std::regex("Ending calculation at: " + kDateTime + "\r\n")))
      << run.File("lornx.msg");
  // The process number is different each time; only its form is fixed, with at most 11 blanks
  // before it and no leading zero.
  EXPECT_TRUE(std::regex_match(run.File("lornx.pid"), std::regex(R"( {0,11}[1-9]\d*\r\n)")));
  for (const char* name : kRunFiles) EXPECT_TRUE(run.HasFile(name)) << name;
  for (const char* name : {"TRANS.TAB", "TRANS.DAT", "PRTF.DAT", "TrnsReport.csv", "XMLREPORT_LORN.TXT"})
    EXPECT_EQ(run.File(name), "") << name;
}

TEST(LornwRun, AMissingInputEndsTheRunWithItsCodeAndAFailureRow) {
  struct {
    const char* missing;
    int code;
  } cases[] = {{"D9P.TXT", 20000}, {"D10P.TXT", 20001}, {"BASEF.DAT", 20002}, {"RESTNCE.DAT", 20003},
               {"DFLT1MT.DAT", 20004}};
  for (const auto& c : cases) {
    auto deck = EmptyDeck();
    deck.erase(c.missing);
    auto run = RunProgram(Lornw(deck));
    // The system keeps only the low byte of an exit status: 20000 becomes 32 and 20004 becomes 36.
    // None of the five turns into 0, so a caller still sees a failure, but has to read TRANS.WRN
    // for the code itself.
    EXPECT_EQ(run.exitStatus, c.code % 256) << c.missing;
    // The whole banner is already out when the inputs are checked, and a batch run adds no console
    // message about the missing one.
    EXPECT_EQ(CrLfLines(run.standardOutput).size(), 10u) << c.missing;
    EXPECT_EQ(run.File("TRANS.WRN"), std::to_string(c.code) + "\r\n") << c.missing;
    EXPECT_EQ(run.File("TRANS.TAB"), "");
    EXPECT_EQ(run.File("TRANS.DAT"), "");
    // CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, TR_OPTION, STATUS, ERRCODE, then 10 empty columns.
    EXPECT_EQ(run.File("TrnsReport.csv"), "0,0,,,0,0,ERROR," + std::to_string(c.code) + ",,,,,,,,,,\r\n\r\n")
        << c.missing;
    EXPECT_FALSE(run.HasFile("PRTF.DAT")) << "the scratch file is opened after the checks";
  }

  // The defaults are read: a short file is a read error of unit 2.
  auto deck = EmptyDeck();
  // The file exists, so the check for missing inputs passes and the failure comes later, from the
  // read itself. For that reason the test asks for a nonzero status and the unit's message instead
  // of one of the codes above.
  deck["DFLT1MT.DAT"] = "0.0  1.0  0.5\r\n";
  auto shortDefaults = RunProgram(Lornw(deck));
  EXPECT_NE(shortDefaults.exitStatus, 0);
  EXPECT_NE(shortDefaults.standardError.find("unit 2, file DFLT1MT.DAT"), std::string::npos) << shortDefaults.standardError;

  // With all five inputs missing the code is that of D9P.TXT, which shows that it is looked for
  // first.
  auto nothing = RunProgram(Lornw({}));
  EXPECT_EQ(nothing.exitStatus, 20000 % 256);
  EXPECT_EQ(nothing.File("TRANS.WRN"), "20000\r\n");
}

TEST(LornwRun, WithMultiuserOkOnlyTheDefaultsComeFromTheCurrentFolder) {
  TempFolder windows("velcor-windows");
  std::filesystem::path temp = windows / "Windows" / "TEMP";
  std::filesystem::create_directories(temp);
  // By default permissions replaces the whole mode, so group and others lose their access to both
  // folders and only the owner can use them.
  std::filesystem::permissions(windows / "Windows", std::filesystem::perms::owner_all);
  std::filesystem::permissions(temp, std::filesystem::perms::owner_all);
  auto deck = EmptyDeck();
  for (const auto& [name, bytes] : deck) WriteFileBytes(temp / name, bytes);
  // Now the defaults exist only in the current folder and the rest of the deck only in TEMP, so a
  // run can succeed only by reading from both.
  std::filesystem::remove(temp / "DFLT1MT.DAT");

  auto request = Lornw({{"MULTIUSER.OK", ""}, {"DFLT1MT.DAT", kDefaults}});
  // Points the program to the temporary folder in place of a real Windows folder; the working
  // files are then expected in TEMP below it.
  request.environment["VELCOR_WINDOWS_FOLDER"] = (windows / "Windows").string();
  auto run = RunProgram(request);
  EXPECT_EQ(run.exitStatus, 0) << run.standardError;
  EXPECT_EQ(ReadFileBytes(temp / "TRANS.WRN"), "    0\r\n");
  for (const char* name : kRunFiles) EXPECT_TRUE(std::filesystem::exists(temp / name)) << name;
  std::set<std::string> here;
  for (const auto& [name, bytes] : run.files) here.insert(name);
  // The listing includes the inputs, so equality with just these two names means that the run
  // wrote nothing into the current folder.
  EXPECT_EQ(here, (std::set<std::string>{"MULTIUSER.OK", "DFLT1MT.DAT"}));

  // Defaults in the private folder only do not count.
  std::filesystem::remove(temp / "TRANS.WRN");
  WriteFileBytes(temp / "DFLT1MT.DAT", kDefaults);
  request.inputFiles.erase("DFLT1MT.DAT");
  auto withoutDefaults = RunProgram(request);
  EXPECT_EQ(withoutDefaults.exitStatus, 20004 % 256);
  EXPECT_EQ(ReadFileBytes(temp / "TRANS.WRN"), "20004\r\n");
}

TEST(LornwRun, TraceFlagsSelectInteractiveModeAndNetworkHeaders) {
  struct {
    const char* flags;  // nullptr: no trace-flags file
    bool interactive;
  } cases[] = {
      {"T F F F F F F F F F F F T\r\n", true},
      {"F F F F F F F F F F F F T\r\n", false},  // flag 1 false clears them all
      {nullptr, false},
  };
  for (const auto& c : cases) {
    auto deck = EmptyDeck();
    // The third case adds no entry, so the program starts without a flags file and has to fall
    // back to batch mode.
    if (c.flags) deck["LumeraTraceFlags.cfg"] = c.flags;
    deck["TRANS.DAT"] = "1, 1\r\n  1,   85.\r\n";  // an earlier run's results
    auto run = RunProgram(Lornw(deck));
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    // An interactive run removes the earlier results and makes no new file; a batch run leaves an
    // empty one.
    EXPECT_EQ(run.HasFile("TRANS.DAT"), !c.interactive);
    if (!c.interactive) {
      EXPECT_EQ(run.File("TRANS.DAT"), "");
    }
    EXPECT_EQ(run.HasFile("LumeraTraceFlags.cfg"), c.flags != nullptr) << "a missing flags file is not made";
    auto console = CrLfLines(run.standardOutput);
    if (c.interactive) {
      // The ten usual lines, then a blank with the terminal sequence that clears the screen, then
      // the stop line.
      ASSERT_EQ(console.size(), 12u) << run.standardOutput;
      EXPECT_EQ(console[10], " \x1b[2J");
      EXPECT_EQ(console[11], "STOP LORN-END");
      EXPECT_EQ(run.File("TRANS.WRN"), "") << "an interactive run writes no code 0";
    } else {
      EXPECT_EQ(console.size(), 10u) << run.standardOutput;
      EXPECT_EQ(run.File("TRANS.WRN"), "    0\r\n");
    }
  }

  // Flag 6 writes the column header, flag 9 the column numbers under it; flags 2 to 4
  // echo the writes, opens and closes of the network-study files.
  auto deck = EmptyDeck();
  // Flags may be separated by commas as well as blanks. Set here are 1, 2, 3, 4, 6 and 9; flag 13
  // is false, so the run is a batch run.
  deck["LumeraTraceFlags.cfg"] = "T,T,T,T,F,T,F,F,T,F,F,F,F\r\n";
  auto run = RunProgram(Lornw(deck));
  auto rows = CrLfLines(run.File("TrnsReport.csv"));
  // Header and column numbers are each followed by an empty line, 2 * 2 = 4, which puts the
  // numbers at index 2.
  ASSERT_EQ(rows.size(), 4u) << run.File("TrnsReport.csv");
  EXPECT_EQ(rows[0].rfind("CASEID,LOADTYPEID,CONTINGID,", 0), 0u) << rows[0];
  EXPECT_EQ(rows[2].rfind("[01  ],[02      ],[03     ],", 0), 0u) << rows[2];
  EXPECT_EQ(rows[1], "");
  auto console = CrLfLines(run.standardOutput);
  // The first seven lines of the console are echoes, so these files are opened before the banner
  // is printed. The two writes are the header and the column numbers.
  const std::vector<std::string> echoes(console.begin(), console.begin() + 7);
  EXPECT_EQ(echoes, (std::vector<std::string>{"Opening File:[TrnsReport.csv]", "Opening File:[TrnsReport2.csv]",
                                              "Opening File:[TrnsEmergencyExposureReport.csv]",
                                              "Opening File:[TrnsPexalExposureReport.csv]",
                                              "Writing to File:[TrnsReport.csv]", "Writing to File:[TrnsReport.csv]",
                                              "Opening File:[TOPT6.TXT]"}));
  EXPECT_EQ(console.back(), "Closing File:[TOPT6.TXT]");
}

TEST(LornwRun, AnInteractiveRunTellsAMissingInputOnTheConsole) {
  auto deck = EmptyDeck();
  deck.erase("D9P.TXT");
  deck["LumeraTraceFlags.cfg"] = "T F F F F F F F F F F F T\r\n";
  auto run = RunProgram(Lornw(deck));
  EXPECT_EQ(run.exitStatus, 20000 % 256);
  auto console = CrLfLines(run.standardOutput);
  // Three lines follow the usual ten. Exit status and TRANS.WRN are the same as in a batch run;
  // only the console differs.
  ASSERT_EQ(console.size(), 13u) << run.standardOutput;
  EXPECT_EQ(console[10], "SORRY, DATA FILES ARE NOT PRESENT!!");
  EXPECT_EQ(console[11], "       DID YOU RUN \"INPUT\" ?");
  EXPECT_EQ(console[12], "STOP ERR-FNP");
  EXPECT_EQ(run.File("TRANS.WRN"), "20000\r\n");
}

// One case of one buried cable, option 2.
std::map<std::string, std::string> OneCableDeck(const std::string& cableCount = "1") {
  // The cable count is passed as text so that a test can put an impossible number in its place.
  // The rest of the deck still describes one cable.
  auto deck = EmptyDeck();
  deck["BASEF.DAT"] = " 1\r\n 2 0 20.0 0 0 0\r\n " + cableCount +
                      "\r\n 0 0 0 0 0 0\r\n"
                      " 1 \"A  \" 800. 70. 60. 55. 55. 1 0 0 0. 0.\r\n"
                      " 1\r\n 1.0 1.0 0.0 0.0 0.0 20.0\r\n 0.0\r\n"
                      " 1 9.5E-5 0.0 0.0 0.0 0.39 0.11 0.0 1132. 949. 1260. 0.0 0.045 0.0 1.0 0.0\r\n  \r\n";
  deck["RESTNCE.DAT"] = " 0\r\n";
  // The 12 before the section's name is the number that comes back as EXEC:00012 in the progress
  // line.
  deck["D8P.TXT"] = "STUDY\r\n     12Section\r\nSTUDY-ID            SECTION   CONTINGENCY\r\n";
  // Two curves, both at a constant 1.0: one step of 2000 hours and a day of 24. The name DAILY
  // must match the last line of D10P.TXT, which picks the cable's curve.
  deck["D9P.TXT"] = "1         Step load lasting 2000 hours\r\n 1\r\n 1\r\n 1.0 2000.\r\n 1\r\n 1\r\n"
                    "DAILY     Constant\r\n 1\r\n 1\r\n 1.0 24.\r\n 1\r\n 1\r\n";
  deck["D10P.TXT"] = "1\r\n 10. 10.\r\n 1.0 1\r\nDAILY\r\n";
  return deck;
}

TEST(LornwRun, ACaseIsSetUpAndRunsItsOption) {
  auto deck = OneCableDeck();
  deck["LumeraTraceFlags.cfg"] = "T F F F F F F F F F F T F\r\n";
  auto run = RunProgram(Lornw(deck));
  EXPECT_EQ(run.exitStatus, 0) << run.standardError;
  EXPECT_EQ(run.File("TRANS.WRN"), "    0\r\n");
  // Trace flag 12 echoes the progress line of the case.
  EXPECT_NE(run.standardOutput.find("| EXEC:00012 OPT:2"), std::string::npos) << run.standardOutput;
  // One heading row and one row for the single cable.
  EXPECT_EQ(CrLfLines(run.File("TRANS.DAT")).size(), 2u) << run.File("TRANS.DAT");
}

TEST(LornwRun, ABatchRunEndsOnAnInstallationItCannotHandle) {
  auto run = RunProgram(Lornw(OneCableDeck("-3")));
  // 25001 leaves 169 as its low byte.
  EXPECT_EQ(run.exitStatus, 25001 % 256);
  EXPECT_EQ(run.File("TRANS.WRN"), "25001\r\n");
}

namespace {

// Three buried cables side by side on a daily curve, resistance rising from
// 20 to 120 degC; cases of options 1 (each cable to 90 degC in 8 hours) and 6
// (two days by the hour) one after the other.
std::map<std::string, std::string> NeighboursOnADailyCurveDeck(const std::vector<int>& options,
                                                              const std::string& rowCount,
                                                              const std::string& resistanceRows) {
  // Starts from the empty deck and fills it with one block per entry of options, in the same order
  // in each file, so the blocks of a case must stay in step across the files.
  auto deck = EmptyDeck();
  deck["D9P.TXT"] = "1         Step load lasting 2000 hours\r\n 1\r\n 1\r\n 1.0 2000.\r\n 1\r\n 1\r\n"
                    "DAY24     Daily curve, 24 one-hour points\r\n 1\r\n 24\r\n";
  for (const char* perUnit : {"0.55", "0.5", "0.5", "0.5", "0.55", "0.6", "0.7", "0.85", "0.95", "1.0", "1.0", "0.95",
                              "0.9", "0.9", "0.9", "0.95", "1.0", "1.0", "1.0", "0.95", "0.85", "0.75", "0.65", "0.6"}) {
    // Each point lasts one hour, so the 24 values make up exactly one day.
    deck["D9P.TXT"] += std::string(" ") + perUnit + " 1.\r\n";
  }
  deck["D9P.TXT"] += " 1\r\n 1\r\n";
  deck["BASEF.DAT"] = " " + std::to_string(options.size()) + "\r\n";
  // Cleared because the loop appends to them; text left from the empty deck would come before the
  // first case.
  deck["D10P.TXT"] = deck["RESTNCE.DAT"] = "";
  deck["D8P.TXT"] = "STUDY\r\n";
  for (const int option : options) {
    deck["BASEF.DAT"] += " " + std::to_string(option) + " 0 20.0 0 0 0\r\n 3\r\n 0 0 0 0 0 0\r\n" +
                         " 1 \"A  \" 500.0 70. 60. 55. 55. 1 0 0 90. 80.\r\n"
                         " 2 \"B  \" 500.0 70. 60. 55. 55. 2 0 0 90. 80.\r\n"
                         " 3 \"C  \" 500.0 70. 60. 55. 55. 3 0 0 90. 80.\r\n"
                         " 3\r\n 1.0 1.0 0.0 0.0 0.0 20.0\r\n 0.0\r\n"
                         " 1 9.5E-5 0.0 0.0 0.0 0.39 0.11 0.0 1132. 949. 1260. 0.0 0.045 0.0 1.0 0.0\r\n"
                         " 1 9.5E-5 0.0 0.0 0.0 0.39 0.11 0.0 1132. 949. 1260. 0.0 0.045 0.3 1.0 0.0\r\n"
                         " 1 9.5E-5 0.0 0.0 0.0 0.39 0.11 0.0 1132. 949. 1260. 0.0 0.045 0.6 1.0 0.0\r\n  \r\n";
    // Only option 1 gets the line of targets and hours. Other options get the line of a history
    // from 0 to 48 hours in steps of 1, so the deck fits options 1 and 6.
    deck["D10P.TXT"] += std::string("1\r\n ") + (option == 1 ? "90. 90. 90. 8." : "0. 48. 1. -1") +
                        "\r\n 1.0 1 1.0 1 1.0 1\r\nDAY24\r\nDAY24\r\nDAY24\r\n";
    // The row count stands once before the rows of all three cables, so each cable must have the
    // same number of rows.
    deck["RESTNCE.DAT"] += rowCount + resistanceRows + resistanceRows + resistanceRows;
    deck["D8P.TXT"] += "      1Daily curve\r\nSTUDY               SECTION   CONTINGENCY\r\n";
  }
  deck["DFLT1MT.DAT"] = "0.0  1.0  0.5  25 50000.\r\n0  2000  0.1\r\n";
  return deck;
}

}  // namespace

// The figures of a search and of a history of neighbours with losses that
// follow their temperatures, case after case, as the engine gave them before
// it kept its work for a case; a table whose last row ends at 120 degC is read
// beyond it on its line, as a table with a further row on that line is.
TEST(LornwRun, NeighboursKeepTheirFiguresCaseAfterCaseAndATableIsReadOnItsLineBeyondItsLastRow) {
  // Each option comes twice, so that the second pair runs on whatever the first pair left in
  // memory.
  const std::vector<int> options{1, 6, 1, 6};
  // Rows 50 degC apart, as the steady-state engine lets a table step; every row on one line.
  const std::string rowsTo120 = " 20. 9.5E-5 0.0 0.0\r\n 70. 1.135E-4 0.0 0.0\r\n 120. 1.32E-4 0.0 0.0\r\n";
  // Resistance grows by 1.85E-5 for every 50 degC, and the added row at 170 continues exactly that
  // line. It therefore brings no new information, only a table that reaches further.
  const auto rowsBeyond120 = RunProgram(Lornw(NeighboursOnADailyCurveDeck(
      options, " 4\r\n", rowsTo120 + " 170. 1.505E-4 0.0 0.0\r\n")));
  ASSERT_EQ(rowsBeyond120.File("TRANS.WRN"), "    0\r\n") << rowsBeyond120.standardOutput;
  const std::vector<std::string> rows = CrLfLines(rowsBeyond120.File("TRANS.DAT"));
  // A search gives 1 + 3 = 4 rows. A history gives a heading and, for each cable, its number and
  // the hours 0 to 48, 1 + 3 * 50 = 151. Two such pairs make 2 * 155 = 310.
  ASSERT_EQ(rows.size(), 310u);
  // The outer cables agree because the layout is symmetrical, at 0.0, 0.3 and 0.6. The middle one
  // is warmed from both sides and reaches 90 degC with less current.
  const std::vector<std::string> search{" 1,           3", "  1,  1.66,  704.6", "  2,  1.61,  682.5",
                                        "  3,  1.66,  704.6"};
  EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 4), search);
  // The middle cable's number is at 4 + 1 + 50 = 55, and hour h follows at 56 + h, so hour 24 is
  // at 80 and hour 48 at 104.
  const std::vector<std::pair<size_t, std::string>> middleCable{
      {55, "           2"},   {56, "*,    0.000,    71.17,*,*"}, {57, "*,    1.000,    58.29,*,*"},
      {66, "*,   10.000,    68.96,*,*"}, {80, "*,   24.000,    56.20,*,*"}, {104, "*,   48.000,    54.88,*,*"}};
  for (const auto& [at, row] : middleCable) EXPECT_EQ(rows[at], row) << at;
  EXPECT_EQ(std::vector<std::string>(rows.begin() + 155, rows.begin() + 310),
            std::vector<std::string>(rows.begin(), rows.begin() + 155))
      << "the later cases repeat the first";

  const auto rowsEndingAt120 = RunProgram(Lornw(NeighboursOnADailyCurveDeck(options, " 3\r\n", rowsTo120)));
  EXPECT_EQ(rowsEndingAt120.File("TRANS.WRN"), "    0\r\n");
  // Compares the complete files, so a difference in any printed digit of any case shows up.
  EXPECT_EQ(rowsEndingAt120.File("TRANS.DAT"), rowsBeyond120.File("TRANS.DAT"));
  EXPECT_EQ(rowsEndingAt120.File("TRANS.TAB"), rowsBeyond120.File("TRANS.TAB"));
}
