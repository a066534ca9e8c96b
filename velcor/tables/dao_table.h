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
    this->DeclareAccessParameters();
  }

  void Append() override { this->PrepareAccessInsert(); }
  void Delete() override { this->PrepareAccessDelete(); }
  void Edit() override { this->PrepareAccessUpdate(); }
  void Open() override { this->OpenAccessTable(); }
  bool Post() override { return this->PostAccessStatement(); }
};

template <class Abstract>
class TDBXBaseTableOf : public Abstract {
 public:
  TDBXBaseTableOf() : Abstract(XBaseKind) {}
};

}  // namespace velcor::tables
