/*
 * Builds a one-line note on who holds the lock that one of the given server processes waits for.
 * The numbers go into a single catalog query on the asker's session, and its one row, if any,
 * becomes the note; no usable number or no row gives an empty text.
 */
#include "platform/sql/lock_wait_note.h"

#include <QtCore/QStringList>

#include "platform/sql/oracle_session.h"
#include "platform/sql/row_set.h"

namespace platform::sql {

QString LockWaitNote(OracleSession& asker, const QList<int>& waiting) {
  QStringList processes;
  // Only positive numbers are kept; when none is left, the server is not asked.
  for (const int process : waiting)
    if (process > 0) processes << QString::number(process);
  if (processes.isEmpty()) return {};
  const RowSet waits = asker.ExecuteCommitted(
      QStringLiteral(
          "SELECT UPPER(h.usename::text) AS HOLDER, UPPER(c.relname::text) AS TABLENAME, "
          "to_char(l.waitstart, 'HH24:MI:SS') AS SINCE FROM pg_catalog.pg_locks l "
          "CROSS JOIN LATERAL pg_catalog.unnest(pg_catalog.pg_blocking_pids(l.pid)) AS b(pid) "
          "JOIN pg_catalog.pg_stat_activity h ON h.pid = b.pid "
          "LEFT JOIN pg_catalog.pg_class c ON c.oid = COALESCE(l.relation, (SELECT t.relation FROM pg_catalog.pg_locks t "
          "WHERE t.pid = l.pid AND t.locktype = 'tuple' LIMIT 1)) "
          "WHERE NOT l.granted AND l.pid IN (%1) ORDER BY l.waitstart LIMIT 1")
          .arg(processes.join(QStringLiteral(", "))),
      {});
  if (waits.RecordCount() == 0) return {};
  // When no table name is found, the note gives just the holder and the time.
  const QString table = waits.AsString(1).trimmed();
  return QString::fromLatin1(kLockWaitNoteStart) +
         QStringLiteral("%1%2 since %3")
             .arg(waits.AsString(0).trimmed(), table.isEmpty() ? QString() : QStringLiteral(" on ") + table,
                  waits.AsString(2));
}

}  // namespace platform::sql
