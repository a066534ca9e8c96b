#pragma once
// Installation-wide settings kept in "Velcor.ini" of the program folder.
//
//   [Installation]
//   Edition=Network
//
// marks the network edition: the server engine, the network windows and the
// network edition's titles. Any other value, or no file, is the standalone
// edition.
//
//   [Server]
//   Host=dbserver
//   Port=5432
//
// is where the network edition finds the server of a database that is not a
// service of the client's service file (localhost and 5432 when missing).

#include <QtCore/QString>

namespace velcor::core {

bool ReadNetworkEditionSetting();

struct ServerAddress {
  QString Host;
  int Port = 0;
};
ServerAddress ReadServerSetting();

}  // namespace velcor::core
