// The axes of an installation drawing end whatever their record or scale: a
// step or a scale that moves no tick ends the row at once, and an ordinary
// view keeps every tick.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/ui/canvas.h"
#include "velcor/core/record_layout.h"
#include "velcor/drawing/axis_drawing.h"
#include "velcor/drawing/view_window.h"

namespace velcor::drawing {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kDenormal = std::numeric_limits<double>::denorm_min();

// An 800 x 600 canvas whose drawing runs from row 30 to row 550, scaled by a
// view window as the execution window scales its own drawing. Every pixel
// asked for is counted; far more than the drawing has rows and columns means
// a row of ticks that does not end, which fails the test instead of hanging it.
class AxisRow {
 public:
  AxisRow(double origin, double range, double step, int width) {
    general_ = QVariantList(kGeneralDataSize);
    Write(general_, general::AxisX, QVariantList{1, origin, range, step, 1});
    Write(general_, general::AxisY, QVariantList{1, origin, range, step, 1});
    const ViewTransform view(general_.value(general::AxisX).toList(), width, kTop);
    frame_.right = width;
    frame_.top = kTop;
    frame_.bottom = kBottom;
    frame_.groundRow = kTop - 5;
    frame_.showAxes = true;
    frame_.pixelX = [this, view](double x) { return Count(view.PixelX(x)); };
    frame_.pixelY = [this, view](double y) { return Count(view.PixelY(y)); };
    frame_.worldY = [view](int py) { return view.WorldY(py); };
    frame_.symmetryColumn = [view] {
      int column = 0;
      view.PixelX(0.0, &column);
      return column;
    };
  }

  // The tick rows drawn: the columns of the x axis's ticks, the rows of the y axis's.
  std::vector<int> XTicks() {
    std::vector<int> ticks;
    platform::ui::DrawingRecorder recorder(canvas_);
    DrawXAxis(frame_, general_);
    for (const auto& op : recorder.OfKind(platform::ui::DrawKind::LineTo))
      if (op.points[0].y() == kBottom && op.points[1].y() == kBottom - 6) ticks.push_back(op.points[0].x());
    return ticks;
  }
  std::vector<int> YTicks() {
    std::vector<int> ticks;
    platform::ui::DrawingRecorder recorder(canvas_);
    DrawYAxis(frame_, general_);
    for (const auto& op : recorder.OfKind(platform::ui::DrawKind::LineTo))
      if (op.points[1].x() - op.points[0].x() == 4) ticks.push_back(op.points[0].y());
    return ticks;
  }
  int PixelsAsked() const { return asked_; }

  static constexpr int kTop = 30;
  static constexpr int kBottom = 550;

 private:
  int Count(int pixel) {
    if (++asked_ > kRunaway) throw std::runtime_error("a row of ticks that does not end");
    return pixel;
  }
  static constexpr int kRunaway = 100000;

  platform::ui::Canvas canvas_{800, 600};
  AxisFrame frame_{canvas_};
  QVariantList general_;
  int asked_ = 0;
};

TEST(AxisDrawing, AnOrdinaryViewKeepsEveryTick) {
  AxisRow row(-2.0, 4.0, 0.5, 800);
  const ViewTransform view(QVariantList{1, -2.0, 4.0, 0.5, 1}, 800, AxisRow::kTop);
  std::vector<int> columns, rows;
  for (const double x : {-2.0, -1.5, -1.0, -0.5, 0.0, 0.5, 1.0, 1.5}) columns.push_back(view.PixelX(x));
  for (double y = -2.0; y <= 2.5; y += 0.5) rows.push_back(view.PixelY(y));
  EXPECT_EQ(row.XTicks(), columns);
  EXPECT_EQ(row.YTicks(), rows);
}

// Steps and scales that move no tick, each tried on both axes: the rows end at
// once, with no more ticks than the drawing has pixels, each on the drawing.
TEST(AxisDrawing, StepsAndScalesThatMoveNothingEndTheRowAtOnce) {
  struct Case {
    const char* name;
    double origin, range, step;
    int width;
  };
  const Case cases[] = {
      {"zero step", -2.0, 4.0, 0.0, 800},
      {"negative step", -2.0, 4.0, -0.5, 800},
      {"step no number", -2.0, 4.0, kNaN, 800},
      {"infinite step", -2.0, 4.0, kInf, 800},
      {"minus infinite step", -2.0, 4.0, -kInf, 800},
      {"denormal step", -2.0, 4.0, kDenormal, 800},
      {"step far below a pixel", -2.0, 4.0, 1e-12, 800},
      {"negative drawing width", -2.0, 4.0, 0.5, -40},  // the execution window squeezed by a maximised panel
      {"no drawing width", -2.0, 4.0, 0.5, 0},
      {"zero range", -2.0, 0.0, 0.5, 800},
      {"negative range", -2.0, -4.0, 0.5, 800},
      {"range no number", -2.0, kNaN, 0.5, 800},
      {"infinite range", -2.0, kInf, 0.5, 800},
      {"origin no number", kNaN, 4.0, 0.5, 800},
      {"origin where a step changes nothing", 1e300, 4.0, 0.5, 800},
      {"origin far before the drawing", -1e12, 2e12, 0.5, 800},
      {"infinite origin", -kInf, 4.0, 0.5, 800},
  };
  for (const Case& c : cases) {
    AxisRow row(c.origin, c.range, c.step, c.width);
    std::vector<int> x, y;
    ASSERT_NO_THROW(x = row.XTicks()) << c.name;
    ASSERT_NO_THROW(y = row.YTicks()) << c.name;
    EXPECT_LE(x.size(), 800u + 3) << c.name;
    EXPECT_LE(y.size(), static_cast<size_t>(AxisRow::kBottom + 3)) << c.name;
    for (const int column : x) EXPECT_LE(column, std::max(c.width, 0)) << c.name;
    for (const int r : y) EXPECT_LT(r, AxisRow::kBottom) << c.name;
    EXPECT_LE(row.PixelsAsked(), 4 * (800 + AxisRow::kBottom) + 20) << c.name;
  }
}

}  // namespace
}  // namespace velcor::drawing
