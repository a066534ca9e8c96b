/*
 * Gives the historical tables their common Oracle statement handling, as a template over each
 * table's abstract class. A query goes through Select, which has Prepare set the text and declare
 * the variables, binds the values and calls Run; the rows are then read with ColumnValue. A write
 * declares one variable per column, fills them with BindColumn and ends in PostAndCommit. Run is
 * where SQL errors are caught, and it leaves them in the shared SQL state.
 */
#include "velcor/historical/historical_table.h"

#include "platform/sql/oracle_query.h"
#include "platform/sql/oracle_session.h"
#include "platform/sql/parameter_list.h"
#include "platform/sql/sql_error.h"
#include "platform/ui/message_service.h"
#include "velcor/historical/historical_load_tables.h"
#include "velcor/historical/historical_result_tables.h"
#include "velcor/tables/lock_wait_undo.h"
#include "velcor/tables/oracle_sessions.h"
#include "velcor/tables/sql_state.h"

namespace velcor::historical {
namespace {

platform::sql::ParameterType ParameterOf(HistoricalColumnType type) {
  using platform::sql::ParameterType;
  // Without a default case the compiler can warn when a new column type is not handled. Text
  // leaves the switch and shares the final return.
  switch (type) {
    case HistoricalColumnType::Integer: return ParameterType::Integer;
    case HistoricalColumnType::Real: return ParameterType::Float;
    case HistoricalColumnType::Date: return ParameterType::DateTime;
    case HistoricalColumnType::Character: return ParameterType::Character;
    case HistoricalColumnType::Text: break;
  }
  return ParameterType::Text;
}

void ShowSqlError(const QString& text) {
  platform::ui::ShowMessageText(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok, text);
}

}  // namespace

template <class Abstract>
QVariant THistoricalOracleTableOf<Abstract>::ColumnValue(const char* name) const {
  const platform::sql::RowSet& rows = this->OracleQuery->Result();
  const int index = rows.FieldIndex(QString::fromLatin1(name));
  // An unknown column or a result without a current row gives an invalid QVariant, which converts
  // to 0 or an empty string.
  if (index < 0 || !rows.HasCurrent()) return {};
  return rows.Value(index);
}

template <class Abstract>
void THistoricalOracleTableOf<Abstract>::BindColumn(const char* name, const QVariant& value) {
  this->OracleQuery->SetVariable(QString::fromLatin1(name), value);
}

template <class Abstract>
void THistoricalOracleTableOf<Abstract>::DeclareColumnVariables() {
  // One query object serves statement after statement, so variables left from the previous one
  // have to go before the columns are declared.
  this->OracleQuery->DeleteVariables();
  for (const HistoricalColumn& column : columns_.columns)
    this->OracleQuery->DeclareVariable(QString::fromLatin1(column.name), ParameterOf(column.type));
}

template <class Abstract>
void THistoricalOracleTableOf<Abstract>::Prepare(const QStringList& lines,
                                                 const QList<QPair<QString, HistoricalColumnType>>& variables) {
  platform::sql::OracleQuery& query = *this->OracleQuery;
  query.ClearSQL();
  query.DeleteVariables();
  for (const QString& line : lines) query.AddSQL(line);
  for (const auto& [name, type] : variables) query.DeclareVariable(name, ParameterOf(type));
  // Recorded before execution, so the text is at hand also when the statement fails.
  tables::SharedSqlState().LastSQLText = query.Text();
}

template <class Abstract>
bool THistoricalOracleTableOf<Abstract>::Run() {
  tables::SqlState& state = tables::SharedSqlState();
  try {
    this->OracleQuery->Execute();
    state.LastSQLError.clear();
    return true;
  } catch (const platform::sql::SqlError& error) {
    // A quiet caller handles the failure itself: its statement alone is undone.
    state.LastSQLError =
        state.ShowSQLErrors ? tables::UndoWorkOnLockWait(error, this->OracleQuery->Session()) : error.Message();
    // Two messages follow each other, first the error and then the statement that caused it.
    if (state.ShowSQLErrors) {
      ShowSqlError(state.LastSQLError);
      ShowSqlError(this->OracleQuery->Text());
    }
    return false;
  }
}

// While commits are held, as FileTransaction does during an import, the row stays uncommitted and
// the holder decides. A failed statement returns false before any commit.
template <class Abstract>
bool THistoricalOracleTableOf<Abstract>::PostAndCommit() {
  if (!Run()) return false;
  if (!tables::CommitsHeld()) this->OracleDataSet->Session().Commit();
  return true;
}

// True only when at least one row was found, with the query on the first, so callers can loop from
// there at once. No rows and a failed statement both give false; LastSQLError tells them apart,
// since Run clears it on success.
template <class Abstract>
bool THistoricalOracleTableOf<Abstract>::Select(const QStringList& lines, const HistoricalBindings& bindings) {
  QList<QPair<QString, HistoricalColumnType>> variables;
  for (const HistoricalBinding& binding : bindings) variables.append({binding.name, binding.type});
  Prepare(lines, variables);
  for (const HistoricalBinding& binding : bindings) this->OracleQuery->SetVariable(binding.name, binding.value);
  return Run() && !this->OracleQuery->Eof();
}

// The member bodies stand in this source file, so each table class needs its instantiation here; a
// class left out would compile elsewhere but fail to link.
template class THistoricalOracleTableOf<TDBBaseTablePexalHistoricalLoadData>;
template class THistoricalOracleTableOf<TDBBaseTablePexalHistoricalLoadInfo>;
template class THistoricalOracleTableOf<TDBBaseTablePexalLastSimulationInfo>;
template class THistoricalOracleTableOf<TDBBaseTablePexalResultsPerLoadsPerCablesPerDay>;
template class THistoricalOracleTableOf<TDBBaseTablePexalResultsPerLoadsPerCablesPerYear>;
template class THistoricalOracleTableOf<TDBBaseTablePexalFinalResultsPerLoadsPerCables>;
template class THistoricalOracleTableOf<TDBBaseTablePexalInitialRunDataPerLoadsPerCablesPerDay>;
template class THistoricalOracleTableOf<TDBBaseTablePexal24hrResults>;

}  // namespace velcor::historical
