#pragma once
// What the Access database understood that SQLite spells differently: the Jet
// column types of CREATE TABLE and ALTER TABLE ... ADD, and UPPER over every
// letter, not only A to Z.

#include <QSqlDatabase>
#include <QString>

namespace platform::sql {

// Writes the column types of a CREATE TABLE or ALTER TABLE ... ADD statement in their
// SQLite declarations (YesNo, Memo, Float, TimeStamp, CHAR(n) ...); other statements
// and unknown types are left as they are.
QString TranslateJetStatement(const QString& statement);

// Installs the Jet functions on an open SQLite connection.
void InstallJetFunctions(const QSqlDatabase& database);

}  // namespace platform::sql
