// The element table of a whole case (IC1 = 99), run in-process so that its
// kept results can be read.
#include <gtest/gtest.h>

#include <string>

#include "engines/kestw/steady_state_driver.h"
#include "engines/kestw/tests/engine_test_folder.h"
#include "engines/kestw/tests/rating_decks.h"

using namespace engines::kestw;

class ShortCircuitCaseTest : public EngineFolderTest {
 protected:
  // One lead-sheathed 240 mm2 copper cable rated at 90 deg C, whose given
  // short-circuit start of 40 deg C the element table does not use.
  kestw_test::RatingCase Case(int kind, double time) {
    kestw_test::RatingCase c;
    c.leadSheath = true;
    c.controlItems = {{1, 99}};
    c.designFlags = {{29, 1}};
    c.shortCircuitKind = kind;
    c.shortCircuitTime = time;
    kestw_test::RatingCable cable{1, 'A', 0.0, 1.0, 90.0};
    cable.scStart = 40;
    cable.scValue = 200;  // final temperature (kind 1)
    c.cables = {cable};
    return c;
  }
  void Run(const kestw_test::RatingCase& c) {
    for (const auto& [name, text] : kestw_test::RatingDeck({c})) folder_.Write(name, text);
    testing::internal::CaptureStdout();
    RUN_STEADY_STATE_ENGINE(run);
    testing::internal::GetCapturedStdout();
  }
};

TEST_F(ShortCircuitCaseTest, ElementTableRatesConductorAndScreenForTenSecondsWithoutATime) {
  Run(Case(0, 0.0));
  EXPECT_EQ(run.SHORT_CIRCUIT_TABLE_TIME, 10.0);
  const ShortCircuitTableEntry& entry = run.SHORT_CIRCUIT_TABLE[1];
  // The conductor from its 90 deg C to 250 deg C in 10 s: IAD = 10843.4 A, eps = 1.04377.
  EXPECT_NEAR(entry.conductorCurrent.value(), 11318.0, 0.1);
  // The sheath of the bonded type is the screen, from its own steady-state temperature.
  const double sheath = run.CABLE_WORK[1].sheathTemperature;
  EXPECT_LT(sheath, 90.0);
  EXPECT_EQ(entry.initialTemperature, sheath);
  EXPECT_EQ(entry.finalTemperature, 250.0);
  EXPECT_GT(entry.screenCurrent.value(), 0.0);
  EXPECT_EQ(entry.armourCurrent, 0.0) << "no armour";
  EXPECT_EQ(FileText("SSTATE.TAB").find("RESULTS OF SHORT CIRCUIT CALCULATIONS"), std::string::npos);
}

TEST_F(ShortCircuitCaseTest, TheRunsLinesComeFirstAndTheTableTakesItsTime) {
  Run(Case(1, 1.0));
  EXPECT_EQ(run.SHORT_CIRCUIT_TABLE_TIME, 1.0);
  // The run rates from the given 40 deg C, the table from the conductor's 90.
  EXPECT_NEAR(run.SHORT_CIRCUIT_TABLE[1].conductorCurrent.value(), 34753.3, 0.1);
  const std::string report = FileText("SSTATE.TAB");
  const size_t at = report.find("RESULTS OF SHORT CIRCUIT CALCULATIONS");
  ASSERT_NE(at, std::string::npos);
  auto line = [](std::string label, const char* value) { return label + std::string(60 - label.size(), ' ') + value; };
  EXPECT_NE(report.find(line("   INITIAL SHORT CIRCUIT TEMPERATURE", "     40. C "), at), std::string::npos);
  EXPECT_NE(report.find(line("   FINAL SHORT CIRCUIT TEMPERATURE", "    200. C "), at), std::string::npos);
}
