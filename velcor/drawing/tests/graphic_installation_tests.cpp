#include <gtest/gtest.h>

#include "platform/ui/canvas.h"
#include "platform/ui/drawing_recorder.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/units.h"
#include "velcor/drawing/graphic_installation.h"
#include "velcor/drawing/installation_features.h"
#include "velcor/drawing/tests/installation_records.h"

namespace velcor::drawing {
namespace {

using platform::ui::Canvas;
using platform::ui::DrawingRecorder;
using platform::ui::DrawKind;

// Records which parts the paint asked for, in order; a duct bank drawing
// marks its layer row so that the write-back shows.
class RecordingFeatures : public InstallationFeatures {
 public:
  void DrawGround(TGraphicInstallation&) override { calls.push_back("ground"); }
  void DrawXAxis(TGraphicInstallation&) override { calls.push_back("x axis"); }
  void DrawYAxis(TGraphicInstallation&) override { calls.push_back("y axis"); }
  void DrawDuctbank(TGraphicInstallation& painter, int layer) override {
    calls.push_back("ductbank " + std::to_string(layer));
    // Single installations pass -1 and have no layer row, so CurrentLayer stays untouched for
    // them.
    if (layer < 0) return;
    // toList gives a copy, so the changed row has to be assigned back to CurrentLayer before the
    // painter can store it in the layer table.
    QVariantList row = painter.CurrentLayer.toList();
    Write(row, layer::Caption, QStringLiteral("drawn"));
    painter.CurrentLayer = row;
  }
  void DrawBackfill(TGraphicInstallation&, int layer) override { calls.push_back("backfill " + std::to_string(layer)); }
  void DrawLabelGrid(TGraphicInstallation&) override { calls.push_back("label grid"); }
  void DrawCables(TGraphicInstallation&, bool) override { calls.push_back("cables"); }
  std::vector<std::string> calls;
};

using testing::AddCable;
using testing::GeneralRecord;
using testing::Layer;

class InstallationPainter : public ::testing::Test {
 protected:
  void SetUp() override {
    core::SetMetricUnits(true);
    // The service keeps a pointer to a member of this fixture, so TearDown has to drop it before
    // the fixture is destroyed.
    InstallationFeaturesService().Wire(&features);
    painter.GeneralData = GeneralRecord();
    Host(800, 600);
  }
  void TearDown() override {
    InstallationFeaturesService().Wire(nullptr);
    core::SetMetricUnits(true);
  }
  // The host's paint handler: its area, the main window and a rescale.
  void Host(int width, int height) {
    painter.SetDrawArea(0, 0, width, height);
    painter.SetViewWidth(width);
    painter.SetMainFormWidth(1024);
    painter.SetMainFormHeight(768);
  }
  // Writing the record alone does not change the type the painter works with; it is read by
  // LoadInstallationType. Flags add up: a second call with another flag leaves the first one set,
  // so tests that want a single type start from a fresh GeneralRecord and call this again.
  void SetFlag(TextItem flag) {
    Write(painter.GeneralData, flag, kFlagYes);
    painter.LoadInstallationType();
  }
  QVariantList AxisX() const { return Read(painter.GeneralData, general::AxisX); }
  double Range() const { return Read(AxisX(), axis::Range); }
  double Origin() const { return Read(AxisX(), axis::Origin); }
  // The request only raises RescaleRequested; the following paint computes the new window, stores
  // it in the general record and lowers the flag.
  void PaintRescaled() {
    painter.RequestRescale();
    painter.Paint(true);
  }

