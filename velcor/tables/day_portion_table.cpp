#include "velcor/tables/day_portion_table.h"

#include "velcor/tables/execution_selects.h"

namespace velcor::tables {

const TableCatalogue& DayWinCatalogue() {
  // A load's portions share its key: deletes and tag updates act on all of them.
  static const TableCatalogue catalogue(QStringLiteral("DAYWIN"), {
      TextColumn("KEYLOAD", 10).Key(),
      TextColumn("KEYSHAPE", 10),
      RealColumn("SF"),
      TextColumn("ORDER", 10).Only(InXBase),
      TextColumn("ORDER_NO", 10).Only(InAccess | InOracle),
      FlagColumn("TAG"),
  });
  return catalogue;
}

bool TDBBaseTableDayWin::SelectLoad(const QString&) { return false; }

bool TDBDAOTableDayWin::SelectAll() {
  SetSQL(QStringLiteral("Select * from DAYWIN"));
  return ExecSQLFindsRows();
}

bool TDBDAOTableDayWin::SelectLoad(const QString& key) {
  return SelectByKey(*this, QStringLiteral("DAYWIN"), QStringLiteral("KEYLOAD"), key, QStringLiteral(" ORDER BY ORDER_NO"));
}


}  // namespace velcor::tables
