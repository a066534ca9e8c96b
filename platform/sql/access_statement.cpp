#include "platform/sql/access_statement.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlResult>
#include <sqlite3.h>

#include "platform/sql/bound_statement.h"
#include "platform/sql/jet_dialect.h"
#include "platform/sql/jet_types.h"

namespace platform::sql {
namespace {

SqlError AccessStatementError(const QSqlError& error, const QString& statement) {
  return SqlError(QStringLiteral("%1 [%2]").arg(error.text(), statement), 0, error.nativeErrorCode(),
                  SqlError::Source::Database);
}

QList<AccessFieldType> DeclaredTypes(const QSqlQuery& query) {
  QList<AccessFieldType> types(query.record().count(), AccessFieldType::Unknown);
  const QVariant handle = query.result() ? query.result()->handle() : QVariant();
  if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0) return types;
  sqlite3_stmt* statement = *static_cast<sqlite3_stmt* const*>(handle.constData());
  for (int i = 0; statement && i < types.size(); ++i)
    types[i] = ReadDeclaredType(QString::fromUtf8(sqlite3_column_decltype(statement, i))).type;
  return types;
}

QVariant AsDeclared(AccessFieldType type, const QVariant& value) {
  if (value.isNull()) return value;
  if (type == AccessFieldType::Boolean) return QVariant(value.toLongLong() != 0);
  if (type == AccessFieldType::Date && value.typeId() == QMetaType::QString) {
    QDateTime stamp = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    if (!stamp.isValid()) stamp = QDateTime::fromString(value.toString(), Qt::ISODate);
    if (stamp.isValid()) return QVariant(stamp);
  }
  return value;
}

}  // namespace

RowSet ReadAccessRows(QSqlQuery& query, bool leadingKey) {
  const QList<AccessFieldType> types = DeclaredTypes(query);
  return RowSet::Read(query, leadingKey,
                      [&types](int column, const QVariant& value) { return AsDeclared(types.value(column), value); });
}

void RunAccessStatement(QSqlQuery& query, const QString& statement, const ParameterList& parameters) {
  static const BindRules rules{false, 0, AccessStatementError};
  query.setForwardOnly(true);
  ExecuteBound(query, TranslateJetStatement(statement), parameters, rules);
}

void RunAccessStatement(QSqlQuery& query, const QString& statement, const QVariantList& values) {
  query.setForwardOnly(true);
  if (!query.prepare(statement)) throw AccessStatementError(query.lastError(), statement);
  for (const QVariant& value : values) query.addBindValue(value);
  if (!query.exec()) throw AccessStatementError(query.lastError(), statement);
}

}  // namespace platform::sql