  // Declared before the painter, which is constructed on it, and so also destroyed after it.
  Canvas canvas{800, 600};
  RecordingFeatures features;
  TGraphicInstallation painter{canvas};
};

TEST_F(InstallationPainter, BuriedCableGrowsTheRangeByHalvesUntilItClearsTheBottomMargin) {
  SetFlag(general::DirectlyBuried);
  AddCable(painter.GeneralData, 0, QStringLiteral("C1"), 0.0, 1.0);
  struct Case {
    int viewWidth, areaHeight;
    double range;
  };
  // 400 px wide: 1.5 m already leaves 70 px; 800 px: 1.5 m does not, 2.0 m does;
  // a drawing 90 px high needs only 20 px.
  for (const Case c : {Case{400, 600, 1.5}, Case{800, 600, 2.0}, Case{400, 25 + 32 + 90, 5.5}}) {
    SCOPED_TRACE(c.viewWidth);
    // A rescale starts from the window in the record, so the previous case's result is replaced by
    // the default, whose centre is 0.
    Write(painter.GeneralData, general::AxisX, DefaultAxisX(true));
    // With axes the drawing is 40 px narrower than the view and starts 25 px down. At 800 px, 760
    // / 1.5 puts the 1 m cable at about y 532, just 36 px above the bottom at 568; a range of 2.0
    // puts it at 405. In the 90 px high drawing, 360 / 5.0 = 72 px leaves 18 px, while 360 / 5.5
    // leaves about 24.
    Host(c.viewWidth, c.areaHeight);
    PaintRescaled();
    EXPECT_DOUBLE_EQ(Range(), c.range);
    EXPECT_DOUBLE_EQ(Origin(), -c.range / 2);  // centred on the old window's centre, 0
    EXPECT_DOUBLE_EQ(Read(AxisX(), axis::Step), 0.5);
    const QVariantList axisY = Read(painter.GeneralData, general::AxisY);
    // The vertical range is not chosen by itself: it is the depth that the new horizontal scale
    // gives the bottom edge.
    EXPECT_DOUBLE_EQ(Read(axisY, axis::Range), painter.PixelToWorldY(painter.DrawBottom));
    EXPECT_DOUBLE_EQ(Read(axisY, axis::Step), 0.5);
    EXPECT_FALSE(painter.RescaleRequested);
  }
}

// The first range tried is the rounded depth plus 0.5. Depth 2.5 rounds to 2 and gives 2.5, where
// rounding half up would give 3.5; depth 3.5 rounds to 4 and gives 4.5, where cutting off would
// give 3.5. The 400 px view keeps the bottom margin from enlarging either range.
TEST_F(InstallationPainter, RescaleRoundsTheDeepestPointHalfToEvenAndSkipsCablesAtDepthZero) {
  SetFlag(general::DirectlyBuried);
  Host(400, 600);
  for (const auto& [depth, range] : {std::pair{2.5, 2.5}, std::pair{3.5, 4.5}}) {
    // A fresh record drops the cables and the window of the previous depth; the flag must then be
    // set again.
    painter.GeneralData = GeneralRecord();
    SetFlag(general::DirectlyBuried);
    AddCable(painter.GeneralData, 0, QStringLiteral("C0"), 9.0, 0.0);  // would widen the window
    AddCable(painter.GeneralData, 1, QStringLiteral("C1"), 0.0, depth);
    PaintRescaled();
    EXPECT_DOUBLE_EQ(Range(), range) << depth;
    EXPECT_DOUBLE_EQ(Origin(), -range / 2) << depth;
  }
}

// The cable at 3.2 m lies only on the right, yet the left edge moves out to -4.0 as well, so 0
// stays in the middle.
TEST_F(InstallationPainter, CablesBeyondTheRightEdgeWidenTheWindowSymmetrically) {
  SetFlag(general::DirectlyBuried);
  AddCable(painter.GeneralData, 0, QStringLiteral("C1"), 3.2, 1.0);
  PaintRescaled();
  EXPECT_DOUBLE_EQ(Origin(), -4.0);
  EXPECT_DOUBLE_EQ(Range(), 8.0);
}

// With nothing to measure, the requested rescale leaves the whole axis row as it was, not just its
// range.
TEST_F(InstallationPainter, WithoutCablesOrBoxesTheWindowStays) {
  SetFlag(general::DirectlyBuried);
  PaintRescaled();
  EXPECT_EQ(AxisX(), DefaultAxisX(true));
}

TEST_F(InstallationPainter, ADuctbankWithoutHeatSourceAlwaysGetsTheLargeStep) {
  for (const bool metric : {true, false}) {
    // The unit system is global, so TearDown sets it back to metric after the last pass leaves it
    // off.
    core::SetMetricUnits(metric);
    painter.GeneralData = GeneralRecord();
    SetFlag(general::InDuctbank);
    Write(painter.GeneralData, general::BankHeight, 0.5);
    Write(painter.GeneralData, general::BankWidth, 1.0);
    Write(painter.GeneralData, general::BankX, 0.0);
    Write(painter.GeneralData, general::BankDepth, 1.0);
    PaintRescaled();
    EXPECT_DOUBLE_EQ(Read(AxisX(), axis::Step), metric ? 2.0 : 5.0);
  }
}

// Without zoom the diameter comes back unchanged. At zoom 2 a diameter of 0.05 is doubled to 0.1,
// and the small 0.015 is tripled to 0.045. Once the second cable lies 25 m away, the same 0.015 is
// taken four times, giving 0.06.
TEST_F(InstallationPainter, ScaleDiameterEnlargesByTheZoomAndMoreForSmallOrWideInstallations) {
  SetFlag(general::DirectlyBuried);
  AddCable(painter.GeneralData, 0, QStringLiteral("C1"), 0.0, 1.0);
  EXPECT_DOUBLE_EQ(painter.ScaleDiameter(0.015), 0.015);
  painter.SetCableZoom(2);
  EXPECT_DOUBLE_EQ(painter.ScaleDiameter(0.015), 0.045);
  EXPECT_DOUBLE_EQ(painter.ScaleDiameter(0.05), 0.1);
  AddCable(painter.GeneralData, 1, QStringLiteral("C2"), 25.0, 1.0);
  EXPECT_DOUBLE_EQ(painter.ScaleDiameter(0.015), 0.06);
}

TEST_F(InstallationPainter, ATinyCircleIsDrawnTwoPixelsAcross) {
  // The circle's position is converted with the scale of the last paint, so one has to run first.
  // The recorder is created afterwards and sees only the circle.
  painter.Paint(true);
  DrawingRecorder recorder(canvas);
  // One millimetre is less than a pixel at this scale, so the two pixels come from the minimum
  // size and not from the conversion.
  const PixelRect rect = painter.DrawCircle(Qt::red, platform::ui::BrushStyle::Solid, 0.0, 1.0, 0.001);
  EXPECT_EQ(rect.right - rect.left, 2);
  EXPECT_EQ(rect.bottom - rect.top, 2);
  const auto ellipses = recorder.OfKind(DrawKind::Ellipse);
  ASSERT_EQ(ellipses.size(), 1u);
  EXPECT_EQ(ellipses[0].points, (std::vector<QPoint>{{rect.left, rect.top}, {rect.right, rect.bottom}}));
  EXPECT_EQ(ellipses[0].brush.color, QColor(Qt::red));
}

TEST_F(InstallationPainter, ADrawingUnderFiftyPixelsHighDrawsNothingNotEvenTheFrame) {
  SetFlag(general::DirectlyBuried);
  painter.SetTopOffset(10);
  // The drawing starts 25 px below the top offset and ends 32 px above the area's bottom, so the
  // host height of origin + 32 + extra makes it exactly extra pixels high: 49 is refused, 50 is
  // painted.
  const int origin = 10 + 25;
  for (const int extra : {49, 50}) {
    DrawingRecorder recorder(canvas);
    features.calls.clear();
    Host(800, origin + 32 + extra);
    painter.Paint(true);
    EXPECT_EQ(recorder.Operations().empty(), extra == 49) << extra;
    EXPECT_EQ(features.calls.empty(), extra == 49) << extra;
  }
}

TEST_F(InstallationPainter, AxesNarrowTheDrawingAndKeepRoomAboveTheBottomPanel) {
  SetFlag(general::DirectlyBuried);
  Host(700, 500);
  painter.SetDrawArea(0, 0, 760, 500);  // the host area may be wider than the view
  painter.Paint(true);
  // The width comes from the view, 700 - 40, and not from the 760 px host area; the bottom is 500
  // - 32.
  EXPECT_EQ(painter.DrawWidth, 660);
  EXPECT_EQ(painter.DrawBottom, 468);
  EXPECT_EQ(painter.DrawTop, 25);
  painter.SetBottomPanelShown(true);
  painter.Paint(true);
  EXPECT_EQ(painter.DrawBottom, 500 - 33 - 32);
  // Hiding the axes gives back both margins: the width becomes that of the host area, and the
  // bottom drops from 435 to 467, leaving just the 33 px of the panel.
  painter.SetShowAxes(false);
  painter.Paint(true);
  EXPECT_EQ(painter.DrawWidth, 760);
  EXPECT_EQ(painter.DrawBottom, 467);
  EXPECT_EQ(painter.DrawHeight, 467 - 25);
}

TEST_F(InstallationPainter, FrameIsDrawnInsideTheHostAreaAndAboveTheBottomPanel) {
  SetFlag(general::DirectlyBuried);
  painter.SetTopOffset(20);
  painter.SetBottomPanelShown(true);
  DrawingRecorder recorder(canvas);
  painter.Paint(true);
  std::vector<std::vector<QPoint>> lines;
  for (const auto& op : recorder.OfKind(DrawKind::LineTo)) lines.push_back(op.points);
  // The last pixel row above the 33 px bottom panel, 566.
  const int e = 600 - 33 - 1;
  EXPECT_EQ(lines, (std::vector<std::vector<QPoint>>{
                       {{0, 20}, {798, 20}}, {{0, 20}, {0, e}}, {{798, 20}, {798, e}}, {{0, e}, {798, e}}}));
  ASSERT_FALSE(recorder.Operations().empty());
  EXPECT_EQ(recorder.Operations().front().kind, DrawKind::Rectangle);  // the host area cleared first
}

// The limit is the main window's width, not the view's, which stays at 800: 699 takes the small
// font and 700 the bold one.
TEST_F(InstallationPainter, StatusTextsTakeTheirFontFromTheMainWindowWidth) {
  SetFlag(general::DirectlyBuried);
  canvas.Font().name = QStringLiteral("Arial");
  for (const int width : {699, 700}) {
    DrawingRecorder recorder(canvas);
    painter.SetMainFormWidth(width);
    painter.SetViewWidth(800);
    painter.Paint(true);
    const auto* ambient = recorder.FindText(QStringLiteral(u"Ambient temp.= 25.0\u00B0C"));
    ASSERT_NE(ambient, nullptr) << recorder.Describe().toStdString();
    EXPECT_EQ(ambient->font.name, width < 700 ? QStringLiteral("Small Fonts") : QStringLiteral("Arial"));
    EXPECT_EQ(ambient->font.size, width < 700 ? 7 : 8);
    EXPECT_EQ(ambient->font.style, width < 700 ? platform::ui::FontRegular : platform::ui::FontBold);
    EXPECT_EQ(ambient->font.color, QColor(0, 0, 255));
    // The painter changes the shared canvas font for its texts, so a name left behind would show
    // up in whatever is drawn next.
    EXPECT_EQ(canvas.Font().name, QStringLiteral("Arial"));  // the name is given back
  }
}

// With the drawing from y 25 to 568, a directly buried installation has its texts at 40 and 544.
// For multiple duct banks both move outside the drawing, to 7 and 585. Cables in air have no
// native soil text.
TEST_F(InstallationPainter, StatusTextRowsAndHitRectanglesFollowTheInstallationType) {
  struct Case {
    TextItem flag;
    int firstRow, secondRow;  // relative to OriginPixelY and DrawBottom; secondRow 0: none
  };
  for (const Case c : {Case{general::DirectlyBuried, 15, -24}, Case{general::MultipleDuctbanks, -18, 17},
                       Case{general::InAir, -18, 0}}) {
    painter.GeneralData = GeneralRecord();
    SetFlag(c.flag);
    // An old rectangle is planted so that the in-air case proves it is emptied; otherwise a click
    // could still hit a text that is no longer drawn.
    painter.HitRects[kNativeSoilTextHit] = {1, 1, 2, 2};
    DrawingRecorder recorder(canvas);
    painter.Paint(true);
    const auto* ambient = recorder.FindText(QStringLiteral(u"Ambient temp.= 25.0\u00B0C"));
    ASSERT_NE(ambient, nullptr) << c.flag.index;
    const int y1 = painter.OriginPixelY + c.firstRow;
    EXPECT_EQ(ambient->points.at(0), QPoint(10, y1));
    const QString text = ambient->text;
    EXPECT_EQ(painter.HitRects[kAmbientTextHit],
              (PixelRect{10, y1, 10 + canvas.TextWidth(text), y1 + canvas.TextHeight(text)}));
    const auto* soil = recorder.FindText(QStringLiteral(u"Native soil= 0.900\u00B0C-M/W"));
    if (c.secondRow == 0) {
      EXPECT_EQ(soil, nullptr);
      EXPECT_EQ(painter.HitRects[kNativeSoilTextHit], PixelRect{});
    } else {
      ASSERT_NE(soil, nullptr);
      EXPECT_EQ(soil->points.at(0), QPoint(10, painter.DrawBottom + c.secondRow));
    }
  }
}

// The prompt replaces both status texts, and ground and axes are skipped, while the cables are
// still drawn.
TEST_F(InstallationPainter, PermuteModeWritesOnlyItsPromptAndDrawsNoBackground) {
  SetFlag(general::DirectlyBuried);
  painter.StartPermuteMode();
  DrawingRecorder recorder(canvas);
  painter.Paint(true);
  EXPECT_EQ(recorder.Texts(), (std::vector<QString>{QStringLiteral("Permute cables position...")}));
  EXPECT_EQ(features.calls, (std::vector<std::string>{"cables"}));
}

TEST_F(InstallationPainter, LayersAreDrawnByTypeAndTheDrawnRowsWrittenBack) {
  SetFlag(general::MultipleDuctbanks);
  Write(painter.GeneralData, general::LayerTable,
        QVariantList{Layer(1, QStringLiteral("Bank"), layer::StandardDuctbank),
                     Layer(2, QStringLiteral("<none>"), layer::StandardDuctbank),
                     Layer(3, QStringLiteral("Fill"), layer::Backfill),
                     Layer(4, QStringLiteral("Odd bank"), layer::NonStandardDuctbank),
                     Layer(5, QStringLiteral("<none>"), layer::Backfill)});
  painter.SetLayerCount(5);
  painter.SetShowLabelGrid(true);
  painter.Paint(true);
  EXPECT_EQ(features.calls, (std::vector<std::string>{"ground", "x axis", "y axis", "ductbank 0", "ductbank 3",
                                                      "backfill 2", "label grid", "cables"}));
  const QVariantList layers = Read(painter.GeneralData, general::LayerTable);
  EXPECT_EQ(Read(layers.at(0).toList(), layer::Caption), QStringLiteral("drawn"));
  EXPECT_EQ(Read(layers.at(3).toList(), layer::Caption), QStringLiteral("drawn"));
  EXPECT_EQ(Read(layers.at(2).toList(), layer::Caption), QString());
}

TEST_F(InstallationPainter, SingleInstallationsDrawTheirOwnBoxAndCablesInAirNoGround) {
  // Both flags stay set, so one paint draws a duct bank and a backfill, each with -1 because
  // neither comes from the layer table.
  SetFlag(general::InDuctbank);
  SetFlag(general::InBackfill);
  painter.SetLayerPropertyLabels();  // layers captioned: no cables
  painter.Paint(true);
  EXPECT_EQ(features.calls, (std::vector<std::string>{"ground", "x axis", "y axis", "ductbank -1", "backfill -1"}));
  features.calls.clear();
  painter.GeneralData = GeneralRecord();
  SetFlag(general::InAir);
  painter.ClearLayerPropertyLabels();
  painter.Paint(true);
  EXPECT_EQ(features.calls, (std::vector<std::string>{"x axis", "y axis", "cables"}));
}

TEST_F(InstallationPainter, WithoutAnInstallationTypeOnlyTheFrameAndThePromptPictureAreDrawn) {
  // Written directly and not through SetFlag, so no installation type is loaded.
  Write(painter.GeneralData, general::InstallationSwitchFlag, kFlagYes);
  DrawingRecorder recorder(canvas);
  painter.Paint(false);
  EXPECT_TRUE(features.calls.empty());
  const auto pictures = recorder.OfKind(DrawKind::Draw);
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0].points.at(0), QPoint(9, 50));
  EXPECT_EQ(pictures[0].image.size(), QSize(250, 100));
  // The paint itself turns this flag off in the record, so the next paint begins from a different
  // state.
  EXPECT_EQ(Read(painter.GeneralData, general::InstallationSwitchFlag), kFlagNo);
  EXPECT_EQ(Read(painter.GeneralData, general::ExternalHeat), kFlagNo);

