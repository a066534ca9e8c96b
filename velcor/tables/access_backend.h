/*
 * Declares the backend that lets a table object work on an Access database through the common
 * SqlBackend interface. It keeps no components of its own: each call reaches the table component
 * or the command bound to the table object, so these must be bound before use.
 */
#pragma once
// The Access backend: the table component's rows for reads, the shared
// command's text and parameters for statements and writes.

#include "velcor/tables/sql_backend.h"

namespace platform::sql {
// Only references to these types appear below, so declaring them is enough and users of this
// header need not include the components.
class AccessCommand;
class AccessTable;
}  // namespace platform::sql

namespace velcor::tables {

class AccessBackend : public SqlBackend {
 public:
  explicit AccessBackend(TDBBaseTable& table);

  void Append() override;
  void Delete() override;
  void Edit() override;
  void Open() override;
  void Post() override;

  void First() override;
  void Last() override;
  void MoveBy(int n) override;
  bool Eof() const override;
  bool Found() const override;
  int RecCount() const override;
  bool Active() const override;
  void Close() override;
  void Reopen() override;

  QString GetFieldAsString(const QString& name) const override;
  int GetFieldAsInteger(const QString& name) const override;
  double GetFieldAsFloat(const QString& name) const override;
  bool GetFieldAsBoolean(const QString& name) const override;
  void SetFieldAsString(const QString& name, const QString& text) override;
  void SetFieldAsInteger(const QString& name, int value) override;
  void SetFieldAsFloat(const QString& name, double value) override;
  void SetFieldAsBoolean(const QString& name, bool value) override;
  QString GetFieldAsStringByIndex(int index) const override;
  double GetFieldAsFloatByIndex(int index) const override;
  void SetFieldAsStringByIndex(int index, const QString& text) override;
  int FieldCount() const override;

  void SetTableName(const QString& name) override;
  QString GetTableName() const override;
  // Walks the rows from the first, so its cost grows with the table.
  bool Seek(const QString& key) override;
  void DeleteAll() override;

  void SetSQL(const QString& text) override;
  void AddSQL(const QString& text) override;
  // Runs the statement last built on any table object, not necessarily on this one.
  bool ExecSQL() override;
  // Deletes the present rows once the file has been read; false if it cannot be opened.
  bool ImportTextFile(const QString& file, int type, const QString& condition) override;
  void AddFieldIfMissing(const QString& table, const QString& field, int size, const QString& type) override;
  void SetDataPath(const QString& folder) override;

  // Adds the catalogue's newer columns to an older table, then opens it.
  void OpenWithAddedColumns() override;

  // A flag is true only for the text "T".
  QVariant ReadColumn(const Column& column) const override;

 protected:
  platform::sql::ParameterList& Parameters() const override;
  QString FlagTableName() const override;

 private:
  // The bound components; a missing one is a programming error.
  platform::sql::AccessTable& Ado() const;
  platform::sql::AccessCommand& Command() const;
};

}  // namespace velcor::tables
