/*
 * Checks horizontal and vertical dimension lines pixel by pixel and by their recorded operations,
 * then the loading of surface texture pictures by index. The drawing tests start from a white
 * canvas with a red pen, so a red pixel shows a stroke, while a DrawingRecorder on the same canvas
 * gives the text and rectangles with their coordinates. The texture tests first point the program
 * folder at the shipped data or at a temporary folder. That setting lives outside the test, so the
 * fixture resets it afterwards.
 */
#include <gtest/gtest.h>

#include "platform/ui/canvas.h"
#include "platform/ui/drawing_recorder.h"
#include "testing/temp_folder.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/rounding.h"
#include "velcor/core/ui/dimension_drawing.h"

namespace velcor::core {
namespace {

using platform::ui::Canvas;
using platform::ui::DrawingRecorder;
using platform::ui::DrawKind;
using platform::ui::DrawnOperation;

// Differs from the white ground and box and from the black label text, so none of them can pass
// for a line.
const QColor kPen(200, 0, 0);

Canvas PenCanvas() {
  Canvas canvas(200, 120, Qt::white);
  canvas.Pen().color = kPen;
  return canvas;
}

// The comparison is exact: a blended pixel counts as not inked.
bool Inked(const Canvas& canvas, int x, int y) { return canvas.Pixel(x, y) == kPen; }

TEST(HorizontalDimension, TwentyPixelsOrLessDrawsOuterArrowsAndWiderInnerOnes) {
  const int x1 = 50, y = 40;
  struct Case {
    int width;
    bool outer;
  };
  // 20 and 21 stand on either side of the switch from outer to inner arrows; 5 and 60 lie well
  // away from it.
  for (const Case c : {Case{20, true}, Case{21, false}, Case{5, true}, Case{60, false}}) {
    SCOPED_TRACE(c.width);
    Canvas canvas = PenCanvas();
    const int x2 = x1 + c.width;
    // Zero without units draws no label. A label's white box would start at y + 4 and could cover
    // pixels checked below.
    DrawHorizontalDimension(x1, x2, y, 0.0, QString(), canvas);
    // Ticks at x1 - 1 and x2, 6 px either side.
    EXPECT_TRUE(Inked(canvas, x1 - 1, y - 6));
    EXPECT_TRUE(Inked(canvas, x2, y + 5));
    // A blank pixel here places the left tick at x1 - 1 and not at x1.
    EXPECT_FALSE(Inked(canvas, x1, y - 6));
    // Outer arrowheads: tips at x1 - 1 and x2, spreading outwards.
    EXPECT_EQ(Inked(canvas, x1 - 3, y + 3), c.outer);
    EXPECT_EQ(Inked(canvas, x1 - 5, y - 4), c.outer);
    EXPECT_EQ(Inked(canvas, x2 + 2, y - 3), c.outer);
    EXPECT_EQ(Inked(canvas, x2 + 4, y + 4), c.outer);
    EXPECT_EQ(Inked(canvas, x1 - 7, y), c.outer);   // the short line ends one short of x1 - 8
    EXPECT_FALSE(Inked(canvas, x1 - 8, y));
    // With width 20, x2 is 70, so the right-hand line is inked at 76 and blank at 77.
    EXPECT_EQ(Inked(canvas, x2 + 6, y), c.outer);
    EXPECT_FALSE(Inked(canvas, x2 + 7, y));
    // Inner arrowheads and the line between the ticks.
    EXPECT_EQ(Inked(canvas, x1 + 2, y + 3), !c.outer);
    EXPECT_EQ(Inked(canvas, x1 + 4, y - 4), !c.outer);
    EXPECT_EQ(Inked(canvas, x2 - 3, y + 3), !c.outer);
    EXPECT_EQ(Inked(canvas, x2 - 5, y - 4), !c.outer);
    EXPECT_EQ(Inked(canvas, x1 + c.width / 2, y), !c.outer);
  }
}

TEST(HorizontalDimension, LabelIsTheValueWithUnitsBoxedCentredBelowTheLine) {
  struct Case {
    double value;
    QString units;
    QString text;  // empty: no label
  };
  // The text has three decimals and a leading space; the trailing space comes only with units.
  // Zero drops the label only when the units are empty too.
  const Case cases[] = {
      {0.0, QString(), QString()},
      {0.0, QStringLiteral("m"), QStringLiteral(" 0.000 m ")},
      {1.5, QString(), QStringLiteral(" 1.500")},
      {-12.34567, QStringLiteral("ft"), QStringLiteral(" -12.346 ft ")},
      {1234567.0, QString(), QStringLiteral(" 1234567.000")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    Canvas canvas = PenCanvas();
    DrawingRecorder recorder(canvas);
    DrawHorizontalDimension(30, 150, 60, c.value, c.units, canvas);
    const auto texts = recorder.OfKind(DrawKind::TextOut);
    if (c.text.isEmpty()) {
      EXPECT_TRUE(texts.empty());
      EXPECT_TRUE(recorder.OfKind(DrawKind::Rectangle).empty());
      continue;
    }
    // Fatal, because texts[0] is read next.
    ASSERT_EQ(texts.size(), 1u);
    const DrawnOperation& text = texts[0];
    EXPECT_EQ(text.text, c.text);
    EXPECT_EQ(text.font.size, 8);
    EXPECT_EQ(text.font.style, platform::ui::FontBold | platform::ui::FontItalic);
    EXPECT_EQ(text.font.color, QColor(Qt::black));
    const int width = canvas.TextWidth(c.text);
    // Centred between 30 and 150: a text 45 wide leaves 75, half of which is 37.5, rounds to the
    // even 38 and gives left = 68.
    const int left = 30 + RoundHalfEven((120 - width) / 2.0);
    EXPECT_EQ(text.points.at(0), QPoint(left, 66));
    const auto boxes = recorder.OfKind(DrawKind::Rectangle);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].points, (std::vector<QPoint>{{left, 64}, {left + width, 74}}));
    EXPECT_EQ(boxes[0].brush.color, QColor(Qt::white));
    EXPECT_EQ(boxes[0].pen.color, QColor(Qt::white));
    EXPECT_EQ(canvas.Pixel(left, 64), QColor(Qt::white));  // the box covers what was there
  }
}

TEST(VerticalDimension, ArrowsPointOutwardsAndTheValueIsAlwaysBoxedAcrossTheMiddle) {
  Canvas canvas = PenCanvas();
  DrawingRecorder recorder(canvas);
  // The odd height of 91 puts the middle on a half pixel, so the rounding rule shows in the
  // result.
  const int y1 = 10, y2 = 101, x = 80;
  DrawVerticalDimension(y1, y2, x, 0.0, canvas);
  EXPECT_TRUE(Inked(canvas, x - 6, y1));
  EXPECT_TRUE(Inked(canvas, x + 5, y2));
  EXPECT_TRUE(Inked(canvas, x + 1, y1 + 1));
  EXPECT_TRUE(Inked(canvas, x - 4, y1 + 5));
  EXPECT_FALSE(Inked(canvas, x - 5, y1 + 5));
  EXPECT_TRUE(Inked(canvas, x - 1, y2 - 1));
  EXPECT_TRUE(Inked(canvas, x + 4, y2 - 5));

  const auto texts = recorder.OfKind(DrawKind::TextOut);
  ASSERT_EQ(texts.size(), 1u);
  // Unlike the horizontal line, a zero value is labelled here.
  EXPECT_EQ(texts[0].text, QStringLiteral(" 0.000"));
  const int width = canvas.TextWidth(texts[0].text);
  const int left = x - RoundHalfEven(width / 2.0);
  const int middle = y1 + 46;  // 45.5 rounds to the even neighbour
  EXPECT_EQ(texts[0].points.at(0), QPoint(left, middle - 6));
  const auto boxes = recorder.OfKind(DrawKind::Rectangle);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].points, (std::vector<QPoint>{{left, middle - 8}, {left + width, middle + 8}}));
  // The caller's canvas is left white on white with the label font.
  EXPECT_EQ(canvas.Pen().color, QColor(Qt::white));
  EXPECT_EQ(canvas.Brush().style, platform::ui::BrushStyle::Solid);
}