  // Still without a type, but now called with true and with the switch flag off: the background
  // and cables are drawn.
  painter.Paint(true);
  EXPECT_EQ(features.calls, (std::vector<std::string>{"ground", "x axis", "y axis", "cables"}));
}

TEST_F(InstallationPainter, HeatSourceIsDrawnOnlyWithDepthAndDiameter) {
  SetFlag(general::DirectlyBuried);
  SetFlag(general::ExternalHeat);
  Write(painter.GeneralData, general::XHeat, 0.5);
  Write(painter.GeneralData, general::HeatDiameter, 0.2);
  // Both passes lack either depth or diameter, and the paint must then leave the hit rectangle
  // alone; this value makes any write to it visible.
  const PixelRect earlier{1, 2, 3, 4};
  for (const auto& [depth, diameter] : {std::pair{0.0, 0.2}, std::pair{1.0, 0.0}}) {
    Write(painter.GeneralData, general::YHeat, depth);
    Write(painter.GeneralData, general::HeatDiameter, diameter);
    painter.HitRects[kHeatSourceHit] = earlier;
    DrawingRecorder recorder(canvas);
    painter.Paint(true);
    EXPECT_TRUE(recorder.OfKind(DrawKind::Ellipse).empty());
    EXPECT_EQ(painter.HitRects[kHeatSourceHit], earlier);
  }

  Write(painter.GeneralData, general::YHeat, 1.0);
  Write(painter.GeneralData, general::HeatDiameter, 0.2);
  Write(painter.GeneralData, general::HeatSourceInsulated, 1);
  Write(painter.GeneralData, general::HeatSourceInsulationDiameter, 0.4);
  DrawingRecorder recorder(canvas);
  painter.Paint(true);
  const auto discs = recorder.OfKind(DrawKind::Ellipse);
  ASSERT_EQ(discs.size(), 2u);
  // The grey insulation is drawn first because the red source would otherwise be covered by the
  // larger disc. The hit rectangle follows the outer disc, so the insulation can be clicked too.
  EXPECT_EQ(discs[0].brush.color, QColor(128, 128, 128));
  EXPECT_EQ(discs[1].brush.color, QColor(255, 0, 0));
  EXPECT_GT(discs[0].Right() - discs[0].Left(), discs[1].Right() - discs[1].Left());
  EXPECT_EQ(painter.HitRects[kHeatSourceHit],
            (PixelRect{discs[0].Left(), discs[0].Top(), discs[0].Right(), discs[0].Bottom()}));
}

