/*
 * Runs the logon to the master database and refuses one that is the database already in use.
 * LogOnMasterDatabase hands the stored logon to the dialog, then compares the two sessions, first
 * by logon name and then by what each server reports about itself, and stores the new logon only
 * when they differ.
 */
#include "velcor/network/master_database.h"

#include "platform/sql/oracle_session.h"
#include "platform/sql/row_set.h"
#include "platform/sql/sql_error.h"
#include "platform/ui/message_service.h"

namespace velcor::network {

TServerDatabaseIdentity ServerDatabaseIdentity(platform::sql::OracleSession& session) {
  // COALESCE turns the nulls a server gives for a local socket into an empty host and port 0. The
  // columns are read by position below, so their order matters.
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
  // Equal logon names settle it without asking a server, even when a session is not connected.
  // Different names prove nothing, as two names can lead to one database.
  if (main.LogonDatabase().compare(master.LogonDatabase(), Qt::CaseInsensitive) == 0) return true;
  // The identity query needs two live sessions; without them the answer is false.
  if (!main.Connected() || !master.Connected()) return false;
  return SameServerDatabase(ServerDatabaseIdentity(main), ServerDatabaseIdentity(master));
}

TMasterLogon LogOnMasterDatabase(
    platform::sql::OracleSession& main, platform::sql::OracleSession& master,
    const std::function<bool(const core::TOracleLogonSettings& stored, platform::sql::OracleSession& master)>& logOn) {
  using platform::ui::MessageButtons;
  using platform::ui::MessageKind;
  try {
    if (!logOn(core::ReadSynchronizeLogonSettings(), master) || !master.Connected()) return TMasterLogon::NotConnected;
    if (SessionsShareDatabase(main, master)) {
      // Synchronising a database with itself would delete its own results.
      master.LogOff();
      platform::ui::ShowMessageText(MessageKind::Warning, MessageButtons::Ok,
                                    QStringLiteral("Cannot continue! The master database selected is the same as the "
                                                   "current database loaded. Select another one please..."));
      return TMasterLogon::SameDatabase;
    }
    core::WriteSynchronizeLogonSettings({master.LogonUserName(), QString(), master.LogonDatabase()});
    return TMasterLogon::Connected;
  } catch (const platform::sql::SqlError& error) {
    // A SqlError from the dialog, the identity queries or the storing of the logon ends here and
    // is shown to the user; other exceptions pass to the caller.
    platform::ui::ShowMessageText(MessageKind::Error, MessageButtons::Ok, QString::fromUtf8(error.what()));
    return TMasterLogon::NotConnected;
  }
}

}  // namespace velcor::network
