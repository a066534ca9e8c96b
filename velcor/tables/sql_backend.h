#pragma once
// What the two SQL backends (the Access database and the server) share:
// bound statement parameters, the prepared row statements built from the
// table's catalogue (INSERT, whole and partial UPDATE, DELETE) and the flag
// reset. Each backend gives the parameter list its statements bind from.

#include <QtCore/QList>

#include "velcor/tables/column_catalogue.h"
#include "velcor/tables/table_backend.h"

namespace platform::sql {
class ParameterList;
}

namespace velcor::tables {

class SqlBackend : public TableBackend {
 public:
  using TableBackend::TableBackend;

  void BindSQLParameter(const QString& name, const QVariant& value) override;
  void ResetFlagColumn(const QString& column) override;

  // One parameter per column the INSERT writes, with its initial value.
  void DeclareParameters() override;
  void PrepareInsert() override;
  // The UPDATE of every column but the key, the tags and the columns only a
  // partial update writes.
  void PrepareUpdate() override;
  void PreparePartialUpdate(const QStringList& columns, const QStringList& whereColumns) override;
  void PrepareDeleteWhere(const QStringList& whereColumns) override;
  // After an UPDATE only the columns set since it was prepared are written;
  // the others keep their stored values.
  bool PostStatement() override;

  // SQL writes go to the statement being prepared; a column it does not
  // write (the tags of an UPDATE, everything but the key of a DELETE) is skipped.
  void WriteColumn(const Column& column, const QVariant& value) override;

 protected:
  // The parameters or bind variables of the statement being built.
  virtual platform::sql::ParameterList& Parameters() const = 0;
  // The table the flag reset updates.
  virtual QString FlagTableName() const = 0;
  // What an INSERT writes into a column nobody set: the Access rule is an
  // empty text, 0, 0.0 or "F".
  virtual QVariant InitialValue(const Column& column) const;
  // A column's name, and its bind variable's, in this backend's statements.
  const QString& Name(const Column& column) const { return column.NameIn(StoredIn()); }

 private:
  const TableCatalogue& RequireCatalogue() const;
  QList<Column> CatalogueColumns(const QStringList& names) const;
  QList<Column> RowColumns() const;
  void PrepareUpdateOf(const QString& head, const QList<Column>& set, const QList<Column>& where);

  // The UPDATE being prepared: the columns it may set and its condition.
  bool updatePending_ = false;
  QList<Column> pendingSet_;
  QList<Column> pendingWhere_;
};

}  // namespace velcor::tables
