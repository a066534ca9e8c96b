/*
 * Describes three server tables and answers yes-or-no and time zone questions from two of them.
 * Each query sets its statement, binds a value if it has one, executes, and only then reads a
 * column through its getter, so the select list must contain the column that getter reads.
 */
#include "velcor/tables/network_configuration_tables.h"

namespace velcor::tables {

const TableCatalogue& StudyTitleCatalogue() {
  // BOROUGH_NAME is read by the network client's own joins only.
  static const TableCatalogue catalogue(QStringLiteral("STUDHED_TITLE"), {
      TextColumn("IDSTUDY", 10).Key(), TextColumn("STUDYTITLE", 60), TextColumn("BOROUGH_NAME", 60),
  });
  return catalogue;
}

const TableCatalogue& LumeraConfigCatalogue() {
  static const TableCatalogue catalogue(QStringLiteral("LUMERA_CONFIG"), {
      IntegerColumn("ID").Key(),          IntegerColumn("VERSION_MAJOR"), IntegerColumn("VERSION_MINOR"),
      IntegerColumn("LAST_MAINTENANCE"),  IntegerColumn("TIMEZONE"),      TextColumn("DATABASE_MODE", 20),
      IntegerColumn("MAINTENANCE_INPROGRESS"),
  });
  return catalogue;
}

const TableCatalogue& LumeraAdminCatalogue() {
  static const TableCatalogue catalogue(QStringLiteral("LUMERA_ADMIN"), {TextColumn("USERID", 64).Key()});
  return catalogue;
}

bool TDBOracleTableLumeraConfig::IsMaintenanceInProgress() {
  SetSQL(QStringLiteral("select MAINTENANCE_INPROGRESS from LUMERA_CONFIG"));
  // The getter runs only once a row was found; a stored value other than 1 counts as no
  // maintenance.
  return ExecSQLFindsRows() && GetMaintenanceInProgress() == 1;
}

bool TDBOracleTableLumeraConfig::DatabaseModeIs(const char* mode) {
  SetSQL(QStringLiteral("select DATABASE_MODE from LUMERA_CONFIG"));
  // The comparison is case-sensitive: a stored "Master" does not match "MASTER".
  return ExecSQLFindsRows() && GetDatabaseMode() == QLatin1String(mode);
}

bool TDBOracleTableLumeraConfig::IsMasterDatabase() { return DatabaseModeIs("MASTER"); }
bool TDBOracleTableLumeraConfig::IsPostmortemDatabase() { return DatabaseModeIs("POSTMORTEM"); }

int TDBOracleTableLumeraConfig::QueryTimeZone() {
  SetSQL(QStringLiteral("Select TIMEZONE from LUMERA_CONFIG WHERE ID=0"));
  // A stored 0 and a missing row give the same answer.
  return ExecSQLFindsRows() ? GetTimeZone() : 0;
}

bool TDBOracleTableParvoAdmin::ListsUser(const QString& userId) {
  SetSQL(QStringLiteral("Select USERID from LUMERA_ADMIN WHERE USERID=:USERID"));
  // " abc " is bound as "ABC". The stored id is compared as it is, so it must be in upper case to
  // match.
  BindSQLParameter(QStringLiteral("USERID"), userId.trimmed().toUpper());
  return ExecSQLFindsRows();
}

}  // namespace velcor::tables
