// Statement building and execution, text import and schema operations.
#include "velcor/tables/db_base_table.h"
#include "velcor/tables/sql_state.h"

namespace velcor::tables {

void TDBBaseTable::SetSQL(const QString& text) { Backend().SetSQL(text); }
void TDBBaseTable::AddSQL(const QString& text) { Backend().AddSQL(text); }
bool TDBBaseTable::ExecSQL() { return Backend().ExecSQL(); }

bool TDBBaseTable::ExecSQLFindsRows() {
  // The check comes first; after ExecSQL it would be too late to keep a statement from a backend
  // without SQL.
  Backend().Require(TableCapability::Sql, "a SELECT (ExecSQLFindsRows)");
  // The && keeps Eof from being asked after a failed statement. False thus means either a failure
  // or an empty result.
  return ExecSQL() && !Eof();
}

void TDBBaseTable::BindSQLParameter(const QString& name, const QVariant& value) {
  Backend().BindSQLParameter(name, value);
}

// The text is shared state, not kept per table: another table's statement may have replaced it, so
// read it straight after the failure.
QString TDBBaseTable::GetLastError() const { return SharedSqlState().LastSQLError; }
// These four switches act on the same shared state, so they reach other tables too. They do not
// count: one enable undoes several disables.
void TDBBaseTable::EnableErrorMessages() { SharedSqlState().ShowSQLErrors = true; }
void TDBBaseTable::DisableErrorMessages() { SharedSqlState().ShowSQLErrors = false; }
void TDBBaseTable::EnableReconnect() { SharedSqlState().ReconnectOnError = true; }
void TDBBaseTable::DisableReconnect() { SharedSqlState().ReconnectOnError = false; }

bool TDBBaseTable::ImportTextFile(const QString& file, int type, const QString& condition) {
  return Backend().ImportTextFile(file, type, condition);
}

void TDBBaseTable::AddFieldIfMissing(const QString& table, const QString& field, int size, const QString& type) {
  Backend().AddFieldIfMissing(table, field, size, type);
}

void TDBBaseTable::SetDataPath(const QString& folder) { Backend().SetDataPath(folder); }
void TDBBaseTable::ResetFlagColumn(const QString& column) { Backend().ResetFlagColumn(column); }

}  // namespace velcor::tables
