#pragma once
// The loader's tables over the current engine: the main window's record
// location positions the engine's table objects, and a row is read by
// column name through its table's catalogue, so a column that the backend
// does not store reads as empty text or 0, as the named accessors do.

#include <QtCore/QString>
#include <functional>

#include "velcor/execution/execution_tables.h"

namespace velcor::tables {
class TDBBaseEngine;
class TDBBaseTable;
class TRecordLocation;
}  // namespace velcor::tables

namespace velcor::execution {

// The current row of one table object (or, for a selection, each row in turn).
class TableRow : public ExecutionRows {
 public:
  explicit TableRow(tables::TDBBaseTable* table = nullptr) : table_(table) {}
  void SetTable(tables::TDBBaseTable* table) { table_ = table; }

  QString Text(const QString& column) const override;
  int Integer(const QString& column) const override;
  double Real(const QString& column) const override;
  bool Eof() const override;
  void MoveBy(int n) override;

 private:
  // The column's name when this backend stores it; empty otherwise.
  QString StoredName(const QString& column) const;
  bool ThroughCatalogue() const;

  tables::TDBBaseTable* table_;
};

// The main window's choices that the loader reads, and the duct-bank
// selector it informs.
struct LoaderWindowChoices {
  std::function<bool()> isPexalSystemSelected = [] { return false; };
  std::function<bool()> isWorkingOnSpecificDay = [] { return false; };
  std::function<void(const QString&)> setDuctbankSelectorId = [](const QString&) {};
  // The network defaults record that a server cable's NULL load factor reads
  // from, for a primary cable or not and the network of its row; unset, the
  // cable installation object keeps the record it was given.
  std::function<QVariantList(bool primary, const QString& networkId)> cableLoadFactorDefaults{};
};

class EngineExecutionTables : public ExecutionTables {
 public:
  EngineExecutionTables(tables::TDBBaseEngine& engine, tables::TRecordLocation& location,
                        LoaderWindowChoices choices = {});

  int GetKind() const override;
  const ExecutionRow* LocateStudyExecution(const QString& studyId, int executionNumber) override;
  const ExecutionRow* LocateCalcType(const QString& studyId, int executionNumber) override;
  const ExecutionRow* LocateStudyCable(const QString& studyId, int executionNumber, const QString& cableId) override;
  const ExecutionRow* LocateSpacing(const QString& studyId, int executionNumber, const QString& cableId) override;
  const ExecutionRow* LocateTransient(const QString& studyId, int executionNumber) override;
  const ExecutionRow* LocateCable(const QString& paddedCableId) override;
  const ExecutionRow* LocateDuctbank(const QString& paddedDuctbankId) override;
  const ExecutionRow* LocateLoad(const QString& paddedLoadId) override;
  const ExecutionRow* LocateDayPortionsOfLoad(const QString& loadId) override;
  const ExecutionRow* LocateShape(const QString& shapeKey) override;
  ExecutionRows* SelectCableInstallationRows(const QString& studyId, int executionNumber) override;
  ExecutionRows* SelectMultipleLayerRows(const QString& studyId, int executionNumber) override;
  QVariantList CopyStudyCableToVariant() override;
  QVariantList CopyLibraryCableToVariant() override;
  void CopyDuctbankToVariant(QVariantList& record) override;
  void SetDefaultBondingFlag(bool threeCore) override;
  void SetCableLoadFactorDefaults(bool primary, double sectionPrimLoad, double sectionSecLoad,
                                  const QString& networkId) override;
  bool IsPexalSystemSelected() const override { return choices_.isPexalSystemSelected(); }
  bool IsWorkingOnSpecificDay() const override { return choices_.isWorkingOnSpecificDay(); }
  void SetDuctbankSelectorId(const QString& ductbankId) override { choices_.setDuctbankSelectorId(ductbankId); }

 private:
  // The row of a table object when the locate found it.
  const ExecutionRow* RowIf(bool found, TableRow& row, const void* field);

  tables::TDBBaseEngine& engine_;
  tables::TRecordLocation& location_;
  LoaderWindowChoices choices_;
  TableRow study_, calctype_, studyCable_, spacing_, transient_, cable_, ductbank_, load_, dayPortion_, shape_;
  TableRow cableRows_, layerRows_;
};

}  // namespace velcor::execution
