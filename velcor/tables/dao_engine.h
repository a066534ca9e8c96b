#pragma once
// The Access engine: the main tables in VelcorData.mdb (primary objects on
// the data command, second objects on the second data command), the settings
// and cable filter in SystemData.mdb, and the import, default and details
// tables still as DBF files through xBase objects.

#include "velcor/tables/dao_data.h"
#include "velcor/tables/db_base_engine.h"

namespace velcor::tables {

class TDAOEngine : public TDBBaseEngine {
 public:
  explicit TDAOEngine(TDAOData& data);

  TDAOData& Data() const { return *data_; }

  // Primary on the data command, second on the second data command.
  template <class Concrete, class Field>
  void CreatePair(Field*& primary, Field*& second) {
    primary = Own(std::make_unique<Concrete>(data_->ADOVelcorDataSet, &data_->ADOVelcorCommand));
    // The second object works on the second connection, which SetDataPath
    // points at another database.
    second = Own(std::make_unique<Concrete>(&data_->ADOVelcorConnection2, &data_->ADOVelcorCommand2));
  }
  // A table of the system database.
  template <class Concrete, class Field>
  void CreateSystem(Field*& field) {
    field = Own(std::make_unique<Concrete>(data_->ADOSystemDataSet, &data_->ADOSystemCommand));
  }
  // A table that stays a DBF file in an Access data folder.
  template <class Concrete, class Field>
  void CreateXBase(Field*& field) {
    field = Own(std::make_unique<Concrete>());
  }

 private:
  TDAOData* data_;
};

// Creates the Access data database with every table the engine opens from
// it, empty: the template a converted xBase folder starts from.
void CreateDataDatabase(const QString& file);

}  // namespace velcor::tables
