#pragma once
// STUDYHED in the Access database: the catalogue's statements, the partial
// updates of the tags and of the historical-load marks, and the selects.

#include "velcor/tables/dao_table.h"
#include "velcor/tables/db_base_table_study.h"

namespace velcor::tables {

class TDBDAOTableStudy : public TDBDAOTableOf<TDBBaseTableStudy> {
 public:
  using TDBDAOTableOf::TDBDAOTableOf;

  // UPDATE of TAG; of PEXAL_COMPATIBLE and PEXAL_TIMELINE_DATE; of TAG2; of
  // PEXAL_COMPATIBLE. The caller sets the key and the columns, then posts.
  void EditPartial() override;
  void EditPartial2() override;
  void EditPartial3() override;
  void EditPartial4() override;

  bool SelectAllById() override;
  bool SelectAllByTitle() override;
  bool LocateStudy(const QString& id) override;
  bool Locate(const QString& id, int execuNo) override;
  bool FillPexalCompatibleList(QStringList& list) override;
  bool SelectTaggedPexalCompatible() override;
  int CountTaggedPexalCompatible() override;
};

}  // namespace velcor::tables
