#pragma once
// The ranges of the shipped cable library: the medium-voltage single-core
// and three-core XLPE cables, the high-voltage XLPE cables and a paper-
// insulated three-core cable, dimensioned by the shipped rule files.

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace velcor::tables {

class TDBBaseTableCables;

// Appends the ranges' designs in order; `folder` holds the rule files and
// conductor tables that WriteShippedCableDefaults writes.
void AppendShippedCableRanges(TDBBaseTableCables& table, const QString& folder);
// Their ids, in the order written.
QStringList ShippedCableRangeIds();

}  // namespace velcor::tables
