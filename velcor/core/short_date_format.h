#pragma once
// The process-wide short date format ("mm/dd/yy" once the main window is up)
// and the date texts written and read with it. Formats use the letters d, m
// and y ("dd", "mmm", "yyyy", ...); any other character is written as it stands.

#include <stdexcept>

#include <QtCore/QDate>
#include <QtCore/QString>

namespace velcor::core {

// A text that is not a date in the current short date format.
class DateConversionError : public std::runtime_error {
 public:
  explicit DateConversionError(const QString& text);
};

QString ShortDateFormat();
void SetShortDateFormat(const QString& format);

// The date written with a format (English month and day names).
QString FormatDate(const QDate& date, const QString& format);
// The date written with the current short date format.
QString DateToStr(const QDate& date);
// An execution's date as every execution stores it, whatever the short date
// format: month/day/four-digit year without leading zeros (3/7/2005).
QString ExecutionDateText(const QDate& date);
// Reads day, month and year in the order of the current short date format,
// separated by "/", "-", "." or blanks; a missing year is this year and a
// two-digit year falls within 50 years of today. Throws DateConversionError.
QDate StrToDate(const QString& text);

}  // namespace velcor::core
