/*
 * Serves execution data from the engine's tables, whichever backend holds them. The Locate methods
 * search through location_ and return a row set on the table found, or nullptr; the Select methods
 * do the same for rows walked with Eof and MoveBy. A row keeps a pointer to its table and no
 * values, so it reads whatever record the table stands on, and the next call of the same method
 * reuses it. The Copy methods take no key: the wanted record must be located first.
 */
#include "velcor/execution/engine_execution_tables.h"

#include <stdexcept>

#include "velcor/core/records/cable_record.h"
#include "velcor/core/ductbank_record.h"
#include "velcor/tables/cables_installation_table.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/db_base_table_cables.h"
#include "velcor/tables/ductbank_table.h"
#include "velcor/tables/multiple_layer_table.h"
#include "velcor/tables/record_location.h"

namespace velcor::execution {

namespace {

// Translates the engine's kind into the flag that a column's StoredIn expects; a kind not listed
// gives 0.
unsigned BackendOf(int kind) {
  switch (kind) {
    case tables::XBaseKind: return tables::InXBase;
    case tables::AccessKind: return tables::InAccess;
    case tables::OracleKind: return tables::InOracle;
    default: return 0;
  }
}

}  // namespace

// Separates two cases: a column unknown to the catalogue, or a table without one, throws, while a
// known column that this backend does not store gives an empty name. The readers below turn that
// empty name into the empty text or 0.
QString TableRow::StoredName(const QString& column) const {
  const tables::TableCatalogue* catalogue = table_->Catalogue();
  const tables::Column* found = catalogue ? catalogue->Find(column) : nullptr;
  // The loader reading a column its table does not have is a fault of the loader.
  if (!found) throw std::logic_error("no column " + column.toStdString() + " in the table's catalogue");
  return found->StoredIn(BackendOf(table_->GetKind())) ? found->name : QString();
}

// The server answers the field operations with empty values: its rows are
// read through the catalogue, where a NULL reads as its default.
bool TableRow::ThroughCatalogue() const { return table_->GetKind() == tables::OracleKind; }

QString TableRow::Text(const QString& column) const {
  const QString name = StoredName(column);
  if (name.isEmpty()) return QString();
  return ThroughCatalogue() ? table_->GetColumnValue(name).toString() : table_->GetFieldAsString(name);
}

int TableRow::Integer(const QString& column) const {
  const QString name = StoredName(column);
  // The caller cannot tell this 0 from a stored one, so a column missing from a backend acts as if
  // it held 0.
  if (name.isEmpty()) return 0;
  return ThroughCatalogue() ? table_->GetColumnValue(name).toInt() : table_->GetFieldAsInteger(name);
}

double TableRow::Real(const QString& column) const {
  const QString name = StoredName(column);
  if (name.isEmpty()) return 0.0;
  return ThroughCatalogue() ? table_->GetColumnValue(name).toDouble() : table_->GetFieldAsFloat(name);
}

// table_ is used unchecked here and in the readers, so a row may be handed out only after
// SetTable, as RowIf and the Select methods do.
bool TableRow::Eof() const { return table_->Eof(); }
void TableRow::MoveBy(int n) { table_->MoveBy(n); }

EngineExecutionTables::EngineExecutionTables(tables::TDBBaseEngine& engine, tables::TRecordLocation& location,
                                             LoaderWindowChoices choices)
    : engine_(engine), location_(location), choices_(std::move(choices)) {}

int EngineExecutionTables::GetKind() const { return engine_.GetKind(); }

// Shared end of the Locate methods. The search has already run when this is entered, since its
// result is an argument. TableObject turns the engine's untyped field into the base table that the
// row reads, and a field without a table counts as not found.
const ExecutionRow* EngineExecutionTables::RowIf(bool found, TableRow& row, const void* field) {
  tables::TDBBaseTable* table = engine_.TableObject(field);
  if (!found || table == nullptr) return nullptr;
  row.SetTable(table);
  return &row;
}

const ExecutionRow* EngineExecutionTables::LocateStudyExecution(const QString& studyId, int executionNumber) {
  return RowIf(location_.LocateStudyExecution(studyId, executionNumber), study_, engine_.Study);
}

const ExecutionRow* EngineExecutionTables::LocateCalcType(const QString& studyId, int executionNumber) {
  return RowIf(location_.LocateCalcType(studyId, executionNumber), calctype_, engine_.Calctype);
}

const ExecutionRow* EngineExecutionTables::LocateStudyCable(const QString& studyId, int executionNumber,
                                                            const QString& cableId) {
  return RowIf(location_.LocateStudyCable(studyId, executionNumber, cableId), studyCable_, engine_.StudCab);
}

const ExecutionRow* EngineExecutionTables::LocateSpacing(const QString& studyId, int executionNumber,
                                                         const QString& cableId) {
  return RowIf(location_.LocateSpacing(studyId, executionNumber, cableId), spacing_, engine_.Alsss);
}

const ExecutionRow* EngineExecutionTables::LocateTransient(const QString& studyId, int executionNumber) {
  return RowIf(location_.LocateTransient(studyId, executionNumber), transient_, engine_.Transien);
}

// The id goes to the search as given; padding it is the caller's part.
const ExecutionRow* EngineExecutionTables::LocateCable(const QString& paddedCableId) {
  return RowIf(location_.LocateCable(paddedCableId), cable_, engine_.Cables);
}

const ExecutionRow* EngineExecutionTables::LocateDuctbank(const QString& paddedDuctbankId) {
  return RowIf(location_.LocateDuctbank(paddedDuctbankId), ductbank_, engine_.Ductbank);
}

const ExecutionRow* EngineExecutionTables::LocateLoad(const QString& paddedLoadId) {
  return RowIf(location_.LocateLoad(paddedLoadId), load_, engine_.LoadWin);
}

const ExecutionRow* EngineExecutionTables::LocateDayPortionsOfLoad(const QString& loadId) {
  return RowIf(location_.LocateDayPortionsOfLoad(loadId), dayPortion_, engine_.DayWin);
}

const ExecutionRow* EngineExecutionTables::LocateShape(const QString& shapeKey) {
  return RowIf(location_.LocateShape(shapeKey), shape_, engine_.ShapeWin);
}

ExecutionRows* EngineExecutionTables::SelectCableInstallationRows(const QString& studyId, int executionNumber) {
  tables::TDBBaseTableCablesInstallation* table = engine_.CablesInstallation;
  // nullptr stands both for an engine without this table and for a selection that returned false,
  // so test the result before walking it.
  if (table == nullptr || !table->SelectExecution(studyId, executionNumber)) return nullptr;
  // The same object is returned every time: finish walking one execution before selecting another.
  cableRows_.SetTable(table);
  return &cableRows_;
}

ExecutionRows* EngineExecutionTables::SelectMultipleLayerRows(const QString& studyId, int executionNumber) {
  tables::TDBBaseTableMultipleLayerInstallation* table = engine_.MultipleLayerInstallation;
  if (table == nullptr || !table->SelectExecution(studyId, executionNumber)) return nullptr;
  // Layers have their own table and row object, so selecting them leaves cableRows_ set as it was.
  layerRows_.SetTable(table);
  return &layerRows_;
}

QVariantList EngineExecutionTables::CopyStudyCableToVariant() {
  // The new record supplies the layout that the copy then fills; the caller receives its own list.
  QVariantList record = core::NewCableRecord();
  core::CopyCableToVariant(*engine_.StudCab, record);
  return record;
}

QVariantList EngineExecutionTables::CopyLibraryCableToVariant() {
  QVariantList record = core::NewCableRecord();
  // Reads the Cables table, which LocateCable positions, and not the study's StudCab.
  core::CopyCableToVariant(*engine_.Cables, record);
  return record;
}

// Unlike the cable copies, this fills a record that the caller brings, changing it in place.
void EngineExecutionTables::CopyDuctbankToVariant(QVariantList& record) {
  core::CopyDuctbankToVariant(*engine_.Ductbank, record);
}

void EngineExecutionTables::SetDefaultBondingFlag(bool threeCore) { engine_.StudCab->SetDefaultBondingFlag(threeCore); }

// Applies the defaults in two steps to the cable installation table; networkId serves only the
// first. An engine without that table is left alone.
void EngineExecutionTables::SetCableLoadFactorDefaults(bool primary, double sectionPrimLoad, double sectionSecLoad,
                                                       const QString& networkId) {
  tables::TDBBaseTableCablesInstallation* cables = engine_.CablesInstallation;
  if (cables == nullptr) return;
  // The choice is optional: when it is not set, only the section's load factors are applied. It
  // comes first, so where both calls set the same value, the one from SetLoadFactorDefaults
  // stands.
  if (choices_.cableLoadFactorDefaults) cables->SetDefaultValues(choices_.cableLoadFactorDefaults(primary, networkId));
  cables->SetLoadFactorDefaults(primary, sectionPrimLoad, sectionSecLoad);
}

}  // namespace velcor::execution
