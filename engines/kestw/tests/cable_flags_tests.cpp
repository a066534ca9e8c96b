/*
 * Feeds READ_CABLE_FLAGS decks built as text and checks the flags stored in run, the two load-step
 * results and the records written on a bonding correction. ReadDeck opens the deck on channel 1
 * and the warning file before the read, and the number of designs passed has to match the records
 * in the deck. A test that reads a second deck closes the channels first.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engines/common/channel.h"
#include "engines/kestw/cable_flags.h"
#include "engines/kestw/tests/engine_test_folder.h"
#include "engines/kestw/steady_state_run.h"

using namespace engines::kestw;
using engines::common::OpenChannel;
using engines::common::OpenStatus;

namespace {

// 31 integers of one design: flags 1..30 with the given 13, 22 and 28, then the extra integer.
std::string DesignRecord(int bonding, int installation, int loadSteps, int extra) {
  std::ostringstream record;
  for (int flag = 1; flag <= 30; ++flag) {
    // The other flags carry their own number, so a value read one place off shows up; flag 30 must
    // come back as 30.
    int value = flag == 13 ? bonding : flag == 22 ? installation : flag == 28 ? loadSteps : flag;
    record << value << (flag == 15 ? "\r\n" : ",");  // a design may run over two lines
  }
  record << extra << ",777\r\n";  // what is left of the last line is skipped
  return record.str();
}

// Items 1 to 10 stand on the first line and 11 to 19 on the second, with the network mode as item
// 17.
std::string ControlRecord(int networkMode) {
  return "99,0,1,2,0,0,0,0,0,0\r\n0,0,0,0,0,0," + std::to_string(networkMode) + ",18,19\r\n";
}

}  // namespace

class CableFlagsTest : public EngineFolderTest {
 protected:
  void ReadDeck(const std::string& deck, int designs) {
    folder_.Write("D1PC.TXT", deck);
    OpenChannel(1, "D1PC.TXT", OpenStatus::Created);
    OpenWarningFile();
    READ_CABLE_FLAGS(run, designs, loadStepsWanted_, largestCount_);
  }
  // Both start at -1, which no expected result equals, so a result left unset is noticed.
  int loadStepsWanted_ = -1, largestCount_ = -1;
};

TEST_F(CableFlagsTest, PipeTypeCablesSinglePointOrCrossBondedAreBondedAtBothEnds) {
  struct {
    int bonding, installation;
    bool corrected;
  } designs[] = {
      {5, 5, true},   // pipe type, cross bonded
      {3, 7, true},   // pipe type in air, single point
      {7, 5, false},  // three conductors in a common sheath: left alone
      {3, 4, false},  // ducts are not pipe type
      {6, 4, false},
  };
  std::string deck = ControlRecord(0);
  for (const auto& d : designs) deck += DesignRecord(d.bonding, d.installation, 0, 42);
  ReadDeck(deck, 5);

  for (int d = 1; d <= 5; ++d) {
    const auto& design = designs[d - 1];
    EXPECT_EQ(run.DESIGN_FLAGS[d][kFlagBonding], design.corrected ? 1 : design.bonding) << "design " << d;
    EXPECT_EQ(run.DESIGN_FLAGS[d][kFlagInstallation], design.installation);
    EXPECT_EQ(run.DESIGN_FLAGS[d][kFlagCyclicOption], 30);
    EXPECT_EQ(run.DESIGN_EXTRA[d], 42);
  }
  EXPECT_EQ(run.CONTROL_FLAGS[kIcPrintFlag], 99);
  EXPECT_EQ(run.CONTROL_FLAGS[kIcNetworkId19], 19);
  EXPECT_EQ(run.CONTROL_FLAGS.back(), 0);  // item 20 is not read
  // One 26000 for each corrected design, two out of the five.
  EXPECT_EQ(FileText("SSTATE.WRN"), "26000\r\n26000\r\n");
}

TEST_F(CableFlagsTest, LoadStepsWantedAndTheLargestCount) {
  ReadDeck(ControlRecord(0) + DesignRecord(1, 2, 3, 0) + DesignRecord(1, 2, 5, 0) + DesignRecord(1, 2, 0, 0), 3);
  EXPECT_EQ(loadStepsWanted_, 1);
  EXPECT_EQ(largestCount_, 5);

  engines::common::CloseAllChannels();
  // Without load steps the largest count is still 1 rather than 0, and a read without corrections
  // leaves a single 0 in the warning file.
  ReadDeck(ControlRecord(0) + DesignRecord(1, 2, 0, 0), 1);
  EXPECT_EQ(loadStepsWanted_, 0);
  EXPECT_EQ(largestCount_, 1);
  EXPECT_EQ(FileText("SSTATE.WRN"), "    0\r\n");
}

TEST_F(CableFlagsTest, InANetworkStudyTheCorrectionWritesAConvergedStatusRecord) {
  OpenRecreated(53, "SST_TEMP.DAT");
  run.CASE_ID = 12;
  run.CASE_TAG30 = "CONTINGENCY";
  ReadDeck(ControlRecord(1) + DesignRecord(4, 6, 0, 0), 1);
  EXPECT_EQ(run.DESIGN_FLAGS[1][kFlagBonding], 1);
  EXPECT_EQ(FileText("SST_TEMP.DAT"),
            "     19,     18,CONTINGENCY                   ,          ,     12,CONVERGED ,  26000,"
            "                    \r\n");
  EXPECT_EQ(folder_.Read("SSTATE.WRN"), "26000\r\n");
}

TEST_F(CableFlagsTest, AShortDeckOrTooManyDesignsEndTheProcess) {
  EXPECT_EXIT(ReadDeck(ControlRecord(0) + "1,2,3\r\n", 1), ::testing::ExitedWithCode(24), "end of file");
  // The deck holds no design records, so exit status 30 instead of 24 shows that the count is
  // refused before they are read.
  EXPECT_EXIT(ReadDeck(ControlRecord(0), 401), ::testing::ExitedWithCode(30), "number of cable designs");
}
