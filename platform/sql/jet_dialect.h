#pragma once
// What the Access database understood that SQLite spells differently: the Jet
// column types of ALTER TABLE ... ADD, and UPPER over every letter, not only A to Z.

#include <QSqlDatabase>
#include <QString>

namespace platform::sql {

// Maps the Jet type names YesNo and TimeStamp of an ALTER TABLE ... ADD statement to
// their SQLite declarations; CHAR(n), Integer and Float are understood as they are.
QString TranslateJetStatement(const QString& statement);

// Installs the Jet functions on an open SQLite connection.
void InstallJetFunctions(const QSqlDatabase& database);

}  // namespace platform::sql
