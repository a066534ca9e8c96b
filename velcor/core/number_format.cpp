/*
 * Writes a number with fixed decimals, then shortens it from the end.
 */
#include "velcor/core/number_format.h"

namespace velcor::core {

QString FormatNumber(double value, int decimals) {
  QString text = QString::number(value, 'f', decimals < 0 ? 0 : decimals);
  const qsizetype point = text.indexOf(QLatin1Char('.'));
  if (point < 0) return text;
  // Stopping at point + 2 keeps one decimal: "2.000" ends as "2.0", "2.500" as "2.5".
  qsizetype end = text.size();
  while (end > point + 2 && text.at(end - 1) == QLatin1Char('0')) --end;
  text.truncate(end);
  return text;
}

}  // namespace velcor::core
