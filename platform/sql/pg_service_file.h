#pragma once
// The connection services of the server's client: named sections of the
// current user's service file (PGSERVICEFILE, else ~/.pg_service.conf), each
// giving host, port and database. A logon to a service name lets the user
// reach a server the settings do not name.

#include <QString>
#include <QStringList>

namespace platform::sql {

// The service file the client reads; empty when neither is set.
QString PgServiceFilePath();

// The service names of that file in their order; none when it is missing.
QStringList PgServiceNames();

// The service names of one file's text.
QStringList PgServiceNamesOf(const QString& text);

}  // namespace platform::sql
