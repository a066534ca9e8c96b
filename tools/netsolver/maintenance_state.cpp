#include "maintenance_state.h"

#include <QtCore/QDateTime>

#include "platform/sql/oracle_session.h"
#include "platform/sql/parameter_list.h"
#include "velcor/core/server_time.h"

namespace netsolver {

void MarkMaintenanceStarted(platform::sql::OracleSession& session) {
  session.Execute(QStringLiteral("UPDATE LUMERA_CONFIG SET MAINTENANCE_INPROGRESS = 1"), {});
  session.Commit();
}

void MarkMaintenanceEnded(platform::sql::OracleSession& session) {
  platform::sql::ParameterList bound;
  bound.Add(QStringLiteral("NOW"), platform::sql::ParameterType::Integer, 0,
            static_cast<int>(velcor::core::DateTimeToServerTime(QDateTime::currentDateTime())));
  session.Execute(QStringLiteral("UPDATE LUMERA_CONFIG SET MAINTENANCE_INPROGRESS = 0, LAST_MAINTENANCE = :NOW"), bound);
  session.Commit();
}

}  // namespace netsolver
