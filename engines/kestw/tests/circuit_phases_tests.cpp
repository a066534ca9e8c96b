#include <gtest/gtest.h>

#include <cmath>

#include "engines/kestw/circuit_phases.h"
#include "engines/kestw/installation.h"
#include "engines/kestw/tests/engine_test_folder.h"

using namespace engines::kestw;

namespace {

struct CablePlace {
  int circuit, type;
  double x, y;
  int duct = 0;
};

void PlaceCables(std::initializer_list<CablePlace> cables) {
  size_t i = 0;
  for (const auto& c : cables) {
    ++i;
    CCT_NO[i] = c.circuit;
    CABLE_TYPE[i] = c.type;
    XL[i] = c.x;
    YL[i] = c.y;
    DUCT_NO[i] = c.duct != 0 ? c.duct : static_cast<int>(i);
  }
  CaseGeneralData.NCAB = static_cast<int>(i);
}

}  // namespace

class CircuitPhasesTest : public EngineFolderTest {
 protected:
  void SetUp() override {
    EngineFolderTest::SetUp();
    OpenWarningFile();
    OpenRecreated(53, "SST_TEMP.DAT");
    CaseGeneralData.NTYPES = 3;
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
    PlaceCables(c.cables);
    ASSERT_EQ(CHECK_CIRCUIT_PHASES(), 0) << c.name;
    EXPECT_NEAR(TYPE_SPACING[1], c.spacing, 1e-12) << c.name;
    EXPECT_EQ(TYPE_GROUP_COUNT[1], c.groups) << c.name;
    EXPECT_EQ(TYPE_SPACING[2], 0.0) << c.name << ": a type without cables stays 0";
  }
}

TEST_F(CircuitPhasesTest, TouchingSingleCoresHaveSpacingZeroAndThreeGroups) {
  DESIGN_FLAGS[2][4] = 3;
  PlaceCables({{1, 2, 0, 1}, {1, 2, 0.3, 1}, {1, 2, 0.6, 1}, {2, 2, 3, 1}});
  ASSERT_EQ(CHECK_CIRCUIT_PHASES(), 0);
  EXPECT_EQ(TYPE_SPACING[2], 0.0);
  EXPECT_EQ(TYPE_GROUP_COUNT[2], 3);
}

TEST_F(CircuitPhasesTest, AFourthCableOfACircuitAndTypeIsTooManyPhases) {
  auto fourInOneCircuit = {CablePlace{1, 1, 0, 1}, CablePlace{1, 1, 1, 1}, CablePlace{1, 2, 2, 1},
                           CablePlace{1, 1, 3, 1}, CablePlace{1, 1, 4, 1}};
  EXPECT_EXIT(
      {
        PlaceCables(fourInOneCircuit);
        CHECK_CIRCUIT_PHASES();
      },
      ::testing::ExitedWithCode(kTooManyPhases & 0xFF), "");

  CONTROL_FLAGS[17] = 1;
  PlaceCables(fourInOneCircuit);
  EXPECT_EQ(CHECK_CIRCUIT_PHASES(), 1);
  EXPECT_EQ(FileText("SSTATE.WRN"), "26024\r\n");
  EXPECT_NE(folder_.Read("SST_TEMP.DAT").find(",ERROR     ,  26024,"), std::string::npos);
}

TEST_F(CircuitPhasesTest, TheHottestCableHasTheLargestDepthTimesDistanceProduct) {
  // At one depth the middle cable of three has the largest product; the outer two tie.
  PlaceCables({{1, 1, 0, 1}, {1, 1, 0.5, 1}, {1, 1, 1.0, 1}});
  HOTTEST_CABLE();
  EXPECT_EQ(HOTTEST, 2);
  EXPECT_DOUBLE_EQ(HOTTEST_PRODUCT, DISTANCE_PRODUCT[2]);
  EXPECT_DOUBLE_EQ(DISTANCE_PRODUCT[1], DISTANCE_PRODUCT[3]);
  double ratio = 0;
  DISTANCE_RATIO(0, 1, 0.5, 1, ratio);
  EXPECT_DOUBLE_EQ(DISTANCE_PRODUCT[2], ratio * ratio);

  PlaceCables({{1, 1, 0, 1}, {1, 1, 1.0, 1}});
  HOTTEST_CABLE();
  EXPECT_EQ(HOTTEST, 1) << "a tie keeps the earlier cable";

  PlaceCables({{1, 1, 0, 1.2}});
  HOTTEST_CABLE();
  EXPECT_EQ(HOTTEST, 1);
  EXPECT_DOUBLE_EQ(DISTANCE_PRODUCT[1], 1.0);

  PlaceCables({{1, 1, 0, 0}, {1, 1, 1, 0}});
  HOTTEST = 7;
  HOTTEST_CABLE();
  EXPECT_EQ(HOTTEST, 1) << "no positive value";
}

TEST_F(CircuitPhasesTest, CablesSharingADuctCountAnotherDuctOnce) {
  DESIGN_FLAGS[1][4] = 3;
  DESIGN_FLAGS[1][23] = 1;
  DESIGN_FLAGS[1][22] = 4;
  // Cables 1-2 share duct 1, cables 3-4 share duct 2.
  PlaceCables({{1, 1, 0, 1, 1}, {1, 1, 0.05, 1, 1}, {2, 1, 1, 1, 2}, {2, 1, 1.05, 1, 2}});
  HOTTEST_CABLE();
  double toFirstOfOtherDuct = 0;
  DISTANCE_RATIO(0, 1, 1, 1, toFirstOfOtherDuct);
  EXPECT_DOUBLE_EQ(DISTANCE_PRODUCT[1], toFirstOfOtherDuct);
}
