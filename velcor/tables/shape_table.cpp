#include "velcor/tables/shape_table.h"

#include "velcor/tables/execution_selects.h"
#include "velcor/tables/oracle_row_copy.h"

namespace velcor::tables {

namespace {

// SHAPEWIN and its historical twin, which adds the peak current after the
// title and the flag after the load factor.
std::vector<ColumnSpec> ShapeWinColumns(bool historical) {
  std::vector<ColumnSpec> columns = {TextColumn("KEYSHAPE", 10).Key(), TextColumn("TITLE", 60)};
  // Named on SHAPEWIN too, stored nowhere there.
  const unsigned twinOnly = historical ? InAll : 0u;
  columns.push_back(RealColumn("PEAKAMPS").Only(twinOnly));
  static const char* const kSteps[kShapeSteps][2] = {
      {"T0", "I0"},   {"T1", "I1"},   {"T2", "I2"},   {"T3", "I3"},   {"T4", "I4"},   {"T5", "I5"},
      {"T6", "I6"},   {"T7", "I7"},   {"T8", "I8"},   {"T9", "I9"},   {"T10", "I10"}, {"T11", "I11"},
      {"T12", "I12"}, {"T13", "I13"}, {"T14", "I14"}, {"T15", "I15"}, {"T16", "I16"}, {"T17", "I17"},
      {"T18", "I18"}, {"T19", "I19"}, {"T20", "I20"}, {"T21", "I21"}, {"T22", "I22"}, {"T23", "I23"}};
  for (const auto& [hours, factor] : kSteps) columns.insert(columns.end(), {RealColumn(hours), RealColumn(factor)});
  columns.insert(columns.end(), {IntegerColumn("SHAPETYPE"), RealColumn("LOADFACT")});
  columns.push_back(IntegerColumn("HISTORICAL_DATA_FLAG").Only(twinOnly));
  columns.insert(columns.end(), {
      FlagColumn("TAG"),
      TextColumn("LOCKEDBY", 15).Only(InXBase | InAccess),
      TextColumn("LOCKTSTAMP", 20).Only(InXBase | InAccess),
      TextColumn("USERID", 15).Only(InOracle),
      TextColumn("ALTERED_ON", 20).Only(InOracle),
  });
  return columns;
}

}  // namespace

const TableCatalogue& ShapeWinCatalogue() {
  static const TableCatalogue catalogue(QStringLiteral("SHAPEWIN"), ShapeWinColumns(false));
  return catalogue;
}

const TableCatalogue& HistoricalShapeWinCatalogue() {
  static const TableCatalogue catalogue(QStringLiteral("HISTORICAL_SHAPEWIN"), ShapeWinColumns(true));
  return catalogue;
}

const TableCatalogue* TDBBaseTableShapeWin::CatalogueOfTable(const QString& name) const {
  return TwinCatalogue(name, ShapeWinCatalogue(), HistoricalShapeWinCatalogue());
}

bool TDBBaseTableShapeWin::Locate(const QString&) { return false; }

bool TDBDAOTableShapeWin::Locate(const QString& key) {
  return SelectByKey(*this, Catalogue()->TableName(), QStringLiteral("KEYSHAPE"), key);
}

bool TDBDAOTableShapeWin::SelectAll() {
  SetSQL(QStringLiteral("Select * from ") + Catalogue()->TableName());
  return ExecSQLFindsRows();
}

double TDBDAOTableShapeWin::GetPeakAmps() const {
  return Stores(QStringLiteral("PEAKAMPS")) ? GetColumnFloat(QStringLiteral("PEAKAMPS")) : 1.0;
}

void TDBDAOTableShapeWin::DeleteWhere() {
  PrepareDeleteWhereIn(HistoricalShapeWinCatalogue(), {{QStringLiteral("HISTORICAL_DATA_FLAG"), 1}});
}

bool TDBOracleTableShapeWin::SelectAll() {
  SetSQL(QStringLiteral("Select * from ") + Catalogue()->TableName() + QStringLiteral(" ORDER BY TITLE"));
  return ExecSQLFindsRows();
}

void TDBOracleTableShapeWin::KeyExists(TDBBaseTableShapeWin* source, const QString& key) {
  if (!source) return;
  QStringList columns = {QStringLiteral("TITLE")};
  for (int n = 0; n < kShapeSteps; ++n) columns << StepColumn('T', n) << StepColumn('I', n);
  columns << QStringLiteral("SHAPETYPE") << QStringLiteral("LOADFACT") << QStringLiteral("USERID")
          << QStringLiteral("ALTERED_ON");
  CopyRowByKey(*this, *source, QStringLiteral("KEYSHAPE"), key, columns);
}

}  // namespace velcor::tables
