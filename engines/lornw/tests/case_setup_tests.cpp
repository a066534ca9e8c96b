#include <gtest/gtest.h>

#include <string>

#include "engines/common/list_read.h"
#include "engines/lornw/case_loop.h"
#include "engines/lornw/case_setup.h"
#include "engines/lornw/load_scale_searches.h"
#include "engines/lornw/tests/transient_core_fixture.h"

using namespace engines::lornw;
using namespace engines::common;

namespace {

std::string CableRecord(int code, double current, int contingencies) {
  std::string text(" ");
  text.append(std::to_string(code)).append(" \"B  \" ").append(std::to_string(current));
  return text.append(" 60. 55. 50. 45. 7 ").append(std::to_string(contingencies)).append(" 2 90. 80.\r\n");
}

// One case's block: header, cable count, heat source, cables, base data.
std::string CaseBlock(int cables, const std::string& heatSource = " 0 0 0 0 0 0\r\n", int contingencies = 0) {
  std::string text = " 1 0 20.0 0 0 0\r\n " + std::to_string(cables) + "\r\n" + heatSource;
  for (int c = 1; c <= cables; ++c) text += CableRecord(c, 500.0, c == 2 ? contingencies : 0);
  std::string base = TransientCoreTest::BaseData(cables);
  if (heatSource.rfind(" 0 ", 0) != 0) base.replace(0, 2, " " + std::to_string(cables + 1));
  if (heatSource.rfind(" 0 ", 0) != 0)
    base += " 1 0.0 0.0 0.0 0.0 0.4 0.2 0.1 1000. 900. 800. 700. 0.05 0.0 1.0 0.0\r\n";
  return text + base + "  \r\n";
}

std::string OptionBlock(int entries, const std::string& id = "A") {
  std::string text = "2 conductor\r\n 90. 10.\r\n";
  for (int j = 0; j < entries; ++j) text += " 1.0 1";
  text += "\r\n";
  for (int j = 0; j < entries; ++j) text += id + "\r\n";
  return text;
}

const std::string kTitles = "     12   Section one\r\nSTUDY-ID            SECTION-1 CONTINGENCY ONE\r\n";

}  // namespace

class CaseSetupTest : public TransientCoreTest {
 protected:
  void OpenCase(const std::string& baseData, const std::string& options, const std::string& titles = kTitles) {
    folder_.Write(kLoadCurveFile, Curves());
    OpenInput(unit::kBaseData, kBaseDataFile, baseData);
    OpenInput(unit::kResistances, kResistancesFile, " 0\r\n 0\r\n");  // a table block for each of two cases
    OpenInput(unit::kOptions, kOptionsFile, options);
    OpenInput(unit::kTitles, kTitlesFile, titles);
    Open(unit::kReport, kReportFile, OpenStatus::Replaced);
    Open(unit::kXmlReport, kXmlReportFile, OpenStatus::Replaced);
    Open(unit::kTemperatureRows, kTemperatureRowsFile, OpenStatus::Replaced);
    run.CASE_INDEX = 1;
    run.INITIAL_SCALE = 0.0;
    run.SCALE_STEP = 1.0;
    run.TOLERANCE = 0.01;
    run.MAX_ITERATIONS = 30;
    run.TIME_OFFSET = 0.0;
  }
  void ReadCase() {
    READ_CASE_TITLES(run);
    ASSERT_TRUE(READ_TRANSIENT_CASE(run));
    READ_CONTINGENCY_HEAD(run);
  }
};

