#pragma once
// STUDYHED_DEFAULT and SPECDATA_DEFAULT: the default values of a new network
// section's execution for one case and installation type, general and
// cable-specific. Only the server database has them; the local engines leave
// their fields empty.

#include "velcor/tables/column_catalogue.h"
#include "velcor/tables/db_base_table.h"

namespace velcor::tables {

const TableCatalogue& StudyHedDefaultCatalogue();
const TableCatalogue& SpecDataDefaultCatalogue();

// The row of one case and installation type, the keys bound as parameters.
class TDBBaseTableCaseDefaults : public TDBBaseTable {
 public:
  using TDBBaseTable::TDBBaseTable;
  // True when the row exists; it is then current.
  virtual bool SelectDefaults(int caseId, int installationType);
  void SetCaseId(int v) { SetColumnInteger(QStringLiteral("CASEID"), v); }
  void SetInstType(int v) { SetColumnInteger(QStringLiteral("INSTTYPE"), v); }
};

class TDBBaseTableStudyHedDefault : public TDBBaseTableCaseDefaults {
 public:
  explicit TDBBaseTableStudyHedDefault(int kind) : TDBBaseTableCaseDefaults(kind, &StudyHedDefaultCatalogue()) {}
};

class TDBBaseTableSpecDataDefault : public TDBBaseTableCaseDefaults {
 public:
  explicit TDBBaseTableSpecDataDefault(int kind) : TDBBaseTableCaseDefaults(kind, &SpecDataDefaultCatalogue()) {}
};

}  // namespace velcor::tables
