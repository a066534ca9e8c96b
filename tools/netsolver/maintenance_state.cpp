/*
 * Sets, clears and repairs the maintenance flag of LUMERA_CONFIG, each function committing its own
 * work. Start and end update without a condition, while the release clears only a flag that is set
 * and for which AnyJobHeld finds no job.
 */
#include "maintenance_state.h"

#include <QtCore/QDateTime>

#include "job_claims.h"
#include "platform/sql/oracle_session.h"
#include "platform/sql/parameter_list.h"
#include "platform/sql/row_set.h"
#include "velcor/network/command_tables.h"
#include "velcor/core/server_time.h"

namespace netsolver {

void MarkMaintenanceStarted(platform::sql::OracleSession& session) {
  session.Execute(QStringLiteral("UPDATE LUMERA_CONFIG SET MAINTENANCE_INPROGRESS = 1"), {});
  session.Commit();
}

// Flag and stamp change in one statement, so no client sees one without the other.
void MarkMaintenanceEnded(platform::sql::OracleSession& session) {
  platform::sql::ParameterList bound;
  bound.Add(QStringLiteral("NOW"), platform::sql::ParameterType::Integer, 0,
            static_cast<int>(velcor::core::DateTimeToServerTime(QDateTime::currentDateTime())));
  session.Execute(QStringLiteral("UPDATE LUMERA_CONFIG SET MAINTENANCE_INPROGRESS = 0, LAST_MAINTENANCE = :NOW"), bound);
  session.Commit();
}

void ReleaseOrphanedMaintenance(platform::sql::OracleSession& session) {
  // The first look takes no row lock, so a clear flag costs none. The same query is asked again
  // under the lock because another solver may have cleared the flag in between.
  const QString flagged = QStringLiteral("SELECT ID FROM LUMERA_CONFIG WHERE MAINTENANCE_INPROGRESS = 1");
  const bool set = session.Execute(flagged, {}).RecordCount() > 0;
  session.Commit();
  if (!set) return;
  // The row is locked before the look at the jobs: a solver that takes a
  // maintenance job after that look sets the flag only once this commits.
  if (session.Execute(flagged + QStringLiteral(" FOR UPDATE"), {}).RecordCount() > 0 &&
      !AnyJobHeld(session, velcor::network::CommandMaintenanceCatalogue().TableName()))
    session.Execute(QStringLiteral("UPDATE LUMERA_CONFIG SET MAINTENANCE_INPROGRESS = 0 WHERE MAINTENANCE_INPROGRESS = 1"),
                    {});
  // Also lets the row lock go when a job is held and the flag stays.
  session.Commit();
}

}  // namespace netsolver
