#include "platform/sql/access_statement.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlResult>
#include <sqlite3.h>

#include "platform/sql/bound_statement.h"
#include "platform/sql/jet_dialect.h"

namespace platform::sql {
namespace {

SqlError AccessStatementError(const QSqlError& error, const QString& statement) {
  return SqlError(QStringLiteral("%1 [%2]").arg(error.text(), statement), 0, error.nativeErrorCode());
}

enum class DeclaredKind { Other, Boolean, DateTime };

QList<DeclaredKind> DeclaredKinds(const QSqlQuery& query) {
  QList<DeclaredKind> kinds(query.record().count(), DeclaredKind::Other);
  const QVariant handle = query.result() ? query.result()->handle() : QVariant();
  if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0) return kinds;
  sqlite3_stmt* statement = *static_cast<sqlite3_stmt* const*>(handle.constData());
  for (int i = 0; statement && i < kinds.size(); ++i) {
    const QString declared = QString::fromUtf8(sqlite3_column_decltype(statement, i)).toUpper();
    if (declared.startsWith(QLatin1String("BOOL")) || declared == QLatin1String("YESNO"))
      kinds[i] = DeclaredKind::Boolean;
    else if (declared.contains(QLatin1String("TIME")) || declared == QLatin1String("DATE"))
      kinds[i] = DeclaredKind::DateTime;
  }
  return kinds;
}

QVariant AsDeclared(DeclaredKind kind, const QVariant& value) {
  if (value.isNull()) return value;
  if (kind == DeclaredKind::Boolean) return QVariant(value.toLongLong() != 0);
  if (kind == DeclaredKind::DateTime && value.typeId() == QMetaType::QString) {
    QDateTime stamp = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    if (!stamp.isValid()) stamp = QDateTime::fromString(value.toString(), Qt::ISODate);
    if (stamp.isValid()) return QVariant(stamp);
  }
  return value;
}

}  // namespace

RowSet ReadAccessRows(QSqlQuery& query, bool leadingKey) {
  const QList<DeclaredKind> kinds = DeclaredKinds(query);
  return RowSet::Read(query, leadingKey,
                      [&kinds](int column, const QVariant& value) { return AsDeclared(kinds.value(column), value); });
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
