// Generic column access through the table's catalogue.
#include <stdexcept>

#include "platform/sql/access_command.h"
#include "platform/sql/oracle_query.h"
#include "velcor/tables/db_base_table.h"

namespace velcor::tables {

unsigned TDBBaseTable::BackendOfKind() const {
  switch (Kind) {
    case XBaseKind: return InXBase;
    case AccessKind: return InAccess;
    case OracleKind: return InOracle;
    default: return 0;
  }
}

const Column* TDBBaseTable::StoredColumn(const QString& name) const {
  const Column* column = catalogue_ ? catalogue_->Find(name) : nullptr;
  // A name outside the catalogue is a fault of the table class, not a
  // column that this backend happens not to store.
  if (!column) throw std::logic_error("no column " + name.toStdString() + " in the table's catalogue");
  return column->StoredIn(BackendOfKind()) ? column : nullptr;
}

QVariant TDBBaseTable::ReadColumn(const Column& column) const {
  if (Kind == OracleKind) {
    // The server classes read the current row of their query's result.
    const platform::sql::RowSet& rows = OracleRows().Result();
    const int index = rows.FieldIndex(column.name);
    if (index < 0 || !rows.HasCurrent()) return {};
    switch (column.type) {
      case ColumnType::Integer: return rows.AsInteger(index);
      case ColumnType::Real: return rows.AsFloat(index);
      case ColumnType::Flag: return rows.AsString(index) == QLatin1String("T");
      default: return rows.AsString(index);
    }
  }
  if (Kind != XBaseKind && Kind != AccessKind) return {};
  switch (column.type) {
    case ColumnType::Text:
    case ColumnType::Memo: return GetFieldAsString(column.name);
    case ColumnType::Integer: return GetFieldAsInteger(column.name);
    case ColumnType::Real: return GetFieldAsFloat(column.name);
    case ColumnType::Flag:
      // Access keeps flags as "T"/"F": anything but "T" is False.
      if (Kind == AccessKind) return GetFieldAsString(column.name) == QLatin1String("T");
      return GetFieldAsBoolean(column.name);
  }
  return {};
}

void TDBBaseTable::WriteColumn(const Column& column, const QVariant& value) {
  if (Kind == XBaseKind) {
    switch (column.type) {
      case ColumnType::Text:
      case ColumnType::Memo: SetFieldAsString(column.name, value.toString()); break;
      case ColumnType::Integer: SetFieldAsInteger(column.name, value.toInt()); break;
      case ColumnType::Real: SetFieldAsFloat(column.name, value.toDouble()); break;
      case ColumnType::Flag: SetFieldAsBoolean(column.name, value.toBool()); break;
    }
    return;
  }
  if (Kind != AccessKind && Kind != OracleKind) return;
  // SQL writes go to the statement being prepared; a column it does not write
  // (the tag flags of an UPDATE, everything but the key of a DELETE) is skipped.
  platform::sql::ParameterList& parameters = Kind == AccessKind ? Command().Parameters() : OracleRows().Variables();
  if (!parameters.Contains(column.name)) return;
  if (column.type == ColumnType::Flag)
    parameters.Set(column.name, value.toBool() ? QStringLiteral("T") : QStringLiteral("F"));
  else
    parameters.Set(column.name, value);
}

QString TDBBaseTable::GetColumnString(const QString& name) const {
  const Column* column = StoredColumn(name);
  return column ? ReadColumn(*column).toString() : QString();
}

int TDBBaseTable::GetColumnInteger(const QString& name) const {
  const Column* column = StoredColumn(name);
  return column ? ReadColumn(*column).toInt() : 0;
}

double TDBBaseTable::GetColumnFloat(const QString& name) const {
  const Column* column = StoredColumn(name);
  return column ? ReadColumn(*column).toDouble() : 0.0;
}

bool TDBBaseTable::GetColumnBoolean(const QString& name) const {
  const Column* column = StoredColumn(name);
  return column ? ReadColumn(*column).toBool() : false;
}

void TDBBaseTable::SetColumnString(const QString& name, const QString& value) {
  if (const Column* column = StoredColumn(name)) WriteColumn(*column, value);
}

void TDBBaseTable::SetColumnInteger(const QString& name, int value) {
  if (const Column* column = StoredColumn(name)) WriteColumn(*column, value);
}

void TDBBaseTable::SetColumnFloat(const QString& name, double value) {
  if (const Column* column = StoredColumn(name)) WriteColumn(*column, value);
}

void TDBBaseTable::SetColumnBoolean(const QString& name, bool value) {
  if (const Column* column = StoredColumn(name)) WriteColumn(*column, value);
}

}  // namespace velcor::tables
