#pragma once
// A dynamic-rating load event (TAVORO_COMMAND_LOADEVENT): the event, its
// flows before and after it, and what its analysis opens (the libraries,
// the event's network with its sections and study cases) copied into the
// post-mortem database the command names, in one transaction: a failed or
// stopped load leaves that database as it was.
//
// The post-mortem database is reached as the command's ORACLE_USER with the
// password typed and proved in the program, never with the solver's own
// credentials: it is kept from the row as a copy's is (database_copy.h), and
// a load without it is refused.
#include <QtCore/QString>

#include "job_progress.h"

namespace platform::sql {
class OracleSession;
}

namespace netsolver {

struct LoadEventRequest {
  qint64 commandId = 0;
  int eventId = 0;
  QString user;
  QString password;
  QString database;
};

// The event and logon of command `commandId`, with the password taken from the server.
LoadEventRequest ReadLoadEventRequest(platform::sql::OracleSession& session, qint64 commandId, const QString& password);

// True when the post-mortem database was written. `host`:`port` is the server it is on.
bool CopyLoadEvent(platform::sql::OracleSession& source, const QString& host, int port, const LoadEventRequest& request,
                   const JobProgress& progress);

}  // namespace netsolver
