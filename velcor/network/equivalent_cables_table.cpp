/*
 * Looks up a cable's equivalent three-conductor type, or the way back, with one bound select for
 * each direction.
 */
#include "velcor/network/equivalent_cables_table.h"

namespace velcor::network {

using tables::TableCatalogue;
using tables::TextColumn;

const TableCatalogue& EquivalentThreeCablesCatalogue() {
  static const TableCatalogue catalogue(QStringLiteral("EQUIV_3CAB"),
                                        {TextColumn("CABLESPEC", 60).Key(), TextColumn("EQUIVCABLESPEC", 60)});
  return catalogue;
}

// Fetches the equivalent's column alone, so GetEquivCableSpec is the getter to read afterwards,
// not GetCableSpec.
bool TDBOracleTableParvoEquivThreeCables::GetEquivalentSpec(const QString& cableSpec) {
  return SelectBound(*this, QStringLiteral("Select EQUIVCABLESPEC from EQUIV_3CAB WHERE CABLESPEC = :CABLESPEC"),
                     {{QStringLiteral("CABLESPEC"), cableSpec.trimmed()}});
}

// EQUIVCABLESPEC is not the key, so several cables may share one equivalent; the select sets no
// order among them.
bool TDBOracleTableParvoEquivThreeCables::GetOriginalSpec(const QString& equivalentSpec) {
  return SelectBound(*this,
                     QStringLiteral("Select CABLESPEC from EQUIV_3CAB WHERE EQUIVCABLESPEC = :EQUIVCABLESPEC"),
                     {{QStringLiteral("EQUIVCABLESPEC"), equivalentSpec.trimmed()}});
}

}  // namespace velcor::network
