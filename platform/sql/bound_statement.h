#pragma once
// Runs one statement with its ":NAME" markers bound to declared parameters, on
// either database. Values only ever travel as bound values.

#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <functional>

#include "platform/sql/bind_markers.h"
#include "platform/sql/parameter_list.h"
#include "platform/sql/sql_error.h"

namespace platform::sql {

struct BindRules {
  bool emptyTextAsNull = false;  // the server stores an empty text as NULL
  int unboundCode = 0;           // error number for a marker without a declared parameter
  std::function<SqlError(const QSqlError&, const QString& statement)> translate;
};

// Executes the statement on the query; throws SqlError when a marker has no
// parameter or the database refuses the statement.
void ExecuteBound(QSqlQuery& query, const QString& statement, const ParameterList& parameters, const BindRules& rules);

// Binds the markers' values on a query prepared with the positional text of
// `statement` (prepared before, or run before with other values) and runs it.
void ExecutePrepared(QSqlQuery& prepared, const QString& statement, const PositionalStatement& positional,
                     const ParameterList& parameters, const BindRules& rules);

}  // namespace platform::sql
