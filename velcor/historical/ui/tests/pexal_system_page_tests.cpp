// The historical-load page's period choice without a database: the days of
// a month, the period compared with the last one extracted, and the
// calendar and edit handlers.
#include <gtest/gtest.h>

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

#include "velcor/historical/historical_dates.h"
#include "velcor/historical/ui/pexal_system_page.h"

namespace velcor::historical {
namespace {

// Month names match in any letter case and an unknown name gives month 0. DaysInMonth(0, year)
// falls back to February's length, so "Smarch" has 29 days in 2000 and 28 in 2001. 1900 divides by
// 100 but not by 400, so its February has 28 days, while 2000 keeps 29.
TEST(DaysOfAMonth, FollowTheMonthNameAndTheLeapYearRule) {
  struct Case {
    const char* name;
    int year;
    int month;
    int days;
  } cases[] = {{"February", 2000, 2, 29}, {"february", 1900, 2, 28}, {"FEBRUARY", 2004, 2, 29},
               {"April", 2001, 4, 30},    {"November", 2001, 11, 30}, {"December", 2001, 12, 31},
               {"Smarch", 2000, 0, 29},   {"Smarch", 2001, 0, 28}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MonthOfName(QString::fromLatin1(c.name)), c.month);
    EXPECT_EQ(DaysInMonth(c.month, c.year), c.days);
  }
  // Year first puts text order and date order in agreement: month/day/year 02/03/2000 turns into
  // 2000/02/03.
  EXPECT_EQ(YearFirstDay(QStringLiteral("02/03/2000")), QStringLiteral("2000/02/03"));
}

// Gives the page a last day with data, 02/29/2000, and replaces its calendar with a function that
// answers at once.
class PeriodChoice : public ::testing::Test {
 protected:
  PeriodChoice() {
    page.PexalHistoricalLoadDataEndDateLabel->setText(QStringLiteral("02/29/2000"));
    // The day passed in is logged before it is overwritten, so opened holds the day the calendar
    // would have opened on. An invalid answer stands for Cancel: the function returns false and
    // leaves the day alone.
    page.chooseDate = [this](QDate& day) {
      opened << day;
      if (!answer.isValid()) return false;
      day = answer;
      return true;
    };
  }
  TPexalSystemPage page;
  QList<QDate> opened;
  QDate answer;
};

// A period is its first day plus a letter: D for a day, W for a week, L for the last week. The
// letter counts in the comparison, so 02/03/2000D and 02/03/2000W differ although the date is the
// same.
TEST_F(PeriodChoice, TheChosenPeriodIsComparedWithTheLastExtracted) {
  page.PexalWorkingByDayAccessingHistoricalDataEdit->setText(QStringLiteral("02/03/2000"));
  EXPECT_EQ(page.ChosenPeriod(), QStringLiteral("02/03/2000D"));
  EXPECT_FALSE(page.HistoricalPeriodChanged(QStringLiteral("02/03/2000D")));
  EXPECT_TRUE(page.HistoricalPeriodChanged(QStringLiteral("02/03/2000W")));
  EXPECT_EQ(page.PeriodCaption(), QStringLiteral("Daily load on 02/03/2000"));

  page.PexalWorkingByWeekAccessingHistoricalDataRB->setChecked(true);
  page.PexalWorkingByWeekAccessingHistoricalDataEdit->setText(QStringLiteral("02/01/2000"));
  EXPECT_EQ(page.ChosenPeriod(), QStringLiteral("02/01/2000W"));
  EXPECT_EQ(page.PeriodCaption(), QStringLiteral("Weekly load started from 02/01/2000"));

  // The last week starts six days before the last day with data.
  page.PexalWorkingOnLastWeekAccessingHistoricalDataRB->setChecked(true);
  // No date is typed for the last week. 02/29/2000 less six days is 02/23/2000, and after this
  // call the last week's edit holds that date.
  EXPECT_FALSE(page.HistoricalPeriodChanged(QStringLiteral("02/23/2000L")));
  EXPECT_EQ(page.PexalWorkingByLastWeekAccessingHistoricalDataEdit->text(), QStringLiteral("02/23/2000"));
  EXPECT_EQ(page.ChosenFirstDay(), QStringLiteral("02/23/2000"));
  EXPECT_TRUE(page.IsWeekPeriod());
}

// With true the day calendar opens on the edit's day, with false on a day worked out from the last
// day with data: 02/29/2000 itself for a day, 02/23/2000 for a week. The week edit's 02/12/2000 is
// therefore not what the last click opens on.
TEST_F(PeriodChoice, TheCalendarOpensOnTheEditsDayOrBeforeTheLastDayWithData) {
  QLineEdit& day = *page.PexalWorkingByDayAccessingHistoricalDataEdit;
  QLineEdit& week = *page.PexalWorkingByWeekAccessingHistoricalDataEdit;
  day.setText(QStringLiteral("02/10/2000"));
  answer = QDate(2000, 2, 5);
  page.PexalWorkingByDayCalendarButtonClick(true);
  EXPECT_EQ(day.text(), QStringLiteral("02/05/2000"));
  page.PexalWorkingByDayCalendarButtonClick(false);
  page.PexalWorkingByWeekCalendarButtonClick(true);
  // Cancel keeps the edit.
  answer = QDate();
  week.setText(QStringLiteral("02/12/2000"));
  page.PexalWorkingByWeekCalendarButtonClick(false);
  EXPECT_EQ(week.text(), QStringLiteral("02/12/2000"));
  EXPECT_EQ(opened, (QList<QDate>{QDate(2000, 2, 10), QDate(2000, 2, 29), QDate(2000, 2, 23), QDate(2000, 2, 23)}));
}

// Entering a calendar button also empties its edit, which entering and leaving an edit does not
// need to do. The order of calls matters, as each step starts from the period the step before it
// chose.
TEST_F(PeriodChoice, EnteringAnEditOrItsCalendarButtonChoosesItsPeriod) {
  page.PexalWorkingByWeekAccessingHistoricalDataEditEnter();
  EXPECT_TRUE(page.IsWeekChosen());
  page.PexalWorkingByDayAccessingHistoricalDataEdit->setText(QStringLiteral("02/10/2000"));
  page.PexalWorkingByDayCalendarButtonEnter();
  EXPECT_TRUE(page.IsDayChosen());
  EXPECT_TRUE(page.DayText().isEmpty());
  page.PexalWorkingByWeekAccessingHistoricalDataEdit->setText(QStringLiteral("02/10/2000"));
  page.PexalWorkingByWeekCalendarButtonEnter();
  EXPECT_TRUE(page.IsWeekChosen());
  EXPECT_TRUE(page.WeekText().isEmpty());
  // An empty edit left behind means the last week, without asking the database.
  page.PexalWorkingByWeekAccessingHistoricalDataEditExit();
  EXPECT_TRUE(page.PexalWorkingOnLastWeekAccessingHistoricalDataRB->isChecked());
  page.PexalWorkingByDayAccessingHistoricalDataEditEnter();
  page.PexalWorkingByDayAccessingHistoricalDataEditExit();
  EXPECT_TRUE(page.PexalWorkingOnLastWeekAccessingHistoricalDataRB->isChecked());
  // ChooseDay sets both the period and the date, here while the last week was chosen.
  page.ChooseDay(QStringLiteral("02/07/2000"));
  EXPECT_TRUE(page.IsDayChosen());
  EXPECT_EQ(page.DayText(), QStringLiteral("02/07/2000"));
}

}  // namespace
}  // namespace velcor::historical
