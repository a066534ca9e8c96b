#pragma once
// How long a program statement waits for a lock another session holds (a
// row another login updated and has not committed): it gives up after
// kProgramLockTimeoutMs with ORA-00054 naming the login that holds it, so
// that no window waits on another login's open transaction without bound.

namespace platform::sql {
class OracleSession;
}

namespace velcor::oracle {

inline constexpr int kProgramLockTimeoutMs = 5000;

// Sets the bound and the naming on a program session, for every later logon.
void BoundLockWaits(platform::sql::OracleSession& session);

}  // namespace velcor::oracle
