#pragma once
// The date texts the historical-load queries take, read on the client so
// that the server compares bound dates: a day "MM/DD/YYYY" or "YYYY/MM/DD",
// a month "MM/YYYY", a year "YYYY". An invalid QDate for any other text.

#include <QtCore/QDate>
#include <QtCore/QString>

namespace velcor::historical {

QDate DayFromMonthFirst(const QString& text);  // "MM/DD/YYYY"
QDate DayFromYearFirst(const QString& text);   // "YYYY/MM/DD"
// "MM/DD/YYYY" when the first "/" is the third character, else "YYYY/MM/DD".
QDate DayFromEither(const QString& text);
QDate FirstDayOfMonth(const QString& text);    // "MM/YYYY"
QDate FirstDayOfYear(const QString& text);     // "YYYY"
// The days of a month; February (and month 0) follows the leap-year rule.
int DaysInMonth(int month, int year);

// The short date format "mm/dd/yyyy" while it lives, for the queries that
// read their days in the short date format.
class MonthFirstDates {
 public:
  MonthFirstDates();
  ~MonthFirstDates();
  MonthFirstDates(const MonthFirstDates&) = delete;
  MonthFirstDates& operator=(const MonthFirstDates&) = delete;

 private:
  QString kept_;
};

}  // namespace velcor::historical
