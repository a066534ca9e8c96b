/*
 * Reads the date texts of the historical queries and switches the program's short date format for
 * a while.
 */
#include "velcor/historical/historical_dates.h"

#include "velcor/core/dates_and_names.h"

#include "velcor/core/short_date_format.h"

namespace velcor::historical {

QDate DayFromMonthFirst(const QString& text) { return QDate::fromString(text, QStringLiteral("MM/dd/yyyy")); }
QDate DayFromYearFirst(const QString& text) { return QDate::fromString(text, QStringLiteral("yyyy/MM/dd")); }

// "03/15/2024" has its first slash at index 2, "2024/03/15" at index 4. Without a slash the
// year-first reading yields an invalid date.
QDate DayFromEither(const QString& text) {
  return text.indexOf(u'/') == 2 ? DayFromMonthFirst(text) : DayFromYearFirst(text);
}

// Qt fills the missing day with 1.
QDate FirstDayOfMonth(const QString& text) { return QDate::fromString(text, QStringLiteral("MM/yyyy")); }
QDate FirstDayOfYear(const QString& text) { return QDate::fromString(text, QStringLiteral("yyyy")); }

// The format is shared, so nested guards must end in reverse order.
MonthFirstDates::MonthFirstDates() : kept_(core::ShortDateFormat()) {
  core::SetShortDateFormat(QStringLiteral("mm/dd/yyyy"));
}

MonthFirstDates::~MonthFirstDates() { core::SetShortDateFormat(kept_); }

int DaysInMonth(int month, int year) {
  switch (month) {
    case 4:
    case 6:
    case 9:
    case 11: return 30;
    case 0:
    case 2: return core::IsLeapYear(year) ? 29 : 28;
    default: return 31;
  }
}

}  // namespace velcor::historical
