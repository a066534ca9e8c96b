// Selection and editors by click on a real execution window: the hit tests
// and the keys of a press, what a click on a layer, the heat source or a
// status text opens, and what a double-click opens.
#include <optional>

#include "velcor/core/variant_items.h"
#include "velcor/execwindow/cable_design_window.h"
#include "velcor/execwindow/label_editor_window.h"
#include "velcor/execwindow/tests/mouse_editing_fixture.h"

namespace velcor::execwindow {
namespace {

using testing::DrawnCable;
using testing::MouseEditingWindow;

class SelectionByClick : public MouseEditingWindow {};

TEST_F(SelectionByClick, APressHitsOnlyInkInsideTheBoxWithExactKeys) {
  SetCables({DrawnCable("T1", {100, 140, 100, 140}), DrawnCable("T2", {200, 240, 100, 140})});
  Ink(110, 110, 130, 130);
  Ink(210, 110, 230, 130);

  Press(102, 102);  // white, though inside the first box
  EXPECT_TRUE(Marked(cable::Selected).isEmpty());
  Press(120, 120, Qt::ShiftModifier);
  EXPECT_TRUE(Marked(cable::Selected).isEmpty());
  Press(120, 120, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_TRUE(Marked(cable::Selected).isEmpty());

  Press(120, 120);
  EXPECT_EQ(Marked(cable::Selected), QList<int>{0});
  Press(220, 120, Qt::ControlModifier);
  EXPECT_EQ(Marked(cable::Selected), (QList<int>{0, 1}));
  Press(220, 120);  // a plain press keeps only the cable pressed
  EXPECT_EQ(Marked(cable::Selected), QList<int>{1});

  Press(220, 120, Qt::AltModifier);
  EXPECT_EQ(Marked(cable::Beacon), QList<int>{1});
  EXPECT_EQ(form->FindBeaconCable(), kCableFieldCount);
  Press(120, 120, Qt::AltModifier);  // at most one beacon
  EXPECT_EQ(Marked(cable::Beacon), QList<int>{0});
  EXPECT_EQ(form->FindBeaconCable(), 0);
  Press(500, 300, Qt::AltModifier);  // empty ground
  EXPECT_TRUE(Marked(cable::Beacon).isEmpty());
  EXPECT_EQ(form->FindBeaconCable(), -1);
}

TEST_F(SelectionByClick, NothingIsHitBeforeTheFirstPaintOpensTheExecution) {
  TExecutionFormArguments arguments = testing::StoredExecution(1);
  arguments.IsNew = true;
  TExecutionForm unopened(nullptr, arguments);
  unopened.GeneralData = form->GeneralData;
  unopened.GeneralData[general::CableTable] = testing::CableTableOfRows({DrawnCable("T1", {0, 400, 0, 400})});
  unopened.DrawingArea->GetCanvas().Resize(400, 400);
  unopened.DrawingArea->GetCanvas().Clear(Qt::black);
  EXPECT_EQ(unopened.CableAtPoint(10, 10, true, TExecutionForm::PressKeys::Left), 0);
  unopened.NotYetOpened = false;
  EXPECT_EQ(unopened.CableAtPoint(10, 10, true, TExecutionForm::PressKeys::Left), 1);
}

TEST_F(SelectionByClick, TheBeaconButtonMarksTheFirstSelectedCableAndNoneInAStandardDuctbank) {
  SetCables({DrawnCable("T1", {0, 0, 0, 0}), DrawnCable("T2", {0, 0, 0, 0})});
  form->BeaconCableButton->click();  // nothing selected
  EXPECT_TRUE(Marked(cable::Beacon).isEmpty());
  form->SelectCable(1);
  form->DirectlyBuriedSpeedButton->setChecked(true);
  form->DrawingArea->Repaint();  // the paint after a selection offers the button for one cable
  ASSERT_TRUE(form->BeaconCableButton->isEnabled());
  form->BeaconCableButton->click();
  EXPECT_EQ(Marked(cable::Beacon), QList<int>{1});

  form->ClearBeaconCables(false);
  form->DuctbankSpeedButton->setChecked(true);
  form->GeneralData[general::NonStandardDuctbank] = kFlagNo;
  form->DrawingArea->Repaint();
  EXPECT_FALSE(form->BeaconCableButton->isEnabled());
  form->BeaconCableButton->click();
  EXPECT_TRUE(Marked(cable::Beacon).isEmpty());
  EXPECT_EQ(form->FindBeaconCable(), -1);
}

// Two layers of a multiple-layer installation: a backfill and a
// non-standard duct bank side by side.
class LayerClicks : public MouseEditingWindow {
 protected:
  LayerClicks() {
    core::SetCurrentEngineKind(core::EngineKind::Access);
    form->MultipleDuctbanksSpeedButton->setChecked(true);
    form->GeneralData[general::MultipleDuctbanks] = kFlagYes;
    QVariantList layers;
    layers.append(QVariant(Layer(1, "BF", layer::Backfill, -1.0)));
    layers.append(QVariant(Layer(2, "DB", layer::NonStandardDuctbank, 1.0)));
    form->GeneralData[general::LayerTable] = layers;
    form->SetLayerCount(2);
    dialogs.generalDataAnswer = false;
  }
  static QVariantList Layer(int number, const QString& name, int type, double x) {
    QVariantList row = EmptyLayer();
    row.resize(kLayerItemCount);
    Write(row, layer::Number, number);
    Write(row, layer::Name, name);
    Write(row, layer::Type, type);
    Write(row, layer::XCentre, x);
    Write(row, layer::YCentre, 1.0);
    Write(row, layer::Width, 1.0);
    Write(row, layer::Height, 0.5);
    Write(row, layer::Mark, 0);
    return row;
  }
  QPoint Centre(int index) {
    const drawing::PixelRect r =
        form->LayerPixelRect(execution::LayerTableOf(form->GeneralData).at(index).toList(), true);
    EXPECT_GT(r.right, r.left);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  int Mark(int index) const {
    return core::ItemAsInteger(execution::LayerItemAt(execution::LayerTableOf(form->GeneralData), index, layer::Mark));
  }
};

TEST_F(LayerClicks, ALayerOpensItsOwnDialogOnTheLayerName) {
  const QPoint backfill = Centre(0);
  Press(backfill.x(), backfill.y());
  ASSERT_EQ(dialogs.requests.size(), 1);
  EXPECT_EQ(dialogs.requests[0].InstallationType, 2);
  EXPECT_TRUE(dialogs.requests[0].LayerEdit);
  EXPECT_EQ(dialogs.requests[0].FocusField, 4);
  EXPECT_EQ(form->GetSelectedLayer(), 0);

  const QPoint ductbank = Centre(1);
  Press(ductbank.x(), ductbank.y());
  ASSERT_EQ(dialogs.requests.size(), 2);
  EXPECT_EQ(dialogs.requests[1].InstallationType, 1);
  EXPECT_EQ(dialogs.requests[1].FocusField, 4);
}

TEST_F(LayerClicks, CtrlTogglesALayerAndTheOneLeftSelectedBecomesCurrent) {
  const QPoint first = Centre(0);
  const QPoint second = Centre(1);
  Press(first.x(), first.y(), Qt::ControlModifier);
  EXPECT_EQ(Mark(0), 1);
  Press(first.x(), first.y(), Qt::ControlModifier);  // the only selected one
  EXPECT_EQ(Mark(0), 0);
  EXPECT_EQ(form->MarkedLayerCount(), 0);

  form->SelectLayer(0, false);
  form->SelectLayer(1, false);
  Press(second.x(), second.y(), Qt::ControlModifier);
  EXPECT_EQ(Mark(1), 0);
  EXPECT_EQ(form->GetSelectedLayer(), 0);
  EXPECT_EQ(core::ItemAsText(form->CurrentLayer.toList().value(layer::Name)), "BF");
  EXPECT_TRUE(dialogs.requests.isEmpty());

  Press(second.x(), second.y(), Qt::ShiftModifier);  // only this one
  EXPECT_EQ(Mark(0), 0);
  EXPECT_EQ(Mark(1), 1);
}

class ClickEditors : public MouseEditingWindow {
 protected:
  ClickEditors() {
    form->DirectlyBuriedSpeedButton->setChecked(true);
    form->HeatSourceSpeedButton->setChecked(true);
    form->HitRects[drawing::kHeatSourceHit] = {300, 300, 320, 320};
    form->HitRects[drawing::kAmbientTextHit] = {400, 50, 460, 60};
    form->HitRects[drawing::kNativeSoilTextHit] = {470, 50, 530, 60};
    form->HitRects[drawing::kRiserPoleDuctPromptHit] = {600, 50, 700, 60};
  }
};

TEST_F(ClickEditors, OnlyAPureRedHeatSourcePixelOpensTheHeatSourceDialog) {
  dialogs.heatSourceAnswer = false;
  Ink(300, 300, 309, 320, QColor(254, 0, 0));
  Ink(310, 300, 320, 320, QColor(255, 0, 0));
  Press(305, 310);
  EXPECT_EQ(dialogs.heatSourceShown, 0);
  Press(315, 310);
  EXPECT_EQ(dialogs.heatSourceShown, 1);
}

TEST_F(ClickEditors, TheStatusTextsOpenTheTypeDialogOnTheirField) {
  dialogs.generalDataAnswer = false;
  Press(410, 55);
  Press(480, 55);
  ASSERT_EQ(dialogs.requests.size(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(dialogs.requests[i].InstallationType, 3);
    EXPECT_EQ(dialogs.requests[i].FocusField, i + 1);
    EXPECT_TRUE(dialogs.requests[i].QuickEdit);
  }
  Press(410, 55, Qt::ShiftModifier);  // a click with any keys still opens it
  EXPECT_EQ(dialogs.requests.size(), 3);
}

TEST_F(ClickEditors, TheDuctDimensionsTextStoresTheDiametersOfTheFirstCableType) {
  SetCables({DrawnCable("T1", {0, 0, 0, 0})});
  form->SpecificData = {QVariant(execution::testing::Specific("T1"))};
  Press(650, 55);  // cancelled
  EXPECT_TRUE(dialogs.calls.contains("EditCableDuctDimensions T1"));
  EXPECT_FALSE(form->IsModified());

  dialogs.ductDimensions = std::make_pair(0.1, 0.12);
  Press(650, 55);
  const QVariantList entry = form->SpecificData.at(form->FindSpecificData("T1")).toList();
  EXPECT_DOUBLE_EQ(Read(entry, specific::DuctInsideDiameter), 0.1);
  EXPECT_DOUBLE_EQ(Read(entry, specific::DuctOutsideDiameter), 0.12);
  EXPECT_TRUE(form->IsModified());
}

// The two windows a double-click opens, noting what they were given.
class RecordingCableDesignWindow : public CableDesignWindow {
 public:
  RecordingCableDesignWindow() { CableDesignWindowService().Wire(this); }
  ~RecordingCableDesignWindow() override { CableDesignWindowService().Wire(nullptr); }
  void EditCableDesignData(TExecutionForm&, const QString& cableId, int cableOffset) override {
    opened.append(QStringLiteral("%1 %2").arg(cableId).arg(cableOffset));
  }
  QStringList opened;
};

class AnsweringLabelEditor : public LabelEditorWindow {
 public:
  AnsweringLabelEditor() { LabelEditorWindowService().Wire(this); }
  ~AnsweringLabelEditor() override { LabelEditorWindowService().Wire(nullptr); }
  bool EditLabel(TExecutionForm&, const QVariantList&, LabelEditorChoice& choice) override {
    if (!answer) return false;
    choice = *answer;
    return true;
  }
  std::optional<LabelEditorChoice> answer;
};

TEST_F(SelectionByClick, DoubleClicksOpenTheCableDesignWindowAndTheLabelEditor) {
  RecordingCableDesignWindow designs;
  AnsweringLabelEditor editor;
  SetCables({DrawnCable("T1", {100, 140, 100, 140}), DrawnCable("T2", {200, 240, 100, 140})});
  Ink(100, 100, 240, 140);
  DoubleClick(220, 120);
  EXPECT_EQ(designs.opened, QStringList{QStringLiteral("T2 %1").arg(kCableFieldCount)});

  // Labels over the cables' places.
  QVariantList cables = Cables();
  for (const int offset : {0, kCableFieldCount}) {
    QVariantList label = cables.at(offset + cable::Label).toList();
    Write(label, label::Drawn, 1);
    Write(label, label::ConnectedLine, 3);
    cables[offset + cable::Label] = label;
  }
  form->GeneralData[general::CableTable] = cables;
  form->Painter->LabelRects = {"100,100,140,140", "200,100,240,140"};
  editor.answer = LabelEditorChoice{7, 8, 5, true};
  DoubleClick(120, 120);
  EXPECT_EQ(designs.opened.size(), 1);
  for (const int row : {0, 1}) {
    const QVariantList label = Field(row, cable::Label).toList();
    EXPECT_EQ(Read(label, label::BackgroundColor), 7);
    EXPECT_EQ(Read(label, label::FontColor), 8);
    EXPECT_EQ(Read(label, label::ConnectedLine), 3);  // no port changes
  }
  EXPECT_TRUE(form->IsModified());

  editor.answer = LabelEditorChoice{1, 2, 5, false};
  DoubleClick(220, 120);
  EXPECT_EQ(Read(Field(1, cable::Label).toList(), label::ConnectedLine), 5);
  EXPECT_EQ(Read(Field(0, cable::Label).toList(), label::BackgroundColor), 7);
}

}  // namespace
}  // namespace velcor::execwindow
