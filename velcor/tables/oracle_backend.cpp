/*
 * Runs a table object's statements on its Oracle query and turns the current row's fields into
 * variants. Callers set the text first, then bind, then execute, and read rows from the same query
 * afterwards. The last statement and last error go into a state shared by the table objects, so a
 * later statement overwrites them. Commits go through the data set's session and are skipped while
 * a copy holds them.
 */
#include "velcor/tables/oracle_backend.h"

#include <optional>
#include <thread>

#include "platform/sql/oracle_query.h"
#include "platform/sql/oracle_session.h"
#include "platform/sql/sql_error.h"
#include "platform/ui/message_service.h"
#include "velcor/tables/db_base_table.h"
#include "velcor/tables/lock_wait_undo.h"
#include "velcor/tables/oracle_sessions.h"
#include "velcor/tables/sql_state.h"

namespace velcor::tables {
namespace {

constexpr unsigned kOracleCapabilities =
    static_cast<unsigned>(TableCapability::Sql) | static_cast<unsigned>(TableCapability::PreparedStatements);

const QString kNotConnected = QStringLiteral("not connected to ORACLE... (Attempt to re-establish the connection)");

void ShowSqlError(const QString& text) {
  platform::ui::ShowMessageText(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok, text);
}

}  // namespace

OracleBackend::OracleBackend(TDBBaseTable& table)
    : SqlBackend(table, OracleKind, "Oracle", ComponentFamily::Oracle, InOracle, kOracleCapabilities) {}

// Throws when no query is bound, so the methods built on it need no null check of their own.
platform::sql::OracleQuery& OracleBackend::Query() const {
  if (!table_.OracleQuery) throw std::logic_error("the server table object has no query");
  return *table_.OracleQuery;
}

platform::sql::ParameterList& OracleBackend::Parameters() const { return Query().Variables(); }
QString OracleBackend::FlagTableName() const { return table_.OracleTableName; }

QVariant OracleBackend::InitialValue(const Column& column) const {
  // A new row's TAG starts as a definite "F"; other columns start as an invalid variant, which
  // stands for NULL.
  if (column.name.compare(QLatin1String("TAG"), Qt::CaseInsensitive) == 0) return QStringLiteral("F");
  return {};
}

void OracleBackend::MoveBy(int n) {
  // Moves forwards only: an n of 0 or less leaves the row where it is.
  for (int i = 0; i < n; ++i) Query().Next();
}

bool OracleBackend::Eof() const { return Query().Eof(); }
// What the last statement processed, while the session that ran it lasts.
int OracleBackend::RecCount() const { return Query().Session().Connected() ? Query().RowsProcessed() : 0; }

void OracleBackend::Close() {
  if (table_.OracleDataSet) table_.OracleDataSet->Close();
}

void OracleBackend::Commit() {
  // While commits are held this does nothing and reports nothing; whoever holds them has to
  // commit.
  if (table_.OracleDataSet && !CommitsHeld()) SessionToCommit(table_.OracleDataSet->Session()).Commit();
}

QString OracleBackend::GetFieldAsStringByIndex(int index) const { return Query().Result().AsString(index); }
double OracleBackend::GetFieldAsFloatByIndex(int index) const { return Query().Result().AsFloat(index); }
void OracleBackend::SetTableName(const QString& name) { table_.OracleTableName = name; }
QString OracleBackend::GetTableName() const { return table_.OracleTableName; }
QString OracleBackend::GetDatabaseName() const {
  // Answers empty text without a query, where Query() would throw.
  return table_.OracleQuery ? table_.OracleQuery->Session().LogonDatabase() : QString();
}

void OracleBackend::SetSQL(const QString& text) {
  platform::sql::OracleQuery& query = Query();
  query.ClearSQL();
  // Variables of the previous statement go too, so values must be bound after SetSQL, not before.
  query.DeleteVariables();
  query.AddSQL(text);
  SharedSqlState().LastSQLText = text;
}

void OracleBackend::AddSQL(const QString& text) {
  Query().AddSQL(text);
  // Joined without a separator, so an added piece needs its own leading blank to read properly in
  // the error box.
  SharedSqlState().LastSQLText += text;
}

bool OracleBackend::ExecSQL() {
  SqlState& state = SharedSqlState();
  platform::sql::OracleQuery& query = Query();
  platform::sql::OracleSession& session = OracleMainSession() ? *OracleMainSession() : query.Session();
  using platform::sql::ConnectionCheck;
  // A quiet caller's connection is tested before the statement is tried; with errors shown, a lost
  // connection comes to light when Execute fails.
  if (!state.ShowSQLErrors && session.CheckConnection(false) != ConnectionCheck::Works) {
    state.LastSQLError = kNotConnected;
    return false;
  }
  // Kept for a retry after reconnection: the statement runs again with the
  // values it was built with.
  const QStringList lines = query.SQL();
  // Text and variables are copies, because the retry clears the query before filling it again.
  const platform::sql::ParameterList variables = query.Variables();
  std::optional<platform::sql::SqlError> error;
  const auto execute = [&] {
    try {
      query.Execute();
      state.LastSQLError.clear();
      return true;
    } catch (const platform::sql::SqlError& e) {
      // A failed retry replaces the first error, so the text reported is that of the latest run.
      error = e;
      return false;
    }
  };
  if (execute()) return true;
  // A statement that fails on a working session is not repeated, since running it again would not
  // mend it.
  if (state.ReconnectOnError && session.CheckConnection(false) != ConnectionCheck::Works) {
    for (int attempt = 0; attempt < state.ReconnectTries; ++attempt) {
      // No pause before the first attempt: with 3 tries there are at most 2 pauses.
      if (attempt > 0) std::this_thread::sleep_for(state.ReconnectPause);
      if (session.CheckConnection(true) != ConnectionCheck::Reestablished) continue;
      query.ClearSQL();
      for (const QString& line : lines) query.AddSQL(line);
      query.Variables() = variables;
      if (execute()) return true;
      // Only one retry after reconnecting; a second failure is reported like any other.
      break;
    }
  }
  // A quiet caller handles the failure itself: its statement alone is undone.
  const QString text = state.ShowSQLErrors ? UndoWorkOnLockWait(*error, query.Session()) : error->Message();
  // Two boxes follow each other: the error, then the statement that caused it.
  if (state.ShowSQLErrors) {
    ShowSqlError(text);
    ShowSqlError(state.LastSQLText);
  }
  state.LastSQLError = text;
  return false;
}

QVariant OracleBackend::ReadColumn(const Column& column) const {
  const platform::sql::RowSet& rows = Query().Result();
  const int index = rows.FieldIndex(Name(column));
  // A column missing from the result and a result without a current row both read as an invalid
  // variant.
  if (index < 0 || !rows.HasCurrent()) return {};
  switch (column.type) {
    // Columns marked wide are read as 64 bits, so large values are not cut to an int.
    case ColumnType::Integer: return column.wide ? QVariant(rows.AsInteger64(index)) : QVariant(rows.AsInteger(index));
    case ColumnType::Real: return rows.AsFloat(index);
    // Only an exact "T" is true; "F", "t" and empty text are false.
    case ColumnType::Flag: return rows.AsString(index) == QLatin1String("T");
    default: return rows.AsString(index);
  }
}

}  // namespace velcor::tables
