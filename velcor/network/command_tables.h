#pragma once
// The command tables through which the client asks the server-side solver
// for work: one row per request, its id drawn from the table's own
// sequence ("<TABLE>_SEQ"), posted "WAIT" after its detail rows; the solver
// alone moves it on ("IN-PROGRESS", "ENGINE", "DONE"); the client may set
// CANCEL and removes the row once it has read the log.
//
// What every command table shares lives in TDBBaseTableParvoCommand and
// TDBOracleCommandTableOf, which take the table from the catalogue, so a
// further command table adds its catalogue, its INSERT lines and accessors.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <utility>

#include "velcor/network/command_statements.h"
#include "velcor/tables/column_catalogue.h"
#include "velcor/tables/db_base_table.h"

namespace velcor::network {

// The status words; the client writes "WAIT" only.
inline const QString kCommandWait = QStringLiteral("WAIT");
inline const QString kCommandInProgress = QStringLiteral("IN-PROGRESS");
inline const QString kCommandEngine = QStringLiteral("ENGINE");
inline const QString kCommandDone = QStringLiteral("DONE");

const tables::TableCatalogue& CommandAnalysisCatalogue();
const tables::TableCatalogue& CommandImportCatalogue();
const tables::TableCatalogue& CommandMaintenanceCatalogue();
const tables::TableCatalogue& CommandCopyDBCatalogue();

// The columns every command table has, and the logon of another database,
// each with its width on the server.
namespace command_columns {
tables::ColumnSpec Id();
tables::ColumnSpec UserId();
tables::ColumnSpec Status();
tables::ColumnSpec Message();
tables::ColumnSpec EngineMessage();
tables::ColumnSpec OracleUser();
tables::ColumnSpec OraclePassword();
tables::ColumnSpec OracleHostString();
}  // namespace command_columns

// The columns of every command table and the protocol's operations; on
// this class they are stubs (0, empty, false, nothing written).
class TDBBaseTableParvoCommand : public tables::TDBBaseTable {
 public:
  using TDBBaseTable::TDBBaseTable;

  virtual qint64 GetNewCommandId() { return 0; }
  virtual bool FindCommand(qint64 /*commandId*/) { return false; }
  // True when the row is "IN-PROGRESS" or "ENGINE"; it is then current.
  virtual bool FindRunningCommand(qint64 /*commandId*/) { return false; }
  // The key setter after Edit and Delete.
  virtual void SetCommandKey(qint64 id) { SetId(id); }

  qint64 GetId() const { return GetColumnInteger64(QStringLiteral("ID")); }
  virtual void SetId(qint64 v) { SetColumnInteger64(QStringLiteral("ID"), v); }
  int GetTimeStamp() const { return GetColumnInteger(QStringLiteral("TIMESTAMP")); }
  void SetTimeStamp(int v) { SetColumnInteger(QStringLiteral("TIMESTAMP"), v); }
  QString GetUserId() const { return GetColumnString(QStringLiteral("USERID")); }
  void SetUserId(const QString& v) { SetColumnString(QStringLiteral("USERID"), v); }
  QString GetStatus() const { return GetColumnString(QStringLiteral("STATUS")); }
  void SetStatus(const QString& v) { SetColumnString(QStringLiteral("STATUS"), v); }
  int GetCancel() const { return GetColumnInteger(QStringLiteral("CANCEL")); }
  void SetCancel(int v) { SetColumnInteger(QStringLiteral("CANCEL"), v); }
  int GetNbErrors() const { return GetColumnInteger(QStringLiteral("NBERRORS")); }
  void SetNbErrors(int v) { SetColumnInteger(QStringLiteral("NBERRORS"), v); }
};

// COMMAND_ANALYSIS: analyse sections or networks of one analysis case.
class TDBBaseTableParvoCommandAnalysis : public TDBBaseTableParvoCommand {
 public:
  explicit TDBBaseTableParvoCommandAnalysis(int kind) : TDBBaseTableParvoCommand(kind, &CommandAnalysisCatalogue()) {}

