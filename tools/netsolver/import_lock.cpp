/*
 * Lists the networks whose import lock is set, then settles each in its own transaction:
 * AnyJobHeld tests the claims of its import jobs, and the lock is cleared when none is held.
 */
#include "import_lock.h"

#include <QtCore/QStringList>

#include "job_claims.h"
#include "platform/sql/oracle_session.h"
#include "platform/sql/parameter_list.h"
#include "platform/sql/row_set.h"
#include "velcor/network/command_detail_tables.h"
#include "velcor/network/command_tables.h"

namespace netsolver {

using platform::sql::ParameterList;
using platform::sql::ParameterType;

void ReleaseOrphanedImportLocks(platform::sql::OracleSession& session) {
  platform::sql::RowSet locked =
      session.Execute(QStringLiteral("SELECT NETWORKID FROM NETWORKCASE WHERE IMPORT_LOCK <> 0"), {});
  QStringList networks;
  for (locked.First(); !locked.Eof(); locked.MoveBy(1)) networks << locked.AsString(0);
  session.Commit();
  if (networks.isEmpty()) return;
  const QString importsOf = QStringLiteral("SELECT COMMAND_ID FROM %1 WHERE NETWORKID = :NETWORKID")
                                .arg(velcor::network::ImportNetworkCatalogue().TableName());
  for (const QString& network : networks) {
    ParameterList bound;
    bound.Add(QStringLiteral("NETWORKID"), ParameterType::Text, 0, network);
    // With two claim rows and one free, 1 < 2 means held and the lock stays; with no claim rows, 0
    // < 0 is false and it is cleared.
    if (!AnyJobHeld(session, velcor::network::CommandImportCatalogue().TableName(), importsOf, bound))
      session.Execute(QStringLiteral("UPDATE NETWORKCASE SET IMPORT_LOCK = 0 WHERE NETWORKID = :NETWORKID AND "
                                     "IMPORT_LOCK <> 0"),
                      bound);
    // Needed even when nothing was updated: AnyJobHeld leaves the free claim rows locked until
    // this commit, which must follow the update.
    session.Commit();
  }
}

}  // namespace netsolver
