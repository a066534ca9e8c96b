#pragma once
// The server classes of the cable library and of the study cables. The study
// cables are library rows keyed by study and execution, with the per-study
// columns served.

#include "velcor/tables/cable_catalogues.h"
#include "velcor/tables/db_base_table_cables.h"
#include "velcor/tables/oracle_table.h"

namespace velcor::tables {

using TDBOracleTableCables = TDBOracleTableOf<TDBBaseTableCables>;

class TDBOracleTableStudCab : public TDBOracleTableCables {
 public:
  TDBOracleTableStudCab(platform::sql::OracleQuery* dataSet, platform::sql::OracleQuery* query)
      : TDBOracleTableCables(dataSet, query, &StudCabCatalogue()) {}

 protected:
  bool ServesStudyColumns() const override { return true; }
};

}  // namespace velcor::tables
