/*
 * Takes list and tree texts apart by cutting at the first bracket, comma or equals sign. Most
 * functions build on AfterFirst, which hands back the whole text when the mark is absent, so a
 * text in another form passes through instead of becoming empty.
 */
#include "velcor/core/list_item_text.h"

namespace velcor::core {
namespace {

// The text after the first `mark`; the whole text when it has none.
QString AfterFirst(const QString& text, const QString& mark) {
  const qsizetype at = text.indexOf(mark);
  return at < 0 ? text : text.mid(at + mark.size());
}

QString LeftTrimmed(const QString& text) {
  qsizetype start = 0;
  while (start < text.size() && text.at(start).isSpace()) ++start;
  return text.mid(start);
}

}  // namespace

QString StripItemNumber(const QString& text) { return AfterFirst(text, QStringLiteral(") ")); }

QString ExtractTextInParentheses(const QString& text) {
  const QString rest = LeftTrimmed(text);
  const qsizetype close = rest.indexOf(QLatin1Char(')'));
  // Covers both no ")" (-1) and a ")" in front (0), where no key can stand before it.
  if (close < 1) return {};
  // The first character is dropped without being checked: in "(AB) Title" close is 3, so two
  // characters from index 1 give "AB".
  return rest.mid(1, close - 1).trimmed();
}

QString ExtractTextAfterParenthesis(const QString& text) {
  return AfterFirst(text, QStringLiteral(")")).trimmed();
}

QString ExtractTextBeforeParenthesis(const QString& text) {
  const qsizetype open = text.indexOf(QLatin1Char('('));
  return (open < 0 ? text : text.left(open)).trimmed();
}

QString ExtractTextAfterComma(const QString& text) {
  QString rest = AfterFirst(AfterFirst(text, QStringLiteral("(")), QStringLiteral(","));
  const qsizetype close = rest.indexOf(QLatin1Char(')'));
  if (close >= 0) rest.remove(close, 1);
  return rest;
}

QString ExtractValueAfterEquals(const QString& text) {
  QString rest = AfterFirst(text, QStringLiteral("("));
  // Cutting at the comma first keeps the search for "=" within the first part: "Name (A=5, B=7)"
  // leaves "A=5" and gives "5".
  const qsizetype comma = rest.indexOf(QLatin1Char(','));
  if (comma >= 0) rest.truncate(comma);
  return AfterFirst(rest, QStringLiteral("="));
}

bool PointInRect(int x, int y, const QRect& rect) {
  return rect.left() <= x && x <= rect.right() && rect.top() <= y && y <= rect.bottom();
}

}  // namespace velcor::core