TEST_F(CaseSetupTest, ReadsTitlesCablesComponentAndIdentifiersAndLeavesTheOptionParametersNext) {
  OpenCase(CaseBlock(3, " 0 0 0 0 0 0\r\n", 2), OptionBlock(3));
  ReadCase();
  EXPECT_EQ(run.EXECUTION_NUMBER, 12);
  EXPECT_EQ(run.SECTION_TITLE.substr(0, 12), "Section one ") << "left-adjusted";
  EXPECT_EQ(run.STUDY_ID, "STUDY-ID            ");
  EXPECT_EQ(run.CONTINGENCY_NAME.substr(0, 15), "CONTINGENCY ONE");
  const TransientCaseState& c = run.CASE;
  ASSERT_EQ(c.LOAD_ENTRIES, 3);
  EXPECT_EQ(c.CABLES[1].phase, "B  ");
  EXPECT_EQ(c.CABLES[1].circuit, 7);
  EXPECT_DOUBLE_EQ(c.CABLES[2].normalLimit, 80.0);
  EXPECT_EQ(c.CONTINGENCY_COUNT, 2);
  EXPECT_EQ(c.SEGMENT_COUNT, 2);
  EXPECT_EQ(c.COMPONENT, 2);
  EXPECT_EQ(c.TARGET_TEMPERATURE[0], 55.0) << "the sheath's initial temperature";
  EXPECT_EQ(c.LOAD_CURVE_ID[2], "A         ");
  EXPECT_EQ(c.CORE_ARGUMENTS.baseCurrents[1], 500.0);
  double first = 0.0;
  ReadList(unit::kOptions, first);
  EXPECT_EQ(first, 90.0) << "the option reads its parameters next";
}

TEST_F(CaseSetupTest, ContingencyCountsOfZeroGiveNoRepeat) {
  OpenCase(CaseBlock(2), OptionBlock(2));
  ReadCase();
  EXPECT_EQ(run.CASE.CONTINGENCY_COUNT, 0);
}

TEST_F(CaseSetupTest, AHeatSourceIsOneMoreEntryWithInitialScaleOne) {
  OpenCase(CaseBlock(2, " 30.0 2 0.3 0.0 0.5 1.5\r\n"), OptionBlock(3));
  ReadCase();
  ASSERT_EQ(run.CASE.LOAD_ENTRIES, 3);
  EXPECT_EQ(run.CASE.HeatSourceEntry(), 3);
  FIND_INITIAL_LOAD_SCALES(run);
  EXPECT_EQ(run.CASE.INITIAL_SCALE_FACTOR[2], 1.0);
  EXPECT_DOUBLE_EQ(run.BaseCable(3).x, 0.5) << "placed where the heat-source record puts it";
}

TEST_F(CaseSetupTest, TheInitialSearchOfEqualCablesGivesEqualScales) {
  // Targets that three cables reach together at a scale of 0.8 after 100 h.
  OpenCase(CaseBlock(3), OptionBlock(3));
  run.TIME_OFFSET = 100.0;
  ReadCase();
  run.LOAD_SCALE_WEIGHT = 0.0;
  run.CASE.CORE_OPTION = 0;
  for (int k = 1; k <= 3; ++k) run.CASE.TARGET_TEMPERATURE[EntryAt(k)] = At(100.0, k, 0.8)[1];
  FIND_INITIAL_LOAD_SCALES(run);
  for (int k = 1; k <= 3; ++k) EXPECT_NEAR(run.CASE.INITIAL_SCALE_FACTOR[EntryAt(k)], 0.8, 0.002) << k;
  EXPECT_EQ(run.LOAD_SCALE_WEIGHT, 1.0);
  EXPECT_TRUE(run.CASE.AFTER_SEARCH);
  EXPECT_EQ(FileText(kWarningFile), "") << "every search converged";
}

TEST_F(CaseSetupTest, ANonConvergedInitialSearchIsReportedAndKeepsTheLastScaleTried) {
  OpenCase(CaseBlock(1), OptionBlock(1));
  run.MAX_ITERATIONS = 1;
  run.TOLERANCE = 1e-9;
  ReadCase();
  FIND_INITIAL_LOAD_SCALES(run);
  const double kept = run.CASE.INITIAL_SCALE_FACTOR[0];
  EXPECT_NE(kept, 0.0);
  EXPECT_NE(kept, 1.0) << "the secant step after the first step";
  EXPECT_EQ(FileText(kWarningFile), "25003\r\n");
  EXPECT_NE(folder_.Read(kReportFile).find("Solution invalid max. iteration exceeded"), std::string::npos);
}

