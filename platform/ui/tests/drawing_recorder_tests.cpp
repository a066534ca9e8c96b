#include <gtest/gtest.h>

#include "platform/ui/canvas.h"
#include "platform/ui/drawing_recorder.h"

namespace platform::ui {
namespace {

TEST(DrawingRecorder, RecordsEachOperationWithItsCoordinatesAndSettingsWhileTheCanvasStillDraws) {
  Canvas canvas(40, 30);
  DrawingRecorder recorder(canvas);
  canvas.Pen().color = Qt::red;
  canvas.Pen().width = 2;
  canvas.MoveTo(1, 2);
  canvas.LineTo(10, 2);
  canvas.Brush().color = Qt::blue;
  canvas.Rectangle(3, 4, 13, 9);
  canvas.Font().name = QStringLiteral("Small Fonts");
  canvas.Font().size = 7;
  canvas.TextOut(5, 6, QStringLiteral("A1"));
  canvas.SetPixel(30, 20, Qt::green);
  canvas.RoundRect(0, 0, 8, 8, 2, 3);

  const auto& ops = recorder.Operations();
  ASSERT_EQ(ops.size(), 5u) << recorder.Describe().toStdString();
  EXPECT_EQ(ops[0].kind, DrawKind::LineTo);
  EXPECT_EQ(ops[0].points, (std::vector<QPoint>{{1, 2}, {10, 2}}));
  EXPECT_EQ(ops[0].pen.color, QColor(Qt::red));
  EXPECT_EQ(ops[0].pen.width, 2);
  EXPECT_EQ(ops[1].kind, DrawKind::Rectangle);
  EXPECT_EQ((std::vector<int>{ops[1].Left(), ops[1].Top(), ops[1].Right(), ops[1].Bottom()}),
            (std::vector<int>{3, 4, 13, 9}));
  EXPECT_EQ(ops[1].brush.color, QColor(Qt::blue));
  EXPECT_EQ(ops[2].text, QStringLiteral("A1"));
  EXPECT_EQ(ops[2].font.name, QStringLiteral("Small Fonts"));
  EXPECT_EQ(ops[2].font.size, 7);
  EXPECT_EQ(recorder.FindText(QStringLiteral("A1")), &ops[2]);
  EXPECT_EQ(recorder.FindText(QStringLiteral("A")), nullptr);
  EXPECT_EQ(ops[3].color, QColor(Qt::green));
  EXPECT_EQ(ops[4].points.at(2), QPoint(2, 3));
  EXPECT_EQ(recorder.OfKind(DrawKind::SetPixel).size(), 1u);

  EXPECT_EQ(canvas.Pixel(30, 20), QColor(Qt::green));
  EXPECT_EQ(canvas.Pixel(9, 2), QColor(Qt::red));
}

TEST(DrawingRecorder, StopsWithItsLifeAndIgnoresCopiesOfTheSurface) {
  Canvas canvas(10, 10);
  {
    DrawingRecorder recorder(canvas);
    Canvas copy = canvas;
    copy.FillRect(0, 0, 2, 2);
    EXPECT_TRUE(recorder.Operations().empty());
    canvas.FillRect(0, 0, 2, 2);
    EXPECT_EQ(recorder.Operations().size(), 1u);
  }
  canvas.FillRect(0, 0, 2, 2);  // no recorder left to call
  DrawingRecorder later(canvas);
  EXPECT_TRUE(later.Operations().empty());
}

}  // namespace
}  // namespace platform::ui
