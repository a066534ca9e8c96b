#pragma once
// Table and column names that the table layer writes into a statement
// itself must be plain names; anything else is refused before it reaches
// the database.

#include <QtCore/QString>

namespace velcor::tables {

// The name unchanged; throws platform::sql::SqlError for a name that is not
// plain (letters, digits and "_", not starting with a digit).
const QString& RequirePlainName(const QString& name);

}  // namespace velcor::tables
