#pragma once
// The cable library CABLES.DBF and the study cables STUDCAB.DBF as xBase tables.

#include "velcor/tables/db_base_table_cables.h"

namespace velcor::tables {

class TDBXBaseTableCables : public TDBBaseTableCables {
 public:
  TDBXBaseTableCables();

  // Seeks the id on the active order (CABLE.NTX); the caller pads the id
  // with blanks to 10 characters.
  bool Locate(const QString& idCab) override;

 protected:
  explicit TDBXBaseTableCables(const TableCatalogue* catalogue);
};

class TDBXBaseTableStudCab : public TDBXBaseTableCables {
 public:
  TDBXBaseTableStudCab();

  // Filter locates: on success the filter is gone and the first match is
  // current; on failure the filter stays in force.
  bool LocateExecution(const QString& idStudy, int execuNo) override;
  bool LocateStudyCable(const QString& idStudy, int execuNo, const QString& idCab) override;

 protected:
  bool ServesStudyColumns() const override { return true; }
};

}  // namespace velcor::tables
