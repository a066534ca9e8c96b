/*
 * Keeps the two registered session pointers, which it does not own, and one commit flag as
 * process-wide state; the flag counts no nesting, so a nested holder must put back the value it
 * found.
 */
#include "velcor/tables/oracle_sessions.h"

namespace velcor::tables {
namespace {
platform::sql::OracleSession* mainSession = nullptr;
platform::sql::OracleSession* synchroniseSession = nullptr;
bool commitsHeld = false;
}  // namespace

void SetOracleSessions(platform::sql::OracleSession* main, platform::sql::OracleSession* synchronise) {
  mainSession = main;
  synchroniseSession = synchronise;
}

platform::sql::OracleSession* OracleMainSession() { return mainSession; }

platform::sql::OracleSession& SessionToCommit(platform::sql::OracleSession& dataSetSession) {
  if (&dataSetSession == synchroniseSession || !mainSession) return dataSetSession;
  return *mainSession;
}

void HoldCommits(bool hold) { commitsHeld = hold; }
bool CommitsHeld() { return commitsHeld; }

}  // namespace velcor::tables
