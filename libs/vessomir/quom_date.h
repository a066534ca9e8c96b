#pragma once
// Calendar dates of the Gregorian calendar extended back to year 1, with day
// numbers (Julian day numbers), day arithmetic and month names.

namespace vessomir {

class QuomDate {
 public:
  enum DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

  QuomDate();  // today's local date
  explicit QuomDate(long dayNumber);
  QuomDate(int year, int month, int day);
  explicit QuomDate(const char* yyyymmdd);  // at least eight characters

  QuomDate& initToday();

  static int isLeapYear(int year);
  int isLeapYear() const { return isLeapYear(year); }
  static int getNumDaysInMonth(int year, int month);
  int getNumDaysInMonth() const { return getNumDaysInMonth(year, month); }
  static int getNumDaysInYear(int year);
  int getNumDaysInYear() const { return getNumDaysInYear(year); }

  int getDay() const { return day; }
  int getMonth() const { return month; }
  int getYear() const { return year; }
  int setDay(int value);
  int setMonth(int value);
  int setYear(int value);

  int isValid() const;
  int getDayOfYear() const;
  DayOfWeek getDayOfWeek() const;

  operator long() const;  // the day number, -1 for an invalid date
  QuomDate operator+(long days) const;
  // An int count would otherwise compete with the conversion to long.
  QuomDate operator+(int days) const { return *this + static_cast<long>(days); }
  long operator-(const QuomDate& other) const;
  long operator-(long days) const;
  long operator-(int days) const { return *this - static_cast<long>(days); }

  int operator<(const QuomDate& other) const;
  int operator<=(const QuomDate& other) const;
  int operator>(const QuomDate& other) const { return !(*this <= other); }
  int operator>=(const QuomDate& other) const { return !(*this < other); }
  int operator==(const QuomDate& other) const;
  int operator!=(const QuomDate& other) const { return !(*this == other); }

 private:
  int year = 1;
  signed char month = 1;
  signed char day = 1;
};

class QuomDateString : public QuomDate {
 public:
  enum Language { English = 0, French = 1 };

  QuomDateString() = default;
  explicit QuomDateString(long dayNumber) : QuomDate(dayNumber) {}
  QuomDateString(int year, int month, int day) : QuomDate(year, month, day) {}
  explicit QuomDateString(const char* yyyymmdd) : QuomDate(yyyymmdd) {}
  QuomDateString(const QuomDate& date) : QuomDate(date) {}

  static void setLanguage(Language value);
  static Language getLanguage();

  // UTF-8 names; the empty text for a month outside 1 to 12.
  static const char* getMonthName(int month);
  const char* getMonthName() const { return getMonthName(getMonth()); }
  static const char* getMonthName3(int month);
  const char* getMonthName3() const { return getMonthName3(getMonth()); }
};

}  // namespace vessomir
