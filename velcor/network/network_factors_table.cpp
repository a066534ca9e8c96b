/*
 * Reads network load and loss factors from Oracle, either as a walk over all networks in name
 * order or as a single lookup by id.
 */
#include "velcor/network/network_factors_table.h"

namespace velcor::network {

using tables::RealColumn;
using tables::TableCatalogue;
using tables::TextColumn;

// Built on the first call and shared by every table object afterwards, so the reference stays
// valid.
const TableCatalogue& NetworkFactorsCatalogue() {
  static const TableCatalogue catalogue(QStringLiteral("NETWORK_FACTORS"),
                                        {TextColumn("NETWORKID", 3).Key(), RealColumn("LOAD_FACTOR"),
                                         RealColumn("LOSS_FACTOR")});
  return catalogue;
}

bool TDBOracleTableNetworkFactors::SelectAllByNetworkName() {
  // nf.* first: the join's own NETWORKID would otherwise appear twice.
  SetSQL(QStringLiteral(
      "Select nf.*, n.NAME from NETWORK_FACTORS nf, NETWORK_NAME n WHERE nf.networkid = n.networkid ORDER BY n.name"));
  return ExecSQLFindsRows();
}

bool TDBOracleTableNetworkFactors::FindNetworkFactors(const QString& networkId, double& loadFactor,
                                                      double& lossFactor) {
  // Set before the select, so that the early return leaves usable values instead of the caller's
  // old ones.
  loadFactor = 1.0;
  lossFactor = 0.0;
  // The id is bound without its surrounding blanks.
  if (!SelectBound(*this, QStringLiteral("Select * from NETWORK_FACTORS WHERE NETWORKID = :NETWORKID"),
                   {{QStringLiteral("NETWORKID"), networkId.trimmed()}}))
    return false;
  loadFactor = GetLoadFactor();
  lossFactor = GetLossFactor();
  return true;
}

}  // namespace velcor::network
