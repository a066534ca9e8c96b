/*
 * Produces display texts from dates and method codes; the month names come from the string table,
 * and date parsing and formatting from the short date helpers.
 */
#include "velcor/core/dates_and_names.h"

#include "platform/ui/string_table.h"
#include "velcor/core/short_date_format.h"

namespace velcor::core {
namespace {

constexpr int FirstMonthName = 5000;

QString ApproachName(int code) {
  switch (code) {
    case 999:
    case 1000:
      return QStringLiteral(" (Rigorous approach)");
    case 1001:
    case 1002:
      return QStringLiteral(" (Stored thermal approach)");
    default:
      return QStringLiteral(" (Continuous approach)");
  }
}

}  // namespace

QString MonthName(int month) {
  if (month < 1 || month > 12) return {};
  // Month entries are consecutive from 5000, so March reads 5000 + 3 - 1 = 5002.
  return platform::ui::StringTable::Text(FirstMonthName + month - 1);
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

QString ReformatDate(const QString& dateText, const QString& format) {
  if (dateText.trimmed().isEmpty()) return dateText;
  return FormatDate(StrToDate(dateText), format);
}

void GetTransientMethodTexts(int code, QString& first, QString& second) {
  // Codes outside these three make the second text the "YES" one: 1002 gives "NO" and "YES (Stored
  // thermal approach)".
  const bool firstIsYes = code == 999 || code == 1001 || code == 1003;
  first = QStringLiteral("NO");
  second = QStringLiteral("NO");
  (firstIsYes ? first : second) = QStringLiteral("YES") + ApproachName(code);
}

}  // namespace velcor::core
