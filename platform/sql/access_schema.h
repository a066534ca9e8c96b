#pragma once
// The structure of an Access database: its tables and their fields with Jet field
// types, and the changes the structure update makes (create, add a field, drop,
// rename). Table names are found without regard to letter case, as Jet found them.

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/sql/jet_types.h"

namespace platform::sql {

class AccessConnection;

struct AccessField {
  QString name;
  AccessTypeDeclaration declaration;
};

bool TableExists(AccessConnection& connection, const QString& table);
QStringList TableNames(AccessConnection& connection);
// The fields in their order; throws SqlError when the table does not exist.
QList<AccessField> TableFields(AccessConnection& connection, const QString& table);

// Throws SqlError for an existing table, a field type it cannot declare or no field.
void CreateTable(AccessConnection& connection, const QString& table, const QList<AccessField>& fields);
// Throws SqlError when the table already has a field of that name (in any letter case).
void AddField(AccessConnection& connection, const QString& table, const AccessField& field);
void DropTable(AccessConnection& connection, const QString& table);
void RenameTable(AccessConnection& connection, const QString& table, const QString& newName);

}  // namespace platform::sql
