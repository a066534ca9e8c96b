#include "velcor/tables/shipped/shipped_design_start.h"

#include "velcor/tables/db_base_table_cables.h"

namespace velcor::tables {

void StartDesign(TDBBaseTableCables& t, const char* id, const char* title, const char* comments) {
  t.Append();
  // Every number written: a blank number field reads as no value elsewhere.
  for (const Column& column : t.Catalogue()->Columns())
    if (column.type == ColumnType::Integer || column.type == ColumnType::Real) t.SetColumnValue(column.name, 0);
  t.SetIdCab(QString::fromLatin1(id).leftJustified(10, u' '));
  t.SetCabTitle(QString::fromUtf8(title));
  t.SetComments(QString::fromUtf8(comments));
  t.SetTag(false);
  t.SetConLos(0);   // skin and proximity factors from the engine's table
  t.SetDielec(0);   // tan delta and permittivity from the engine's table
  t.SetPermeab(0);
  t.SetCorrug(1);
  // Sheath and concentric wires common to the cable, not one around each core:
  // a corrugated sheath is only read as corrugated with this set.
  t.SetSlcshth(2);
  t.SetSlcconc(2);
}

}  // namespace velcor::tables
