/*
 * Decides from a statement's text alone whether it can run as a plain read. IsPlainRead first
 * demands a leading SELECT, then refuses row locks, INTO, semicolons, quoted names and comments,
 * and last checks the word before each opening parenthesis against a fixed list. Nothing is
 * parsed: string literals are searched like the rest, so their content can turn the answer to
 * "no".
 */
#include "platform/sql/plain_read.h"

#include <QRegularExpression>
#include <QSet>

namespace platform::sql {
namespace {

// Words that may stand before "(" in a read: keywords, and functions that
// neither write nor lock nor change a setting.
const QSet<QString>& PureBeforeParenthesis() {
  // Built once, in upper case, because the caller upper-cases the word it looks up. Leaving a word
  // out merely makes reads that use it count as not plain; adding a function that writes, locks or
  // changes a setting would break the promise of IsPlainRead.
  static const QSet<QString> words = {
      // keywords
      QStringLiteral("SELECT"), QStringLiteral("FROM"), QStringLiteral("JOIN"), QStringLiteral("ON"),
      QStringLiteral("WHERE"), QStringLiteral("AND"), QStringLiteral("OR"), QStringLiteral("NOT"),
      QStringLiteral("IN"), QStringLiteral("EXISTS"), QStringLiteral("AS"), QStringLiteral("ANY"),
      QStringLiteral("ALL"), QStringLiteral("SOME"), QStringLiteral("CAST"), QStringLiteral("UNION"),
      QStringLiteral("EXCEPT"), QStringLiteral("INTERSECT"), QStringLiteral("BY"), QStringLiteral("CASE"),
      QStringLiteral("WHEN"), QStringLiteral("THEN"), QStringLiteral("ELSE"), QStringLiteral("IS"),
      QStringLiteral("LIKE"), QStringLiteral("BETWEEN"), QStringLiteral("HAVING"), QStringLiteral("DISTINCT"),
      QStringLiteral("USING"), QStringLiteral("OVER"), QStringLiteral("FILTER"), QStringLiteral("ROW"),
      QStringLiteral("VALUES"), QStringLiteral("LIMIT"), QStringLiteral("OFFSET"),
      // aggregates and pure functions
      QStringLiteral("COUNT"), QStringLiteral("SUM"), QStringLiteral("MIN"), QStringLiteral("MAX"),
      QStringLiteral("AVG"), QStringLiteral("COALESCE"), QStringLiteral("NULLIF"), QStringLiteral("GREATEST"),
      QStringLiteral("LEAST"), QStringLiteral("UPPER"), QStringLiteral("LOWER"), QStringLiteral("TRIM"),
      QStringLiteral("LTRIM"), QStringLiteral("RTRIM"), QStringLiteral("SUBSTR"), QStringLiteral("SUBSTRING"),
      QStringLiteral("LENGTH"), QStringLiteral("CONCAT"), QStringLiteral("REPLACE"), QStringLiteral("LPAD"),
      QStringLiteral("RPAD"), QStringLiteral("POSITION"), QStringLiteral("STRPOS"), QStringLiteral("ROUND"),
      QStringLiteral("TRUNC"), QStringLiteral("ABS"), QStringLiteral("FLOOR"), QStringLiteral("CEIL"),
      QStringLiteral("CEILING"), QStringLiteral("MOD"), QStringLiteral("POWER"), QStringLiteral("SQRT"),
      QStringLiteral("SIGN"), QStringLiteral("EXP"), QStringLiteral("LN"), QStringLiteral("LOG"),
      QStringLiteral("TO_CHAR"), QStringLiteral("TO_NUMBER"), QStringLiteral("TO_DATE"),
      QStringLiteral("TO_TIMESTAMP"), QStringLiteral("EXTRACT"), QStringLiteral("DATE_PART"),
      QStringLiteral("DATE_TRUNC"), QStringLiteral("NOW"), QStringLiteral("STRING_AGG"),
      QStringLiteral("ARRAY_AGG"), QStringLiteral("BOOL_AND"), QStringLiteral("BOOL_OR"),
      QStringLiteral("ROW_NUMBER"), QStringLiteral("RANK"), QStringLiteral("DENSE_RANK"), QStringLiteral("LAG"),
      QStringLiteral("LEAD")};
  return words;
}

}  // namespace

bool LocksRows(const QString& statement) {
  // The word after FOR must be one of the lock words, so SUBSTRING(A FOR 3) does not count. NO KEY
  // and KEY are enough to recognise the two longer forms.
  static const QRegularExpression locking(QStringLiteral("\\bFOR\\s+(UPDATE|NO\\s+KEY|SHARE|KEY)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
  return locking.match(statement).hasMatch();
}

bool IsPlainRead(const QString& statement) {
  // A statement that opens with WITH or with a parenthesis fails here, even if it only reads.
  static const QRegularExpression select(QStringLiteral("^\\s*SELECT\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
  // A new table (SELECT INTO) or a statement after the first.
  static const QRegularExpression holding(QStringLiteral("\\bINTO\\b|;"), QRegularExpression::CaseInsensitiveOption);
  // The word is optional, so a parenthesis with no name before it still matches, with an empty
  // capture.
  static const QRegularExpression call(QStringLiteral("([A-Za-z_][A-Za-z0-9_$]*)?\\s*\\("));
  if (!select.match(statement).hasMatch() || LocksRows(statement) || holding.match(statement).hasMatch()) return false;
  // A quoted name may name a function, and a comment may hide anything.
  if (statement.contains(u'"') || statement.contains(QLatin1String("--")) || statement.contains(QLatin1String("/*")))
    return false;
  // For "SELECT COUNT(*) FROM T WHERE A IN (1,2)" the words are COUNT and IN, both listed; "SELECT
  // nextval('s')" gives NEXTVAL, which is not, and is refused.
  auto calls = call.globalMatch(statement);
  while (calls.hasNext()) {
    const QString word = calls.next().captured(1).toUpper();
    // "(" after an operator or another "(" opens a group or a sub-select.
    if (!word.isEmpty() && !PureBeforeParenthesis().contains(word)) return false;
  }
  return true;
}

}  // namespace platform::sql
