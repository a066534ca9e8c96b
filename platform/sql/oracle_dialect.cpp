/*
 * Rewrites Oracle SQL for PostgreSQL by pattern, without parsing it. TranslateOracleStatement
 * first adds a missing FROM to a DELETE, then, if a function is named, turns the DELETE into a
 * call of it, and last applies TranslatePlainOracle outside quotes. The order matters, since the
 * DELETE pattern demands FROM. The ":NAME" markers in a rewritten DELETE stay, to be bound
 * afterwards.
 */
#include "platform/sql/oracle_dialect.h"

#include <QRegularExpression>

#include "platform/sql/bind_markers.h"

namespace platform::sql {
namespace {

using Rx = QRegularExpression;
constexpr auto kCaseless = QRegularExpression::CaseInsensitiveOption;

QString TranslatePlainOracle(const QString& plain) {
  static const Rx nextVal(QStringLiteral(R"(\b([A-Za-z_][A-Za-z0-9_$#]*)\s*\.\s*(NEXTVAL|CURRVAL)\b)"), kCaseless);
  // Drops the target list of "SELECT ... INTO :A, :B FROM". The colon keeps INSERT INTO out of the
  // match, and the lookahead leaves FROM in the text.
  static const Rx selectInto(QStringLiteral(R"(\bINTO\s+:[A-Za-z_][A-Za-z0-9_$#]*(\s*,\s*:[A-Za-z_][A-Za-z0-9_$#]*)*\s+(?=FROM\b))"),
                             kCaseless);
  static const Rx fromDual(QStringLiteral(R"(\bFROM\s+DUAL\b)"), kCaseless);
  static const Rx nvl(QStringLiteral(R"(\bNVL\s*\()"), kCaseless);
  static const Rx sysdate(QStringLiteral(R"(\bSYSDATE\b)"), kCaseless);

  QString out;
  qsizetype last = 0;
  for (auto it = nextVal.globalMatch(plain); it.hasNext();) {
    const auto match = it.next();
    out += plain.mid(last, match.capturedStart() - last);
    const QString function = match.captured(2).toUpper() == QLatin1String("NEXTVAL") ? QStringLiteral("nextval")
                                                                                     : QStringLiteral("currval");
    // The server names the result column after the function: callers read it as NEXTVAL or CURRVAL.
    out += QStringLiteral("%1('%2')").arg(function, match.captured(1));
    last = match.capturedEnd();
  }
  out += plain.mid(last);
  // This must come before FROM DUAL is removed, because the pattern needs FROM behind the targets:
  // "SELECT S.NEXTVAL INTO :ID FROM DUAL" ends as "SELECT nextval('S')" only in this order.
  out.replace(selectInto, QString());
  out.replace(fromDual, QString());
  out.replace(nvl, QStringLiteral("COALESCE("));
  // Whole seconds and no time zone, as SYSDATE has.
  out.replace(sysdate, QStringLiteral("LOCALTIMESTAMP(0)"));
  return out;
}

// The DELETE as a call of the function; the statement as it was when its
// WHERE is not the program's plain form (it then meets the server's rights).
QString DeleteThroughFunction(const QString& statement, const QString& function, DeleteConditions conditions) {
  static const Rx whole(QStringLiteral(R"(^\s*DELETE\s+FROM\s+([A-Za-z_][A-Za-z0-9_]*)\s*(?:\bWHERE\s+(.*?))?\s*$)"),
                        kCaseless | QRegularExpression::DotMatchesEverythingOption);
  static const Rx conjunction(QStringLiteral(R"(\s+AND\s+)"), kCaseless);
  static const Rx pair(
      QStringLiteral(R"(^\s*([A-Za-z_][A-Za-z0-9_]*)\s*(<=|>=|=|<|>)\s*(:[A-Za-z_][A-Za-z0-9_$#]*|-?[0-9]+|'[^']*')\s*$)"));
  const bool comparisons = conditions == DeleteConditions::Comparisons;
  const QRegularExpressionMatch match = whole.match(statement);
  if (!match.hasMatch()) return statement;
  QStringList columns;
  QStringList operators;
  QStringList values;
  const QString where = match.captured(2).trimmed();
  if (!where.isEmpty()) {
    // A quoted text containing AND is split too; its halves then fail the pair pattern and the
    // statement is returned unchanged.
    for (const QString& condition : where.split(conjunction)) {
      const QRegularExpressionMatch term = pair.match(condition);
      // One condition of another form, such as an OR or IN, gives up the whole rewrite; leaving
      // out just that condition would delete more rows.
      if (!term.hasMatch() || (!comparisons && term.captured(2) != QLatin1String("="))) return statement;
      columns << QLatin1Char('\'') + term.captured(1).toUpper() + QLatin1Char('\'');
      operators << QLatin1Char('\'') + term.captured(2) + QLatin1Char('\'');
      const QString value = term.captured(3);
      // The values share one text array, so a number is quoted (5 becomes '5') and a marker is
      // cast.
      values << (value.startsWith(QLatin1Char(':')) ? QStringLiteral("CAST(%1 AS text)").arg(value)
                 : value.startsWith(QLatin1Char('\''))   ? value
                                                       : QLatin1Char('\'') + value + QLatin1Char('\''));
    }
  }
  const QString operatorArray =
      comparisons ? QStringLiteral("ARRAY[%1]::text[], ").arg(operators.join(QStringLiteral(", "))) : QString();
  // For a function F without comparisons, "DELETE FROM Stud WHERE Id = :ID" gives SELECT F('STUD',
  // ARRAY['ID']::text[], ARRAY[CAST(:ID AS text)]::text[]). Without a WHERE the arrays are empty,
  // and PostgreSQL needs the ::text[] to type them.
  return QStringLiteral("SELECT %1('%2', ARRAY[%3]::text[], %4ARRAY[%5]::text[])")
      .arg(function, match.captured(1).toUpper(), columns.join(QStringLiteral(", ")), operatorArray,
           values.join(QStringLiteral(", ")));
}

}  // namespace

QString TranslateOracleStatement(const QString& statement, const QString& deleteFunction,
                                 DeleteConditions conditions) {
  static const Rx deleteWithoutFrom(QStringLiteral(R"(^(\s*DELETE)\s+(?!FROM\b)(?=[A-Za-z_]))"), kCaseless);
  QString text = statement;
  text.replace(deleteWithoutFrom, QStringLiteral("\\1 FROM "));
  if (!deleteFunction.isEmpty()) text = DeleteThroughFunction(text, deleteFunction, conditions);
  // The quoted table and column names built for the function call pass through unchanged.
  return RewriteOutsideQuotes(text, TranslatePlainOracle);
}

}  // namespace platform::sql