  int GetCaseId() const { return GetColumnInteger(QStringLiteral("CASEID")); }
  void SetCaseId(int v) { SetColumnInteger(QStringLiteral("CASEID"), v); }
  int GetLoadTypeId() const { return GetColumnInteger(QStringLiteral("LOADTYPEID")); }
  void SetLoadTypeId(int v) { SetColumnInteger(QStringLiteral("LOADTYPEID"), v); }
  int GetAskSteadyStateTemp() const { return GetColumnInteger(QStringLiteral("ASK_STEADYSTATE_TEMP")); }
  void SetAskSteadyStateTemp(int v) { SetColumnInteger(QStringLiteral("ASK_STEADYSTATE_TEMP"), v); }
  int GetAskSteadyStateAmp() const { return GetColumnInteger(QStringLiteral("ASK_STEADYSTATE_AMP")); }
  void SetAskSteadyStateAmp(int v) { SetColumnInteger(QStringLiteral("ASK_STEADYSTATE_AMP"), v); }
  int GetAskTransientOption1() const { return GetColumnInteger(QStringLiteral("ASK_TRANSIENT_OPTION_1")); }
  void SetAskTransientOption1(int v) { SetColumnInteger(QStringLiteral("ASK_TRANSIENT_OPTION_1"), v); }
  int GetAskTransientOption6() const { return GetColumnInteger(QStringLiteral("ASK_TRANSIENT_OPTION_6")); }
  void SetAskTransientOption6(int v) { SetColumnInteger(QStringLiteral("ASK_TRANSIENT_OPTION_6"), v); }
  // The step-curve (SC) and load-curve (LC) flags of transient options 1 to
  // 6: read from the current row; no statement writes them.
  int GetAskTransientOption1Sc() const { return GetColumnInteger(QStringLiteral("ASK_TRANSIENT_OPTION_1_SC")); }
  void SetAskTransientOption1Sc(int v) { SetColumnInteger(QStringLiteral("ASK_TRANSIENT_OPTION_1_SC"), v); }
  int GetAskTransientOption2Sc() const { return GetColumnInteger(QStringLiteral("ASK_TRANSIENT_OPTION_2_SC")); }
  void SetAskTransientOption2Sc(int v) { SetColumnInteger(QStringLiteral("ASK_TRANSIENT_OPTION_2_SC"), v); }
  int GetAskTransientOption3Sc() const { return GetColumnInteger(QStringLiteral("ASK_TRANSIENT_OPTION_3_SC")); }
  void SetAskTransientOption3Sc(int v) { SetColumnInteger(QStringLiteral("ASK_TRANSIENT_OPTION_3_SC"), v); }
  int GetAskTransientOption4Sc() const { return GetColumnInteger(QStringLiteral("ASK_TRANSIENT_OPTION_4_SC")); }
  void SetAskTransientOption4Sc(int v) { SetColumnInteger(QStringLiteral("ASK_TRANSIENT_OPTION_4_SC"), v); }
  int GetAskTransientOption5Sc() const { return GetColumnInteger(QStringLiteral("ASK_TRANSIENT_OPTION_5_SC")); }
  void SetAskTransientOption5Sc(int v) { SetColumnInteger(QStringLiteral("ASK_TRANSIENT_OPTION_5_SC"), v); }
  int GetAskTransientOption6Sc() const { return GetColumnInteger(QStringLiteral("ASK_TRANSIENT_OPTION_6_SC")); }
  void SetAskTransientOption6Sc(int v) { SetColumnInteger(QStringLiteral("ASK_TRANSIENT_OPTION_6_SC"), v); }
  int GetAskTransientOption1Lc() const { return GetColumnInteger(QStringLiteral("ASK_TRANSIENT_OPTION_1_LC")); }
  void SetAskTransientOption1Lc(int v) { SetColumnInteger(QStringLiteral("ASK_TRANSIENT_OPTION_1_LC"), v); }
  int GetAskTransientOption2Lc() const { return GetColumnInteger(QStringLiteral("ASK_TRANSIENT_OPTION_2_LC")); }
  void SetAskTransientOption2Lc(int v) { SetColumnInteger(QStringLiteral("ASK_TRANSIENT_OPTION_2_LC"), v); }
  int GetAskTransientOption3Lc() const { return GetColumnInteger(QStringLiteral("ASK_TRANSIENT_OPTION_3_LC")); }
  void SetAskTransientOption3Lc(int v) { SetColumnInteger(QStringLiteral("ASK_TRANSIENT_OPTION_3_LC"), v); }
  int GetAskTransientOption4Lc() const { return GetColumnInteger(QStringLiteral("ASK_TRANSIENT_OPTION_4_LC")); }
  void SetAskTransientOption4Lc(int v) { SetColumnInteger(QStringLiteral("ASK_TRANSIENT_OPTION_4_LC"), v); }
  int GetAskTransientOption5Lc() const { return GetColumnInteger(QStringLiteral("ASK_TRANSIENT_OPTION_5_LC")); }
  void SetAskTransientOption5Lc(int v) { SetColumnInteger(QStringLiteral("ASK_TRANSIENT_OPTION_5_LC"), v); }
  int GetAskTransientOption6Lc() const { return GetColumnInteger(QStringLiteral("ASK_TRANSIENT_OPTION_6_LC")); }
  void SetAskTransientOption6Lc(int v) { SetColumnInteger(QStringLiteral("ASK_TRANSIENT_OPTION_6_LC"), v); }
  QString GetMessage() const { return GetColumnString(QStringLiteral("MESSAGE")); }
  void SetMessage(const QString& v) { SetColumnString(QStringLiteral("MESSAGE"), v); }
  int GetVelcorMode() const { return GetColumnInteger(QStringLiteral("VELCORMODE")); }
  void SetVelcorMode(int v) { SetColumnInteger(QStringLiteral("VELCORMODE"), v); }
  int GetDebugMode() const { return GetColumnInteger(QStringLiteral("DEBUGMODE")); }
  void SetDebugMode(int v) { SetColumnInteger(QStringLiteral("DEBUGMODE"), v); }
  QString GetDebugFileName() const { return GetColumnString(QStringLiteral("DEBUGFILENAME")); }
  void SetDebugFileName(const QString& v) { SetColumnString(QStringLiteral("DEBUGFILENAME"), v); }
  int GetWorkspace() const { return GetColumnInteger(QStringLiteral("WORKSPACE")); }
  void SetWorkspace(int v) { SetColumnInteger(QStringLiteral("WORKSPACE"), v); }
  QString GetEngineMessage() const { return GetColumnString(QStringLiteral("ENGINE_MESSAGE")); }
  void SetEngineMessage(const QString& v) { SetColumnString(QStringLiteral("ENGINE_MESSAGE"), v); }
  QString GetInputParamOpt1() const { return GetColumnString(QStringLiteral("INPUTPARAM_OPT1")); }
  void SetInputParamOpt1(const QString& v) { SetColumnString(QStringLiteral("INPUTPARAM_OPT1"), v); }
  QString GetInputParamOpt6() const { return GetColumnString(QStringLiteral("INPUTPARAM_OPT6")); }
  void SetInputParamOpt6(const QString& v) { SetColumnString(QStringLiteral("INPUTPARAM_OPT6"), v); }
  int GetForceSolve() const { return GetColumnInteger(QStringLiteral("FORCESOLVE")); }
  void SetForceSolve(int v) { SetColumnInteger(QStringLiteral("FORCESOLVE"), v); }
};

// COMMAND_IMPORT: import or delete one network (its IMPORT_NETWORK row).
class TDBBaseTableParvoCommandImport : public TDBBaseTableParvoCommand {
 public:
  explicit TDBBaseTableParvoCommandImport(int kind) : TDBBaseTableParvoCommand(kind, &CommandImportCatalogue()) {}

