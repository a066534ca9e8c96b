#pragma once
// The rows of one Access table, opened by the table's name, or the rows of a query
// installed in their place. The current row can be edited, deleted and new rows
// appended; Post writes only the fields that were set since Append or Edit.

#include <QMap>
#include <QString>
#include <QVariant>

#include "platform/sql/row_set.h"

namespace platform::sql {

class AccessConnection;

class AccessTable {
 public:
  enum class State { Browse, Edit, Insert };

  explicit AccessTable(AccessConnection& connection) : connection_(&connection) {}

  AccessConnection& Connection() const { return *connection_; }
  void SetTableName(const QString& name) { tableName_ = name; }
  QString TableName() const { return tableName_; }

  // Reads every row of the table; the first becomes current. Throws SqlError for a
  // name that is not a plain table name or a table the database does not have.
  void Open();
  void Close();
  bool Active() const { return active_; }
  // Reads the rows again (after other writers), from the first.
  void Refresh();
  // Shows the rows of a query instead of the table's; they cannot be changed.
  void Install(RowSet rows);

  // Navigation and reading of the current row.
  RowSet& Rows() { return rows_; }
  const RowSet& Rows() const { return rows_; }

  State CurrentState() const { return state_; }
  void Append();  // a new row, written by Post
  void Edit();    // the current row, written by Post
  void SetField(const QString& name, const QVariant& value);
  void SetField(int index, const QVariant& value);
  void Post();    // throws SqlError; the written row is current afterwards
  void Cancel();
  void Delete();  // the current row; the next row becomes current

 private:
  void RequireEditable(const char* operation) const;
  RowSet::Row ReadRow(qint64 key) const;
  QString QuotedTableName() const;

  AccessConnection* connection_;
  QString tableName_;
  QString openedTable_;  // the table the rows came from; empty for a query's rows
  RowSet rows_;
  bool active_ = false;
  State state_ = State::Browse;
  QMap<int, QVariant> changes_;  // field index -> value set since Append or Edit
};

}  // namespace platform::sql
