/*
 * Checks that the case data are read from their input files, copied to scratch files and read back
 * from those on later passes, and that cables are counted into thermal groups. OpenDeck prepares
 * channel 4 and the scratch channel 16. READ_CASE_RECORD_A has to run before
 * READ_CASE_GENERAL_DATA, because the two take successive records from the same channel, and
 * PASSFLAG 1 makes the latter read the scratch copy instead.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engines/common/channel.h"
#include "engines/common/run_time_error.h"
#include "engines/kestw/case_record.h"
#include "engines/kestw/installation.h"
#include "engines/kestw/tests/deck_builder.h"
#include "engines/kestw/tests/engine_test_folder.h"
#include "engines/kestw/steady_state_run.h"

using namespace engines::kestw;
using engines::common::OpenChannel;
using engines::common::OpenStatus;
using engines::common::RewindChannel;

class CaseRecordTest : public EngineFolderTest {
 protected:
  void OpenDeck(const std::string& generalData) {
    folder_.Write("D4PC.TXT", generalData);
    OpenChannel(4, "D4PC.TXT", OpenStatus::Created);
    OpenRecreated(16, "D4TEMP");
  }
};

TEST_F(CaseRecordTest, RecordsAToJAreReadAndTheDryOutPassRereadsBToHFromTheScratchCopy) {
  OpenDeck(
      "1,2.5,1\r\n"
      "3,2,0.05,0.25,\r\n40,2,1,2,0.3\r\n"  // record B may run over two lines
      "25.0,1000.0,0.4,30.0,2.0,3.5,2\r\n"
      "1.0,1.5,0.2,60.0\r\n"
      "0.8,0.6,0.1,1.2,0.0\r\n"
      "-2,0.0,0.0,0,0,1.1,2.6\r\n"
      "-2,0.0,0.0,0,0,0.9,2.1\r\n"
      "80,20,80,20,55.0\r\n"
      "0.95\r\n"
      "7.0\r\n");
  READ_CASE_RECORD_A(run);
  READ_CASE_GENERAL_DATA(run);
  // A reference into run, so the checks after the second read see the replaced values.
  const CaseRecord& c = run.CaseGeneralData;
  EXPECT_EQ(c.MIGFLAG, 1);
  EXPECT_DOUBLE_EQ(c.TRSTEP, 2.5);
  EXPECT_EQ(c.REASSIGN, 1);
  EXPECT_EQ(c.NCAB, 3);
  EXPECT_EQ(c.NTYPES, 2);
  EXPECT_EQ(c.MAXNIT, 40);
  EXPECT_EQ(c.IREF, 2);
  EXPECT_EQ(c.MULTIBANK, 1);
  EXPECT_EQ(c.SCKIND, 2);
  EXPECT_DOUBLE_EQ(c.SCTIME, 0.3);
  EXPECT_DOUBLE_EQ(c.AIRTEMP, 30.0);
  EXPECT_EQ(c.RISERVENT, 2);
  EXPECT_DOUBLE_EQ(c.SPT, 60.0);
  EXPECT_DOUBLE_EQ(c.ALB, 1.2);
  EXPECT_DOUBLE_EQ(c.RHOS, 1.1);
  EXPECT_DOUBLE_EQ(c.RHDX, 2.6);
  EXPECT_DOUBLE_EQ(c.RHOB, 0.9);
  EXPECT_DOUBLE_EQ(c.RBOX, 2.1);
  EXPECT_DOUBLE_EQ(c.TCRIT, 55.0);
  EXPECT_DOUBLE_EQ(c.POWER_FACTOR, 0.95);
  EXPECT_DOUBLE_EQ(c.J, 7.0);
  EXPECT_DOUBLE_EQ(c.REPORT_RHOS, 1.1);

  std::string copy = FileText("D4TEMP");
  // Only the first six values of record B are copied; MULTIBANK, SCKIND and SCTIME are not, so a
  // later pass has to find them in run.
  EXPECT_EQ(copy.substr(0, copy.find("\r\n")), "   3    2   0.05000   0.25000   40    2 ");
  EXPECT_EQ(std::count(copy.begin(), copy.end(), '\n'), 7) << "records B to H";

  // The dry-out pass: B to H from the copy; A, MULTIBANK, SCKIND, SCTIME, I and J stay.
  OpenChannel(16, "D4TEMP", OpenStatus::Created);
  CaseRecord firstPass = run.CaseGeneralData;
  // Cleared so that the values checked below can come only from the copy or from the two fields
  // put back next.
  run.CaseGeneralData = CaseRecord{};
  run.CaseGeneralData.MULTIBANK = firstPass.MULTIBANK;
  run.CaseGeneralData.POWER_FACTOR = firstPass.POWER_FACTOR;
  run.PASSFLAG = 1;
  READ_CASE_GENERAL_DATA(run);
  EXPECT_EQ(c.NCAB, 3);
  EXPECT_DOUBLE_EQ(c.AMPTOL, 0.25);
  EXPECT_EQ(c.IREF, 2);
  EXPECT_DOUBLE_EQ(c.SOLAR, 1000.0);
  EXPECT_EQ(c.RISERVENT, 2);
  EXPECT_DOUBLE_EQ(c.SPD, 0.2);
  EXPECT_DOUBLE_EQ(c.AXB, 0.1);
  EXPECT_DOUBLE_EQ(c.RHDX, 2.6);
  EXPECT_DOUBLE_EQ(c.RBOX, 2.1);
  EXPECT_DOUBLE_EQ(c.TCRIT, 55.0);
  EXPECT_EQ(c.SCKIND, 0) << "not in the copy";
  EXPECT_EQ(c.MULTIBANK, 1);
}

TEST_F(CaseRecordTest, CountsBeyondTheEngineTablesEndTheRun) {
  for (const char* counts : {"401,1", "2,401", "-1,1"}) {
    std::string deck = kestw_test::GeneralDataRecords(0, 0);
    // Overwrites the three characters after the first line break, the "0,0" that opens record B
    // with the cable and type counts.
    deck.replace(deck.find("\r\n") + 2, 3, counts);
    // The reads run in a child process, so the parent's channels and run stay as they were for the
    // next counts.
    EXPECT_EXIT(
        {
          OpenDeck(deck);
          READ_CASE_RECORD_A(run);
          READ_CASE_GENERAL_DATA(run);
        },
        ::testing::ExitedWithCode(engines::common::kFileErrorExitStatus), "outside 0..400, unit 4, file D4PC.TXT")
        << counts;
  }
}

TEST_F(CaseRecordTest, TheNeutralReturnFractionIsCopiedForLaterPasses) {
  folder_.Write("D5PC.TXT", "0.75,9\r\nnext record\r\n");
  OpenChannel(5, "D5PC.TXT", OpenStatus::Created);
  OpenRecreated(17, "D5TEMP");
  READ_NEUTRAL_RETURN_FRACTION(run, false);
  EXPECT_DOUBLE_EQ(run.NEUTRAL_RETURN_FRACTION, 0.75);
  // Zeroed so that 0.75 can come only from the scratch copy, which has to be rewound after it was
  // written.
  run.NEUTRAL_RETURN_FRACTION = 0;
  RewindChannel(17);
  READ_NEUTRAL_RETURN_FRACTION(run, true);
  EXPECT_DOUBLE_EQ(run.NEUTRAL_RETURN_FRACTION, 0.75);
}

TEST_F(CaseRecordTest, CablesOfAGroupedTypeInOneDuctShareAThermalGroupOnlyWithTheNetworkSolved) {
  // Type 1 touching single cores in ducts, type 2 pipe type, type 3 directly buried.
  run.DESIGN_FLAGS[1][kFlagCoreArrangement] = 3;
  run.DESIGN_FLAGS[1][kFlagDuct] = 1;
  run.DESIGN_FLAGS[2][kFlagInstallation] = 5;
  const int types[] = {0, 1, 1, 1, 2, 2, 3, 3};
  const int ducts[] = {0, 1, 1, 1, 2, 2, 3, 3};
  run.CaseGeneralData.NCAB = 7;
  for (int i = 1; i <= 7; ++i) {
    run.CABLE_TYPE[static_cast<size_t>(i)] = types[i];
    run.DUCT_NO[static_cast<size_t>(i)] = ducts[i];
  }
  // With the network solved, duct 1 and duct 2 count once each and the two buried cables
  // separately, 1 + 1 + 2 = 4; without it the seven cables are seven groups.
  struct {
    int networkFlag, groups;
  } cases[] = {{1, 4}, {0, 7}};
  for (auto c : cases) {
    run.CONTROL_FLAGS[kIcMetallicNetwork] = c.networkFlag;
    COUNT_CASE_GROUPS(run);
    EXPECT_EQ(run.CASE_GROUPS, c.groups) << "IC13 " << c.networkFlag;
  }
  // Checked after the case with the flag at 0, so the mark on a type does not depend on the
  // network being solved.
  EXPECT_TRUE(run.TYPE_GROUPED[1]);
  EXPECT_TRUE(run.TYPE_GROUPED[2]);
  EXPECT_FALSE(run.TYPE_GROUPED[3]);
}
