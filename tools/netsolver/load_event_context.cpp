/*
 * Gathers, table by table, the rows an event's analysis needs besides its own and adds up the
 * counts CopyTableRows returns. The parent event comes first if there is one, then the rows chosen
 * by network, then the two default tables without a condition. Nothing is committed here, so the
 * caller decides whether the rows stay.
 */
#include "load_event_context.h"

#include "bound_values.h"
#include "database_copy.h"
#include "platform/sql/oracle_session.h"
#include "platform/sql/row_set.h"

namespace netsolver {

int CopyLoadEventContext(platform::sql::OracleSession& source, platform::sql::OracleSession& destination, int eventId,
                         const QString& network) {
  int rows = 0;
  // Gives a row only for a real parent: event 12 with PARENT_EVENTID null, 0 or 12 gives none, and
  // the parent's copy is skipped.
  const platform::sql::RowSet parent = source.Execute(
      QStringLiteral("SELECT PARENT_EVENTID FROM TAVORO_EVENT WHERE EVENTID = :EVENTID AND PARENT_EVENTID IS NOT NULL AND "
                     "PARENT_EVENTID NOT IN (0, :EVENTID)"),
      Bound({{"EVENTID", eventId}}));
  if (parent.RecordCount() > 0) {
    const platform::sql::ParameterList ofParent = Bound({{"EVENTID", parent.AsInteger(0)}});
    for (const char* table : {"TAVORO_EVENT", "TAVORO_TR_24HOURS"})
      rows += CopyTableRows(source, destination, QString::fromLatin1(table), QStringLiteral("EVENTID = :EVENTID"), ofParent,
                            true);
  }
  // The column is trimmed but the bound name is not, so `network` must come without padding.
  rows += CopyTableRows(source, destination, QStringLiteral("ASSIGN_LOADCURVES"), QStringLiteral("TRIM(NETWORKID) = :NETWORKID"),
                        Bound({{"NETWORKID", network}}), true);
  rows += CopyTableRows(source, destination, QStringLiteral("TAVORO_THERMAL_HISTORY"), QStringLiteral("TRIM(IDSTUDY) = :NETWORKID"),
                        Bound({{"NETWORKID", network}}), true);
  for (const char* table : {"STUDYHED_DEFAULT", "SPECDATA_DEFAULT"})
    rows += CopyTableRows(source, destination, QString::fromLatin1(table), QString(), {}, true);
  return rows;
}

}  // namespace netsolver
