#pragma once
// The server engine: the table objects of the network edition, each on its
// table's components of a server data module, and the tables that stay
// local (import, default, detail and filter) as xBase objects. Creating it
// logs nothing on and sends no statement. It has no second cursor, undelete
// record or old-loads table: those fields stay empty.

#include <memory>

#include "velcor/oracle/oracle_data_modules.h"
#include "velcor/tables/db_base_engine.h"

namespace velcor::oracle {

class TOracleEngine : public tables::TDBBaseEngine {
 public:
  TOracleEngine(const TOracleDataModule& main, const TSynchronizeOracleDataModule& synchronise,
                const TTavoroOracleDataModule& tavoro);

  // An xBase object for a field of a table that stays local.
  template <class Concrete, class Field>
  void CreateXBase(Field*& field) {
    field = Own(std::make_unique<Concrete>());
  }

 private:
  void CreateNetworkTables();
  void CreateDynamicRatingTables();
  void CreateResultTables();
  void CreateCommandTables();
  void CreateOptionSixTables();
  // The load-curve assignments, network factors, engine parameter sets and equivalent cables.
  void CreateNetworkSettingsTables();

  template <class Concrete, class Field>
  void CreateOn(Field*& field, TOracleTableComponents& components) {
    field = Own(std::make_unique<Concrete>(&components.DataSet, &components.Query));
  }
  // The main object and its copy on the synchronise session.
  template <class Concrete, class Field>
  void CreateSynchronized(Field*& field, Field*& copy, const QString& prefix) {
    CreateOn<Concrete>(field, main_.Components(prefix));
    CreateOn<Concrete>(copy, synchronise_.Components(prefix));
  }

  const TOracleDataModule& main_;
  const TSynchronizeOracleDataModule& synchronise_;
  const TTavoroOracleDataModule& tavoro_;
};

}  // namespace velcor::oracle
