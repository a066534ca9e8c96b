#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "engines/kestw/circuit_phases.h"
#include "engines/kestw/installation.h"
#include "engines/kestw/tests/engine_test_folder.h"
#include "engines/kestw/steady_state_run.h"

using namespace engines::kestw;

namespace {

struct CablePlace {
  int circuit, type;
  double x, y;
  int duct = 0;
};

void PlaceCables(SteadyStateRun& run, std::initializer_list<CablePlace> cables) {
  size_t i = 0;
  for (const auto& c : cables) {
    ++i;
    run.CCT_NO[i] = c.circuit;
    run.CABLE_TYPE[i] = c.type;
    run.XL[i] = c.x;
    run.YL[i] = c.y;
    run.DUCT_NO[i] = c.duct != 0 ? c.duct : static_cast<int>(i);
  }
  run.CaseGeneralData.NCAB = static_cast<int>(i);
}

}  // namespace

class CircuitPhasesTest : public EngineFolderTest {
 protected:
  void SetUp() override {
    EngineFolderTest::SetUp();
    OpenWarningFile();
    OpenRecreated(53, "SST_TEMP.DAT");
    run.CaseGeneralData.NTYPES = 3;
  }
};

TEST(DistanceRatio, IsTheImageDistanceOverTheDistance) {
  double ratio = 0;
  DISTANCE_RATIO(0.0, 1.0, 0.3, 1.0, ratio);
  EXPECT_DOUBLE_EQ(ratio, std::hypot(0.3, 2.0) / 0.3);
  DISTANCE_RATIO(0.0, 1.0, 0.0, 2.0, ratio);
  EXPECT_DOUBLE_EQ(ratio, 3.0);
}

TEST_F(CircuitPhasesTest, TypeSpacingIsTheMeanPhaseSpacingOfItsGroups) {
  const double s = 0.25;
  const double h = s * std::sqrt(3.0) / 2;
  struct {
    const char* name;
    std::initializer_list<CablePlace> cables;
    double spacing;
    int groups;
  } cases[] = {
      {"flat row", {{1, 1, 0, 1}, {1, 1, s, 1}, {1, 1, 2 * s, 1}}, s, 1},
      {"trefoil", {{1, 1, 0, 1}, {1, 1, s, 1}, {1, 1, s / 2, 1 - h}}, s, 1},
      {"two circuits at 0.2 and 0.4",
       {{1, 1, 0, 1}, {2, 1, 2, 1}, {1, 1, 0.2, 1}, {2, 1, 2.4, 1}, {1, 1, 0.4, 1}, {2, 1, 2.8, 1}},
       0.3,
       2},
      // The two-cable group does not borrow a third position from the group before it.
      {"a group of two", {{1, 1, 0, 1}, {1, 1, 0.5, 1}, {1, 1, 1.0, 1}, {2, 1, 5, 1}, {2, 1, 5.1, 1}}, 0.3, 2},
      {"single cables", {{1, 1, 0, 1}, {2, 1, 1, 1}}, 0.0, 2},
  };
  for (const auto& c : cases) {
    PlaceCables(run, c.cables);
    ASSERT_EQ(CHECK_CIRCUIT_PHASES(run), 0) << c.name;
    EXPECT_NEAR(run.TYPE_SPACING[1], c.spacing, 1e-12) << c.name;
    EXPECT_EQ(run.TYPE_GROUP_COUNT[1], c.groups) << c.name;
    EXPECT_EQ(run.TYPE_SPACING[2], 0.0) << c.name << ": a type without cables stays 0";
  }
}

TEST_F(CircuitPhasesTest, TouchingSingleCoresHaveSpacingZeroAndThreeGroups) {
  run.DESIGN_FLAGS[2][kFlagCoreArrangement] = 3;
  PlaceCables(run, {{1, 2, 0, 1}, {1, 2, 0.3, 1}, {1, 2, 0.6, 1}, {2, 2, 3, 1}});
  ASSERT_EQ(CHECK_CIRCUIT_PHASES(run), 0);
  EXPECT_EQ(run.TYPE_SPACING[2], 0.0);
  EXPECT_EQ(run.TYPE_GROUP_COUNT[2], 3);
}

