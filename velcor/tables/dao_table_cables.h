#pragma once
// The cable library CABLES and the study cables STUDCAB in the Access
// database: rows written through the prepared statements of their catalogues.

#include "velcor/tables/db_base_table_cables.h"

namespace platform::sql {
class AccessCommand;
class AccessConnection;
}  // namespace platform::sql

namespace velcor::tables {

class TDBDAOTableCables : public TDBBaseTableCables {
 public:
  TDBDAOTableCables(platform::sql::AccessConnection* dataSet, platform::sql::AccessCommand* command);

  // A new row: every column, the tag "F" and the per-study columns 0 unless set.
  void Append() override;
  // A whole row on its key; the tag and the per-study columns keep their values.
  void Edit() override;
  // The tag mark of one row.
  void EditPartial() override;
  void Delete() override;
  bool Post() override;
  // Adds the short-circuit columns to older databases, then opens the table.
  void Open() override;
  bool IsAppending() const override { return appending_; }
  // The row of the id, blanks around it ignored; the getters then read it.
  bool Locate(const QString& idCab) override;
  int GetNbrOfWiresComposingStrandedConductor() const override;
  int GetWireGauge() const override;

 protected:
  TDBDAOTableCables(platform::sql::AccessConnection* dataSet, platform::sql::AccessCommand* command,
                    const TableCatalogue* catalogue);
  // Runs a SELECT; True when it ran and found a row.
  bool SelectRows(const QString& statement);

  bool appending_ = false;
};

class TDBDAOTableStudCab : public TDBDAOTableCables {
 public:
  TDBDAOTableStudCab(platform::sql::AccessConnection* dataSet, platform::sql::AccessCommand* command);

  // The per-study columns of one row with JACKMAT, RHJ and OVERDIAM, which
  // hold the pipe coating of a pipe-type design.
  void EditPartial() override;
  // Every row of one execution.
  void DeleteWhere() override;
  bool SelectAll() override;
  bool SelectStudyExecutions() override;
  bool LocateExecution(const QString& idStudy, int execuNo) override;
  bool LocateStudyCable(const QString& idStudy, int execuNo, const QString& idCab) override;

 protected:
  bool ServesStudyColumns() const override { return true; }
};

}  // namespace velcor::tables
