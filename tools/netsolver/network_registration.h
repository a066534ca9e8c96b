#pragma once
// Making the networks of the import root known to the program, so that
// the Import page lists them: for each folder below the root that holds a
// NETWORK_NAME.csv naming a network the server does not know yet, that
// network's name, its borough and the borough's name (from the folder's
// NETWORK_NAME, NETWORK_BOROUGH and BOROUGH_NAME files) and a NETWORKCASE
// row whose DIRECTORY is the folder, never imported. An administrator runs
// it (netsolver --register-networks) after placing a network's folder.

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace platform::sql {
class OracleSession;
}

namespace netsolver {

struct Registration {
  QStringList registered;  // the ids of the networks made known
  QStringList problems;    // one line each, naming the folder, file, line and column
};

Registration RegisterNetworks(platform::sql::OracleSession& session, const QString& importRoot);

}  // namespace netsolver
