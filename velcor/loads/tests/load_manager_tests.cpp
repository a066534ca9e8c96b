/*
 * Drives the load manager window on the xBase and Access backends and checks what it shows against
 * what it stores. A test fills the tables through the fixture's helpers, opens the window with
 * OpenLoad or Open, and then works it through its widgets or by calling its handlers directly.
 * Results are read from two sides: the list texts and ScalingFactors in the window, and
 * StoredPortions or a located record in the tables. Message boxes go through the fixture's
 * messages object, so an answer has to be queued before the action that asks. Rows that change
 * after the window is open stand for other users' work.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include "platform/ui/canvas_widget.h"
#include "velcor/dialogs/tests/modal_answer.h"
#include "velcor/loads/scaling_factor_form.h"
#include "velcor/loads/shape_thumbnail.h"
#include "velcor/loads/tests/load_manager_fixture.h"

namespace velcor::loads::testing {
namespace {

using platform::ui::IdYes;

class LoadManaging : public LoadManagerTest {
 protected:
  // Shapes A to H (keys 11 to 18) and the load "2" Base made of A (0.5) and B (2).
  void AddLibrary() {
    const QString titles = QStringLiteral("ABCDEFGH");
    for (int n = 0; n < titles.size(); ++n) AddShape(QString::number(11 + n), QString(titles[n]));
    AddLoad(QStringLiteral("2"), QStringLiteral("Base"));
    AddPortion(QStringLiteral("2"), QStringLiteral("11"), 0.5, 0);
    AddPortion(QStringLiteral("2"), QStringLiteral("12"), 2.0, 1);
  }
  // Returns the texts in the order shown, so a test can check that a question came before a
  // refusal.
  QStringList Texts() const {
    QStringList texts;
    for (const auto& message : messages.Messages()) texts << message.text;
    return texts;
  }
};

TEST_P(LoadManaging, StoredCurveIsListedWithItsFactors) {
  AddLibrary();
  OpenLoad(QStringLiteral("Base"));
  EXPECT_EQ(form->windowTitle(), "Load Manager");
  EXPECT_EQ(form->Edit_TitleOfLoad->text(), "Base");
  EXPECT_EQ(Portions(), (QStringList{TLoadManager::PortionText("A", "0.5"), TLoadManager::PortionText("B", "2.0")}));
  // Factors are kept as text: a stored 2 is listed as "2.0", while an added shape gets "1".
  // Comparisons here are therefore by spelling, not by value.
  EXPECT_EQ(form->ScalingFactors, (QStringList{"0.5", "2.0"}));
  EXPECT_FALSE(form->SaveButton->isEnabled());
  EXPECT_TRUE(managerOpen);
}

TEST_P(LoadManaging, SevenPortionsSaveInOrderAndEightAreRefused) {
  AddLibrary();
  OpenLoad(QStringLiteral("Base"));
  // Two stored portions and five added ones make seven, exactly the limit.
  AddShapes({"C", "D", "E", "F", "G"});
  ASSERT_TRUE(form->SaveButtonClick());
  // Order numbers run from 0 without gaps, and the added shapes carry factor 1.
  EXPECT_EQ(StoredPortions("2"), (QStringList{"11:0.5:0", "12:2:1", "13:1:2", "14:1:3", "15:1:4", "16:1:5", "17:1:6"}));
  EXPECT_FALSE(form->SaveButton->isEnabled());

  // The window still edits the same load after the save, so H is the eighth portion.
  AddShapes({"H"});
  EXPECT_FALSE(form->SaveButtonClick());
  EXPECT_EQ(messages.Last().text, "Maximum 7 shapes. Unable to save");
  // The close question refuses it the same way and keeps the window open.
  messages.Clear();
  // The answer has to be waiting before close(), because the question is asked inside that call.
  messages.Answer(IdYes);
  form->close();
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(Texts(), (QStringList{"Save Modification ?", "Maximum 7 shapes. Unable to save"}));
  // The limit is checked before anything is written, so the seven stored portions survive both
  // attempts.
  EXPECT_EQ(StoredPortions("2").size(), 7);
}

TEST_P(LoadManaging, NewKeysTakeTheFirstNumberNeitherStoredNorDeleted) {
  AddLoad(QStringLiteral("2"), QStringLiteral("Two"));
  AddLoad(QStringLiteral("4"), QStringLiteral("Four"));
  DeleteLoad(QStringLiteral("4"));
  OpenLoad(QString());
  // With 2 stored and 4 stored or deleted, 3 is the first gap. Key 1 is free as well but is not
  // offered.
  EXPECT_EQ(form->NextFreeLoadKey(), "3");
  AddLoad(QStringLiteral("3"), QStringLiteral("Three"));
  // Only a DBF keeps the deleted row, and with it the key.
  EXPECT_EQ(form->NextFreeLoadKey(), IsXBase() ? "5" : "4");
  // No heat source exists yet, so this shows that the numbering starts at 2 behind the H.
  EXPECT_EQ(form->NextFreeHeatSourceKey(), "H2");
  AddHeatSource(QStringLiteral("H2"), QStringLiteral("Pipe"), 0);
  EXPECT_EQ(form->NextFreeHeatSourceKey(), "H3");
}

TEST_P(LoadManaging, NewLoadStartsEmptyUnlessMadeFromATemplate) {
  AddLibrary();
  // The second argument asks for a new load and the third for using the named one as template.
  // Without the third, Base lends the new load nothing.
  OpenLoad(QStringLiteral("Base"), true, false);
  EXPECT_EQ(form->Edit_TitleOfLoad->text(), "NEWLOAD");
  // The placeholder is selected so that the first key typed replaces it.
  EXPECT_EQ(form->Edit_TitleOfLoad->selectedText(), "NEWLOAD");
  EXPECT_TRUE(Portions().isEmpty());
  // The new load is not stored, so no entry of the list can stand for it.
  EXPECT_EQ(form->CB_ListOfAllLoads->currentIndex(), -1);
  form.reset();
  OpenLoad(QStringLiteral("Base"), true, true);
  EXPECT_EQ(form->Edit_TitleOfLoad->text(), "NEWLOAD");
  // A template hands over its portions and factors but not its title.
  EXPECT_EQ(form->ScalingFactors, (QStringList{"0.5", "2.0"}));
}

// The chart is titled with what is typed as it is typed, not with "NEWLOAD"
// until a save repaints it.
TEST_P(LoadManaging, TheChartTakesTheTitleAsItIsTyped) {
  AddLibrary();
  OpenLoad(QString(), true);
  // A window that is not exposed gets no paint events, so typing earlier could leave nothing to
  // record.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  QStringList paintedTitles;
  // Each paint notes the title field's text at that moment, which ties the typed title to an
  // actual repaint.
  QObject::connect(form->ImageLoad, &platform::ui::CanvasWidget::Paint, form.get(),
                   [this, &paintedTitles] { paintedTitles << form->Edit_TitleOfLoad->text(); });
  // Selecting everything makes the keystrokes replace NEWLOAD instead of being added to it.
  form->Edit_TitleOfLoad->selectAll();
  QTest::keyClicks(form->Edit_TitleOfLoad, QStringLiteral("Feeder one"));
  // Repaints arrive later through the event loop and may be merged, so the test waits up to two
  // seconds for the full title and does not expect one paint per key.
  EXPECT_TRUE(QTest::qWaitFor([&paintedTitles] { return paintedTitles.contains(QStringLiteral("Feeder one")); }, 2000))
      << paintedTitles.join(" | ").toStdString();
}

TEST_P(LoadManaging, TitlesOfOtherCurvesAreRefusedAndOwnOrFreeTitlesSave) {
  AddLibrary();
  AddLoad(QStringLiteral("3"), QStringLiteral("Peak"));
  OpenLoad(QString(), true);
  AddShapes({"C"});
  // Differs from the stored Base only in case, so the comparison of titles has to ignore case.
  form->Edit_TitleOfLoad->setText(QStringLiteral("bASE"));
  EXPECT_FALSE(form->SaveButtonClick());
  EXPECT_EQ(messages.Numbers(), (std::vector<int>{6002}));
  // A free title makes the new load (it was refused whatever its title).
  form->Edit_TitleOfLoad->setText(QStringLiteral("Night"));
  ASSERT_TRUE(form->SaveButtonClick());
  // Keys 2 and 3 are taken by Base and Peak, so the new load gets 4.
  EXPECT_EQ(StoredPortions("4"), QStringList{"13:1:0"});
  // Leaving new mode makes the next save update key 4 instead of creating another load.
  EXPECT_FALSE(form->NewMode);
  ASSERT_EQ(treeUpdates.size(), 1u);
  EXPECT_TRUE(treeUpdates.front().newCurve);
  EXPECT_EQ(treeUpdates.front().key, "4");
  // The saved curve keeps its own title; another curve's is refused.
  messages.Clear();
  // Matches the stored Night when case is ignored, but that row is the curve being edited, so it
  // must not count as a duplicate.
  form->Edit_TitleOfLoad->setText(QStringLiteral("NIGHT"));
  EXPECT_TRUE(form->SaveButtonClick());
  form->Edit_TitleOfLoad->setText(QStringLiteral("peak"));
  EXPECT_FALSE(form->SaveButtonClick());
  EXPECT_EQ(messages.Numbers(), (std::vector<int>{6002}));
  // The key is padded to ten characters for the search, and the title is trimmed because a
  // fixed-width field can return trailing blanks.
  ASSERT_TRUE(location.LocateLoad(core::LeftJustify("4", 10)));
  EXPECT_EQ(engine->LoadWin->GetTitle().trimmed(), "NIGHT");
}

// A new load takes the next key whether Save or the close question saves it
// (there is no key to type), and no save touches another load's portions.
TEST_P(LoadManaging, NewLoadsTakeTheNextKeyThroughSaveOrTheCloseQuestion) {
  AddLibrary();
  OpenLoad(QString(), true);
  EXPECT_EQ(form->findChild<QLineEdit*>(QStringLiteral("Edit_KeyOfLoad")), nullptr);
  AddShapes({"C"});
  form->Edit_TitleOfLoad->setText(QStringLiteral("Feeder one"));
  messages.Answer(IdYes);
  form->close();
  // The window goes only because the save succeeded; the refused save further down leaves it open.
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(StoredPortions("3"), QStringList{"13:1:0"});
  ASSERT_TRUE(location.LocateLoad(core::LeftJustify("3", 10)));
  EXPECT_EQ(engine->LoadWin->GetTitle().trimmed(), "Feeder one");
  form.reset();

  // The close question checks as Save does: a listed title keeps the window open, nothing stored.
  OpenLoad(QString(), true);
  AddShapes({"D"});
  form->Edit_TitleOfLoad->setText(QStringLiteral("feeder ONE"));
  messages.Clear();
  messages.Answer(IdYes);
  form->close();
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(messages.Numbers(), (std::vector<int>{0, 6002}));  // the question (a text), then the refusal
  // Key 4 would have been the next one, so its absence shows that the refusal came before any row
  // was added.
  EXPECT_FALSE(location.LocateLoad(core::LeftJustify("4", 10)));
  form->Edit_TitleOfLoad->setText(QStringLiteral("Feeder two"));
  ASSERT_TRUE(form->SaveButtonClick());
  // The refused attempt used up no key: the corrected save still gets 4.
  EXPECT_EQ(treeUpdates.back().key, "4");
  EXPECT_EQ(StoredPortions("4"), QStringList{"14:1:0"});
  EXPECT_EQ(StoredPortions("3"), QStringList{"13:1:0"});
  EXPECT_EQ(StoredPortions("2"), (QStringList{"11:0.5:0", "12:2:1"}));
}

TEST_P(LoadManaging, FailedPortionWriteLeavesTheStoredCurve) {
  AddLibrary();
  OpenLoad(QStringLiteral("Base"));
  AddShapes({"C"});
  form->Edit_TitleOfLoad->setText(QStringLiteral("Renamed"));
  // Another user removes shape C before the save reaches it.
  DeleteShape(QStringLiteral("13"));
  // A failed write leaves SaveButtonClick as an exception, whereas a refused title or too many
  // shapes makes it return false after a message.
  EXPECT_THROW(form->SaveButtonClick(), std::runtime_error);
  // The first two portions are unchanged in the window, so a shorter list here would mean that the
  // old rows were removed and not brought back.
  EXPECT_EQ(StoredPortions("2"), (QStringList{"11:0.5:0", "12:2:1"}));
  ASSERT_TRUE(location.LocateLoad(core::LeftJustify("2", 10)));
  EXPECT_EQ(engine->LoadWin->GetTitle().trimmed(), "Base");
}

TEST_P(LoadManaging, HeatSourcesHaveTheirOwnTextsKeysAndType) {
  AddLibrary();
  AddHeatSource(QStringLiteral("H5"), QStringLiteral("Steam"), 0);
  // Portions of heat sources are added and read back by the same helpers as those of loads; the
  // key with its H tells them apart.
  AddPortion(QStringLiteral("H5"), QStringLiteral("13"), 1.0, 0);
  // The name of the tree decides whether the window edits loads or heat sources.
  Open("HeatSourceTreeView", QString(), true);
  EXPECT_EQ(form->windowTitle(), "Heat source Manager");
  EXPECT_FALSE(form->InputButton->isEnabled());
  AddShapes({"A"});
  form->Edit_TitleOfLoad->setText(QStringLiteral("Hot pipe"));
  ASSERT_TRUE(form->SaveButtonClick());
  // H5 is taken but H2 is the first free number, so the new key fills the gap instead of following
  // the highest.
  ASSERT_TRUE(location.LocateHeatSource(core::LeftJustify("H2", 10)));
  // A heat source made without a template is stored with type 2, while Steam, used as template
  // below, has 0.
  EXPECT_EQ(engine->HeatSource->GetHeorte(), 2);
  EXPECT_EQ(StoredPortions("H2"), QStringList{"11:1:0"});
  form.reset();
  // Made from a template it keeps the template's type.
  Open("HeatSourceTreeView", QStringLiteral("Steam"), true, true);
  form->Edit_TitleOfLoad->setText(QStringLiteral("Steam 2"));
  ASSERT_TRUE(form->SaveButtonClick());
  ASSERT_TRUE(location.LocateHeatSource(core::LeftJustify("H3", 10)));
  EXPECT_EQ(engine->HeatSource->GetHeorte(), 0);
  EXPECT_EQ(StoredPortions("H3"), QStringList{"13:1:0"});
}

TEST_P(LoadManaging, UnderALogonOnlyAFullRightEdits) {
  AddLibrary();
  // Without a logon, rights play no part and the window edits. With one, only right 1 edits; 0 and
  // a missing entry both give view mode.
  const struct {
    bool loggedOn;
    int right;  // -1: LOADWIN missing from the rights
    const char* caption;
  } cases[] = {{false, -1, "Load Manager"},
               {true, 1, "Load Manager"},
               {true, 0, "Load Manager (view mode)"},
               {true, -1, "Load Manager (view mode)"}};
  for (const auto& c : cases) {
    loggedOn = c.loggedOn;
    rights.clear();
    // For -1 the entry is left out of the map, so the case tests a missing right and not a stored
    // negative one.
    if (c.right >= 0) rights[QStringLiteral("LOADWIN")] = c.right;
    OpenLoad(QString());
    EXPECT_EQ(form->windowTitle(), c.caption) << c.loggedOn << c.right;
  }
  // With no logon the rights cannot cause view mode, so the caption below comes from the other
  // user's lock alone.
  loggedOn = false;
  otherLockHolder = QStringLiteral("U7");
  OpenLoad(QStringLiteral("Base"));
  EXPECT_EQ(form->windowTitle(), "Load Manager (view mode) (load locked by U7)");
  // A view-only window closes without asking, even after a change.
  AddShapes({"C"});
  form->close();
  EXPECT_FALSE(form->isVisible());
  // No answer was queued, and the zero count confirms that no question appeared.
  EXPECT_EQ(messages.Count(), 0u);
}

TEST_P(LoadManaging, PortionEditingKeepsFactorsWithTheirPortions) {
  AddLibrary();
  OpenLoad(QStringLiteral("Base"));
  // Between factors 0.5 and 2 a new shape gets 1.
  form->LB_ListOfAllShapeInLoad->clearSelection();
  // The library is listed by title, so row 2 is C.
  form->LB_ListOfAllShapeInLoad->item(2)->setSelected(true);
  // The argument is the row the new portion takes: A, B becomes A, C, B.
  form->InsertSelectedShapes(1);
  EXPECT_EQ(form->ScalingFactors, (QStringList{"0.5", "1", "2.0"}));
  EXPECT_EQ(Portions().at(1), TLoadManager::PortionText("C", "1"));
  EXPECT_TRUE(form->SaveButton->isEnabled());
  // Dragged below the last item, a portion goes to the end with its factor.
  form->LB_ListOfShapeForLoad->setCurrentRow(0);
  // The source list decides what the drop means. From the portion list it is a move, and -1 sends
  // the portion to the end: A, C, B becomes C, B, A.
  form->PortionListDrop(form->LB_ListOfShapeForLoad, -1);
  EXPECT_EQ(form->ScalingFactors, (QStringList{"1", "2.0", "0.5"}));
  EXPECT_EQ(Portions().back(), TLoadManager::PortionText("A", "0.5"));
  // Library shapes dropped below the last item go first.
  form->PortionListDrop(form->LB_ListOfAllShapeInLoad, -1);
  EXPECT_EQ(Portions().front(), TLoadManager::PortionText("C", "1"));
  // Up and down swap the focused portion with its neighbour.
  form->LB_ListOfShapeForLoad->setCurrentRow(1);
  // The second C changes places with B, giving C, B, C, A with factors 1, 2.0, 1, 0.5.
  form->DownLoadButtonClick();
  EXPECT_EQ(form->ScalingFactors, (QStringList{"1", "2.0", "1", "0.5"}));
  // Undoes the step only because the focus moved along with the portion to row 2.
  form->UpLoadButtonClick();
  EXPECT_EQ(Portions().at(1), TLoadManager::PortionText("C", "1"));
}

TEST_P(LoadManaging, DropsOnThePictureGoWhereTheyFall) {
  AddLibrary();
  OpenLoad(QStringLiteral("Base"));
  // Boxes 70 pixels wide from x = 40, as the picture last drew them.
  auto drawn = [this] {
    // Box k reaches from x = 40 + 70k to 110 + 70k, so box 0 is 40 to 110, box 2 is 180 to 250 and
    // box 3 is 250 to 320.
    for (int k = 0; k < kMaxVisiblePortions; ++k) form->PortionBoxes[k] = {40 + 70 * k, 20, 110 + 70 * k, 120};
  };
  form->LB_ListOfAllShapeInLoad->clearSelection();
  form->LB_ListOfAllShapeInLoad->item(2)->setSelected(true);
  // The boxes are set again before each drop, so that the hit test uses these coordinates and not
  // those of a repaint in between.
  drawn();
  // x = 300 lies in box 3, but only boxes 0 and 1 hold portions, so C is added at the end.
  form->LibraryDroppedOnPicture(QPoint(300, 60));  // right of the last portion
  EXPECT_EQ(form->ScalingFactors, (QStringList{"0.5", "2.0", "1"}));
  EXPECT_EQ(form->LB_ListOfShapeForLoad->currentRow(), 2);
  drawn();
  // x = 60 lies in box 0, and the shape is inserted ahead of A, giving C, A, B, C.
  form->LibraryDroppedOnPicture(QPoint(60, 60));  // on A
  EXPECT_EQ(Portions().front(), TLoadManager::PortionText("C", "1"));
  // The focused portion dropped on another box moves there with its factor.
  form->LB_ListOfShapeForLoad->setCurrentRow(1);
  drawn();
  // x = 200 lies in box 2, where B is. A moves from row 1 to row 2 and B closes up, giving C, B,
  // A, C.
  form->PortionDroppedOnPicture(QPoint(200, 60));
  EXPECT_EQ(form->ScalingFactors, (QStringList{"1", "2.0", "0.5", "1"}));
  EXPECT_EQ(form->LB_ListOfShapeForLoad->currentRow(), 2);
  // Dropped on the library, the selected portions go.
  form->LibraryListDrop(form->ImageLoad);
  EXPECT_EQ(form->ScalingFactors, (QStringList{"1", "2.0", "1"}));
}

TEST_P(LoadManaging, PictureShowsSevenPortionsAroundTheFocusedOne) {
  AddLibrary();
  OpenLoad(QStringLiteral("Base"));
  AddShapes({"A", "B", "C", "D", "E", "F", "G", "H"});
  ASSERT_EQ(Portions().size(), 10);
  form->LB_ListOfShapeForLoad->setCurrentRow(9);
  // Setting the row from code is not a click, so the handler is called by hand.
  form->LB_ListOfShapeForLoadClick();
  // Ten portions with seven visible: the last one shows when the picture starts at 10 - 7 = 3, and
  // nothing is left to shift to on the right.
  EXPECT_EQ(form->FirstVisiblePortion, 3);
  EXPECT_FALSE(form->ShiftRightLoadButton->isEnabled());
  form->LB_ListOfShapeForLoad->setCurrentRow(0);
  form->LB_ListOfShapeForLoadClick();
  EXPECT_EQ(form->FirstVisiblePortion, 0);
  EXPECT_TRUE(form->ShiftRightLoadButton->isEnabled());
  EXPECT_FALSE(form->UpLoadButton->isEnabled());
}

TEST_P(LoadManaging, ScalingFactorNeedsASelectedPortion) {
  AddLibrary();
  OpenLoad(QStringLiteral("Base"));
  form->LB_ListOfShapeForLoad->clearSelection();
  form->LB_ListOfShapeForLoadDblClick();
  EXPECT_EQ(messages.Last().text, "No shape selected");
  form->LB_ListOfShapeForLoad->setCurrentRow(1);
  // The dialog's steps are registered before the double click, because that call does not return
  // until the modal dialog is closed.
  dialogs::testing::WhenModalShows<TSkalingFactor>([](TSkalingFactor& dialog) {
    // The caption counts from 1, so row 1 is portion 2.
    EXPECT_EQ(dialog.windowTitle(), "Portion 2");
    EXPECT_EQ(dialog.SkalingFactorEdit->text(), "2.0");
    dialog.SkalingFactorEdit->setText(QStringLiteral("3"));
    dialog.OkButtonClick();
  });
  form->LB_ListOfShapeForLoadDblClick();
  EXPECT_EQ(form->ScalingFactors, (QStringList{"0.5", "3"}));
  EXPECT_EQ(Portions().at(1), TLoadManager::PortionText("B", "3"));
}

TEST_P(LoadManaging, ScalingFactorRangeAndApplyToAll) {
  AddLibrary();
  OpenLoad(QStringLiteral("Base"));
  AddShapes({"C", "D"});
  const struct {
    const char* text;
    // Both limits are excluded: 0 and 100 are refused, while 0.01 and 99.99 pass.
    bool accepted;
  } cases[] = {{"0", false}, {"100", false}, {"0.01", true}, {"99.99", true}};
  for (const auto& c : cases) {
    form->LB_ListOfShapeForLoad->setCurrentRow(0);
    TSkalingFactor dialog(*form);
    // The dialog is never shown here, so its activation handler is called directly before the
    // edit.
    dialog.FormActivate();
    dialog.SkalingFactorEdit->setText(QString::fromLatin1(c.text));
    EXPECT_EQ(dialog.OkButtonClick(), c.accepted) << c.text;
    // Checks both directions: an accepted text becomes the first factor as typed, and a refused
    // one leaves the previous factor in place.
    EXPECT_EQ(form->ScalingFactors.front() == QLatin1String(c.text), c.accepted) << c.text;
  }
  form->LB_ListOfShapeForLoad->setCurrentRow(0);
  TSkalingFactor dialog(*form);
  dialog.FormActivate();
  dialog.SkalingFactorEdit->setText(QStringLiteral("1.5"));
  // Only row 0 is focused, yet all four portions must take the factor, in the list texts as well
  // as in ScalingFactors.
  dialog.SFApplyAllCkeck->setChecked(true);
  ASSERT_TRUE(dialog.OkButtonClick());
  EXPECT_EQ(form->ScalingFactors, (QStringList{"1.5", "1.5", "1.5", "1.5"}));
  for (const QString& portion : Portions()) EXPECT_TRUE(portion.endsWith("(1.5)")) << portion.toStdString();
}

TEST_P(LoadManaging, ResynchronisingFindsTheCurveAgainOrSaysItIsGone) {
  AddLibrary();
  AddLoad(QStringLiteral("3"), QStringLiteral("Peak"));
  OpenLoad(QStringLiteral("Peak"));
  EXPECT_FALSE(form->ResynchronizeList());  // no change notice
  // Autumn sorts before Base, which pushes Peak from position 1 to 2. Keeping the old position
  // would select Base instead.
  AddLoad(QStringLiteral("4"), QStringLiteral("Autumn"));
  changedByOthers = true;
  ASSERT_TRUE(form->ResynchronizeList());
  EXPECT_EQ(form->CB_ListOfAllLoads->count(), 3);
  EXPECT_EQ(form->CB_ListOfAllLoads->currentText(), "Peak");
  EXPECT_EQ(messages.Count(), 0u);
  DeleteLoad(QStringLiteral("3"));
  changedByOthers = true;
  ASSERT_TRUE(form->ResynchronizeList());
  EXPECT_EQ(messages.Last().text,
            "Load \"Peak\" not found in the database.\n\nIt has been deleted by another user!");
  // With its curve gone, the window falls back to the first entry and loads it, so the title field
  // follows to Autumn.
  EXPECT_EQ(form->CB_ListOfAllLoads->currentIndex(), 0);
  EXPECT_EQ(form->Edit_TitleOfLoad->text(), "Autumn");
}

TEST_P(LoadManaging, UndoReloadsTheStoredCurveAndLeavesANewOne) {
  AddLibrary();
  OpenLoad(QStringLiteral("Base"));
  AddShapes({"C"});
  form->Edit_TitleOfLoad->setText(QStringLiteral("Changed"));
  form->UndoButtonClick();
  EXPECT_EQ(form->Edit_TitleOfLoad->text(), "Base");
  EXPECT_EQ(form->ScalingFactors, (QStringList{"0.5", "2.0"}));
  // Nothing is left to undo once the stored curve is back.
  EXPECT_FALSE(form->UndoButton->isEnabled());
  form.reset();
  OpenLoad(QString(), true);
  // A new load has no stored state to return to, so undo closes the window, and without a
  // question.
  form->UndoButtonClick();
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(messages.Count(), 0u);
}

TEST_P(LoadManaging, DisplayModeShowsTheClickedShapeInTheThumbnail) {
  AddLibrary();
  OpenLoad(QStringLiteral("Base"));
  QListWidget& library = *form->LB_ListOfAllShapeInLoad;
  form->CheckBoxDisplayMode->setChecked(true);
  library.setCurrentRow(1);
  form->LB_ListOfAllShapeInLoadClick();
  ASSERT_TRUE(form->ShapeThumNail->isVisible());
  EXPECT_EQ(form->ShapeThumNail->Shown().title, "B");
  // The check comes after another click, so this test does not tell whether clearing the box alone
  // hides the thumbnail.
  form->CheckBoxDisplayMode->setChecked(false);
  form->LB_ListOfAllShapeInLoadClick();
  EXPECT_FALSE(form->ShapeThumNail->isVisible());
}

TEST_P(LoadManaging, BrowsingTheListWithKeysLetsGoOfTheLock) {
  AddLibrary();
  shared = true;
  OpenLoad(QStringLiteral("Base"));
  lockedByOthers << QStringLiteral("3");
  AddLoad(QStringLiteral("3"), QStringLiteral("Peak"));
  // Peak was added and locked after the window opened, so the lists are filled again to pick up
  // both.
  form->FillLists();
  // Base is ours; Peak is another user's.
  EXPECT_TRUE(form->CB_ListOfAllLoads->itemIcon(0).isNull());
  EXPECT_FALSE(form->CB_ListOfAllLoads->itemIcon(1).isNull());
  // Opening the window may already have released locks, so only the difference counts.
  const int before = unlocks;
  form->CB_ListOfAllLoadsKeyDown(Qt::Key_Down);
  EXPECT_TRUE(form->KeyboardBrowsing);
  EXPECT_FALSE(form->CB_ListOfAllLoads->itemIcon(form->CB_ListOfAllLoads->currentIndex()).isNull());
  EXPECT_EQ(unlocks, before + 1);
  form->CB_ListOfAllLoadsKeyDown(Qt::Key_A);
  // The lock was given up once; a letter key does not release it a second time.
  EXPECT_EQ(unlocks, before + 1);
}

// Each test runs once per backend, and IsXBase() picks the expected value where the two differ.
INSTANTIATE_TEST_SUITE_P(Backends, LoadManaging, ::testing::Values(tables::XBaseKind, tables::AccessKind), BackendName);

}  // namespace
}  // namespace velcor::loads::testing