  // 0 when the select fails or finds no row; a NULL count reads 0.
  virtual int GetCommandErrorCount(qint64 /*commandId*/) { return 0; }
  // Sets the ID variable only; the client's key setter on this table.
  void SetId2(qint64 v) { TDBBaseTableParvoCommand::SetId(v); }
  void SetCommandKey(qint64 id) override { SetId2(id); }

  int GetImportNew() const { return GetColumnInteger(QStringLiteral("IMPORT_NEW")); }
  void SetImportNew(int v) { SetColumnInteger(QStringLiteral("IMPORT_NEW"), v); }
  int GetImportNetwork() const { return GetColumnInteger(QStringLiteral("IMPORT_NETWORK")); }
  void SetImportNetwork(int v) { SetColumnInteger(QStringLiteral("IMPORT_NETWORK"), v); }
  int GetImportResults() const { return GetColumnInteger(QStringLiteral("IMPORT_RESULTS")); }
  void SetImportResults(int v) { SetColumnInteger(QStringLiteral("IMPORT_RESULTS"), v); }
  int GetGenerateStudyCases() const { return GetColumnInteger(QStringLiteral("GENERATE_STUDYCASES")); }
  void SetGenerateStudyCases(int v) { SetColumnInteger(QStringLiteral("GENERATE_STUDYCASES"), v); }
  int GetOptimize() const { return GetColumnInteger(QStringLiteral("OPTIMIZE")); }
  void SetOptimize(int v) { SetColumnInteger(QStringLiteral("OPTIMIZE"), v); }
};

// COMMAND_MAINTENANCE: rework every section's cable positions, or clean
// the analysis results. Its rows are never removed.
class TDBBaseTableParvoCommandMaintenance : public TDBBaseTableParvoCommand {
 public:
  explicit TDBBaseTableParvoCommandMaintenance(int kind)
      : TDBBaseTableParvoCommand(kind, &CommandMaintenanceCatalogue()) {}

