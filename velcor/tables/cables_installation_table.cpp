#include "velcor/tables/cables_installation_table.h"

#include "velcor/core/record_layout.h"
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

namespace cables_installation_detail {

// The SQL backends select an execution's rows, or one cable's, alike.
bool SelectRows(TDBBaseTable& table, const QString& idStudy, int execuNo) {
  return SelectExecutionRows(table, QStringLiteral("CABLES_INST"), idStudy, execuNo, QStringLiteral(" ORDER BY CABINDEX"));
}

bool SelectCable(TDBBaseTable& table, const QString& idStudy, int execuNo, int cabIndex) {
  return SelectExecutionRows(table, QStringLiteral("CABLES_INST"), idStudy, execuNo,
                             QStringLiteral(" AND CABINDEX = :CABINDEX"), {{QStringLiteral("CABINDEX"), cabIndex}});
}

}  // namespace cables_installation_detail

bool TDBDAOTableCablesInstallation::SelectExecution(const QString& idStudy, int execuNo) {
  return cables_installation_detail::SelectRows(*this, idStudy, execuNo);
}

bool TDBDAOTableCablesInstallation::LocateCabIndex(const QString& idStudy, int execuNo, int cabIndex) {
  return cables_installation_detail::SelectCable(*this, idStudy, execuNo, cabIndex);
}

bool TDBOracleTableCablesInstallation::SelectExecution(const QString& idStudy, int execuNo) {
  return cables_installation_detail::SelectRows(*this, idStudy, execuNo);
}

bool TDBOracleTableCablesInstallation::LocateCabIndex(const QString& idStudy, int execuNo, int cabIndex) {
  return cables_installation_detail::SelectCable(*this, idStudy, execuNo, cabIndex);
}

void TDBOracleTableCablesInstallation::SetLoadFactorDefaults(bool primary, double sectionSecLoad,
                                                             double sectionPrimLoad) {
  primary_ = primary;
  sectionSecLoad_ = sectionSecLoad;
  sectionPrimLoad_ = sectionPrimLoad;
}

void TDBOracleTableCablesInstallation::SetNetworkLoadFactor(double loadFactor) {
  while (defaults_.size() <= network_default::NetworkLoadFactor.index) defaults_.append(QVariant());
  defaults_[network_default::NetworkLoadFactor] = loadFactor;
}

double TDBOracleTableCablesInstallation::DefaultLoadFactor() const {
  const auto item = [this](int index) { return defaults_.value(index).toDouble(); };
  if (!primary_) return sectionSecLoad_ > 0 ? sectionSecLoad_ : item(network_default::SecLoad);
  if (defaults_.value(network_default::UsePrimLoad).toInt() != 0 || sectionPrimLoad_ != 0.0)
    return sectionPrimLoad_ > 0 ? sectionPrimLoad_ : item(network_default::PrimLoad);
  return item(network_default::NetworkLoadFactor);
}

void TDBOracleTableCablesInstallation::WriteLoadFactor(double v) {
  if (v != DefaultLoadFactor())
    SetLoadFactor(v);
  else
    SetColumnValue(QStringLiteral("LOADFACTOR"), QVariant());  // empty: reads back as the default
}

}  // namespace velcor::tables
