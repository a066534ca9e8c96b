/*
 * Holds the column catalogue of HEATSRCLIB and the DAO and Oracle statements that look up, list
 * and copy heat sources. Both listings sort by TITLE, but the lookups differ: Oracle ignores
 * letter case, while DAO binds the key in the case it was given.
 */
#include "velcor/tables/heat_source_table.h"

#include "velcor/tables/execution_selects.h"
#include "velcor/tables/oracle_row_copy.h"

namespace velcor::tables {

const TableCatalogue& HeatSourceCatalogue() {
  // USERID and ALTERED_ON belong to xBase as well as Oracle here, unlike in DUCTLIB, where they
  // are Oracle's alone.
  static const TableCatalogue catalogue(QStringLiteral("HEATSRCLIB"), {
      TextColumn("HEATSRC_ID", 10).Key(),
      TextColumn("TITLE", 60),
      FlagColumn("TAG"),
      IntegerColumn("HEORTE"),
      TextColumn("LOCKEDBY", 15).Only(InXBase | InAccess),
      TextColumn("LOCKTSTAMP", 20).Only(InXBase | InAccess),
      TextColumn("USERID", 15).Only(InXBase | InOracle),
      TextColumn("ALTERED_ON", 20).Only(InXBase | InOracle),
  });
  return catalogue;
}

bool TDBDAOTableHeatSource::Locate(const QString& key) {
  return SelectByKey(*this, QStringLiteral("HEATSRCLIB"), QStringLiteral("HEATSRC_ID"), key);
}

bool TDBDAOTableHeatSource::SelectAll() {
  SetSQL(QStringLiteral("Select * from HEATSRCLIB ORDER BY TITLE"));
  return ExecSQLFindsRows();
}

bool TDBOracleTableHeatSource::Locate(const QString& key) {
  SetSQL(QStringLiteral("Select * from HEATSRCLIB WHERE UPPER(HEATSRC_ID) = :HEATSRC_ID"));
  // Upper-casing only one side would miss rows: " h12 " is bound as "H12", which finds a stored
  // "h12" only because the statement upper-cases the column too.
  BindSQLParameter(QStringLiteral("HEATSRC_ID"), key.trimmed().toUpper());
  return ExecSQLFindsRows();
}

bool TDBOracleTableHeatSource::SelectAll() {
  SetSQL(QStringLiteral("Select * from HEATSRCLIB ORDER BY TITLE"));
  return ExecSQLFindsRows();
}

void TDBOracleTableHeatSource::KeyExists(TDBBaseTableHeatSource* source, const QString& key) {
  if (!source) return;
  // The tag and the lock columns are not in the list of columns to copy.
  CopyRowByKey(*this, *source, QStringLiteral("HEATSRC_ID"), key,
               {QStringLiteral("TITLE"), QStringLiteral("HEORTE"), QStringLiteral("USERID"),
                QStringLiteral("ALTERED_ON")});
}

}  // namespace velcor::tables
