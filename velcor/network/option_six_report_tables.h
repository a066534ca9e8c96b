#pragma once
// The transient option-6 results the solver writes per case, load type,
// contingency, section and cable: the maximum temperature over the time
// range (TR_RPT_MAXTIMETEMP), the total time above an emergency temperature
// (TR_RPT_EXPOSURE_TOT) and each interval spent above it
// (TR_RPT_EXPOSURE_INT). The client reads the first two for the section and
// ranking reports and otherwise only empties them; only the maximum table
// archives a case.

#include <QtCore/QString>

#include "velcor/network/result_table.h"
#include "velcor/tables/column_catalogue.h"

namespace velcor::network {

const tables::TableCatalogue& TrReportOpt6MaxCatalogue();
const tables::TableCatalogue& EmergencyTotalTimeReportForOpt6Catalogue();
const tables::TableCatalogue& EmergencyIntervalTimeReportForOpt6Catalogue();

// What the two ranked tables share.
class TDBBaseTableOpt6Ranked : public TDBRankedResultOf<TDBBaseTableCableResultKey> {
 public:
  using TDBRankedResultOf::TDBRankedResultOf;
  // The rows of one section under one case and contingency, by CABINDEX and phase.
  virtual bool SelectExecutionRows(int /*caseId*/, int /*loadTypeId*/, const QString& /*idStudy*/, int /*execuNo*/,
                                   const QString& /*contingId*/) {
    return false;
  }

  int GetSecondary() const { return GetColumnInteger(QStringLiteral("SECONDARY")); }
  void SetSecondary(int v) { SetColumnInteger(QStringLiteral("SECONDARY"), v); }
};

// TR_RPT_MAXTIMETEMP. A ranking group's RANKING is its smallest margin
// MAXETEMP - MAXTEMP, its PMAX its largest PCTOVER_MAXETEMP. Modes 1 and 2
// rank every cable, the others the primary ones only.
class TDBBaseTableTrReportOpt6Max : public TDBBaseTableOpt6Ranked {
 public:
  explicit TDBBaseTableTrReportOpt6Max(int kind) : TDBBaseTableOpt6Ranked(kind, &TrReportOpt6MaxCatalogue()) {}
  virtual double GetPMax() const { return 0.0; }

  double GetMaxTime() const { return GetColumnFloat(QStringLiteral("MAXTIME")); }
  void SetMaxTime(double v) { SetColumnFloat(QStringLiteral("MAXTIME"), v); }
  double GetMaxTemp() const { return GetColumnFloat(QStringLiteral("MAXTEMP")); }
  void SetMaxTemp(double v) { SetColumnFloat(QStringLiteral("MAXTEMP"), v); }
  double GetMaxETemp() const { return GetColumnFloat(QStringLiteral("MAXETEMP")); }
  void SetMaxETemp(double v) { SetColumnFloat(QStringLiteral("MAXETEMP"), v); }
  double GetPctOverMaxETemp() const { return GetColumnFloat(QStringLiteral("PCTOVER_MAXETEMP")); }
  void SetPctOverMaxETemp(double v) { SetColumnFloat(QStringLiteral("PCTOVER_MAXETEMP"), v); }
};

// TR_RPT_EXPOSURE_TOT. A ranking gives one row per group and emergency
// temperature, RANKING its longest exposure, longest first. Modes 1 and 5
// rank every cable, the others the primary ones only.
class TDBBaseTableEmergencyTotalTimeReportForOpt6 : public TDBBaseTableOpt6Ranked {
 public:
  explicit TDBBaseTableEmergencyTotalTimeReportForOpt6(int kind)
      : TDBBaseTableOpt6Ranked(kind, &EmergencyTotalTimeReportForOpt6Catalogue()) {}

  // The emergency temperature as the reports show it: rounded to one
  // decimal, then the decimal dropped (89.96 gives 90, 89.94 gives 89).
  int GetEmergencyTempText() const;
  double GetEmergencyTemp() const { return GetColumnFloat(QStringLiteral("EMERGENCY_TEMP")); }
  void SetEmergencyTemp(double v) { SetColumnFloat(QStringLiteral("EMERGENCY_TEMP"), v); }
  double GetExposureTime() const { return GetColumnFloat(QStringLiteral("EXPOSURE_TIME")); }
  void SetExposureTime(double v) { SetColumnFloat(QStringLiteral("EXPOSURE_TIME"), v); }
};

// TR_RPT_EXPOSURE_INT: no query of its own.
class TDBBaseTableEmergencyIntervalTimeReportForOpt6 : public TDBBaseTableCableResultKey {
 public:
  explicit TDBBaseTableEmergencyIntervalTimeReportForOpt6(int kind)
      : TDBBaseTableCableResultKey(kind, &EmergencyIntervalTimeReportForOpt6Catalogue()) {}

  int GetInterval() const { return GetColumnInteger(QStringLiteral("INTERVAL")); }
  void SetInterval(int v) { SetColumnInteger(QStringLiteral("INTERVAL"), v); }
  double GetStartTime() const { return GetColumnFloat(QStringLiteral("START_TIME")); }
  void SetStartTime(double v) { SetColumnFloat(QStringLiteral("START_TIME"), v); }
  double GetEndTime() const { return GetColumnFloat(QStringLiteral("END_TIME")); }
  void SetEndTime(double v) { SetColumnFloat(QStringLiteral("END_TIME"), v); }
  double GetTotalTime() const { return GetColumnFloat(QStringLiteral("TOTAL_TIME")); }
  void SetTotalTime(double v) { SetColumnFloat(QStringLiteral("TOTAL_TIME"), v); }
};

class TDBOracleTableTrReportOpt6Max : public TDBOracleResultTableOf<TDBBaseTableTrReportOpt6Max> {
 public:
  using TDBOracleResultTableOf::TDBOracleResultTableOf;
  bool SelectExecutionRows(int caseId, int loadTypeId, const QString& idStudy, int execuNo,
                           const QString& contingId) override;
  bool RankContingencies(int caseId, int loadTypeId, const QString& idStudy, int execuNo, int mode) override;
  bool RankSections(int caseId, int loadTypeId, const QString& contingId, int mode) override;
  bool RankAll(int caseId, int loadTypeId, int mode) override;
  double GetRanking() const override { return ResultFloat(*this, QStringLiteral("RANKING")); }
  double GetPMax() const override { return ResultFloat(*this, QStringLiteral("PMAX")); }
};

// The exposure tables archive nothing: Edit prepares nothing.
class TDBOracleTableEmergencyTotalTimeReportForOpt6
    : public TDBOracleResultTableOf<TDBBaseTableEmergencyTotalTimeReportForOpt6> {
 public:
  using TDBOracleResultTableOf::TDBOracleResultTableOf;
  void Edit() override {}
  bool SelectExecutionRows(int caseId, int loadTypeId, const QString& idStudy, int execuNo,
                           const QString& contingId) override;
  bool RankContingencies(int caseId, int loadTypeId, const QString& idStudy, int execuNo, int mode) override;
  bool RankSections(int caseId, int loadTypeId, const QString& contingId, int mode) override;
  bool RankAll(int caseId, int loadTypeId, int mode) override;
  double GetRanking() const override { return ResultFloat(*this, QStringLiteral("RANKING")); }
};

class TDBOracleTableEmergencyIntervalTimeReportForOpt6
    : public TDBOracleResultTableOf<TDBBaseTableEmergencyIntervalTimeReportForOpt6> {
 public:
  using TDBOracleResultTableOf::TDBOracleResultTableOf;
  void Edit() override {}
};

}  // namespace velcor::network
