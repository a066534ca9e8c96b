/*
 * Runs a statement through a QSqlQuery with values looked up by name. ExecuteBound rewrites the
 * markers, prepares the text and goes on to ExecutePrepared, which binds by position and executes;
 * a caller that keeps the prepared query can call ExecutePrepared alone to run it again. Driver
 * errors go through rules.translate, which therefore must be set.
 */
#include "platform/sql/bound_statement.h"

namespace platform::sql {

void ExecuteBound(QSqlQuery& query, const QString& statement, const ParameterList& parameters, const BindRules& rules) {
  const PositionalStatement positional = ToPositional(statement);
  if (positional.names.isEmpty()) {
    // Statements without markers run as they are (the server cannot prepare DDL).
    if (!query.exec(positional.text)) throw rules.translate(query.lastError(), statement);
    return;
  }
  if (!query.prepare(positional.text)) throw rules.translate(query.lastError(), statement);
  ExecutePrepared(query, statement, positional, parameters, rules);
}

void ExecutePrepared(QSqlQuery& prepared, const QString& statement, const PositionalStatement& positional,
                     const ParameterList& parameters, const BindRules& rules) {
  // A name that appears twice is looked up and bound twice, once for each "?".
  for (qsizetype at = 0; at < positional.names.size(); ++at) {
    const QString& name = positional.names[at];
    const Parameter* parameter = parameters.Find(name);
    if (!parameter)
      throw SqlError(QStringLiteral("No value given for the variable :%1").arg(name), rules.unboundCode, {},
                     SqlError::Source::Database);
    QVariant value = ParameterList::BindValue(*parameter);
    // The replacement is a null that still carries the text type.
    if (rules.emptyTextAsNull && value.typeId() == QMetaType::QString && value.toString().isEmpty())
      value = QVariant(QMetaType(QMetaType::QString));
    // By position: a query run before still holds its last values.
    prepared.bindValue(static_cast<int>(at), value);
  }
  if (!prepared.exec()) throw rules.translate(prepared.lastError(), statement);
}

}  // namespace platform::sql
