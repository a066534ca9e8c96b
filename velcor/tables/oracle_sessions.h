#pragma once
// The server sessions the table objects need to know: the main session,
// whose connection the statements check and re-establish, and the
// synchronise session, which commits its own tables. The server data
// modules register them when they are created, still disconnected.

namespace platform::sql {
class OracleSession;
}

namespace velcor::tables {

void SetOracleSessions(platform::sql::OracleSession* main, platform::sql::OracleSession* synchronise);
// The main session; nullptr before one is registered.
platform::sql::OracleSession* OracleMainSession();
// The synchronise session when the data set belongs to it, otherwise the main
// session (the data set's own when none is registered).
platform::sql::OracleSession& SessionToCommit(platform::sql::OracleSession& dataSetSession);

// While held, the table objects' commits wait: a change made of several
// statements is committed (or rolled back) as one by whoever holds them.
void HoldCommits(bool hold);
bool CommitsHeld();

}  // namespace velcor::tables
