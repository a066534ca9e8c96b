#pragma once
// ENGINE_PARAM: the numbered parameter sets of the transient engine
// (temperature step, tolerance, iterations), kept on the server; the
// program only reads them.

#include <QtCore/QStringList>

#include "velcor/network/network_table.h"
#include "velcor/tables/column_catalogue.h"
#include "velcor/tables/db_base_table.h"

namespace velcor::network {

const tables::TableCatalogue& EngineParametersCatalogue();

class TDBBaseTableParvoEngineParameters : public tables::TDBBaseTable {
 public:
  explicit TDBBaseTableParvoEngineParameters(int kind) : TDBBaseTable(kind, &EngineParametersCatalogue()) {}
  // The set of that number, current when found.
  virtual bool FindParameterSet(int /*id*/) { return false; }
  // Every set in number order.
  virtual bool SelectAllParameterSets() { return false; }

  int GetId() const { return GetColumnInteger(QStringLiteral("ID")); }
  void SetId(int v) { SetColumnInteger(QStringLiteral("ID"), v); }
  int GetTempSteps() const { return GetColumnInteger(QStringLiteral("TEMPSTEPS")); }
  void SetTempSteps(int v) { SetColumnInteger(QStringLiteral("TEMPSTEPS"), v); }
  double GetTolerance() const { return GetColumnFloat(QStringLiteral("TOLERANCE")); }
  void SetTolerance(double v) { SetColumnFloat(QStringLiteral("TOLERANCE"), v); }
  int GetNbIter() const { return GetColumnInteger(QStringLiteral("NBITER")); }
  void SetNbIter(int v) { SetColumnInteger(QStringLiteral("NBITER"), v); }
};

class TDBOracleTableParvoEngineParameters : public TDBOracleNetworkTableOf<TDBBaseTableParvoEngineParameters> {
 public:
  using TDBOracleNetworkTableOf::TDBOracleNetworkTableOf;
  bool FindParameterSet(int id) override;
  bool SelectAllParameterSets() override;
};

// One text per parameter set in number order, as the report dialog's
// parameter filter lists them after "All".
QStringList EngineParameterSetTexts(TDBBaseTableParvoEngineParameters& sets);

}  // namespace velcor::network
