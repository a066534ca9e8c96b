#include "velcor/tables/cables_installation_table.h"

#include "velcor/core/units.h"
#include "velcor/tables/execution_selects.h"

namespace velcor::tables {

const TableCatalogue& CablesInstallationCatalogue() {
  static const TableCatalogue catalogue(QStringLiteral("CABLES_INST"), {
      TextColumn("IDSTUDY", 10).Key(),
      IntegerColumn("EXECUNO").Key(),
      IntegerColumn("CABINDEX").Key(),
      TextColumn("FEEDERID", 12),
      IntegerColumn("CIRCUIT"),
      TextColumn("PHASEID", 3),
      TextColumn("IDCAB", 10),
      RealColumn("XL"),
      RealColumn("YL"),
      RealColumn("XL_CENTEROFDUCTSINTREFOIL").Added(),
      RealColumn("YL_CENTEROFDUCTSINTREFOIL").Added(),
      RealColumn("AMPTEMP"),
      RealColumn("REFFRAC"),
      RealColumn("LOADFACTOR"),
      TextColumn("LAYOUT", 2),
      IntegerColumn("DUCTNO"),
      TextColumn("POSITIONS", 150),
      // The layer and the per-duct count came after the first databases.
      IntegerColumn("LAYERINDEXNO").Added(),
      RealColumn("LABEL_X").Added(),
      RealColumn("LABEL_Y").Added(),
      RealColumn("LABEL_WIDTH").Added(),
      RealColumn("LABEL_HEIGHT").Added(),
      RealColumn("LABEL_AMP_A").Added(),
      RealColumn("LABEL_TEMP_A").Added(),
      RealColumn("LABEL_AMP_B").Added(),
      RealColumn("LABEL_TEMP_B").Added(),
      RealColumn("LABEL_AMP_C").Added(),
      RealColumn("LABEL_TEMP_C").Added(),
      IntegerColumn("LABEL_ALIGN_HOR").Added(),
      IntegerColumn("LABEL_ALIGN_VER").Added(),
      IntegerColumn("LABEL_BGD_COLOR").Added(),
      IntegerColumn("LABEL_FONT_COLOR").Added(),
      IntegerColumn("LABEL_CONNECTED_LINE").Added(),
      IntegerColumn("NBCABLES_PER_DUCT").Only(InAccess).Added(),
      // The server's own columns.
      TextColumn("NETWORKID", 20).Only(InOracle),
      TextColumn("STATUSFLAG", 1).Only(InOracle),
      TextColumn("LEGFROM", 20).Only(InOracle),
      TextColumn("LEGTO", 20).Only(InOracle),
  });
  return catalogue;
}

double TDBBaseTableCablesInstallation::LabelLength(const char* column) const {
  return GetColumnFloat(QLatin1String(column)) * core::MeterToFootFactor();
}

void TDBBaseTableCablesInstallation::SetLabelLength(const char* column, double displayValue) {
  SetColumnFloat(QLatin1String(column), displayValue * core::FootToMeterFactor());
}

int TDBBaseTableCablesInstallation::GetNbCablesPerDuct() const {
  const int stored = GetColumnInteger(QStringLiteral("NBCABLES_PER_DUCT"));
  return stored == 0 ? 1 : stored;
}

bool TDBBaseTableCablesInstallation::SelectExecution(const QString&, int) { return false; }
bool TDBBaseTableCablesInstallation::LocateCabIndex(const QString&, int, int) { return false; }

QString TDBBaseTableCablesInstallation::GetIdCabAt(const QString& idStudy, int execuNo, int cabIndex) {
  return LocateCabIndex(idStudy, execuNo, cabIndex) ? GetIdCab() : QStringLiteral("<cable not found>");
}

int TDBBaseTableCablesInstallation::GetCircuitAt(const QString& idStudy, int execuNo, int cabIndex) {
  return LocateCabIndex(idStudy, execuNo, cabIndex) ? GetCircuit() : 0;
}

QString TDBBaseTableCablesInstallation::GetPhaseIdAt(const QString& idStudy, int execuNo, int cabIndex) {
  return LocateCabIndex(idStudy, execuNo, cabIndex) ? GetPhaseId() : QString();
}

QString TDBBaseTableCablesInstallation::GetFeederIdAt(const QString& idStudy, int execuNo, int cabIndex) {
  return LocateCabIndex(idStudy, execuNo, cabIndex) ? GetFeederId() : QString();
}

bool TDBDAOTableCablesInstallation::SelectExecution(const QString& idStudy, int execuNo) {
  return SelectExecutionRows(*this, QStringLiteral("CABLES_INST"), idStudy, execuNo,
                             QStringLiteral(" ORDER BY CABINDEX"));
}

bool TDBDAOTableCablesInstallation::LocateCabIndex(const QString& idStudy, int execuNo, int cabIndex) {
  return SelectExecutionRows(*this, QStringLiteral("CABLES_INST"), idStudy, execuNo,
                             QStringLiteral(" AND CABINDEX = :CABINDEX"), {{QStringLiteral("CABINDEX"), cabIndex}});
}

}  // namespace velcor::tables
