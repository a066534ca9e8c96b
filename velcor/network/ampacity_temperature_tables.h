#pragma once
// The two steady-state tables the network windows query: per cable and
// phase the temperatures and ampacity of the design run
// (SS_RPT_AMPTEMP_FOR_AMP, per percentage) and of the temperature run and
// the transient initiation runs (SS_RPT_AMPTEMP_FOR_TEMP, per contingency).
// A row's margin is MAXDTEMP - CONDTEMP, negative for an overheated cable;
// the rankings order sections and contingencies by their smallest margin.

#include <QtCore/QString>

#include "velcor/network/result_table.h"
#include "velcor/tables/column_catalogue.h"

namespace velcor::network {

const tables::TableCatalogue& SSReportAmpTempForDRunCatalogue();
const tables::TableCatalogue& SSReportAmpTempForTempRunCatalogue();

// The columns the two tables share.
class TDBBaseTableSSReportAmpTemp : public TDBBaseTableCableResultKey {
 public:
  using TDBBaseTableCableResultKey::TDBBaseTableCableResultKey;
  double GetCondTemp() const { return GetColumnFloat(QStringLiteral("CONDTEMP")); }
  void SetCondTemp(double v) { SetColumnFloat(QStringLiteral("CONDTEMP"), v); }
  double GetShthTemp() const { return GetColumnFloat(QStringLiteral("SHTHTEMP")); }
  void SetShthTemp(double v) { SetColumnFloat(QStringLiteral("SHTHTEMP"), v); }
  double GetArmoTemp() const { return GetColumnFloat(QStringLiteral("ARMOTEMP")); }
  void SetArmoTemp(double v) { SetColumnFloat(QStringLiteral("ARMOTEMP"), v); }
  double GetXDuctTemp() const { return GetColumnFloat(QStringLiteral("XDUCTTEMP")); }
  void SetXDuctTemp(double v) { SetColumnFloat(QStringLiteral("XDUCTTEMP"), v); }
  double GetAmpacity() const { return GetColumnFloat(QStringLiteral("AMPACITY")); }
  void SetAmpacity(double v) { SetColumnFloat(QStringLiteral("AMPACITY"), v); }
  double GetDcResis() const { return GetColumnFloat(QStringLiteral("DCRESIS")); }
  void SetDcResis(double v) { SetColumnFloat(QStringLiteral("DCRESIS"), v); }
  double GetYcs() const { return GetColumnFloat(QStringLiteral("YCS")); }
  void SetYcs(double v) { SetColumnFloat(QStringLiteral("YCS"), v); }
  double GetYcp() const { return GetColumnFloat(QStringLiteral("YCP")); }
  void SetYcp(double v) { SetColumnFloat(QStringLiteral("YCP"), v); }
  double GetAcDcRatio() const { return GetColumnFloat(QStringLiteral("ACDC_RATIO")); }
  void SetAcDcRatio(double v) { SetColumnFloat(QStringLiteral("ACDC_RATIO"), v); }
  double GetYs() const { return GetColumnFloat(QStringLiteral("YS")); }
  void SetYs(double v) { SetColumnFloat(QStringLiteral("YS"), v); }
  double GetYa() const { return GetColumnFloat(QStringLiteral("YA")); }
  void SetYa(double v) { SetColumnFloat(QStringLiteral("YA"), v); }
};

// SS_RPT_AMPTEMP_FOR_AMP
class TDBBaseTableSSReportAmpTempForDRun : public TDBDesignRunOf<TDBBaseTableSSReportAmpTemp> {
 public:
  explicit TDBBaseTableSSReportAmpTempForDRun(int kind)
      : TDBDesignRunOf<TDBBaseTableSSReportAmpTemp>(kind, &SSReportAmpTempForDRunCatalogue()) {}
  // The sections (EXECUNO, IDSTUDY) with a row below 1.001 A: their design
  // run found no ampacity.
  virtual bool SelectNoAmpsExecutions(int /*caseId*/, int /*loadTypeId*/) { return false; }
  // CABINDEX, CONDTEMP and AMPACITY of the section's base-case rows, every
  // percentage, by cable and phase.
  virtual bool SelectExecutionRows(int /*caseId*/, int /*loadTypeId*/, const QString& /*idStudy*/, int /*execuNo*/) {
    return false;
  }
};

// SS_RPT_AMPTEMP_FOR_TEMP
// Its rankings: mode 1 and 2 rank every cable, any other mode the primary
// ones only; RANKING is a group's smallest margin.
class TDBBaseTableSSReportAmpTempForTempRun : public TDBRankedResultOf<TDBBaseTableSSReportAmpTemp> {
 public:
  explicit TDBBaseTableSSReportAmpTempForTempRun(int kind)
      : TDBRankedResultOf<TDBBaseTableSSReportAmpTemp>(kind, &SSReportAmpTempForTempRunCatalogue()) {}
  // CABINDEX, CONDTEMP, AMPACITY, the margin as RANKING and
  // PCTOVER_MAXDTEMP of one section and contingency, by cable and phase.
  virtual bool SelectExecutionRows(int /*caseId*/, int /*loadTypeId*/, const QString& /*contingId*/,
                                   const QString& /*idStudy*/, int /*execuNo*/) {
    return false;
  }
  // A ranking group's largest percentage over the maximum design
  // temperature, read from the current ranking row.
  virtual double GetPMax() const { return 0.0; }

  double GetMaxDTemp() const { return GetColumnFloat(QStringLiteral("MAXDTEMP")); }
  void SetMaxDTemp(double v) { SetColumnFloat(QStringLiteral("MAXDTEMP"), v); }
  double GetPctOverMaxDTemp() const { return GetColumnFloat(QStringLiteral("PCTOVER_MAXDTEMP")); }
  void SetPctOverMaxDTemp(double v) { SetColumnFloat(QStringLiteral("PCTOVER_MAXDTEMP"), v); }
  int GetSecondary() const { return GetColumnInteger(QStringLiteral("SECONDARY")); }
  void SetSecondary(int v) { SetColumnInteger(QStringLiteral("SECONDARY"), v); }
};

class TDBOracleTableSSReportAmpTempForDRun : public TDBOracleResultTableOf<TDBBaseTableSSReportAmpTempForDRun> {
 public:
  using TDBOracleResultTableOf::TDBOracleResultTableOf;
  bool SelectNoAmpsExecutions(int caseId, int loadTypeId) override;
  bool SelectExecutionRows(int caseId, int loadTypeId, const QString& idStudy, int execuNo) override;
};

class TDBOracleTableSSReportAmpTempForTempRun : public TDBOracleResultTableOf<TDBBaseTableSSReportAmpTempForTempRun> {
 public:
  using TDBOracleResultTableOf::TDBOracleResultTableOf;
  bool SelectExecutionRows(int caseId, int loadTypeId, const QString& contingId, const QString& idStudy,
                           int execuNo) override;
  bool RankContingencies(int caseId, int loadTypeId, const QString& idStudy, int execuNo, int mode) override;
  bool RankSections(int caseId, int loadTypeId, const QString& contingId, int mode) override;
  bool RankAll(int caseId, int loadTypeId, int mode) override;
  double GetRanking() const override { return ResultFloat(*this, QStringLiteral("RANKING")); }
  double GetPMax() const override { return ResultFloat(*this, QStringLiteral("PMAX")); }
};

}  // namespace velcor::network
