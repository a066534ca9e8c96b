#pragma once
// The execution tables are keyed by study and execution number; their key
// accessors are written once here.

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <optional>

#include "velcor/tables/db_base_table.h"

namespace velcor::tables {

class TDBExecutionKeyedTable : public TDBBaseTable {
 public:
  using TDBBaseTable::TDBBaseTable;

  QString GetIdStudy() const { return GetColumnString(QStringLiteral("IDSTUDY")); }
  void SetIdStudy(const QString& v) { SetColumnString(QStringLiteral("IDSTUDY"), v); }
  int GetExecuNo() const { return GetColumnInteger(QStringLiteral("EXECUNO")); }
  void SetExecuNo(int v) { SetColumnInteger(QStringLiteral("EXECUNO"), v); }
};

// What a one-letter status flag binds: the first letter of the text; nothing
// for an empty text, so that the stored flag stays.
inline std::optional<QString> StatusFlagLetter(const QVariant& value) {
  const QString text = value.toString();
  if (text.isEmpty()) return std::nullopt;
  return text.left(1);
}

}  // namespace velcor::tables
