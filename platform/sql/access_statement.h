#pragma once
// Runs one statement on an Access database connection; shared by the commands and
// the tables of that database.

#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include "platform/sql/parameter_list.h"
#include "platform/sql/row_set.h"

namespace platform::sql {

// The query holds the result afterwards. Throws SqlError with the database's message.
void RunAccessStatement(QSqlQuery& query, const QString& statement, const ParameterList& parameters);

// The same for a statement that the layer built itself, with "?" markers and their values.
void RunAccessStatement(QSqlQuery& query, const QString& statement, const QVariantList& values);

// The rows of an executed SELECT, each value in the kind its column was declared
// with: YesNo columns read as Booleans and TimeStamp columns as dates and times.
RowSet ReadAccessRows(QSqlQuery& query, bool leadingKey = false);

}  // namespace platform::sql
