#include "velcor/tables/ductbank_table.h"

namespace velcor::tables {

const TableCatalogue& DuctbankCatalogue() {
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
      TextColumn("LOCKEDBY", 15),
      TextColumn("LOCKTSTAMP", 20),
      TextColumn("USERID", 15).Only(InOracle),
      TextColumn("ALTERED_ON", 20).Only(InOracle),
  });
  return catalogue;
}

bool TDBBaseTableDuctbank::Locate(const QString&) { return false; }

bool TDBDAOTableDuctbank::Locate(const QString& key) {
  SetSQL(QStringLiteral("Select * from DUCTLIB WHERE DUCTBANKID = :DUCTBANKID"));
  BindSQLParameter(QStringLiteral("DUCTBANKID"), key.trimmed());
  return ExecSQLFindsRows();
}

// A new duct bank starts untagged.
void TDBDAOTableDuctbank::Append() {
  TDBDAOTableOf::Append();
  SetTag(false);
}

}  // namespace velcor::tables
