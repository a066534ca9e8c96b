// The backfill selector beside an execution window: the free areas it lists,
// the coordinate check on the message panel, what Apply stores, and the
// refusals when no free area is left.
#include "velcor/dialogs/backfill_selector_form.h"

#include <gtest/gtest.h>

#include <QKeyEvent>

#include "velcor/dialogs/ductbank_lib_selector_form.h"
#include "velcor/drawing/drawing_colours.h"
#include "velcor/dialogs/tests/installation_data_fixture.h"

namespace velcor::dialogs::testing {
namespace {

// Stands in for the surroundings of the duct bank selector. It keeps just the latest panel text,
// so an empty string means that the last message cleared the panel or that none came.
class PanelOnly : public DuctbankSelectorNeighbours {
 public:
  QList<tables::DuctbankTitleRow> LibraryInTitleOrder() override { return {}; }
  bool LocateLibraryDuctbank(const QString&, QVariantList&) override { return false; }
  void ShowPanelMessage(const QString& text) override { panel = text; }
  void PlaceBesideDrawing(QWidget&, execwindow::TExecutionForm&) override {}
  void RestoreWindowPlacement(execwindow::TExecutionForm&) override {}
  QString panel;
};

// Starts as true, so a false value proves that the selector switched the commands off.
struct StudyCommands : BackfillSelectorNeighbours {
  void SetStudyCommandsEnabled(bool on) override { enabled = on; }
  void PlaceBesideDrawing(QWidget&, execwindow::TExecutionForm&) override {}
  bool enabled = true;
};

// A layer record with number, name, type and colour code 0 alone. The position and size items stay
// unset, which is how the tests describe a backfill not yet placed.
QVariantList BackfillLayer(int number, const QString& name) {
  QVariantList entry(kLayerItemCount);
  Write(entry, layer::Number, number);
  Write(entry, layer::Name, name);
  Write(entry, layer::Type, layer::Backfill);
  Write(entry, layer::Color, 0);
  return entry;
}

// Pixels left, top, right, bottom, then selected, layer, border codes.
QVariantList FreeArea(int left, int top, int right, int bottom, int horizontal, int vertical) {
  return {left, top, right, bottom, 0, -1, horizontal, vertical};
}

class BackfillSelectorTest : public ::testing::Test {
 protected:
  // The drawing is set to 400 by 300 pixels from the origin, so the pixel values in the tests can
  // be read directly: x = 400 is the right border and y = 300 the bottom one. Painting is switched
  // off first.
  BackfillSelectorTest() : window(execwindow::testing::OpenNewExecution()) {
    DuctbankSelectorNeighboursService().Wire(&outside);
    BackfillSelectorNeighboursService().Wire(&main);
    window->DisablePaint();
    window->DrawLeft = 0;
    window->DrawTop = 0;
    window->DrawWidth = 400;
    window->DrawHeight = 300;
    // The explicit QVariant keeps the record as one element of the table; a bare list in the
    // braces could be taken as the table itself.
    window->GeneralData[general::LayerTable] = QVariantList{QVariant(BackfillLayer(1, "<none>"))};
    window->SetLayerCount(1);
    selector.SetExecutionForm(window.get());
  }
  // The services hold plain pointers to members of this fixture. The destructor body runs before
  // the members go, so no pointer outlives its target into the next test.
  ~BackfillSelectorTest() override {
    BackfillSelectorNeighboursService().Wire(nullptr);
    DuctbankSelectorNeighboursService().Wire(nullptr);
  }