  int GetOptimize() const { return GetColumnInteger(QStringLiteral("OPTIMIZE")); }
  void SetOptimize(int v) { SetColumnInteger(QStringLiteral("OPTIMIZE"), v); }
  QString GetMessage() const { return GetColumnString(QStringLiteral("MESSAGE")); }
  void SetMessage(const QString& v) { SetColumnString(QStringLiteral("MESSAGE"), v); }
  int GetMaintenance() const { return GetColumnInteger(QStringLiteral("MAINTENANCE")); }
  void SetMaintenance(int v) { SetColumnInteger(QStringLiteral("MAINTENANCE"), v); }
  int GetCleanResults() const { return GetColumnInteger(QStringLiteral("CLEANRESULTS")); }
  void SetCleanResults(int v) { SetColumnInteger(QStringLiteral("CLEANRESULTS"), v); }
};

// A command that names another database by the logon the user typed. The
// solver never reads the password: it blanks it when it takes the row.
class TDBBaseTableParvoLogonCommand : public TDBBaseTableParvoCommand {
 public:
  using TDBBaseTableParvoCommand::TDBBaseTableParvoCommand;

  QString GetOracleUser() const { return GetColumnString(QStringLiteral("ORACLE_USER")); }
  void SetOracleUser(const QString& v) { SetColumnString(QStringLiteral("ORACLE_USER"), v); }
  QString GetOraclePassword() const { return GetColumnString(QStringLiteral("ORACLE_PASSWORD")); }
  void SetOraclePassword(const QString& v) { SetColumnString(QStringLiteral("ORACLE_PASSWORD"), v); }
  QString GetOracleHostString() const { return GetColumnString(QStringLiteral("ORACLE_HOSTSTRING")); }
  void SetOracleHostString(const QString& v) { SetColumnString(QStringLiteral("ORACLE_HOSTSTRING"), v); }
};

// COMMAND_COPYDB: copy libraries, sections and results into another database.
class TDBBaseTableParvoCommandCopyDB : public TDBBaseTableParvoLogonCommand {
 public:
  explicit TDBBaseTableParvoCommandCopyDB(int kind) : TDBBaseTableParvoLogonCommand(kind, &CommandCopyDBCatalogue()) {}

