#include "velcor/core/words.h"

#include <QtCore/QStringList>

namespace velcor::core {
namespace {

bool IsRemovedPunctuation(char16_t c) {
  return c == 13 || (c >= 33 && c <= 36) || (c >= 39 && c <= 47) || (c >= 58 && c <= 64) ||
         (c >= 91 && c <= 94) || c == 96 || (c >= 123 && c <= 126);
}

}  // namespace

QString GetWord(const QString& text, int n) {
  const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (words.isEmpty()) return {};
  if (n < 1) n = 1;
  return n <= words.size() ? words.at(n - 1) : words.last();
}

QString RemoveSpaces(const QString& text) {
  QString result = text;
  return result.remove(QLatin1Char(' '));
}

QString ReplaceSpacesWithBars(const QString& text) {
  QString result = text;
  return result.replace(QLatin1Char(' '), QLatin1Char('|'));
}

QString DeleteChars(const QString& text, int index, int count) {
  if (index < 1 || index > text.size() || count <= 0) return text;
  QString result = text;
  return result.remove(index - 1, count);
}

QString RemovePunctuation(const QString& text) {
  QString result;
  result.reserve(text.size());
  for (const QChar c : text)
    if (!IsRemovedPunctuation(c.unicode())) result.append(c);
  return result;
}

QString CommentLine(const QString& text) {
  QString result = text;
  result.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  result.replace(QLatin1Char('\r'), QLatin1Char(' '));
  result.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return result;
}

QString GetReportLineFormat() { return QStringLiteral("%-60s"); }

}  // namespace velcor::core
