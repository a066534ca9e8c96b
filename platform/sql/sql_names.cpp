/*
 * Checks a name against the plain pattern before quoting it; a name with a double quote inside
 * throws, so no escaping is needed.
 */
#include "platform/sql/sql_names.h"

#include <QRegularExpression>

#include "platform/sql/sql_error.h"

namespace platform::sql {

bool IsPlainName(const QString& name) {
  static const QRegularExpression plain(QStringLiteral(R"(^[A-Za-z_][A-Za-z0-9_]*$)"));
  return plain.match(name).hasMatch();
}

QString QuotedName(const QString& name) {
  if (!IsPlainName(name)) throw SqlError(QStringLiteral("'%1' is not a valid table or field name").arg(name));
  return u'"' + name + u'"';
}

}  // namespace platform::sql
