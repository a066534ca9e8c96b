#pragma once
// STUDYHED_DEFAULT and SPECDATA_DEFAULT: the default values of a new network
// section's execution for one case and installation type, general and
// cable-specific. Only the server database has them; the local engines leave
// their fields empty.

#include <QtCore/QStringList>

#include "velcor/tables/column_catalogue.h"
#include "velcor/tables/db_base_table.h"
#include "velcor/tables/oracle_table.h"

namespace velcor::tables {

const TableCatalogue& StudyHedDefaultCatalogue();
const TableCatalogue& SpecDataDefaultCatalogue();

// The row of one case and installation type, the keys bound as parameters.
class TDBBaseTableCaseDefaults : public TDBBaseTable {
 public:
  using TDBBaseTable::TDBBaseTable;
  // True when the row exists; it is then current.
  virtual bool SelectDefaults(int caseId, int installationType);
  void SetCaseId(int v) { SetColumnInteger(QStringLiteral("CASEID"), v); }
  void SetInstType(int v) { SetColumnInteger(QStringLiteral("INSTTYPE"), v); }
};

class TDBBaseTableStudyHedDefault : public TDBBaseTableCaseDefaults {
 public:
  explicit TDBBaseTableStudyHedDefault(int kind) : TDBBaseTableCaseDefaults(kind, &StudyHedDefaultCatalogue()) {}
  // TIMESTAMP of the first row the server gives (server seconds of the last
  // save); 0 without a row.
  virtual qint64 GetDefaultsTimeStamp() { return 0; }
};

class TDBBaseTableSpecDataDefault : public TDBBaseTableCaseDefaults {
 public:
  explicit TDBBaseTableSpecDataDefault(int kind) : TDBBaseTableCaseDefaults(kind, &SpecDataDefaultCatalogue()) {}
};

// "Y", or the false mark of the column.
QString ServerDefaultsFlag(const QString& column, bool value);
// The column read and bound as its stored text.
Column AsText(const Column& column);
QStringList NonKeyColumns(const TableCatalogue& catalogue);

// The server's defaults rows: Edit updates the row of the bound case and
// installation type, flags included; Delete does nothing, so no defaults row
// is removed through these objects. The server stores a true flag as "Y" and
// a false one as "N" (UPDUCTFLAG) or "F" (the others); only "Y" reads true.
template <class Abstract>
class TDBOracleTableCaseDefaultsOf : public TDBOracleTableOf<Abstract> {
 public:
  using TDBOracleTableOf<Abstract>::TDBOracleTableOf;
  void Delete() override { TDBBaseTable::Delete(); }
  void Edit() override { this->PreparePartialUpdate(NonKeyColumns(*this->Catalogue())); }

 protected:
  QVariant ReadColumn(const Column& column) const override {
    if (column.type != ColumnType::Flag) return TDBOracleTableOf<Abstract>::ReadColumn(column);
    return TDBOracleTableOf<Abstract>::ReadColumn(AsText(column)).toString() == QLatin1String("Y");
  }
  void WriteColumn(const Column& column, const QVariant& value) override {
    if (column.type != ColumnType::Flag) return TDBOracleTableOf<Abstract>::WriteColumn(column, value);
    TDBOracleTableOf<Abstract>::WriteColumn(AsText(column), ServerDefaultsFlag(column.name, value.toBool()));
  }
};

class TDBOracleTableStudyHedDefault : public TDBOracleTableCaseDefaultsOf<TDBBaseTableStudyHedDefault> {
 public:
  using TDBOracleTableCaseDefaultsOf::TDBOracleTableCaseDefaultsOf;
  qint64 GetDefaultsTimeStamp() override;
};

using TDBOracleTableSpecDataDefault = TDBOracleTableCaseDefaultsOf<TDBBaseTableSpecDataDefault>;

}  // namespace velcor::tables
