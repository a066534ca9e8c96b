/*
 * Lets an SQLite connection take statements written for Jet. TranslateJetStatement recognises a
 * CREATE TABLE or ALTER TABLE ... ADD by its outer shape, cuts out the column definitions and
 * sends each through WithSqliteType, which swaps the type and keeps the rest of the text.
 * InstallJetFunctions registers JetUpper on the raw handle behind the Qt connection; SQLite keeps
 * functions per connection, so each one opened needs the call.
 */
#include "platform/sql/jet_dialect.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <sqlite3.h>

#include "platform/sql/jet_types.h"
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
  // SQLITE_TRANSIENT makes SQLite copy the bytes at once, since upper is destroyed on return.
  sqlite3_result_text(context, upper.constData(), static_cast<int>(upper.size()), SQLITE_TRANSIENT);
}

// The comma-separated parts of a column list, commas inside parentheses or quotes kept.
QStringList SplitColumnDefinitions(const QString& body) {
  QStringList parts;
  QString current;
  int depth = 0;
  // Null outside quotes, otherwise the character that closes the open one.
  QChar quote;
  for (const QChar c : body) {
    if (!quote.isNull()) {
      // A doubled quote closes here and reopens at the next character, so a comma further on in
      // the same text still does not split.
      if (c == quote) quote = QChar();
    } else if (c == u'\'' || c == u'"' || c == u'[') {
      quote = c == u'[' ? QChar(u']') : c;
    } else if (c == u'(') {
      ++depth;
    } else if (c == u')') {
      --depth;
    } else if (c == u',' && depth == 0) {
      // "Price NUMERIC(10,2), Name TEXT" splits only at the second comma, because the first is met
      // at depth 1.
      parts << current;
      current.clear();
      continue;
    }
    current += c;
  }
  parts << current;
  return parts;
}

// One column definition with its Jet type written as SQLite declares it.
QString WithSqliteType(const QString& definition) {
  // The groups are the name with its blanks, the type with an optional size, and the remainder.
  // "Name TEXT(30) NOT NULL" is cut into "Name ", "TEXT(30)" and " NOT NULL", and comes out as
  // "Name VARCHAR(30) NOT NULL".
  static const QRegularExpression column(
      QStringLiteral(R"(^(\s*(?:"[^"]*"|\[[^\]]*\]|[A-Za-z_][A-Za-z0-9_]*)\s+)([A-Za-z][A-Za-z0-9]*(?:\s*\(\s*\d+\s*\))?)(.*)$)"),
      QRegularExpression::DotMatchesEverythingOption);
  static const QStringList tableConstraints{"PRIMARY", "CONSTRAINT", "UNIQUE", "FOREIGN", "CHECK"};
  const auto match = column.match(definition);
  if (!match.hasMatch()) return definition;
  // A table constraint can look like a column: in "CONSTRAINT Note UNIQUE (Id)" the word Note
  // would be taken for a type and rewritten as LONGTEXT.
  if (tableConstraints.contains(match.captured(1).trimmed().toUpper())) return definition;
  const AccessTypeDeclaration declaration = ReadDeclaredType(match.captured(2));
  if (declaration.type == AccessFieldType::Unknown) return definition;
  return match.captured(1) + DeclarationOf(declaration) + match.captured(3);
}

}  // namespace

QString TranslateJetStatement(const QString& statement) {
  // The middle group is greedy, so it runs past inner parentheses such as those of CHAR(10) to the
  // last one.
  static const QRegularExpression createTable(QStringLiteral(R"(^(\s*CREATE\s+TABLE\s+\S+\s*\()(.*)(\)\s*;?\s*)$)"),
                                              QRegularExpression::CaseInsensitiveOption |
                                                  QRegularExpression::DotMatchesEverythingOption);
  // The middle group is lazy, so trailing blanks and the semicolon fall to the last group.
  static const QRegularExpression alterAdd(QStringLiteral(R"(^(\s*ALTER\s+TABLE\s+\S+\s+ADD\s+(?:COLUMN\s+)?)(.*?)(\s*;?\s*)$)"),
                                           QRegularExpression::CaseInsensitiveOption |
                                               QRegularExpression::DotMatchesEverythingOption);
  auto match = createTable.match(statement);
  if (match.hasMatch()) {
    QStringList definitions;
    for (const QString& definition : SplitColumnDefinitions(match.captured(2))) definitions << WithSqliteType(definition);
    return match.captured(1) + definitions.join(u',') + match.captured(3);
  }
  match = alterAdd.match(statement);
  if (match.hasMatch()) return match.captured(1) + WithSqliteType(match.captured(2)) + match.captured(3);
  return statement;
}

void InstallJetFunctions(const QSqlDatabase& database) {
  const QVariant handle = database.driver()->handle();
  // The type name is tested first because the cast below reads the variant's raw storage and would
  // misread another driver's handle.
  if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
    throw SqlError(QStringLiteral("The Access database connection is not an SQLite connection"));
  sqlite3* connection = *static_cast<sqlite3* const*>(handle.constData());
  if (!connection) throw SqlError(QStringLiteral("The Access database is not open"));
  sqlite3_create_function_v2(connection, "UPPER", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, JetUpper, nullptr,
                             nullptr, nullptr);
}

}  // namespace platform::sql
