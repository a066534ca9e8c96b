/*
 * Calls READ_INSTALLATION and DERIVE_INSTALLATION_TABLES directly on a run state and checks the
 * arrays, the scratch copy D2TEMP and the echo in SSTATE.TAB. The fixture opens the output
 * channels, OpenInstallation writes a deck and opens it on unit 2, and the call under test then
 * fills the arrays, whose cables count from 1. A first pass reads the deck and may leave the copy;
 * a pass with PASSFLAG set reads that copy instead. The derived tables are tested from arrays
 * filled by hand, without a deck. Errors that end the process are checked in death tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

#include "engines/common/channel.h"
#include "engines/common/run_time_error.h"
#include "engines/kestw/case_record.h"
#include "engines/kestw/file_set.h"
#include "engines/kestw/installation.h"
#include "engines/kestw/run_control.h"
#include "engines/kestw/status_records.h"
#include "engines/kestw/tests/engine_test_folder.h"
#include "engines/kestw/steady_state_run.h"

using namespace engines::kestw;
using engines::common::OpenChannel;
using engines::common::OpenStatus;

namespace {

// Splits CRLF text into lines without their ends. A line end at the close of the text opens no
// further line, so "a\r\n" gives one line, and blank lines are kept, which the heading counts rely
// on.
std::vector<std::string> ReportLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

class InstallationTest : public EngineFolderTest {
 protected:
  // The base folder is set up first because the channels opened here create their files in it.
  // Units 19, 53 and 14 are the report, the study status and the scratch copy. NTYPES is 2, which
  // makes cable type 3 the first one refused.
  void SetUp() override {
    EngineFolderTest::SetUp();
    OpenWarningFile();
    OpenRecreated(53, "SST_TEMP.DAT");
    OpenRecreated(19, "SSTATE.TAB");
    run.REPORT_UNIT = 19;
    OpenRecreated(14, "D2TEMP");
    run.CaseGeneralData.NTYPES = 2;
  }
  // The deck must be on disk before the channel opens it. The cable count is set apart from the
  // text, so a test can ask for more cables than the deck has lines.
  void OpenInstallation(const std::string& deck, int cables) {
    folder_.Write("D2PC.TXT", deck);
    OpenChannel(2, "D2PC.TXT", OpenStatus::Created);
    run.CaseGeneralData.NCAB = cables;
  }
};

TEST_F(InstallationTest, EachModeReadsItsFieldsWithHexPhasesScaledRealsAndShortLines) {
  // Mode 2 has one field more than the others, 0.6 ahead of the load factor 0.8, which shifts the
  // later fields by one. The 77 at the end of the other decks lies past their last field. The
  // second line stops at the duct number.
  struct {
    int mode;
    const char* deck;
  } cases[] = {
      {1, "1,a,1,0.5,1.25,90.0,0.8,4,11,21,95.0,3.5,20.0,40.0,8.0,0.5,1,77\r\n2,B,2,5,1.0,85.0,1.0,2\r\n"},
      {3, "1,a,1,0.5,1.25,90.0,0.8,4,11,21,95.0,3.5,20.0,40.0,8.0,0.5,1,77\r\n2,B,2,5,1.0,85.0,1.0,2\r\n"},
      {2, "1,a,1,0.5,1.25,90.0,0.6,0.8,4,11,21,95.0,3.5,20.0,40.0,8.0,0.5,1\r\n2,B,2,5,1.0,85.0,1.0,1.0,2\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    // Clears what the previous mode read; otherwise a field left unread in this mode could still
    // show the right value.
    ResetPart<InstallationState>();
    OpenInstallation(c.deck, 2);
    ASSERT_EQ(READ_INSTALLATION(run, c.mode, 0), 0);
    EXPECT_EQ(run.CCT_NO[1], 1);
    // The phase letter is read as a hexadecimal digit, in either case: a is 10, B would be 11.
    // PHASE_ID is the letter in capitals, padded to three characters.
    EXPECT_EQ(run.PHASE_CODE[1], 10);
    EXPECT_EQ(run.PHASE_ID[1], "A  ");
    EXPECT_EQ(run.PHASE_ID[2], "B  ");
    EXPECT_EQ(run.CABLE_TYPE[2], 2);
    EXPECT_DOUBLE_EQ(run.XL[1], 0.5);
    // Seven decimals are implied when the point is missing, so the 5 of the second line is 5 *
    // 10^-7.
    EXPECT_DOUBLE_EQ(run.XL[2], 5e-7) << "a real without a point";
    EXPECT_DOUBLE_EQ(run.YL[1], 1.25);
    // The sixth field goes to the current in mode 3 and to the temperature otherwise; the array
    // not chosen stays 0.
    EXPECT_DOUBLE_EQ(c.mode == 3 ? run.COND_CURRENT[1] : run.COND_TEMP[1], 90.0);
    EXPECT_DOUBLE_EQ(c.mode == 3 ? run.COND_TEMP[1] : run.COND_CURRENT[1], 0.0);
    // Mode 3 keeps the deck's current a second time in GIVEN_CURRENT.
    EXPECT_DOUBLE_EQ(run.GIVEN_CURRENT[1], c.mode == 3 ? 90.0 : 0.0);
    EXPECT_DOUBLE_EQ(run.REF_FRACTION[1], c.mode == 2 ? 0.6 : 0.0);
    EXPECT_DOUBLE_EQ(run.LOAD_FACTOR[1], 0.8);
    EXPECT_EQ(run.DUCT_NO[1], 4);
    EXPECT_EQ(run.CABLE_ID[1], 11);
    EXPECT_EQ(run.CABLE_TAG[1], 21);
    // Taken from the first cable; the second has no tag of its own and doesn't replace the 21 with
    // 0.
    EXPECT_EQ(run.FIRST_CABLE_TAG, 21);
    EXPECT_DOUBLE_EQ(run.MAX_DESIGN_TEMP[1], 95.0);
    EXPECT_DOUBLE_EQ(run.EXTRA_VALUE[1], 3.5);
    EXPECT_DOUBLE_EQ(run.SC_START_TEMP[1], 20.0);
    EXPECT_DOUBLE_EQ(run.SC_VALUE[1], 40.0);
    EXPECT_DOUBLE_EQ(run.PEAK_HOURS[1], 8.0);
    EXPECT_DOUBLE_EQ(run.OFFPEAK_RATIO[1], 0.5);
    EXPECT_EQ(run.TEMP_OPTION[1], 1) << "fields beyond the mode's last are ignored";
    // One cable with a maximum design temperature is enough to set this, as the second cable has
    // none.
    EXPECT_DOUBLE_EQ(run.MAX_DESIGN_TEMP_GIVEN, 1.0);
    // The short second line: the fields after the duct read as 0.
    EXPECT_EQ(run.DUCT_NO[2], 2);
    EXPECT_EQ(run.CABLE_ID[2], 0);
    EXPECT_DOUBLE_EQ(run.MAX_DESIGN_TEMP[2], 0.0);
    EXPECT_EQ(run.TEMP_OPTION[2], 0);
    engines::common::CloseChannel(2);
  }
}

TEST_F(InstallationTest, TheScratchCopyKeepsExactValuesAndTheDryOutPassReadsItBack) {
  struct {
    int mode;
    // How often the echo heading is in the report after both passes: the second pass prints it
    // again in current mode but not in temperature mode.
    size_t echoesAfterTwoPasses;
  } cases[] = {{kTemperatureMode, 1}, {kCurrentMode, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    ResetPart<InstallationState>();
    OpenRecreated(14, "D2TEMP");
    OpenRecreated(19, "SSTATE.TAB");
    OpenInstallation(
        "1,c,1,-0.5,1.25,90.0,0.8,4,11,21,95.0,3.5,20.0,40.0,8.0,0.5,1\r\n"
        "1,A,1,0.1234567,1.25,1.0E20,0.8,4\r\n",
        2);
    // With 0 the call reads the deck on unit 2 and writes the copy on unit 14; with 1, further
    // down, it reads unit 14.
    run.PASSFLAG = 0;
    READ_INSTALLATION(run, c.mode, 1);
    // Closed so that the whole copy can be read from the folder; it is opened again for the second
    // pass.
    engines::common::CloseChannel(14);
    std::string copy = folder_.Read("D2TEMP");
    auto lines = ReportLines(copy);
    ASSERT_EQ(lines.size(), 2u);
    // Too wide for any fixed field of the deck, yet exact: 1.0E20 and 0.1234567.
    EXPECT_EQ(lines[0].substr(0, 14), "1,12,1,-0.5,1.");
    EXPECT_NE(lines[1].find("1e+20"), std::string::npos) << lines[1];

    // Second pass: from the copy, which stays as it is; the arrays come back unchanged.
    OpenChannel(14, "D2TEMP", OpenStatus::Created);
    // A reference to the array this mode loads, so the later comparisons see what the second pass
    // puts there.
    auto& loading = c.mode == kCurrentMode ? run.COND_CURRENT : run.COND_TEMP;
    auto firstXL = run.XL;
    auto firstLoading = loading;
    // Spoils the arrays on purpose. Without this the comparisons below would hold even if the
    // second pass read nothing.
    for (size_t i = 1; i <= 2; ++i) run.XL[i] = loading[i] = 9.0;
    run.PASSFLAG = 1;
    READ_INSTALLATION(run, c.mode, 1);
    EXPECT_EQ(run.XL, firstXL);
    EXPECT_EQ(loading, firstLoading);
    // The letter is made again from the code 12 of the copy.
    EXPECT_EQ(run.PHASE_ID[1], "C  ");
    EXPECT_EQ(run.TEMP_OPTION[1], 1);
    // The copy is read to its end; the report holds one echo per printing pass.
    std::string report = FileText("SSTATE.TAB");
    EXPECT_EQ(folder_.Read("D2TEMP"), copy);
    size_t echoes = 0;
    for (size_t at = report.find("CABLE LOCATION"); at != std::string::npos; at = report.find("CABLE LOCATION", at + 1))
      ++echoes;
    EXPECT_EQ(echoes, c.echoesAfterTwoPasses);
  }
}

TEST_F(InstallationTest, ANetworkStudyHasNoEchoAndACopyOnlyForTheDryOutPass) {
  run.CONTROL_FLAGS[kIcNetworkStudy] = 1;
  // MIGFLAG alone decides about the copy here: with 0 the scratch file stays empty, with 1 it gets
  // the cable's line. The report stays empty both times.
  for (int migration : {0, 1}) {
    SCOPED_TRACE(migration);
    run.CaseGeneralData.MIGFLAG = migration;
    OpenRecreated(14, "D2TEMP");
    OpenInstallation("1,A,1,0.5,1.25,90.0,0.8,4\r\n", 1);
    READ_INSTALLATION(run, kTemperatureMode, 1);
    engines::common::CloseChannel(14);
    EXPECT_EQ(folder_.Read("D2TEMP").empty(), migration == 0);
    EXPECT_EQ(folder_.Read("SSTATE.TAB"), "");
  }
}

TEST_F(InstallationTest, TheEchoPrintsEachModesRowsInMetresOrFeet) {
  // The rows are put together piece by piece, one literal for a field or a gap, so that a changed
  // column width shows up in one place.
  const std::string row1Metric =
      "    " "  1" "     1" "     " "A  " "    1" "      1.00" "     1.25" " " "      90.00" "  " "       0.80"
      "       4" "      " "          ";
  struct {
    int mode, metric;
    const char* deck;
    // Mode 2 has no blank line below its headings, hence 7 instead of 8. The row of the single
    // cable comes next and is the last line.
    size_t headingLines;  // three blank lines, four headings and the blank line of the first two modes
    std::string firstRow;
  } cases[] = {
      {1, 1, "1,A,1,1.0,1.25,90.0,0.8,4\r\n", 8, row1Metric},
      {1, 0, "1,A,1,1.0,1.25,90.0,0.8,4\r\n", 8,
       "    " "  1" "     1" "     " "A  " "    1" "      3.28" "     4.10" " " "      90.00" "  " "       0.80"
       "       4" "      " "          "},
      {3, 1, "1,A,1,1.0,1.25,650.0,0.8,4\r\n", 8,
       "    " "  1" "     1" "     " "A  " "    1" "      1.00" "     1.25" " " "     650.00" "       0.80"
       "       4" "      " "          "},
      {2, 1, "1,A,1,1.0,1.25,90.0,0.5,0.8,4\r\n", 7,
       "  1" "     1" "     " "A  " "    1" "      1.00" "     1.25" "      90.00" " " "        0.500"
       "         0.80" "       4" "       " "          "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " metric " + std::to_string(c.metric));
    // A new report for each layout, since the checks count lines from the top of the file.
    OpenRecreated(19, "SSTATE.TAB");
    OpenRecreated(14, "D2TEMP");
    run.METRIC_FLAG = c.metric;
    OpenInstallation(c.deck, 1);
    READ_INSTALLATION(run, c.mode, 1);
    auto lines = ReportLines(FileText("SSTATE.TAB"));
    ASSERT_EQ(lines.size(), c.headingLines + 1);
    // The joined text is empty only if all three lines are.
    EXPECT_EQ(lines[0] + lines[1] + lines[2], "");
    // Index 5 is the third heading, after three blank lines and two headings; it carries the unit
    // of the coordinates. In feet the 1.0 and 1.25 of the deck print as 3.28 and 4.10.
    EXPECT_NE(lines[5].find(c.metric ? "(M)" : "(Ft)"), std::string::npos) << lines[5];
    EXPECT_EQ(lines.back(), c.firstRow);
    EXPECT_DOUBLE_EQ(run.XL[1], 1.0) << "the arrays keep metres";
  }
}

TEST_F(InstallationTest, DerivedDuctCircuitPhaseAndPipeTables) {
  // Type 1 pipe type, type 2 touching single cores in a duct, type 3 bonded at both ends, flat.
  run.DESIGN_FLAGS[1][kFlagInstallation] = 5;
  run.DESIGN_FLAGS[1][kFlagCoreArrangement] = 1;
  run.DESIGN_FLAGS[2][kFlagCoreArrangement] = 3;
  run.DESIGN_FLAGS[2][kFlagDuct] = 1;
  run.DESIGN_FLAGS[2][kFlagInstallation] = 4;
  run.DESIGN_FLAGS[3][kFlagBonding] = 2;
  run.DESIGN_FLAGS[3][kFlagInstallation] = 2;
  struct {
    int circuit;
    const char* phase;
    int type, duct;
    double x;
  } cables[] = {
      {1, "A  ", 1, 1, 1.0}, {1, "B  ", 1, 2, 1.2}, {1, "C  ", 1, 3, 1.4},    // pipe per phase
      {2, "A  ", 2, 4, 2.0}, {2, "B  ", 2, 4, 2.1}, {2, "C  ", 2, 4, 2.2},    // one duct
      {5, "A  ", 3, 7, 3.0}, {5, "B  ", 3, 8, 3.2}, {5, "C  ", 3, 399, 3.4},  // duct above NCAB
      {3, "A  ", 1, 10, 4.0},                                                 // a pipe of one cable
  };
  run.CaseGeneralData.NCAB = 10;
  // Fills the arrays afresh before each derivation, because DERIVE_INSTALLATION_TABLES changes
  // PHASE_ID: cables 5 and 6 come out as phase A and would otherwise enter the second derivation
  // so.
  auto setCables = [&] {
    for (size_t i = 1; i <= 10; ++i) {
      const auto& c = cables[i - 1];
      run.CCT_NO[i] = c.circuit;
      run.PHASE_ID[i] = c.phase;
      run.CABLE_TYPE[i] = c.type;
      run.DUCT_NO[i] = c.duct;
      run.XL[i] = c.x;
      run.YL[i] = 1.0;
    }
  };
  setCables();
  DERIVE_INSTALLATION_TABLES(run);
  // Duct 1 has a single cable entry, but its type is a pipe type, so that entry counts as three.
  EXPECT_EQ(run.DUCT_CABLE_COUNT[1], 3) << "a pipe holds a three-phase group";
  EXPECT_EQ(run.DUCT_CABLE_COUNT[4], 3);
  EXPECT_EQ(run.DUCT_CABLE_COUNT[7], 1);
  // The highest circuit number in use, not how many there are: the cables are in circuits 1, 2, 3
  // and 5, and circuit 4 keeps a count of 0.
  EXPECT_EQ(run.NCIRC, 5);
  EXPECT_EQ(run.CIRCUIT_CABLE_COUNT[1], 3);
  EXPECT_EQ(run.CIRCUIT_CABLE_COUNT[3], 1);
  EXPECT_EQ(run.CIRCUIT_CABLE_COUNT[4], 0);
  // Circuit 1 has each phase in a pipe of its own, so the centres are held by phase: B at 1.2 and
  // C at 1.4. Circuit 3 has one pipe, whose centre is in PIPE_CENTRE.
  EXPECT_EQ(run.PIPE_COUNT[1], 3);
  EXPECT_DOUBLE_EQ(run.PHASE_PIPE_CENTRE[1][2].x, 1.2);
  EXPECT_DOUBLE_EQ(run.PHASE_PIPE_CENTRE[1][3].x, 1.4);
  EXPECT_EQ(run.PIPE_COUNT[2], 0);
  EXPECT_EQ(run.PIPE_COUNT[3], 1);
  EXPECT_DOUBLE_EQ(run.PIPE_CENTRE[3].x, 4.0);
  EXPECT_EQ(run.PHASE_ID[5], "A  ") << "single cores in one duct are one group";
  EXPECT_EQ(run.PHASE_ID[6], "A  ");
  EXPECT_EQ(run.PHASE_ID[2], "B  ");
  EXPECT_EQ(run.PHASE_NUMBER[7], 1);
  EXPECT_EQ(run.PHASE_NUMBER[8], 2);
  EXPECT_EQ(run.PHASE_NUMBER[9], 3);
  EXPECT_EQ(run.PHASE_NUMBER[2], 0) << "only types bonded at both ends, flat";

  // With the metallic network solved every cable counts in its duct, and the phases stay.
  run.CONTROL_FLAGS[kIcMetallicNetwork] = 1;
  setCables();
  DERIVE_INSTALLATION_TABLES(run);
  EXPECT_EQ(run.DUCT_CABLE_COUNT[1], 1);
  EXPECT_EQ(run.DUCT_CABLE_COUNT[4], 3);
  // Cable 9 was counted in duct 399 by the first derivation too. If clearing stopped at NCAB,
  // which is 10, this would read 2.
  EXPECT_EQ(run.DUCT_CABLE_COUNT[399], 1) << "a duct above NCAB is cleared too";
  EXPECT_EQ(run.PHASE_ID[5], "B  ");
}

TEST_F(InstallationTest, AModeOutsideOneToThreeIsAnError) {
  // The values just outside 1 to 3 on either side. The code 26025 leaves the process as its low
  // eight bits, 169.
  for (int mode : {0, 4}) {
    EXPECT_EXIT(
        {
          OpenInstallation("1,A,1,0.5,1.25,90.0,0.8,4\r\n", 1);
          READ_INSTALLATION(run, mode, 1);
        },
        ::testing::ExitedWithCode(kCalculationModeInvalid & 0xFF), "")
        << mode;
  }
  // The ended processes shared the files: start them afresh.
  OpenWarningFile();
  OpenRecreated(19, "SSTATE.TAB");
  OpenRecreated(53, "SST_TEMP.DAT");
  // In a network study the same mode makes the call return 1 instead of ending the process, so the
  // files can be checked here directly.
  run.CONTROL_FLAGS[kIcNetworkStudy] = 1;
  OpenInstallation("1,A,1,0.5,1.25,90.0,0.8,4\r\n", 1);
  EXPECT_EQ(READ_INSTALLATION(run, 4, 1), 1);
  EXPECT_EQ(FileText("SSTATE.TAB"), "\r\n\r\nFLAG IX(3) DOES NOT CORRESPOND TO A CALCULATION OPTION\r\n");
  EXPECT_EQ(folder_.Read("SSTATE.WRN"), "26025\r\n");
  EXPECT_NE(folder_.Read("SST_TEMP.DAT").find("ERROR     ,  26025,"), std::string::npos);
  EXPECT_EQ(folder_.Read("D2TEMP"), "") << "nothing is read";
}

TEST_F(InstallationTest, UnreadableRecordsAndNumbersOutsideTheTablesEndTheRun) {
  // A good first cable, so each message has to name cable 2, the one at fault.
  const std::string first = "1,A,1,0.5,1.25,90.0,0.8,4\r\n";
  // Covers both sides of the circuit range, a duct of 0, a type above NTYPES, a letter past the
  // hexadecimal digits and a word in place of a real. The empty text leaves the deck one line
  // short of the two cables asked for.
  struct {
    std::string second;
    const char* message;
  } cases[] = {
      {"0,B,1,0.5,1.25,90.0,0.8,4\r\n", "cable 2: circuit number 0 outside 1..400"},
      {"401,B,1,0.5,1.25,90.0,0.8,4\r\n", "cable 2: circuit number 401 outside 1..400"},
      {"1,B,1,0.5,1.25,90.0,0.8,0\r\n", "cable 2: duct number 0 outside 1..400"},
      {"1,B,3,0.5,1.25,90.0,0.8,4\r\n", "cable 2: cable type 3 outside 1..2"},
      {"1,G,1,0.5,1.25,90.0,0.8,4\r\n", "cable 2: invalid value in field 2"},
      {"1,B,1,0.5,x,90.0,0.8,4\r\n", "cable 2: invalid value in field 5"},
      {"", "cable 2: end of file during read"},
  };
  // Each case ends its own child process. The message is matched as a pattern somewhere in
  // standard error, where a dot stands for any character.
  for (const auto& c : cases) {
    EXPECT_EXIT(
        {
          OpenInstallation(first + c.second, 2);
          READ_INSTALLATION(run, kTemperatureMode, 0);
        },
        ::testing::ExitedWithCode(engines::common::kFileErrorExitStatus),
        std::string(c.message) + ", unit 2, file D2PC.TXT")
        << c.message;
  }
}
