#include "platform/sql/access_command.h"

#include "platform/sql/access_connection.h"
#include "platform/sql/access_statement.h"

namespace platform::sql {

int AccessCommand::Execute() {
  QSqlQuery query(connection_->Database());
  RunAccessStatement(query, text_, parameters_);
  return query.numRowsAffected();
}

RowSet AccessCommand::Query() {
  QSqlQuery query(connection_->Database());
  RunAccessStatement(query, text_, parameters_);
  return ReadAccessRows(query);
}

}  // namespace platform::sql
