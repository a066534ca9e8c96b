#pragma once
// ASSIGN_LOADCURVES: the load curve each network's sections run over in the
// transient analyses of a case. The navigator rewrites a case whole: Delete
// on the case id, then one row per network with no feeder and scale 1.0.

#include <QtCore/QString>
#include <QtCore/QVariant>

#include "velcor/network/network_table.h"
#include "velcor/tables/column_catalogue.h"
#include "velcor/tables/db_base_table.h"
#include "velcor/tables/oracle_table.h"

namespace velcor::network {

const tables::TableCatalogue& AssignLoadCurvesCatalogue();

// The case the assignments are kept under: 0 in the dynamic-rating
// editions, which share one set for every case (and every event).
int LoadAssignmentCase(int caseId);

class TDBBaseTableParvoAssignLoad : public tables::TDBBaseTable {
 public:
  explicit TDBBaseTableParvoAssignLoad(int kind) : TDBBaseTable(kind, &AssignLoadCurvesCatalogue()) {}
  // The case's rows, the first current.
  virtual bool SelectCaseAssignments(int /*caseId*/) { return false; }

  int GetCaseId() const { return GetColumnInteger(QStringLiteral("CASEID")); }
  void SetCaseId(int v) { SetColumnInteger(QStringLiteral("CASEID"), v); }
  QString GetKeyLoad() const { return GetColumnString(QStringLiteral("KEYLOAD")); }
  void SetKeyLoad(const QString& v) { SetColumnString(QStringLiteral("KEYLOAD"), v); }
  QString GetBorough() const { return GetColumnString(QStringLiteral("BOROUGH")); }
  void SetBorough(const QString& v) { SetColumnString(QStringLiteral("BOROUGH"), v); }
  QString GetNetworkId() const { return GetColumnString(QStringLiteral("NETWORKID")); }
  void SetNetworkId(const QString& v) { SetColumnString(QStringLiteral("NETWORKID"), v); }
  QString GetFeederId() const { return GetColumnString(QStringLiteral("FEEDERID")); }
  // NULL: the curve applies to the whole network.
  void ClearFeederId() { SetColumnValue(QStringLiteral("FEEDERID"), QVariant()); }
  void SetFeederId(const QString& v) { SetColumnString(QStringLiteral("FEEDERID"), v); }
  double GetSf() const { return GetColumnFloat(QStringLiteral("SF")); }
  void SetSf(double v) { SetColumnFloat(QStringLiteral("SF"), v); }
};

// Delete removes every row of the case; Edit rewrites one network's rows.
class TDBOracleTableParvoAssignLoad : public tables::TDBOracleTableOf<TDBBaseTableParvoAssignLoad> {
 public:
  using TDBOracleTableOf::TDBOracleTableOf;
  void Delete() override { PrepareDeleteWhere({QStringLiteral("CASEID")}); }
  bool SelectCaseAssignments(int caseId) override;
};

}  // namespace velcor::network
