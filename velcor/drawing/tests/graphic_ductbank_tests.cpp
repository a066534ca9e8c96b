/*
 * Checks how the duct bank painter completes a record, draws it and keeps an open designer in
 * step. A record goes in through SetDuctbank, Paint works out size, position and view and raises
 * spacings that are too small, and GetDuctbank returns the result. Painted runs these three calls
 * in that order. A fake designer collects the texts written to it, and a recorder collects the
 * drawing operations. Lengths in the record are in metres, whatever units are shown.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/ui/canvas.h"
#include "platform/ui/drawing_recorder.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/units.h"
#include "velcor/drawing/graphic_ductbank.h"

namespace velcor::drawing {
namespace {

using platform::ui::Canvas;
using platform::ui::DrawingRecorder;
using platform::ui::DrawKind;
using Edit = DuctbankDesigner::DistanceEdit;

// 3 rows x 2 columns of 0.2 m ducts, distances 0.3 m, offsets 0.2 m.
QVariantList ThreeByTwo() {
  QVariantList record = UnassignedItems(kDuctbankRecordSize);
  Write(record, ductbank::DuctbankId, QStringLiteral("1"));
  // Zero size and centre depth, for the painter to work out: width 0.2 + 1 * 0.3 + 0.2 = 0.7,
  // height 0.2 + 2 * 0.3 + 0.2 = 1.0.
  Write(record, ductbank::Height, 0.0);
  Write(record, ductbank::Width, 0.0);
  Write(record, ductbank::Alb, 0.0);
  for (const RealItem item : {ductbank::OffsetX, ductbank::OffsetY, ductbank::OffsetX2, ductbank::OffsetY2})
    Write(record, item, 0.2);
  Write(record, ductbank::DistX, 0.3);
  Write(record, ductbank::DistY, 0.3);
  Write(record, ductbank::TotRow, 3);
  Write(record, ductbank::TotCol, 2);
  Write(record, ductbank::DuctInsideDiameter, 0.15);
  Write(record, ductbank::DuctOutsideDiameter, 0.2);
  return record;
}

// Stands in for the designer window and stores what the painter writes. Its width and distance
// setters fail the test when edit events are on, so the painter has to disable them before those
// writes.
class FakeDesigner : public DuctbankDesigner {
 public:
  bool IsVisible() const override { return true; }
  QString WidthData() const override { return width; }
  QString HeightData() const override { return height; }
  void SetWidthData(const QString& text) override {
    EXPECT_FALSE(eventsOn);
    width = text;
  }
  void SetHeightData(const QString& text) override { height = text; }
  void SetDistanceEdit(Edit edit, const QString& text) override {
    EXPECT_FALSE(eventsOn);
    edits[edit] = text;
  }
  void DisableEditEvents() override { eventsOn = false; }
  void EnableEditEvents() override { eventsOn = true; }

  QString width, height;
  // Holds just the fields that were written, so an empty map means that the painter left the
  // distances alone.
  std::map<Edit, QString> edits;
  bool eventsOn = true;
};

class DuctbankPainter : public ::testing::Test {
 protected:
  void SetUp() override {
    core::SetMetricUnits(true);
    painter.SetDrawArea(0, 0, 400, 300);
    painter.SetDesigner(&designer);
  }
  void TearDown() override { core::SetMetricUnits(true); }
  // Returns the record as the painter has completed it, not the one passed in.
  QVariantList Painted(const QVariantList& record, bool compact = false) {
    painter.SetDuctbank(record);
    painter.Paint(compact);
    return painter.GetDuctbank();
  }

  Canvas canvas{400, 300};
  // Declared before the painter that is given its address, so it is destroyed after it.
  FakeDesigner designer;
  TGraphicDuctbank painter{canvas};
};

TEST_F(DuctbankPainter, WidthAndHeightFollowTheGridAndTheTopLiesHalfAMetreDown) {
  struct Case {
    double typedHeight, height, centre;
  };
  // The centre depth is half a metre plus half the height: 0.5 + 1.0 / 2 = 1.0. A typed height
  // still counts there, 0.5 + 1.4 / 2 = 1.2, although the height itself is then replaced by 1.0.
  for (const Case c : {Case{0.0, 1.0, 1.0}, Case{1.4, 1.0, 1.2}}) {
    QVariantList record = ThreeByTwo();
    Write(record, ductbank::Height, c.typedHeight);
    Write(record, ductbank::Width, 2.0);  // typed widths are replaced too
    const QVariantList drawn = Painted(record);
    EXPECT_DOUBLE_EQ(Read(drawn, ductbank::Width), 0.7);
    EXPECT_NEAR(Read(drawn, ductbank::Height), c.height, 1e-12);
    EXPECT_NEAR(Read(drawn, ductbank::Alb), c.centre, 1e-12);
    EXPECT_DOUBLE_EQ(Read(drawn, ductbank::Axb), 0.0);
  }
  // The outline is that of the last case: a centre at 1.2 with half the height of 1.0 on either
  // side gives 0.7 to 1.7.
  EXPECT_NEAR(painter.Outline().left, -0.35, 1e-12);
  EXPECT_NEAR(painter.Outline().right, 0.35, 1e-12);
  EXPECT_NEAR(painter.Outline().top, 0.7, 1e-12);
  EXPECT_NEAR(painter.Outline().bottom, 1.7, 1e-12);
  EXPECT_EQ(painter.GetDrawErrorCount(), 0);
}

TEST_F(DuctbankPainter, DistancesAndOffsetsTooSmallForTheDuctsAreRaisedAndShownInTheDesigner) {
  QVariantList record = ThreeByTwo();
  // Less than the 0.2 m outer diameter, so neighbouring ducts would overlap; it is raised to 0.3.
  Write(record, ductbank::DistX, 0.15);
  Write(record, ductbank::OffsetX, 0.1);  // equal to the outer radius: raised too
  const QVariantList drawn = Painted(record);
  EXPECT_DOUBLE_EQ(Read(drawn, ductbank::Width), 0.2 + 0.3 + 0.2);
  // Distances are shown in millimetres but width and height in metres. The fields that needed no
  // change are not written.
  EXPECT_EQ(designer.edits, (std::map<Edit, QString>{{Edit::Horizontal, QStringLiteral("300.000")},
                                                     {Edit::LeftEdge, QStringLiteral("200.000")}}));
  EXPECT_EQ(designer.width, QStringLiteral("0.700"));
  EXPECT_EQ(designer.height, QStringLiteral("1.000"));
  EXPECT_TRUE(designer.eventsOn);

  // One column: the horizontal distance is left alone.
  Write(record, ductbank::TotCol, 1);
  Write(record, ductbank::OffsetX, 0.2);
  designer.edits.clear();
  designer.width.clear();
  Painted(record);
  EXPECT_TRUE(designer.edits.empty());
  EXPECT_EQ(designer.width, QStringLiteral("0.400"));
}

TEST_F(DuctbankPainter, ADesignerAlreadyInStepIsNotRewritten) {
  // These are the width and height the painter will arrive at. When both already match, the
  // distance fields are not written either, even with a distance of 0.15 in the record.
  designer.width = QStringLiteral("0.700");
  designer.height = QStringLiteral("1.000");
  QVariantList record = ThreeByTwo();
  Write(record, ductbank::DistX, 0.15);
  Painted(record);
  EXPECT_TRUE(designer.edits.empty());
  EXPECT_TRUE(designer.eventsOn);
}

TEST_F(DuctbankPainter, ImperialModeShowsFeetAndInches) {
  core::SetMetricUnits(false);
  QVariantList record = ThreeByTwo();
  Write(record, ductbank::OffsetX, 0.1);
  DrawingRecorder recorder(canvas);
  const QVariantList drawn = Painted(record);
  // 0.7 m / 0.3048 = 2.297 feet. The offset, raised to 0.2 m, is shown in inches: 0.2 / 0.0254 =
  // 7.874.
  EXPECT_EQ(designer.width, QStringLiteral("2.297"));
  EXPECT_EQ(designer.edits[Edit::LeftEdge], QStringLiteral("7.874"));
  // The looser tolerance allows for rounding in the conversion both ways.
  EXPECT_NEAR(Read(drawn, ductbank::Width), 0.7, 1e-6);  // feet and back
  EXPECT_NE(recorder.FindText(QStringLiteral(" 2.297 feet ")), nullptr) << recorder.Describe().toStdString();
}

TEST_F(DuctbankPainter, NormalModeLeavesMarginsAWhiteFrameAndDimensions) {
  // Created before painting, because the first operation is checked as well.
  DrawingRecorder recorder(canvas);
  Painted(ThreeByTwo());
  EXPECT_EQ(painter.OriginPixelY, 35);
  EXPECT_EQ(painter.DrawWidth, 360);
  EXPECT_EQ(painter.DrawBottom, 275);
  const auto& ops = recorder.Operations();
  ASSERT_FALSE(ops.empty());
  EXPECT_EQ(ops.front().kind, DrawKind::Rectangle);
  EXPECT_EQ(ops.front().points, (std::vector<QPoint>{{0, 0}, {400, 300}}));
  EXPECT_EQ(ops.front().pen.color, QColor(Qt::white));

  const auto boxes = recorder.OfKind(DrawKind::Rectangle);
  ASSERT_GE(boxes.size(), 2u);
  // The first rectangle is the background, so the bank itself is the second one.
  const auto& box = boxes[1];
  EXPECT_EQ(box.brush.bitmap.size(), QSize(8, 8));  // the "Granite" pattern
  EXPECT_EQ(box.pen.width, 2);
  EXPECT_EQ(box.Left(), painter.WorldToScreenX(-0.35));
  // The centre is 1.0 m deep and half the height is 0.5, so the lower edge lies at 1.5.
  EXPECT_EQ(box.Bottom(), painter.WorldToScreenY(1.5));
  EXPECT_EQ(recorder.OfKind(DrawKind::Ellipse).size(), 12u);  // six ducts, outer and inner

  const auto* width = recorder.FindText(QStringLiteral(" 0.700 m "));
  const auto* height = recorder.FindText(QStringLiteral(" 1.000"));
  ASSERT_NE(width, nullptr) << recorder.Describe().toStdString();
  ASSERT_NE(height, nullptr);
  EXPECT_EQ(width->points.at(0).y(), painter.WorldToScreenY(1.5) + 16 + 6);
  // The granite pattern must not stay on the canvas brush, or later filled shapes would be drawn
  // with it.
  EXPECT_EQ(canvas.Brush().style, platform::ui::BrushStyle::Solid);
  EXPECT_TRUE(canvas.Brush().bitmap.isNull());
}

TEST_F(DuctbankPainter, CompactModeUsesTheWholeAreaWithABlackFrameAndNoDimensions) {
  DrawingRecorder recorder(canvas);
  Painted(ThreeByTwo(), true);
  // No margins here: the drawing spans the 400 by 300 area set in SetUp.
  EXPECT_EQ(painter.OriginPixelY, 0);
  EXPECT_EQ(painter.DrawWidth, 400);
  EXPECT_EQ(painter.DrawBottom, 300);
  EXPECT_EQ(recorder.Operations().front().pen.color, QColor(Qt::black));
  EXPECT_TRUE(recorder.Texts().empty());
}

TEST_F(DuctbankPainter, AGridWithoutRowsDrawsOnlyTheBackground) {
  QVariantList record = ThreeByTwo();
  Write(record, ductbank::TotRow, 0);
  DrawingRecorder recorder(canvas);
  const QVariantList drawn = Painted(record);
  // The one operation is the background rectangle; no box, duct or dimension follows it.
  EXPECT_EQ(recorder.Operations().size(), 1u);
  EXPECT_DOUBLE_EQ(Read(drawn, ductbank::Width), 0.0);
}

TEST_F(DuctbankPainter, TheViewWindowIsFittedToTheBox) {
  const QVariantList drawn = Painted(ThreeByTwo());
  const QVariantList axisX = Read(drawn, ductbank::AxisX);
  // Deepest point 1.5 m: the range starts at 2.5 and its step is the small one.
  EXPECT_GE(Read(axisX, axis::Range), 2.5);
  EXPECT_DOUBLE_EQ(Read(axisX, axis::Step), 0.5);
  // The bank is centred on x = 0, so the window runs equally far to both sides.
  EXPECT_DOUBLE_EQ(Read(axisX, axis::Origin), -Read(axisX, axis::Range) / 2);
  const QVariantList axisY = Read(drawn, ductbank::AxisY);
  // The depth axis ends exactly at the lower edge of the drawing area.
  EXPECT_DOUBLE_EQ(Read(axisY, axis::Range), painter.ScreenToWorldY(painter.DrawBottom));
  // A new record starts again from the default view.
  painter.SetDuctbank(ThreeByTwo());
  EXPECT_EQ(Read(painter.GetDuctbank(), ductbank::AxisX), DefaultAxisX(true));
}

// The designer offers up to 45 x 45 ducts: at 25 x 25 each duct is a few
// pixels wide, and its grey wall and grey-edged bore made the bank a plain grey
// square on the granite. Every duct keeps a black bore, apart from its neighbour.
TEST_F(DuctbankPainter, EveryBankIsDrawnWithItsDucts) {
  for (const int n : {3, 25, 45}) {
    SCOPED_TRACE(n);
    QVariantList record = ThreeByTwo();
    Write(record, ductbank::TotRow, n);
    Write(record, ductbank::TotCol, n);
    Painted(record);
    const DuctbankOutline box = painter.Outline();
    // Repeats the layout of ThreeByTwo, offset 0.2 and distance 0.3, and has to change with it.
    // The scale is that of the paint just done, so the pixel positions are taken afterwards.
    const auto centreX = [&](int column) { return painter.WorldToScreenX(box.left + 0.2 + 0.3 * column); };
    const auto centreY = [&](int row) { return painter.WorldToScreenY(box.top + 0.2 + 0.3 * row); };
    // First, middle and last row and column, nine ducts in all, cover the corners, edges and
    // centre of the bank.
    for (const int row : {0, n / 2, n - 1}) {
      for (const int column : {0, n / 2, n - 1})
        EXPECT_EQ(canvas.Pixel(centreX(column), centreY(row)), QColor(Qt::black)) << row << "," << column;
    }
    // Between two ducts of a row: the bank's own ground, not one black band.
    const int between = (centreX(0) + centreX(1)) / 2;
    // The walls are 0.1 m apart on a pitch of 0.3 m. At 4 pixels per pitch that is little more
    // than one pixel, and below it there may be no ground left to test.
    if (centreX(1) - centreX(0) >= 4) {
      EXPECT_NE(canvas.Pixel(between, centreY(0)), QColor(Qt::black));
    }
  }
}

}  // namespace
}  // namespace velcor::drawing
