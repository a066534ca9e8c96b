/*
 * Describes the MULTIPLELAYER columns and runs the selects on them. The two selects bound to one
 * execution hand their extra clause to SelectExecutionRows, while the one by duct bank alone sets,
 * binds and executes its own statement. Ids are trimmed before they are compared.
 */
#include "velcor/tables/multiple_layer_table.h"

#include "velcor/tables/execution_selects.h"

namespace velcor::tables {

const TableCatalogue& MultipleLayerCatalogue() {
  // Built on the first call and kept until the program ends, so table objects may hold its
  // address.
  static const TableCatalogue catalogue(QStringLiteral("MULTIPLELAYER"), {
      TextColumn("IDSTUDY", 10).Key(),
      IntegerColumn("EXECUNO").Key(),
      FlagColumn("TAG"),
      IntegerColumn("LAYERNO").Key(),
      IntegerColumn("LAYERTYPE"),
      TextColumn("LAYERNAME", 10),
      TextColumn("LAYERCAPTION", 25),
      RealColumn("XLEFT"),
      RealColumn("YTOP"),
      RealColumn("XB"),
      RealColumn("YB"),
      RealColumn("AXB"),
      RealColumn("AYB"),
      IntegerColumn("DUCTYPOS"),
      TextColumn("DUCTBANKID", 10),
      IntegerColumn("DUCTBANK"),
      RealColumn("RHD"),
      IntegerColumn("ALIGN_HOR"),
      IntegerColumn("ALIGN_VER"),
      IntegerColumn("LAYERCOLOR"),
      RealColumn("LAYERRESIS"),
  });
  return catalogue;
}

// A class that does not override these selects answers false without running a statement.
bool TDBBaseTableMultipleLayerInstallation::SelectExecution(const QString&, int) { return false; }
bool TDBBaseTableMultipleLayerInstallation::SelectExecutionDuctbank(const QString&, int, const QString&) {
  return false;
}
bool TDBBaseTableMultipleLayerInstallation::SelectDuctbank(const QString&) { return false; }

// The study id is compared without blanks on either side.
bool TDBDAOTableMultipleLayerInstallation::SelectExecution(const QString& idStudy, int execuNo) {
  return SelectExecutionRows(*this, QStringLiteral("MULTIPLELAYER"), idStudy.trimmed(), execuNo,
                             QStringLiteral(" ORDER BY LAYERNO"));
}

bool TDBDAOTableMultipleLayerInstallation::SelectExecutionDuctbank(const QString& idStudy, int execuNo,
                                                                   const QString& ductbankId) {
  // The extra clause is a condition, not an order: unlike SelectExecution, nothing here asks for
  // LAYERNO order.
  return SelectExecutionRows(*this, QStringLiteral("MULTIPLELAYER"), idStudy.trimmed(), execuNo,
                             QStringLiteral(" AND DUCTBANKID = :DUCTBANKID"),
                             {{QStringLiteral("DUCTBANKID"), ductbankId.trimmed()}});
}

bool TDBDAOTableMultipleLayerInstallation::SelectDuctbank(const QString& ductbankId) {
  // Rows of different studies and executions may come back together, in no promised order. The id
  // is bound, so a quote in it cannot break the statement.
  SetSQL(QStringLiteral("Select * from MULTIPLELAYER WHERE DUCTBANKID = :DUCTBANKID"));
  BindSQLParameter(QStringLiteral("DUCTBANKID"), ductbankId.trimmed());
  return ExecSQLFindsRows();
}

}  // namespace velcor::tables
