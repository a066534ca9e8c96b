#pragma once
// The rows of a result, read once, with a current row. Both databases hand their
// results over as a row set; field names match without regard to letter case.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class QSqlQuery;

namespace platform::sql {

class RowSet {
 public:
  struct Row {
    QList<QVariant> values;
    qint64 key = 0;  // the row's identity in its table, when it was read from one
  };

  RowSet() = default;
  RowSet(QStringList columns, QList<Row> rows);

  // Reads every row of an executed query. leadingKey: the first column holds the row
  // identity, not a field. convert: applied to each value (by its column in the query).
  using Converter = std::function<QVariant(int column, const QVariant& value)>;
  static RowSet Read(QSqlQuery& query, bool leadingKey = false, const Converter& convert = {});

  int FieldCount() const { return static_cast<int>(columns_.size()); }
  QString FieldName(int index) const { return columns_.value(index); }
  int FieldIndex(const QString& name) const;  // -1 when absent
  void UpperCaseFieldNames() { for (QString& name : columns_) name = name.toUpper(); }
  int RequireFieldIndex(const QString& name) const;  // throws SqlError naming the field

  int RecordCount() const { return static_cast<int>(rows_.size()); }
  int Position() const { return position_; }  // RecordCount() when past the end
  bool Eof() const { return position_ >= RecordCount(); }
  void First() { position_ = 0; }
  void Last() { position_ = RecordCount() == 0 ? 0 : RecordCount() - 1; }
  // Moves n rows (negative: back); stops at the first row, or just past the last one.
  void MoveBy(int n);

  // Fields of the current row; no current row reads as NULL.
  QVariant Value(int index) const;
  QVariant Value(const QString& name) const { return Value(RequireFieldIndex(name)); }
  QString AsString(int index) const;
  QString AsString(const QString& name) const { return AsString(RequireFieldIndex(name)); }
  int AsInteger(int index) const;
  int AsInteger(const QString& name) const { return AsInteger(RequireFieldIndex(name)); }
  qint64 AsInteger64(int index) const;
  qint64 AsInteger64(const QString& name) const { return AsInteger64(RequireFieldIndex(name)); }
  double AsFloat(int index) const;
  double AsFloat(const QString& name) const { return AsFloat(RequireFieldIndex(name)); }
  bool AsBoolean(int index) const;
  bool AsBoolean(const QString& name) const { return AsBoolean(RequireFieldIndex(name)); }

  // For an editable table over the rows.
  bool HasCurrent() const { return position_ >= 0 && position_ < RecordCount(); }
  const Row& CurrentRow() const { return rows_.at(position_); }
  void ReplaceCurrent(const Row& row) { rows_[position_] = row; }
  void AppendRow(const Row& row);  // becomes current
  void RemoveCurrent();            // the next row becomes current

 private:
  QStringList columns_;
  QList<Row> rows_;
  int position_ = 0;
};

}  // namespace platform::sql
