#pragma once
// The status rows the solver writes per case, load type, contingency,
// network and section: SS_STATUS_AMP (design run), SS_STATUS_TEMP
// (temperature run and the transient initiation runs) and TR_STATUS
// (transient options 1 and 6). TIMESTAMP is in server seconds; the client
// resets a row to 0, "Ready" and "0" with statements of its own.

#include <QtCore/QString>

#include "velcor/network/result_table.h"
#include "velcor/tables/column_catalogue.h"

namespace velcor::network {

const tables::TableCatalogue& SSReportStatusDRunCatalogue();
const tables::TableCatalogue& SSReportStatusTempCatalogue();
const tables::TableCatalogue& TrReportStatusCatalogue();

// The columns the three tables share.
class TDBBaseTableAnalysisStatus : public TDBBaseTableResultKey {
 public:
  using TDBBaseTableResultKey::TDBBaseTableResultKey;
  virtual QString GetStatusFlag() const { return GetColumnString(QStringLiteral("STATUSFLAG")); }
  void SetStatusFlag(const QString& v) { SetColumnString(QStringLiteral("STATUSFLAG"), v); }
  int GetTimeStamp() const { return GetColumnInteger(QStringLiteral("TIMESTAMP")); }
  void SetTimeStamp(int v) { SetColumnInteger(QStringLiteral("TIMESTAMP"), v); }
  QString GetErrCode() const { return GetColumnString(QStringLiteral("ERRCODE")); }
  void SetErrCode(const QString& v) { SetColumnString(QStringLiteral("ERRCODE"), v); }
  QString GetUserId() const { return GetColumnString(QStringLiteral("USERID")); }
  void SetUserId(const QString& v) { SetColumnString(QStringLiteral("USERID"), v); }
};

// SS_STATUS_AMP and SS_STATUS_TEMP add the solver's report mode.
class TDBBaseTableSteadyStateStatus : public TDBBaseTableAnalysisStatus {
 public:
  using TDBBaseTableAnalysisStatus::TDBBaseTableAnalysisStatus;
  int GetReportMode() const { return GetColumnInteger(QStringLiteral("REPORTMODE")); }
  void SetReportMode(int v) { SetColumnInteger(QStringLiteral("REPORTMODE"), v); }
};

// SS_STATUS_AMP
class TDBBaseTableSSReportStatusDRun : public TDBBaseTableSteadyStateStatus {
 public:
  explicit TDBBaseTableSSReportStatusDRun(int kind)
      : TDBBaseTableSteadyStateStatus(kind, &SSReportStatusDRunCatalogue()) {}
};

// SS_STATUS_TEMP
class TDBBaseTableSSReportStatusTemp : public TDBBaseTableSteadyStateStatus {
 public:
  explicit TDBBaseTableSSReportStatusTemp(int kind)
      : TDBBaseTableSteadyStateStatus(kind, &SSReportStatusTempCatalogue()) {}
  // The rows of the case, load type and contingency over every network and
  // section; 0 when the count fails.
  virtual int CountStatusRows(int /*caseId*/, int /*loadTypeId*/, const QString& /*contingId*/) { return 0; }
};

// TR_STATUS: the transient option instead of the report mode.
class TDBBaseTableTrReportStatus : public TDBBaseTableAnalysisStatus {
 public:
  explicit TDBBaseTableTrReportStatus(int kind) : TDBBaseTableAnalysisStatus(kind, &TrReportStatusCatalogue()) {}
  virtual int CountStatusRows(int /*caseId*/, int /*loadTypeId*/, int /*trOption*/, const QString& /*contingId*/) {
    return 0;
  }
  int GetTrOption() const { return GetColumnInteger(QStringLiteral("TR_OPTION")); }
  void SetTrOption(int v) { SetColumnInteger(QStringLiteral("TR_OPTION"), v); }
};

using TDBOracleTableSSReportStatusDRun = TDBOracleResultTableOf<TDBBaseTableSSReportStatusDRun>;

class TDBOracleTableSSReportStatusTemp : public TDBOracleResultTableOf<TDBBaseTableSSReportStatusTemp> {
 public:
  using TDBOracleResultTableOf::TDBOracleResultTableOf;
  int CountStatusRows(int caseId, int loadTypeId, const QString& contingId) override;
};

class TDBOracleTableTrReportStatus : public TDBOracleResultTableOf<TDBBaseTableTrReportStatus> {
 public:
  using TDBOracleResultTableOf::TDBOracleResultTableOf;
  int CountStatusRows(int caseId, int loadTypeId, int trOption, const QString& contingId) override;
  // A run that ended with errors reads as solved: its cable rows carry the
  // messages.
  QString GetStatusFlag() const override;
};

}  // namespace velcor::network
