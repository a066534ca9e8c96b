/*
 * Runs the joined lines on the session, keeping rows and count.
 */
#include "platform/sql/oracle_query.h"

#include "platform/sql/oracle_session.h"

namespace platform::sql {

void OracleQuery::Execute() {
  // If the session throws, no earlier rows remain.
  Close();
  result_ = session_->Execute(Text(), variables_, &rowsProcessed_);
  result_.First();
}

void OracleQuery::Close() {
  result_ = RowSet();
  rowsProcessed_ = 0;
}

}  // namespace platform::sql