  int GetCopyLibs() const { return GetColumnInteger(QStringLiteral("COPY_LIBS")); }
  void SetCopyLibs(int v) { SetColumnInteger(QStringLiteral("COPY_LIBS"), v); }
  int GetCopyResults() const { return GetColumnInteger(QStringLiteral("COPY_RESULTS")); }
  void SetCopyResults(int v) { SetColumnInteger(QStringLiteral("COPY_RESULTS"), v); }
  int GetDeleteAll() const { return GetColumnInteger(QStringLiteral("DELETE_ALL")); }
  void SetDeleteAll(int v) { SetColumnInteger(QStringLiteral("DELETE_ALL"), v); }
  QString GetMessage() const { return GetColumnString(QStringLiteral("MESSAGE")); }
  void SetMessage(const QString& v) { SetColumnString(QStringLiteral("MESSAGE"), v); }
};

// The server class of a command table. The last new command id is one per
// class (a static of each instantiation), shared by all its objects.
template <class Abstract>
class TDBOracleCommandTableOf : public Abstract {
 public:
  TDBOracleCommandTableOf(platform::sql::OracleQuery* dataSet, platform::sql::OracleQuery* query)
      : Abstract(tables::OracleKind) {
    this->SetOracleDataSetConnect(dataSet);
    this->SetOracleQueryConnect(query);
  }

  // Draws the id, then prepares the INSERT with every column NULL but ID.
  // A failed draw leaves the last new command id 0 and nothing prepared:
  // the following Post answers false and writes nothing.
  void Append() override {
    lastNewCommandId_ = DrawCommandId(*this);
    if (lastNewCommandId_ <= 0) {
      lastNewCommandId_ = 0;
      write_ = PreparedWrite::Refused;
      return;
    }
    const QStringList lines = CommandInsertLines(*this->Catalogue());
    this->SetSQL(lines.first());
    this->DeclareParameters();
    Abstract::SetId(lastNewCommandId_);
    for (qsizetype i = 1; i < lines.size(); ++i) this->AddSQL(lines.at(i));
    write_ = PreparedWrite::Statement;
  }
  // The stop request: only ID and CANCEL can be set.
  void Edit() override {
    PrepareCancelUpdate(*this);
    write_ = PreparedWrite::Statement;
  }
  void Delete() override {
    PrepareKeyDelete(*this, QStringLiteral("ID"));
    write_ = PreparedWrite::Statement;
  }
  bool Post() override { return PostPrepared(*this, write_); }

  qint64 GetNewCommandId() override { return lastNewCommandId_; }
  bool FindCommand(qint64 commandId) override { return SelectCommand(*this, commandId, false); }
  bool FindRunningCommand(qint64 commandId) override { return SelectCommand(*this, commandId, true); }

 protected:
  static void SetLastNewCommandId(qint64 id) { lastNewCommandId_ = id; }
  PreparedWrite write_ = PreparedWrite::None;

 private:
  static inline qint64 lastNewCommandId_ = 0;
};

class TDBOracleTableParvoCommandAnalysis : public TDBOracleCommandTableOf<TDBBaseTableParvoCommandAnalysis> {
 public:
  using TDBOracleCommandTableOf::TDBOracleCommandTableOf;
};

class TDBOracleTableParvoCommandImport : public TDBOracleCommandTableOf<TDBBaseTableParvoCommandImport> {
 public:
  using TDBOracleCommandTableOf::TDBOracleCommandTableOf;
  // Also makes the id the class's last new command id.
  void SetId(qint64 v) override {
    SetId2(v);
    SetLastNewCommandId(v);
  }
  int GetCommandErrorCount(qint64 commandId) override;
  // Only analysis and copy commands are watched while running.
  bool FindRunningCommand(qint64 /*commandId*/) override { return false; }
};

class TDBOracleTableParvoCommandMaintenance : public TDBOracleCommandTableOf<TDBBaseTableParvoCommandMaintenance> {
 public:
  using TDBOracleCommandTableOf::TDBOracleCommandTableOf;
  // Maintenance rows stay: nothing is prepared, and Post writes nothing.
  void Delete() override { write_ = PreparedWrite::None; }
  bool FindRunningCommand(qint64 /*commandId*/) override { return false; }
};

class TDBOracleTableParvoCommandCopyDB : public TDBOracleCommandTableOf<TDBBaseTableParvoCommandCopyDB> {
 public:
  using TDBOracleCommandTableOf::TDBOracleCommandTableOf;
};

}  // namespace velcor::network
