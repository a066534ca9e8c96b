/*
 * Lays out the tables whose rows hang from a command, plus the rejected sections, and runs the
 * selects on them. The catalogues are static locals that the table classes point to, and the log
 * tables build theirs from one shared column list. Where a command id is marked as key it stands
 * for a group of rows, not a single one, since a command may cover several sections, networks or
 * messages. The selects bind their values and leave the rows in the table object, where the
 * getters read them.
 */
#include "velcor/network/command_detail_tables.h"

#include <vector>

#include "velcor/network/command_tables.h"
#include "velcor/network/network_table.h"

namespace velcor::network {

using tables::ColumnSpec;
using tables::IntegerColumn;
using tables::TableCatalogue;
using tables::TextColumn;

namespace {

// Shared by the four catalogues with a NETWORKID, so that an id fits all of them alike.
constexpr int kNetworkIdWidth = 10;
constexpr int kNodeIdWidth = 20;

}  // namespace

// Returns a new list on each call, so every log catalogue owns its columns. ERRORINDEX gives the
// order of the messages within one command.
std::vector<ColumnSpec> CommandLogColumns() {
  return {tables::CommandIdColumn("COMMANDID").Key(), IntegerColumn("ERRORINDEX"),
          tables::MemoColumn("TEXT", tables::kServerTextLength)};
}

const TableCatalogue& AnalysisSectionCatalogue() {
  static const TableCatalogue catalogue(QStringLiteral("ANALYSIS_SECTION"),
                                        {tables::CommandIdColumn("COMMANDID").Key(), IntegerColumn("SECTIONID"),
                                         IntegerColumn("CONTINGENCYID"), IntegerColumn("PCTTEMP")});
  return catalogue;
}

const TableCatalogue& AnalysisNetworkCatalogue() {
  static const TableCatalogue catalogue(QStringLiteral("ANALYSIS_NETWORK"),
                                        {tables::CommandIdColumn("COMMANDID").Key(), TextColumn("NETWORKID", kNetworkIdWidth),
                                         IntegerColumn("CONTINGENCYID"), IntegerColumn("PCTTEMP")});
  return catalogue;
}

// MESSAGE is the solver's: no client INSERT or UPDATE names it.
const TableCatalogue& ImportNetworkCatalogue() {
  static const TableCatalogue catalogue(
      QStringLiteral("IMPORT_NETWORK"),
      {tables::CommandIdColumn("COMMAND_ID").Key(), TextColumn("NETWORKID", kNetworkIdWidth),
       TextColumn("STATUS", 20), TextColumn("MESSAGE", 255).PartialOnly()});
  return catalogue;
}

const TableCatalogue& CopySectionCatalogue() {
  static const TableCatalogue catalogue(QStringLiteral("COPYDB_SECTION"),
                                        {tables::CommandIdColumn("COMMANDID").Key(), IntegerColumn("SECTIONID")});
  return catalogue;
}

const TableCatalogue& CopyNetworkCatalogue() {
  static const TableCatalogue catalogue(QStringLiteral("COPYDB_NETWORK"),
                                        {tables::CommandIdColumn("COMMANDID").Key(), TextColumn("NETWORKID", kNetworkIdWidth)});
  return catalogue;
}

const TableCatalogue& AnalysisErrorLogCatalogue() {
  static const TableCatalogue catalogue(QStringLiteral("ANALYSIS_LOG"), CommandLogColumns());
  return catalogue;
}

const TableCatalogue& ImportErrorLogCatalogue() {
  static const TableCatalogue catalogue(QStringLiteral("IMPORT_LOG"), CommandLogColumns());
  return catalogue;
}

const TableCatalogue& CopyDBErrorLogCatalogue() {
  static const TableCatalogue catalogue(QStringLiteral("COPYDB_LOG"), CommandLogColumns());
  return catalogue;
}

const TableCatalogue& RejectSectionCatalogue() {
  static const TableCatalogue catalogue(QStringLiteral("REJECTED_SECTION"),
                                        {TextColumn("NETWORKID", kNetworkIdWidth).Key(),
                                         TextColumn("FROMID", kNodeIdWidth), TextColumn("TOID", kNodeIdWidth)});
  return catalogue;
}

bool OpenCommandLogOf(tables::TDBBaseTable& table, qint64 commandId) {
  // The table name is joined into the text because a bind variable cannot stand for one; it comes
  // from the catalogue, not from a caller. ERRORINDEX only sorts here and is not among the
  // selected columns.
  return SelectBound(table,
                     QStringLiteral("Select TEXT from ") + table.Catalogue()->TableName() +
                         QStringLiteral(" WHERE COMMANDID = :COMMANDID ORDER BY ERRORINDEX"),
                     {{QStringLiteral("COMMANDID"), commandId}});
}

void TDBOracleTableParvoImportNetwork::Edit() {
  // The first list names the columns the update may write, the second the one that picks the rows.
  // MESSAGE is left out because it belongs to the solver.
  PreparePartialUpdate({QStringLiteral("NETWORKID"), QStringLiteral("STATUS")}, {QStringLiteral("COMMAND_ID")});
  // Makes Post take its PostStatement branch instead of PostPrepared.
  write_ = PreparedWrite::ChangedColumns;
  // Post refuses an insert without a positive command id. Clearing the flag keeps an earlier
  // Append on this object from applying that test to the update.
  inserting_ = false;
}

bool TDBOracleTableParvoImportNetwork::FindCommandNetworks(qint64 commandId) {
  return SelectBound(*this, QStringLiteral("Select * from IMPORT_NETWORK WHERE COMMAND_ID = :COMMAND_ID"),
                     {{QStringLiteral("COMMAND_ID"), commandId}});
}

// A network still at "WAIT" does not match, so false does not mean that the import is over.
bool TDBOracleTableParvoImportNetwork::FindNetworkInProgress(qint64 commandId) {
  return SelectBound(*this,
                     QStringLiteral("Select * from IMPORT_NETWORK WHERE COMMAND_ID = :COMMAND_ID AND STATUS = :STATUS"),
                     {{QStringLiteral("COMMAND_ID"), commandId}, {QStringLiteral("STATUS"), kCommandInProgress}});
}

// The id is bound, not spliced into the statement: it comes from the caller.
bool TDBOracleTableParvoRejectSection::SelectNetworkRejects(const QString& networkId) {
  return SelectBound(*this, QStringLiteral("Select FROMID,TOID from REJECTED_SECTION WHERE NETWORKID = :NETWORKID"),
                     {{QStringLiteral("NETWORKID"), networkId.trimmed()}});
}

}  // namespace velcor::network
