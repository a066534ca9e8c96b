#pragma once
// HEATSRCLIB (HEATLIB.DBF in an xBase folder): the heat-source library, one
// row per external heat source keyed by HEATSRC_ID ("H" and a number). Its
// curve is a list of day portions in DAYWIN under the same key.

#include "velcor/tables/column_catalogue.h"
#include "velcor/tables/dao_tagged_table.h"
#include "velcor/tables/oracle_table.h"
#include "velcor/tables/writer_stamped_table.h"

namespace velcor::tables {

const TableCatalogue& HeatSourceCatalogue();

class TDBBaseTableHeatSource : public TDBWriterStampedTable {
 public:
  explicit TDBBaseTableHeatSource(int kind) : TDBWriterStampedTable(kind, &HeatSourceCatalogue()) {}

  virtual bool Locate(const QString& /*key*/) { return false; }
  virtual bool SelectAll() { return false; }
  // The server's copy of one heat source from the source's current row.
  virtual void KeyExists(TDBBaseTableHeatSource* /*source*/, const QString& /*key*/) {}

  QString GetHeatSrcId() const { return GetColumnString(QStringLiteral("HEATSRC_ID")); }
  void SetHeatSrcId(const QString& v) { SetColumnString(QStringLiteral("HEATSRC_ID"), v); }
  QString GetTitle() const { return GetColumnString(QStringLiteral("TITLE")); }
  void SetTitle(const QString& v) { SetColumnString(QStringLiteral("TITLE"), v); }
  bool GetTag() const { return GetColumnBoolean(QStringLiteral("TAG")); }
  void SetTag(bool v) { SetColumnBoolean(QStringLiteral("TAG"), v); }
  // What the shape values stand for: 0 temperature, 1 heat in W/m, 2 per unit.
  int GetHeorte() const { return GetColumnInteger(QStringLiteral("HEORTE")); }
  void SetHeorte(int v) { SetColumnInteger(QStringLiteral("HEORTE"), v); }
};

class TDBXBaseTableHeatSource : public TDBXBaseTableOf<TDBBaseTableHeatSource> {
 public:
  // Seeks the key, as given, in the active order (HSRCKEY.NTX).
  bool Locate(const QString& key) override { return Seek(key); }
};

class TDBDAOTableHeatSource : public TDBDAOTaggedTableOf<TDBBaseTableHeatSource> {
 public:
  using TDBDAOTaggedTableOf::TDBDAOTaggedTableOf;
  bool Locate(const QString& key) override;
  bool SelectAll() override;
  // The tag of one heat source.
  void EditPartial() override { PreparePartialUpdate({QStringLiteral("TAG")}); }
};

class TDBOracleTableHeatSource : public TDBOracleTableOf<TDBBaseTableHeatSource> {
 public:
  using TDBOracleTableOf::TDBOracleTableOf;
  // Stored and given keys both compared upper-cased.
  bool Locate(const QString& key) override;
  bool SelectAll() override;
  void KeyExists(TDBBaseTableHeatSource* source, const QString& key) override;
};

}  // namespace velcor::tables
