// What the pointer tells the user over a real execution window: the world
// position and hints in the main window, the hand over what a click edits,
// and the tips painted on the canvas, which give back the pixels they cover.
#include <QLabel>

#include "platform/ui/drawing_recorder.h"
#include "platform/ui/string_table.h"
#include "velcor/core/data/tests/start_folders.h"
#include "velcor/core/ui/tests/main_window_run.h"
#include "velcor/core/variant_items.h"
#include "velcor/execwindow/cable_tip.h"
#include "velcor/execwindow/tests/mouse_editing_fixture.h"
#include "velcor/execwindow/tests/placement_windows_stand_in.h"

namespace velcor::execwindow {
namespace {

using platform::ui::StringTable;
using testing::DrawnCable;

class HoverFeedback : public testing::MouseEditingWindow {
 protected:
  HoverFeedback() {
    form->DirectlyBuriedSpeedButton->setChecked(true);
    form->HitRects[drawing::kAmbientTextHit] = {400, 50, 460, 60};
    form->HitRects[drawing::kHeatSourceHit] = {300, 300, 320, 320};
  }
  QString Hint() const { return run.form->MsgPanel->text(); }
  QString Coordinates() const { return run.form->CoordPanel->text(); }
  Qt::CursorShape Cursor() const { return form->DrawingArea->cursor().shape(); }
  QImage Pixels() const { return form->DrawingArea->GetCanvas().Image(); }
  // Cable row 0 with a label drawn over the box left, right, top, bottom.
  void LabelledCable(QList<int> box, bool selected) {
    QVariantList row = DrawnCable("T1", {100, 140, 100, 140});
    QVariantList label = row.at(cable::Label).toList();
    Write(label, label::Drawn, 1);
    Write(label, label::Chosen, selected ? 1 : 0);
    row[cable::Label] = label;
    SetCables({row});
    form->Painter->LabelRects = {QStringLiteral("%1,%2,%3,%4").arg(box[0]).arg(box[2]).arg(box[1]).arg(box[3])};
    Ink(box[0], box[2], box[1], box[3]);
  }

