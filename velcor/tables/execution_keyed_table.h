#pragma once
// The execution tables are keyed by study and execution number; their key
// accessors are written once here.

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

}  // namespace velcor::tables
