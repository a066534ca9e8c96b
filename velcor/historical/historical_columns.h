#pragma once
// The eight tables of the historical-load database: their columns in the
// order the statements bind them, with the type each is declared and stored
// as. The same lists give the bind variables of the table objects and the
// script that makes the database (velcor-historical-schema.sql).

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <vector>

namespace velcor::oracle {
struct ServerSchemaKind;
}

namespace velcor::historical {

enum class HistoricalColumnType { Text, Integer, Real, Date, Character };

struct HistoricalColumn {
  const char* name;
  HistoricalColumnType type;
};

struct HistoricalTableColumns {
  const char* table;
  std::vector<HistoricalColumn> columns;
};

const HistoricalTableColumns& HistoricalLoadDataColumns();
const HistoricalTableColumns& HistoricalLoadInfoColumns();
const HistoricalTableColumns& LastSimulationColumns();
const HistoricalTableColumns& ResultsPerDayColumns();
const HistoricalTableColumns& ResultsPerYearColumns();
const HistoricalTableColumns& FinalResultsColumns();
const HistoricalTableColumns& InitialRunDataColumns();
const HistoricalTableColumns& Results24hrColumns();

// The eight tables in the engine's order.
std::vector<const HistoricalTableColumns*> HistoricalTables();

// The schema's version, kept in the one row of kHistoricalVersionTable:
// raised with every change of what the database holds, checked by the
// historical page's logon (velcor/oracle/schema_version.h). Databases made
// before it was kept have no such table. Version 1: the version kept, the
// record-lock function and the advisory lock functions taken from program
// logins.
inline constexpr int kHistoricalSchemaVersion = 1;
inline constexpr const char* kHistoricalVersionTable = "HISTORICAL_SCHEMA";
const oracle::ServerSchemaKind& HistoricalSchema();

// The statements that make the database, then the grants to the group roles
// of the server (the program's role reads HISTLOAD_DATA only, inserts into
// the tables it writes and deletes from them through
// historical_delete_function.h; it takes advisory locks only as the network
// database's record locks, velcor/oracle/server_schema.h).
QStringList HistoricalSchemaStatements();
// A heading, then each statement ended by ";" on a line.
QString HistoricalSchemaScript();
// The script scripts/server-setup historical runs on a database that exists
// (data/server/velcor-historical-schema-upgrade.sql, velcor/oracle/schema_upgrade.h).
QString HistoricalSchemaUpgradeScript();

}  // namespace velcor::historical
