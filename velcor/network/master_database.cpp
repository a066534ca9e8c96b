#include "velcor/network/master_database.h"

#include "platform/sql/oracle_session.h"
#include "platform/sql/row_set.h"

namespace velcor::network {

TServerDatabaseIdentity ServerDatabaseIdentity(platform::sql::OracleSession& session) {
  const platform::sql::RowSet rows = session.Execute(
      QStringLiteral("SELECT COALESCE(HOST(INET_SERVER_ADDR()), '') AS HOST, COALESCE(INET_SERVER_PORT(), 0) AS PORT,"
                     " CURRENT_DATABASE() AS DBNAME"),
      {});
  TServerDatabaseIdentity identity;
  if (rows.Eof()) return identity;
  identity.Host = rows.AsString(0);
  identity.Port = rows.AsInteger(1);
  identity.Database = rows.AsString(2);
  return identity;
}

bool SameServerDatabase(const TServerDatabaseIdentity& a, const TServerDatabaseIdentity& b) {
  return a.Host.compare(b.Host, Qt::CaseInsensitive) == 0 && a.Port == b.Port &&
         a.Database.compare(b.Database, Qt::CaseInsensitive) == 0;
}

bool SessionsShareDatabase(platform::sql::OracleSession& main, platform::sql::OracleSession& master) {
  if (main.LogonDatabase().compare(master.LogonDatabase(), Qt::CaseInsensitive) == 0) return true;
  if (!main.Connected() || !master.Connected()) return false;
  return SameServerDatabase(ServerDatabaseIdentity(main), ServerDatabaseIdentity(master));
}

}  // namespace velcor::network
