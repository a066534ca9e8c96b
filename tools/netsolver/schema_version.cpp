#include "schema_version.h"

#include "platform/sql/oracle_session.h"
#include "platform/sql/parameter_list.h"
#include "platform/sql/row_set.h"
#include "velcor/oracle/server_schema.h"

namespace netsolver {

QString SchemaVersionRefusal(platform::sql::OracleSession& session) {
  const platform::sql::RowSet row = session.Execute(
      QStringLiteral("SELECT current_database() AS NAME, (SELECT VERSION_MAJOR FROM LUMERA_CONFIG WHERE ID = 0) AS VERSION"),
      {});
  session.Commit();
  // No version (NULL) reads as 0: made before the version was kept.
  const int version = row.AsInteger(1);
  if (version >= velcor::oracle::kServerSchemaVersion) return {};
  const QString database = row.AsString(0).trimmed();
  return QStringLiteral("the database %1 holds an older server schema (version %2, this solver needs %3): run "
                        "scripts/server-setup %1 to bring it up to date, then start the solver again")
      .arg(database)
      .arg(version)
      .arg(velcor::oracle::kServerSchemaVersion);
}

}  // namespace netsolver
