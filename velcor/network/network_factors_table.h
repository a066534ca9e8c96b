#pragma once
// NETWORK_FACTORS: the daily load factor and loss factor of each network's
// primary circuits. The server creates the rows; the program only updates
// them (Append and Delete do nothing).

#include <QtCore/QString>

#include "velcor/network/network_table.h"
#include "velcor/tables/column_catalogue.h"
#include "velcor/tables/db_base_table.h"
#include "velcor/tables/oracle_table.h"

namespace velcor::network {

const tables::TableCatalogue& NetworkFactorsCatalogue();

class TDBBaseTableNetworkFactors : public tables::TDBBaseTable {
 public:
  explicit TDBBaseTableNetworkFactors(int kind) : TDBBaseTable(kind, &NetworkFactorsCatalogue()) {}
  // Every row with its network's NAME, in name order.
  virtual bool SelectAllByNetworkName() { return false; }
  // The network's factors; false, leaving the outputs untouched here.
  virtual bool FindNetworkFactors(const QString& /*networkId*/, double& /*loadFactor*/, double& /*lossFactor*/) {
    return false;
  }

  QString GetNetworkId() const { return GetColumnString(QStringLiteral("NETWORKID")); }
  void SetNetworkId(const QString& v) { SetColumnString(QStringLiteral("NETWORKID"), v); }
  double GetLoadFactor() const { return GetColumnFloat(QStringLiteral("LOAD_FACTOR")); }
  void SetLoadFactor(double v) { SetColumnFloat(QStringLiteral("LOAD_FACTOR"), v); }
  double GetLossFactor() const { return GetColumnFloat(QStringLiteral("LOSS_FACTOR")); }
  void SetLossFactor(double v) { SetColumnFloat(QStringLiteral("LOSS_FACTOR"), v); }
};

class TDBOracleTableNetworkFactors : public tables::TDBOracleTableOf<TDBBaseTableNetworkFactors> {
 public:
  using TDBOracleTableOf::TDBOracleTableOf;
  void Append() override {}
  void Delete() override {}
  bool SelectAllByNetworkName() override;
  // 1.0 and 0.0 when the network has no row or the select fails.
  bool FindNetworkFactors(const QString& networkId, double& loadFactor, double& lossFactor) override;
};

}  // namespace velcor::network
