#include <gtest/gtest.h>

#include "velcor/core/record_layout.h"
#include "velcor/drawing/drawing_pictures.h"
#include "velcor/drawing/view_window.h"

namespace velcor::drawing {
namespace {

QVariantList AxisFrom(double origin, double range) { return {1, origin, range, 0.5, true}; }

TEST(ViewTransform, OriginAndOffsetAreRoundedSeparatelyAndDepthsUseTheXRange) {
  const ViewTransform view(AxisFrom(-2.0, 4.0), 800, 30);
  int origin = -1;
  struct Case {
    double x;
    int pixel;
  };
  // -2.0: Int(-400 + 0.5) = -399, so the left edge lands on pixel 1.
  for (const Case c : {Case{0.0, 400}, Case{0.1, 420}, Case{-0.1, 381}, Case{2.0, 800}, Case{-2.0, 1}}) {
    EXPECT_EQ(view.PixelX(c.x, &origin), c.pixel) << c.x;
    EXPECT_EQ(origin, 400);
  }
  EXPECT_EQ(view.PixelY(0), 30);
  EXPECT_EQ(view.PixelY(1.0), 230);  // 800 px per 4 m, also downwards
  EXPECT_NEAR(view.WorldX(420), 0.1, 1e-12);
  EXPECT_DOUBLE_EQ(view.WorldY(230), 1.0);

  ViewTransform(AxisFrom(1.0, 4.0), 800, 0).PixelX(0.0, &origin);
  EXPECT_EQ(origin, -200);
  ViewTransform(AxisFrom(0.0, 4.0), 800, 0).PixelX(0.0, &origin);
  EXPECT_EQ(origin, 0);
}

TEST(ViewTransform, ADrawingWithoutWidthMapsPixelsToTheOrigin) {
  const ViewTransform view(AxisFrom(-2.0, 4.0), 0, 30);
  EXPECT_DOUBLE_EQ(view.WorldX(100), -2.0);
  EXPECT_DOUBLE_EQ(view.WorldY(100), 0.0);
}

// The range grows until the deepest point lies the margin above the bottom;
// where no range can get it there, fitting still ends.
TEST(ViewWindow, FittingEndsWhereTheMarginCannotBeReached) {
  const ViewExtents cables{-0.5, 0.5, 0.0, 1.0};
  const struct {
    int width, originPixelY, drawTop, drawBottom;
    bool margin;
  } cases[] = {
      {800, 30, 0, 400, true},     // ordinary window: 70 px margin kept
      {120, 90, 0, 120, false},    // preview whose origin row lies within 70 px of the bottom
      {0, 380, 0, 400, false},     // no width, origin row near the bottom
  };
  for (const auto& c : cases) {
    QVariantList axisX = AxisFrom(-2.0, 4.0), axisY = DefaultAxisY(true);
    FitViewWindow(axisX, axisY, cables, true, c.width, c.originPixelY, c.drawTop, c.drawBottom);
    const int bottomGap = c.drawBottom - ViewTransform(axisX, c.width, c.originPixelY).PixelY(cables.maxY);
    EXPECT_EQ(bottomGap >= 70, c.margin) << c.width << " " << c.originPixelY;
  }
}

TEST(ViewWindow, AMissingAxisRecordIsTheDefaultOfTheUnitSystem) {
  EXPECT_EQ(CompleteAxisX(QVariant()), DefaultAxisX(true));
  EXPECT_EQ(CompleteAxisY(QVariantList{1, 0.0}), DefaultAxisY(true));
  const QVariantList own = AxisFrom(-3.0, 6.0);
  EXPECT_EQ(CompleteAxisX(own), own);
}

TEST(DrawingPictures, AreBuiltIntoTheProgramAtTheirSizes) {
  EXPECT_EQ(DrawingPicture(QStringLiteral("GROUND")).size(), QSize(32, 17));
  EXPECT_EQ(DrawingPicture(QStringLiteral("CHOOSE_INSTALLATION")).size(), QSize(250, 100));
  EXPECT_EQ(DrawingPicture(QStringLiteral("Granite")).size(), QSize(8, 8));
  EXPECT_EQ(DrawingPicture(QStringLiteral("ZOOMIN")).size(), QSize(16, 16));
  EXPECT_EQ(DrawingPicture(QStringLiteral("ZOOMOUT")).size(), QSize(16, 16));
  EXPECT_TRUE(DrawingPicture(QStringLiteral("MISSING")).isNull());
}

}  // namespace
}  // namespace velcor::drawing
