#pragma once
// STUDYHED.DBF: the base record operations, a seek on the study id and the
// filter locate of one execution.

#include "velcor/tables/dao_table.h"
#include "velcor/tables/db_base_table_study.h"

namespace velcor::tables {

class TDBXBaseTableStudy : public TDBXBaseTableOf<TDBBaseTableStudy> {
 public:
  // A seek on the active order, which the caller keys on IDSTUDY.
  bool LocateStudy(const QString& id) override;
  // When nothing matches, the filter stays in force.
  bool Locate(const QString& id, int execuNo) override;
};

}  // namespace velcor::tables
