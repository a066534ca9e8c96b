// The graph view of the transient results window: what it draws over a
// stand-in execution window, its legend, read-out and buttons.

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPrinter>
#include <cmath>

#include "platform/ui/drawing_recorder.h"
#include "platform/ui/printing.h"
#include "testing/temp_folder.h"
#include "velcor/core/current_engine.h"
#include "velcor/core/editions.h"
#include "velcor/core/program_folder.h"
#include "velcor/loads/tests/transient_form_fixture.h"
#include "velcor/loads/transient_curves.h"

namespace velcor::loads {
namespace {

using platform::ui::DrawKind;
using platform::ui::DrawingRecorder;
using platform::ui::PenStyle;
using transient_testing::Curve;

// Every test here starts with option 6 and the graph instead of the text. A DrawingRecorder is
// attached to the form's canvas before DrawGraph runs, and the helpers then pick lines and texts
// out of what it recorded by pen style or position.
class TransientGraph : public transient_testing::TransientWindow {
 protected:
  TransientGraph() {
    SetOption(6);
    host.modes.TransientTextMode = false;
  }
  // Cables of the given circuits, all "HOT" and selected, one curve each.
  void SetCircuits(const QList<int>& circuits) {
    // Each circuit number adds one cable row, so a repeated number such as {1, 1, 2, 2} gives two
    // cables in each of two circuits.
    QList<QVariantList> rows;
    for (int c : circuits) rows << execution::testing::CableRow(c, "A", "HOT", 0, 1, 500);
    host.window.SetCables(rows);
    host.references.clear();
    // Element 0 is the place of the set's header, so the curve of cable row i lands at i + 1. The
    // reference list has no such header: its entry i holds the start of row i in a flat field
    // list, i * kCableFieldCount.
    host.curves = {QVariant()};
    for (int i = 0; i < circuits.size(); ++i) {
      host.window.SetCableField(i, cable::Selected, 1);
      host.references << QString::number(i * kCableFieldCount);
      host.curves << QVariant(Curve({{0, 20}, {1, 200}, {2, 20}}));
    }
  }
  // In these drawings the dotted pen marks the temperature limit; the first test checks that each
  // dotted line lies at 105 degrees.
  bool HasDottedLine(const DrawingRecorder& recorder) const {
    for (const auto& op : recorder.OfKind(DrawKind::LineTo))
      if (op.pen.style == PenStyle::Dot) return true;
    return false;
  }
  // The texts written right of the plot (the current scale).
  QStringList CurrentScaleTexts(const DrawingRecorder& recorder) const {
    QStringList texts;
    for (const auto& op : recorder.OfKind(DrawKind::TextOut))
      if (op.Left() == form.PlotRight + 5) texts << op.text;
    return texts;
  }
  QStringList Legend() const {
    QStringList rows;
    for (int i = 0; i < form.ListBox1->count(); ++i) rows << form.ListBox1->item(i)->text();
    return rows;
  }
};

TEST_F(TransientGraph, TwoCircuitsShowNoLoadCurveOrLimitButOneCircuitDoes) {
  SetCircuits({1, 1, 2, 2});
  form.LoadCurveSpeedButton->setChecked(true);
  DrawingRecorder recorder(form.GraphCanvas());
  form.DrawGraph();
  EXPECT_FALSE(form.OneCircuitSelected);
  EXPECT_TRUE(form.LoadCurveSpeedButton->isHidden());
  EXPECT_FALSE(HasDottedLine(recorder));
  EXPECT_TRUE(CurrentScaleTexts(recorder).isEmpty());
  EXPECT_EQ(recorder.FindText("S"), nullptr) << "no AMPERES title";
  EXPECT_TRUE(host.asked.isEmpty());
  // Ticks on the right edge run 10 pixels into the plot. Ten steps with both ends make 11, and
  // they are expected even though the current scale has no texts.
  int rightTicks = 0;
  for (const auto& op : recorder.OfKind(DrawKind::LineTo))
    if (op.points.at(0).x() == form.PlotRight && op.points.at(1).x() == form.PlotRight - 10) ++rightTicks;
  EXPECT_EQ(rightTicks, 11);
  EXPECT_EQ(Legend().size(), 4);

  // Deselecting rows 2 and 3 removes both cables of circuit 2. The two rows left belong to circuit
  // 1, so the legend has two entries but only one circuit is selected.
  for (int i : {2, 3}) host.window.SetCableField(i, cable::Selected, 0);
  // The recorder keeps collecting until it is cleared, so the operations of the first drawing
  // would otherwise be searched together with those of the second.
  recorder.Clear();
  form.LoadCurveSpeedButton->setChecked(false);
  form.DrawGraph();
  EXPECT_TRUE(form.OneCircuitSelected);
  EXPECT_FALSE(form.LoadCurveSpeedButton->isHidden());
  ASSERT_TRUE(HasDottedLine(recorder));
  for (const auto& op : recorder.OfKind(DrawKind::LineTo)) {
    if (op.pen.style == PenStyle::Dot) {
      EXPECT_EQ(op.points.at(0).y(), form.YToPixel(105));
    }
  }
  const auto* limit = recorder.FindText("------ Emergency Temp: 105 deg.");
  ASSERT_NE(limit, nullptr);
  // The limit text stands on the bottom edge of the form: its top plus its height equals the
  // form's height.
  EXPECT_EQ(limit->Top() + form.GraphCanvas().TextHeight(limit->text), form.height());
  // The value axis starts 5 degrees or more under the lowest temperature below the limit.
  EXPECT_LE(form.PixelToY(form.PlotBottom), 15.0);
  EXPECT_EQ(Legend(), (QStringList{"HOT        1  A", "HOT        1  A"}));
}

TEST_F(TransientGraph, TicksReadRoundValuesAndTheTimeAxisNamesItsUnit) {
  SetCircuits({1, 2});
  // The time range reaches 271.2. Five steps of 50 would end at 250, so the expected step is the
  // next round one, 60, which ends at 300.
  host.curves = {QVariant(), Curve({{0, 41.3}, {271.2, 97.6}}), Curve({{0, 40}, {100, 60}})};
  form.resize(800, 500);
  DrawingRecorder recorder(form.GraphCanvas());
  form.DrawGraph();
  QList<double> times, values;
  // Axis labels are told apart by position alone: times start exactly 5 pixels under the plot,
  // values start left of it. Titles drop out because they do not parse as numbers.
  for (const auto& op : recorder.OfKind(DrawKind::TextOut)) {
    bool number = false;
    const double value = op.text.toDouble(&number);
    if (!number) continue;
    if (op.Top() == form.PlotBottom + 5)
      times << value;
    else if (op.Left() < form.PlotLeft)
      values << value;
  }
  EXPECT_EQ(times, (QList<double>{0, 60, 120, 180, 240, 300}));
  ASSERT_EQ(values.size(), 11);
  // The value labels are recorded from the top down, so the first is the highest. The scale must
  // enclose both the hottest point, 97.6, and the coolest, 40.
  EXPECT_GE(values.front(), 97.6);
  EXPECT_LE(values.back(), 40.0);
  const double step = values.at(0) - values.at(1);
  // A remainder of zero shows that each label is a whole multiple of the step, not merely that the
  // labels are evenly spaced.
  for (double v : values) EXPECT_DOUBLE_EQ(std::fmod(v, step), 0.0) << v;
  EXPECT_NE(recorder.FindText("TIME (hours)"), nullptr);
}

TEST(RoundScale, StepsAreRoundAndCoverTheRange) {
  // For 42.3 to 98 in ten steps the bare step is 5.57. A step of 6 starts at 42 and ends at 102,
  // so it is the first that fits. For -3.5 to 1.2 in five steps, a step of 1 gives -4 to 1 and
  // falls short, so 2 is taken and gives -4 to 6. The empty range 7 to 7 comes back as it is.
  struct Case {
    double low, high;
    int ticks;
    double wantLow, wantHigh;
  } cases[] = {{0, 24, 5, 0, 25}, {15, 200, 10, 0, 200}, {42.3, 98, 10, 42, 102}, {0, 272, 5, 0, 300},
               {-3.5, 1.2, 5, -4, 6}, {7, 7, 10, 7, 7}};
  for (const Case& c : cases) {
    const ScaleRange r = RoundScale(c.low, c.high, c.ticks);
    EXPECT_DOUBLE_EQ(r.low, c.wantLow) << c.low << ".." << c.high;
    EXPECT_DOUBLE_EQ(r.high, c.wantHigh) << c.low << ".." << c.high;
  }
}

TEST_F(TransientGraph, TheLegendHeadingsStandOverTheLegendNotAcrossThePlot) {
  SetCircuits({1});
  form.resize(800, 500);
  // Qt holds back the resize event of a hidden widget until it is shown, so the handler is called
  // directly and the layout does not depend on the window being visible.
  form.FormResize();
  for (QLabel* heading : {form.HeadingLabel1, form.HeadingLabel2}) {
    EXPECT_EQ(heading->x(), form.ListBox1->x());
    EXPECT_LE(heading->geometry().bottom(), form.PlotTop);
    EXPECT_GT(heading->x(), form.PlotRight);
    EXPECT_LE(QFontMetrics(heading->font()).horizontalAdvance(heading->text()), form.ListBox1->width())
        << "the whole heading over the legend";
  }
  EXPECT_LT(form.HeadingLabel1->y(), form.HeadingLabel2->y());
}

TEST_F(TransientGraph, ATrefoilEntryListsThreePhasesAndFeederIdsWhenAsked) {
  SetCircuits({3});
  host.window.SetCableField(0, cable::FeederId, "F-17");
  // All three curves point at cable row 0. Curves that share a cable are listed as its phases A, B
  // and C in the order of the set.
  host.references = {"0", "0", "0"};
  host.curves << QVariant(Curve({{0, 30}, {2, 40}})) << QVariant(Curve({{0, 35}, {2, 45}}));
  form.DrawGraph();
  EXPECT_EQ(Legend(), (QStringList{"HOT        3  A", "HOT        3  B", "HOT        3  C"}));
  ASSERT_EQ(form.ListBoxPrint->count(), 3);
  // The print list puts the curve number before the legend text, and the index list holds that
  // number alone. Row i stands for curve i + 1 in both.
  EXPECT_EQ(form.ListBoxPrint->item(2)->text(), "3  HOT        3  C");
  EXPECT_EQ(form.CurveIndexListBox->item(1)->text(), "2");
  EXPECT_EQ(form.HeadingLabel1->text(), form.HeadingLabel1->toolTip());

  // With feeders asked for, the feeder id takes the place of the cable's own text in the first
  // column. The column stays 11 characters wide: "F-17" is followed by seven blanks where "HOT"
  // had eight.
  host.feeders = true;
  form.DrawGraph();
  EXPECT_EQ(Legend().front(), "F-17       3  A");
  EXPECT_EQ(form.HeadingLabel1->text(), form.FeederLabel1->text());
  EXPECT_TRUE(form.HeadingLabel1->text().contains("Feeder"));
}

TEST_F(TransientGraph, TheNetworkEditionHeadsTheGraphWithTheCircuitsNetworkFeederAndLoad) {
  SetCircuits({1});
  host.window.SetCableField(0, cable::FeederId, "F-17");
  host.window.SetCableField(0, cable::NetworkId, "N3");
  host.window.SetCableField(0, cable::LoadAssignment, QVariantList{"L1", 1, 1.0, 0.0});
  // The engine kind is shared by the whole process. It is put back straight after the drawing,
  // because a failing ASSERT below leaves the test at once and would pass Oracle on to the tests
  // that follow.
  const core::EngineKind engine = core::CurrentEngineKind();
  core::SetCurrentEngineKind(core::EngineKind::Oracle);
  DrawingRecorder recorder(form.GraphCanvas());
  form.DrawGraph();
  core::SetCurrentEngineKind(engine);
  const auto* network = recorder.FindText("Network: Study North");
  const auto* feeder = recorder.FindText("Feeder : F-17  from net N3");
  const auto* section = recorder.FindText("Section: Section 7");
  const auto* load = recorder.FindText("Load curve: Summer peak");
  const auto* limit = recorder.FindText("Emergency Temp: 105 deg.");
  for (const auto* op : {network, feeder, section, load, limit}) ASSERT_NE(op, nullptr);
  EXPECT_EQ(network->font.name, "Arial");
  // The heading has three lines: network and limit on the first, feeder and load curve on the
  // second, section on the third, all of them above the plot.
  EXPECT_EQ(network->Top(), limit->Top());
  EXPECT_LT(network->Top(), feeder->Top());
  EXPECT_LT(feeder->Top(), section->Top());
  EXPECT_LT(section->Top(), form.PlotTop);
  EXPECT_EQ(load->Top(), feeder->Top());
  EXPECT_EQ(recorder.FindText("------ Emergency Temp: 105 deg."), nullptr);
  // The heading is written in Arial, so this checks that the drawing leaves the canvas with its
  // usual font.
  EXPECT_EQ(form.GraphCanvas().Font().name, "Small Fonts");
  // Local databases leave 3 % of the height over the plot, the network edition 8 %, or 16 % beside
  // the installation data window.
  const int tools = form.Panel3->height();
  // The expected tops fit a height of 480: 3, 8 and 16 % are 14.4, 38.4 and 76.8, rounded to 14,
  // 38 and 77. The tool panel's height comes on top. The XBase case has the installation data
  // window open to show that it makes no difference there.
  for (const auto& [kind, installationData, top] :
       {std::tuple{core::EngineKind::XBase, true, 14}, std::tuple{core::EngineKind::Oracle, false, 38},
        std::tuple{core::EngineKind::Oracle, true, 77}}) {
    core::SetCurrentEngineKind(kind);
    host.installationData = installationData;
    form.ComputePlotRectangle();
    EXPECT_EQ(form.PlotTop, top + tools) << int(kind) << installationData;
  }
  core::SetCurrentEngineKind(engine);
}

TEST_F(TransientGraph, TheReadOutShowsValuesOnlyInsideThePlot) {
  SetCircuits({1});
  form.DrawGraph();
  const int middle = (form.PlotTop + form.PlotBottom) / 2;
  // The plot's border does not count as inside: a position exactly on the left edge, or on the top
  // edge further down, empties the read-out.
  form.FormMouseMove(form.PlotLeft, middle);
  EXPECT_EQ(host.coordinates, "");
  form.FormMouseMove(form.PlotLeft + 1, middle);
  EXPECT_EQ(host.coordinates,
            QString::number(form.PixelToX(form.PlotLeft + 1), 'f', 2) + "," + QString::number(form.PixelToY(middle), 'f', 2));
  // The curve spans 2 hours, so the first pixel inside the plot reads about a hundredth of an
  // hour.
  EXPECT_TRUE(host.coordinates.startsWith("0.01,")) << host.coordinates.toStdString();
  form.FormMouseMove(form.PlotLeft + 1, form.PlotTop);
  EXPECT_EQ(host.coordinates, "");
}

// Sets up the conditions for clock times: network edition, a program folder with the file
// TAVORO.OK, and an event at 20:00. The file is empty, so its contents play no part.
class ClockGraph : public TransientGraph {
 protected:
  ClockGraph() {
    folder.Write("TAVORO.OK", "");
    core::SetProgramFolder(QString::fromStdString(folder.Path().string()) + "/");
    core::SetNetworkEdition(true);
    host.eventHour = 20;
    host.eventTime = "20:00";
  }
  // Edition and program folder are process-wide, so they are put back for later tests. The edition
  // is switched off, not returned to a remembered value.
  ~ClockGraph() override {
    core::SetNetworkEdition(false);
    core::SetProgramFolder(savedFolder);
  }
  velcor::testing::TempFolder folder;
  // This initializer runs before the constructor body, so it catches the folder that was set
  // before SetProgramFolder replaces it. An assignment after that call would save the temporary
  // path instead.
  QString savedFolder = core::ProgramFolder();
};

TEST_F(ClockGraph, TicksAndReadOutShowClockTimesFromTheEventHour) {
  SetCircuits({1});
  host.curves = {QVariant(), Curve({{0, 20}, {24, 60}})};
  DrawingRecorder recorder(form.GraphCanvas());
  form.DrawGraph();
  QStringList ticks;
  for (const auto& op : recorder.OfKind(DrawKind::TextOut))
    if (op.Top() == form.PlotBottom + 5) ticks << op.text;
  // The 24 hours stay undivided by round numbers here: five steps of 4.8 hours, or 4:48, lead from
  // 20:00 past midnight to 0:48 and back to 20:00.
  EXPECT_EQ(ticks, (QStringList{"20:00", "0:48", "5:36", "10:24", "15:12", "20:00"}));

  form.FormMouseMove(form.PlotLeft + 1, (form.PlotTop + form.PlotBottom) / 2);
  EXPECT_TRUE(host.coordinates.startsWith("20:04 pm,")) << host.coordinates.toStdString();
  // Five hours after 20:00 is 1:00. The time is rounded to a pixel first and may read a little
  // before the hour, so both 0: and 1: are accepted.
  form.FormMouseMove(form.XToPixel(5), (form.PlotTop + form.PlotBottom) / 2);
  EXPECT_TRUE(host.coordinates.contains(" am,")) << host.coordinates.toStdString();
  EXPECT_TRUE(host.coordinates.startsWith("0:") || host.coordinates.startsWith("1:")) << host.coordinates.toStdString();
}

TEST_F(TransientGraph, TheCurrentScaleEndsAtZeroAndTheLoadCurveIsAskedFor) {
  SetCircuits({1});
  host.window.SetCableField(0, cable::Results, QVariantList{3.3});
  host.window.SetCableField(0, cable::LoadAssignment, QVariantList{"L1", 1, 1.0, 0.0});
  CurvePortion portion;
  portion.T[0] = 24;
  portion.I[0] = 1;
  host.portions = {portion};
  form.LoadCurveSpeedButton->setChecked(true);
  DrawingRecorder recorder(form.GraphCanvas());
  form.DrawGraph();
  const QStringList scale = CurrentScaleTexts(recorder);
  ASSERT_EQ(scale.size(), 11);
  EXPECT_EQ(scale.front(), "3.3");
  // The top label equals the cable's result, 3.3, and ten steps lead down to zero. The comparison
  // is on text, so a last label of "-0.0" would fail.
  EXPECT_EQ(scale.back(), "0.0");
  EXPECT_EQ(host.asked, QStringList{"load L1"});
  EXPECT_NE(recorder.FindText("S"), nullptr) << "AMPERES title";
}

TEST_F(TransientGraph, ADoubleClickedLegendRowTakesTheChosenColour) {
  SetCircuits({1, 1});
  form.DrawGraph();
  QColor offered;
  // Replacing ChooseColour keeps a colour dialog from opening. The function receives the row's
  // present colour and returns the new one, or an empty optional for a cancelled choice.
  form.ChooseColour = [&offered](const QColor& current) {
    offered = current;
    return std::optional<QColor>(QColor(10, 20, 30));
  };
  form.ListBox1->setCurrentRow(1);
  form.ListBox1DblClick();
  // A Windows colour value keeps red in its lowest byte, so 255 is pure red.
  EXPECT_EQ(offered, platform::ui::ColorFromWindowsValue(255));
  // Legend row 1 is curve 2 of the set, since element 0 is the header. Curve 1 must keep its
  // colour.
  EXPECT_EQ(host.curves.at(2).toList().at(kCurveColour).toUInt(), platform::ui::WindowsValueFromColor(QColor(10, 20, 30)));
  EXPECT_EQ(host.curves.at(1).toList().at(kCurveColour).toInt(), 255);
  form.DrawGraph();
  // The row shows its swatch two pixels in from its corner.
  const QRect row = form.ListBox1->visualItemRect(form.ListBox1->item(1));
  QImage image(row.size(), QImage::Format_RGB32);
  QPainter painter(&image);
  form.ListBox1DrawItem(painter, 1, QRect(QPoint(0, 0), row.size()), false);
  painter.end();
  EXPECT_EQ(image.pixelColor(2 + 7, 2 + 5), QColor(10, 20, 30));

  form.ChooseColour = [](const QColor&) { return std::optional<QColor>(); };
  form.ListBox1->setCurrentRow(0);
  form.ListBox1DblClick();
  EXPECT_EQ(host.curves.at(1).toList().at(kCurveColour).toInt(), 255);
}

TEST_F(TransientGraph, TheHeatSourceViewKeepsTheCurvesAndGivesThemBack) {
  SetCircuits({1});
  SetGeneral(general::HeatSourceId, "HS1");
  CurvePortion portion;
  portion.T[0] = 24;
  portion.I[0] = 250;
  host.portions = {portion};
  form.DrawGraph();
  const QVariantList before = host.curves;
  form.HeatSourceSpeedButton->setChecked(true);
  // In Qt, setChecked does not emit clicked, so the button's handler is called by hand after the
  // state is set.
  form.HeatSourceSpeedButtonClick();
  EXPECT_EQ(form.SavedTransientCurves, before);
  // The header keeps the time range 0 to 2 of the cable's curve, while its value range now runs
  // from 0 to the 250 of the portion.
  EXPECT_EQ(host.curves.front().toList(), (QVariantList{0.0, 2.0, 0.0, 250.0}));

  // A heat source in W/m replaces the temperature curves.
  host.heatInWatts = true;
  DrawingRecorder recorder(form.GraphCanvas());
  form.DrawGraph();
  EXPECT_TRUE(form.HeatInWattsPerMetre);
  EXPECT_EQ(form.ListBox1->count(), 0);
  EXPECT_NE(recorder.FindText("/"), nullptr) << "HEAT W/M title";
  EXPECT_TRUE(host.asked.contains("heat HS1"));

  form.LoadCurveSpeedButton->setChecked(true);
  // Choosing the load curve releases the heat source button and brings back the saved set, even
  // after a drawing in watts per metre has come in between.
  form.LoadCurveSpeedButtonClick();
  EXPECT_FALSE(form.HeatSourceSpeedButton->isChecked());
  EXPECT_EQ(host.curves, before);
}

TEST_F(TransientGraph, PrintingNumbersTheCurvesAndRestoresTheControls) {
  SetCircuits({1});
  QList<QPointF> points;
  for (int i = 0; i < 16; ++i) points << QPointF(i, 50 + i);
  host.curves = {QVariant(), Curve(points)};
  velcor::testing::TempFolder folder;
  // Printing goes to a PDF in a temporary folder and the print dialog is answered by a function,
  // so the test needs neither a printer nor a user.
  platform::ui::SharedPrinter().setOutputFormat(QPrinter::PdfFormat);
  platform::ui::SharedPrinter().setOutputFileName(QString::fromStdString((folder / "graph.pdf").string()));
  platform::ui::SetPrintDialogAnswerer([](platform::ui::PrintDialogKind, QPrinter&) { return true; });
  form.FormShow();
  const bool loadButtonHidden = form.LoadCurveSpeedButton->isHidden();
  DrawingRecorder recorder(form.GraphCanvas());
  form.SpeedButton1Click();
  // The answerer is shared by the process, so it is removed as soon as printing is done.
  platform::ui::SetPrintDialogAnswerer({});
  std::vector<int> numbered;
  for (const auto& op : recorder.OfKind(DrawKind::TextOut))
    if (op.text == "1" && op.Left() >= form.PlotLeft) numbered.push_back(op.Left());
  // Along the 16 points the curve's number stands at point 0, at point 4 and then at every fifth
  // point: 9 and 14. The filter on the left edge keeps out labels of the value axis.
  EXPECT_EQ(numbered, (std::vector<int>{form.XToPixel(0), form.XToPixel(4), form.XToPixel(9), form.XToPixel(14)}));
  EXPECT_FALSE(form.PrintingGraph);
  EXPECT_EQ(form.LoadCurveSpeedButton->isHidden(), loadButtonHidden);
  EXPECT_TRUE(form.ListBoxPrint->isHidden());
  EXPECT_FALSE(form.ListBox1->isHidden());
}

TEST_F(TransientGraph, AVeryLowWindowStillDraws) {
  SetCircuits({1});
  // A height of 40 pixels leaves hardly any room for the plot. The test is that scaling and
  // drawing still come to an end and write a title letter.
  form.resize(300, 40);
  DrawingRecorder recorder(form.GraphCanvas());
  form.DrawGraph();
  EXPECT_NE(recorder.FindText("T"), nullptr);
}

}  // namespace
}  // namespace velcor::loads
