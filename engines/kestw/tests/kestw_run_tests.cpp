/*
 * Runs the kestw program as a process of its own and checks what a caller sees of it: exit status,
 * console text and the files left behind. Kestw makes the request for a deck, RunProgram carries
 * it out, and the tests compare the files it returns. Most decks have no cases, which leaves the
 * start and end of a run to be looked at alone; one has two small cases to follow titles, counts
 * and results into the report and D7PC. The last test puts the deck in a separate temporary folder
 * and checks which files go there and which stay behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

#include "engines/kestw/tests/deck_builder.h"
#include "testing/program_run.h"

using namespace velcor::testing;

namespace {

// The deck is taken by value and moved into the request, so a caller's own map is left as it was.
// A run that hangs is bounded by the 20 seconds.
ProgramRequest Kestw(std::map<std::string, std::string> deck) {
  ProgramRequest request;
  request.program = "kestw";
  request.inputFiles = std::move(deck);
  request.timeout = std::chrono::seconds(20);
  return request;
}

// The files expected after a run, whether or not it had cases to solve. The multiuser test goes
// through the same list but leaves out the two files that stay in the current folder.
const char* const kFileSet[] = {
    "kestx.pid",   "SSTATE.WRN",   "KESTX.MSG",    "SETTINGS.ASC", "SSTATE.TAB",   "D1PC.TXT",
    "D2PC.TXT",    "D3PC.TXT",     "D4PC.TXT",     "D5PC.TXT",     "D8P.TXT",      "D7PC",
    "BASEF.DAT",   "D9PC",         "D10P.TXT",     "REPORT1.DAT",  "REPORT2.DAT",  "REPORT3.DAT",
    "SRA_TEMP.DAT", "SST_TEMP.DAT", "SR_AMP.DAT",  "SRA_AMP.DAT",  "SST_AMP.DAT",  "MULTIREF.TXT",
    "XMLREPORT_KEST.TXT", "RESTNCE.DAT"};


}  // namespace

// Two files are planted as leftovers: D3TEMP has to be gone after the run, while MULTIREF.TXT has
// to be there but empty.
TEST(KestwRun, ARunWithoutCasesWritesBannerWarningFileAndTheWholeFileSet) {
  auto run = RunProgram(Kestw({{"SETTINGS.ASC", "M,COLOR,VGA,50\r\n"},
                               {"D4PC.TXT", "0,0\r\n"},
                               {"D3TEMP", "left by an earlier run"},
                               {"MULTIREF.TXT", "left by an earlier run"}}));
  EXPECT_EQ(run.exitStatus, 0) << run.standardError;
  EXPECT_EQ(run.standardError, "");

  auto console = CrLfLines(run.standardOutput);
  ASSERT_EQ(console.size(), 10u) << run.standardOutput;
  // 47 characters with its two corners, the width of the banner box.
  const std::string rule = "+" + std::string(45, '=') + "+";
  EXPECT_EQ(console[0], "1");
  EXPECT_EQ(console[1], "2" + std::string(14, ' ') + rule);
  EXPECT_EQ(console[3], "4              |                     Version 104.61          |");
  // Counts the console lines from 1, as they number themselves, so the index is one less. Each has
  // its digit and 14 blanks, 15 characters, ahead of the 47 of the box.
  for (int line = 3; line <= 6; ++line) {
    EXPECT_EQ(console[line - 1].substr(0, 16), std::to_string(line) + std::string(14, ' ') + "|");
    EXPECT_EQ(console[line - 1].size(), 15u + 47u);
  }
  EXPECT_EQ(console[6], "7" + std::string(14, ' ') + rule);
  EXPECT_EQ(console[7], "8");
  EXPECT_TRUE(std::regex_match(console[8], std::regex("Begin calculation at: " + std::string(R"(\d{4}-\d\d-\d\d  \d\d:\d\d:\d\d:\d{3})"))))
      << console[8];
  EXPECT_EQ(console[9], "CALCULATION IN PROGRESS - PLEASE WAIT...");

  EXPECT_TRUE(std::regex_match(run.File("kestx.pid"), std::regex(R"( {0,11}[1-9]\d*\r\n)")));
  // The process id is set to the right in 12 columns, and the line end makes 14. The pattern above
  // would also accept a shorter field, so the size is checked as well.
  EXPECT_EQ(run.File("kestx.pid").size(), 14u);
  // A single 0 in five columns is what the warning file holds when no code was raised.
  EXPECT_EQ(run.File("SSTATE.WRN"), "    0\r\n");
  EXPECT_TRUE(std::regex_match(run.File("KESTX.MSG"),
                               std::regex(R"(Ending calculation at: \d{4}-\d\d-\d\d  \d\d:\d\d:\d\d:\d{3}\r\n)")))
      << run.File("KESTX.MSG");
  for (const char* name : kFileSet) EXPECT_TRUE(run.HasFile(name)) << name;
  // Scratch files of the run, which must not outlast it.
  for (const char* name : {"D2TEMP", "D3TEMP", "D4TEMP", "D5TEMP"}) EXPECT_FALSE(run.HasFile(name)) << name;
  EXPECT_EQ(run.File("MULTIREF.TXT"), "");
  EXPECT_EQ(run.File("BASEF.DAT"), "") << "no transient option: the hand-over file is emptied";
  EXPECT_EQ(run.File("D7PC"), "    0\r\n");
  EXPECT_EQ(run.File("SETTINGS.ASC"), "M,COLOR,VGA,50\r\n");
}

TEST(KestwRun, SettingsProblemsAreCodesThatDoNotStopTheRun) {
  // A small m as the unit gives code 26030, while a missing settings file gives no code; both runs
  // still end with status 0.
  struct {
    std::map<std::string, std::string> settings;
    const char* warnings;
  } cases[] = {
      {{{"SETTINGS.ASC", "m,COLOR,VGA,50\r\n"}}, "26030\r\n"},
      {{}, "    0\r\n"},
  };
  for (auto& c : cases) {
    // A copy, since D4PC.TXT is added to it; the settings map of the case must stay as it is for
    // the check of SETTINGS.ASC at the end.
    auto deck = c.settings;
    deck["D4PC.TXT"] = "0,0\r\n";
    auto run = RunProgram(Kestw(deck));
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(CrLfLines(run.standardOutput).size(), 10u);
    EXPECT_EQ(run.File("SSTATE.WRN"), c.warnings);
    EXPECT_EQ(run.HasFile("SETTINGS.ASC"), !c.settings.empty()) << "a missing SETTINGS.ASC is not created";
  }
}

TEST(KestwRun, CasesAreTitledCountedAndHandedToTheCaseCalculation) {
  // Each case has its control record and one cable type, one cable, no echo.
  const std::string kCaseFlags = kestw_test::ControlRecord({{3, 1}}) + kestw_test::DesignRecord({});
  auto run = RunProgram(Kestw({
      {"SETTINGS.ASC", "M,COLOR,VGA,60\r\n"},
      {"D1PC.TXT", kCaseFlags + kCaseFlags},
      {"D2PC.TXT", "1,A,1,0.0,1.0,90.0,1.0,1\r\n1,A,1,0.0,1.0,90.0,1.0,1\r\n"},
      {"D3PC.TXT", kestw_test::CableTypeRecords() + kestw_test::CableTypeRecords()},
      {"D4PC.TXT", "2,0\r\n" + kestw_test::GeneralDataRecords(1, 1) + kestw_test::GeneralDataRecords(1, 1)},
      {"D5PC.TXT", "1.0\r\n1.0\r\n"},
      {"d8p.txt", "STUDY TITLE\r\n      7FIRST CASE\r\n0,0,0\r\n   1234SECOND\r\n\r\n"},
  }));
  EXPECT_EQ(run.exitStatus, 0) << run.standardError;
  EXPECT_EQ(CrLfLines(run.standardOutput).size(), 10u);
  const std::string pad = std::string(5, ' ');
  // Pads a title with blanks to the 60 characters it takes in the files. The text must not be
  // longer than 60, or the unsigned difference would wrap.
  auto title = [](const std::string& text) { return text + std::string(60 - text.size(), ' '); };
  // Each case's header opens its page; its results follow it.
  const std::string& report = run.File("SSTATE.TAB");
  // The case number fills the first seven columns of its D8P line and isn't part of the title: six
  // blanks and 7, or three blanks and 1234, come before the text.
  const std::string first = "1\r\n\r\n" + pad + title("STUDY TITLE") + "\r\n" + pad + title("FIRST CASE") + "\r\n";
  const std::string second = "1\r\n\r\n" + pad + title("STUDY TITLE") + "\r\n" + pad + title("SECOND") + "\r\n";
  // A search backwards from position 0 can match only there, so this asks whether the report
  // begins with the first header.
  EXPECT_EQ(report.rfind(first, 0), 0u) << report;
  EXPECT_GT(report.find(second), first.size()) << report;
  // D7PC: the case count, then per case its titles, the mode, cable count and
  // air flag, the backfill box, and one summary line per cable.
  const std::vector<std::string> d7 = CrLfLines(run.File("D7PC"));
  // One line for the case count and five for each case, 1 + 2 * 5 = 11. The second case therefore
  // starts at index 6.
  ASSERT_EQ(d7.size(), 11u) << run.File("D7PC");
  EXPECT_EQ(d7[0], "    2");
  EXPECT_EQ(d7[1], title("STUDY TITLE"));
  EXPECT_EQ(d7[2], title("FIRST CASE"));
  EXPECT_EQ(d7[3], "    1    1    0");
  EXPECT_EQ(d7[4], "  0.000  0.000  0.000  0.000");
  EXPECT_EQ(d7[6], title("STUDY TITLE"));
  EXPECT_EQ(d7[7], title("SECOND"));
  EXPECT_FALSE(run.HasFile("D8P.TXT")) << "the deck was found under its own spelling";
  EXPECT_EQ(run.File("SSTATE.WRN"), "    0\r\n");
}

TEST(KestwRun, ADeckThatEndsTooEarlyStopsWithAReadErrorOnTheConsole) {
  // D4PC.TXT promises one case but there is no D8P.TXT, and the title file is the one the run
  // reports as ending too early.
  auto run = RunProgram(Kestw({{"SETTINGS.ASC", "M,COLOR,VGA,60\r\n"}, {"D4PC.TXT", "1,0\r\n"}}));
  EXPECT_NE(run.exitStatus, 0);
  EXPECT_EQ(CrLfLines(run.standardOutput).size(), 10u);
  EXPECT_NE(run.standardError.find("end of file during read, unit 6, file D8P.TXT"), std::string::npos)
      << run.standardError;

  // Without any deck file the run gets no further than the case count in D4PC.TXT.
  auto empty = RunProgram(Kestw({}));
  EXPECT_NE(empty.exitStatus, 0);
  EXPECT_NE(empty.standardError.find("unit 4, file D4PC.TXT"), std::string::npos) << empty.standardError;
  EXPECT_TRUE(empty.HasFile("D4PC.TXT")) << "a missing deck file is created by its open";
}

TEST(KestwRun, WithMultiuserOkTheRunFilesLiveInThePrivateTempFolder) {
  TempFolder windows("velcor-windows");
  // The current folder gets only the marker file. The deck is written to the temporary folder
  // below, so the run can succeed only by reading it there.
  auto request = Kestw({{"MULTIUSER.OK", ""}});
  // The program is told through its environment which folder to take as the Windows folder; its
  // TEMP subfolder must exist before the run.
  request.environment["VELCOR_WINDOWS_FOLDER"] = (windows / "Windows").string();
  std::filesystem::path temp = windows / "Windows" / "TEMP";
  std::filesystem::create_directories(temp);
  // Replaces the whole mode of the folder, leaving access to its owner alone; the same is done for
  // TEMP.
  std::filesystem::permissions(windows / "Windows", std::filesystem::perms::owner_all);
  std::filesystem::permissions(temp, std::filesystem::perms::owner_all);
  WriteFileBytes(temp / "SETTINGS.ASC", "M,COLOR,VGA,50\r\n");
  WriteFileBytes(temp / "D4PC.TXT", "0,0\r\n");

  auto run = RunProgram(request);
  EXPECT_EQ(run.exitStatus, 0) << run.standardError;
  EXPECT_EQ(CrLfLines(run.standardOutput).size(), 10u);
  EXPECT_EQ(ReadFileBytes(temp / "SSTATE.WRN"), "    0\r\n");
  // Each name is made a string, so the comparisons below are of text and not of pointers.
  for (const std::string name : kFileSet) {
    if (name == "kestx.pid" || name == "BASEF.DAT") continue;
    EXPECT_TRUE(std::filesystem::exists(temp / name)) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(temp / "BASEF.DAT"));
  // The process id and the empty hand-over file stay in the current folder.
  std::set<std::string> here;
  for (const auto& [name, bytes] : run.files) here.insert(name);
  // Compares the whole set of names, so a run file written to the current folder by mistake fails
  // the test too.
  EXPECT_EQ(here, (std::set<std::string>{"MULTIUSER.OK", "kestx.pid", "BASEF.DAT"}));
  EXPECT_EQ(run.File("BASEF.DAT"), "");
}
