#pragma once
// CONTINGENCY: each network's contingencies, the base case tagged
// "[BASE-CASE]". Characters 2 to 4 of any other tag name the network the
// contingency belongs to, so a tag shared with a neighbouring network is
// found through that network.

#include <QtCore/QString>

#include "velcor/network/network_table.h"
#include "velcor/tables/column_catalogue.h"
#include "velcor/tables/db_base_table.h"

namespace velcor::network {

inline const QString kBaseCaseTag = QStringLiteral("[BASE-CASE]");

const tables::TableCatalogue& ContingencyCatalogue();

class TDBBaseTableParvoContingency : public tables::TDBBaseTable {
 public:
  explicit TDBBaseTableParvoContingency(int kind) : TDBBaseTable(kind, &ContingencyCatalogue()) {}
  // Ids and tags in id order.
  virtual bool SelectNetworkContingencies(const QString& /*networkId*/) { return false; }
  // 0 when not found.
  virtual int LookupContingencyId(const QString& /*networkId*/, const QString& /*tag*/) { return 0; }
  // Empty when not found.
  virtual void LookupContingencyTag(int /*contingencyId*/, QString& tag) { tag.clear(); }

  int GetContingencyId() const { return GetColumnInteger(QStringLiteral("CONTINGENCYID")); }
  void SetContingencyId(int v) { SetColumnInteger(QStringLiteral("CONTINGENCYID"), v); }
  QString GetNetworkId() const { return GetColumnString(QStringLiteral("NETWORKID")); }
  void SetNetworkId(const QString& v) { SetColumnString(QStringLiteral("NETWORKID"), v); }
  QString GetContingencyTag() const { return GetColumnString(QStringLiteral("CONTINGENCYTAG")); }
  void SetContingencyTag(const QString& v) { SetColumnString(QStringLiteral("CONTINGENCYTAG"), v); }
};

class TDBOracleTableParvoContingency : public TDBOracleNetworkTableOf<TDBBaseTableParvoContingency> {
 public:
  using TDBOracleNetworkTableOf::TDBOracleNetworkTableOf;
  bool SelectNetworkContingencies(const QString& networkId) override;
  int LookupContingencyId(const QString& networkId, const QString& tag) override;
  void LookupContingencyTag(int contingencyId, QString& tag) override;

 private:
  // Selects the tag's id under one network: true when the statement ran.
  bool SelectTagUnder(const QString& networkId, const QString& tag);
};

}  // namespace velcor::network
