/*
 * Reads the database's name and schema version in one query and compares the version with the one
 * built in; the answer is an empty text or the reason for refusal. With 5 built in, 6 is refused
 * as newer and 0 to 4 as older.
 */
#include "schema_version.h"

#include "platform/sql/oracle_session.h"
#include "platform/sql/parameter_list.h"
#include "platform/sql/row_set.h"
#include "velcor/oracle/server_schema.h"

namespace netsolver {

QString SchemaVersionRefusal(platform::sql::OracleSession& session) {
  // The version is a subquery, so a row with the name comes back even when LUMERA_CONFIG has no
  // row with ID 0.
  const platform::sql::RowSet row = session.Execute(
      QStringLiteral("SELECT current_database() AS NAME, (SELECT VERSION_MAJOR FROM LUMERA_CONFIG WHERE ID = 0) AS VERSION"),
      {});
  session.Commit();
  // No version (NULL) reads as 0: made before the version was kept.
  const int version = row.AsInteger(1);
  const QString database = row.AsString(0).trimmed();
  // A later schema may have moved what this solver's statements rely on.
  if (version > velcor::oracle::kServerSchemaVersion)
    return QStringLiteral("the database %1 holds a newer server schema: this solver knows version %2; the database is "
                          "at %3: install the matching solver")
        .arg(database)
        .arg(velcor::oracle::kServerSchemaVersion)
        .arg(version);
  if (version == velcor::oracle::kServerSchemaVersion) return {};
  // The first arg call fills both %1 places with the name.
  return QStringLiteral("the database %1 holds an older server schema (version %2, this solver needs %3): run "
                        "scripts/server-setup %1 to bring it up to date, then start the solver again")
      .arg(database)
      .arg(version)
      .arg(velcor::oracle::kServerSchemaVersion);
}

}  // namespace netsolver