class SurfaceTextures : public ::testing::Test {
 protected:
  // Runs after a fatal assertion as well, so a failed test does not pass its folder on to the next
  // one.
  void TearDown() override { SetProgramFolder({}); }
};

TEST_F(SurfaceTextures, EveryIndexLoadsItsShippedPictureAndOtherIndexesLeaveTheBitmap) {
  SetProgramFolder(QStringLiteral(SHIPPED_DATA_FOLDER));
  QImage previous;
  for (int index = 0; index < kSurfaceTextureCount; ++index) {
    QImage bitmap;
    ASSERT_TRUE(LoadSurfaceTexture(index, bitmap)) << SurfaceTextureFileName(index).toStdString();
    EXPECT_FALSE(bitmap.isNull());
    // Compares neighbours only; the first picture is compared with a null image.
    EXPECT_NE(bitmap, previous) << index;
    previous = bitmap;
  }
  EXPECT_EQ(SurfaceTextureFileName(16), QStringLiteral("Greenstone.bmp"));
  // An index without a picture counts as success and changes nothing, whereas a missing file
  // returns false.
  for (int index : {19, -1}) {
    QImage bitmap(3, 3, QImage::Format_RGB32);
    bitmap.fill(Qt::red);
    const QImage before = bitmap;
    EXPECT_TRUE(LoadSurfaceTexture(index, bitmap));
    EXPECT_EQ(bitmap, before);
  }
}

TEST_F(SurfaceTextures, FoundInAnyLetterCaseAndAMissingFileLeavesTheBitmap) {
  velcor::testing::TempFolder folder;
  SetProgramFolder(QString::fromStdString(folder.Path().string()));
  QImage texture(4, 4, QImage::Format_RGB32);
  texture.fill(Qt::darkGreen);
  // The only file in the folder: index 5 has to find it despite the capitals, and index 6 finds
  // nothing.
  ASSERT_TRUE(texture.save(QString::fromStdString((folder / "GRASS1.BMP").string()), "BMP"));
  QImage bitmap;
  EXPECT_TRUE(LoadSurfaceTexture(5, bitmap));
  EXPECT_EQ(bitmap.size(), QSize(4, 4));
  EXPECT_FALSE(LoadSurfaceTexture(6, bitmap));
  EXPECT_EQ(bitmap.size(), QSize(4, 4));
}

}  // namespace
}  // namespace velcor::core
