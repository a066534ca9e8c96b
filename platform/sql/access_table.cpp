#include "platform/sql/access_table.h"

#include <QSqlQuery>

#include "platform/sql/access_connection.h"
#include "platform/sql/access_statement.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/sql_names.h"

namespace platform::sql {

QString AccessTable::QuotedTableName() const { return QuotedName(openedTable_); }

void AccessTable::Open() {
  if (active_) return;
  const QString quoted = QuotedName(tableName_);
  QSqlQuery query(connection_->Database());
  RunAccessStatement(query, QStringLiteral("SELECT rowid, * FROM %1").arg(quoted), QVariantList{});
  rows_ = ReadAccessRows(query, true);
  openedTable_ = tableName_;
  active_ = true;
  state_ = State::Browse;
  changes_.clear();
}

void AccessTable::Close() {
  rows_ = RowSet();
  openedTable_.clear();
  active_ = false;
  state_ = State::Browse;
  changes_.clear();
}

void AccessTable::Refresh() {
  Close();
  Open();
}

void AccessTable::Install(RowSet rows) {
  Close();
  rows_ = std::move(rows);
  rows_.First();
  active_ = true;
}

void AccessTable::RequireEditable(const char* operation) const {
  if (!active_) throw SqlError(QStringLiteral("%1: the table is not open").arg(QLatin1String(operation)));
  if (openedTable_.isEmpty())
    throw SqlError(QStringLiteral("%1: the rows of a query cannot be changed").arg(QLatin1String(operation)));
}

void AccessTable::Append() {
  RequireEditable("Append");
  state_ = State::Insert;
  changes_.clear();
}

void AccessTable::Edit() {
  RequireEditable("Edit");
  if (!rows_.HasCurrent()) throw SqlError(QStringLiteral("Edit: there is no current row"));
  state_ = State::Edit;
  changes_.clear();
}

void AccessTable::SetField(const QString& name, const QVariant& value) { SetField(rows_.RequireFieldIndex(name), value); }

void AccessTable::SetField(int index, const QVariant& value) {
  if (state_ == State::Browse) throw SqlError(QStringLiteral("The table %1 is not in edit or insert mode").arg(tableName_));
  if (index < 0 || index >= rows_.FieldCount()) throw SqlError(QStringLiteral("Field index %1 out of range").arg(index));
  changes_[index] = value;
}

RowSet::Row AccessTable::ReadRow(qint64 key) const {
  QSqlQuery query(connection_->Database());
  RunAccessStatement(query, QStringLiteral("SELECT rowid, * FROM %1 WHERE rowid = ?").arg(QuotedTableName()),
                     QVariantList{key});
  const RowSet row = ReadAccessRows(query, true);
  if (row.RecordCount() != 1) throw SqlError(QStringLiteral("The written row of %1 cannot be read back").arg(openedTable_));
  return row.CurrentRow();
}

void AccessTable::Post() {
  if (state_ == State::Browse) return;
  QSqlQuery query(connection_->Database());
  QStringList names;
  QVariantList values;
  for (auto it = changes_.cbegin(); it != changes_.cend(); ++it) {
    names << QuotedName(rows_.FieldName(it.key()));
    values << it.value();
  }
  if (state_ == State::Insert) {
    QString statement = names.isEmpty()
                            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(QuotedTableName())
                            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(QuotedTableName(), names.join(u','),
                                       QStringList(names.size(), QStringLiteral("?")).join(u','));
    RunAccessStatement(query, statement, values);
    const qint64 key = query.lastInsertId().toLongLong();
    rows_.AppendRow(ReadRow(key));
  } else if (!names.isEmpty()) {
    const qint64 key = rows_.CurrentRow().key;
    QStringList assignments;
    for (const QString& name : names) assignments << name + QStringLiteral(" = ?");
    values << key;
    RunAccessStatement(query,
                       QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(QuotedTableName(), assignments.join(u',')),
                       values);
    rows_.ReplaceCurrent(ReadRow(key));
  }
  state_ = State::Browse;
  changes_.clear();
}

void AccessTable::Cancel() {
  state_ = State::Browse;
  changes_.clear();
}

void AccessTable::Delete() {
  RequireEditable("Delete");
  if (!rows_.HasCurrent()) throw SqlError(QStringLiteral("Delete: there is no current row"));
  QSqlQuery query(connection_->Database());
  RunAccessStatement(query, QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(QuotedTableName()),
                     QVariantList{rows_.CurrentRow().key});
  rows_.RemoveCurrent();
  state_ = State::Browse;
  changes_.clear();
}

}  // namespace platform::sql
