#pragma once
// The solver's input parameters: TR_INPUT_PARAM, with which parameters each
// transient run of a section was solved (a section whose stored parameters
// differ from the new request's is solved again); SS_INPUTDATA, archived
// like the report tables; and the solver-job object, whose columns are
// declared but which names no server table.

#include <QtCore/QString>

#include "velcor/network/result_table.h"
#include "velcor/tables/column_catalogue.h"

namespace velcor::network {

const tables::TableCatalogue& TrInputParamCatalogue();
const tables::TableCatalogue& SSInputParamCatalogue();
const tables::TableCatalogue& SolverJobsCatalogue();

// TR_INPUT_PARAM
class TDBBaseTableTrInputParam : public TDBBaseTableResultKey {
 public:
  explicit TDBBaseTableTrInputParam(int kind) : TDBBaseTableResultKey(kind, &TrInputParamCatalogue()) {}
  // INPUTPARAM and ENGINE_PARAM_INDEX of one run; the study id is trimmed,
  // the contingency name compared as given.
  virtual bool SelectInputParam(int /*caseId*/, int /*loadTypeId*/, const QString& /*contingId*/,
                                const QString& /*idStudy*/, int /*execuNo*/, int /*trOption*/) {
    return false;
  }

  int GetTrOption() const { return GetColumnInteger(QStringLiteral("TR_OPTION")); }
  void SetTrOption(int v) { SetColumnInteger(QStringLiteral("TR_OPTION"), v); }
  QString GetInputParam() const { return GetColumnString(QStringLiteral("INPUTPARAM")); }
  void SetInputParam(const QString& v) { SetColumnString(QStringLiteral("INPUTPARAM"), v); }
  int GetEngineParamIndex() const { return GetColumnInteger(QStringLiteral("ENGINE_PARAM_INDEX")); }
  void SetEngineParamIndex(int v) { SetColumnInteger(QStringLiteral("ENGINE_PARAM_INDEX"), v); }
};

// SS_INPUTDATA
class TDBBaseTableSSInputParam : public tables::TDBBaseTable {
 public:
  explicit TDBBaseTableSSInputParam(int kind) : TDBBaseTable(kind, &SSInputParamCatalogue()) {}
  int GetCaseId() const { return GetColumnInteger(QStringLiteral("CASEID")); }
  void SetCaseId(int v) { SetColumnInteger(QStringLiteral("CASEID"), v); }
  int GetLoadTypeId() const { return GetColumnInteger(QStringLiteral("LOADTYPEID")); }
  void SetLoadTypeId(int v) { SetColumnInteger(QStringLiteral("LOADTYPEID"), v); }
  int GetFreq() const { return GetColumnInteger(QStringLiteral("FREQ")); }
  void SetFreq(int v) { SetColumnInteger(QStringLiteral("FREQ"), v); }
  int GetResis() const { return GetColumnInteger(QStringLiteral("RESIS")); }
  void SetResis(int v) { SetColumnInteger(QStringLiteral("RESIS"), v); }
  int GetDefaultId() const { return GetColumnInteger(QStringLiteral("DEFAULTID")); }
  void SetDefaultId(int v) { SetColumnInteger(QStringLiteral("DEFAULTID"), v); }
  int GetAssignLdId() const { return GetColumnInteger(QStringLiteral("ASSIGNLDID")); }
  void SetAssignLdId(int v) { SetColumnInteger(QStringLiteral("ASSIGNLDID"), v); }
};

class TDBBaseTableSolverJobs : public tables::TDBBaseTable {
 public:
  explicit TDBBaseTableSolverJobs(int kind) : TDBBaseTable(kind, &SolverJobsCatalogue()) {}
  qint64 GetCommandId() const { return GetColumnInteger64(QStringLiteral("COMMANDID")); }
  void SetCommandId(qint64 v) { SetColumnInteger64(QStringLiteral("COMMANDID"), v); }
  QString GetContingId() const { return GetColumnString(QStringLiteral("CONTINGID")); }
  void SetContingId(const QString& v) { SetColumnString(QStringLiteral("CONTINGID"), v); }
  QString GetIdStudy() const { return GetColumnString(QStringLiteral("IDSTUDY")); }
  void SetIdStudy(const QString& v) { SetColumnString(QStringLiteral("IDSTUDY"), v); }
  int GetExecuNo() const { return GetColumnInteger(QStringLiteral("EXECUNO")); }
  void SetExecuNo(int v) { SetColumnInteger(QStringLiteral("EXECUNO"), v); }
  int GetAnalType() const { return GetColumnInteger(QStringLiteral("ANALTYPE")); }
  void SetAnalType(int v) { SetColumnInteger(QStringLiteral("ANALTYPE"), v); }
  int GetTemp() const { return GetColumnInteger(QStringLiteral("TEMP")); }
  void SetTemp(int v) { SetColumnInteger(QStringLiteral("TEMP"), v); }
  int GetFreq() const { return GetColumnInteger(QStringLiteral("FREQ")); }
  void SetFreq(int v) { SetColumnInteger(QStringLiteral("FREQ"), v); }
  int GetResis() const { return GetColumnInteger(QStringLiteral("RESIS")); }
  void SetResis(int v) { SetColumnInteger(QStringLiteral("RESIS"), v); }
  int GetTransOpt() const { return GetColumnInteger(QStringLiteral("TRANSOPT")); }
  void SetTransOpt(int v) { SetColumnInteger(QStringLiteral("TRANSOPT"), v); }
  int GetTransType() const { return GetColumnInteger(QStringLiteral("TRANSTYPE")); }
  void SetTransType(int v) { SetColumnInteger(QStringLiteral("TRANSTYPE"), v); }
  QString GetInputParam() const { return GetColumnString(QStringLiteral("INPUTPARAM")); }
  void SetInputParam(const QString& v) { SetColumnString(QStringLiteral("INPUTPARAM"), v); }
};

// Only the callers' own statements write it: Append, Edit and Delete
// prepare nothing, Post executes and commits what the object holds.
class TDBOracleTableTrInputParam : public TDBOracleResultTableOf<TDBBaseTableTrInputParam> {
 public:
  using TDBOracleResultTableOf::TDBOracleResultTableOf;
  void Delete() override {}
  void Edit() override {}
  bool SelectInputParam(int caseId, int loadTypeId, const QString& contingId, const QString& idStudy, int execuNo,
                        int trOption) override;
};

using TDBOracleTableSSInputParam = TDBOracleResultTableOf<TDBBaseTableSSInputParam>;

// Declares its columns and prepares nothing; Post does nothing.
class TDBOracleTableSolverJobs : public TDBOracleNetworkTableOf<TDBBaseTableSolverJobs> {
 public:
  TDBOracleTableSolverJobs(platform::sql::OracleQuery* dataSet, platform::sql::OracleQuery* query)
      : TDBOracleNetworkTableOf(dataSet, query) {
    DeclareParameters();
  }
};

}  // namespace velcor::network
