/*
 * Checks how the background is drawn: the axes with their values, the duct grid with its outline
 * and dimensions, and the backfill boxes with colour, soil marks and captions. Each test prepares
 * the record and paints once, which settles the scale, and then calls a single drawing method with
 * a fresh recorder, so that only its operations are examined. Layer tests also select the row to
 * draw, because that is a separate step from storing it in the table.
 */
#include <gtest/gtest.h>

#include "velcor/drawing/drawing_pictures.h"
#include "velcor/drawing/tests/installation_drawing_fixture.h"

namespace velcor::drawing {
namespace {

using platform::ui::DrawingRecorder;
using platform::ui::DrawKind;
using testing::InstallationDrawingTest;
using testing::Layer;

class Background : public InstallationDrawingTest {
 protected:
  // The duct bank layer or backfill box lines with the dimension's red pen.
  static int RedLines(const DrawingRecorder& recorder) {
    int n = 0;
    // The comparison counts as 1 or 0, so n is the number of lines drawn with a pure red pen.
    for (const auto& op : recorder.OfKind(DrawKind::LineTo)) n += op.pen.color == QColor(255, 0, 0);
    return n;
  }
};

TEST_F(Background, XAxisPassesThroughZeroAndResumesTheGrid) {
  SetFlag(general::DirectlyBuried);
  // The second to fourth values are origin, range and step. From -2.5 in steps of 1 the grid would
  // jump from -0.5 to 0.5; the axis puts in a tick at 0 and then goes on with 0.5, not with 1.0.
  Write(painter.GeneralData, general::AxisX, QVariantList{1, -2.5, 5.0, 1.0, 1});
  painter.Paint(true);
  DrawingRecorder recorder(canvas);
  drawing.DrawXAxis(painter);
  std::vector<int> ticks;
  // Ticks are told from other lines of the axis by their shape: they rise exactly 6 px from their
  // first point.
  for (const auto& op : recorder.OfKind(DrawKind::LineTo))
    if (op.points[0].y() - op.points[1].y() == 6) ticks.push_back(op.points[0].x());
  std::vector<int> expected;
  for (const double r : {-2.5, -1.5, -0.5, 0.0, 0.5, 1.5}) expected.push_back(painter.WorldToPixelX(r));
  ASSERT_GE(ticks.size(), expected.size());
  EXPECT_EQ(std::vector<int>(ticks.begin(), ticks.begin() + 6), expected);
  const auto texts = recorder.Texts();
  ASSERT_GE(texts.size(), 5u);
  EXPECT_EQ(texts[0], QStringLiteral("-2.5"));
  EXPECT_EQ(texts[3], QStringLiteral("0.0"));
  EXPECT_EQ(texts[4], QStringLiteral("0.5"));
}

TEST_F(Background, AxisValuesHaveTheDecimalsTheirOriginAndStepNeed) {
  SetFlag(general::DirectlyBuried);
  struct Case {
    double origin, step;
    std::vector<QString> first;
  };
  for (const Case& c : {Case{-0.5, 0.25, {"-0.50", "-0.25", "0.00", "0.25"}},
                        Case{-1.0, 0.5, {"-1.0", "-0.5", "0.0", "0.5"}},
                        Case{-0.25, 0.5, {"-0.25", "0.00", "0.25", "0.75"}},
                        Case{0.0, 0.125, {"0.000", "0.125", "0.250", "0.375"}}}) {
    Write(painter.GeneralData, general::AxisX, QVariantList{1, c.origin, 2.0, c.step, 1});
    Write(painter.GeneralData, general::AxisY, QVariantList{1, c.origin, 2.0, c.step, 1});
    painter.Paint(true);
    DrawingRecorder xRecorder(canvas);
    drawing.DrawXAxis(painter);
    const auto x = xRecorder.Texts();
    ASSERT_GE(x.size(), 4u) << c.step;
    EXPECT_EQ(std::vector<QString>(x.begin(), x.begin() + 4), c.first) << c.origin << " " << c.step;
    DrawingRecorder yRecorder(canvas);
    drawing.DrawYAxis(painter);
    const auto y = yRecorder.Texts();
    ASSERT_FALSE(y.empty()) << c.step;
    // Counts the digits after the point of the first value on the vertical axis; a text without a
    // point gives -1, which matches no case.
    EXPECT_EQ(y[0].count('.') == 1 ? y[0].size() - y[0].indexOf('.') - 1 : -1,
              c.first[1].size() - c.first[1].indexOf('.') - 1)
        << y[0].toStdString();
  }
}

TEST_F(Background, XAxisValueThatWouldOverlapIsWrittenOneLineLower) {
  SetFlag(general::DirectlyBuried);
  // A hundred steps across the window leave the ticks closer together than the width of their
  // values.
  Write(painter.GeneralData, general::AxisX, QVariantList{1, -2.5, 5.0, 0.05, 1});
  painter.Paint(true);
  DrawingRecorder recorder(canvas);
  drawing.DrawXAxis(painter);
  const auto texts = recorder.OfKind(DrawKind::TextOut);
  ASSERT_GE(texts.size(), 3u);
  EXPECT_EQ(texts[0].points[0].y(), painter.DrawBottom + 4);
  EXPECT_GT(texts[1].points[0].y(), painter.DrawBottom + 4);  // 5 px from the origin's value
}

// Duct i lies in row i / 3 and column i % 3, with 0.3 m between centres: duct 4 is at x = -0.3 +
// 0.3 = 0 and y = 1.35 + 0.3 = 1.65.
TEST_F(Background, DuctGridStoresItsCentresRowByRowAndShowsFilledDucts) {
  SetDuctbank(2, 3);
  SetDuctState(0, duct::Holding);
  SetDuctState(2, duct::Holding);
  // Four cables with two ducts occupied leave two cables to place; they take the first free ducts,
  // 1 and 3, so ducts 0 to 3 are white and 4 and 5 black.
  for (int n = 0; n < 4; ++n) testing::AddCable(painter.GeneralData, n, QStringLiteral("C"), 0.0, 1.0);
  painter.Paint(true);
  painter.DuctFillingActive = true;
  DrawingRecorder recorder(canvas);
  drawing.DrawDuctbank(painter, -1);
  ASSERT_EQ(painter.DuctPositions.size(), 6);
  for (int i = 0; i < 6; ++i) {
    const QVariantList p = painter.DuctPositions[i].toList();
    EXPECT_NEAR(Read(p, duct::X), -0.3 + 0.3 * (i % 3), 1e-9) << i;
    EXPECT_NEAR(Read(p, duct::Y), 1.35 + 0.3 * (i / 3), 1e-9) << i;
  }
  // Inner discs: occupied 0 and 2, then the two free ducts for the two cables
  // without one are white, the rest black.
  std::vector<bool> white;
  const auto ellipses = recorder.OfKind(DrawKind::Ellipse);
  ASSERT_EQ(ellipses.size(), 12u);
  // Each duct gives two discs, outer then inner, so the inner ones have the odd indices.
  for (size_t i = 1; i < ellipses.size(); i += 2) white.push_back(ellipses[i].brush.color == QColor(Qt::white));
  EXPECT_EQ(white, (std::vector<bool>{true, true, true, true, false, false}));
}

// The grid reaches 0.3 to each side of the point (0, 1), and 0.25 is added to the left and top:
// -0.55 and 0.45. A second offset of 0 means the first one is used again, so right is 0.3 + 0.25 =
// 0.55; given as 0.4 and 0.1 they move right to 0.7 and bottom to 1.4.
TEST_F(Background, DuctbankOutlineStandsOffItsGridBySecondOffsetsWhenGiven) {
  struct Case {
    double offsetX2, offsetY2, right, bottom;
  };
  for (const Case c : {Case{0, 0, 0.55, 1.55}, Case{0.4, 0.1, 0.7, 1.4}}) {
    const auto o = InstallationDrawing::ComputeDuctbankOutline(0.0, 1.0, 0.25, c.offsetX2, 0.25, c.offsetY2, 0.3,
                                                               0.6, 2, 3);
    EXPECT_DOUBLE_EQ(o.left, -0.55);
    EXPECT_DOUBLE_EQ(o.top, 0.45);
    EXPECT_DOUBLE_EQ(o.right, c.right);
    EXPECT_DOUBLE_EQ(o.bottom, c.bottom);
  }
}

TEST_F(Background, DimensionsAreLeftOutWithTheLabelGrid) {
  SetDuctbank(1, 2);
  painter.Paint(true);
  for (const bool grid : {false, true}) {
    painter.SetShowLabelGrid(grid);
    DrawingRecorder recorder(canvas);
    drawing.DrawDuctbank(painter, -1);
    EXPECT_EQ(RedLines(recorder) > 0, !grid);
  }
}

class Layers : public Background {
 protected:
  // Stores the row as the only layer, a box from -1 to 1 m across and 1 to 2 m deep. The paint
  // comes before the selection, since it settles the scale, and DrawBackfill then works on the
  // selected row. These sizes overwrite whatever the caller put into the same fields.
  void SetLayer(QVariantList row) {
    SetFlag(general::MultipleDuctbanks);
    Write(row, layer::Width, 2.0);
    Write(row, layer::Height, 1.0);
    Write(row, layer::XLeft, -1.0);
    Write(row, layer::YTop, 1.0);
    Write(row, layer::XCentre, 0.0);
    Write(row, layer::YCentre, 1.5);
    Write(painter.GeneralData, general::LayerTable, QVariantList{QVariant(row)});
    painter.SetLayerCount(1);
    painter.Paint(true);
    painter.SetCurrentLayer(0);
  }
  static QVariantList Backfill(int colour) {
    QVariantList row = Layer(1, QStringLiteral("Fill"), layer::Backfill);
    Write(row, layer::Color, colour);
    return row;
  }
};

TEST_F(Layers, LightGreyFillsLikeSilver) {
  for (const int colour : {14, 16}) {
    SetLayer(Backfill(colour));
    DrawingRecorder recorder(canvas);
    drawing.DrawBackfill(painter, 0);
    const auto boxes = recorder.OfKind(DrawKind::Rectangle);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].brush.color, QColor(192, 192, 192));
  }
}

