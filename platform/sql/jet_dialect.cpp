#include "platform/sql/jet_dialect.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <sqlite3.h>

#include "platform/sql/bind_markers.h"
#include "platform/sql/sql_error.h"

namespace platform::sql {
namespace {

void JetUpper(sqlite3_context* context, int, sqlite3_value** arguments) {
  if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) {
    sqlite3_result_null(context);
    return;
  }
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
  const QByteArray upper = QString::fromUtf8(text, sqlite3_value_bytes(arguments[0])).toUpper().toUtf8();
  sqlite3_result_text(context, upper.constData(), static_cast<int>(upper.size()), SQLITE_TRANSIENT);
}

}  // namespace

QString TranslateJetStatement(const QString& statement) {
  static const QRegularExpression alterAdd(QStringLiteral(R"(^\s*ALTER\s+TABLE\s+\S+\s+ADD\s)"),
                                           QRegularExpression::CaseInsensitiveOption);
  if (!alterAdd.match(statement).hasMatch()) return statement;
  static const QRegularExpression yesNo(QStringLiteral(R"(\bYesNo\b)"), QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression timeStamp(QStringLiteral(R"(\bTimeStamp\b)"), QRegularExpression::CaseInsensitiveOption);
  return RewriteOutsideQuotes(statement, [](const QString& plain) {
    QString out = plain;
    out.replace(yesNo, QStringLiteral("BOOLEAN"));
    out.replace(timeStamp, QStringLiteral("TIMESTAMP"));
    return out;
  });
}

void InstallJetFunctions(const QSqlDatabase& database) {
  const QVariant handle = database.driver()->handle();
  if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
    throw SqlError(QStringLiteral("The Access database connection is not an SQLite connection"));
  sqlite3* connection = *static_cast<sqlite3* const*>(handle.constData());
  if (!connection) throw SqlError(QStringLiteral("The Access database is not open"));
  sqlite3_create_function_v2(connection, "UPPER", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, JetUpper, nullptr,
                             nullptr, nullptr);
}

}  // namespace platform::sql
