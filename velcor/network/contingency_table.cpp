/*
 * Finds contingencies by network, tag or id, through selects with bound values on the CONTINGENCY
 * table. LookupContingencyId calls SelectTagUnder up to twice, first under the given network and
 * then under the one the tag names.
 */
#include "velcor/network/contingency_table.h"

namespace velcor::network {

using tables::IntegerColumn;
using tables::TableCatalogue;
using tables::TextColumn;

const TableCatalogue& ContingencyCatalogue() {
  static const TableCatalogue catalogue(QStringLiteral("CONTINGENCY"),
                                        {IntegerColumn("CONTINGENCYID").Key(), TextColumn("NETWORKID", 3),
                                         TextColumn("CONTINGENCYTAG", 60)});
  return catalogue;
}

bool TDBOracleTableParvoContingency::SelectNetworkContingencies(const QString& networkId) {
  return SelectBound(
      *this,
      QStringLiteral("Select CONTINGENCYID,CONTINGENCYTAG from CONTINGENCY WHERE NETWORKID = :NETWORKID ORDER BY CONTINGENCYID"),
      {{QStringLiteral("NETWORKID"), networkId.trimmed()}});
}

bool TDBOracleTableParvoContingency::SelectTagUnder(const QString& networkId, const QString& tag) {
  SetSQL(QStringLiteral("Select CONTINGENCYID from CONTINGENCY WHERE NETWORKID = :NETWORKID AND CONTINGENCYTAG = :TAG"));
  BindSQLParameter(QStringLiteral("NETWORKID"), networkId.trimmed());
  BindSQLParameter(QStringLiteral("TAG"), tag.trimmed());
  // Also true when no row matched, which is why LookupContingencyId tests Eof before it reads the
  // id.
  return ExecSQL();
}

// For a tag "[N02]-A" under network N01, the second try searches N02. If the first statement
// fails, the answer is 0 with no second try.
int TDBOracleTableParvoContingency::LookupContingencyId(const QString& networkId, const QString& tag) {
  if (!SelectTagUnder(networkId, tag)) return 0;
  if (!Eof()) return GetContingencyId();
  // The base case names no network: its characters 2 to 4 are BAS, which would otherwise be
  // searched as one.
  if (tag == kBaseCaseTag) return 0;
  // Not this network's own: the network its tag names.
  return SelectTagUnder(tag.mid(1, 3), tag) && !Eof() ? GetContingencyId() : 0;
}

void TDBOracleTableParvoContingency::LookupContingencyTag(int contingencyId, QString& tag) {
  tag.clear();
  if (SelectBound(*this, QStringLiteral("Select CONTINGENCYTAG from CONTINGENCY WHERE CONTINGENCYID = :CONTINGENCYID"),
                  {{QStringLiteral("CONTINGENCYID"), contingencyId}}))
    tag = GetContingencyTag();
}

}  // namespace velcor::network
