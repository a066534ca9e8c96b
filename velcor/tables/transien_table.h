#pragma once
// TRANSIEN: the transient-analysis data of an execution, one row keyed by
// study and execution: the selected option and its values, and the load and
// scaling factor of each of the 45 cable slots.

#include "velcor/tables/column_catalogue.h"
#include "velcor/tables/dao_tagged_table.h"
#include "velcor/tables/execution_keyed_table.h"

namespace platform::sql {
class OracleQuery;
}

namespace velcor::tables {

inline constexpr int kTransienLoadSlots = 45;

const TableCatalogue& TransienCatalogue();

class TDBBaseTableTransien : public TDBExecutionKeyedTable {
 public:
  explicit TDBBaseTableTransien(int kind) : TDBExecutionKeyedTable(kind, &TransienCatalogue()) {}

  virtual bool Locate(const QString& idStudy, int execuNo);
  // The execution's row names the load, exactly as stored, in a slot before
  // the first empty one (Access only).
  virtual bool ExecutionUsesLoad(const QString& idStudy, int execuNo, const QString& idLoad);

  bool GetTag() const { return GetColumnBoolean(QStringLiteral("TAG")); }
  void SetTag(bool v) { SetColumnBoolean(QStringLiteral("TAG"), v); }
  int GetTransElct() const { return GetColumnInteger(QStringLiteral("TRANSELCT")); }
  void SetTransElct(int v) { SetColumnInteger(QStringLiteral("TRANSELCT"), v); }
  int GetTemp() const { return GetColumnInteger(QStringLiteral("TEMP")); }
  void SetTemp(int v) { SetColumnInteger(QStringLiteral("TEMP"), v); }
  double GetTimeReq() const { return GetColumnFloat(QStringLiteral("TIMEREQ")); }
  void SetTimeReq(double v) { SetColumnFloat(QStringLiteral("TIMEREQ"), v); }
  double GetLcurv() const { return GetColumnFloat(QStringLiteral("LCURV")); }
  void SetLcurv(double v) { SetColumnFloat(QStringLiteral("LCURV"), v); }
  double GetSrch1() const { return GetColumnFloat(QStringLiteral("SRCH1")); }
  void SetSrch1(double v) { SetColumnFloat(QStringLiteral("SRCH1"), v); }
  double GetSrch2() const { return GetColumnFloat(QStringLiteral("SRCH2")); }
  void SetSrch2(double v) { SetColumnFloat(QStringLiteral("SRCH2"), v); }
  double GetRangt1() const { return GetColumnFloat(QStringLiteral("RANGT1")); }
  void SetRangt1(double v) { SetColumnFloat(QStringLiteral("RANGT1"), v); }
  double GetRangt2() const { return GetColumnFloat(QStringLiteral("RANGT2")); }
  void SetRangt2(double v) { SetColumnFloat(QStringLiteral("RANGT2"), v); }
  double GetScale1() const { return GetColumnFloat(QStringLiteral("SCALE1")); }
  void SetScale1(double v) { SetColumnFloat(QStringLiteral("SCALE1"), v); }
  double GetScale2() const { return GetColumnFloat(QStringLiteral("SCALE2")); }
  void SetScale2(double v) { SetColumnFloat(QStringLiteral("SCALE2"), v); }
  double GetRessc1() const { return GetColumnFloat(QStringLiteral("RESSC1")); }
  void SetRessc1(double v) { SetColumnFloat(QStringLiteral("RESSC1"), v); }
  double GetRest1() const { return GetColumnFloat(QStringLiteral("REST1")); }
  void SetRest1(double v) { SetColumnFloat(QStringLiteral("REST1"), v); }
  int GetComtyp() const { return GetColumnInteger(QStringLiteral("COMTYP")); }
  void SetComtyp(int v) { SetColumnInteger(QStringLiteral("COMTYP"), v); }
  int GetSolvTypOp1() const { return GetColumnInteger(QStringLiteral("SOLVTYPOP1")); }
  void SetSolvTypOp1(int v) { SetColumnInteger(QStringLiteral("SOLVTYPOP1"), v); }
  QString GetParticData() const { return GetColumnString(QStringLiteral("PARTICDATA")); }
  void SetParticData(const QString& v) { SetColumnString(QStringLiteral("PARTICDATA"), v); }
  QString GetScFactData() const { return GetColumnString(QStringLiteral("SCFACTDATA")); }
  void SetScFactData(const QString& v) { SetColumnString(QStringLiteral("SCFACTDATA"), v); }
  QString GetDesTemData() const { return GetColumnString(QStringLiteral("DESTEMDATA")); }
  void SetDesTemData(const QString& v) { SetColumnString(QStringLiteral("DESTEMDATA"), v); }
  // Load slot n, 1 to 45.
  QString GetIdLoad(int n) const { return GetColumnString("IDLOAD", n); }
  void SetIdLoad(int n, const QString& v) { SetColumnString("IDLOAD", n, v); }
  double GetFact(int n) const { return GetColumnFloat("FACT", n); }
  void SetFact(int n, double v) { SetColumnFloat("FACT", n, v); }
  int GetTog(int n) const { return GetColumnInteger("TOG", n); }
  void SetTog(int n, int v) { SetColumnInteger("TOG", n, v); }
};

class TDBXBaseTableTransien : public TDBXBaseTableOf<TDBBaseTableTransien> {
 public:
  bool Locate(const QString& idStudy, int execuNo) override;
};

class TDBDAOTableTransien : public TDBDAOTaggedTableOf<TDBBaseTableTransien> {
 public:
  using TDBDAOTaggedTableOf::TDBDAOTaggedTableOf;
  bool Locate(const QString& idStudy, int execuNo) override;
  bool ExecutionUsesLoad(const QString& idStudy, int execuNo, const QString& idLoad) override;
  // Writes only the 45 slot integers of the execution whose key is set.
  void EditPartial() override;
};

// Read only on the server: network sections take their transient options
// per analysis request, so Append, Edit, Delete and Post prepare nothing
// (Post answers True). Only the option values are carried; the solve type,
// the lists and the load slots read as empty or 0 whatever the row holds.
class TDBOracleTableTransien : public TDBBaseTableTransien {
 public:
  TDBOracleTableTransien(platform::sql::OracleQuery* dataSet, platform::sql::OracleQuery* query);

 protected:
  QVariant ReadColumn(const Column& column) const override;
  void WriteColumn(const Column& column, const QVariant& value) override;

 private:
  static bool Carried(const Column& column);
};

}  // namespace velcor::tables