// The row still says 2 m wide and 1 m deep, but the alignment values win: the box runs from edge
// to edge of the drawing and starts at ground level. The ground picture would be hidden there, so
// it is not drawn at all. The edges may be off by one pixel.
TEST_F(Layers, FullWidthSurfaceBackfillSpansTheDrawingAndHidesTheGround) {
  QVariantList row = Backfill(14);
  Write(row, layer::AlignHor, 3);
  Write(row, layer::AlignVer, 1);
  SetLayer(row);
  DrawingRecorder recorder(canvas);
  drawing.DrawGround(painter);
  drawing.DrawBackfill(painter, 0);
  EXPECT_TRUE(recorder.OfKind(DrawKind::Draw).empty());
  const auto box = recorder.OfKind(DrawKind::Rectangle).at(0);
  EXPECT_LE(std::abs(box.Left() - painter.DrawLeft), 1);
  EXPECT_LE(std::abs(box.Right() - painter.DrawRight), 1);
  EXPECT_LE(std::abs(box.Top() - painter.OriginPixelY), 1);

  Write(row, layer::AlignVer, 0);  // a backfill below the surface leaves the ground
  SetLayer(row);
  DrawingRecorder again(canvas);
  drawing.DrawGround(painter);
  EXPECT_FALSE(again.OfKind(DrawKind::Draw).empty());
}

