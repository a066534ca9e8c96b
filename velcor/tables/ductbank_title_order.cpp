/*
 * Reads the whole duct-bank library into a list sorted by title, using an index order on xBase and
 * a query on the other backends, with one shared loop to collect the rows.
 */
#include "velcor/tables/ductbank_title_order.h"

#include "velcor/tables/ductbank_table.h"
#include "velcor/tables/table_kind.h"

namespace velcor::tables {

QList<DuctbankTitleRow> ReadDuctbanksInTitleOrder(TDBBaseTableDuctbank& table, int titleOrder) {
  QList<DuctbankTitleRow> rows;
  table.SetOrder(titleOrder);
  table.First();
  if (table.GetKind() != XBaseKind) {
    table.SetSQL(QStringLiteral(
        "Select DUCTBANKID,DUCTBANK,TOTROW,TOTCOL,WIDTH,HEIGHT from DUCTLIB ORDER BY DUCTBANK"));
    // A failed statement gives an empty list, the same answer as an empty library.
    if (!table.ExecSQL()) return rows;
  }
  for (; !table.Eof(); table.MoveBy(1))
    rows.append({table.GetDuctbankId(), table.GetDuctbank(), table.GetTotRow(), table.GetTotCol(), table.GetWidth(),
                 table.GetHeight(), table.RecNo()});
  return rows;
}

}  // namespace velcor::tables
