#include "platform/sql/oracle_dialect.h"

#include <QRegularExpression>

#include "platform/sql/bind_markers.h"

namespace platform::sql {
namespace {

using Rx = QRegularExpression;
constexpr auto kCaseless = QRegularExpression::CaseInsensitiveOption;

QString TranslatePlainOracle(const QString& plain) {
  static const Rx nextVal(QStringLiteral(R"(\b([A-Za-z_][A-Za-z0-9_$#]*)\s*\.\s*(NEXTVAL|CURRVAL)\b)"), kCaseless);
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
  out.replace(selectInto, QString());
  out.replace(fromDual, QString());
  out.replace(nvl, QStringLiteral("COALESCE("));
  out.replace(sysdate, QStringLiteral("LOCALTIMESTAMP(0)"));
  return out;
}

}  // namespace

QString TranslateOracleStatement(const QString& statement) {
  static const Rx deleteWithoutFrom(QStringLiteral(R"(^(\s*DELETE)\s+(?!FROM\b)(?=[A-Za-z_]))"), kCaseless);
  QString text = statement;
  text.replace(deleteWithoutFrom, QStringLiteral("\\1 FROM "));
  return RewriteOutsideQuotes(text, TranslatePlainOracle);
}

}  // namespace platform::sql
