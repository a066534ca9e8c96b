/*
 * Describes the columns of four server tables, two for commands and two for their logs. Each
 * catalogue is built on the first call and then kept until the program ends, so callers may hold
 * on to its address. The column names are the link to the typed accessors, which look values up by
 * the same strings, so a rename has to be made in both places.
 */
#include "velcor/network/dynamic_rating_command_tables.h"

#include <vector>

namespace velcor::network {

using tables::ColumnSpec;
using tables::IntegerColumn;
using tables::RealColumn;
using tables::TableCatalogue;

namespace {

// Builds the list in groups: 9 general columns, 9 integer flags, 4 columns for each of 4
// simulations and 4 closing settings, 38 in all.
std::vector<ColumnSpec> TavoroAnalysisColumns() {
  using namespace command_columns;
  std::vector<ColumnSpec> columns = {Id(), IntegerColumn("TIMESTAMP"), UserId(), Status(), IntegerColumn("CANCEL"),
                                     IntegerColumn("NBERRORS"), Message(), EngineMessage(), IntegerColumn("EVENTID")};
  for (const char* flag : {"CALC_EXTENDED_TIME", "CALC_REVERSE_AMPACITY", "CALC_TAVORO_TRANSIENT",
                           "CALC_THERMAL_OFFLINE", "CALC_THERMAL_REVERSE_AMPACITY", "CALC_THERMAL_TRANSIENT",
                           "CONTINUOUSMETHOD", "CASCADE_EVENT", "THERMAL_CASCADE_EVENT"})
    columns.push_back(IntegerColumn(flag));
  // Each simulation's component type, then its range and step in hours.
  struct Simulation {
    const char* componentType;
    const char* minTime;
    const char* maxTime;
    const char* resolution;
  };
  static const Simulation kSimulations[] = {
      {"ET_COMPONENTTYPE", "ET_MINTIME", "ET_MAXTIME", "ET_TIME_RESOLUTION"},
      {"TR_COMPONENTTYPE", "TR_MINTIME", "TR_MAXTIME", "TR_TIME_RESOLUTION"},
      {"TH_OL_COMPONENTTYPE", "TH_OL_MINTIME", "TH_OL_MAXTIME", "TH_OL_TIME_RESOLUTION"},
      {"TH_TR_COMPONENTTYPE", "TH_TR_MINTIME", "TH_TR_MAXTIME", "TH_TR_TIME_RESOLUTION"}};
  // Each pass adds one integer column and three real ones; for ET these are ET_COMPONENTTYPE, then
  // ET_MINTIME, ET_MAXTIME and ET_TIME_RESOLUTION.
  for (const Simulation& simulation : kSimulations) {
    columns.push_back(IntegerColumn(simulation.componentType));
    for (const char* hours : {simulation.minTime, simulation.maxTime, simulation.resolution})
      columns.push_back(RealColumn(hours));
  }
  columns.insert(columns.end(), {RealColumn("PNF_FACTOR"), RealColumn("AMBIENT"), RealColumn("SOILRESIS"),
                                 IntegerColumn("POSTMORTEM")});
  return columns;
}

}  // namespace

const TableCatalogue& TavoroCommandAnalysisCatalogue() {
  static const TableCatalogue catalogue(QStringLiteral("TAVORO_COMMAND_ANALYSIS"), TavoroAnalysisColumns());
  return catalogue;
}

const TableCatalogue& TavoroCommandLoadEventCatalogue() {
  using namespace command_columns;
  // The three logon columns at the end belong here because the row class derives from the logon
  // command.
  static const TableCatalogue catalogue(
      QStringLiteral("TAVORO_COMMAND_LOADEVENT"),
      {Id(), IntegerColumn("TIMESTAMP"), UserId(), Status(), IntegerColumn("CANCEL"), IntegerColumn("NBERRORS"),
       Message(), IntegerColumn("EVENTID"), OracleUser(), OraclePassword(), OracleHostString()});
  return catalogue;
}

// Both logs take their columns from CommandLogColumns, so a change there alters the two together;
// only the table name differs.
const TableCatalogue& TavoroAnalysisErrorLogCatalogue() {
  static const TableCatalogue catalogue(QStringLiteral("TAVORO_ANALYSIS_LOG"), CommandLogColumns());
  return catalogue;
}

const TableCatalogue& TavoroLoadEventErrorLogCatalogue() {
  static const TableCatalogue catalogue(QStringLiteral("TAVORO_LOADEVENT_LOG"), CommandLogColumns());
  return catalogue;
}

}  // namespace velcor::network
