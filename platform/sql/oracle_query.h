#pragma once
// A query on an Oracle session: a statement held as lines of SQL, its declared bind
// variables (":NAME", upper-cased), and after execution the rows of the result
// with a current row and the number of rows processed.

#include <QString>
#include <QStringList>

#include "platform/sql/parameter_list.h"
#include "platform/sql/row_set.h"

namespace platform::sql {

class OracleSession;

class OracleQuery {
 public:
  explicit OracleQuery(OracleSession& session) : session_(&session) {}

  OracleSession& Session() const { return *session_; }

  void ClearSQL() { lines_.clear(); }
  void AddSQL(const QString& line) { lines_ << line; }
  const QStringList& SQL() const { return lines_; }
  QString Text() const { return lines_.join(u'\n'); }

  // Bind variables: declared with a type, assigned, deleted. A declared variable
  // that was never assigned is bound as NULL; so is an empty text.
  ParameterList& Variables() { return variables_; }
  void DeleteVariables() { variables_.Clear(); }
  void DeclareVariable(const QString& name, ParameterType type) { variables_.Add(name, type); }
  void DeleteVariable(const QString& name) { variables_.Remove(name); }
  void SetVariable(const QString& name, const QVariant& value) { variables_.Set(name, value); }

  // Runs the statement; throws SqlError with the Oracle error number. The result
  // of the previous execution is dropped first.
  void Execute();
  bool Eof() const { return result_.Eof(); }
  void Next() { result_.MoveBy(1); }
  int RowsProcessed() const { return rowsProcessed_; }
  // The rows of the last SELECT; fields by name (any letter case) or by position.
  const RowSet& Result() const { return result_; }
  void Close();

 private:
  OracleSession* session_;
  QStringList lines_;
  ParameterList variables_;
  RowSet result_;
  int rowsProcessed_ = 0;
};

}  // namespace platform::sql
