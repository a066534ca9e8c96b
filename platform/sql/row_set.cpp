/*
 * Copies a query's result into memory and moves a current row over it. Read fills the columns and
 * rows; after that the query is no longer needed. The typed readers all go through Value, which
 * checks the index and yields an invalid variant when no row is current, and leave the conversion
 * to the FieldAs functions.
 */
#include "platform/sql/row_set.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "platform/sql/field_value.h"
#include "platform/sql/sql_error.h"

namespace platform::sql {

RowSet::RowSet(QStringList columns, QList<Row> rows) : columns_(std::move(columns)), rows_(std::move(rows)) {}

RowSet RowSet::Read(QSqlQuery& query, bool leadingKey, const Converter& convert) {
  const QSqlRecord record = query.record();
  const int first = leadingKey ? 1 : 0;
  QStringList columns;
  for (int i = first; i < record.count(); ++i) columns << record.fieldName(i);
  QList<Row> rows;
  while (query.next()) {
    Row row;
    if (leadingKey) row.key = query.value(0).toLongLong();
    for (int i = first; i < record.count(); ++i) {
      // The converter gets the column number in the query: with a leading key the first field is
      // column 1, though its index in the row is 0.
      row.values << (convert ? convert(i, query.value(i)) : query.value(i));
    }
    rows << row;
  }
  return RowSet(columns, rows);
}

int RowSet::FieldIndex(const QString& name) const {
  for (int i = 0; i < FieldCount(); ++i)
    if (columns_[i].compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

int RowSet::RequireFieldIndex(const QString& name) const {
  const int index = FieldIndex(name);
  if (index < 0) throw SqlError(QStringLiteral("Field '%1' not found").arg(name));
  return index;
}

void RowSet::MoveBy(int n) {
  // Widened so that a large n cannot overflow the sum. With 3 rows and position 1, MoveBy(5) ends
  // at 3, past the end, and MoveBy(-5) at 0.
  long long target = static_cast<long long>(position_) + n;
  if (target < 0) target = 0;
  if (target > RecordCount()) target = RecordCount();
  position_ = static_cast<int>(target);
}

QVariant RowSet::Value(int index) const {
  // A wrong index throws even when there is no current row, so an empty result does not hide it.
  if (index < 0 || index >= FieldCount())
    throw SqlError(QStringLiteral("Field index %1 out of range").arg(index));
  if (!HasCurrent()) return {};
  return rows_.at(position_).values.value(index);
}

QString RowSet::AsString(int index) const { return FieldAsString(Value(index)); }
int RowSet::AsInteger(int index) const { return FieldAsInteger(Value(index)); }
qint64 RowSet::AsInteger64(int index) const { return FieldAsInteger64(Value(index)); }
double RowSet::AsFloat(int index) const { return FieldAsFloat(Value(index)); }
bool RowSet::AsBoolean(int index) const { return FieldAsBoolean(Value(index)); }

void RowSet::AppendRow(const Row& row) {
  rows_.append(row);
  position_ = RecordCount() - 1;
}

void RowSet::RemoveCurrent() {
  // The position stays, so the following row slides into it; after the last row is removed the set
  // is at its end.
  if (HasCurrent()) rows_.removeAt(position_);
}

}  // namespace platform::sql
