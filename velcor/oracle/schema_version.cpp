/*
 * Decides whether a connected database fits this build by comparing its recorded schema version
 * with the one needed. One query looks for the marker and version tables, a second reads the
 * version, and the result is empty or a message with the remedy.
 */
#include "velcor/oracle/schema_version.h"

#include "platform/sql/oracle_session.h"
#include "platform/sql/parameter_list.h"
#include "platform/sql/row_set.h"
#include "velcor/oracle/server_schema.h"

namespace velcor::oracle {

const ServerSchemaKind& NetworkSchema() {
  static const ServerSchemaKind kind{"server", "LUMERA_CONFIG", "LUMERA_CONFIG", "ID = 0", kServerSchemaVersion, ""};
  return kind;
}

QString SchemaVersionRefusal(platform::sql::OracleSession& session, const ServerSchemaKind& kind, const QString& user) {
  using platform::sql::ParameterType;
  platform::sql::ParameterList tables;
  tables.Add(QStringLiteral("MARKER"), ParameterType::Text, 0, QString::fromLatin1(kind.markerTable).toLower());
  tables.Add(QStringLiteral("VERSIONED"), ParameterType::Text, 0, QString::fromLatin1(kind.versionTable).toLower());
  // to_regclass gives null for a missing table, where selecting from it would fail, so the version
  // is read only once both tables are found.
  const platform::sql::RowSet found = session.Execute(
      QStringLiteral("SELECT current_database() AS NAME, CASE WHEN to_regclass(:MARKER) IS NULL THEN 0 ELSE 1 END AS "
                     "MARKED, CASE WHEN to_regclass(:VERSIONED) IS NULL THEN 0 ELSE 1 END AS VERSIONED"),
      tables);
  // MAX over no rows is null and COALESCE makes it 0, the same as for a missing version table.
  const int version = found.AsInteger(1) == 1 && found.AsInteger(2) == 1
                          ? session
                                .Execute(QStringLiteral("SELECT COALESCE(MAX(VERSION_MAJOR), 0) FROM %1 WHERE %2")
                                             .arg(QString::fromLatin1(kind.versionTable), QString::fromLatin1(kind.versionRow)),
                                         {})
                                .AsInteger(0)
                          : 0;
  // Comes before every return, so no outcome leaves the transaction of these reads open.
  session.Commit();
  const QString database = found.AsString(0).trimmed();
  // The step brings its own trailing space: "historical " and a database net give
  // "scripts/server-setup historical net".
  const QString setup = QStringLiteral("scripts/server-setup %1%2").arg(QString::fromLatin1(kind.setupStep), database);
  const QString name = QString::fromLatin1(kind.name);
  // Tested before the version, because a database without the marker also has version 0 and would
  // be reported as older.
  if (found.AsInteger(1) != 1)
    return QStringLiteral("the database %1 holds no %2 schema: choose the %2 database, or make one with %3")
        .arg(database, name, setup);
  if (version == kind.version) return {};
  // A later schema may have moved what this build's statements rely on.
  if (version > kind.version)
    return QStringLiteral("the database %1 holds a newer %2 schema: this %3 knows version %4; the database is at %5: "
                          "install the matching %3")
        .arg(database, name, user)
        .arg(kind.version)
        .arg(version);
  // Each further arg fills the lowest marker left, so these calls must follow the order %3 to %6.
  return QStringLiteral("the database %1 holds an older %2 schema (version %3, this %4 needs %5): run %6 to bring it up "
                        "to date")
      .arg(database, name)
      .arg(version)
      .arg(user)
      .arg(kind.version)
      .arg(setup);
}

}  // namespace velcor::oracle
