// The coordinate checks, border codes and fill codes of a backfill placed
// into a free area.
#include "velcor/dialogs/backfill_placement.h"

#include <gtest/gtest.h>

namespace velcor::dialogs {
namespace {

// Pixels 10..610 across and 20..420 down; world -3.0..3.0 and, with some
// air above the ground, -1.0..4.0.
BackfillDrawingFrame Frame() { return {10, 610, 20, 420, "-3.0", "3.0", "-1.0", "4.0"}; }

TEST(BackfillCoordinates, TheLastFailingCheckGivesTheMessage) {
  const struct {
    std::array<QString, 4> texts;  // left, top, right, bottom
    bool screen;
    int message;
  } cases[] = {
      {{"5", "1", "3", "2"}, false, 1413},
      {{"5", "2", "3", "1"}, false, 1415},
      {{"-1", "-0.5", "1", "2"}, false, 1411},
      {{"1", "", "2", "3"}, false, 1030},
      {{"1", "-", "2", "3"}, false, 1030},
      {{"1", "-1.5", "2", "3"}, false, 1030},  // above the drawing
      {{"50", "30", "30", "40"}, true, 1413},
      {{"50", "40", "30", "30"}, true, 1415},
      {{"50", "30", "700", "40"}, true, 1030},  // right of the drawing
      {{"50", "30", "60.5", "40"}, true, 1030},  // no decimals in pixels
      {{"50", "30", "60", "40"}, true, 0},
  };
  for (const auto& c : cases) {
    const BackfillCoordinateCheck check =
        c.screen ? CheckScreenCoordinates(c.texts, Frame()) : CheckRealCoordinates(c.texts, false, false, Frame());
    EXPECT_EQ(check.message, c.message) << c.texts[0].toStdString() << "," << c.texts[1].toStdString() << ","
                                        << c.texts[2].toStdString() << "," << c.texts[3].toStdString();
  }
}

TEST(BackfillCoordinates, ABottomBelowTheDrawingAsksForRoomUnlessItsBoxIsChecked) {
  EXPECT_TRUE(CheckRealCoordinates({"0", "1", "1", "5.5"}, false, false, Frame()).deeper);
  EXPECT_FALSE(CheckRealCoordinates({"0", "1", "1", "5.5"}, false, true, Frame()).deeper);
  EXPECT_TRUE(CheckScreenCoordinates({"50", "30", "60", "500"}, Frame()).deeper);
  EXPECT_EQ(CheckScreenCoordinates({"50", "30", "60", "500"}, Frame()).message, 0);
}

TEST(BackfillCoordinates, CoordinatesOnTheBordersCheckTheirBoxes) {
  BackfillDrawingFrame groundAtTop = Frame();
  groundAtTop.worldTop = "0.0";
  const auto real = CheckRealCoordinates({"-3.0", "0.0", "1", "4.0"}, false, false, groundAtTop);
  EXPECT_EQ(real.atBorder, (std::array<bool, 4>{true, true, false, true}));
  const auto screen = CheckScreenCoordinates({"10", "30", "610", "420"}, Frame());
  EXPECT_EQ(screen.atBorder, (std::array<bool, 4>{true, false, true, true}));
}

TEST(BackfillBorderCodes, MovedSidesDropOrTakeTheirBorder) {
  const std::array<double, 4> borders = {10, 20, 610, 420};
  const struct {
    int horizontal, vertical;
    std::array<double, 4> area, typed;
    int expectedHorizontal, expectedVertical;
  } cases[] = {
      // Touching the left border, its left moved inward.
      {1, 0, {10, 50, 200, 100}, {30, 50, 200, 100}, 0, 0},
      // Touching both vertical borders, its bottom raised.
      {3, 3, {10, 20, 610, 420}, {10, 20, 610, 300}, 3, 1},
      // A right side pushed out to the border joins the left mark.
      {1, 0, {10, 50, 200, 100}, {10, 50, 610, 100}, 3, 0},
      // Unmoved sides keep the area's codes.
      {2, 2, {300, 50, 610, 420}, {300, 50, 610, 420}, 2, 2},
  };
  for (const auto& c : cases) {
    int horizontal = c.horizontal;
    int vertical = c.vertical;
    MoveBackfillBorderCodes(horizontal, vertical, c.typed, c.area, borders);
    EXPECT_EQ(horizontal, c.expectedHorizontal);
    EXPECT_EQ(vertical, c.expectedVertical);
  }
}

TEST(BackfillFill, ColoursAndTexturesStoreTheirCodes) {
  EXPECT_EQ(BackfillFillCode(true, BackfillTextureNames().indexOf("Sand (type 2)")), -16);
  EXPECT_EQ(BackfillFillCode(false, BackfillColourNames().indexOf("Teal")), 11);
  EXPECT_EQ(BackfillColourNames().size(), 18);
  EXPECT_EQ(BackfillTextureNames().size(), 19);
}

}  // namespace
}  // namespace velcor::dialogs