// A flat group bonded at both ends is numbered by place for its screen losses: the centre 2,
// the outer cable lagging the centre in the sequence A, B, C (C beside a centre B) 1, the other
// 3, in any shape of row and any order of rows; letters that do not tell the outer cables
// apart (here none of A, B, C, all read as 3) give 1 to the left or upper one.
TEST_F(CircuitPhasesTest, AFlatGroupBondedAtBothEndsIsNumberedByPlaceAndSequence) {
  run.DESIGN_FLAGS[1][kFlagBonding] = 2;
  struct {
    const char* name;
    std::initializer_list<CablePlace> cables;
    std::array<int, 3> letters, numbers;
  } cases[] = {
      {"horizontal A-B-C", {{1, 1, -0.2, 1}, {1, 1, 0, 1}, {1, 1, 0.2, 1}}, {1, 2, 3}, {3, 2, 1}},
      {"vertical B-A-C, centre first", {{1, 1, 0, 1}, {1, 1, 0, 0.8}, {1, 1, 0, 1.2}}, {1, 2, 3}, {2, 1, 3}},
      {"unequally spaced C-B-A in reverse rows", {{1, 1, 0.4, 1}, {1, 1, 0, 1}, {1, 1, -0.2, 1}}, {3, 2, 1}, {1, 2, 3}},
      {"no sequence, right cable first", {{1, 1, 0.2, 1}, {1, 1, 0, 1}, {1, 1, -0.2, 1}}, {3, 3, 3}, {3, 2, 1}},
      {"no sequence, vertical", {{1, 1, 0, 1.2}, {1, 1, 0, 0.8}, {1, 1, 0, 1}}, {3, 3, 3}, {3, 1, 2}},
  };
  for (const auto& c : cases) {
    PlaceCables(run, c.cables);
    for (size_t i = 0; i < 3; ++i) run.PHASE_NUMBER[i + 1] = c.letters[i];
    ASSERT_EQ(CHECK_CIRCUIT_PHASES(run), 0) << c.name;
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(run.PHASE_NUMBER[i + 1], c.numbers[i]) << c.name << " cable " << i + 1;
    // Only a group the place numbered is solved in the other sequence too.
    const bool byPlace = std::string(c.name).starts_with("no sequence");
    for (int cable = 1; cable <= 3; ++cable) EXPECT_EQ(run.SEQUENCE_BY_PLACE[cable], byPlace) << c.name;
  }
}

TEST_F(CircuitPhasesTest, AFourthCableOfACircuitAndTypeIsTooManyPhases) {
  auto fourInOneCircuit = {CablePlace{1, 1, 0, 1}, CablePlace{1, 1, 1, 1}, CablePlace{1, 2, 2, 1},
                           CablePlace{1, 1, 3, 1}, CablePlace{1, 1, 4, 1}};
  EXPECT_EXIT(
      {
        PlaceCables(run, fourInOneCircuit);
        CHECK_CIRCUIT_PHASES(run);
      },
      ::testing::ExitedWithCode(kTooManyPhases & 0xFF), "");

  run.CONTROL_FLAGS[kIcNetworkStudy] = 1;
  PlaceCables(run, fourInOneCircuit);
  EXPECT_EQ(CHECK_CIRCUIT_PHASES(run), 1);
  EXPECT_EQ(FileText("SSTATE.WRN"), "26024\r\n");
  EXPECT_NE(folder_.Read("SST_TEMP.DAT").find(",ERROR     ,  26024,"), std::string::npos);
}

TEST_F(CircuitPhasesTest, TheHottestCableHasTheLargestDepthTimesDistanceProduct) {
  // At one depth the middle cable of three has the largest product; the outer two tie.
  PlaceCables(run, {{1, 1, 0, 1}, {1, 1, 0.5, 1}, {1, 1, 1.0, 1}});
  HOTTEST_CABLE(run);
  EXPECT_EQ(run.HOTTEST, 2);
  EXPECT_DOUBLE_EQ(run.HOTTEST_PRODUCT, run.DISTANCE_PRODUCT[2]);
  EXPECT_DOUBLE_EQ(run.DISTANCE_PRODUCT[1], run.DISTANCE_PRODUCT[3]);
  double ratio = 0;
  DISTANCE_RATIO(0, 1, 0.5, 1, ratio);
  EXPECT_DOUBLE_EQ(run.DISTANCE_PRODUCT[2], ratio * ratio);

  PlaceCables(run, {{1, 1, 0, 1}, {1, 1, 1.0, 1}});
  HOTTEST_CABLE(run);
  EXPECT_EQ(run.HOTTEST, 1) << "a tie keeps the earlier cable";

  PlaceCables(run, {{1, 1, 0, 1.2}});
  HOTTEST_CABLE(run);
  EXPECT_EQ(run.HOTTEST, 1);
  EXPECT_DOUBLE_EQ(run.DISTANCE_PRODUCT[1], 1.0);

  PlaceCables(run, {{1, 1, 0, 0}, {1, 1, 1, 0}});
  run.HOTTEST = 7;
  HOTTEST_CABLE(run);
  EXPECT_EQ(run.HOTTEST, 1) << "no positive value";
}

TEST_F(CircuitPhasesTest, CablesSharingADuctCountAnotherDuctOnce) {
  run.DESIGN_FLAGS[1][kFlagCoreArrangement] = 3;
  run.DESIGN_FLAGS[1][kFlagDuct] = 1;
  run.DESIGN_FLAGS[1][kFlagInstallation] = 4;
  // Cables 1-2 share duct 1, cables 3-4 share duct 2.
  PlaceCables(run, {{1, 1, 0, 1, 1}, {1, 1, 0.05, 1, 1}, {2, 1, 1, 1, 2}, {2, 1, 1.05, 1, 2}});
  HOTTEST_CABLE(run);
  double toFirstOfOtherDuct = 0;
  DISTANCE_RATIO(0, 1, 1, 1, toFirstOfOtherDuct);
  EXPECT_DOUBLE_EQ(run.DISTANCE_PRODUCT[1], toFirstOfOtherDuct);
}
