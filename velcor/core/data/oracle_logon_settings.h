#pragma once
// The server logon that the main window offers again at the next start:
// the user name and the database, under "Software\Quom\Lumera\Logon" in the
// subkeys "User ID" and "Database name" (their default values). The password
// is never kept there: the user types it at each logon.

#include <QtCore/QString>

namespace velcor::core {

struct TOracleLogonSettings {
  QString UserName;
  QString Password;  // asked by the logon dialog, never stored
  QString Database;
};

TOracleLogonSettings ReadOracleLogonSettings();
void WriteOracleLogonSettings(const TOracleLogonSettings& logon);

// The historical-load database's logon, the same way under
// "Software\Quom\VelcorPexal\Logon".
TOracleLogonSettings ReadHistoricalLoadLogonSettings();
void WriteHistoricalLoadLogonSettings(const TOracleLogonSettings& logon);

// The synchronisation's master database logon, under
// "Software\Quom\Lumera\Synchronize Logon"; its "Password" is written empty.
TOracleLogonSettings ReadSynchronizeLogonSettings();
void WriteSynchronizeLogonSettings(const TOracleLogonSettings& logon);

}  // namespace velcor::core
