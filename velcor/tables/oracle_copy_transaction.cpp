/*
 * Holds commits from construction until Finish or the destructor, then ends the target session's
 * transaction unless an outer holder is to do so.
 */
#include "velcor/tables/oracle_copy_transaction.h"

#include <stdexcept>

#include "platform/sql/oracle_query.h"
#include "platform/sql/oracle_session.h"
#include "platform/sql/sql_error.h"
#include "velcor/tables/db_base_table.h"
#include "velcor/tables/oracle_sessions.h"

namespace velcor::tables {
namespace {

platform::sql::OracleSession& TargetSession(const TDBBaseTable& target) {
  if (!target.OracleDataSet) throw std::logic_error("a server copy needs the target's data set");
  return SessionToCommit(target.OracleDataSet->Session());
}

}  // namespace

// The session is looked up before commits are held, so a throw there leaves the hold unchanged.
// The earlier hold is noted before it is overwritten.
CopyTransaction::CopyTransaction(const TDBBaseTable& target)
    : session_(TargetSession(target)), alreadyHeld_(CommitsHeld()) {
  HoldCommits(true);
}

CopyTransaction::~CopyTransaction() {
  if (finished_) return;
  try {
    Finish(false);
  } catch (const platform::sql::SqlError&) {
    // The session is gone: nothing of the copy was committed.
  }
}

void CopyTransaction::Finish(bool succeeded) {
  // Set first, so a Commit that throws is not followed by a second Finish from the destructor.
  finished_ = true;
  HoldCommits(alreadyHeld_);
  if (alreadyHeld_) return;
  if (succeeded)
    session_.Commit();
  else if (session_.Connected())  // a lost session kept nothing to undo
    session_.Rollback();
}

}  // namespace velcor::tables