// The soil marks of a backfill far wider than the drawing are set only where
// the canvas can show them.
TEST_F(Layers, AWideBackfillIsMarkedOnlyWhereTheCanvasShows) {
  SetLayer(Backfill(14));
  // Taken back from the table to keep the fields SetLayer filled in; only the left edge and the
  // width change, to a box from -100 to 100 m.
  QVariantList wide = Read(painter.GeneralData, general::LayerTable).value(0).toList();
  Write(wide, layer::XLeft, -100.0);
  Write(wide, layer::Width, 200.0);
  Write(painter.GeneralData, general::LayerTable, QVariantList{QVariant(wide)});
  // Selected again because the table was replaced after SetLayer had made its selection.
  painter.SetCurrentLayer(0);
  painter.ShowUndergroundEffect = true;
  DrawingRecorder recorder(canvas);
  drawing.DrawBackfill(painter, 0);
  const auto marks = recorder.OfKind(DrawKind::SetPixel);
  ASSERT_FALSE(marks.empty());
  // At most nine marks for each 10 px cell of the canvas, with four spare cells each way: 9 * 84 *
  // 64 = 48384. Marking the whole 200 m box would go far beyond the canvas.
  EXPECT_LE(marks.size(), 9u * (800 / 10 + 4) * (600 / 10 + 4));
  for (const auto& mark : marks) {
    EXPECT_GE(mark.points[0].x(), -25);
    EXPECT_LE(mark.points[0].x(), 800 + 20);
  }
}

TEST_F(Layers, CaptionTooLongForItsBoxIsBrokenIntoLines) {
  QVariantList row = Backfill(14);
  Write(row, layer::Caption, QStringLiteral("A very long caption for a narrow layer box"));
  Write(row, layer::Width, 2.0);
  SetLayer(row);
  painter.SetLayerPropertyLabels();
  DrawingRecorder recorder(canvas);
  drawing.DrawBackfill(painter, 0);
  QString written;
  int lines = 0;
  for (const QString& text : recorder.Texts()) {
    // The resistivity line is separate from the caption and comes last, so it is left out of the
    // joined text.
    if (text.startsWith(QStringLiteral("R: "))) continue;
    written += text;
    ++lines;
  }
  // The pieces are joined with nothing between them, so this holds only if a break keeps its space
  // in one of the two lines.
  EXPECT_EQ(written, QStringLiteral("BFILL: A very long caption for a narrow layer box"));
  EXPECT_GE(lines, 1);
  EXPECT_EQ(recorder.Texts().back().left(3), QStringLiteral("R: "));
}

}  // namespace
}  // namespace velcor::drawing
