/*
 * Tests the editing side of the shape window on both database backends: opening, typing, undoing,
 * shifting the curve, changing the shape shown, closing and the access mode. A test adds rows to
 * the shape table, opens the form on a title and works through its fields and button handlers. The
 * outcome is read from the form's widgets, the messages raised and the stored row. Stored(key)
 * comes before the Shapes() getters, since these take no key and give the values of the row it
 * found.
 */
#include <QAction>
#include <QLabel>

#include "velcor/loads/tests/shape_manager_fixture.h"

namespace velcor::loads::testing {
namespace {

using platform::ui::IdCancel;
using platform::ui::IdNo;
using platform::ui::IdYes;

class ShapeEditing : public ShapeManagerTest {};

TEST_P(ShapeEditing, OpensOnTheShapeOfTheTableInTitleOrder) {
  AddShape("2", "Peak", {{12, 1.0}, {12, 0.5}});
  AddShape("3", "Night", {{24, 0.25}});
  Open("Peak");
  // Peak has the lower key, yet Night comes first: the list goes by title, not by key.
  EXPECT_EQ(ListedTitles(), (QStringList{"Night", "Peak"}));
  EXPECT_EQ(form->CB_ListOfAllShapes->currentText(), "Peak");
  EXPECT_EQ(form->Edit_TitleOfShape->text(), "Peak");
  EXPECT_EQ(form->t[0]->text(), "12.0");
  EXPECT_EQ(form->i[1]->text(), "0.5");
  EXPECT_EQ(form->LoadFactorLabel2->text(), "0.75");
  EXPECT_EQ(form->LabelTotalTime->text(), "Duration = 24/24");
  EXPECT_EQ(form->windowTitle(), "Shape Manager");
  EXPECT_EQ(form->AmpLabel[3]->text(), "Current");
  EXPECT_EQ(form->PULabel[0]->text(), "[P.U.]");
  EXPECT_FALSE(form->SaveButton->isEnabled());
  EXPECT_TRUE(managerOpen);
  // A change enables Save, Save as and Undo; Undo loads the stored shape again.
  Type(form->i[0], "0.8");
  EXPECT_TRUE(form->SaveButton->isEnabled());
  EXPECT_TRUE(form->SaveAsButton->isEnabled());
  form->UndoButtonClick();
  EXPECT_EQ(form->i[0]->text(), "1.0");
  EXPECT_FALSE(form->SaveButton->isEnabled());
  EXPECT_FALSE(form->UndoButton->isEnabled());
}

// The currents are weighted by duration and divided by the 24 hours of a day, even when the steps
// cover less: (12 x 1.0 + 12 x 0.5) / 24 = 0.75, and 10 x 1.0 / 24 = 0.4167, shown as 0.42. Thirty
// hours at 1.0 must give 1.0 and not 30 / 24 = 1.25.
TEST_P(ShapeEditing, LoadFactorAveragesOverTheDay) {
  AddShape("2", "Peak", {{24, 1.0}});
  Open("Peak");
  const struct {
    std::vector<Step> steps;
    const char* expected;
  } cases[] = {{{{12, 1.0}, {12, 0.5}}, "0.75"}, {{{10, 1.0}}, "0.42"}, {{{30, 1.0}}, "1.0"}};
  for (const auto& c : cases) {
    SetSteps(c.steps);
    EXPECT_EQ(form->LoadFactorLabel2->text(), c.expected);
  }
}

TEST_P(ShapeEditing, ValuesOutOfRangeAreReportedAndKept) {
  AddShape("2", "Peak", {{24, 1.0}});
  Open("Peak");
  messages.Clear();
  Type(form->i[0], "1.5");
  EXPECT_EQ(messages.Last().number, 2003);
  EXPECT_EQ(form->i[0]->text(), "1.5");
  EXPECT_DOUBLE_EQ(form->StepValues().I[0], 1.5);
  Type(form->i[0], "0.5");
  // Current and duration are both reported under 2003, so without this the next check would pass
  // on the message left from 1.5.
  messages.Clear();
  Type(form->t[0], "25");
  EXPECT_EQ(messages.Last().number, 2003);
  // A field that holds no number is not taken over.
  Type(form->t[1], "-");
  EXPECT_EQ(messages.Last().number, 1030);
  EXPECT_DOUBLE_EQ(form->StepValues().T[1], 0.0);
}

// The number asked for counts steps from 0: with 2, the durations 1, 2, 3, 4, 14 become 3, 4, 14,
// 1, 2 and the currents move with them. Five steps leave nothing at 7, so that answer is refused
// and the prompt comes again; takeFirst needs the second answer to be there.
TEST_P(ShapeEditing, ShiftCurveStartsTheDayAtTheChosenStep) {
  AddShape("2", "Steps", {{1, 0.1}, {2, 0.2}, {3, 0.3}, {4, 0.4}, {14, 0.5}});
  Open("Steps");
  messages.Clear();
  QStringList answers{"7", "2"};
  form->ShiftStepInput = [&answers] { return answers.takeFirst(); };
  form->ShiftCurveButtonClick();
  EXPECT_EQ(messages.Last().text, "No value associated at duration hour 7 . Reenter please.");
  QStringList durations;
  for (int n = 0; n < 6; ++n) durations << form->t[n]->text();
  EXPECT_EQ(durations, (QStringList{"3.0", "4.0", "14.0", "1.0", "2.0", "0.0"}));
  EXPECT_EQ(form->i[0]->text(), "0.3");
  EXPECT_EQ(form->i[4]->text(), "0.2");
  EXPECT_TRUE(form->SaveButton->isEnabled());
  // Letters are refused one by one; a step beyond 23 is asked again.
  messages.Clear();
  answers = QStringList{"24", "0"};
  form->ShiftCurveButtonClick();
  EXPECT_EQ(messages.Last().text, "Value entered is out of range. The range is 0 <= x <= 23");
  // One answer is enough: x is refused, the 1 is taken and the prompt does not return. The message
  // about 24 is still first in the list, hence index 1 below.
  answers = QStringList{"x1"};
  form->ShiftCurveButtonClick();
  EXPECT_EQ(messages.Messages().at(1).text, "Invalid entry!");
  EXPECT_EQ(messages.Last().number, 1030);
}

TEST_P(ShapeEditing, AnotherShapeWithUnsavedChangesAsksFirst) {
  AddShape("2", "Night", {{24, 0.25}});
  AddShape("3", "Peak", {{24, 1.0}});
  Open("Peak");
  Type(form->i[0], "0.9");
  messages.Answer(IdCancel);
  form->CB_ListOfAllShapes->setCurrentIndex(0);
  form->CB_ListOfAllShapesChange();
  EXPECT_EQ(messages.Last().text, "Save Modification ?");
  EXPECT_EQ(form->CB_ListOfAllShapes->currentText(), "Peak");
  EXPECT_EQ(form->i[0]->text(), "0.9");
  EXPECT_TRUE(form->SaveButton->isEnabled());
  // No: the other shape is shown, the change is dropped.
  messages.Answer(IdNo);
  // Cancel has put the list back on Peak, so Night has to be chosen anew.
  form->CB_ListOfAllShapes->setCurrentIndex(0);
  form->CB_ListOfAllShapesChange();
  EXPECT_EQ(form->Edit_TitleOfShape->text(), "Night");
  ASSERT_TRUE(Stored("3"));
  EXPECT_DOUBLE_EQ(Shapes().GetI(0), 1.0);
}

TEST_P(ShapeEditing, ClosingWithChangesAsksAndCancelKeepsTheWindow) {
  AddShape("2", "Peak", {{24, 1.0}});
  Open("Peak");
  Type(form->i[0], "0.9");
  messages.Answer(IdCancel);
  form->close();
  EXPECT_TRUE(form->isVisible());
  messages.Answer(IdNo);
  form->close();
  EXPECT_FALSE(form->isVisible());
  // One unlock over both attempts: the cancelled close must not give up the lock.
  EXPECT_EQ(unlocks, 1);
}

// Rights count after a logon: with SHAPEWIN absent, a user without logon may edit but a logged-on
// one gets view mode. A lock held by another user brings view mode even without a logon.
TEST_P(ShapeEditing, AccessModeFollowsRightsAndLocks) {
  AddShape("2", "Peak", {{24, 1.0}});
  const struct {
    const char* name;
    bool loggedOn;
    int right;  // -1: SHAPEWIN absent from the rights
    const char* holder;
    const char* caption;
  } cases[] = {
      {"no logon", false, -1, "", "Shape Manager"},
      {"full right", true, 1, "", "Shape Manager (shape locked by U1)"},
      {"view right", true, 0, "", "Shape Manager (view mode)"},
      {"table absent from the rights", true, -1, "", "Shape Manager (view mode)"},
      {"locked by another user", false, -1, "U2", "Shape Manager (view mode) (shape locked by U2)"},
  };
  for (const auto& c : cases) {
    loggedOn = c.loggedOn;
    rights.clear();
    if (c.right >= 0) rights.insert(QStringLiteral("SHAPEWIN"), c.right);
    otherLockHolder = QString::fromLatin1(c.holder);
    Open("Peak");
    EXPECT_EQ(form->windowTitle(), c.caption) << c.name;
    Type(form->i[0], "0.5");
    EXPECT_EQ(form->SaveButton->isEnabled(), !form->ViewMode) << c.name;
    form.reset();
  }
}

INSTANTIATE_TEST_SUITE_P(Backends, ShapeEditing, ::testing::Values(tables::XBaseKind, tables::AccessKind),
                         BackendName);

}  // namespace
}  // namespace velcor::loads::testing
