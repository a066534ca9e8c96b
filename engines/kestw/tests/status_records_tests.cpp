#include <gtest/gtest.h>

#include "engines/kestw/settings_input.h"
#include "engines/kestw/status_records.h"
#include "engines/kestw/steady_state_driver.h"
#include "engines/kestw/tests/engine_test_folder.h"
#include "engines/kestw/steady_state_run.h"

using namespace engines::kestw;

class StatusRecordsTest : public EngineFolderTest {
 protected:
  void SetUp() override {
    EngineFolderTest::SetUp();
    OpenWarningFile();
    OpenRecreated(53, "SST_TEMP.DAT");
    OpenRecreated(54, "SR_AMP.DAT");
    OpenRecreated(57, "SST_AMP.DAT");
    run.CONTROL_FLAGS[kIcNetworkId18] = 5;
    run.CONTROL_FLAGS[kIcNetworkId19] = 9;
    run.CONTROL_FLAGS[kIcResistanceOption] = 2;
    run.CASE_ID = 321;
    run.CASE_TAG20 = "STUDY";
    run.CASE_TAG10 = "SECTION";
    run.CASE_TAG30 = "CONTINGENCY";
    run.SYSTEM_FREQUENCY = 50.0;
  }
  static constexpr const char* kHead = "      9,      5,CONTINGENCY                   ,SECTION   ,    321,";
  static constexpr const char* kStudy = "STUDY               ";
};

TEST_F(StatusRecordsTest, CodesFollowEachOtherAndReplaceTheZero) {
  ReportWarningCode(run, 26013);
  ReportWarningCode(run, 26005);
  EXPECT_EQ(FileText("SSTATE.WRN"), "26013\r\n26005\r\n");
  EXPECT_EQ(folder_.Read("SST_TEMP.DAT"), "");
  EXPECT_EQ(folder_.Read("SST_AMP.DAT"), "");
}

TEST_F(StatusRecordsTest, AnAmpacityCaseEndsWithAStatusAndADetailRecord) {
  run.CONTROL_FLAGS[kIcNetworkStudy] = 2;
  run.FIRST_CABLE_TAG = 77;
  run.BACKFILL_FACTOR = 1.234;
  run.ITERATION_COUNT = 7;
  WriteFinalCaseStatus(run, false);
  EXPECT_EQ(FileText("SST_AMP.DAT"), std::string(kHead) + "     77,SOLVED    ,      0," + kStudy + "\r\n");
  EXPECT_EQ(folder_.Read("SR_AMP.DAT"), std::string(kHead) + "     77, 50.0,  2,  7,0.1234E+01\r\n");
  EXPECT_EQ(folder_.Read("SSTATE.WRN"), "    0\r\n");
}

TEST_F(StatusRecordsTest, AWarningKeepsItsTextInTheFinalRecordAndTheLimitGivesSolvedW) {
  run.CONTROL_FLAGS[kIcNetworkStudy] = 2;
  ReportWarningCode(run, 26013);  // status record only: no detail before the iteration has ended
  WriteFinalCaseStatus(run, true);
  ResetCaseStatus(run);
  WriteFinalCaseStatus(run, true);
  std::string status = FileText("SST_AMP.DAT");
  EXPECT_EQ(status, std::string(kHead) + "      0,SOLVED(W) ,  26013," + kStudy + "\r\n" + kHead +
                        "      0,SOLVED(W) ,  26013," + kStudy + "\r\n" + kHead + "      0,SOLVED(W) ,  26031," +
                        kStudy + "\r\n");
  EXPECT_EQ(folder_.Read("SR_AMP.DAT").size(), 2 * (std::string(kHead).size() + 34));
}

TEST_F(StatusRecordsTest, AnErrorEndsOnlyTheCaseOfATemperatureStudy) {
  run.CONTROL_FLAGS[kIcNetworkStudy] = 1;
  EXPECT_EQ(ReportErrorCode(run, 26024), 1);
  EXPECT_EQ(FileText("SST_TEMP.DAT"), std::string(kHead) + "ERROR     ,  26024," + kStudy + "\r\n");
  EXPECT_EQ(folder_.Read("SR_AMP.DAT"), "");
  EXPECT_EQ(folder_.Read("SSTATE.WRN"), "26024\r\n");
}

