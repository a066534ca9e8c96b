#include "platform/sql/access_schema.h"

#include <QSqlQuery>

#include "platform/sql/access_connection.h"
#include "platform/sql/access_error_codes.h"
#include "platform/sql/access_statement.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/sql_names.h"

namespace platform::sql {
namespace {

RowSet RunSchemaQuery(AccessConnection& connection, const QString& statement, const QVariantList& values) {
  QSqlQuery query(connection.Database());
  RunAccessStatement(query, statement, values);
  return RowSet::Read(query);
}

void RunSchemaChange(AccessConnection& connection, const QString& statement) {
  QSqlQuery query(connection.Database());
  RunAccessStatement(query, statement, QVariantList{});
}

// The table's name as stored; empty when there is no such table.
QString StoredTableName(AccessConnection& connection, const QString& table) {
  const RowSet rows = RunSchemaQuery(
      connection, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
      QVariantList{table});
  return rows.Eof() ? QString() : rows.AsString(0);
}

QString RequireStoredTableName(AccessConnection& connection, const QString& table) {
  const QString stored = StoredTableName(connection, table);
  if (stored.isEmpty())
    throw SqlError(QStringLiteral("Table '%1' does not exist").arg(table), kJetItemNotFound, {}, SqlError::Source::Database);
  return stored;
}

SqlError TableExistsError(const QString& table) {
  return SqlError(QStringLiteral("Table '%1' already exists.").arg(table), kJetTableExists, {}, SqlError::Source::Database);
}

QString FieldDefinition(const AccessField& field) {
  const QString declared = DeclarationOf(field.declaration);
  if (declared.isEmpty()) throw SqlError(QStringLiteral("Field '%1' has no Access field type").arg(field.name));
  return QuotedName(field.name) + u' ' + declared;
}

}  // namespace

bool TableExists(AccessConnection& connection, const QString& table) {
  return !StoredTableName(connection, table).isEmpty();
}

QStringList TableNames(AccessConnection& connection) {
  RowSet rows = RunSchemaQuery(
      connection, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name"),
      QVariantList{});
  QStringList names;
  for (rows.First(); !rows.Eof(); rows.MoveBy(1)) names << rows.AsString(0);
  return names;
}

QList<AccessField> TableFields(AccessConnection& connection, const QString& table) {
  RowSet rows = RunSchemaQuery(connection, QStringLiteral("SELECT name, type FROM pragma_table_info(?) ORDER BY cid"),
                               QVariantList{RequireStoredTableName(connection, table)});
  QList<AccessField> fields;
  for (rows.First(); !rows.Eof(); rows.MoveBy(1)) fields.append({rows.AsString(0), ReadDeclaredType(rows.AsString(1))});
  return fields;
}

void CreateTable(AccessConnection& connection, const QString& table, const QList<AccessField>& fields) {
  if (TableExists(connection, table)) throw TableExistsError(table);
  if (fields.isEmpty()) throw SqlError(QStringLiteral("Table '%1' needs at least one field").arg(table));
  QStringList definitions;
  for (const AccessField& field : fields) definitions << FieldDefinition(field);
  RunSchemaChange(connection, QStringLiteral("CREATE TABLE %1 (%2)").arg(QuotedName(table), definitions.join(u',')));
}

void AddField(AccessConnection& connection, const QString& table, const AccessField& field) {
  for (const AccessField& existing : TableFields(connection, table))
    if (existing.name.compare(field.name, Qt::CaseInsensitive) == 0)
      throw SqlError(QStringLiteral("Field '%1' already exists in '%2'").arg(field.name, table), kJetFieldDefinedTwice, {},
                     SqlError::Source::Database);
  RunSchemaChange(connection, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                                  .arg(QuotedName(RequireStoredTableName(connection, table)), FieldDefinition(field)));
}

void DropTable(AccessConnection& connection, const QString& table) {
  RunSchemaChange(connection, QStringLiteral("DROP TABLE %1").arg(QuotedName(RequireStoredTableName(connection, table))));
}

void RenameTable(AccessConnection& connection, const QString& table, const QString& newName) {
  if (TableExists(connection, newName)) throw TableExistsError(newName);
  RunSchemaChange(connection, QStringLiteral("ALTER TABLE %1 RENAME TO %2")
                                  .arg(QuotedName(RequireStoredTableName(connection, table)), QuotedName(newName)));
}

}  // namespace platform::sql
