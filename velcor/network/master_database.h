#pragma once
// The guard of the synchronisation logon: a master database must be
// another database than the one the program works on. Names typed by the
// user may differ in letter case or name the same database through
// another user, so the servers' own answers are compared.

#include <QtCore/QString>
#include <functional>

#include "velcor/core/data/oracle_logon_settings.h"

namespace platform::sql {
class OracleSession;
}

namespace velcor::network {

struct TServerDatabaseIdentity {
  QString Host;  // the server's address, empty over a local socket
  int Port = 0;
  QString Database;
};

// Asks the connected session's server who it is.
TServerDatabaseIdentity ServerDatabaseIdentity(platform::sql::OracleSession& session);

// Host, port and database alike, letter case ignored.
bool SameServerDatabase(const TServerDatabaseIdentity& a, const TServerDatabaseIdentity& b);

// Both sessions connected and on one database (their logon names alike
// when the server cannot be asked).
bool SessionsShareDatabase(platform::sql::OracleSession& main, platform::sql::OracleSession& master);

enum class TMasterLogon { NotConnected, SameDatabase, Connected };

// The master database logon: `logOn` shows the logon dialog preset with the
// stored logon and logs `master` on (false when cancelled). A master on the
// main database is refused and logged off, leaving the stored logon as it
// was; a good one is stored without its password.
TMasterLogon LogOnMasterDatabase(
    platform::sql::OracleSession& main, platform::sql::OracleSession& master,
    const std::function<bool(const core::TOracleLogonSettings& stored, platform::sql::OracleSession& master)>& logOn);

}  // namespace velcor::network