TEST_F(StatusRecordsTest, OutsideANetworkStudyAnErrorEndsTheProcessWithItsCode) {
  // Only the low 8 bits of an exit status survive: 26024 arrives as 168.
  EXPECT_EXIT(ReportErrorCode(run, 26024), ::testing::ExitedWithCode(26024 & 0xFF), "");
  EXPECT_EQ(folder_.Read("SSTATE.WRN"), "26024\r\n");
  EXPECT_EXIT(ReportErrorCodeWithPair(run, 26009, 3, 14), ::testing::ExitedWithCode(26009 & 0xFF), "");
  EXPECT_EQ(folder_.Read("SSTATE.WRN"), "26009\r\n           3          14\r\n");
}

TEST_F(StatusRecordsTest, ShortCircuitElementCodesReadErrorButTheRunGoesOn) {
  run.CONTROL_FLAGS[kIcNetworkStudy] = 1;
  ReportWarningCode(run, 41002);
  EXPECT_EQ(FileText("SST_TEMP.DAT"), std::string(kHead) + "ERROR     ,  41002," + kStudy + "\r\n");
}

TEST_F(StatusRecordsTest, ProgressLineShowsAsterisksForLongExecutionNumbers) {
  run.RUN_TITLE = "RUN TITLE THAT IS LONGER THAN EIGHTEEN";
  run.CASE_TITLE = "CASE";
  run.CASE_INDEX = 2;
  EXPECT_EQ(CaseProgressLine(run), "RUN TITLE THAT IS  CONTINGENCY        CASE              | EXEC:00321 IDX:00002");
  run.CASE_ID = 123456;
  EXPECT_EQ(CaseProgressLine(run).substr(56), "| EXEC:***** IDX:00002");
}

class SettingsTest : public EngineFolderTest {};

TEST_F(SettingsTest, UnitsAndFrequencyFromTheFirstLine) {
  struct {
    const char* contents;  // nullptr: no SETTINGS.ASC
    int metric;
    double frequency;
    const char* warnings;
  } cases[] = {
      {"M,COLOR,VGA,50\r\n", 1, 50.0, "    0\r\n"},
      {"I,COLOR,VGA,60.\r\nM,X,Y,50\r\n", 0, 60.0, "    0\r\n"},
      {"m,COLOR,VGA,50\r\n", 0, 60.0, "26030\r\n"},  // "m" dropped: COLOR is word 1, no word 4
      {"M,COLOR,VGA,50HZ\r\n", 1, 60.0, "26030\r\n"},
      {"M COLOR VGA\r\n", 1, 60.0, "26030\r\n"},
      {"", 1, 60.0, "26029\r\n"},
      {nullptr, 1, 60.0, "    0\r\n"},
  };
  for (const auto& c : cases) {
    engines::common::CloseAllChannels();
    std::filesystem::remove("SETTINGS.ASC");
    if (c.contents) folder_.Write("SETTINGS.ASC", c.contents);
    OpenWarningFile();
    run.METRIC_FLAG = -1;
    run.SYSTEM_FREQUENCY = -1.0;
    READ_UNITS_AND_FREQUENCY(run);
    EXPECT_EQ(run.METRIC_FLAG, c.metric) << (c.contents ? c.contents : "(none)");
    EXPECT_EQ(run.SYSTEM_FREQUENCY, c.frequency) << (c.contents ? c.contents : "(none)");
    EXPECT_EQ(FileText("SSTATE.WRN"), c.warnings) << (c.contents ? c.contents : "(none)");
    EXPECT_TRUE(std::filesystem::exists("SETTINGS.ASC") == (c.contents != nullptr)) << "kept, never created";
  }
}

TEST_F(SettingsTest, ASettingsFileThatCannotBeOpenedGives26028) {
  std::filesystem::create_directory("SETTINGS.ASC");
  OpenWarningFile();
  READ_UNITS_AND_FREQUENCY(run);
  EXPECT_EQ(run.METRIC_FLAG, 1);
  EXPECT_EQ(run.SYSTEM_FREQUENCY, 60.0);
  EXPECT_EQ(FileText("SSTATE.WRN"), "26028\r\n");
}