TEST_F(CaseSetupTest, TheProgressLineAndTheOptionRun) {
  run.STUDY_TITLE = "A study title longer than eighteen";
  run.CONTINGENCY_NAME = "Outage";
  run.SECTION_TITLE = "Section";
  run.EXECUTION_NUMBER = 42;
  run.OPTION = 3;
  const std::string line = ProgressLine(run);
  EXPECT_EQ(line.size(), 78u);
  EXPECT_EQ(line.substr(0, 74),
            "A study title long Outage             Section           | EXEC:00042 OPT:3");
  EXPECT_EQ(OptionToRun(7), 1);
  EXPECT_EQ(OptionToRun(0), 1);
  EXPECT_EQ(OptionToRun(6), 6);
}

using CaseSetupDeathTest = CaseSetupTest;

TEST_F(CaseSetupDeathTest, RefusedInstallationsEndABatchRun) {
  struct Case {
    int ncab;
    int code;
  };
  for (const Case& c : {Case{-2, 25000}, Case{-3, 25001}, Case{-4, 25002}}) {
    OpenCase(" 1 0 20.0 0 0 0\r\n " + std::to_string(c.ncab) + "\r\n", OptionBlock(1));
    READ_CASE_TITLES(run);
    EXPECT_EXIT(READ_TRANSIENT_CASE(run), ::testing::ExitedWithCode(c.code % 256), "") << c.ncab;
  }
}

TEST_F(CaseSetupTest, InteractivelyARefusedCaseShowsItsTextsAndTheNextCaseFollows) {
  OpenCase(" 1 0 20.0 0 0 0\r\n -3\r\n  \r\n" + CaseBlock(1),
           "1 conductor\r\n 90. 10.\r\n 1.0 1\r\n" + OptionBlock(1), kTitles + kTitles);
  run.BATCH = false;
  ::testing::internal::CaptureStdout();
  READ_CASE_TITLES(run);
  EXPECT_FALSE(READ_TRANSIENT_CASE(run));
  const std::string console = ::testing::internal::GetCapturedStdout();
  EXPECT_NE(console.find("    CABLES ARE NEAR A HEAT SINK!!!"), std::string::npos);
  EXPECT_NE(console.find("TRANSIENT ANALYSIS CANNOT BE PERFORMED!"), std::string::npos);
  ReadCase();
  EXPECT_EQ(run.CASE.NCAB, 1);
  EXPECT_EQ(run.CASE.COMPONENT, 2) << "the next case's option block";
}

TEST_F(CaseSetupTest, EveryCaseReadsItsOwnBaseDataBlock) {
  // The second case's cables are not the first case's: its own block holds them.
  std::string second = CaseBlock(2);
  second.replace(0, 2, " 4");
  OpenCase(CaseBlock(1) + second, OptionBlock(1) + OptionBlock(2), kTitles + kTitles);
  ReadCase();
  ASSERT_TRUE(run.BASE_DATA_READ);
  EXPECT_EQ(run.NCABLES, 1);
  FIND_INITIAL_LOAD_SCALES(run);
  run.CASE_INDEX = 2;
  ReadCase();
  EXPECT_EQ(run.OPTION, 4);
  EXPECT_EQ(run.CASE.NCAB, 2);
  EXPECT_EQ(run.CASE.CABLES[1].code, 2);
  ASSERT_EQ(run.NCABLES, 2);
  EXPECT_DOUBLE_EQ(run.BaseCable(2).x, 0.2);
  std::string rest;
  EXPECT_FALSE(ChannelOf(unit::kBaseData).ReadRecord(rest)) << "the whole block was read: " << rest;
}
