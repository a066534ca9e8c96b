#pragma once
// The Access and xBase classes of a table, written once: an Access class
// writes its rows through the prepared statements of its catalogue, an xBase
// class keeps the base record operations. A table's Access class is
// `TDBDAOTableOf<TDBBaseTableX>` or derives from it to add its own locates,
// bulk deletes and partial updates.

#include "velcor/tables/db_base_table.h"

namespace platform::sql {
class AccessCommand;
class AccessConnection;
}  // namespace platform::sql

namespace velcor::tables {

template <class Abstract>
class TDBDAOTableOf : public Abstract {
 public:
  TDBDAOTableOf(platform::sql::AccessConnection* dataSet, platform::sql::AccessCommand* command)
      : Abstract(AccessKind) {
    this->SetADODataSetConnect(dataSet);
    this->SetADOCommandConnect(command);
    this->DeclareParameters();
  }

  void Append() override { this->PrepareInsert(); }
  void Delete() override { this->PrepareDelete(); }
  void Edit() override { this->PrepareUpdate(); }
  void Open() override { this->OpenWithAddedColumns(); }
  bool Post() override { return this->PostStatement(); }
};

template <class Abstract>
class TDBXBaseTableOf : public Abstract {
 public:
  TDBXBaseTableOf() : Abstract(XBaseKind) {}
};

}  // namespace velcor::tables
