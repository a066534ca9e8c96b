/*
 * Gives a session its lock timeout, 5000 ms, and turns on holder naming.
 */
#include "velcor/oracle/program_lock_waits.h"

#include "platform/sql/oracle_session.h"

namespace velcor::oracle {

void BoundLockWaits(platform::sql::OracleSession& session) {
  session.SetLockTimeout(kProgramLockTimeoutMs);
  session.SetLockHolderNamed(true);
}

}  // namespace velcor::oracle
