/*
 * Scans a statement from left to right, parts quoted stretches from plain ones, and turns the
 * markers of the plain ones into "?". ToPositional hands RewriteOutsideQuotes a function that
 * collects names while it rewrites. Since stretches are visited in order, the names line up with
 * the markers replaced, and a name used twice is listed twice.
 */
#include "platform/sql/bind_markers.h"

namespace platform::sql {
namespace {

bool IsMarkerStart(QChar c) { return c.isLetter() || c == u'_'; }
bool IsMarkerChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; }

// Length of the quoted text, quoted name or comment that starts at i, or 0 when none does.
qsizetype QuotedLength(const QString& text, qsizetype i) {
  const qsizetype n = text.size();
  const QChar c = text[i];
  if (c == u'\'' || c == u'"') {
    qsizetype j = i + 1;
    while (j < n) {
      if (text[j] == c) {
        if (j + 1 < n && text[j + 1] == c) {
          j += 2;  // a doubled quote stays inside
          continue;
        }
        return j + 1 - i;
      }
      ++j;
    }
    // An unclosed quote runs to the end of the text, so nothing behind it is rewritten.
    return n - i;
  }
  if (c == u'-' && i + 1 < n && text[i + 1] == u'-') {
    const qsizetype end = text.indexOf(u'\n', i);
    // The line break is left to the plain text that follows.
    return (end < 0 ? n : end) - i;
  }
  if (c == u'/' && i + 1 < n && text[i + 1] == u'*') {
    const qsizetype end = text.indexOf(QLatin1String("*/"), i + 2);
    return (end < 0 ? n : end + 2) - i;
  }
  return 0;
}

}  // namespace

QString RewriteOutsideQuotes(const QString& statement, const std::function<QString(const QString&)>& rewrite) {
  QString result;
  QString plain;
  qsizetype i = 0;
  while (i < statement.size()) {
    const qsizetype quoted = QuotedLength(statement, i);
    if (quoted == 0) {
      plain += statement[i++];
      continue;
    }
    // The stretch may be empty, as when the statement opens with a quote.
    result += rewrite(plain);
    plain.clear();
    result += statement.mid(i, quoted);
    i += quoted;
  }
  result += rewrite(plain);
  return result;
}

PositionalStatement ToPositional(const QString& statement) {
  PositionalStatement positional;
  positional.text = RewriteOutsideQuotes(statement, [&positional](const QString& plain) {
    QString out;
    qsizetype i = 0;
    while (i < plain.size()) {
      const QChar c = plain[i];
      // Both neighbours are tested because each colon is looked at in turn: in "a::date" the first
      // has a colon after it and the second one before it, so DATE never becomes a marker.
      const bool cast = c == u':' && ((i > 0 && plain[i - 1] == u':') || (i + 1 < plain.size() && plain[i + 1] == u':'));
      if (c == u':' && !cast && i + 1 < plain.size() && IsMarkerStart(plain[i + 1])) {
        qsizetype j = i + 1;
        while (j < plain.size() && IsMarkerChar(plain[j])) ++j;
        positional.names << plain.mid(i + 1, j - i - 1).toUpper();
        out += u'?';
        i = j;
        continue;
      }
      out += c;
      ++i;
    }
    return out;
  });
  return positional;
}

}  // namespace platform::sql
