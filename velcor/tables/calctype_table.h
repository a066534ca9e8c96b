#pragma once
// CALCTYPE: one row per execution. In an xBase folder the row carries the
// execution's 45 cable slots side by side (CIRCUIT1 ... DUCTNO45); in the
// Access database only the key and the tag, the cables being in CABLES_INST.

#include "velcor/tables/column_catalogue.h"
#include "velcor/tables/dao_tagged_table.h"
#include "velcor/tables/execution_keyed_table.h"
#include "velcor/tables/oracle_table.h"

namespace velcor::tables {

inline constexpr int kCalctypeCableSlots = 45;

const TableCatalogue& CalctypeCatalogue();

class TDBBaseTableCalctype : public TDBExecutionKeyedTable {
 public:
  explicit TDBBaseTableCalctype(int kind) : TDBExecutionKeyedTable(kind, &CalctypeCatalogue()) {}

  // Makes the execution's row current; the xBase id is compared as given
  // (callers pad it), the SQL id without trailing blanks.
  virtual bool Locate(const QString& idStudy, int execuNo);

  // The execution's status flag and the copy of its load factors are the
  // server's: the local backends give empty text and do nothing.
  virtual QString QueryStatusFlag(const QString& /*idStudy*/, int /*execuNo*/) { return QString(); }
  virtual void CopyLoadFactors(TDBBaseTableCalctype* /*source*/, const QString& /*sourceStudy*/,
                               const QString& /*targetStudy*/, int /*sourceExecNo*/, int /*targetExecNo*/) {}

  bool GetTag() const { return GetColumnBoolean(QStringLiteral("TAG")); }
  void SetTag(bool v) { SetColumnBoolean(QStringLiteral("TAG"), v); }
  // A network section's row (server only): its one-letter status flag (a
  // longer text gives its first letter, an empty one leaves the column as it
  // is) and its own load factors, 0 or less (NULL reads 0) for none.
  QString GetStatusFlag() const { return GetColumnString(QStringLiteral("STATUSFLAG")); }
  void SetStatusFlag(const QString& v) { SetColumnString(QStringLiteral("STATUSFLAG"), v); }
  double GetPrimLoad() const { return GetColumnFloat(QStringLiteral("PRIMLOAD")); }
  void SetPrimLoad(double v) { SetColumnFloat(QStringLiteral("PRIMLOAD"), v); }
  double GetSecLoad() const { return GetColumnFloat(QStringLiteral("SECLOAD")); }
  void SetSecLoad(double v) { SetColumnFloat(QStringLiteral("SECLOAD"), v); }
  virtual void SetPrimLoadNull() {}
  virtual void SetSecLoadNull() {}
  // A column's label and the current row's value, as the synchronisation
  // report prints them ("%1" is the side); empty on the local backends.
  virtual QString DescribePrimLoad() const { return {}; }
  virtual QString DescribeSecLoad() const { return {}; }
  virtual QString DescribeStatusFlag() const { return {}; }
  // Cable slot n, 1 to 45 (xBase only).
  QString GetFeedid(int n) const { return GetColumnString("FEEDID", n); }
  void SetFeedid(int n, const QString& v) { SetColumnString("FEEDID", n, v); }
  int GetCircuit(int n) const { return GetColumnInteger("CIRCUIT", n); }
  void SetCircuit(int n, int v) { SetColumnInteger("CIRCUIT", n, v); }
  QString GetPhaseId(int n) const { return GetColumnString("PHASEID", n); }
  void SetPhaseId(int n, const QString& v) { SetColumnString("PHASEID", n, v); }
  QString GetIdCab(int n) const { return GetColumnString("IDCAB", n); }
  void SetIdCab(int n, const QString& v) { SetColumnString("IDCAB", n, v); }
  double GetXl(int n) const { return GetColumnFloat("XL", n); }
  void SetXl(int n, double v) { SetColumnFloat("XL", n, v); }
  double GetYl(int n) const { return GetColumnFloat("YL", n); }
  void SetYl(int n, double v) { SetColumnFloat("YL", n, v); }
  double GetAmpTemp(int n) const { return GetColumnFloat("AMPTEMP", n); }
  void SetAmpTemp(int n, double v) { SetColumnFloat("AMPTEMP", n, v); }
  double GetRefFrac(int n) const { return GetColumnFloat("REFFRAC", n); }
  void SetRefFrac(int n, double v) { SetColumnFloat("REFFRAC", n, v); }
  double GetLoadFac(int n) const { return GetColumnFloat("LOADFAC", n); }
  void SetLoadFac(int n, double v) { SetColumnFloat("LOADFAC", n, v); }
  QString GetLayout(int n) const { return GetColumnString("LAYOUT", n); }
  void SetLayout(int n, const QString& v) { SetColumnString("LAYOUT", n, v); }
  int GetDuctNo(int n) const { return GetColumnInteger("DUCTNO", n); }
  void SetDuctNo(int n, int v) { SetColumnInteger("DUCTNO", n, v); }
};

class TDBXBaseTableCalctype : public TDBXBaseTableOf<TDBBaseTableCalctype> {
 public:
  bool Locate(const QString& idStudy, int execuNo) override;
};

class TDBDAOTableCalctype : public TDBDAOTaggedTableOf<TDBBaseTableCalctype> {
 public:
  using TDBDAOTaggedTableOf::TDBDAOTaggedTableOf;
  bool Locate(const QString& idStudy, int execuNo) override;
};

// The server's row of an execution: the key, its status flag and its load
// factors. Its rows are appended and deleted by key.
class TDBOracleTableCalctype : public TDBOracleTableOf<TDBBaseTableCalctype> {
 public:
  using TDBOracleTableOf::TDBOracleTableOf;
  bool Locate(const QString& idStudy, int execuNo) override;
  // Empty when the execution has no row.
  QString QueryStatusFlag(const QString& idStudy, int execuNo) override;
  // The status flag and both load factors, NULL copied as NULL, into the
  // target's existing row; nothing without both rows.
  void CopyLoadFactors(TDBBaseTableCalctype* source, const QString& sourceStudy, const QString& targetStudy,
                       int sourceExecNo, int targetExecNo) override;
  void SetPrimLoadNull() override;
  void SetSecLoadNull() override;
  QString DescribePrimLoad() const override;
  QString DescribeSecLoad() const override;
  QString DescribeStatusFlag() const override;

 protected:
  void WriteColumn(const Column& column, const QVariant& value) override;
};

}  // namespace velcor::tables
