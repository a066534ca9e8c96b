#pragma once
// ALSSS: the user-supplied spacing values of the cable designs of an
// execution, one row per design keyed by study, execution and cable id, with
// the ten pairs ALS1/SS1 ... ALS10/SS10.

#include "velcor/tables/column_catalogue.h"
#include "velcor/tables/dao_table.h"
#include "velcor/tables/execution_keyed_table.h"
#include "velcor/tables/oracle_table.h"

namespace velcor::tables {

inline constexpr int kSpacingPairs = 10;

const TableCatalogue& AlsssCatalogue();

class TDBBaseTableAlsss : public TDBExecutionKeyedTable {
 public:
  explicit TDBBaseTableAlsss(int kind) : TDBExecutionKeyedTable(kind, &AlsssCatalogue()) {}

  virtual bool Locate(const QString& idStudy, int execuNo, const QString& idCab);

  // Replaces the target execution's rows by the source's on the server; the
  // local backends do nothing.
  virtual void CopyExecution(TDBBaseTableAlsss* /*source*/, const QString& /*sourceStudy*/,
                             const QString& /*targetStudy*/, int /*sourceExecNo*/, int /*targetExecNo*/) {}

  QString GetIdCab() const { return GetColumnString(QStringLiteral("IDCAB")); }
  void SetIdCab(const QString& v) { SetColumnString(QStringLiteral("IDCAB"), v); }
  bool GetTag() const { return GetColumnBoolean(QStringLiteral("TAG")); }
  void SetTag(bool v) { SetColumnBoolean(QStringLiteral("TAG"), v); }
  // Pair n, 1 to 10.
  double GetAls(int n) const { return GetColumnFloat("ALS", n); }
  void SetAls(int n, double v) { SetColumnFloat("ALS", n, v); }
  double GetSs(int n) const { return GetColumnFloat("SS", n); }
  void SetSs(int n, double v) { SetColumnFloat("SS", n, v); }
  // Pair n's label and the current row's value, as the synchronisation
  // report prints them ("%1" is the side); empty on the local backends.
  virtual QString DescribeAls(int /*n*/) const { return {}; }
  virtual QString DescribeSs(int /*n*/) const { return {}; }
};

class TDBXBaseTableAlsss : public TDBXBaseTableOf<TDBBaseTableAlsss> {
 public:
  bool Locate(const QString& idStudy, int execuNo, const QString& idCab) override;
};

class TDBDAOTableAlsss : public TDBDAOTableOf<TDBBaseTableAlsss> {
 public:
  using TDBDAOTableOf::TDBDAOTableOf;
  bool Locate(const QString& idStudy, int execuNo, const QString& idCab) override;
  // Removes every row of the execution whose key is set.
  void DeleteWhere() override { PrepareDeleteWhere({QStringLiteral("IDSTUDY"), QStringLiteral("EXECUNO")}); }
};

// The server's rows; TAG holds "T" or "F" as every other writer of the table does.
class TDBOracleTableAlsss : public TDBOracleTableOf<TDBBaseTableAlsss> {
 public:
  using TDBOracleTableOf::TDBOracleTableOf;
  // Every column but the key, TAG included.
  void Edit() override;
  bool Locate(const QString& idStudy, int execuNo, const QString& idCab) override;
  // The target execution's rows replaced by the source's as one transaction;
  // a source without rows leaves the target as it is.
  void CopyExecution(TDBBaseTableAlsss* source, const QString& sourceStudy, const QString& targetStudy,
                     int sourceExecNo, int targetExecNo) override;
  QString DescribeAls(int n) const override;
  QString DescribeSs(int n) const override;
};

}  // namespace velcor::tables
