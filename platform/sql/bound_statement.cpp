#include "platform/sql/bound_statement.h"

#include "platform/sql/bind_markers.h"

namespace platform::sql {

void ExecuteBound(QSqlQuery& query, const QString& statement, const ParameterList& parameters, const BindRules& rules) {
  const PositionalStatement positional = ToPositional(statement);
  bool ok = false;
  if (positional.names.isEmpty()) {
    // Statements without markers run as they are (the server cannot prepare DDL).
    ok = query.exec(positional.text);
  } else {
    if (!query.prepare(positional.text)) throw rules.translate(query.lastError(), statement);
    for (const QString& name : positional.names) {
      const Parameter* parameter = parameters.Find(name);
      if (!parameter)
        throw SqlError(QStringLiteral("No value given for the variable :%1").arg(name), rules.unboundCode, {},
                       SqlError::Source::Database);
      QVariant value = ParameterList::BindValue(*parameter);
      if (rules.emptyTextAsNull && value.typeId() == QMetaType::QString && value.toString().isEmpty())
        value = QVariant(QMetaType(QMetaType::QString));
      query.addBindValue(value);
    }
    ok = query.exec();
  }
  if (!ok) throw rules.translate(query.lastError(), statement);
}

}  // namespace platform::sql
