/*
 * Loads one event from the solver's database into another. ReadLoadEventRequest turns a command
 * row into a request; CopyLoadEvent checks it, opens the destination and copies libraries,
 * network, event tables and context in that order before the closing commit. The row counts are
 * summed along the way for the final message.
 */
#include "load_event_copy.h"

#include <QtCore/QStringList>

#include "bound_values.h"
#include "database_copy.h"
#include "load_event_context.h"
#include "platform/sql/oracle_session.h"
#include "platform/sql/row_set.h"
#include "platform/sql/sql_error.h"

namespace netsolver {
namespace {

using platform::sql::OracleSession;

// The event's own rows, by EVENTID.
const QStringList kEventTables = {"TAVORO_EVENT", "TAVORO_FEV_FACTOR", "TAVORO_PREP",
                                  "TAVORO_PRES",  "TAVORO_POSP",       "TAVORO_POSS"};

}  // namespace

// A command without a row leaves `eventId` 0 and the user and database empty, which CopyLoadEvent
// refuses at its first check.
LoadEventRequest ReadLoadEventRequest(OracleSession& session, qint64 commandId, const QString& password) {
  LoadEventRequest request;
  request.commandId = commandId;
  request.password = password;
  const platform::sql::RowSet rows = session.Execute(
      QStringLiteral("SELECT EVENTID, ORACLE_USER, ORACLE_HOSTSTRING FROM TAVORO_COMMAND_LOADEVENT WHERE ID = :ID"),
      Bound({{"ID", commandId}}));
  if (rows.RecordCount() > 0) {
    request.eventId = rows.AsInteger(0);
    request.user = rows.AsString(1).trimmed();
    request.database = rows.AsString(2).trimmed();
  }
  session.Commit();
  return request;
}

// Refusals that need no destination come first: the logon names, the password, then the event
// itself, each logged through `progress.error` with false returned.
bool CopyLoadEvent(OracleSession& source, const QString& host, int port, const LoadEventRequest& request,
                   const JobProgress& progress) {
  if (request.database.isEmpty() || request.user.isEmpty()) {
    progress.error(QStringLiteral("The command names no post-mortem database logon (user and database)."));
    return false;
  }
  if (request.password.isEmpty()) {
    progress.error(QStringLiteral("The command holds no password of the post-mortem database logon (or the job was "
                                  "taken up again after its solver stopped): load the event again."));
    return false;
  }
  const platform::sql::RowSet event = source.Execute(
      QStringLiteral("SELECT NETWORKID FROM TAVORO_EVENT WHERE EVENTID = :EVENTID"), Bound({{"EVENTID", request.eventId}}));
  source.Commit();
  if (event.RecordCount() == 0) {
    progress.error(QStringLiteral("Event %1 is not recorded on this database.").arg(request.eventId));
    return false;
  }
  // Trimmed because CopyLoadEventContext compares it with trimmed columns.
  const QString network = event.AsString(0).trimmed();
  // Declared outside the try block so that the handler can still pass it to AbandonCopy.
  OracleSession destination(QStringLiteral("PostmortemDestination"));
  try {
    if (!OpenCopyDestination(source, destination, {host, port, request.user, request.password, request.database}, progress))
      return false;
    progress.message(QStringLiteral("Loading event %1 into %2").arg(request.eventId).arg(request.database));
    int rows = CopyLibraryRows(source, destination);
    // The stop request is read here, between the libraries and the network; after this the
    // function does not look at it again and runs on to the commit.
    if (progress.stopRequested()) {
      destination.Rollback();
      destination.LogOff();
      progress.note(QStringLiteral("Stopped at the user's request: nothing was loaded."));
      return false;
    }
    progress.message(QStringLiteral("Loading network %1 of event %2").arg(network).arg(request.eventId));
    const int networkRows = CopyNetworkRows(source, destination, network, false);
    // A network without rows is logged as an error yet does not end the load: the event's rows are
    // still copied and the result can be true.
    if (networkRows == 0) progress.error(QStringLiteral("Network %1 of event %2 has no rows.").arg(network).arg(request.eventId));
    rows += networkRows;
    const platform::sql::ParameterList bound = Bound({{"EVENTID", request.eventId}});
    for (const QString& table : kEventTables)
      rows += CopyTableRows(source, destination, table, QStringLiteral("EVENTID = :EVENTID"), bound, true);
    rows += CopyLoadEventContext(source, destination, request.eventId, network);
    // Until here the rows are an open transaction on the destination; this makes them lasting
    // together.
    destination.Commit();
    destination.LogOff();
    source.Commit();
    progress.message(QStringLiteral("Event %1 loaded into %2 (%3 rows)").arg(request.eventId).arg(request.database).arg(rows));
    return true;
  } catch (const platform::sql::SqlError& error) {
    AbandonCopy(source, destination);
    progress.error(QStringLiteral("Nothing was loaded into %1: %2").arg(request.database, error.Message()));
    return false;
  }
}

}  // namespace netsolver
