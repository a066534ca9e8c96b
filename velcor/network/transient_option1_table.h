#pragma once
// TR_RPT_AMP_GIVEN_TIMETEMP: the transient option-1 results, one row per
// cable and phase of each emergency-rating run (SEGMENTNO, from 1) of a
// section, contingency and load type. An ERRMSG ending in "!" marks a
// solution error; the error queries select exactly those rows.

#include <QtCore/QString>

#include "velcor/network/result_table.h"
#include "velcor/tables/column_catalogue.h"

namespace velcor::network {

const tables::TableCatalogue& TrReportOpt1Catalogue();

class TDBBaseTableTrReportOpt1 : public TDBBaseTableCableResultKey {
 public:
  explicit TDBBaseTableTrReportOpt1(int kind) : TDBBaseTableCableResultKey(kind, &TrReportOpt1Catalogue()) {}
  // The section's highest run number; -1 when the select fails or finds none.
  virtual int SelectSegments(int /*caseId*/, int /*loadTypeId*/, const QString& /*idStudy*/, int /*execuNo*/,
                             const QString& /*contingId*/) {
    return -1;
  }
  // The rows of one run by cable.
  virtual bool SelectSegmentRows(int /*caseId*/, int /*loadTypeId*/, const QString& /*idStudy*/, int /*execuNo*/,
                                 const QString& /*contingId*/, int /*segmentNo*/) {
    return false;
  }
  // The section's rows of every case (the caller keeps its own), by run,
  // circuit and iteration.
  virtual bool SelectExecutionRows(int /*caseId*/, int /*loadTypeId*/, const QString& /*idStudy*/, int /*execuNo*/,
                                   const QString& /*contingId*/) {
    return false;
  }
  // The section's distinct error messages under the case, load type and
  // contingency.
  virtual bool SelectErrorMessages(int /*caseId*/, int /*loadTypeId*/, const QString& /*idStudy*/, int /*execuNo*/,
                                   const QString& /*contingId*/) {
    return false;
  }
  // The error rows of every case and load type (the caller skips the others'),
  // of all networks or of the networks of `idList`: ids between single
  // quotes separated by commas ("'N01','N02'"); any other list answers False.
  virtual bool SelectAllErrors(int /*caseId*/, int /*loadTypeId*/) { return false; }
  virtual bool SelectStudyErrors(int /*caseId*/, int /*loadTypeId*/, const QString& /*idList*/) { return false; }

  int GetSegmentNo() const { return GetColumnInteger(QStringLiteral("SEGMENTNO")); }
  void SetSegmentNo(int v) { SetColumnInteger(QStringLiteral("SEGMENTNO"), v); }
  int GetIterNo() const { return GetColumnInteger(QStringLiteral("ITERNO")); }
  void SetIterNo(int v) { SetColumnInteger(QStringLiteral("ITERNO"), v); }
  int GetCircuitNo() const { return GetColumnInteger(QStringLiteral("CIRCUITNO")); }
  void SetCircuitNo(int v) { SetColumnInteger(QStringLiteral("CIRCUITNO"), v); }
  double GetMaxFact() const { return GetColumnFloat(QStringLiteral("MAXFACT")); }
  void SetMaxFact(double v) { SetColumnFloat(QStringLiteral("MAXFACT"), v); }
  double GetAmpacity() const { return GetColumnFloat(QStringLiteral("AMPACITY")); }
  void SetAmpacity(double v) { SetColumnFloat(QStringLiteral("AMPACITY"), v); }
  double GetMaxETemp() const { return GetColumnFloat(QStringLiteral("MAXETEMP")); }
  void SetMaxETemp(double v) { SetColumnFloat(QStringLiteral("MAXETEMP"), v); }
  double GetAttainedTemp() const { return GetColumnFloat(QStringLiteral("ATTAINEDTEMP")); }
  void SetAttainedTemp(double v) { SetColumnFloat(QStringLiteral("ATTAINEDTEMP"), v); }
  QString GetErrMsg() const { return GetColumnString(QStringLiteral("ERRMSG")); }
  void SetErrMsg(const QString& v) { SetColumnString(QStringLiteral("ERRMSG"), v); }
};

class TDBOracleTableTrReportOpt1 : public TDBOracleResultTableOf<TDBBaseTableTrReportOpt1> {
 public:
  using TDBOracleResultTableOf::TDBOracleResultTableOf;
  int SelectSegments(int caseId, int loadTypeId, const QString& idStudy, int execuNo,
                     const QString& contingId) override;
  bool SelectSegmentRows(int caseId, int loadTypeId, const QString& idStudy, int execuNo, const QString& contingId,
                         int segmentNo) override;
  bool SelectExecutionRows(int caseId, int loadTypeId, const QString& idStudy, int execuNo,
                           const QString& contingId) override;
  bool SelectErrorMessages(int caseId, int loadTypeId, const QString& idStudy, int execuNo,
                           const QString& contingId) override;
  bool SelectAllErrors(int caseId, int loadTypeId) override;
  bool SelectStudyErrors(int caseId, int loadTypeId, const QString& idList) override;
};

}  // namespace velcor::network
