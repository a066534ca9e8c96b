#pragma once
// Row work the copy of tagged items does on both sides, whatever the
// backend: finding a row by a column's value, copying columns, and removing
// rows of an xBase table for good while rows already marked deleted keep
// their mark.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>
#include <functional>

#include "velcor/navigator/ui/table_row_copy.h"

namespace velcor::tables {
class TDBBaseTable;
}

namespace velcor::navigator::copy_tagged_detail {

// Keys compare as the tables store them: padded with blanks.
bool SameKey(const QString& a, const QString& b);
// Every row of the table becomes visible from the first: an SQL table reads
// its rows again, an xBase table keeps its order.
void ShowAllRows(tables::TDBBaseTable& table);
// Moves to the first row, from the first, whose `column` holds `key`.
bool FindRow(tables::TDBBaseTable& table, const QString& column, const QString& key);
using navigator::CopyColumnsExcept;
// The largest n for which `column` holds `prefix` followed by the whole
// number n ("H7" for heat sources, "7" for loads and shapes), "0" when none.
QString HighestKeyNumber(tables::TDBBaseTable& table, const QString& column, const QString& prefix = QString());
// Whether any row of the table, one marked deleted included, holds `key` in
// `column`: a key a deleted row keeps may come back with it.
bool KeyInUse(tables::TDBBaseTable& table, const QString& column, const QString& key);
// xBase: marks deleted every row for which `remove` holds and packs the
// table; rows that were marked deleted before stay marked, no other row.
void RemoveRowsKeepingDeleted(tables::TDBBaseTable& table, const std::function<bool()>& remove);
// SQL: deletes the rows whose `columns` (names of this code) hold `values`,
// every row when none is named; the values go in as bound parameters.
void DeleteSqlRows(tables::TDBBaseTable& table, const QStringList& columns = {}, const QVariantList& values = {});

}  // namespace velcor::navigator::copy_tagged_detail