  // The unplaced backfill loaded and the selector shown over `areas`.
  void ShowOver(std::initializer_list<QVariantList> areas) {
    // The areas must be in the window before the selector loads layer row 0 and fills its list.
    // Clearing first lets one test call this twice.
    window->FreeAreas.clear();
    // Without the QVariant, append would take the overload for lists and add the eight values one
    // by one instead of one area.
    for (const QVariantList& area : areas) window->FreeAreas.append(QVariant(area));
    selector.LoadLayer(0);
    selector.FillLayerList();
    selector.show();
  }
  void ChooseArea(int row) {
    selector.FreeBackfillAreaListBox->setCurrentRow(row);
    // setCurrentRow sends no click signal, so the handler is called by hand.
    selector.FreeBackfillAreaListBoxClick();
  }
  void UseScreenCoordinates() { selector.CoordinatesTypeRG->button(1)->click(); }
  void Type(const std::array<QString, 4>& texts) {
    // Sides run left, top, right, bottom. Every setText can set off the coordinate check, so
    // mixtures of old and new texts are checked on the way; the panel is meaningful after the
    // fourth.
    for (int side = 0; side < 4; ++side) selector.Edit(static_cast<BackfillSide>(side))->setText(texts[side]);
  }
  // Returns a copy of row 0 as it is now, so a value taken earlier can be compared with a later
  // one.
  QVariantList StoredLayer() const { return execution::LayerTableOf(window->GeneralData).at(0).toList(); }

