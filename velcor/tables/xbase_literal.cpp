/*
 * Quotes a text with a delimiter that it does not hold.
 */
#include "velcor/tables/xbase_literal.h"

#include <QtCore/QStringList>

namespace velcor::tables {

QString XBaseTextLiteral(const QString& text) {
  if (!text.contains(u'\'')) return u'\'' + text + u'\'';
  if (!text.contains(u'"')) return u'"' + text + u'"';
  QStringList pieces;
  QString run;
  // Holding both quotes, a'b"c becomes ('a'+"'"+'b"c'); the parentheses keep the sum one operand
  // of a comparison.
  for (QChar c : text) {
    if (c != u'\'') {
      run += c;
      continue;
    }
    if (!run.isEmpty()) pieces << u'\'' + run + u'\'';
    run.clear();
    pieces << QStringLiteral("\"'\"");
  }
  if (!run.isEmpty()) pieces << u'\'' + run + u'\'';
  return u'(' + pieces.join(u'+') + u')';
}

}  // namespace velcor::tables
