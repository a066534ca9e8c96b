#pragma once
// The columns of the cable library CABLES and of the study cables STUDCAB.
// Both tables share one layout: a study cable is a cable design plus the
// execution's key and the columns that say how that execution installs it.

#include <QtCore/QStringList>

#include "velcor/tables/column_catalogue.h"

namespace velcor::tables {

const TableCatalogue& CablesCatalogue();
const TableCatalogue& StudCabCatalogue();

// The seventeen per-study columns, in column order.
const QStringList& PerStudyColumnNames();

// The columns an Access UPDATE of a whole row sets: every Access column but
// the keys, the tag and the per-study columns.
QStringList CableUpdateColumns(const TableCatalogue& catalogue);

}  // namespace velcor::tables
