#pragma once
// Stored cable filters are xBase conditions ("(NUMBCON=1 .OR. NUMBCON=3)
// .AND. VOLTAGE >= 10000.0"). The SQL backends get them as a WHERE clause whose
// literals are bound values and whose column names are checked, so a stored
// text can never change what the statement does.

#include <QtCore/QString>
#include <QtCore/QVariantMap>

#include "velcor/core/current_engine.h"

namespace velcor::core {

struct SqlCondition {
  // The xBase condition unchanged for the xBase engine; otherwise "WHERE "
  // and the condition with ":F1", ":F2", ... in place of the literals, or
  // empty for an empty filter or a parse error.
  QString text;
  QVariantMap bindings;  // ":F1" -> value
  QString error;         // why the filter could not be read; empty when it was
  bool IsValid() const { return error.isEmpty(); }
};

// For the current engine.
SqlCondition XBaseFilterToSqlWhere(const QString& filter);
SqlCondition XBaseFilterToSqlWhere(const QString& filter, EngineKind engine);

}  // namespace velcor::core
