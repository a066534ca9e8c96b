/*
 * Lets a plain table or column name through unchanged and stops any other with an error that
 * quotes it.
 */
#include "velcor/tables/sql_names_check.h"

#include "platform/sql/sql_error.h"
#include "platform/sql/sql_names.h"

namespace velcor::tables {

const QString& RequirePlainName(const QString& name) {
  if (!platform::sql::IsPlainName(name))
    throw platform::sql::SqlError(QStringLiteral("Not a table or column name: \"%1\"").arg(name));
  return name;
}

}  // namespace velcor::tables
