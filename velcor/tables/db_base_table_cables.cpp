/*
 * Hands the kind on to the base table and uses CablesCatalogue() for a null catalogue.
 */
#include "velcor/tables/db_base_table_cables.h"

#include "velcor/tables/cable_catalogues.h"

namespace velcor::tables {

TDBBaseTableCables::TDBBaseTableCables(int kind, const TableCatalogue* catalogue)
    : TDBBaseTable(kind, catalogue ? catalogue : &CablesCatalogue()) {}

}  // namespace velcor::tables
