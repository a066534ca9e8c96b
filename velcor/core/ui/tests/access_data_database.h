#pragma once
// An Access data database in the test data folder with the tables the Access
// engine opens from it, so the main window starts on the Access engine.

#include <initializer_list>

#include "platform/sql/access_command.h"
#include "platform/sql/access_connection.h"
#include "velcor/core/data/tests/start_folders.h"
#include "velcor/tables/column_catalogue.h"
#include "velcor/tables/dao_data.h"
#include "velcor/tables/dao_engine.h"

namespace velcor::core {

// `prepare` runs on the open connection after the tables are made.
template <class Prepare>
void CreateAccessDataDatabase(const StartFolders& folders, Prepare prepare) {
  const QString database = folders.DataFolderText() + "VelcorData.mdb";
  platform::sql::AccessConnection::CreateDatabase(database);
  platform::sql::AccessConnection connection;
  connection.SetDatabasePath(database);
  connection.Open();
  tables::TDAOData catalogues;
  tables::TDAOEngine engine(catalogues);
  for (const void* field : std::initializer_list<const void*>{
           engine.Study, engine.StudCab, engine.Calctype, engine.Transien, engine.Alsss, engine.Cables, engine.LoadWin,
           engine.DayWin, engine.ShapeWin, engine.Ductbank, engine.HeatSource, engine.CablesInstallation,
           engine.MultipleLayerInstallation}) {
    const tables::TDBBaseTable* object = engine.TableObject(field);
    if (!object || !object->Catalogue()) continue;
    platform::sql::AccessCommand create(connection);
    create.SetText(tables::AccessCreateTableStatement(*object->Catalogue()));
    create.Execute();
  }
  prepare(connection);
}

inline void CreateAccessDataDatabase(const StartFolders& folders) {
  CreateAccessDataDatabase(folders, [](platform::sql::AccessConnection&) {});
}

}  // namespace velcor::core
