#include "velcor/tables/dao_engine.h"

#include "platform/sql/access_command.h"
#include "platform/sql/access_connection.h"

#include "velcor/tables/dao_table_study.h"
#include "velcor/tables/dao_table_cables.h"
#include "velcor/tables/alsss_table.h"
#include "velcor/tables/cables_installation_table.h"
#include "velcor/tables/calctype_table.h"
#include "velcor/tables/ductbank_table.h"
#include "velcor/tables/day_portion_table.h"
#include "velcor/tables/load_table.h"
#include "velcor/tables/shape_table.h"
#include "velcor/tables/multiple_layer_table.h"
#include "velcor/tables/transien_table.h"
#include "velcor/tables/heat_source_table.h"
#include "velcor/tables/program_folder_tables.h"
#include "velcor/tables/settings_table.h"

namespace velcor::tables {

// Settings on the system database; the primary and second objects of the
// main tables, CABLES_INST and MULTIPLELAYER; the cable filter on the system
// database; the import, default and details tables as xBase objects.
// Undelete, OldLoads and the server-only fields stay empty. Each table adds
// its objects here in that order as its classes are built.
TDAOEngine::TDAOEngine(TDAOData& data) : TDBBaseEngine(AccessKind), data_(&data) {
  CreateSystem<TDBDAOTableSettings>(Settings);
  CreatePair<TDBDAOTableStudy>(Study, Study2);
  CreatePair<TDBDAOTableStudCab>(StudCab, StudCab2);
  CreatePair<TDBDAOTableCalctype>(Calctype, Calctype2);
  CreatePair<TDBDAOTableTransien>(Transien, Transien2);
  CreatePair<TDBDAOTableAlsss>(Alsss, Alsss2);
  CreatePair<TDBDAOTableCables>(Cables, Cables2);
  CreatePair<TDBDAOTableLoadWin>(LoadWin, LoadWin2);
  CreatePair<TDBDAOTableDayWin>(DayWin, DayWin2);
  CreatePair<TDBDAOTableShapeWin>(ShapeWin, ShapeWin2);
  CreatePair<TDBDAOTableDuctbank>(Ductbank, Ductbank2);
  CreatePair<TDBDAOTableHeatSource>(HeatSource, HeatSource2);
  CreatePair<TDBDAOTableCablesInstallation>(CablesInstallation, CablesInstallation2);
  CreatePair<TDBDAOTableMultipleLayerInstallation>(MultipleLayerInstallation, MultipleLayerInstallation2);
  CreateSystem<TDBDAOTableCableFilter>(CableFilter);
  CreateProgramFolderTables(*this);
}

void CreateDataDatabase(const QString& file) {
  platform::sql::AccessConnection::CreateDatabase(file);
  platform::sql::AccessConnection connection;
  connection.SetDatabasePath(file);
  connection.Open();
  TDAOData components;
  TDAOEngine engine(components);
  for (const void* field : {static_cast<const void*>(engine.Study), static_cast<const void*>(engine.StudCab),
                            static_cast<const void*>(engine.Calctype), static_cast<const void*>(engine.Transien),
                            static_cast<const void*>(engine.Alsss), static_cast<const void*>(engine.Cables),
                            static_cast<const void*>(engine.LoadWin), static_cast<const void*>(engine.DayWin),
                            static_cast<const void*>(engine.ShapeWin), static_cast<const void*>(engine.Ductbank),
                            static_cast<const void*>(engine.HeatSource),
                            static_cast<const void*>(engine.CablesInstallation),
                            static_cast<const void*>(engine.MultipleLayerInstallation)}) {
    const TDBBaseTable* object = engine.TableObject(field);
    platform::sql::AccessCommand create(connection);
    create.SetText(AccessCreateTableStatement(*object->Catalogue()));
    create.Execute();
  }
  // The historical-load mode's extracted period lives in twins of the curve tables.
  for (const TableCatalogue* twin :
       {&HistoricalLoadWinCatalogue(), &HistoricalDayWinCatalogue(), &HistoricalShapeWinCatalogue()}) {
    platform::sql::AccessCommand create(connection);
    create.SetText(AccessCreateTableStatement(*twin));
    create.Execute();
  }
}

}  // namespace velcor::tables