  core::StartFolders folders;
  core::MainWindowRun run;
};

TEST_F(HoverFeedback, CoordinatesHintAndHandFollowThePointer) {
  Move(200, 200);
  EXPECT_EQ(Coordinates(),
            QString::asprintf("%.2f, %.2f", form->ScreenToWorldX(200), form->ScreenToWorldY(200)));
  Move(form->GetDrawWidth() + 1, 200);
  EXPECT_TRUE(Coordinates().isEmpty());

  Move(420, 55);
  EXPECT_EQ(Hint(), StringTable::Text(1001));
  EXPECT_EQ(Cursor(), Qt::PointingHandCursor);
  Move(200, 200);
  EXPECT_TRUE(Hint().isEmpty());
  EXPECT_EQ(Cursor(), Qt::ArrowCursor);
  form->ViewLabelGridItem->setChecked(true);
  Move(420, 55);
  EXPECT_TRUE(Hint().isEmpty());
}

TEST_F(HoverFeedback, LabelsAnswerOnlyWhileResultsAreShown) {
  LabelledCable({500, 560, 200, 220}, false);
  form->SB_Kest->setEnabled(false);
  Move(530, 210);
  EXPECT_NE(Hint(), StringTable::Text(1448));

  form->SB_Kest->setEnabled(true);
  Move(530, 210);
  EXPECT_EQ(Hint(), StringTable::Text(1448));
  EXPECT_EQ(Cursor(), Qt::PointingHandCursor);
  Move(650, 400);
  EXPECT_TRUE(Hint().isEmpty());

  LabelledCable({500, 560, 200, 220}, true);
  Move(530, 210);
  EXPECT_EQ(Hint(), StringTable::Text(1449));
}

struct TipCase {
  const char* feeder;
  bool results;
  const char* line2;
};

TEST_F(HoverFeedback, CableTipNamesTheCableAndItsResultsAndLeavesNoTrace) {
  QVariantList design = execution::testing::Design(QStringLiteral("T1"));
  Write(design, design::CabTitle, QStringLiteral("Copper 500"));
  form->CableDesigns = {QVariant(design)};
  const TipCase cases[] = {
      {"F12", true, "Feeder Id: F12, 1, A"},
      {"  ", false, "Feeder Id: <unknown>, 1, A"},
  };
  for (const TipCase& c : cases) {
    QVariantList row = DrawnCable("T1", {100, 140, 100, 140});
    row[cable::FeederId] = QString::fromLatin1(c.feeder);
    row[cable::Results] = QVariantList{412.34, 90.0};
    SetCables({row});
    form->SetHottestTemperature(90.0f);
    form->SB_Kest->setEnabled(c.results);
    Move(600, 400);
    Ink(110, 110, 130, 130);
    const QImage before = Pixels();
    platform::ui::DrawingRecorder recorder(form->DrawingArea->GetCanvas());
    Move(120, 120);
    EXPECT_EQ(Cursor(), Qt::PointingHandCursor);
    EXPECT_EQ(Hint(), StringTable::Text(c.results ? 1003 : 1002));
    EXPECT_TRUE(recorder.FindText(QString::fromLatin1(c.line2))) << recorder.Describe().toStdString();
    EXPECT_TRUE(recorder.FindText(QStringLiteral("(T1) Copper 500")));
    const auto boxes = recorder.OfKind(platform::ui::DrawKind::RoundRect);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.front().Bottom() - boxes.front().Top(), c.results ? 130 : 100);
    EXPECT_EQ(recorder.FindText(QStringLiteral("Temp.: 90.0 (hottest)")) != nullptr, c.results);
    EXPECT_EQ(recorder.FindText(QStringLiteral("Ampacity: 412.3")) != nullptr, c.results);
    EXPECT_NE(Pixels(), before);
    Move(600, 400);
    EXPECT_EQ(Pixels(), before);
  }
  // With the cable monitor off only the hand tells.
  form->ViewCableMonitor->setChecked(false);
  const QImage before = Pixels();
  Move(120, 120);
  EXPECT_EQ(Cursor(), Qt::PointingHandCursor);
  EXPECT_EQ(Pixels(), before);
}

TEST(CableTipResults, ThePhaseUnderThePointerOrTheHottestOfTheDuct) {
  const auto phase = [](double amp, double temp) { return QVariant(QVariantList{amp, temp}); };
  QVariantList results{100.0, 70.0};
  results.resize(18);
  results[results::PhaseB] = phase(200.0, 80.0);
  results[results::PhaseC] = phase(300.0, 60.0);
  results[15] = phase(0.0, 85.0);
  results[16] = phase(0.0, 95.0);
  results[17] = phase(0.0, 50.0);
  // A group of diameter 2 centred on (10, 5); depth grows downwards.
  const CablePointer left{9.5, 5.5, 10, 5, 2};
  const CablePointer right{10.5, 5.5, 10, 5, 2};
  const CablePointer top{10.2, 4.0, 10, 5, 2};
  struct Case {
    int arrangement;
    CablePointer pointer;
    float temperature;
    float ampacity;
  };
  const Case cases[] = {
      {1, left, 70, 100}, {1, right, 80, 200}, {1, top, 60, 300}, {2, left, 80, 100},
      {3, right, 70, 100}, {4, left, 85, 100}, {6, left, 95, 100},
  };
  for (const Case& c : cases) {
    const CableTipValues v = CableTipResults(results, c.arrangement, c.pointer);
    EXPECT_EQ(v.temperature, c.temperature) << c.arrangement;
    EXPECT_EQ(v.ampacity, c.ampacity) << c.arrangement;
  }
  // Without phase results a group shows its own values wherever the pointer is.
  EXPECT_EQ(CableTipResults({100.0, 70.0}, 1, right).temperature, 70.0f);
}

TEST_F(HoverFeedback, HeatSourceTipShowsItsValueAndGoesWithoutTrace) {
  form->HeatSourceSpeedButton->setChecked(true);
  Ink(300, 300, 320, 320, QColor(255, 0, 0));
  // The four kinds as the heat-source dialog stores them: only the chosen one is "Y".
  struct Case {
    TextItem chosen;
    double value;
    const char* text;
  };
  const Case cases[] = {
      {general::HeatGeneratedNoBackfill, 25.0, "Heat source: 25.00 W/M"},
      {general::HeatGeneratedInBackfill, 30.0, "Heat source: 30.00 W/M"},
      {general::SurfaceTemperatureNoBackfill, 60.0, "Heat source: 60.0 C"},
      {general::SurfaceTemperatureInBackfill, 65.0, "Heat source: 65.0 C"},
  };
  for (const Case& c : cases) {
    for (const TextItem kind : {general::SurfaceTemperatureNoBackfill, general::HeatGeneratedNoBackfill,
                                general::SurfaceTemperatureInBackfill, general::HeatGeneratedInBackfill})
      Write(form->GeneralData, kind, kind.index == c.chosen.index ? kFlagYes : kFlagNo);
    Write(form->GeneralData, general::HeatTemp, c.value);
    const QImage before = Pixels();
    platform::ui::DrawingRecorder recorder(form->DrawingArea->GetCanvas());
    Move(310, 310);
    EXPECT_TRUE(recorder.FindText(QString::fromLatin1(c.text))) << recorder.Describe().toStdString();
    EXPECT_EQ(Hint(), StringTable::Text(1001));
    Move(600, 400);
    EXPECT_EQ(Pixels(), before);
  }
}

class LayerTips : public HoverFeedback {
 protected:
  LayerTips() {
    form->DirectlyBuriedSpeedButton->setChecked(false);
    form->MultipleDuctbanksSpeedButton->setChecked(true);
    form->GeneralData[general::MultipleDuctbanks] = kFlagYes;
    QVariantList row = EmptyLayer();
    row.resize(kLayerItemCount);
    Write(row, layer::Number, 1);
    Write(row, layer::Name, QStringLiteral("BF"));
    Write(row, layer::Type, layer::Backfill);
    Write(row, layer::YCentre, 1.0);
    Write(row, layer::Width, 1.0);
    Write(row, layer::Height, 0.5);
    Write(row, layer::Resistivity, 1.2);
    form->GeneralData[general::LayerTable] = QVariantList{QVariant(row)};
    form->SetLayerCount(1);
  }
  QPoint Centre() {
    const drawing::PixelRect r =
        form->LayerPixelRect(execution::LayerTableOf(form->GeneralData).at(0).toList(), false);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
};

TEST_F(LayerTips, ABackfillLayerTipHasFiveLinesOrFourWithDimensionsShown) {
  for (const bool dimensions : {false, true}) {
    form->ViewDimensionsItem->setChecked(dimensions);
    Move(5, form->GetDrawBottom() - 2);
    const QImage before = Pixels();
    platform::ui::DrawingRecorder recorder(form->DrawingArea->GetCanvas());
    Move(Centre().x(), Centre().y());
    EXPECT_EQ(Hint(), StringTable::Text(1396));
    const std::vector<QString> texts = recorder.Texts();
    ASSERT_EQ(texts.size(), dimensions ? 4u : 5u) << recorder.Describe().toStdString();
    EXPECT_EQ(texts.at(2), "Type: Backfill");
    EXPECT_TRUE(texts.at(3).startsWith("R: ") && texts.at(3).endsWith("°C-M/W")) << texts.at(3).toStdString();
    if (!dimensions) {
      EXPECT_TRUE(texts.at(4).startsWith("Width: ")) << texts.at(4).toStdString();
    }
    recorder.Clear();
    Move(Centre().x() + 1, Centre().y());  // same layer: not drawn again
    EXPECT_TRUE(recorder.Texts().empty());
    Move(5, form->GetDrawBottom() - 2);
    EXPECT_EQ(Pixels(), before);
  }
}

TEST_F(LayerTips, WithTheBackfillSelectorShownAFreeAreaTellsItsNumber) {
  testing::TestPlacementWindows windows;
  windows.backfill.newBackfill = true;
  windows.backfill.listed = 1;
  neighbours.companions.backfillSelectorVisible = true;
  form->FreeAreas = {QVariant(QVariantList{10, 10, 50, 50, 0, 0, 0, 0}),
                     QVariant(QVariantList{60, 10, 90, 50, 0, 0, 0, 0})};
  Move(70, 20);
  EXPECT_EQ(Hint(), StringTable::Text(1410));
  EXPECT_EQ(windows.backfill.listTag, 1);
  EXPECT_EQ(Cursor(), Qt::PointingHandCursor);
  Press(70, 20);  // and the click chooses it
  EXPECT_EQ(windows.backfill.chosenArea, 1);
  Move(Centre().x(), Centre().y());  // the selector takes the layers' place
  EXPECT_EQ(windows.backfill.listTag, -1);
  EXPECT_NE(Hint(), StringTable::Text(1396));
  windows.backfill.newBackfill = false;
  Move(70, 20);
  EXPECT_EQ(windows.backfill.listTag, -1);
}

}  // namespace
}  // namespace velcor::execwindow
