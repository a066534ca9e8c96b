/*
 * Walks the target's catalogue and copies value by value, skipping a column that either table does
 * not store; it does not post, so the caller saves the row.
 */
#include "velcor/navigator/ui/table_row_copy.h"

#include "velcor/tables/column_catalogue.h"
#include "velcor/tables/db_base_table.h"

namespace velcor::navigator {

void CopyColumnsExcept(const tables::TDBBaseTable& source, tables::TDBBaseTable& target, const QStringList& except) {
  for (const tables::Column& column : target.Catalogue()->Columns())
    if (!except.contains(column.name, Qt::CaseInsensitive) && target.Stores(column.name) && source.Stores(column.name))
      target.SetColumnValue(column.name, source.GetColumnValue(column.name));
}

}  // namespace velcor::navigator
