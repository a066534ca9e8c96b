#pragma once
// The server backend: statements and their bind variables on the table
// object's query, reads from the query's current row, commits on the session
// of its data set. The server table classes build on it.

#include "velcor/tables/sql_backend.h"

namespace platform::sql {
class OracleQuery;
}

namespace velcor::tables {

class OracleBackend : public SqlBackend {
 public:
  explicit OracleBackend(TDBBaseTable& table);

  void MoveBy(int n) override;
  bool Eof() const override;
  int RecCount() const override;
  bool Active() const override { return true; }
  void Close() override;
  void Commit() override;

  QString GetFieldAsStringByIndex(int index) const override;
  double GetFieldAsFloatByIndex(int index) const override;
  void SetTableName(const QString& name) override;
  // The name SetTableName stored, which the windows' own selects name.
  QString GetTableName() const override;
  // The database the table's session logs on to.
  QString GetDatabaseName() const override;

  void SetSQL(const QString& text) override;
  void AddSQL(const QString& text) override;
  // Reports failures through its answer and the last error; with the
  // reconnect switch on, a lost session is re-established and the statement
  // runs once more with the values it was built with.
  bool ExecSQL() override;

  QVariant ReadColumn(const Column& column) const override;

 protected:
  platform::sql::ParameterList& Parameters() const override;
  QString FlagTableName() const override;
  // NULL, but "F" for the TAG column.
  QVariant InitialValue(const Column& column) const override;

 private:
  // The bound query; a missing one is a programming error.
  platform::sql::OracleQuery& Query() const;
};

}  // namespace velcor::tables
