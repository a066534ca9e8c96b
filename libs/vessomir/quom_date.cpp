/*
 * Keeps a date as year, month and day and turns it into a day number and back. Arithmetic and
 * weekdays go through that number, while comparisons use the three fields directly. The setters
 * and the three-part constructor store what they get, so a date may be invalid; isValid tells, and
 * the conversion to long then gives -1. Month names depend on one language setting shared by the
 * whole program.
 */
#include "libs/vessomir/quom_date.h"

#include <cstdlib>
#include <ctime>
#include <string>

namespace vessomir {

namespace {

// Entry m holds the days before month m in a common year. The 14th entry lets month 12 be measured
// like the others: 365 - 334 = 31.
constexpr int kCumulativeDays[14] = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
// Day number of the day before 1 January of year 1, which itself is 1721426.
constexpr long kDayNumberOfYearZeroEnd = 1721425;

long DaysBeforeYear(long year) {
  long y = year - 1;
  return y * 365 + y / 4 - y / 100 + y / 400;
}

// The fields run together, so each is cut out before atoi sees it: "20240229" gives 2024, 2 and
// 29. Text without digits gives 0, which makes the date invalid.
int FieldNumber(const char* text, int width) { return std::atoi(std::string(text, width).c_str()); }

}  // namespace

QuomDate::QuomDate() { initToday(); }

QuomDate::QuomDate(long dayNumber) {
  long n = dayNumber - kDayNumberOfYearZeroEnd;
  // The mean year length can miss by one year near New Year, and the two tests below put that
  // right. For 1 January 1904, n is 695056 and the guess 1903; r is then 366, more than 365, so it
  // becomes day 1 of 1904.
  int y = static_cast<int>(static_cast<double>(n) / 365.2425) + 1;
  long r = n - DaysBeforeYear(y);
  if (r < 1) {
    --y;
    r = n - DaysBeforeYear(y);
  }
  if (r > getNumDaysInYear(y)) {
    r -= getNumDaysInYear(y);
    ++y;
  }
  // The leap day counts from day 60 on. Counted earlier, it would keep 1 February (r = 32) in
  // January.
  int leap = isLeapYear(y) && r > 59 ? 1 : 0;
  int m = 1;
  while (m < 12 && r > kCumulativeDays[m + 1] + leap) ++m;
  year = y;
  month = static_cast<signed char>(m);
  // 29 February has leap set but lies in month 2, so nothing is taken off: 60 - 31 = 29.
  day = static_cast<signed char>(r - kCumulativeDays[m] - (m >= 3 ? leap : 0));
}

QuomDate::QuomDate(int y, int m, int d)
    : year(y), month(static_cast<signed char>(m)), day(static_cast<signed char>(d)) {}

QuomDate::QuomDate(const char* text)
    : QuomDate(FieldNumber(text, 4), FieldNumber(text + 4, 2), FieldNumber(text + 6, 2)) {}

QuomDate& QuomDate::initToday() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  year = local.tm_year + 1900;
  month = static_cast<signed char>(local.tm_mon + 1);
  day = static_cast<signed char>(local.tm_mday);
  return *this;
}

int QuomDate::isLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0 ? 1 : 0; }

int QuomDate::getNumDaysInMonth(int y, int m) {
  if (m < 1 || m > 12 || y < 0) return -1;
  return kCumulativeDays[m + 1] - kCumulativeDays[m] + (m == 2 ? isLeapYear(y) : 0);
}

int QuomDate::getNumDaysInYear(int y) { return isLeapYear(y) ? 366 : 365; }

// The value is kept even when the result is 0, so a date can be changed field by field through
// invalid states.
int QuomDate::setDay(int value) {
  day = static_cast<signed char>(value);
  return isValid();
}

int QuomDate::setMonth(int value) {
  month = static_cast<signed char>(value);
  return isValid();
}

int QuomDate::setYear(int value) {
  year = value;
  return isValid();
}

int QuomDate::isValid() const {
  return month >= 1 && month <= 12 && year >= 1 && day >= 1 && day <= getNumDaysInMonth() ? 1 : 0;
}

int QuomDate::getDayOfYear() const {
  if (!isValid()) return -1;
  return kCumulativeDays[month] + day + (isLeapYear() && month >= 3 ? 1 : 0);
}

// 1 January 2000 is day 2451545, and 2451546 % 7 is 6, Saturday. An invalid date gives Sunday too,
// so check isValid first.
QuomDate::DayOfWeek QuomDate::getDayOfWeek() const {
  if (!isValid()) return Sunday;
  return static_cast<DayOfWeek>((static_cast<long>(*this) + 1) % 7);
}

QuomDate::operator long() const {
  if (!isValid()) return -1;
  return getDayOfYear() + DaysBeforeYear(year) + kDayNumberOfYearZeroEnd;
}

QuomDate QuomDate::operator+(long days) const { return QuomDate(static_cast<long>(*this) + days); }

long QuomDate::operator-(const QuomDate& other) const {
  return static_cast<long>(*this) - static_cast<long>(other);
}

// Gives a day number, not a date. Going through QuomDate turns a result before year 1 into -1.
long QuomDate::operator-(long days) const {
  return static_cast<long>(QuomDate(static_cast<long>(*this) - days));
}

int QuomDate::operator<(const QuomDate& other) const {
  if (year != other.year) return year < other.year;
  if (month != other.month) return month < other.month;
  return day < other.day;
}

int QuomDate::operator<=(const QuomDate& other) const { return *this < other || *this == other; }

int QuomDate::operator==(const QuomDate& other) const {
  return year == other.year && month == other.month && day == other.day;
}

namespace {

QuomDateString::Language theLanguage = QuomDateString::English;

const char* const kMonthNames[2][12] = {
    {"January", "February", "March", "April", "May", "June", "July", "August", "September",
     "October", "November", "December"},
    {"janvier", "février", "mars", "avril", "mai", "juin", "juillet", "août", "septembre",
     "octobre", "novembre", "décembre"},
};
const char* const kMonthNames3[2][12] = {
    {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
    {"jan", "fév", "mar", "avr", "mai", "jun", "jul", "aoû", "sep", "oct", "nov", "déc"},
};

const char* NameOf(const char* const (&names)[2][12], int month) {
  if (month < 1 || month > 12) return "";
  return names[theLanguage == QuomDateString::French ? 1 : 0][month - 1];
}

}  // namespace

void QuomDateString::setLanguage(Language value) { theLanguage = value; }
QuomDateString::Language QuomDateString::getLanguage() { return theLanguage; }
const char* QuomDateString::getMonthName(int month) { return NameOf(kMonthNames, month); }
const char* QuomDateString::getMonthName3(int month) { return NameOf(kMonthNames3, month); }

}  // namespace vessomir
