/*
 * Serves the load library under two table names, LOADWIN and HISTORICAL_LOADWIN, with the same
 * classes. One function builds both column lists, CatalogueOfTable picks the catalogue for a table
 * name, and the lookups and listings take the table name from the catalogue in force. DeleteWhere
 * is the exception, as it is tied to the historical table.
 */
#include "velcor/tables/load_table.h"

#include "velcor/tables/execution_selects.h"
#include "velcor/tables/oracle_row_copy.h"

namespace velcor::tables {

namespace {

// LOADWIN and its historical twin, which adds the flag after BASEAMPS.
std::vector<ColumnSpec> LoadWinColumns(bool historical) {
  std::vector<ColumnSpec> columns = {
      TextColumn("KEYLOAD", 10).Key(),
      TextColumn("TITLE", 60),
      TextColumn("OLDKEY", 10),
      TextColumn("FNAME", 80),
      TextColumn("STARTDATE", 5),
      RealColumn("BASEAMPS"),
  };
  // Named on LOADWIN too, stored nowhere: its accessors answer 0 there.
  columns.push_back(IntegerColumn("HISTORICAL_DATA_FLAG").Only(historical ? InAll : 0u));
  // Appended after the flag, so the flag keeps its place between BASEAMPS and TAG in both
  // catalogues. The five KEYn pairs must stay in step with the loop in KeyExists.
  columns.insert(columns.end(), {
      FlagColumn("TAG"),
      TextColumn("LOCKEDBY", 15).Only(InXBase | InAccess),
      TextColumn("LOCKTSTAMP", 20).Only(InXBase | InAccess),
      TextColumn("SYS_NAME", 60).Only(InOracle),
      TextColumn("NET_NAME", 60).Only(InOracle),
      TextColumn("FEED_NAME", 60).Only(InOracle),
      TextColumn("KEY1_NAME", 60).Only(InOracle), TextColumn("KEY1_DATA", 60).Only(InOracle),
      TextColumn("KEY2_NAME", 60).Only(InOracle), TextColumn("KEY2_DATA", 60).Only(InOracle),
      TextColumn("KEY3_NAME", 60).Only(InOracle), TextColumn("KEY3_DATA", 60).Only(InOracle),
      TextColumn("KEY4_NAME", 60).Only(InOracle), TextColumn("KEY4_DATA", 60).Only(InOracle),
      TextColumn("KEY5_NAME", 60).Only(InOracle), TextColumn("KEY5_DATA", 60).Only(InOracle),
      TextColumn("USERID", 15).Only(InOracle),
      TextColumn("ALTERED_ON", 20).Only(InOracle),
  });
  return columns;
}

}  // namespace

const TableCatalogue& LoadWinCatalogue() {
  // Each twin has a static catalogue of its own, so a table object can be pointed at either one
  // without owning it.
  static const TableCatalogue catalogue(QStringLiteral("LOADWIN"), LoadWinColumns(false));
  return catalogue;
}

const TableCatalogue& HistoricalLoadWinCatalogue() {
  static const TableCatalogue catalogue(QStringLiteral("HISTORICAL_LOADWIN"), LoadWinColumns(true));
  return catalogue;
}

bool TDBBaseTableLoadWin::Locate(const QString&) { return false; }

const TableCatalogue* TDBBaseTableLoadWin::CatalogueOfTable(const QString& name) const {
  // "historical_loadwin" selects the twin in any letter case; every other name, even an unknown
  // one, falls back to the LOADWIN catalogue.
  return TwinCatalogue(name, LoadWinCatalogue(), HistoricalLoadWinCatalogue());
}

bool TDBDAOTableLoadWin::Locate(const QString& key) {
  // The table name is read at each call, so the same object queries HISTORICAL_LOADWIN once it has
  // been switched. A fixed name here would keep reading LOADWIN.
  return SelectByKey(*this, Catalogue()->TableName(), QStringLiteral("KEYLOAD"), key);
}

bool TDBDAOTableLoadWin::SelectAll() {
  SetSQL(QStringLiteral("Select * from ") + Catalogue()->TableName() + QStringLiteral(" ORDER BY TITLE"));
  return ExecSQLFindsRows();
}

void TDBDAOTableLoadWin::DeleteWhere() {
  // Names the historical catalogue directly instead of asking Catalogue(), because the flag column
  // is stored only there. The condition is the value 1, so rows flagged 0 stay.
  PrepareDeleteWhereIn(HistoricalLoadWinCatalogue(), {{QStringLiteral("HISTORICAL_DATA_FLAG"), 1}});
}

bool TDBOracleTableLoadWin::Locate(const QString& key) {
  return SelectByKey(*this, Catalogue()->TableName(), QStringLiteral("KEYLOAD"), key);
}

bool TDBOracleTableLoadWin::SelectAll() {
  // Sorted by TITLE, so the rows do not come in KEYLOAD order.
  SetSQL(QStringLiteral("Select * from ") + Catalogue()->TableName() + QStringLiteral(" ORDER BY TITLE"));
  return ExecSQLFindsRows();
}

void TDBOracleTableLoadWin::KeyExists(TDBBaseTableLoadWin* source, const QString& key) {
  if (!source) return;
  // These columns are common to both twins. HISTORICAL_DATA_FLAG is not among them, nor are the
  // tag and the lock columns, so a copy does not pass them on.
  QStringList columns = {QStringLiteral("TITLE"),    QStringLiteral("OLDKEY"),   QStringLiteral("FNAME"),
                         QStringLiteral("STARTDATE"), QStringLiteral("BASEAMPS"), QStringLiteral("SYS_NAME"),
                         QStringLiteral("NET_NAME"), QStringLiteral("FEED_NAME")};
  // n = 1 adds KEY1_NAME and KEY1_DATA, and n = 5 adds the last pair, ten names in all.
  for (int n = 1; n <= 5; ++n)
    columns << QStringLiteral("KEY%1_NAME").arg(n) << QStringLiteral("KEY%1_DATA").arg(n);
  columns << QStringLiteral("USERID") << QStringLiteral("ALTERED_ON");
  // KEYLOAD is given apart from the list, as the column that identifies the row.
  CopyRowByKey(*this, *source, QStringLiteral("KEYLOAD"), key, columns);
}

}  // namespace velcor::tables
