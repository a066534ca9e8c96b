/*
 * Runs whole kestw processes on decks built in memory and checks how the cable installation of
 * each case is read, echoed and refused. RunCases joins the records of the given cases into one
 * text per deck file, starts the program and returns its exit status, console text and files,
 * which the tests then search. Cases are told apart by their order alone, so the texts must all
 * grow in the same loop. The refusals are run both as a normal deck, where the first one ends the
 * run, and as a network study, where the later cases still go on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engines/kestw/tests/deck_builder.h"
#include "testing/program_run.h"

using namespace velcor::testing;
using kestw_test::ControlRecord;
using kestw_test::DesignRecord;
using kestw_test::GeneralDataRecords;

namespace {

// What differs between the cases of a deck. The control map goes from an item number of the
// control record to its value; item 3 is the calculation mode.
struct DeckCase {
  std::map<int, int> control;
  std::vector<std::string> installation;  // one D2PC line per cable
};

// A run of kestw on a deck of cases that all use one cable type.
ProgramResult RunCases(const std::vector<DeckCase>& cases, const std::string& units = "M") {
  std::string d1, d2, d3, d4 = std::to_string(cases.size()) + ",0\r\n", d5, d8 = "RUN TITLE\r\n";
  // Raised before use, so the first case is 101, the second 102; the network study tests look for
  // these numbers in SST_TEMP.DAT.
  int id = 100;
  for (const auto& c : cases) {
    d1 += ControlRecord(c.control) + DesignRecord({});
    for (const auto& line : c.installation) d2 += line + "\r\n";
    d3 += kestw_test::CableTypeRecords();
    // The cable count comes from the installation lines themselves, so the count in D4PC and the
    // lines in D2PC can't disagree.
    d4 += GeneralDataRecords(static_cast<int>(c.installation.size()), 1);
    d5 += "1.0\r\n";
    // Four blanks and three digits fill the seven columns of the case number; the title starts
    // right after them.
    d8 += "    " + std::to_string(++id) + "CASE\r\n0,0,0\r\n";
  }
  ProgramRequest request;
  request.program = "kestw";
  request.inputFiles = {{"SETTINGS.ASC", units + ",COLOR,VGA,50\r\n"},
                        {"D1PC.TXT", d1},
                        {"D2PC.TXT", d2},
                        {"D3PC.TXT", d3},
                        {"D4PC.TXT", d4},
                        {"D5PC.TXT", d5},
                        {"D8P.TXT", d8}};
  request.timeout = std::chrono::seconds(20);
  return RunProgram(request);
}

size_t LineCount(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

size_t Occurrences(const std::string& text, const std::string& piece) {
  size_t count = 0;
  // The search goes on one character after each match, so overlapping matches would count too. An
  // empty piece must not be passed.
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++count;
  return count;
}

const std::vector<std::string> kTrefoil = {"1,A,1,0.0,1.0,90.0,1.0,1", "1,B,1,0.1,1.0,90.0,1.0,2",
                                           "1,C,1,0.05,0.913,90.0,1.0,3"};
// The fourth cable is again phase A of circuit 1, which makes four cables in one circuit at four
// different places.
const std::vector<std::string> kFourCables = {"1,A,1,0.0,1.0,90.0,1.0,1", "1,B,1,0.3,1.0,90.0,1.0,2",
                                              "1,C,1,0.6,1.0,90.0,1.0,3", "1,A,1,0.9,1.0,90.0,1.0,4"};

}  // namespace

TEST(KestwInstallation, EveryCaseReadsAndEchoesItsOwnInstallationBlock) {
  struct {
    const char* units;
    // The 0.3 and 1.2 m of the second case as the echo prints them: in feet 0.3 / 0.3048 = 0.98
    // and 1.2 / 0.3048 = 3.94.
    const char* secondCaseRow;
  } cases[] = {
      {"M", "      0.30     1.20"},
      {"I", "      0.98     3.94"},
  };
  for (const auto& c : cases) {
    auto run = RunCases({{{{1, 1}, {3, 1}}, kTrefoil},
                         {{{1, 1}, {3, 3}}, {"2,a,1,0.3,1.2,500.0,1.0,1"}}},
                        c.units);
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    EXPECT_EQ(LineCount(run.standardOutput), 10u);
    EXPECT_EQ(run.File("SSTATE.WRN"), "    0\r\n");
    const std::string& report = run.File("SSTATE.TAB");
    // The installation echo's one column; each case's input echo names its ambient.
    EXPECT_EQ(Occurrences(report, "TEMPERATURE") - Occurrences(report, "AMBIENT TEMPERATURE"), 1u) << report;
    // The echo's one column; the results add their circuit currents.
    EXPECT_EQ(Occurrences(report, "CURRENT") - Occurrences(report, "CURRENT PER CIRCUIT"), 1u);
    EXPECT_NE(report.find(c.secondCaseRow), std::string::npos) << report;
    // The second case is in mode 3, so its sixth field is a current, printed alike under both unit
    // settings.
    EXPECT_NE(report.find("     500.00"), std::string::npos);
    EXPECT_FALSE(run.HasFile("D2TEMP"));
  }
}

TEST(KestwInstallation, AFourthCableOfACircuitStopsTheRunOrInANetworkStudyOnlyItsCase) {
  auto normal = RunCases({{{{3, 1}}, kFourCables}});
  // A process hands back only the low eight bits of its exit status: 26024 is 101 * 256 + 168, so
  // 168 is seen here. The full code is in SSTATE.WRN.
  EXPECT_EQ(normal.exitStatus, 26024 & 0xFF);
  EXPECT_EQ(normal.File("SSTATE.WRN"), "26024\r\n");
  EXPECT_EQ(LineCount(normal.standardOutput), 10u);
  EXPECT_EQ(normal.standardError, "");

  const std::map<int, int> study = {{3, 1}, {17, 1}, {18, 5}, {19, 9}};
  // A good case between two bad ones shows that the run goes on after a refusal and that the
  // second refusal is recorded as well.
  auto network = RunCases({{study, kFourCables}, {study, kTrefoil}, {study, kFourCables}});
  EXPECT_EQ(network.exitStatus, 0) << network.standardError;
  // One line for each refused case; the solved one in the middle adds none.
  EXPECT_EQ(network.File("SSTATE.WRN"), "26024\r\n26024\r\n");
  const std::string& status = network.File("SST_TEMP.DAT");
  EXPECT_EQ(LineCount(status), 3u) << status;
  EXPECT_NE(status.find("    101,ERROR     ,  26024,"), std::string::npos) << status;
  EXPECT_NE(status.find("    102,SOLVED    ,      0,"), std::string::npos) << status;
  EXPECT_NE(status.find("    103,ERROR     ,  26024,"), std::string::npos) << status;
  EXPECT_EQ(LineCount(network.standardOutput), 12u) << "the end lines of a network study";
}

TEST(KestwInstallation, ACalculationModeOutsideOneToThreeFailsTheRun) {
  auto run = RunCases({{{{1, 1}, {3, 4}}, kTrefoil}});
  EXPECT_EQ(run.exitStatus, 26025 & 0xFF);
  EXPECT_EQ(run.File("SSTATE.WRN"), "26025\r\n");
  // One line end more than READ_INSTALLATION writes by itself, as the mode test of
  // InstallationTest shows.
  EXPECT_NE(run.File("SSTATE.TAB").find("\r\n\r\n\r\nFLAG IX(3) DOES NOT CORRESPOND TO A CALCULATION OPTION\r\n"),
            std::string::npos);
}

TEST(KestwInstallation, TwoCablesAtOnePlaceEndTheRunOrInANetworkStudyOnlyTheirCase) {
  // Circuit and duct differ, so the shared position is the one thing wrong with this pair.
  const std::vector<std::string> onePlace = {"1,A,1,0.5,1.0,90.0,1.0,1", "2,A,1,0.5,1.0,90.0,1.0,2"};
  auto normal = RunCases({{{{3, 1}}, onePlace}});
  EXPECT_NE(normal.exitStatus, 0);
  EXPECT_NE(normal.standardOutput.find("ERROR! CABLES 1 AND 2 LIE AT ONE POSITION"), std::string::npos) << normal.standardOutput;
  EXPECT_EQ(normal.File("SSTATE.WRN"), "21002\r\n");
  // The run has to end before results are printed for the case.
  EXPECT_EQ(normal.File("SSTATE.TAB").find("CONVERGED"), std::string::npos);

  const std::map<int, int> study = {{3, 1}, {17, 1}, {18, 5}, {19, 9}};
  auto network = RunCases({{study, onePlace}, {study, kTrefoil}});
  EXPECT_EQ(network.exitStatus, 0) << network.standardError;
  const std::string& status = network.File("SST_TEMP.DAT");
  EXPECT_NE(status.find("    101,ERROR     ,  21002,"), std::string::npos) << status;
  EXPECT_NE(status.find("    102,SOLVED    ,      0,"), std::string::npos) << status;
}
