#pragma once
// EQUIV_3CAB: a cable type code of the network data paired with that of
// its equivalent three-conductor cable, read both ways; the server writes it.

#include <QtCore/QString>

#include "velcor/network/network_table.h"
#include "velcor/tables/column_catalogue.h"
#include "velcor/tables/db_base_table.h"

namespace velcor::network {

const tables::TableCatalogue& EquivalentThreeCablesCatalogue();

class TDBBaseTableParvoEquivThreeCables : public tables::TDBBaseTable {
 public:
  explicit TDBBaseTableParvoEquivThreeCables(int kind) : TDBBaseTable(kind, &EquivalentThreeCablesCatalogue()) {}
  // True when paired: GetEquivCableSpec then answers.
  virtual bool GetEquivalentSpec(const QString& /*cableSpec*/) { return false; }
  // True when paired: GetCableSpec then answers.
  virtual bool GetOriginalSpec(const QString& /*equivalentSpec*/) { return false; }

  QString GetCableSpec() const { return GetColumnString(QStringLiteral("CABLESPEC")); }
  void SetCableSpec(const QString& v) { SetColumnString(QStringLiteral("CABLESPEC"), v); }
  QString GetEquivCableSpec() const { return GetColumnString(QStringLiteral("EQUIVCABLESPEC")); }
  void SetEquivCableSpec(const QString& v) { SetColumnString(QStringLiteral("EQUIVCABLESPEC"), v); }
};

class TDBOracleTableParvoEquivThreeCables : public TDBOracleNetworkTableOf<TDBBaseTableParvoEquivThreeCables> {
 public:
  using TDBOracleNetworkTableOf::TDBOracleNetworkTableOf;
  bool GetEquivalentSpec(const QString& cableSpec) override;
  bool GetOriginalSpec(const QString& equivalentSpec) override;
};

}  // namespace velcor::network
