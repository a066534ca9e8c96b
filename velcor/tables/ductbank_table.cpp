/*
 * Describes the columns of DUCTLIB once for the three backends and supplies the statements that
 * find, list and copy its rows. Each column carries the backends it belongs to, so one catalogue
 * fits xBase, Access and Oracle alike. The DAO lookup goes through the shared SelectByKey, while
 * the Oracle listing sets its own SQL and then runs it.
 */
#include "velcor/tables/ductbank_table.h"

#include "velcor/tables/execution_selects.h"
#include "velcor/tables/oracle_row_copy.h"

namespace velcor::tables {

const TableCatalogue& DuctbankCatalogue() {
  // Built on the first call and kept until the program ends, because the table objects are given
  // its address. TAG carries no restriction, the lock pair is limited to xBase and Access, and the
  // USERID pair to Oracle.
  static const TableCatalogue catalogue(QStringLiteral("DUCTLIB"), {
      TextColumn("DUCTBANKID", 10).Key(),
      TextColumn("DUCTBANK", 20),
      FlagColumn("TAG"),
      RealColumn("HEIGHT"),
      RealColumn("WIDTH"),
      RealColumn("AXB"),
      RealColumn("ALB"),
      RealColumn("OFFSETX"),
      RealColumn("OFFSETY"),
      RealColumn("OFFSETX2"),
      RealColumn("OFFSETY2"),
      RealColumn("DISTX"),
      RealColumn("DISTY"),
      IntegerColumn("TOTROW"),
      IntegerColumn("TOTCOL"),
      RealColumn("DUPIOTDI"),
      RealColumn("DUPIINDI"),
      TextColumn("LOCKEDBY", 15).Only(InXBase | InAccess),
      TextColumn("LOCKTSTAMP", 20).Only(InXBase | InAccess),
      TextColumn("USERID", 15).Only(InOracle),
      TextColumn("ALTERED_ON", 20).Only(InOracle),
  });
  return catalogue;
}

// Runs no statement, so false from here does not mean that the key is absent.
bool TDBBaseTableDuctbank::Locate(const QString&) { return false; }

bool TDBDAOTableDuctbank::Locate(const QString& key) {
  return SelectByKey(*this, QStringLiteral("DUCTLIB"), QStringLiteral("DUCTBANKID"), key);
}

bool TDBOracleTableDuctbank::SelectAll() {
  SetSQL(QStringLiteral("Select * from DUCTLIB ORDER BY DUCTBANK"));
  return ExecSQLFindsRows();
}

void TDBOracleTableDuctbank::KeyExists(TDBBaseTableDuctbank* source, const QString& key) {
  if (!source) return;
  // The key column travels apart from the list. TAG, LOCKEDBY and LOCKTSTAMP are not listed; a
  // column added to the catalogue needs adding here too if the copy should carry it.
  CopyRowByKey(*this, *source, QStringLiteral("DUCTBANKID"), key,
               {QStringLiteral("DUCTBANK"), QStringLiteral("HEIGHT"), QStringLiteral("WIDTH"), QStringLiteral("AXB"),
                QStringLiteral("ALB"), QStringLiteral("OFFSETX"), QStringLiteral("OFFSETY"), QStringLiteral("OFFSETX2"),
                QStringLiteral("OFFSETY2"), QStringLiteral("DISTX"), QStringLiteral("DISTY"), QStringLiteral("TOTROW"),
                QStringLiteral("TOTCOL"), QStringLiteral("DUPIOTDI"), QStringLiteral("DUPIINDI"),
                QStringLiteral("USERID"), QStringLiteral("ALTERED_ON")});
}

}  // namespace velcor::tables