TEST_F(InstallationPainter, DisabledPaintDrawsNothingAndUnwiredPartsFailLoudly) {
  SetFlag(general::DirectlyBuried);
  painter.DisablePaint();
  DrawingRecorder recorder(canvas);
  painter.Paint(true);
  EXPECT_TRUE(recorder.Operations().empty());
  painter.EnablePaint();
  // The type is loaded and painting is enabled again, so the paint reaches the service and throws
  // instead of silently leaving parts out.
  InstallationFeaturesService().Wire(nullptr);
  EXPECT_THROW(painter.Paint(true), core::ServiceNotWired);
}

TEST_F(InstallationPainter, InstallationTypeQueriesAndRequests) {
  // A lower-case "y" counts as yes just like kFlagYes.
  Write(painter.GeneralData, general::MultipleDuctbanks, QStringLiteral("y"));
  Write(painter.GeneralData, general::InAir, kFlagYes);
  painter.SetShowDimensions(true);
  painter.LoadInstallationType();
  EXPECT_TRUE(painter.IsMultipleDuctbanks());
  EXPECT_TRUE(painter.IsCablesInAir());
  // Loading the type has switched the dimensions off, although they were turned on just before.
  EXPECT_FALSE(painter.ShowDimensions);
  EXPECT_FALSE(painter.IsDirectlyBuried());

  // A directly buried installation has no ducts to reassign.
  painter.GeneralData = GeneralRecord();
  SetFlag(general::DirectlyBuried);
  painter.RequestDuctReassignment();
  EXPECT_FALSE(painter.DuctReassignRequested);

  // A non-standard duct bank is never filled.
  SetFlag(general::InDuctbank);
  // Written without reloading the type: StartDuctFilling looks at the record itself, which is why
  // the change back further down works the same way.
  Write(painter.GeneralData, general::NonStandardDuctbank, kFlagYes);
  // The explicit QVariant makes the entry one element of the list; the entry is a list itself and
  // must not take the place of the whole list.
  painter.DuctPositions = {QVariant(DuctPositionEntry(duct::Holding))};
  painter.SetDuctPositionCount(1);
  painter.StartDuctFilling(3, true);
  EXPECT_FALSE(painter.DuctFillingActive);
  EXPECT_EQ(painter.FillFromCable, 0);
  // A refused start changes nothing: neither the mode, nor the starting cable, nor the state of
  // the ducts.
  EXPECT_EQ(Read(painter.DuctPositions.at(0).toList(), duct::State), duct::Holding);

  // A standard one frees its ducts.
  Write(painter.GeneralData, general::NonStandardDuctbank, kFlagNo);
  painter.StartDuctFilling(3, true);
  EXPECT_TRUE(painter.DuctFillingActive);
  EXPECT_EQ(painter.FillFromCable, 3);
  EXPECT_EQ(Read(painter.DuctPositions.at(0).toList(), duct::State), 0);

  Write(painter.GeneralData, general::DuctbankId, QStringLiteral("DB1"));
  EXPECT_TRUE(painter.HasDuctbankPositions());
  painter.RequestDuctReassignment();
  EXPECT_TRUE(painter.DuctReassignRequested);
}

}  // namespace
}  // namespace velcor::drawing
