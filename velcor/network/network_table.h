#pragma once
// What the network tables share: their server classes only connect the
// components, since the import on the server writes every row (nothing is
// prepared, Post has nothing to run); their own statements bind every value.

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include "velcor/tables/db_base_table.h"

namespace platform::sql {
class OracleQuery;
}

namespace velcor::network {

template <class Abstract>
class TDBOracleNetworkTableOf : public Abstract {
 public:
  TDBOracleNetworkTableOf(platform::sql::OracleQuery* dataSet, platform::sql::OracleQuery* query)
      : Abstract(tables::OracleKind) {
    this->SetOracleDataSetConnect(dataSet);
    this->SetOracleQueryConnect(query);
  }
};

using BoundValues = QList<QPair<QString, QVariant>>;

// Runs a select with its values bound: true when it ran and gave a row,
// which is then current.
bool SelectBound(tables::TDBBaseTable& table, const QString& statement, const BoundValues& values);
// Runs any statement with its values bound: true when it ran.
bool ExecBound(tables::TDBBaseTable& table, const QString& statement, const BoundValues& values);

// A LIKE pattern matching every text that begins with `prefix` as given:
// "\" , "%" and "_" in it are escaped (the statement says ESCAPE '\').
QString PrefixPattern(const QString& prefix);

}  // namespace velcor::network
