/*
 * Holds the column lists of the historical-load tables and turns them into the SQL that creates or
 * upgrades the database. Small builders assemble the column groups that several result tables
 * share, and each table object is made once, on first use. The statement builder walks all the
 * tables, collects table and grant statements in separate lists and joins them at the end. Both
 * scripts are made from that one result, so a changed column list reaches creation and upgrade
 * together.
 */
#include "velcor/historical/historical_columns.h"

#include "velcor/historical/historical_delete_function.h"
#include "velcor/oracle/schema_upgrade.h"
#include "velcor/oracle/schema_version.h"
#include "velcor/oracle/server_schema.h"

namespace velcor::historical {
namespace {

using T = HistoricalColumnType;

// The identity of a cable's result row.
std::vector<HistoricalColumn> ResultIdentity(const char* dateColumn) {
  // The date goes second, right after LOAD_ID. With "YEAR" the list is LOAD_ID, YEAR, IDSTUDY,
  // EXECUNO, CABINDEX, PHASEID; with a null pointer the date is left out and five columns remain.
  std::vector<HistoricalColumn> columns = {{"LOAD_ID", T::Text}};
  if (dateColumn) columns.push_back({dateColumn, T::Date});
  columns.insert(columns.end(), {{"IDSTUDY", T::Text}, {"EXECUNO", T::Integer}, {"CABINDEX", T::Integer},
                                 {"PHASEID", T::Text}});
  return columns;
}

// Takes the first list by value, so the shared group passed as `more` is left unchanged and calls
// can be nested.
std::vector<HistoricalColumn> Append(std::vector<HistoricalColumn> columns, const std::vector<HistoricalColumn>& more) {
  columns.insert(columns.end(), more.begin(), more.end());
  return columns;
}

// Shared by the day, year and final tables: a column added or moved here changes all three.
const std::vector<HistoricalColumn> kPeaksAndHours = {{"PEAK_TEMP", T::Real},
                                                      {"PEAK_AMPS", T::Real},
                                                      {"TIME_EXCEED_NR_TEMP", T::Integer},
                                                      {"TIME_EXCEED_EM_TEMP", T::Integer}};

// HistoricalColumn keeps only the pointer to the name, so names must outlive the lists. These are
// literals; a name built at run time would dangle.
std::vector<HistoricalColumn> HourColumns() {
  static const char* const kHours[] = {"T1","T2","T3","T4","T5","T6","T7","T8","T9","T10","T11","T12","T13","T14","T15","T16","T17","T18","T19","T20","T21","T22","T23","T24"};
  std::vector<HistoricalColumn> columns;
  for (const char* name : kHours) columns.push_back({name, T::Real});
  return columns;
}

// There is no default case, so a compiler that checks enum switches can point out a type added
// without its SQL text.
QString ServerType(HistoricalColumnType type) {
  switch (type) {
    case T::Text: return QStringLiteral("VARCHAR(4000)");
    case T::Integer: return QStringLiteral("INTEGER");
    case T::Real: return QStringLiteral("DOUBLE PRECISION");
    case T::Date: return QStringLiteral("TIMESTAMP(0)");
    case T::Character: return QStringLiteral("CHAR(1)");
  }
  return {};
}

}  // namespace

// The table is a local static, so each call returns the same object. HistoricalSchemaStatements
// relies on this when it recognises a table by its address; returning a copy would give the table
// the wrong grants.
const HistoricalTableColumns& HistoricalLoadDataColumns() {
  static const HistoricalTableColumns table{"HISTLOAD_DATA",
                                            {{"LOAD_ID", T::Text}, {"READ_DATE", T::Date}, {"AMPS", T::Real}}};
  return table;
}

const HistoricalTableColumns& HistoricalLoadInfoColumns() {
  static const HistoricalTableColumns table{"HISTLOAD_INFO",
                                            {{"LOAD_ID", T::Text}, {"NAME", T::Text}, {"STATUS", T::Character}}};
  return table;
}

const HistoricalTableColumns& LastSimulationColumns() {
  static const HistoricalTableColumns table{"SIMULATION", {{"LAST_SIMULATION_DATE", T::Date}}};
  return table;
}

const HistoricalTableColumns& ResultsPerDayColumns() {
  static const HistoricalTableColumns table{"PEXAL_RESULTS_PER_DAY", Append(ResultIdentity("READ_DATE"), kPeaksAndHours)};
  return table;
}

// YEAR is a date column, not an integer, although its name suggests a number.
const HistoricalTableColumns& ResultsPerYearColumns() {
  static const HistoricalTableColumns table{"PEXAL_RESULTS_PER_YEAR", Append(ResultIdentity("YEAR"), kPeaksAndHours)};
  return table;
}

// No date column here: a row is identified by load, execution, cable and phase alone. The list has
// 5 + 2 + 4 = 11 columns.
const HistoricalTableColumns& FinalResultsColumns() {
  static const HistoricalTableColumns table{
      "PEXAL_FINAL_RESULTS",
      Append(Append(ResultIdentity(nullptr), {{"NORMAL_TEMP", T::Integer}, {"EMERGENCY_TEMP", T::Integer}}),
             kPeaksAndHours)};
  return table;
}

const HistoricalTableColumns& InitialRunDataColumns() {
  static const HistoricalTableColumns table{
      "PEXAL_INITIALRUN_DATA", Append(ResultIdentity("READ_DATE"), {{"AMPS", T::Real}, {"SCALING_FACTOR", T::Real}})};
  return table;
}

// 31 columns: six of identity, the peak, then T1 to T24.
const HistoricalTableColumns& Results24hrColumns() {
  static const HistoricalTableColumns table{
      "PEXAL_24HR_RESULTS", Append(Append(ResultIdentity("READ_DATE"), {{"PEAK_TEMP", T::Real}}), HourColumns())};
  return table;
}

std::vector<const HistoricalTableColumns*> HistoricalTables() {
  return {&HistoricalLoadDataColumns(), &HistoricalLoadInfoColumns(), &LastSimulationColumns(),
          &ResultsPerDayColumns(),      &ResultsPerYearColumns(),     &FinalResultsColumns(),
          &InitialRunDataColumns(),     &Results24hrColumns()};
}

// Rights follow from the table's role. HISTLOAD_DATA gets SELECT only, HISTLOAD_INFO adds an
// update of its STATUS, and the remaining six get INSERT and are collected for the delete
// function. A table added to HistoricalTables falls into that last group unless it is given its
// own branch.
QStringList HistoricalSchemaStatements() {
  QStringList tables;
  QStringList grants;
  QStringList programTables;
  for (const HistoricalTableColumns* table : HistoricalTables()) {
    QStringList columns;
    for (const HistoricalColumn& column : table->columns)
      columns << QString::fromLatin1(column.name) + u' ' + ServerType(column.type);
    const QString name = QString::fromLatin1(table->table);
    // For the last simulation this gives "CREATE TABLE SIMULATION (LAST_SIMULATION_DATE
    // TIMESTAMP(0))".
    tables << QStringLiteral("CREATE TABLE %1 (%2)").arg(name, columns.join(QStringLiteral(", ")));
    grants << QStringLiteral("GRANT SELECT ON %1 TO velcor_user, velcor_solver").arg(name);
    // The recorded loads and their list are filled outside the program,
    // which only moves a load's status.
    if (table == &HistoricalLoadInfoColumns())
      grants << QStringLiteral("GRANT UPDATE (STATUS) ON %1 TO velcor_user").arg(name);
    // The results and the last simulation: the program inserts rows and
    // deletes them through the function; no UPDATE or DELETE right, which
    // would let a login lock the table whole.
    else if (table != &HistoricalLoadDataColumns()) {
      grants << QStringLiteral("GRANT INSERT ON %1 TO velcor_user").arg(name);
      programTables << name;
    }
  }
  // Comes after the loop because the delete statements need the complete list of program tables.
  grants << HistoricalDeleteStatements(programTables) << oracle::RecordLockStatements();
  // Every extraction reads one load's day.
  tables << QStringLiteral("CREATE INDEX HISTLOAD_DATA_LOAD_DAY ON HISTLOAD_DATA (LOAD_ID, READ_DATE)");
  // A load is in its initiation run, in service or disconnected.
  tables << QStringLiteral("ALTER TABLE HISTLOAD_INFO ADD CONSTRAINT HISTLOAD_INFO_STATUS CHECK (STATUS IN ('I', 'S', 'D'))");
  // The version: its first row, then the version an upgrade brings it to.
  const QString version = QString::fromLatin1(kHistoricalVersionTable);
  tables << QStringLiteral("CREATE TABLE %1 (VERSION_MAJOR INTEGER)").arg(version)
         << QStringLiteral("INSERT INTO %1 (VERSION_MAJOR) VALUES (%2)").arg(version).arg(kHistoricalSchemaVersion)
         << QStringLiteral("UPDATE %1 SET VERSION_MAJOR = %2").arg(version).arg(kHistoricalSchemaVersion);
  grants << QStringLiteral("GRANT SELECT ON %1 TO velcor_user, velcor_solver").arg(version);
  // Tables come first because a grant on a table that does not exist yet would fail.
  return tables + grants;
}

// Uses the same version constant as the INSERT and UPDATE above, so raising it changes the
// expected version and the one the scripts write.
const oracle::ServerSchemaKind& HistoricalSchema() {
  static const oracle::ServerSchemaKind kind{"historical-load", "HISTLOAD_INFO", kHistoricalVersionTable, "true",
                                             kHistoricalSchemaVersion, "historical "};
  return kind;
}

QString HistoricalSchemaScript() {
  QString script = QStringLiteral(
      "-- The tables of the historical-load database, written by make_historical_schema\n"
      "-- from the table objects' column lists: change those and run it again, never\n"
      "-- this file. scripts/server-setup historical DATABASE loads it once the roles\n"
      "-- velcor_user, velcor_solver and velcor_definer exist.\n");
  // The semicolon is added here, so a statement in the list must not end with its own.
  for (const QString& statement : HistoricalSchemaStatements()) script += statement + QStringLiteral(";\n");
  return script;
}

QString HistoricalSchemaUpgradeScript() {
  return oracle::SchemaUpgradeScript(
      QStringLiteral("-- Brings a historical-load database made by an earlier script up to\n"
                     "-- velcor-historical-schema.sql, keeping every row; written by\n"
                     "-- make_historical_schema --upgrade: change the column lists and run it again,\n"
                     "-- never this file. scripts/server-setup historical runs it as one transaction\n"
                     "-- on a database that exists.\n"),
      HistoricalSchemaStatements());
}

}  // namespace velcor::historical
