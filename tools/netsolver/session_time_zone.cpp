/*
 * Fetches the offset with a query at each call and keeps no copy, so a changed setting is seen
 * without a restart.
 */
#include "session_time_zone.h"

#include <QtCore/QString>

#include "platform/sql/oracle_session.h"
#include "platform/sql/row_set.h"

namespace netsolver {

int SessionTimeZone::TimeZoneOffset() {
  const platform::sql::RowSet rows =
      session_.Execute(QStringLiteral("SELECT TIMEZONE FROM LUMERA_CONFIG WHERE ID = 0"), {});
  return rows.RecordCount() > 0 ? rows.AsInteger(0) : 0;
}

}  // namespace netsolver
