/*
 * Checks the load and shape pictures by what they put on a canvas: a DrawingRecorder attached to
 * the canvas notes the operations, and the assertions read back positions, pens, fonts and texts.
 * In the full-size pictures the top of the value axis lies at y = 20 and zero at y = 120, so a
 * level v of the axis is expected at 120 - 100v, and the first day starts at x = 35. Small helpers
 * build the curves and pick their horizontal lines out of the recording, which keeps growing over
 * several draws until it is cleared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/ui/canvas.h"
#include "platform/ui/drawing_recorder.h"
#include "velcor/loads/load_bitmap.h"

namespace velcor::loads {
namespace {

using platform::ui::DrawKind;
using platform::ui::DrawnOperation;
using platform::ui::PenStyle;

// Fills the steps from index 0 in the order given and leaves the later ones at the defaults of
// CurvePortion. Nothing checks the count, so pass at most kSteps pairs.
CurvePortion Portion(std::initializer_list<std::pair<double, double>> steps, double factor = 1.0) {
  CurvePortion portion;
  portion.scalingFactor = factor;
  int k = 0;
  for (const auto& [t, i] : steps) {
    portion.T[k] = t;
    portion.I[k] = i;
    ++k;
  }
  return portion;
}

CurvePortion Flat(double factor = 1.0) { return Portion({{24.0, 1.0}}, factor); }

// Uses every one of the kSteps steps, so the rounding of a single step's width is repeated over
// the whole day.
CurvePortion Hourly() {
  CurvePortion portion;
  for (int k = 0; k < kSteps; ++k) {
    portion.T[k] = 1.0;
    portion.I[k] = 0.5;
  }
  return portion;
}

// The solid horizontal segments of the curves (not the time axis at y = 120
// nor the value axis ticks from x = 35 to 40).
std::vector<DrawnOperation> CurveSegments(const platform::ui::DrawingRecorder& recorder) {
  // A LineTo carries its start and its end, so equal y values mean a horizontal line and the
  // vertical joins between steps drop out. A step of value 0 in a full-size picture lies at y =
  // 120 and is left out as well.
  std::vector<DrawnOperation> segments;
  for (const DrawnOperation& op : recorder.OfKind(DrawKind::LineTo))
    if (op.pen.style == PenStyle::Solid && op.points[0].y() == op.points[1].y() && op.points[0].y() != 120 &&
        op.points[0].x() != op.points[1].x() && op.points[0].x() >= 35 &&
        !(op.points[0].x() == 35 && op.points[1].x() == 40))
      segments.push_back(op);
  return segments;
}

class LoadCurvePicture : public ::testing::Test {
 protected:
  LoadCurveDrawn Draw(const LoadCurveView& view) { return LoadBitmap.DrawLoadCurve(canvas, view); }
  // The recorder is built on the canvas, so the canvas has to stay declared before it.
  platform::ui::Canvas canvas{560, 150};
  platform::ui::DrawingRecorder recorder{canvas};
};

TEST_F(LoadCurvePicture, PortionWidthFollowsRoundedStepWidths) {
  struct Case {
    const char* name;
    CurvePortion portion;
    int width;
  };
  // A full day is 74 pixels and each step is rounded on its own. One hour is 3.08 pixels, drawn as
  // 3, and 24 of them give 72; eight hours are 24.67, drawn as 25, and three of them give 75. The
  // 20-hour curve still takes the 74 pixels of a whole day.
  const Case cases[] = {
      {"24 one-hour steps", Hourly(), 72},
      {"three 8-hour steps", Portion({{8, 1}, {8, 0.5}, {8, 1}}), 75},
      {"20 hours in all", Portion({{10, 1}, {10, 0.5}}), 74},
  };
  for (const Case& c : cases) {
    LoadCurveView view;
    view.portions = {c.portion, Flat()};
    const LoadCurveDrawn drawn = Draw(view);
    EXPECT_EQ(drawn.portionBoxes[0], (PictureBox{35, 20, 35 + c.width - 1, 130})) << c.name;
    // Neighbouring boxes leave the boundary pixel free: with a width of 72 the first box ends at x
    // = 106 and the second begins at 108.
    EXPECT_EQ(drawn.portionBoxes[1].left, 35 + c.width + 1) << c.name;
  }
}

TEST_F(LoadCurvePicture, PortionsAreScaledByTheLargestFactor) {
  LoadCurveView view;
  view.portions = {Flat(0.5), Flat(1.0)};
  view.largestFactor = 1.0;
  const LoadCurveDrawn drawn = Draw(view);
  const auto segments = CurveSegments(recorder);
  ASSERT_EQ(segments.size(), 2u);
  // Half of the largest factor lies at 120 - 50 = 70, the largest itself at 20. The load factor is
  // the mean over both days, (0.5 + 1.0) / 2 = 0.75.
  EXPECT_EQ(segments[0].points[0].y(), 70);
  EXPECT_EQ(segments[1].points[0].y(), 20);
  EXPECT_EQ(drawn.loadFactorText, "0.75");
  // The value axis of an ordinary load reads per unit.
  EXPECT_EQ(recorder.FindText("1.0")->points[0].x(), 0);
  ASSERT_NE(recorder.FindText("0.0"), nullptr);
}

TEST_F(LoadCurvePicture, LargeLoadSumShowsUnitLoadFactor) {
  LoadCurveView view;
  view.portions = {Portion({{24.0, 100.0}})};
  EXPECT_EQ(Draw(view).loadFactorText, "1.0");
  // A view without portions has no hours to average over and must still give a number.
  EXPECT_EQ(Draw(LoadCurveView{}).loadFactorText, "0.0");
}

TEST_F(LoadCurvePicture, SevenPortionsShowFromTheFirstVisible) {
  LoadCurveView view;
  view.portions.assign(10, Flat());
  // Both indexes count from zero over all ten portions, while the labels count from one: index 3
  // is "Portion 4", and the highlighted index 4 is the second one shown.
  view.firstVisible = 3;
  view.highlighted = 4;
  const LoadCurveDrawn drawn = Draw(view);
  std::vector<QString> labels;
  for (const QString& text : recorder.Texts())
    if (text.startsWith("Portion ")) labels.push_back(text);
  EXPECT_EQ(labels, (std::vector<QString>{"Portion 4", "Portion 5", "Portion 6", "Portion 7", "Portion 8",
                                          "Portion 9", "Portion 10"}));
  EXPECT_EQ(drawn.portionBoxes[0].left, 35);
  // Seven days of 74 pixels end at x = 552, still inside the canvas of 560.
  EXPECT_EQ(drawn.portionBoxes[6].right, 35 + 7 * 74 - 1);
  // The highlighted portion (the second shown) is drawn red and thick.
  const auto segments = CurveSegments(recorder);
  ASSERT_EQ(segments.size(), 7u);
  EXPECT_EQ(segments[1].pen.color, QColor(Qt::red));
  EXPECT_EQ(segments[1].pen.width, 2);
  EXPECT_EQ(segments[0].pen.color, QColor(Qt::black));
}

TEST_F(LoadCurvePicture, HistoricalAxisRunsToTheLargestPeakWithDateLabels) {
  CurvePortion amps = Flat();
  amps.shapeType = 2;
  amps.peak = 800.0;
  CurvePortion half = Portion({{24.0, 0.5}});
  half.shapeType = 2;
  half.peak = 400.0;
  LoadCurveView view;
  view.portions = {amps, half};
  view.historicalAxis = true;
  // The last day of a year makes the second portion's label roll over day, month and year
  // together.
  view.startDate = QDate(2026, 12, 31);
  Draw(view);
  const auto segments = CurveSegments(recorder);
  ASSERT_EQ(segments.size(), 2u);
  EXPECT_EQ(segments[0].points[0].y(), 20);
  // The second curve is 0.5 of its own peak of 400, so 200 on an axis that ends at 800: 120 - 100
  // * 200 / 800 = 95.
  EXPECT_EQ(segments[1].points[0].y(), 95);  // 200 A of 800
  ASSERT_NE(recorder.FindText("12/31/2026"), nullptr);
  ASSERT_NE(recorder.FindText("01/01/2027"), nullptr);
  ASSERT_NE(recorder.FindText("800"), nullptr);
}

TEST_F(LoadCurvePicture, ShapeInAmperesOutsideHistoricalModeIsNotDividedByZero) {
  CurvePortion amps = Portion({{24.0, 0.5}});
  amps.shapeType = 2;
  amps.peak = 1.0;
  LoadCurveView view;
  view.portions = {amps};
  Draw(view);
  const auto segments = CurveSegments(recorder);
  ASSERT_EQ(segments.size(), 1u);
  // Without the historical axis the value 0.5 is placed per unit, at 120 - 50.
  EXPECT_EQ(segments[0].points[0].y(), 70);
}

TEST_F(LoadCurvePicture, TitleIsCentredAndBoxed) {
  LoadCurveView view;
  view.title = QStringLiteral("Winter load");
  const LoadCurveDrawn drawn = Draw(view);
  const DrawnOperation* title = recorder.FindText("Winter load");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->font.name, "Arial");
  EXPECT_EQ(title->font.size, 10);
  EXPECT_EQ(title->points[0].y(), 1);
  EXPECT_EQ(drawn.titleBox.left, title->points[0].x());
  EXPECT_NEAR(drawn.titleBox.left + drawn.titleBox.right, 540, 1);  // centred in 540 pixels
  EXPECT_GT(drawn.titleBox.right, drawn.titleBox.left);
}

TEST(ShapePicture, LoadFactorDividesByTheLongerOfTheDayAndTheShape) {
  struct Case {
    const char* name;
    double hours;
    const char* expected;
  };
  // The divisor is at least 24 hours: 30 hours at 1.0 give 30 / 30, but 20 hours give 20 / 24 =
  // 0.83.
  for (const Case c : {Case{"30 hours", 30.0, "1.0"}, Case{"20 hours", 20.0, "0.83"}}) {
    ShapeRow shape;
    shape.T[0] = c.hours;
    shape.I[0] = 1.0;
    platform::ui::Canvas canvas(563, 140);
    EXPECT_EQ(LoadBitmap.DrawShape(canvas, shape), c.expected) << c.name;
  }
}

TEST(ShapePicture, HistoricalShapeIsLabelledInAmperes) {
  ShapeRow shape;
  shape.shapeType = 2;
  shape.peakAmps = 1200.0;
  shape.T[0] = 24.0;
  shape.I[0] = 0.5;
  platform::ui::Canvas canvas(563, 140);
  platform::ui::DrawingRecorder recorder(canvas);
  LoadBitmap.DrawShape(canvas, shape);
  EXPECT_NE(recorder.FindText("1200"), nullptr);
  EXPECT_NE(recorder.FindText("600"), nullptr);
  // The curve itself stays in per unit.
  const auto segments = CurveSegments(recorder);
  ASSERT_FALSE(segments.empty());
  EXPECT_EQ(segments[0].points[0].y(), 70);
  // The shape picture uses 22 pixels an hour, so a day ends at 35 + 528 = 563, the width of the
  // canvas.
  EXPECT_EQ(segments[0].points[1].x(), 35 + 24 * 22);
}

TEST(EditedShapePicture, HighlightsItsStepAndScalesToRealValues) {
  StepValueRows steps;
  steps.T[0] = 12;
  steps.I[0] = 1000;
  // The empty row in the middle draws no line, yet it still counts for the highlight: argument 2
  // names the row at index 2, which becomes the second segment.
  steps.T[1] = 0;
  steps.T[2] = 12;
  steps.I[2] = 500;
  platform::ui::Canvas canvas(563, 140);
  platform::ui::DrawingRecorder recorder(canvas);
  LoadBitmap.DrawEditedShape(canvas, steps, 2, true, QStringLiteral("Peak"), true);
  const auto segments = CurveSegments(recorder);
  ASSERT_EQ(segments.size(), 2u);
  EXPECT_EQ(segments[0].points[0].y(), 20);
  EXPECT_EQ(segments[0].points[1].x(), 35 + 12 * 22);
  EXPECT_EQ(segments[0].pen.color, QColor(Qt::black));
  EXPECT_EQ(segments[1].points[0].y(), 70);
  EXPECT_EQ(segments[1].pen.color, QColor(Qt::red));
  EXPECT_NE(recorder.FindText("1000"), nullptr);
  const DrawnOperation* hour = recorder.FindText("23");
  ASSERT_NE(hour, nullptr);
  EXPECT_EQ(hour->font.name, "Small Fonts");
  EXPECT_EQ(hour->font.size, 6);
}

TEST(Thumbnail, ValueThatIsNoNumberEndsTheCurve) {
  ShapeRow shape;
  shape.T = {8, 8, 8};
  shape.I = {1.0, std::numeric_limits<double>::quiet_NaN(), 0.5};
  platform::ui::Canvas canvas(139, 139);
  platform::ui::DrawingRecorder recorder(canvas);
  LoadBitmap.DrawThumbnail(canvas, shape);
  EXPECT_TRUE(recorder.OfKind(DrawKind::Polyline).empty());
  const auto segments = CurveSegments(recorder);
  ASSERT_EQ(segments.size(), 1u);
  EXPECT_EQ(segments[0].points[0].y(), 5);
  EXPECT_EQ(segments[0].points[1].x(), 35 + 25);

  shape.I[1] = 0.5;
  // Without clearing, the segment of the first drawing would be counted again below.
  recorder.Clear();
  LoadBitmap.DrawThumbnail(canvas, shape);
  EXPECT_EQ(recorder.OfKind(DrawKind::Polyline).size(), 1u);
  EXPECT_EQ(CurveSegments(recorder).size(), 4u);  // three steps and the base line
}

TEST(HeatSourceMaximum, LargestLastingValueAtLeastATenth) {
  CurvePortion low = Portion({{12, 0.05}, {12, 0.08}});
  // The largest value here is 0.08, so the lower limit of 0.1 is returned instead.
  EXPECT_DOUBLE_EQ(GetHeatSourceMaximum({low}), 0.1);
  CurvePortion high = Portion({{24, 0.6}});
  high.I[1] = 5.0;  // a step of no duration does not count
  EXPECT_DOUBLE_EQ(GetHeatSourceMaximum({low, high}), 0.6);
}

}  // namespace
}  // namespace velcor::loads
