/*
 * Stores the day portions of loads for the xBase, Access and Oracle backends, with one catalogue
 * for DAYWIN and one for its historical twin. KEYLOAD alone is the key, so a keyed delete covers a
 * whole load. Saving a load anew means removing its portions and then appending the new ones.
 */
#include "velcor/tables/day_portion_table.h"

#include "velcor/core/fixed_width.h"
#include "velcor/tables/execution_selects.h"
#include "velcor/tables/oracle_row_copy.h"
#include "velcor/tables/oracle_sessions.h"
#include "platform/sql/oracle_query.h"

namespace velcor::tables {

namespace {

// A load's portions share its key: deletes and tag updates act on all of them.
std::vector<ColumnSpec> DayWinColumns(bool historical) {
  std::vector<ColumnSpec> columns = {
      TextColumn("KEYLOAD", 10).Key(),
      TextColumn("KEYSHAPE", 10),
      RealColumn("SF"),
      TextColumn("ORDER", 10).Only(InXBase),
      TextColumn("ORDER_NO", 10).Only(InAccess | InOracle),
  };
  // With a mask of 0 the flag is stored by no backend for DAYWIN, yet the catalogue still has an
  // entry under its name.
  columns.push_back(IntegerColumn("HISTORICAL_DATA_FLAG").Only(historical ? InAll : 0u));
  columns.push_back(FlagColumn("TAG"));
  return columns;
}

}  // namespace

const TableCatalogue& DayWinCatalogue() {
  // Built on the first call and kept until the program ends, so table objects can hold its
  // address.
  static const TableCatalogue catalogue(QStringLiteral("DAYWIN"), DayWinColumns(false));
  return catalogue;
}

const TableCatalogue& HistoricalDayWinCatalogue() {
  static const TableCatalogue catalogue(QStringLiteral("HISTORICAL_DAYWIN"), DayWinColumns(true));
  return catalogue;
}

bool TDBBaseTableDayWin::SelectLoad(const QString&) { return false; }

// The key is set after Delete, because preparing an Access delete clears the parameters and would
// lose a key set earlier.
void TDBBaseTableDayWin::RemoveLoadPortions(const QString& key) {
  Delete();
  SetKeyLoad(key.trimmed());
  Post();
}

// Each round re-keys the portion found, so the next seek reaches another one: three portions take
// three rounds, and the fourth check ends the loop. The key is compared again after the seek, so a
// row of another load is not touched.
void TDBXBaseTableDayWin::RemoveLoadPortions(const QString& key) {
  const QString sought = core::LeftJustify(key.trimmed().toUpper(), core::KeyWidth);
  while (SelectLoad(sought) && GetKeyLoad().trimmed().toUpper() == key.trimmed().toUpper()) {
    Edit();
    SetKeyLoad(QStringLiteral("DELETE"));
    Post();
    Delete();
  }
}

const TableCatalogue* TDBBaseTableDayWin::CatalogueOfTable(const QString& name) const {
  return TwinCatalogue(name, DayWinCatalogue(), HistoricalDayWinCatalogue());
}

// The table name comes from the current catalogue, so the same select serves DAYWIN and its twin.
bool TDBDAOTableDayWin::SelectAll() {
  SetSQL(QStringLiteral("Select * from ") + Catalogue()->TableName());
  return ExecSQLFindsRows();
}

bool TDBDAOTableDayWin::SelectLoad(const QString& key) {
  return SelectByKey(*this, Catalogue()->TableName(), QStringLiteral("KEYLOAD"), key,
                     QStringLiteral(" ORDER BY ORDER_NO"));
}

void TDBDAOTableDayWin::DeleteWhere() {
  PrepareDeleteWhereIn(HistoricalDayWinCatalogue(), {{QStringLiteral("HISTORICAL_DATA_FLAG"), 1}});
}

bool TDBOracleTableDayWin::SelectAll() {
  SetSQL(QStringLiteral("Select * from ") + Catalogue()->TableName());
  return ExecSQLFindsRows();
}

void TDBOracleTableDayWin::CopyLoadRows(TDBBaseTableDayWin* source, const QString& keyLoad) {
  if (!source) return;
  // Each early return below leaves before the commit at the end.
  ServerCommitHold hold(SessionToCommit(OracleDataSet->Session()));
  Delete();
  SetKeyLoad(keyLoad);
  if (!Post()) return;
  // The statement names ORDER_NO, so the source must be a table that stores the position under
  // that name.
  source->SetSQL(QStringLiteral("Select * from ") + source->Catalogue()->TableName() +
                 QStringLiteral(" WHERE KEYLOAD = :KEYLOAD ORDER BY ORDER_NO"));
  source->BindSQLParameter(QStringLiteral("KEYLOAD"), keyLoad.trimmed());
  if (!source->ExecSQL()) return;
  // A source without portions skips the loop and still commits, which leaves the load with none
  // here.
  for (; !source->Eof(); source->MoveBy(1)) {
    Append();
    SetKeyLoad(keyLoad);
    SetKeyShape(source->GetKeyShape());
    SetSf(source->GetSf());
    SetOrderNo(source->GetOrderNo());
    if (!Post()) return;
  }
  hold.Commit();
}

}  // namespace velcor::tables
