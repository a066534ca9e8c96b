#include "platform/sql/access_data_connections.h"

namespace platform::sql {

AccessDataConnections::AccessDataConnections()
    : ADOVelcorConnection(QStringLiteral("ADOVelcorConnection")),
      ADOVelcorConnection2(QStringLiteral("ADOVelcorConnection2")),
      ADOSystemConnection(QStringLiteral("ADOSystemConnection")) {
  ADOVelcorConnection.SetDatabasePath(QLatin1String(kVelcorDataFile));
  ADOVelcorConnection2.SetDatabasePath(QLatin1String(kVelcorDataFile));
  ADOSystemConnection.SetDatabasePath(QLatin1String(kSystemDataFile));
}

void AccessDataConnections::SetFolders(const QString& dataFolder, const QString& programFolder) {
  ADOVelcorConnection.SetFolder(dataFolder);
  ADOVelcorConnection2.SetFolder(dataFolder);
  ADOSystemConnection.SetFolder(programFolder);
}

}  // namespace platform::sql
