/*
 * Describes the four command tables column by column and reads the import table's error count. The
 * table classes hand these catalogues to their base constructor, CommandInsertLines turns one into
 * an INSERT, and the accessors look columns up by the same names, so a column renamed here must be
 * renamed in its accessors too. ID, TIMESTAMP, USERID, STATUS, CANCEL and NBERRORS appear in all
 * four because the shared command class reads and writes them.
 */
#include "velcor/network/command_tables.h"

#include "velcor/network/network_table.h"

namespace velcor::network {

using tables::ColumnSpec;
using tables::IntegerColumn;
using tables::TableCatalogue;
using tables::TextColumn;

namespace {

// Shared by USERID, ORACLE_USER and ORACLE_PASSWORD, so a change here resizes all three.
constexpr int kUserIdWidth = 30;
// The longest status word, IN-PROGRESS, takes 11 of these 20 characters.
constexpr int kStatusWidth = 20;
constexpr int kMessageWidth = 255;
constexpr int kHostStringWidth = 64;

}  // namespace

namespace command_columns {
ColumnSpec Id() { return tables::CommandIdColumn("ID").Key(); }
ColumnSpec UserId() { return TextColumn("USERID", kUserIdWidth); }
ColumnSpec Status() { return TextColumn("STATUS", kStatusWidth); }
ColumnSpec Message() { return TextColumn("MESSAGE", kMessageWidth); }
ColumnSpec EngineMessage() { return TextColumn("ENGINE_MESSAGE", kMessageWidth); }
ColumnSpec OracleUser() { return TextColumn("ORACLE_USER", kUserIdWidth); }
ColumnSpec OraclePassword() { return TextColumn("ORACLE_PASSWORD", kUserIdWidth); }
ColumnSpec OracleHostString() { return TextColumn("ORACLE_HOSTSTRING", kHostStringWidth); }
}  // namespace command_columns

using namespace command_columns;

namespace {

// The step- and load-curve flags: on the server, read by name, never written.
std::vector<ColumnSpec> AnalysisColumns() {
  std::vector<ColumnSpec> columns = {
      Id(), IntegerColumn("CASEID"), IntegerColumn("LOADTYPEID"), IntegerColumn("TIMESTAMP"), UserId(), Status(),
      IntegerColumn("CANCEL"), IntegerColumn("NBERRORS"), IntegerColumn("ASK_STEADYSTATE_TEMP"),
      IntegerColumn("ASK_STEADYSTATE_AMP"), IntegerColumn("ASK_TRANSIENT_OPTION_1"),
      IntegerColumn("ASK_TRANSIENT_OPTION_6"), Message(), IntegerColumn("VELCORMODE"), IntegerColumn("DEBUGMODE"),
      TextColumn("DEBUGFILENAME", kMessageWidth), IntegerColumn("WORKSPACE"), EngineMessage(),
      TextColumn("INPUTPARAM_OPT1", kMessageWidth), TextColumn("INPUTPARAM_OPT6", kMessageWidth),
      IntegerColumn("FORCESOLVE")};
  static const char* const kCurveFlags[] = {
      "ASK_TRANSIENT_OPTION_1_SC", "ASK_TRANSIENT_OPTION_2_SC", "ASK_TRANSIENT_OPTION_3_SC",
      "ASK_TRANSIENT_OPTION_4_SC", "ASK_TRANSIENT_OPTION_5_SC", "ASK_TRANSIENT_OPTION_6_SC",
      "ASK_TRANSIENT_OPTION_1_LC", "ASK_TRANSIENT_OPTION_2_LC", "ASK_TRANSIENT_OPTION_3_LC",
      "ASK_TRANSIENT_OPTION_4_LC", "ASK_TRANSIENT_OPTION_5_LC", "ASK_TRANSIENT_OPTION_6_LC"};
  // PartialOnly makes CommandInsertLines pass over these twelve, six options times two suffixes;
  // the plain ASK_TRANSIENT_OPTION_1 and ASK_TRANSIENT_OPTION_6 above lack the mark.
  for (const char* name : kCurveFlags) columns.push_back(IntegerColumn(name).PartialOnly());
  return columns;
}

}  // namespace

const TableCatalogue& CommandAnalysisCatalogue() {
  // Built on the first call and kept until the program ends, since table objects are constructed
  // with its address.
  static const TableCatalogue catalogue(QStringLiteral("COMMAND_ANALYSIS"), AnalysisColumns());
  return catalogue;
}

const TableCatalogue& CommandImportCatalogue() {
  // No MESSAGE column, unlike the other three tables, and the import class has no accessor for
  // one.
  static const TableCatalogue catalogue(
      QStringLiteral("COMMAND_IMPORT"),
      {Id(), IntegerColumn("TIMESTAMP"), UserId(), IntegerColumn("IMPORT_NEW"), IntegerColumn("IMPORT_NETWORK"),
       IntegerColumn("IMPORT_RESULTS"), IntegerColumn("GENERATE_STUDYCASES"), IntegerColumn("OPTIMIZE"), Status(),
       IntegerColumn("CANCEL"), IntegerColumn("NBERRORS")});
  return catalogue;
}

const TableCatalogue& CommandMaintenanceCatalogue() {
  static const TableCatalogue catalogue(
      QStringLiteral("COMMAND_MAINTENANCE"),
      {Id(), IntegerColumn("TIMESTAMP"), UserId(), IntegerColumn("OPTIMIZE"), Status(), IntegerColumn("CANCEL"),
       IntegerColumn("NBERRORS"), Message(), IntegerColumn("MAINTENANCE"), IntegerColumn("CLEANRESULTS")});
  return catalogue;
}

const TableCatalogue& CommandCopyDBCatalogue() {
  // The three ORACLE_ columns serve the logon accessors this table's class inherits; another logon
  // command needs them in its catalogue as well.
  static const TableCatalogue catalogue(
      QStringLiteral("COMMAND_COPYDB"),
      {Id(), IntegerColumn("TIMESTAMP"), UserId(), IntegerColumn("COPY_LIBS"), IntegerColumn("COPY_RESULTS"),
       IntegerColumn("DELETE_ALL"), OracleUser(), OraclePassword(), OracleHostString(), Status(), IntegerColumn("CANCEL"), IntegerColumn("NBERRORS"), Message()});
  return catalogue;
}

int TDBOracleTableParvoCommandImport::GetCommandErrorCount(qint64 commandId) {
  // Only NBERRORS is fetched, so the row made current here cannot answer for STATUS or CANCEL. A
  // result of 0 alone does not tell a job without errors from a missing row.
  return SelectBound(*this, QStringLiteral("Select NBERRORS from COMMAND_IMPORT WHERE ID = :ID"),
                     {{QStringLiteral("ID"), commandId}})
             ? GetNbErrors()
             : 0;
}

}  // namespace velcor::network
