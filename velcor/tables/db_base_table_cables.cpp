#include "velcor/tables/db_base_table_cables.h"

#include "velcor/tables/cable_catalogues.h"

namespace velcor::tables {

TDBBaseTableCables::TDBBaseTableCables(int kind, const TableCatalogue* catalogue)
    : TDBBaseTable(kind, catalogue ? catalogue : &CablesCatalogue()) {}

QVariant TDBBaseTableCables::GetColumnValue(const QString& column) const {
  const Column* stored = StoredColumn(column);
  return stored ? ReadColumn(*stored) : QVariant();
}

void TDBBaseTableCables::SetColumnValue(const QString& column, const QVariant& value) {
  if (const Column* stored = StoredColumn(column)) WriteColumn(*stored, value);
}

}  // namespace velcor::tables
