#pragma once
// DAYWIN: the day portions of the loads (and heat sources): each names a
// load shape of SHAPEWIN and a scaling factor, in its order within the load.

#include "velcor/tables/column_catalogue.h"
#include "velcor/tables/dao_tagged_table.h"
#include "velcor/tables/db_base_table.h"
#include "velcor/tables/historical_twin.h"
#include "velcor/tables/oracle_table.h"

namespace velcor::tables {

const TableCatalogue& DayWinCatalogue();
const TableCatalogue& HistoricalDayWinCatalogue();

class TDBBaseTableDayWin : public TDBBaseTable {
 public:
  explicit TDBBaseTableDayWin(int kind) : TDBBaseTable(kind, &DayWinCatalogue()) {}

  virtual bool SelectAll() { return false; }
  // The portions of a load in their order.
  virtual bool SelectLoad(const QString& key);
  // Replaces the load's portions by the source's portions of the same key.
  virtual void CopyLoadRows(TDBBaseTableDayWin* /*source*/, const QString& /*keyLoad*/) {}
  // Removes every portion of a load (or heat source) before it is saved anew.
  virtual void RemoveLoadPortions(const QString& key);

  QString GetKeyLoad() const { return GetColumnString(QStringLiteral("KEYLOAD")); }
  void SetKeyLoad(const QString& v) { SetColumnString(QStringLiteral("KEYLOAD"), v); }
  QString GetKeyShape() const { return GetColumnString(QStringLiteral("KEYSHAPE")); }
  void SetKeyShape(const QString& v) { SetColumnString(QStringLiteral("KEYSHAPE"), v); }
  double GetSf() const { return GetColumnFloat(QStringLiteral("SF")); }
  void SetSf(double v) { SetColumnFloat(QStringLiteral("SF"), v); }
  // The position within the load, "0" first; the DBF field is named ORDER.
  QString GetOrderNo() const { return GetColumnString(OrderColumn()); }
  void SetOrderNo(const QString& v) { SetColumnString(OrderColumn(), v); }
  // Kept only by HISTORICAL_DAYWIN.
  int GetHistoricalDataFlag() const { return GetColumnInteger(QStringLiteral("HISTORICAL_DATA_FLAG")); }
  void SetHistoricalDataFlag(int v) { SetColumnInteger(QStringLiteral("HISTORICAL_DATA_FLAG"), v); }
  bool GetTag() const { return GetColumnBoolean(QStringLiteral("TAG")); }
  void SetTag(bool v) { SetColumnBoolean(QStringLiteral("TAG"), v); }

 protected:
  const TableCatalogue* CatalogueOfTable(const QString& name) const override;

 private:
  // The DBF field where the backend stores it, ORDER_NO elsewhere.
  QString OrderColumn() const {
    return Stores(QStringLiteral("ORDER")) ? QStringLiteral("ORDER") : QStringLiteral("ORDER_NO");
  }
};

class TDBXBaseTableDayWin : public TDBXBaseTableOf<TDBBaseTableDayWin> {
 public:
  // Seeks the key, as given, in the active order (DAYLOAD.NTX).
  bool SelectLoad(const QString& key) override { return Seek(key); }
  // Each portion is re-keyed "DELETE" and marked deleted; the key is sought
  // again after each, so portions apart in the file all go.
  void RemoveLoadPortions(const QString& key) override;
};

class TDBDAOTableDayWin : public TDBDAOTaggedTableOf<TDBBaseTableDayWin> {
 public:
  using TDBDAOTaggedTableOf::TDBDAOTaggedTableOf;
  bool SelectAll() override;
  bool SelectLoad(const QString& key) override;
  // Every portion of the load whose key is set: its tag, or the rows.
  void EditPartial() override { PreparePartialUpdate({QStringLiteral("TAG")}); }
  // Every flagged row of HISTORICAL_DAYWIN, whatever table the object serves.
  void DeleteWhere() override;
};

// Delete removes every portion of the load whose key is set.
class TDBOracleTableDayWin : public TDBOracleTableOf<TDBBaseTableDayWin> {
 public:
  using TDBOracleTableOf::TDBOracleTableOf;
  bool SelectAll() override;
  // One transaction: a source select or a write that fails keeps the old
  // portions.
  void CopyLoadRows(TDBBaseTableDayWin* source, const QString& keyLoad) override;
};

}  // namespace velcor::tables
