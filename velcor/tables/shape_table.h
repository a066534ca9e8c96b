#pragma once
// SHAPEWIN: the load shapes, 24-hour step curves of up to 24 steps (Tn the
// duration in hours, In the value, n from 0), keyed by KEYSHAPE.

#include "velcor/tables/column_catalogue.h"
#include "velcor/tables/dao_tagged_table.h"
#include "velcor/tables/writer_stamped_table.h"
#include "velcor/tables/historical_twin.h"
#include "velcor/tables/oracle_table.h"

namespace velcor::tables {

inline constexpr int kShapeSteps = 24;

const TableCatalogue& ShapeWinCatalogue();
// The same with PEAKAMPS and HISTORICAL_DATA_FLAG: shapes of measured loads.
const TableCatalogue& HistoricalShapeWinCatalogue();

class TDBBaseTableShapeWin : public TDBWriterStampedTable {
 public:
  explicit TDBBaseTableShapeWin(int kind) : TDBWriterStampedTable(kind, &ShapeWinCatalogue()) {}

  virtual bool Locate(const QString& key);
  virtual bool SelectAll() { return false; }
  // The server's copy of one shape from the source's current row.
  virtual void KeyExists(TDBBaseTableShapeWin* /*source*/, const QString& /*key*/) {}

  QString GetKeyShape() const { return GetColumnString(QStringLiteral("KEYSHAPE")); }
  void SetKeyShape(const QString& v) { SetColumnString(QStringLiteral("KEYSHAPE"), v); }
  QString GetTitle() const { return GetColumnString(QStringLiteral("TITLE")); }
  void SetTitle(const QString& v) { SetColumnString(QStringLiteral("TITLE"), v); }
  // The current a value of 1 stands for: kept only by the historical shape
  // table; SHAPEWIN answers 1.0 in Access and 0.0 in xBase.
  virtual double GetPeakAmps() const { return 0.0; }
  void SetPeakAmps(double v) { SetColumnFloat(QStringLiteral("PEAKAMPS"), v); }
  // Step n, 0 to 23.
  double GetT(int n) const { return GetColumnFloat(StepColumn('T', n)); }
  void SetT(int n, double v) { SetColumnFloat(StepColumn('T', n), v); }
  double GetI(int n) const { return GetColumnFloat(StepColumn('I', n)); }
  void SetI(int n, double v) { SetColumnFloat(StepColumn('I', n), v); }
  // The text as typed, into the xBase field (the other backends take numbers).
  virtual void SetTAsString(int, const QString&) {}
  virtual void SetIAsString(int, const QString&) {}
  int GetShapeType() const { return GetColumnInteger(QStringLiteral("SHAPETYPE")); }
  void SetShapeType(int v) { SetColumnInteger(QStringLiteral("SHAPETYPE"), v); }
  int GetHistoricalDataFlag() const { return GetColumnInteger(QStringLiteral("HISTORICAL_DATA_FLAG")); }
  void SetHistoricalDataFlag(int v) { SetColumnInteger(QStringLiteral("HISTORICAL_DATA_FLAG"), v); }
  bool GetTag() const { return GetColumnBoolean(QStringLiteral("TAG")); }
  void SetTag(bool v) { SetColumnBoolean(QStringLiteral("TAG"), v); }
  double GetLoadFact() const { return GetColumnFloat(QStringLiteral("LOADFACT")); }
  void SetLoadFact(double v) { SetColumnFloat(QStringLiteral("LOADFACT"), v); }

 protected:
  const TableCatalogue* CatalogueOfTable(const QString& name) const override;
  static QString StepColumn(char letter, int n) { return QLatin1Char(letter) + QString::number(n); }
};

class TDBXBaseTableShapeWin : public TDBXBaseTableOf<TDBBaseTableShapeWin> {
 public:
  // Seeks the key, as given, in the active order (SHAPEKEY.NTX).
  bool Locate(const QString& key) override { return Seek(key); }
  void SetTAsString(int n, const QString& text) override { SetFieldAsString(StepColumn('T', n), text); }
  void SetIAsString(int n, const QString& text) override { SetFieldAsString(StepColumn('I', n), text); }
};

class TDBDAOTableShapeWin : public TDBDAOTaggedTableOf<TDBBaseTableShapeWin> {
 public:
  using TDBDAOTaggedTableOf::TDBDAOTaggedTableOf;
  bool Locate(const QString& key) override;
  bool SelectAll() override;
  // 1.0 on SHAPEWIN, whose values are per unit already.
  double GetPeakAmps() const override;
  // The tag of every shape of the title set.
  void EditPartial() override { PreparePartialUpdate({QStringLiteral("TAG")}, {QStringLiteral("TITLE")}); }
  // Every flagged row of HISTORICAL_SHAPEWIN, whatever table the object serves.
  void DeleteWhere() override;
};

// Locate stays the stub: the server's windows select shapes themselves.
class TDBOracleTableShapeWin : public TDBOracleTableOf<TDBBaseTableShapeWin> {
 public:
  using TDBOracleTableOf::TDBOracleTableOf;
  bool SelectAll() override;
  void KeyExists(TDBBaseTableShapeWin* source, const QString& key) override;
};

}  // namespace velcor::tables
