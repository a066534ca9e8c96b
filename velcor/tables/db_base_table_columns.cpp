// Generic column access through the table's catalogue.
#include <stdexcept>

#include "velcor/tables/db_base_table.h"

namespace velcor::tables {

// Sorts a name into three cases: unknown to the catalogue throws, known but not kept by this
// backend gives nullptr, stored gives the entry. The pointer belongs to the catalogue and must not
// be deleted.
const Column* TDBBaseTable::StoredColumn(const QString& name) const {
  // A table without a catalogue takes the same path to the throw.
  const Column* column = catalogue_ ? catalogue_->Find(name) : nullptr;
  // A name outside the catalogue is a fault of the table class, not a
  // column that this backend happens not to store.
  if (!column) throw std::logic_error("no column " + name.toStdString() + " in the table's catalogue");
  return column->StoredIn(Backend().StoredIn()) ? column : nullptr;
}

QVariant TDBBaseTable::ReadColumn(const Column& column) const { return Backend().ReadColumn(column); }
void TDBBaseTable::WriteColumn(const Column& column, const QVariant& value) { Backend().WriteColumn(column, value); }

// An unstored column gives an invalid QVariant, which tells it apart from a stored zero; the typed
// getters below cannot do that.
QVariant TDBBaseTable::GetColumnValue(const QString& column) const {
  const Column* stored = StoredColumn(column);
  return stored ? ReadColumn(*stored) : QVariant();
}

void TDBBaseTable::SetColumnValue(const QString& column, const QVariant& value) {
  // A value for an unstored column is dropped without a sign to the caller; the typed setters do
  // the same.
  if (const Column* stored = StoredColumn(column)) WriteColumn(*stored, value);
}

QString TDBBaseTable::GetColumnString(const QString& name) const {
  const Column* column = StoredColumn(name);
  return column ? ReadColumn(*column).toString() : QString();
}

int TDBBaseTable::GetColumnInteger(const QString& name) const {
  const Column* column = StoredColumn(name);
  // A 0 is also the result of toInt for text that is no number, such as "abc".
  return column ? ReadColumn(*column).toInt() : 0;
}

qint64 TDBBaseTable::GetColumnInteger64(const QString& name) const {
  const Column* column = StoredColumn(name);
  // toLongLong keeps values beyond the int limit of 2147483647, for example 3000000000.
  return column ? ReadColumn(*column).toLongLong() : 0;
}

double TDBBaseTable::GetColumnFloat(const QString& name) const {
  const Column* column = StoredColumn(name);
  return column ? ReadColumn(*column).toDouble() : 0.0;
}

bool TDBBaseTable::GetColumnBoolean(const QString& name) const {
  const Column* column = StoredColumn(name);
  // Text converts to true unless it is empty, "0" or "false".
  return column ? ReadColumn(*column).toBool() : false;
}

void TDBBaseTable::SetColumnString(const QString& name, const QString& value) {
  if (const Column* column = StoredColumn(name)) WriteColumn(*column, value);
}

void TDBBaseTable::SetColumnInteger(const QString& name, int value) {
  if (const Column* column = StoredColumn(name)) WriteColumn(*column, value);
}

void TDBBaseTable::SetColumnInteger64(const QString& name, qint64 value) {
  if (const Column* column = StoredColumn(name)) WriteColumn(*column, value);
}

void TDBBaseTable::SetColumnFloat(const QString& name, double value) {
  if (const Column* column = StoredColumn(name)) WriteColumn(*column, value);
}

void TDBBaseTable::SetColumnBoolean(const QString& name, bool value) {
  if (const Column* column = StoredColumn(name)) WriteColumn(*column, value);
}

}  // namespace velcor::tables
