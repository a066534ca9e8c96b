// The load and heat-source curves drawn over a transient graph's time axis.

#include <gtest/gtest.h>

#include "platform/ui/canvas.h"
#include "platform/ui/drawing_recorder.h"
#include "velcor/loads/load_bitmap.h"

namespace velcor::loads {
namespace {

using platform::ui::DrawKind;

struct Segment {
  int from, to, level;
  bool operator==(const Segment&) const = default;
};

void PrintTo(const Segment& s, std::ostream* os) { *os << "(" << s.from << ".." << s.to << " @" << s.level << ")"; }

CurvePortion Steps(double duration, double factor, const std::function<double(int)>& valueOf) {
  CurvePortion portion;
  portion.scalingFactor = factor;
  for (int k = 0; k < kSteps; ++k) {
    portion.T[k] = duration;
    portion.I[k] = valueOf(k);
  }
  return portion;
}

CurvePortion WholeDay(double factor, double value) {
  CurvePortion portion;
  portion.scalingFactor = factor;
  portion.T[0] = 24;
  portion.I[0] = value;
  return portion;
}

// Values 0.01, 0.02, ... so that step k lies at level 100 - (k + 1).
CurvePortion RisingHourly() { return Steps(1, 1, [](int k) { return (k + 1) / 100.0; }); }

class CurveOnGraphDrawing : public ::testing::Test {
 protected:
  // Plot from x = 0 to `right`, y = 0 (top) to 100 (bottom).
  std::vector<Segment> Draw(const CurveOnGraph& curve, int right) {
    platform::ui::DrawingRecorder recorder(canvas);
    largest = DrawCurveOnGraph(canvas, 0, curve, 100, right, 0);
    std::vector<Segment> segments;
    for (const auto& op : recorder.OfKind(DrawKind::LineTo)) {
      const QPoint from = op.points.at(0), to = op.points.at(1);
      if (from.y() == to.y()) segments.push_back({from.x(), to.x(), from.y()});
      pens.push_back(op.pen);
    }
    return segments;
  }
  platform::ui::Canvas canvas{800, 120};
  double largest = 0;
  std::vector<platform::ui::CanvasPen> pens;
};

TEST_F(CurveOnGraphDrawing, PortionsFollowDayByDayScaledByTheirFactor) {
  CurveOnGraph curve;
  curve.portions = {WholeDay(2.0, 1.0), WholeDay(1.0, 1.0)};
  curve.xmax = 72;
  // The largest factor at value 1 on the top edge, half of it at mid height;
  // the fourth day slot starts at the right edge and draws nothing.
  EXPECT_EQ(Draw(curve, 720), (std::vector<Segment>{{0, 240, 0}, {240, 480, 50}, {480, 720, 0}}));
  EXPECT_EQ(largest, 2.0);
  ASSERT_FALSE(pens.empty());
  EXPECT_EQ(pens.front().color, QColor(Qt::black));
  EXPECT_EQ(pens.front().width, 2);
  EXPECT_EQ(canvas.Pen().width, 1);
}

TEST_F(CurveOnGraphDrawing, AnAxisStartingWithinADayStartsAtTheStepCoveringIt) {
  CurveOnGraph curve;
  curve.portions = {RisingHourly()};
  curve.xmin = 30;
  curve.xmax = 78;
  curve.load = false;
  const std::vector<Segment> segments = Draw(curve, 480);
  ASSERT_GE(segments.size(), 19u);
  // Steps 6 to 23 on the first day, step 6 over its remaining hour.
  EXPECT_EQ(segments.at(0), (Segment{0, 10, 100 - 7}));
  EXPECT_EQ(segments.at(17), (Segment{170, 180, 100 - 24}));
  // Then the whole portion from step 0.
  EXPECT_EQ(segments.at(18), (Segment{180, 190, 100 - 1}));
  EXPECT_EQ(segments.back().to, 480);
  EXPECT_EQ(pens.front().color, QColor(Qt::red));
}

TEST_F(CurveOnGraphDrawing, AStepEndingBeyondTheRightEdgeIsCutThere) {
  CurveOnGraph curve;
  curve.portions = {Steps(7, 1, [](int) { return 1.0; })};
  curve.xmax = 30;
  EXPECT_EQ(Draw(curve, 300),
            (std::vector<Segment>{{0, 70, 0}, {70, 140, 0}, {140, 210, 0}, {210, 280, 0}, {280, 300, 0}}));
}

TEST_F(CurveOnGraphDrawing, ANetworkLoadStartingBeforeTheEventHourStaysWithinTheDay) {
  CurveOnGraph curve;
  curve.portions = {RisingHourly()};
  curve.xmin = 5;
  curve.xmax = 29;
  curve.networkEdition = true;
  curve.eventHour = 2;
  const std::vector<Segment> segments = Draw(curve, 480);
  // Step 2 + 5 - 24 taken within the 24 steps: step 7, then round to step 6.
  ASSERT_EQ(segments.size(), 24u);
  EXPECT_EQ(segments.front().level, 100 - 8);
  EXPECT_EQ(segments.at(17).level, 100 - 1);
  EXPECT_EQ(segments.back().level, 100 - 7);
}

TEST_F(CurveOnGraphDrawing, NoPortionsDrawNothingAtFactorOne) {
  CurveOnGraph curve;
  curve.xmax = 24;
  EXPECT_TRUE(Draw(curve, 240).empty());
  EXPECT_EQ(largest, 1.0);
}

}  // namespace
}  // namespace velcor::loads
