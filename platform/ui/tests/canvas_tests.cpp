#include <gtest/gtest.h>

#include "platform/ui/canvas.h"

namespace platform::ui {
namespace {

// A canvas with something on it everywhere, so that a restored pixel can't
// pass by chance.
Canvas PatternedCanvas() {
  Canvas canvas(64, 48);
  for (int y = 0; y < canvas.Height(); ++y)
    for (int x = 0; x < canvas.Width(); ++x) canvas.SetPixel(x, y, QColor((x * 37) % 256, (y * 53) % 256, (x * y) % 256));
  return canvas;
}

struct PixelCase {
  int x;
  int y;
  QColor color;
};

void ExpectPixels(const Canvas& canvas, const std::vector<PixelCase>& pixels) {
  for (const PixelCase& p : pixels)
    EXPECT_EQ(canvas.Pixel(p.x, p.y), p.color) << "pixel " << p.x << "," << p.y;
}

TEST(Canvas, XorAndNotXorFiguresDrawnTwiceRestoreEveryPixel) {
  for (PenMode mode : {PenMode::Xor, PenMode::NotXor, PenMode::Not}) {
    Canvas canvas = PatternedCanvas();
    const QImage before = canvas.Image();
    canvas.Pen().mode = mode;
    canvas.Pen().color = QColor(200, 30, 90);
    canvas.Brush().style = BrushStyle::Clear;
    for (int pass = 0; pass < 2; ++pass) {
      canvas.MoveTo(3, 5);
      canvas.LineTo(60, 41);
      canvas.LineTo(10, 40);
      canvas.Rectangle(8, 8, 30, 20);
      canvas.Ellipse(20, 10, 50, 35);
      if (pass == 0) {
        EXPECT_NE(canvas.Image(), before) << "the first pass drew nothing";
      }
    }
    EXPECT_EQ(canvas.Image(), before) << "mode " << static_cast<int>(mode);
  }
}

TEST(Canvas, XorLineInvertsThePenColourIntoEachPixelOnce) {
  Canvas canvas(20, 5, Qt::white);
  canvas.Pen().mode = PenMode::Xor;
  canvas.Pen().color = QColor(0, 255, 0);
  canvas.MoveTo(2, 2);
  canvas.LineTo(12, 2);
  EXPECT_EQ(canvas.Pixel(2, 2), QColor(255, 0, 255));
  EXPECT_EQ(canvas.Pixel(11, 2), QColor(255, 0, 255));
  EXPECT_EQ(canvas.Pixel(12, 2), QColor(Qt::white));  // the end point is not drawn
}

TEST(Canvas, LineToDrawsItsStartAndLeavesOutItsEndWhicheverWayItRuns) {
  struct Case {
    QPoint from, to;
  };
  for (const Case c : {Case{{42, 5}, {49, 5}}, Case{{49, 5}, {42, 5}}, Case{{5, 2}, {5, 9}}, Case{{5, 9}, {5, 2}},
                       Case{{9, 9}, {2, 2}}, Case{{30, 8}, {20, 4}}}) {
    Canvas canvas(60, 12, Qt::white);
    canvas.MoveTo(c.from.x(), c.from.y());
    canvas.LineTo(c.to.x(), c.to.y());
    EXPECT_EQ(canvas.Pixel(c.from.x(), c.from.y()), QColor(Qt::black)) << c.from.x() << "," << c.from.y();
    EXPECT_EQ(canvas.Pixel(c.to.x(), c.to.y()), QColor(Qt::white)) << c.to.x() << "," << c.to.y();
    const QPoint middle = (c.from + c.to) / 2;
    EXPECT_EQ(canvas.Pixel(middle.x(), middle.y()), QColor(Qt::black));
  }
}

TEST(Canvas, FigureEdgesFollowTheLeftTopRightBottomConvention) {
  Canvas canvas(30, 30, Qt::white);
  canvas.Pen().color = Qt::blue;
  canvas.Brush().color = Qt::red;
  canvas.Rectangle(5, 5, 15, 12);
  canvas.Brush().color = Qt::green;
  canvas.FillRect(20, 20, 25, 22);
  canvas.Pen().style = PenStyle::Clear;
  canvas.Brush().color = Qt::black;
  canvas.Rectangle(0, 20, 4, 24);  // a clear pen: the brush fills the whole figure

  const std::vector<PixelCase> pixels = {
      {5, 5, Qt::blue},   {14, 11, Qt::blue}, {15, 11, Qt::white}, {14, 12, Qt::white},
      {6, 6, Qt::red},    {13, 10, Qt::red},  {20, 20, Qt::green}, {24, 21, Qt::green},
      {25, 21, Qt::white}, {24, 22, Qt::white}, {0, 20, Qt::black}, {3, 23, Qt::black},
      {4, 23, Qt::white},
  };
  ExpectPixels(canvas, pixels);
}

TEST(Canvas, PixelsReadBackAndOutsideIsInvalid) {
  Canvas canvas(10, 10);
  canvas.SetPixel(3, 4, QColor(255, 0, 0));
  EXPECT_EQ(canvas.Pixel(3, 4), QColor(255, 0, 0));
  EXPECT_FALSE(canvas.Pixel(10, 0).isValid());
  EXPECT_FALSE(canvas.Pixel(-1, 5).isValid());
  canvas.SetPixel(-1, 5, Qt::black);  // ignored, no crash
}

TEST(Canvas, PixelsSavedUnderATipComeBackWhenItGoes) {
  Canvas canvas = PatternedCanvas();
  const QImage before = canvas.Image();
  const QImage saved = canvas.CopyOut(40, 30, 70, 60);  // reaches past the canvas
  EXPECT_EQ(saved.size(), QSize(30, 30));
  canvas.Pen().color = Qt::black;
  canvas.Brush().color = QColor(0, 255, 255);
  canvas.RoundRect(40, 30, 70, 60, 10, 10);
  canvas.Font().size = 7;
  canvas.TextOut(42, 32, "Temp.: 90.1");
  ASSERT_NE(canvas.Image(), before);
  canvas.CopyIn(40, 30, saved);
  EXPECT_EQ(canvas.Image(), before);
}

TEST(Canvas, FocusRectangleDrawnTwiceIsGone) {
  Canvas canvas = PatternedCanvas();
  const QImage before = canvas.Image();
  canvas.DrawFocusRect(4, 4, 40, 30);
  EXPECT_NE(canvas.Image(), before);
  canvas.DrawFocusRect(4, 4, 40, 30);
  EXPECT_EQ(canvas.Image(), before);
}

TEST(Canvas, FloodFillBySurfaceColourAndByBorder) {
  Canvas canvas(20, 20, Qt::white);
  canvas.Pen().color = Qt::black;
  canvas.Brush().style = BrushStyle::Clear;
  canvas.Rectangle(2, 2, 12, 12);
  canvas.Brush().color = Qt::red;
  canvas.FloodFill(5, 5, Qt::white, FloodFillKind::Surface);
  ExpectPixels(canvas, {{5, 5, Qt::red}, {10, 10, Qt::red}, {2, 2, Qt::black}, {15, 15, Qt::white}});

  canvas.Brush().color = Qt::blue;
  canvas.FloodFill(15, 15, Qt::black, FloodFillKind::Border);  // outside the frame
  ExpectPixels(canvas, {{0, 0, Qt::blue}, {19, 19, Qt::blue}, {5, 5, Qt::red}});  // the frame kept it out
}

TEST(Canvas, TextOutPaintsItsBoxWithTheBrushUnlessClear) {
  Canvas canvas(200, 40, Qt::white);
  canvas.Font().name = "Small Fonts";
  canvas.Font().size = 8;
  const int width = canvas.TextWidth("Ampacity");
  const int height = canvas.TextHeight("Ampacity");
  ASSERT_GT(width, 10);
  ASSERT_GT(height, 5);
  EXPECT_GT(canvas.TextWidth("Ampacity: 512.3"), width);

  canvas.Brush().color = QColor(192, 192, 192);
  canvas.TextOut(10, 5, "Ampacity");
  EXPECT_EQ(canvas.Pixel(10, 5), QColor(192, 192, 192));
  EXPECT_EQ(canvas.Pixel(10 + width - 1, 5 + height - 1), QColor(192, 192, 192));
  EXPECT_EQ(canvas.Pixel(10 + width, 5), QColor(Qt::white));
  EXPECT_EQ(canvas.PenPos(), QPoint(10 + width, 5));

  canvas.Brush().style = BrushStyle::Clear;
  canvas.TextOut(100, 5, "Ampacity");
  EXPECT_EQ(canvas.Pixel(100, 5), QColor(Qt::white));
}

TEST(Canvas, ClipRectKeepsDrawingInside) {
  Canvas canvas(20, 20, Qt::white);
  canvas.SetClipRect(5, 5, 10, 10);
  canvas.Brush().color = Qt::black;
  canvas.FillRect(0, 0, 20, 20);
  ExpectPixels(canvas, {{5, 5, Qt::black}, {9, 9, Qt::black}, {10, 10, Qt::white}, {4, 4, Qt::white}});
  canvas.ClearClipRect();
  canvas.FillRect(0, 0, 20, 20);
  ExpectPixels(canvas, {{15, 15, Qt::black}});
}

TEST(Canvas, ResizeKeepsWhatWasDrawn) {
  Canvas canvas(10, 10, Qt::white);
  canvas.SetPixel(9, 9, Qt::red);
  canvas.Resize(20, 15, Qt::gray);
  EXPECT_EQ(canvas.Pixel(9, 9), QColor(Qt::red));
  EXPECT_EQ(canvas.Pixel(15, 12), QColor(Qt::gray));
}

TEST(CanvasTypes, WindowsColourValuesAreBlueGreenRed) {
  EXPECT_EQ(ColorFromWindowsValue(0x0000FF), QColor(255, 0, 0));
  EXPECT_EQ(ColorFromWindowsValue(0xC0C0C0), QColor(192, 192, 192));
  EXPECT_EQ(WindowsValueFromColor(QColor(0, 128, 0)), 0x008000u);
  EXPECT_EQ(WindowsValueFromColor(QColor(0, 0, 255)), 0xFF0000u);
}

}  // namespace
}  // namespace platform::ui
