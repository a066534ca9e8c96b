#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "velcor/core/record_layout.h"
#include "velcor/core/rounding.h"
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

// Values the scale sends far off, or that are no number, give pixels at the
// limit; only a view with width and a range above 0 is drawable.
TEST(ViewTransform, PixelsStayWithinTheLimitAndOnlyAScaleThatMovesThemIsDrawable) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr double inf = std::numeric_limits<double>::infinity();
  const struct {
    double origin, range;
    int width;
    bool drawable;
  } views[] = {{-2.0, 4.0, 800, true}, {-2.0, 4.0, 0, false},  {-2.0, 4.0, -40, false}, {-2.0, 0.0, 800, false},
               {-2.0, -4.0, 800, false}, {-2.0, nan, 800, false}, {nan, 4.0, 800, false},  {-2.0, inf, 800, false},
               {1e300, 1e-300, 800, true}};
  for (const auto& v : views) {
    const ViewTransform view(AxisFrom(v.origin, v.range), v.width, 30);
    EXPECT_EQ(view.IsDrawable(), v.drawable) << v.origin << " " << v.range << " " << v.width;
    for (const double value : {0.0, 1.0, -1e300, 1e300, nan, inf, -inf}) {
      EXPECT_LE(std::abs(view.PixelX(value)), ViewTransform::kPixelLimit) << value;
      EXPECT_LE(std::abs(view.PixelY(value)), ViewTransform::kPixelLimit) << value;
    }
  }
}

// The range the fitting reaches without stepping through every half metre is
// the first half-metre step that clears the margin; extents that are no
// numbers or lie beyond any installation leave the view as it is.
TEST(ViewWindow, FittingTakesTheFirstHalfMetreRangeThatClearsTheMargin) {
  for (const double deepest : {0.8, 6.0, 48.0, 1.0e4}) {
    for (const int width : {120, 800, 1560}) {
      const ViewExtents extents{-0.1, 0.1, 0.0, deepest};
      QVariantList axisX = AxisFrom(-2.0, 4.0), axisY = DefaultAxisY(true);
      FitViewWindow(axisX, axisY, extents, true, width, 30, 30, 560);
      // The rule as it stands: from Round(ymax) + 0.5, add halves until it clears.
      QVariantList stepped = AxisFrom(-2.0, core::RoundHalfEven(deepest) + 0.5);
      while (560 - ViewTransform(stepped, width, 30).PixelY(deepest) < 70)
        Write(stepped, axis::Range, Read(stepped, axis::Range) + 0.5);
      // The installation is narrow: no widening for its sides follows.
      EXPECT_EQ(Read(axisX, axis::Range), Read(stepped, axis::Range)) << deepest << " " << width;
    }
  }
  for (const double bad : {1e300, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
    QVariantList kept = AxisFrom(-2.0, 4.0), keptY = DefaultAxisY(true);
    FitViewWindow(kept, keptY, ViewExtents{-0.5, 0.5, 0.0, bad}, true, 800, 30, 30, 560);
    EXPECT_EQ(kept, AxisFrom(-2.0, 4.0));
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
