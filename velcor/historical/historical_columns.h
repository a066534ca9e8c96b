#pragma once
// The eight tables of the historical-load database: their columns in the
// order the statements bind them, with the type each is declared and stored
// as. The same lists give the bind variables of the table objects and the
// script that makes the database (velcor-historical-schema.sql).

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <vector>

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

// The statements that make the database, then the grants to the group roles
// of the server (the program's role reads HISTLOAD_DATA only, inserts into
// the tables it writes and deletes from them through
// historical_delete_function.h).
QStringList HistoricalSchemaStatements();
// A heading, then each statement ended by ";" on a line.
QString HistoricalSchemaScript();
// The script scripts/server-setup historical runs on a database that exists
// (data/server/velcor-historical-schema-upgrade.sql, velcor/oracle/schema_upgrade.h).
QString HistoricalSchemaUpgradeScript();

}  // namespace velcor::historical
