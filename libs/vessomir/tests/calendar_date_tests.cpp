/*
 * Tests the date class through known dates, round trips and invalid input, and then the month
 * names. Invalid dates can be built and compared; it is the conversions and lengths that answer -1
 * for them.
 */
#include <gtest/gtest.h>

#include "libs/vessomir/quom_date.h"

namespace vessomir {
namespace {

TEST(CalendarDates, LeapYearsAndMonthLengths) {
  EXPECT_EQ(QuomDate::isLeapYear(2000), 1);
  EXPECT_EQ(QuomDate::isLeapYear(2004), 1);
  EXPECT_EQ(QuomDate::isLeapYear(1900), 0);
  EXPECT_EQ(QuomDate::isLeapYear(2001), 0);
  EXPECT_EQ(QuomDate::getNumDaysInMonth(2000, 2), 29);
  EXPECT_EQ(QuomDate::getNumDaysInMonth(1900, 2), 28);
  EXPECT_EQ(QuomDate::getNumDaysInMonth(2000, 13), -1);
  EXPECT_EQ(QuomDate(2001, 2, 29).isValid(), 0);
  EXPECT_EQ(QuomDate(2000, 2, 29).isValid(), 1);
}

// The fixed cases pin the numbering to known days. The loop then walks 146097 days, the 400 x 365
// + 97 of a full Gregorian cycle, so each leap year rule is met in both directions.
TEST(CalendarDates, DayNumbersAreJulianDayNumbersBothWays) {
  struct Case {
    int year, month, day;
    long number;
  };
  // From 2451545, 29 February 2000 is 59 days on, at 2451604, and 31 December 365 days on, at
  // 2451910.
  const Case cases[] = {
      {2000, 1, 1, 2451545}, {1, 1, 1, 1721426},    {2000, 2, 29, 2451604},
      {2000, 3, 1, 2451605}, {1999, 12, 31, 2451544}, {2000, 12, 31, 2451910},
  };
  for (const Case& c : cases) {
    QuomDate date(c.year, c.month, c.day);
    EXPECT_EQ(static_cast<long>(date), c.number) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_TRUE(QuomDate(c.number) == date) << c.number;
  }
  // Every day of four centuries converts back to itself.
  for (long n = 2415021; n < 2415021 + 146097; ++n) ASSERT_EQ(static_cast<long>(QuomDate(n)), n);
  EXPECT_EQ(static_cast<long>(QuomDate(2001, 2, 29)), -1);
}

TEST(CalendarDates, Arithmetic) {
  EXPECT_TRUE(QuomDate(1999, 12, 31) + 1 == QuomDate(2000, 1, 1));
  // The days from 1 February to 1 March, 29 because 2000 is a leap year.
  EXPECT_EQ(QuomDate(2000, 3, 1) - QuomDate(2000, 2, 1), 29);
  EXPECT_EQ(QuomDate(2000, 3, 1) - 1, static_cast<long>(QuomDate(2000, 2, 29)));
  EXPECT_EQ(QuomDate(2000, 1, 1).getDayOfWeek(), QuomDate::Saturday);
  // Month 14 makes the date invalid, yet a weekday still comes back, so Sunday alone does not
  // prove a valid date.
  EXPECT_EQ(QuomDate(2000, 14, 1).getDayOfWeek(), QuomDate::Sunday);
  EXPECT_EQ(QuomDate(2000, 12, 31).getDayOfYear(), 366);
  EXPECT_EQ(QuomDate(2001, 12, 31).getDayOfYear(), 365);
  EXPECT_EQ(QuomDate(2001, 2, 30).getDayOfYear(), -1);
}

TEST(CalendarDates, ComparisonsTakeTheRawFields) {
  QuomDate invalid(2000, 13, 1);
  QuomDate december(2000, 12, 31);
  // Month 13 sorts after month 12. By day number the order would be reversed, as an invalid date
  // converts to -1.
  EXPECT_TRUE(invalid > december);
  EXPECT_TRUE(december < invalid);
  EXPECT_TRUE(december <= december && december >= december);
  EXPECT_FALSE(december != december);
  EXPECT_TRUE(QuomDate(1999, 12, 31) < QuomDate(2000, 1, 1));
}

TEST(CalendarDates, TextOfEightDigits) {
  QuomDate date("20010415");
  EXPECT_EQ(date.getYear(), 2001);
  EXPECT_EQ(date.getMonth(), 4);
  EXPECT_EQ(date.getDay(), 15);
  QuomDate letters("2001abcd");
  EXPECT_EQ(letters.getYear(), 2001);
  // Letters where digits belong give month 0, which makes the date invalid.
  EXPECT_EQ(letters.getMonth(), 0);
  EXPECT_EQ(letters.isValid(), 0);
}

TEST(CalendarDates, MonthNamesInBothLanguages) {
  QuomDateString::setLanguage(QuomDateString::French);
  EXPECT_STREQ(QuomDateString::getMonthName(8), "ao\u00fbt");
  EXPECT_STREQ(QuomDateString::getMonthName3(6), "jun");
  EXPECT_STREQ(QuomDateString(QuomDate(2000, 12, 1)).getMonthName(), "d\u00e9cembre");
  // The language is one setting for all QuomDateString objects, and English stays set after this
  // test.
  QuomDateString::setLanguage(QuomDateString::English);
  EXPECT_STREQ(QuomDateString::getMonthName(8), "August");
  EXPECT_STREQ(QuomDateString::getMonthName3(9), "Sep");
  EXPECT_STREQ(QuomDateString::getMonthName(0), "");
  EXPECT_STREQ(QuomDateString::getMonthName3(13), "");
}

}  // namespace
}  // namespace vessomir
