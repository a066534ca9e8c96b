#pragma once
// LOADWIN: the load library, one row per daily load curve keyed by KEYLOAD
// (its day portions are in DAYWIN).

#include "velcor/tables/column_catalogue.h"
#include "velcor/tables/dao_tagged_table.h"
#include "velcor/tables/writer_stamped_table.h"
#include "velcor/tables/historical_twin.h"
#include "velcor/tables/oracle_table.h"

namespace velcor::tables {

const TableCatalogue& LoadWinCatalogue();
// The same with HISTORICAL_DATA_FLAG: the loads taken from measured data.
const TableCatalogue& HistoricalLoadWinCatalogue();

class TDBBaseTableLoadWin : public TDBWriterStampedTable {
 public:
  explicit TDBBaseTableLoadWin(int kind) : TDBWriterStampedTable(kind, &LoadWinCatalogue()) {}

  virtual bool Locate(const QString& key);
  virtual bool SelectAll() { return false; }
  // The server's copy of one load from the source's current row: inserted
  // when the key is new, updated otherwise.
  virtual void KeyExists(TDBBaseTableLoadWin* /*source*/, const QString& /*key*/) {}

  QString GetKeyLoad() const { return GetColumnString(QStringLiteral("KEYLOAD")); }
  void SetKeyLoad(const QString& v) { SetColumnString(QStringLiteral("KEYLOAD"), v); }
  QString GetTitle() const { return GetColumnString(QStringLiteral("TITLE")); }
  void SetTitle(const QString& v) { SetColumnString(QStringLiteral("TITLE"), v); }
  QString GetOldKey() const { return GetColumnString(QStringLiteral("OLDKEY")); }
  void SetOldKey(const QString& v) { SetColumnString(QStringLiteral("OLDKEY"), v); }
  QString GetFname() const { return GetColumnString(QStringLiteral("FNAME")); }
  void SetFname(const QString& v) { SetColumnString(QStringLiteral("FNAME"), v); }
  QString GetStartDate() const { return GetColumnString(QStringLiteral("STARTDATE")); }
  void SetStartDate(const QString& v) { SetColumnString(QStringLiteral("STARTDATE"), v); }
  double GetBaseAmps() const { return GetColumnFloat(QStringLiteral("BASEAMPS")); }
  void SetBaseAmps(double v) { SetColumnFloat(QStringLiteral("BASEAMPS"), v); }
  // Kept only by HISTORICAL_LOADWIN, which the historical-load extraction
  // switches these objects to; LOADWIN itself reads 0 and takes no write.
  int GetHistoricalDataFlag() const { return GetColumnInteger(QStringLiteral("HISTORICAL_DATA_FLAG")); }
  void SetHistoricalDataFlag(int v) { SetColumnInteger(QStringLiteral("HISTORICAL_DATA_FLAG"), v); }
  bool GetTag() const { return GetColumnBoolean(QStringLiteral("TAG")); }
  void SetTag(bool v) { SetColumnBoolean(QStringLiteral("TAG"), v); }
  // The server's own columns.
  QString GetSysName() const { return GetColumnString(QStringLiteral("SYS_NAME")); }
  void SetSysName(const QString& v) { SetColumnString(QStringLiteral("SYS_NAME"), v); }
  QString GetNetName() const { return GetColumnString(QStringLiteral("NET_NAME")); }
  void SetNetName(const QString& v) { SetColumnString(QStringLiteral("NET_NAME"), v); }
  QString GetFeedName() const { return GetColumnString(QStringLiteral("FEED_NAME")); }
  void SetFeedName(const QString& v) { SetColumnString(QStringLiteral("FEED_NAME"), v); }
  // Key name and data n, 1 to 5.
  QString GetKeyName(int n) const { return GetColumnString(KeyColumn(n, "_NAME")); }
  void SetKeyName(int n, const QString& v) { SetColumnString(KeyColumn(n, "_NAME"), v); }
  QString GetKeyData(int n) const { return GetColumnString(KeyColumn(n, "_DATA")); }
  void SetKeyData(int n, const QString& v) { SetColumnString(KeyColumn(n, "_DATA"), v); }

 protected:
  const TableCatalogue* CatalogueOfTable(const QString& name) const override;

 private:
  static QString KeyColumn(int n, const char* suffix) {
    return QStringLiteral("KEY") + QString::number(n) + QLatin1String(suffix);
  }
};

class TDBXBaseTableLoadWin : public TDBXBaseTableOf<TDBBaseTableLoadWin> {
 public:
  // Seeks the key, as given, in the active order (LOADKEY.NTX).
  bool Locate(const QString& key) override { return Seek(key); }
};

class TDBDAOTableLoadWin : public TDBDAOTaggedTableOf<TDBBaseTableLoadWin> {
 public:
  using TDBDAOTaggedTableOf::TDBDAOTaggedTableOf;
  bool Locate(const QString& key) override;
  bool SelectAll() override;
  // The tag of one load.
  void EditPartial() override { PreparePartialUpdate({QStringLiteral("TAG")}); }
  // Every flagged row of HISTORICAL_LOADWIN, whatever table the object serves.
  void DeleteWhere() override;
};

// Statements name the table the object serves now, so the historical
// engine's objects work on the twin.
class TDBOracleTableLoadWin : public TDBOracleTableOf<TDBBaseTableLoadWin> {
 public:
  using TDBOracleTableOf::TDBOracleTableOf;
  bool Locate(const QString& key) override;
  bool SelectAll() override;
  void KeyExists(TDBBaseTableLoadWin* source, const QString& key) override;
};

}  // namespace velcor::tables
