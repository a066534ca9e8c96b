#pragma once
// The server classes of a table, written once: rows written through the
// prepared statements of the table's catalogue on the object's query, each
// Post executed and committed. A table's server class is
// `TDBOracleTableOf<TDBBaseTableX>` or derives from it to add its own
// locates, selects and copies.

#include <utility>

#include "velcor/tables/db_base_table.h"

namespace platform::sql {
class OracleQuery;
}

namespace velcor::tables {

template <class Abstract>
class TDBOracleTableOf : public Abstract {
 public:
  // `more` goes to the abstract class after the kind (a second catalogue).
  template <class... More>
  TDBOracleTableOf(platform::sql::OracleQuery* dataSet, platform::sql::OracleQuery* query, More&&... more)
      : Abstract(OracleKind, std::forward<More>(more)...) {
    this->SetOracleDataSetConnect(dataSet);
    this->SetOracleQueryConnect(query);
  }

  void Append() override { this->PrepareInsert(); }
  void Delete() override { this->PrepareDelete(); }
  void Edit() override { this->PrepareUpdate(); }
  bool Post() override { return this->PostStatement(); }
};

}  // namespace velcor::tables
