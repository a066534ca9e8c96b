#include "velcor/tables/shape_table.h"

#include "velcor/tables/execution_selects.h"

namespace velcor::tables {

const TableCatalogue& ShapeWinCatalogue() {
  static const TableCatalogue catalogue(QStringLiteral("SHAPEWIN"), {
      TextColumn("KEYSHAPE", 10).Key(),
      TextColumn("TITLE", 60),
      RealColumn("T0"), RealColumn("I0"),
      RealColumn("T1"), RealColumn("I1"),
      RealColumn("T2"), RealColumn("I2"),
      RealColumn("T3"), RealColumn("I3"),
      RealColumn("T4"), RealColumn("I4"),
      RealColumn("T5"), RealColumn("I5"),
      RealColumn("T6"), RealColumn("I6"),
      RealColumn("T7"), RealColumn("I7"),
      RealColumn("T8"), RealColumn("I8"),
      RealColumn("T9"), RealColumn("I9"),
      RealColumn("T10"), RealColumn("I10"),
      RealColumn("T11"), RealColumn("I11"),
      RealColumn("T12"), RealColumn("I12"),
      RealColumn("T13"), RealColumn("I13"),
      RealColumn("T14"), RealColumn("I14"),
      RealColumn("T15"), RealColumn("I15"),
      RealColumn("T16"), RealColumn("I16"),
      RealColumn("T17"), RealColumn("I17"),
      RealColumn("T18"), RealColumn("I18"),
      RealColumn("T19"), RealColumn("I19"),
      RealColumn("T20"), RealColumn("I20"),
      RealColumn("T21"), RealColumn("I21"),
      RealColumn("T22"), RealColumn("I22"),
      RealColumn("T23"), RealColumn("I23"),
      IntegerColumn("SHAPETYPE"),
      RealColumn("LOADFACT"),
      FlagColumn("TAG"),
      TextColumn("LOCKEDBY", 15),
      TextColumn("LOCKTSTAMP", 20),
      TextColumn("USERID", 15).Only(InOracle),
      TextColumn("ALTERED_ON", 20).Only(InOracle),
  });
  return catalogue;
}

bool TDBBaseTableShapeWin::Locate(const QString&) { return false; }

bool TDBDAOTableShapeWin::Locate(const QString& key) {
  return SelectByKey(*this, QStringLiteral("SHAPEWIN"), QStringLiteral("KEYSHAPE"), key);
}

bool TDBDAOTableShapeWin::SelectAll() {
  SetSQL(QStringLiteral("Select * from SHAPEWIN"));
  return ExecSQLFindsRows();
}


}  // namespace velcor::tables
