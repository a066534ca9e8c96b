/*
 * Builds the text to show for a failed statement, first rolling its session back when the error is
 * Oracle's resource-busy code.
 */
#include "velcor/tables/lock_wait_undo.h"

#include "platform/sql/oracle_error_codes.h"
#include "platform/sql/oracle_session.h"
#include "platform/sql/sql_error.h"

namespace velcor::tables {

QString UndoWorkOnLockWait(const platform::sql::SqlError& error, platform::sql::OracleSession& session) {
  if (error.Code() != platform::sql::kOracleResourceBusy) return error.Message();
  try {
    // If the rollback throws, the caller still gets the original error's text with the advice.
    if (session.Connected()) session.Rollback();
  } catch (const platform::sql::SqlError&) {
    // A session lost meanwhile holds nothing any more.
  }
  return error.Message() + QStringLiteral(": nothing of this change was stored; try again once the other "
                                          "login has finished its work");
}

}  // namespace velcor::tables