  execwindow::testing::TestNeighbours neighbours;
  execwindow::testing::RecordingFeatures features;
  platform::ui::MessageAnswerer messages;
  PanelOnly outside;
  StudyCommands main;
  std::unique_ptr<execwindow::TExecutionForm> window;
  TBackfillSelectorForm selector;
};

TEST_F(BackfillSelectorTest, ListsTheFreeAreasInTheChosenCoordinateKind) {
  ShowOver({FreeArea(0, 50, 200, 150, 1, 0), FreeArea(200, 50, 400, 300, 2, 2)});
  ASSERT_EQ(selector.FreeBackfillAreaListBox->count(), 2);
  UseScreenCoordinates();
  EXPECT_EQ(selector.FreeBackfillAreaListBox->item(1)->text(), "Area B2 - Screen coordinates=(200,50,400,300)");
  // Horizontal code 1 means the left border alone, hence a checked left box and an unchecked right
  // one.
  ChooseArea(0);
  EXPECT_EQ(selector.Edit(SideRight)->text(), "200");
  EXPECT_TRUE(selector.BorderBox(SideLeft)->isChecked());
  EXPECT_FALSE(selector.BorderBox(SideRight)->isChecked());
}

TEST_F(BackfillSelectorTest, RefusedCoordinatesShowTheLastFailingCheckAndDisableApply) {
  ShowOver({FreeArea(0, 50, 200, 150, 1, 0)});
  UseScreenCoordinates();
  ChooseArea(0);
  struct Case {
    std::array<QString, 4> texts;
    int message;
  };
  // In the second case both pairs are reversed, 5 > 3 and 2 > 1, and the later check for top and
  // bottom gives the message. In the third, 401 is one pixel past the right border.
  for (const Case& c : {Case{{"5", "50", "3", "150"}, 1413}, Case{{"5", "2", "3", "1"}, 1415},
                        Case{{"0", "50", "401", "150"}, 1030}, Case{{"0", "50", "", "150"}, 1030}}) {
    Type(c.texts);
    EXPECT_EQ(outside.panel, platform::ui::StringTable::Text(c.message)) << c.texts[2].toStdString();
    EXPECT_FALSE(selector.OkButton->isEnabled());
  }
  // Typing the area's own corners again must clear the panel and bring Apply back, so a refusal is
  // not final.
  Type({"0", "50", "200", "150"});
  EXPECT_TRUE(outside.panel.isEmpty());
  EXPECT_TRUE(selector.OkButton->isEnabled());
}

TEST_F(BackfillSelectorTest, TheLeftBorderBoxWritesTheDrawingBorderAndUncheckedTheAreasOwnLeft) {
  // The area starts at pixel 20, away from the border, so its own left and the border's text
  // differ and both directions of the box can be told apart.
  ShowOver({FreeArea(20, 50, 200, 150, 0, 0)});
  ChooseArea(0);
  const QString areaLeft = selector.Edit(SideLeft)->text();
  selector.BorderBox(SideLeft)->click();
  EXPECT_EQ(selector.Edit(SideLeft)->text(), selector.DrawingFrame().worldLeft);
  EXPECT_TRUE(selector.OkButton->isEnabled());
  selector.BorderBox(SideLeft)->click();
  EXPECT_EQ(selector.Edit(SideLeft)->text(), areaLeft);
}

TEST_F(BackfillSelectorTest, RealCoordinatesRefuseANegativeTop) {
  ShowOver({FreeArea(0, 0, 200, 150, 1, 1)});
  ChooseArea(0);
  // Real coordinates are in force from the start, so no switch is needed here.
  selector.Edit(SideTop)->setText("-0.5");
  EXPECT_EQ(outside.panel, platform::ui::StringTable::Text(1411));
}

TEST_F(BackfillSelectorTest, ApplyStoresTheAreaTheNameAndTheFillWithTheMovedBorderCodes) {
  ShowOver({FreeArea(0, 50, 200, 150, 1, 0)});
  UseScreenCoordinates();
  ChooseArea(0);
  selector.Edit(SideLeft)->setText("20");  // moved inward from the left border
  selector.LayerNameEdit->setText("B1");
  selector.LayerColorCB->setCurrentText("Teal");
  selector.OkButton->click();
  // Checked first so that a refusal fails with its text rather than as a puzzling mismatch in the
  // stored record.
  ASSERT_TRUE(messages.Numbers().empty()) << messages.Last().text.toStdString();
  ASSERT_TRUE(outside.panel.isEmpty()) << outside.panel.toStdString();

  const QVariantList stored = StoredLayer();
  EXPECT_EQ(Read(stored, layer::Name), "B1");
  EXPECT_EQ(Read(stored, layer::Color), 11);
  // The area touched the left border with code 1; moving its left from 0 to 20 drops that mark,
  // leaving 0.
  EXPECT_EQ(Read(stored, layer::AlignHor), 0);
  EXPECT_DOUBLE_EQ(Read(stored, layer::XLeft), window->ScreenToWorldX(20));
  // Typed pixels 20 and 200 are stored as a left and a width in world units, so the width is the
  // difference of two converted positions.
  EXPECT_DOUBLE_EQ(Read(stored, layer::Width), window->ScreenToWorldX(200) - window->ScreenToWorldX(20));
  EXPECT_TRUE(selector.BackfillModified);
  EXPECT_FALSE(selector.isVisible());
  EXPECT_EQ(selector.Result, TBackfillSelectorForm::ApplyResult);
  EXPECT_TRUE(main.enabled);
}

TEST_F(BackfillSelectorTest, WhileShownTheStudyCommandsAreOffAndTheWindowsCommandsHidden) {
  window->ResetButton->setVisible(false);  // hidden before: stays hidden
  ShowOver({FreeArea(0, 50, 200, 150, 1, 0)});
  EXPECT_FALSE(main.enabled);
  // isHidden tells whether the widget itself was hidden; isVisible would also be false when just a
  // parent is not shown.
  EXPECT_TRUE(window->SB_Kest->isHidden());
  selector.CancelButton->click();
  EXPECT_TRUE(main.enabled);
  EXPECT_FALSE(window->SB_Kest->isHidden());
  EXPECT_TRUE(window->ResetButton->isHidden());
  EXPECT_EQ(selector.Result, TBackfillSelectorForm::CloseWithoutApply);

  ShowOver({FreeArea(0, 50, 200, 150, 1, 0)});
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // The key goes to the name edit, a child, so Escape must close the selector even while a field
  // has the focus.
  QCoreApplication::sendEvent(selector.LayerNameEdit, &escape);
  EXPECT_FALSE(selector.isVisible());
  EXPECT_TRUE(main.enabled);
}

TEST_F(BackfillSelectorTest, TheFillPictureShowsTheChosenColourAndAnOutlineForNone) {
  ShowOver({FreeArea(0, 50, 200, 150, 1, 0)});
  // Reads the swatch at a pixel: (28, 10) lies inside the fill, and row 0 carries the outline.
  const auto pixel = [&](int x, int y) { return selector.ColorImage->pixmap().toImage().pixelColor(x, y); };
  EXPECT_EQ(pixel(28, 10), QColor(Qt::white));
  int outline = 0;
  for (int x = 0; x < 57; ++x) outline += pixel(x, 0) == QColor(Qt::black) ? 1 : 0;
  // Some black but not all 57 pixels: a solid line would give 57, a missing one 0.
  EXPECT_GT(outline, 10);
  EXPECT_LT(outline, 57);  // dash-dotted
  selector.LayerColorCB->setCurrentText("Teal");
  QColor teal;
  ASSERT_TRUE(drawing::ColourOfIndex(11, teal));
  EXPECT_EQ(pixel(28, 10), teal);
}

TEST_F(BackfillSelectorTest, ATextureIsStoredAsItsNegativeCode) {
  ShowOver({FreeArea(0, 50, 200, 150, 1, 0)});
  ChooseArea(0);
  selector.LayerColorTextureRG->button(1)->click();
  selector.LayerTextureCB->setCurrentText("Sand (type 2)");
  selector.OkButton->click();
  // The sign tells the kinds apart: textures are stored below zero, colours such as Teal (11)
  // above.
  EXPECT_EQ(Read(StoredLayer(), layer::Color), -16);
}

TEST_F(BackfillSelectorTest, ARectangleOverlappingAnotherLayerIsRefusedWithAWarning) {
  // A second layer of 1 by 1 centred on (0, 1), so it covers -0.5 to 0.5 across and 0.5 to 1.5
  // down. The free area offered below spans the whole width and reaches the bottom border, so it
  // runs into this layer.
  QVariantList placed = BackfillLayer(2, "Sand");
  Write(placed, layer::XLeft, -0.5);
  Write(placed, layer::YTop, 0.5);
  Write(placed, layer::XCentre, 0.0);
  Write(placed, layer::YCentre, 1.0);
  Write(placed, layer::Width, 1.0);
  Write(placed, layer::Height, 1.0);
  window->GeneralData[general::LayerTable] = QVariantList{BackfillLayer(1, "<none>"), placed};
  window->SetLayerCount(2);
  ShowOver({FreeArea(0, 50, 400, 300, 3, 2)});
  ChooseArea(0);
  selector.LayerNameEdit->setText("B1");
  selector.OkButton->click();
  ASSERT_EQ(messages.Count(), 1u);
  EXPECT_TRUE(messages.Last().text.contains("overlaping")) << messages.Last().text.toStdString();
  // The refusal must leave the first row untouched and the selector open for another try.
  EXPECT_EQ(Read(StoredLayer(), layer::Name), "<none>");
  EXPECT_TRUE(selector.isVisible());
}

TEST_F(BackfillSelectorTest, ABlankOrNoneNameIsRefusedAndNothingStored) {
  ShowOver({FreeArea(0, 50, 200, 150, 1, 0)});
  ChooseArea(0);
  for (const QString& name : {QStringLiteral("   "), QStringLiteral("<none>")}) {
    // Clearing in each pass makes the list below hold the message of this name alone.
    messages.Clear();
    selector.LayerNameEdit->setText(name);
    selector.OkButton->click();
    EXPECT_EQ(messages.Numbers(), std::vector<int>({1030}));
    EXPECT_EQ(Read(StoredLayer(), layer::Name), "<none>");
    EXPECT_TRUE(selector.isVisible());
  }
}

TEST_F(BackfillSelectorTest, WithNoFreeAreaTheNewBackfillBoxStartsUncheckedAndApplyStoresNothing) {
  ShowOver({});
  EXPECT_FALSE(selector.SelectNewBackfillCheckBox->isChecked());
  EXPECT_TRUE(messages.Numbers().empty());

  selector.SelectNewBackfillCheckBox->click();
  // With no area to offer, the box answers with message 1417, and Apply below must give the same
  // one.
  EXPECT_EQ(messages.Numbers(), std::vector<int>({1417}));

  // An unplaced backfill would become a named layer of no size.
  messages.Clear();
  selector.LayerNameEdit->setText("B1");
  const QVariantList before = StoredLayer();
  selector.OkButton->click();
  EXPECT_EQ(messages.Numbers(), std::vector<int>({1417}));
  EXPECT_EQ(StoredLayer(), before);
  EXPECT_TRUE(selector.isVisible());
}

}  // namespace
}  // namespace velcor::dialogs::testing
