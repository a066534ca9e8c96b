// The calendar, the solution options and the scaling factor dialog on the
// offscreen platform.
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/ui/message_answerer.h"
#include "velcor/dialogs/calendar_dialog.h"
#include "velcor/dialogs/program_execution_dialogs.h"
#include "velcor/dialogs/scaling_factor_dialog.h"
#include "velcor/dialogs/solution_option_dialog.h"
#include "velcor/dialogs/tests/modal_answer.h"
#include "velcor/dialogs/tests/typing.h"

namespace velcor::dialogs {
namespace {

using testing::Retype;
using testing::Type;

// One press of a step button: the date before, the caption of the button and the date expected
// after.
struct CalendarStep {
  QDate from;
  const char* button;
  QDate to;
};

// When the target month is shorter, the day drops to its last one: 31 January becomes 28 February
// in 2005 and 29 in 2004. The century years cover the leap rule, as 2100 has no 29 February and
// 2000 has one. Steps also cross the year end both ways.
TEST(CalendarDialog, MonthAndYearStepsKeepTheDayValid) {
  const CalendarStep steps[] = {
      {{2005, 1, 31}, ">>", {2005, 2, 28}},  {{2004, 1, 31}, ">>", {2004, 2, 29}},
      {{2005, 3, 31}, "<<", {2005, 2, 28}},  {{2004, 3, 31}, "<<", {2004, 2, 29}},
      {{2004, 2, 29}, "+", {2005, 2, 28}},   {{2004, 2, 29}, "-", {2003, 2, 28}},
      {{2005, 5, 31}, ">>", {2005, 6, 30}},  {{2005, 12, 31}, ">>", {2006, 1, 31}},
      {{2005, 1, 15}, "<<", {2004, 12, 15}}, {{2100, 1, 31}, ">>", {2100, 2, 28}},
      {{2000, 1, 31}, ">>", {2000, 2, 29}},
  };
  // A fresh dialog for each step keeps a shortened day from carrying over into the next case.
  for (const CalendarStep& step : steps) {
    TCalendarForm dialog;
    dialog.SetDate(step.from);
    dialog.show();
    const QString button = QString::fromLatin1(step.button);
    for (QPushButton* b : {dialog.MonthLeftButton, dialog.MonthRightButton, dialog.PlusButton, dialog.MinusButton})
      if (b->text() == button) b->click();
    EXPECT_EQ(dialog.Date(), step.to) << step.from.toString(Qt::ISODate).toStdString() << " " << step.button;
    // The form's own date and the grid's selection are held separately, so both are compared.
    EXPECT_EQ(dialog.Calendar->selectedDate(), step.to);
  }
}

TEST(CalendarDialog, ShowsTheDateInWordsAndTakesADayClickedInTheGrid) {
  TCalendarForm dialog;
  dialog.SetDate({2005, 3, 7});
  dialog.show();
  EXPECT_EQ(dialog.DateLabel->text(), "March 7, 2005");
  // Selecting a date in code emits the same selection change as a click in the grid, so the label
  // and Day() must follow it.
  dialog.Calendar->setSelectedDate({2005, 3, 21});
  EXPECT_EQ(dialog.DateLabel->text(), "March 21, 2005");
  EXPECT_EQ(dialog.Day(), 21);
  dialog.TodayButton->click();
  EXPECT_EQ(dialog.Date(), QDate::currentDate());
  dialog.OkButton->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(SolutionOptionDialog, OpensOnEquallyLoadedEveryTimeAndKeepsTheTransientBox) {
  ProgramExecutionDialogs dialogs;
  // The service keeps one form between openings. That is why the transient box can survive, while
  // the steady-state choice has to be put back to 0 at each opening.
  TSolutionOptionForm& form = dialogs.SolutionOptionForm();
  testing::WhenModalShows<TSolutionOptionForm>([](TSolutionOptionForm& shown) {
    EXPECT_EQ(shown.SteadyStateItemIndex(), 0);
    shown.SetSteadyStateItemIndex(2);
    shown.TransientCB->setChecked(true);
    shown.OkButton->click();
  });
  execwindow::ExecutionWindowDialogsService()->ShowSolutionOptions();
  EXPECT_EQ(dialogs.SolutionSteadyStateChoice(), 2);
  EXPECT_TRUE(dialogs.SolutionTransientChoice());

  // The first opening ended with choice 2 and the box checked. Now the choice must be 0 again and
  // the box still checked.
  testing::WhenModalShows<TSolutionOptionForm>([](TSolutionOptionForm& shown) {
    EXPECT_EQ(shown.SteadyStateItemIndex(), 0);
    EXPECT_TRUE(shown.TransientCB->isChecked());
    // No Cancel: Esc leaves it open.
    shown.reject();
    EXPECT_TRUE(shown.isVisible());
    shown.OkButton->click();
  });
  dialogs.ShowSolutionOptions();
  EXPECT_EQ(dialogs.SolutionSteadyStateChoice(), 0);
  // Clears the box on the kept form itself, which the reference taken at the start can see.
  dialogs.ClearSolutionTransientChoice();
  EXPECT_FALSE(form.TransientCB->isChecked());
}

TEST(ScalingFactorDialog, AcceptsFactorsFromOneHundredthToJustUnderOneHundred) {
  struct Case {
    const char* typed;
    bool accepted;
  };
  for (const Case c : {Case{"0", false}, Case{"100", false}, Case{"0.01", true}, Case{"99,99", true}}) {
    platform::ui::MessageAnswerer answerer;
    TScalingFactorForm dialog;
    dialog.show();
    // The trailing carriage return is typed as Enter, which confirms the dialog without a click on
    // OK.
    Type(dialog.ScaleFactorEdit, QString::fromLatin1(c.typed) + QLatin1Char('\r'));
    EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted) << c.typed;
    if (!c.accepted) {
      EXPECT_EQ(answerer.Numbers(), std::vector<int>{2001}) << c.typed;
    }
  }
}

}  // namespace
}  // namespace velcor::dialogs
