/*
 * Reads and writes the CABLES_INST rows of an execution through a catalogue shared by the Access
 * and Oracle backends. Both backends pass their selects to the same helpers, which replace the
 * object's current rows; the single-cable getters go through those selects too. On Oracle, a load
 * factor is translated between NULL and a default computed from state held in the object, so the
 * defaults must be set before the rows they apply to are read or written. Copying an execution
 * builds on the same accessors and runs in one transaction. The last part formats the current
 * row's values as report lines.
 */
#include "velcor/tables/cables_installation_table.h"

#include <QtCore/QHash>
#include <optional>

#include "platform/sql/oracle_query.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/units.h"
#include "velcor/tables/describe_texts.h"
#include "velcor/tables/execution_selects.h"
#include "velcor/tables/oracle_row_copy.h"
#include "velcor/tables/oracle_sessions.h"
#include "velcor/tables/oracle_defaulted_columns.h"

namespace velcor::tables {

const TableCatalogue& CablesInstallationCatalogue() {
  // The program calls the load factor LOADFACTOR on every backend, but the server column is
  // LOADFAC. Hand-written server SQL needs the server name, while accessors and column tests use
  // the catalogue name.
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
      RealColumn("LOADFACTOR").OnServer("LOADFAC"),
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

// Where the display unit is feet, a stored 2 m reads as about 6.56. SetLabelLength applies the
// opposite factor, so both must change together or labels would drift with each load and save.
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

// A backend that does not override these finds nothing, so the getters below then give their
// not-found results.
bool TDBBaseTableCablesInstallation::SelectExecution(const QString&, int) { return false; }
bool TDBBaseTableCablesInstallation::LocateCabIndex(const QString&, int, int) { return false; }

// This runs a select on this same object and moves it off the rows it held, so do not call it
// inside a loop over those rows. The not-found result is a non-empty text; testing for an empty id
// does not detect it.
QString TDBBaseTableCablesInstallation::GetIdCabAt(const QString& idStudy, int execuNo, int cabIndex) {
  return LocateCabIndex(idStudy, execuNo, cabIndex) ? GetIdCab() : QStringLiteral("<cable not found>");
}

// A result of 0 can mean either no such row or a stored circuit of 0.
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

// The extra condition follows the study and execution conditions and completes the row's key, so
// at most one row is expected. The value is bound by name and not written into the text.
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

// CABINDEX as second sort key gives the cables of one circuit a fixed order.
bool TDBOracleTableCablesInstallation::SelectExecutionByCircuit(const QString& idStudy, int execuNo) {
  return SelectExecutionRows(*this, QStringLiteral("CABLES_INST"), idStudy, execuNo,
                             QStringLiteral(" ORDER BY CIRCUIT,CABINDEX"));
}

bool TDBOracleTableCablesInstallation::LocateCabIndex(const QString& idStudy, int execuNo, int cabIndex) {
  return cables_installation_detail::SelectCable(*this, idStudy, execuNo, cabIndex);
}

QString TDBOracleTableCablesInstallation::GetNetworkIdOfCable(const QString& idStudy, int execuNo,
                                                              const QString& idCab) {
  // Ascending order puts the lowest duct first, and Oracle sorts NULL duct numbers last, so a row
  // without a duct is used only when no other matches. The result holds NETWORKID alone; other
  // columns need a new select.
  SetSQL(QStringLiteral("Select NETWORKID from CABLES_INST WHERE IDSTUDY = :IDSTUDY AND EXECUNO = :EXECUNO "
                        "AND IDCAB = :IDCAB ORDER BY DUCTNO"));
  BindSQLParameter(QStringLiteral("IDSTUDY"), StoredStudyId(idStudy));
  BindSQLParameter(QStringLiteral("EXECUNO"), execuNo);
  BindSQLParameter(QStringLiteral("IDCAB"), idCab.trimmed());
  return ExecSQLFindsRows() ? GetNetworkId() : QString();
}

void TDBOracleTableCablesInstallation::EditPartial() {
  // The condition leaves out CABINDEX, so one post changes every cable of the execution.
  PreparePartialUpdate({QStringLiteral("LOADFACTOR")}, {QStringLiteral("IDSTUDY"), QStringLiteral("EXECUNO")});
}

// Binds NULL directly, without the comparison with the default that SetLoadFactor goes through in
// WriteColumn.
void TDBOracleTableCablesInstallation::SetLoadFactorNull() { BindServerNull(*this, QStringLiteral("LOADFACTOR")); }

void TDBOracleTableCablesInstallation::SetLoadFactorDefaults(bool primary, double primaryLoadFactor,
                                                             double secondaryLoadFactor) {
  // Stays in force until the next call, so set it again when moving between primary and secondary
  // rows or to another execution.
  primary_ = primary;
  primaryLoadFactor_ = primaryLoadFactor;
  secondaryLoadFactor_ = secondaryLoadFactor;
}

double TDBOracleTableCablesInstallation::DefaultLoadFactor() const {
  // value() gives an invalid QVariant beyond the end of the list, which converts to 0; an empty or
  // short defaults record is therefore harmless.
  const auto item = [this](int index) { return defaults_.value(index).toDouble(); };
  // Secondary rows: an execution value of 0.8 gives 0.8, while 0 or less falls back to the SecLoad
  // item.
  if (!primary_) return secondaryLoadFactor_ > 0 ? secondaryLoadFactor_ : item(network_default::SecLoad);
  // Primary rows: 0.9 gives 0.9 whatever the flag says. With 0 the flag decides: set, the PrimLoad
  // item applies; clear, the network load factor does. A negative value enters this branch too and
  // gives PrimLoad.
  if (defaults_.value(network_default::UsePrimLoad).toInt() != 0 || primaryLoadFactor_ != 0.0)
    return primaryLoadFactor_ > 0 ? primaryLoadFactor_ : item(network_default::PrimLoad);
  return item(network_default::NetworkLoadFactor);
}

QVariant TDBOracleTableCablesInstallation::ReadColumn(const Column& column) const {
  const bool loadFactor = IsColumn(column, "LOADFACTOR");
  if (loadFactor || IsColumn(column, "AMPTEMP") || IsColumn(column, "POSITIONS")) {
    bool present = false;
    // Only a column that is present and NULL gets a substitute. A column absent from the current
    // result goes on to the base class.
    if (!StoredServerValue(*this, column.name, &present).isValid() && present) {
      if (loadFactor) return DefaultLoadFactor();
      return IsColumn(column, "AMPTEMP") ? QVariant(-1.0) : QVariant(QStringLiteral("All"));
    }
  }
  return TDBOracleTableOf::ReadColumn(column);
}

void TDBOracleTableCablesInstallation::WriteColumn(const Column& column, const QVariant& value) {
  // The comparison is exact. With a default of 0.75, writing 0.75 binds NULL and writing 0.8
  // stores 0.8. Before any defaults are set the default is 0, so writing 0 binds NULL.
  if (IsColumn(column, "LOADFACTOR") && value.isValid() && value.toDouble() == DefaultLoadFactor()) {
    // Kept NULL: the row reads whatever default applies when it is read.
    BindServerNull(*this, column.name);
    return;
  }
  if (IsColumn(column, "STATUSFLAG")) {
    // Without a letter nothing is written, so the column keeps its value.
    if (const std::optional<QString> letter = StatusFlagLetter(value)) TDBOracleTableOf::WriteColumn(column, *letter);
    return;
  }
  TDBOracleTableOf::WriteColumn(column, value);
}

void TDBOracleTableCablesInstallation::CopyExecution(TDBBaseTableCablesInstallation* source,
                                                     const QString& sourceStudy, const QString& targetStudy,
                                                     int sourceExecNo, int targetExecNo) {
  if (!source) return;
  // Taken before the deletion, so that the deletion and the inserts succeed or fail together.
  ServerCommitHold hold(SessionToCommit(OracleDataSet->Session()));
  // Delete only prepares the statement; the two keys set next select the target's rows, and Post
  // runs it.
  Delete();
  SetIdStudy(targetStudy);
  SetExecuNo(targetExecNo);
  bool ok = Post();
  ok = ok && RunExecutionSelect(*source, QStringLiteral("CABLES_INST"), sourceStudy, sourceExecNo,
                                QStringLiteral(" ORDER BY CABINDEX"));
  // The first failed step ends the loop and skips the commit. If the select succeeds but yields no
  // rows, the loop is passed over and the deletion alone is committed.
  while (ok && !source->Eof()) {
    // Each insert starts afresh, so the target's keys are set again for every row and only
    // CABINDEX comes from the source.
    Append();
    SetIdStudy(targetStudy);
    SetExecuNo(targetExecNo);
    SetCabIndex(source->GetCabIndex());
    SetFeederId(source->GetFeederId());
    SetCircuit(source->GetCircuit());
    SetNetworkId(source->GetNetworkId());
    SetPhaseId(source->GetPhaseId());
    SetIdCab(source->GetIdCab());
    SetXl(source->GetXl());
    SetYl(source->GetYl());
    SetAmpTemp(source->GetAmpTemp());
    SetRefFrac(source->GetRefFrac());
    // A NULL becomes the source's default, stored only where it differs from the target's.
    SetLoadFactor(source->GetLoadFactor());
    SetLayout(source->GetLayout());
    SetDuctNo(source->GetDuctNo());
    SetPositions(source->GetPositions());
    SetStatusFlag(source->GetStatusFlag());
    SetLegFrom(source->GetLegFrom());
    SetLegTo(source->GetLegTo());
    ok = Post();
    source->MoveBy(1);
  }
  if (ok) hold.Commit();
}

// ---- Describe texts

namespace {

// Codes are matched with their case, so "T" is not "t". An unknown code gives an empty text and
// the report line shows its label alone.
QString LayoutText(const QString& layout) {
  static const QHash<QString, QString> texts = {
      {QStringLiteral("3"), QStringLiteral("Three phase cable")},
      {QStringLiteral("t"), QStringLiteral("Trefoil cable")},
      {QStringLiteral("s"), QStringLiteral("Single phase cable")},
      {QStringLiteral("c"), QStringLiteral("Pipe type cable - Cradled")},
      {QStringLiteral("p"), QStringLiteral("Pipe type cable - Triangular")},
  };
  return texts.value(layout);
}

}  // namespace

QString TDBOracleTableCablesInstallation::DescribeCabIndex() const {
  return DescribeInteger(QStringLiteral("Cable index no(%1):   "), GetCabIndex());
}
QString TDBOracleTableCablesInstallation::DescribeFeederId() const {
  return QStringLiteral("Feeder Id(%1):   ") + GetFeederId();
}
QString TDBOracleTableCablesInstallation::DescribeCircuit() const {
  return DescribeInteger(QStringLiteral("Circuit No(%1):   "), GetCircuit());
}
QString TDBOracleTableCablesInstallation::DescribePhaseId() const {
  return QStringLiteral("Phase Id(%1):   ") + GetPhaseId();
}
QString TDBOracleTableCablesInstallation::DescribeIdCab() const {
  return QStringLiteral("Cable Id(%1):   ") + GetIdCab();
}
QString TDBOracleTableCablesInstallation::DescribeXl() const {
  return DescribeDecimals(QStringLiteral("X Location(%1):   "), GetXl());
}
QString TDBOracleTableCablesInstallation::DescribeYl() const {
  return DescribeDecimals(QStringLiteral("Y Location(%1):   "), GetYl());
}
// AMPTEMP holds either quantity, so the caller picks this label or the ampacity one below. A NULL
// prints as -1 in both.
QString TDBOracleTableCablesInstallation::DescribeAmpTempAsTemperature() const {
  return DescribeDecimals(QStringLiteral("Temperature(%1):   "), GetAmpTemp());
}
QString TDBOracleTableCablesInstallation::DescribeAmpTempAsAmpacity() const {
  return DescribeDecimals(QStringLiteral("Ampacity(%1):   "), GetAmpTemp());
}
QString TDBOracleTableCablesInstallation::DescribeRefFrac() const {
  return DescribeDecimals(QStringLiteral("Flag for reference circuit(%1):   "), GetRefFrac());
}
// A NULL prints as the default in force, so the defaults must match the row being described.
QString TDBOracleTableCablesInstallation::DescribeLoadFactor() const {
  return DescribeDecimals(QStringLiteral("Load factor(%1):   "), GetLoadFactor());
}
QString TDBOracleTableCablesInstallation::DescribeLayout() const {
  return QStringLiteral("Cable layout(%1):   ") + LayoutText(GetLayout());
}
QString TDBOracleTableCablesInstallation::DescribeDuctNo() const {
  return DescribeInteger(QStringLiteral("Duct no(%1):   "), GetDuctNo());
}
QString TDBOracleTableCablesInstallation::DescribePositions() const {
  return QStringLiteral("Positions(%1):   ") + GetPositions();
}
QString TDBOracleTableCablesInstallation::DescribeStatusFlag() const {
  return QStringLiteral("Status flag(%1):   ") + GetStatusFlag();
}

}  // namespace velcor::tables
