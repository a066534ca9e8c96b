/*
 * Tests what the shape window writes to the table and what it refuses: saving, saving as, creating
 * and deleting, then changes made by other users and historical-load shapes. SaveShape tells by
 * its result whether the shape was stored; after a refusal the tests look at the message numbers
 * and at the row, which must be as before. Effects outside the window are noted by the fixture:
 * nodes holds the navigator's titles, while loadTreeOutOfDate and modifiedExecutionsOf show that
 * the users of a changed shape were marked.
 */
#include <QLabel>

#include "velcor/loads/tests/shape_manager_fixture.h"

namespace velcor::loads::testing {
namespace {

using platform::ui::IdNo;
using platform::ui::IdYes;

class ShapeSaving : public ShapeManagerTest {};

// CurrentToStored divides by its last argument: 1 / 2.0 = 0.5 and 0.5 / 2.0 = 0.25. A zero current
// on a step with a duration is stored as exactly 0.01, not as 0.01 / 2.0; without a duration it
// stays 0. CurrentToStoredText follows the same rule but does not scale.
TEST(StoredCurrent, ZeroOnALastingStepIsAHundredth) {
  const struct {
    const char *duration, *current;
    double stored;
    const char* text;
  } cases[] = {{"4", "0", 0.01, "0.01"}, {"0", "0", 0.0, "0.0"}, {"2", "1", 0.5, "1.0"}, {"2", "0.5", 0.25, "0.5"}};
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(TShapeManager::CurrentToStored(c.duration, c.current, 2.0), c.stored) << c.current;
    EXPECT_EQ(TShapeManager::CurrentToStoredText(c.duration, c.current), c.text) << c.current;
  }
}

// The five steps cover 20 hours. The row gets a sixth step of 24 - 20 = 4 hours at 0.01, while the
// form goes on showing 0 there. With both raised currents the load factor is (4 + 0.04 + 2 + 2 + 2
// + 0.04) / 24 = 0.42.
TEST_P(ShapeSaving, ShortDayIsFilledInTheStoredRowOnly) {
  AddShape("2", "Peak", {{24, 1.0}});
  Open("Peak");
  SetSteps({{4, 1.0}, {4, 0.0}, {4, 0.5}, {4, 0.5}, {4, 0.5}});
  ASSERT_TRUE(form->SaveShape());
  EXPECT_EQ(form->t[5]->text(), "0");
  ASSERT_TRUE(Stored("2"));
  EXPECT_DOUBLE_EQ(Shapes().GetT(5), 4.0);
  EXPECT_DOUBLE_EQ(Shapes().GetI(5), 0.01);
  EXPECT_DOUBLE_EQ(Shapes().GetI(1), 0.01);  // no current on a lasting step
  EXPECT_DOUBLE_EQ(Shapes().GetI(6), 0.0);
  EXPECT_DOUBLE_EQ(Shapes().GetLoadFact(), 0.42);
  EXPECT_EQ(Shapes().GetShapeType(), 1);
  EXPECT_TRUE(loadTreeOutOfDate);
  EXPECT_EQ(modifiedExecutionsOf, QStringList{"2"});
  EXPECT_FALSE(form->SaveButton->isEnabled());
}

// The total is rounded to one decimal before it is compared with 24: 24.04 counts as 24.0 and
// passes, 24.06 as 24.1 and fails with 6011. The row keeps the unrounded 12.04 of the first save,
// which also shows that the refused one wrote nothing.
TEST_P(ShapeSaving, DayLongerThan24HoursIsRefusedAfterRounding) {
  AddShape("2", "Peak", {{24, 1.0}});
  Open("Peak");
  SetSteps({{12, 1.0}, {12.04, 0.5}});
  EXPECT_TRUE(form->SaveShape());
  messages.Clear();
  SetSteps({{12, 1.0}, {12.06, 0.5}});
  EXPECT_FALSE(form->SaveShape());
  EXPECT_EQ(messages.Numbers(), (std::vector<int>{6011}));
  ASSERT_TRUE(Stored("2"));
  EXPECT_DOUBLE_EQ(Shapes().GetT(1), 12.04);
}

TEST_P(ShapeSaving, TitlesOfOtherShapesAndLetterCaseChangesAreRefused) {
  AddShape("2", "Night", {{24, 0.2}});
  AddShape("3", "Peak", {{24, 1.0}});
  Open("Peak");
  // PEAK differs from the shape's own title in case alone, night from the other shape's; both are
  // refused as titles already in use.
  for (const char* title : {"PEAK", "night"}) {
    messages.Clear();
    form->Edit_TitleOfShape->setText(QString::fromLatin1(title));
    EXPECT_FALSE(form->SaveShape()) << title;
    EXPECT_EQ(messages.Numbers(), (std::vector<int>{6002})) << title;
  }
  ASSERT_TRUE(Stored("3"));
  EXPECT_EQ(Shapes().GetTitle().trimmed(), "Peak");
  // A new title renames the shape in the list and the navigator.
  form->Edit_TitleOfShape->setText(QStringLiteral("Morning"));
  ASSERT_TRUE(form->SaveShape());
  // The renamed entry keeps its place; sorted by title, Morning would stand before Night.
  EXPECT_EQ(ListedTitles(), (QStringList{"Night", "Morning"}));
  EXPECT_EQ(nodes, QStringList{"Morning"});
  ASSERT_TRUE(Stored("3"));
  EXPECT_EQ(Shapes().GetTitle().trimmed(), "Morning");
}

TEST_P(ShapeSaving, ShapeOfOtherLoadsAsksBeforeSaving) {
  AddShape("2", "Peak", {{24, 1.0}});
  AddPortion("L1", "2");
  AddPortion("L2", "2");
  AddLoad("L1");
  Open("Peak");
  SetSteps({{24, 0.7}});
  messages.Answer(IdNo);
  EXPECT_FALSE(form->SaveShape());
  EXPECT_EQ(messages.Numbers(), (std::vector<int>{6010}));
  ASSERT_TRUE(Stored("2"));
  EXPECT_DOUBLE_EQ(Shapes().GetI(0), 1.0);
  // The typed steps survive the refusal, so the same call now stores 0.7.
  messages.Answer(IdYes);
  EXPECT_TRUE(form->SaveShape());
  ASSERT_TRUE(Stored("2"));
  EXPECT_DOUBLE_EQ(Shapes().GetI(0), 0.7);
}

// Keys 2, 3 and 5 leave 4 free on Access. On xBase a row marked as deleted stays in the file and
// still holds its key, so 4 is passed over as well and the result is 6.
TEST_P(ShapeSaving, NewShapeTakesTheFirstFreeKey) {
  AddShape("2", "A", {{24, 1.0}});
  AddShape("3", "B", {{24, 1.0}});
  AddShape("5", "C", {{24, 1.0}});
  if (IsXBase()) {
    AddShape("4", "Deleted", {{24, 1.0}});
    MarkShapeDeleted("4");
  }
  Open(nullptr, true);
  EXPECT_EQ(form->NewShapeKey(), IsXBase() ? "6" : "4");
}

TEST_P(ShapeSaving, NewShapeIsStoredAndThenEditedUnderItsLock) {
  AddShape("2", "Night", {{24, 0.2}});
  Open(nullptr, true);
  EXPECT_EQ(form->Edit_TitleOfShape->text(), "NewShape");
  EXPECT_FALSE(form->CB_ListOfAllShapes->isEnabled());
  EXPECT_EQ(form->t[0]->text(), "0");
  form->Edit_TitleOfShape->setText(QStringLiteral("Evening"));
  SetSteps({{24, 0.6}});
  ASSERT_TRUE(form->SaveShape());
  EXPECT_FALSE(form->NewShapeMode);
  // The new title goes to the end of the list instead of being sorted in before Night.
  EXPECT_EQ(ListedTitles(), (QStringList{"Night", "Evening"}));
  EXPECT_EQ(form->CB_ListOfAllShapes->currentText(), "Evening");
  EXPECT_EQ(nodes, QStringList{"Evening"});
  // With 2 taken the new row gets key 3; the search does not begin at 1.
  ASSERT_TRUE(Stored("3"));
  EXPECT_EQ(Shapes().GetTitle().trimmed(), "Evening");
  EXPECT_DOUBLE_EQ(Shapes().GetI(0), 0.6);
  EXPECT_EQ(Shapes().GetShapeType(), 1);
}

// Save as turns the shown shape into a new one that still bears the title Peak, so its first save
// fails with 6002 and the form stays in new-shape mode. Once retitled, the copy goes to key 3 and
// row 2 keeps its title.
TEST_P(ShapeSaving, SaveAsUnderAListedTitleStaysNewUntilRetitled) {
  AddShape("2", "Peak", {{24, 1.0}});
  Open("Peak");
  form->SaveAsButtonClick();
  EXPECT_EQ(messages.Numbers(), (std::vector<int>{6002}));
  EXPECT_TRUE(form->NewShapeMode);
  form->Edit_TitleOfShape->setText(QStringLiteral("Peak copy"));
  ASSERT_TRUE(form->SaveShape());
  ASSERT_TRUE(Stored("3"));
  EXPECT_DOUBLE_EQ(Shapes().GetT(0), 24.0);
  ASSERT_TRUE(Stored("2"));
  EXPECT_EQ(Shapes().GetTitle().trimmed(), "Peak");
}

TEST_P(ShapeSaving, UserWithoutTheShapeTableInHisRightsCannotCreate) {
  AddShape("2", "Peak", {{24, 1.0}});
  loggedOn = true;
  rights = {{"LOADWIN", 1}};
  Open("Peak");
  form->SaveAsButtonClick();
  EXPECT_TRUE(messages.Last().text.startsWith("No access right to create new shapes")) << messages.Last().text.toStdString();
  EXPECT_FALSE(form->NewShapeMode);
  EXPECT_FALSE(Stored("3"));
}

// The portion still uses the shape at the second attempt, yet 1269 is then the single message: the
// lock is checked before the use by loads.
TEST_P(ShapeSaving, DeleteRefusesShapesInUseOrLockedByOthers) {
  AddShape("2", "Night", {{24, 0.2}});
  AddShape("3", "Peak", {{24, 1.0}});
  AddPortion("L1", "3");
  Open("Peak");
  form->DeleteButtonClick();
  EXPECT_EQ(messages.Last().number, 6012);
  otherLockHolder = QStringLiteral("U2");
  messages.Clear();
  form->DeleteButtonClick();
  EXPECT_EQ(messages.Numbers(), (std::vector<int>{1269}));
  EXPECT_TRUE(Stored("3"));
}

TEST_P(ShapeSaving, DeletingShowsTheFirstShapeLeftAndTheLastLeavesNothing) {
  AddShape("2", "Night", {{24, 0.2}});
  AddShape("3", "Peak", {{24, 1.0}});
  // AddShape does not fill nodes, so the navigator's titles are set by hand to see them go.
  nodes = QStringList{"Night", "Peak"};
  Open("Peak");
  messages.Answer(IdNo);
  form->DeleteButtonClick();
  EXPECT_EQ(messages.Last().text, "All data for this shape will be deleted! Continue?Peak ?");
  EXPECT_TRUE(Stored("3"));
  messages.Answer(IdYes);
  form->DeleteButtonClick();
  EXPECT_FALSE(Stored("3"));
  EXPECT_EQ(ListedTitles(), QStringList{"Night"});
  EXPECT_EQ(nodes, QStringList{"Night"});
  EXPECT_EQ(form->Edit_TitleOfShape->text(), "Night");
  EXPECT_EQ(form->i[0]->text(), "0.2");

  messages.Answer(IdYes);
  form->DeleteButtonClick();
  EXPECT_FALSE(Stored("2"));
  // With no shape left the fields are empty, not 0 as for a new shape, and there is nothing to
  // save, copy, delete or undo.
  EXPECT_TRUE(ListedTitles().isEmpty());
  EXPECT_TRUE(form->Edit_TitleOfShape->text().isEmpty());
  EXPECT_TRUE(form->t[0]->text().isEmpty());
  for (QPushButton* b : {form->SaveButton, form->SaveAsButton, form->DeleteButton, form->UndoButton})
    EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
}

TEST_P(ShapeSaving, ViewOnlyUserCannotDeleteInASharedFolder) {
  AddShape("2", "Peak", {{24, 1.0}});
  shared = loggedOn = true;
  rights = {{"SHAPEWIN", 0}};
  Open("Peak");
  EXPECT_EQ(form->windowTitle(), "Shape Manager (view mode)");
  form->DeleteButtonClick();
  EXPECT_TRUE(messages.Last().text.startsWith("No access right to delete shapes")) << messages.Last().text.toStdString();
  EXPECT_TRUE(Stored("2"));
}

INSTANTIATE_TEST_SUITE_P(Backends, ShapeSaving, ::testing::Values(tables::XBaseKind, tables::AccessKind),
                         BackendName);

class ShapeChangeNotices : public ShapeManagerTest {};

// Another user deleted the shape shown: the list is rebuilt with a warning
// and the shape is not deleted again. Change notices exist only between
// users of xBase files.
TEST_P(ShapeChangeNotices, ShapeDeletedByAnotherUserIsNotDeletedAgain) {
  AddShape("2", "Night", {{24, 0.2}});
  AddShape("3", "Peak", {{24, 1.0}});
  Open("Peak");
  MarkShapeDeleted("3");
  changedByOthers = true;
  form->DeleteButtonClick();
  EXPECT_EQ(messages.Last().text,
            "Shape \"Peak\" not found in the database.\n\nIt has been deleted by another user!");
  EXPECT_EQ(ListedTitles(), QStringList{"Night"});
  EXPECT_EQ(form->Edit_TitleOfShape->text(), "Night");
  // Night is the shape on show once the list is rebuilt; a deletion that went on from there would
  // take it instead of Peak.
  EXPECT_TRUE(Stored("2"));
}

INSTANTIATE_TEST_SUITE_P(XBase, ShapeChangeNotices, ::testing::Values(tables::XBaseKind), BackendName);

// Historical-load shapes exist on the Access database only.
class HistoricalShapes : public ShapeManagerTest {
 protected:
  // The base SetUp runs first because it is the fixture's own shape table that gets the other
  // name. Both settings must be in place before a test calls AddShape or Open.
  void SetUp() override {
    ShapeManagerTest::SetUp();
    Shapes().SetTableName(QStringLiteral("HISTORICAL_SHAPEWIN"));
    pexal = true;
  }
};

// The last argument of AddShape is the peak in amperes, so 0.5 is shown as 0.5 x 1000 = 500.0.
// Saving makes the highest current entered the new peak, here 1200: 800 is stored as 800 / 1200 =
// 0.6667 and 1200 as 1.0. The load factor is (800 + 1200) / 2 / 1200 = 0.83.
TEST_P(HistoricalShapes, CurrentsAreEnteredInAmperesAndStoredPerUnitOfThePeak) {
  AddShape("2", "Feeder", {{12, 1.0}, {12, 0.5}}, 2, 1000.0);
  Open("Feeder");
  EXPECT_EQ(form->AmpLabel[0]->text(), " Current");
  EXPECT_EQ(form->PULabel[2]->text(), "[AMPS]");
  EXPECT_EQ(form->i[1]->text(), "500.0");
  EXPECT_FALSE(form->DeleteButton->isEnabled());
  messages.Clear();
  Type(form->i[1], "1200");
  EXPECT_EQ(messages.Count(), 0u);
  Type(form->i[0], "1600");
  EXPECT_EQ(messages.Last().number, 2003);
  Type(form->i[0], "800");
  EXPECT_EQ(form->LoadFactorLabel2->text(), "0.83");
  ASSERT_TRUE(form->SaveShape());
  ASSERT_TRUE(Stored("2"));
  EXPECT_DOUBLE_EQ(Shapes().GetPeakAmps(), 1200.0);
  EXPECT_NEAR(Shapes().GetI(0), 800.0 / 1200.0, 1e-6);
  EXPECT_DOUBLE_EQ(Shapes().GetI(1), 1.0);
  EXPECT_EQ(Shapes().GetShapeType(), 2);
  EXPECT_EQ(Shapes().GetHistoricalDataFlag(), 1);

  form.reset();
  Open(nullptr, true);
  form->Edit_TitleOfShape->setText(QStringLiteral("Measured"));
  SetSteps({{24, 300}});
  ASSERT_TRUE(form->SaveShape());
  ASSERT_TRUE(Stored("3"));
  EXPECT_EQ(Shapes().GetShapeType(), 2);
  // A shape created in the window has the flag 0, while the edited Feeder above has 1. The single
  // step of 300 A is its own peak.
  EXPECT_EQ(Shapes().GetHistoricalDataFlag(), 0);
  EXPECT_DOUBLE_EQ(Shapes().GetPeakAmps(), 300.0);
}

INSTANTIATE_TEST_SUITE_P(Access, HistoricalShapes, ::testing::Values(tables::AccessKind), BackendName);

}  // namespace
}  // namespace velcor::loads::testing
