/*
 * Turns dates into text and back by a short date format held for the whole process. Writing walks
 * through the format and replaces each run of d, m or y. Reading takes from the same format only
 * the order of the fields, so the separators and field widths of the input need not match it.
 * Changing the format therefore affects both directions at once, except for execution dates, which
 * have a fixed format.
 */
#include "velcor/core/short_date_format.h"

#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

namespace velcor::core {
namespace {

QString shortDateFormat = QStringLiteral("mm/dd/yy");

// Order of day, month and year in a format, as the letters 'd', 'm' and 'y'.
QString FieldOrder(const QString& format) {
  // Keeps the first occurrence of each letter, so "dd.mm.yyyy" gives "dmy". Missing letters are
  // added in the order m, d, y, which makes the result three letters long for any format.
  QString order;
  for (const QChar c : format.toLower())
    if ((c == QLatin1Char('d') || c == QLatin1Char('m') || c == QLatin1Char('y')) && !order.contains(c))
      order.append(c);
  for (const char c : {'m', 'd', 'y'})
    if (!order.contains(QLatin1Char(c))) order.append(QLatin1Char(c));
  return order;
}

// Places the year in the hundred years from 49 before the current year to 50 after it. If this
// year were 2030, 80 would give 2080 and 81 would give 1981.
int WindowedYear(int twoDigitYear) {
  const int thisYear = QDate::currentDate().year();
  int year = thisYear - thisYear % 100 + twoDigitYear;
  if (year > thisYear + 50) year -= 100;
  if (year <= thisYear - 50) year += 100;
  return year;
}

QString DateField(const QDate& date, QChar letter, qsizetype run) {
  // The C locale keeps day and month names English whatever the user's settings are.
  const QLocale english = QLocale::c();
  if (letter == QLatin1Char('d')) {
    if (run >= 4) return english.dayName(date.dayOfWeek(), QLocale::LongFormat);
    if (run == 3) return english.dayName(date.dayOfWeek(), QLocale::ShortFormat);
    return QString::number(date.day()).rightJustified(run, QLatin1Char('0'));
  }
  if (letter == QLatin1Char('m')) {
    if (run >= 4) return english.monthName(date.month(), QLocale::LongFormat);
    if (run == 3) return english.monthName(date.month(), QLocale::ShortFormat);
    return QString::number(date.month()).rightJustified(run, QLatin1Char('0'));
  }
  if (run <= 2) return QString::number(date.year() % 100).rightJustified(2, QLatin1Char('0'));
  return QString::number(date.year());
}

}  // namespace

DateConversionError::DateConversionError(const QString& text)
    : std::runtime_error(("'" + text + "' is not a valid date").toStdString()) {}

QString ShortDateFormat() { return shortDateFormat; }
void SetShortDateFormat(const QString& format) { shortDateFormat = format; }

QString FormatDate(const QDate& date, const QString& format) {
  QString text;
  for (qsizetype i = 0; i < format.size();) {
    const QChar letter = format.at(i).toLower();
    // Any other character is copied as it stands. With "mm/dd/yy", 5 March 2024 becomes
    // "03/05/24", and with "m/d/yyyy" it becomes "3/5/2024".
    if (letter != QLatin1Char('d') && letter != QLatin1Char('m') && letter != QLatin1Char('y')) {
      text.append(format.at(i++));
      continue;
    }
    qsizetype run = 1;
    while (i + run < format.size() && format.at(i + run).toLower() == letter) ++run;
    text.append(DateField(date, letter, run));
    i += run;
  }
  return text;
}

QString DateToStr(const QDate& date) { return FormatDate(date, shortDateFormat); }

QString ExecutionDateText(const QDate& date) { return FormatDate(date, QStringLiteral("m/d/yyyy")); }

QDate StrToDate(const QString& text) {
  static const QRegularExpression separators(QStringLiteral("[/\\-. ]+"));
  static const QRegularExpression digits(QStringLiteral("^[0-9]{1,4}$"));
  const QStringList fields = text.trimmed().split(separators, Qt::SkipEmptyParts);
  if (fields.size() < 2 || fields.size() > 3) throw DateConversionError(text);
  for (const QString& field : fields)
    if (!digits.match(field).hasMatch()) throw DateConversionError(text);

  const QString order = FieldOrder(shortDateFormat);
  // With two fields the year stays the current one, and the loop skips y without using up a field,
  // so "3/5" still gives month and day in the right order.
  int day = 0, month = 0, year = QDate::currentDate().year();
  qsizetype next = 0;
  for (const QChar field : order) {
    if (field == QLatin1Char('y') && fields.size() == 2) continue;
    const QString& value = fields.at(next++);
    if (field == QLatin1Char('d')) day = value.toInt();
    else if (field == QLatin1Char('m')) month = value.toInt();
    else year = value.size() <= 2 ? WindowedYear(value.toInt()) : value.toInt();
  }
  // The fields were checked only for being one to four digits, so a month 13 or a 30 February is
  // caught here.
  const QDate date(year, month, day);
  if (!date.isValid()) throw DateConversionError(text);
  return date;
}

}  // namespace velcor::core
