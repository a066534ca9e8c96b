/*
 * Checks how dates are written and read in the short date format, then the helpers for month
 * names, leap years, reformatting and transient method texts. DateToStr and StrToDate follow the
 * process-wide format, while FormatDate takes its own. The tests that change the shared format use
 * a fixture that puts it back.
 */
#include <gtest/gtest.h>

#include "velcor/core/dates_and_names.h"
#include "velcor/core/short_date_format.h"

namespace velcor::core {
namespace {

class ShortDateFormatTest : public ::testing::Test {
 protected:
  // The format outlives the test. Left at "dd/mm/yyyy", later tests would read 03/05/24 as 3 May.
  void TearDown() override { SetShortDateFormat("mm/dd/yy"); }
};

TEST_F(ShortDateFormatTest, WritesEveryFieldKind) {
  const QDate date(2024, 3, 5);
  EXPECT_EQ(DateToStr(date).toStdString(), "03/05/24");
  EXPECT_EQ(FormatDate(date, "dd/mm/yyyy").toStdString(), "05/03/2024");
  EXPECT_EQ(FormatDate(date, "d-m-yy").toStdString(), "5-3-24");
  EXPECT_EQ(FormatDate(date, "dddd d mmmm yyyy").toStdString(), "Tuesday 5 March 2024");
  EXPECT_EQ(FormatDate(date, "ddd mmm").toStdString(), "Tue Mar");
}

TEST_F(ShortDateFormatTest, ReadsInTheOrderOfTheFormat) {
  EXPECT_EQ(StrToDate("03/05/24"), QDate(2024, 3, 5));
  EXPECT_EQ(StrToDate(" 3/5/2024 "), QDate(2024, 3, 5));
  // The missing year comes from the clock, so the expected date is built from today as well.
  EXPECT_EQ(StrToDate("3/5"), QDate(QDate::currentDate().year(), 3, 5));
  SetShortDateFormat("dd/mm/yyyy");
  EXPECT_EQ(StrToDate("05/03/2024"), QDate(2024, 3, 5));
  SetShortDateFormat("yyyy-mm-dd");
  EXPECT_EQ(StrToDate("2024-03-05"), QDate(2024, 3, 5));
}

// Expected years are worked out from today so the test does not age. With 2024 as this year,
// farBack is 75 and reads as 1975, and soon is 25 and reads as 2025. The numbers are padded to two
// digits so that a year such as 5 is written 05.
TEST_F(ShortDateFormatTest, TwoDigitYearsFallWithinFiftyYearsOfToday) {
  const int thisYear = QDate::currentDate().year();
  const int farBack = (thisYear + 51) % 100;  // 51 years ahead reads as 49 years back
  EXPECT_EQ(StrToDate(QStringLiteral("01/01/%1").arg(farBack, 2, 10, QLatin1Char('0'))).year(), thisYear - 49);
  const int soon = (thisYear + 1) % 100;
  EXPECT_EQ(StrToDate(QStringLiteral("01/01/%1").arg(soon, 2, 10, QLatin1Char('0'))).year(), thisYear + 1);
}

// In turn: empty, a thirteenth month, 30 February, no numbers, four fields, and a single field.
// Day and month are the least a date needs.
TEST_F(ShortDateFormatTest, RefusesTextsThatAreNoDate) {
  for (const char* text : {"", "13/01/24", "02/30/24", "a/b/c", "1/2/3/4", "12"})
    EXPECT_THROW(StrToDate(text), DateConversionError) << text;
}

}  // namespace
}  // namespace velcor::core

namespace velcor::core {
namespace {

TEST(DatesAndNames, MonthNamesFromTheStringTable) {
  EXPECT_EQ(MonthName(1).toStdString(), "January");
  EXPECT_EQ(MonthName(12).toStdString(), "December");
  // Numbers outside 1 to 12 give an empty name, not an error.
  EXPECT_TRUE(MonthName(0).isEmpty());
  EXPECT_TRUE(MonthName(13).isEmpty());
}

// Century years are leap years when divisible by 400, hence 2000 and 2400 but not 1900, 2100 or
// 2200.
TEST(DatesAndNames, LeapYearsFollowTheGregorianRule) {
  for (const int year : {1996, 2000, 2024, 2400}) EXPECT_TRUE(IsLeapYear(year)) << year;
  for (const int year : {1900, 2023, 2100, 2200}) EXPECT_FALSE(IsLeapYear(year)) << year;
}

TEST(DatesAndNames, ReformatDateFromTheShortDateFormat) {
  EXPECT_EQ(ReformatDate("03/05/24", "dd/mm/yyyy").toStdString(), "05/03/2024");
  // A blank text comes back unchanged, although StrToDate refuses an empty one.
  EXPECT_EQ(ReformatDate("   ", "dd/mm/yyyy").toStdString(), "   ");
  // Read in the order mm/dd/yy, 2024 stands where the month belongs.
  EXPECT_THROW(ReformatDate("2024-13-01", "dd/mm/yyyy"), DateConversionError);
  // Reformatting must leave the process-wide format as it was.
  EXPECT_EQ(ShortDateFormat().toStdString(), "mm/dd/yy");
}

// The code picks both the approach and which of the two texts says YES: 999, 1001 and 1003 the
// first, 1000, 1002 and 0 the second.
TEST(DatesAndNames, TransientMethodTexts) {
  struct Case {
    int code;
    const char* first;
    const char* second;
  };
  const Case cases[] = {
      {999, "YES (Rigorous approach)", "NO"},
      {1000, "NO", "YES (Rigorous approach)"},
      {1001, "YES (Stored thermal approach)", "NO"},
      {1002, "NO", "YES (Stored thermal approach)"},
      {1003, "YES (Continuous approach)", "NO"},
      {0, "NO", "YES (Continuous approach)"},
  };
  for (const Case& c : cases) {
    QString first, second;
    GetTransientMethodTexts(c.code, first, second);
    EXPECT_EQ(first.toStdString(), c.first) << c.code;
    EXPECT_EQ(second.toStdString(), c.second) << c.code;
  }
}

}  // namespace
}  // namespace velcor::core
