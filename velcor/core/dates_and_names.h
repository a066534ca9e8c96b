#pragma once
// Month names, leap years, date texts and the texts of the transient method.

#include <QtCore/QString>

namespace velcor::core {

// "January" to "December" from the string table for 1 to 12, else empty.
QString MonthName(int month);
// The Gregorian rule: every fourth year, but not centuries unless divisible by 400.
bool IsLeapYear(int year);
// The date text re-written in `format`; empty or blank texts stay as they
// are. Throws DateConversionError for a text that is not a date in the
// current short date format.
QString ReformatDate(const QString& dateText, const QString& format);
// The "YES"/"NO" pair of the two transient methods for a method code, the
// "YES" one followed by the name of the approach.
void GetTransientMethodTexts(int code, QString& first, QString& second);

}  // namespace velcor::core
