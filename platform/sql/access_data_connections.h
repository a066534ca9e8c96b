#pragma once
// The three Access database connections of the program: the data connection
// (VelcorData.mdb of the data folder), the second data connection that merge and
// copy point at another folder, and the system connection (SystemData.mdb of the
// program folder).

#include <QString>

#include "platform/sql/access_connection.h"

namespace platform::sql {

inline constexpr char kVelcorDataFile[] = "VelcorData.mdb";
inline constexpr char kSystemDataFile[] = "SystemData.mdb";

struct AccessDataConnections {
  AccessDataConnections();

  AccessConnection ADOVelcorConnection;
  AccessConnection ADOVelcorConnection2;
  AccessConnection ADOSystemConnection;

  // Points the data connections at the data folder and the system connection at the
  // program folder (nothing is opened).
  void SetFolders(const QString& dataFolder, const QString& programFolder);
};

}  // namespace platform::sql
