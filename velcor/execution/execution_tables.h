#pragma once
// What the loader of an execution reads: the main window's locates, which
// position the current engine's tables, and the rows they position, read by
// column name with the table layer's rules (a column a backend lacks reads
// as empty text, 0 or 0.0). The main window implements it over the current
// engine; tests give it rows of their own.

#include <QtCore/QString>
#include <QtCore/QVariantList>

namespace velcor::execution {

class ExecutionRow {
 public:
  virtual ~ExecutionRow() = default;
  virtual QString Text(const QString& column) const = 0;
  virtual int Integer(const QString& column) const = 0;
  virtual double Real(const QString& column) const = 0;
};

// The rows of a selection, read one at a time.
class ExecutionRows : public ExecutionRow {
 public:
  virtual bool Eof() const = 0;
  virtual void MoveBy(int n) = 0;
};

class ExecutionTables {
 public:
  virtual ~ExecutionTables() = default;

  // The current engine's kind: 1 xBase, 2 Oracle, 3 Access.
  virtual int GetKind() const = 0;

  // Each locate positions its table and answers the row, or nullptr when
  // nothing matches. A row stays valid until the next locate of its table.
  virtual const ExecutionRow* LocateStudyExecution(const QString& studyId, int executionNumber) = 0;
  virtual const ExecutionRow* LocateCalcType(const QString& studyId, int executionNumber) = 0;
  virtual const ExecutionRow* LocateStudyCable(const QString& studyId, int executionNumber,
                                               const QString& cableId) = 0;
  virtual const ExecutionRow* LocateSpacing(const QString& studyId, int executionNumber,
                                            const QString& cableId) = 0;
  virtual const ExecutionRow* LocateTransient(const QString& studyId, int executionNumber) = 0;
  // Library keys come padded to 10 characters.
  virtual const ExecutionRow* LocateCable(const QString& paddedCableId) = 0;
  virtual const ExecutionRow* LocateDuctbank(const QString& paddedDuctbankId) = 0;
  virtual const ExecutionRow* LocateLoad(const QString& paddedLoadId) = 0;
  virtual const ExecutionRow* LocateDayPortionsOfLoad(const QString& loadId) = 0;
  virtual const ExecutionRow* LocateShape(const QString& shapeKey) = 0;

  // The CABLES_INST and MULTIPLELAYER rows of an execution (Access), or
  // nullptr when none is selected.
  virtual ExecutionRows* SelectCableInstallationRows(const QString& studyId, int executionNumber) = 0;
  virtual ExecutionRows* SelectMultipleLayerRows(const QString& studyId, int executionNumber) = 0;

  // The 128-item cable record of the positioned study-cable and library rows.
  virtual QVariantList CopyStudyCableToVariant() = 0;
  virtual QVariantList CopyLibraryCableToVariant() = 0;
  // Items 0 to 15 of the duct-bank record from the positioned library row.
  virtual void CopyDuctbankToVariant(QVariantList& record) = 0;
  // Tells the study-cable table whether the design is three-core, for the
  // default it gives to an empty BONDING.
  virtual void SetDefaultBondingFlag(bool threeCore) = 0;
  // Tells the server's cable installation rows how a NULL load factor of the
  // cable read next reads: whether it is a primary cable, its section's own
  // load factors, and the network of its row.
  virtual void SetCableLoadFactorDefaults(bool primary, double sectionPrimLoad, double sectionSecLoad,
                                          const QString& networkId) = 0;

  // Window state the loader reads or sets.
  virtual bool IsPexalSystemSelected() const = 0;
  virtual bool IsWorkingOnSpecificDay() const = 0;
  virtual void SetDuctbankSelectorId(const QString& ductbankId) = 0;
};

}  // namespace velcor::execution
