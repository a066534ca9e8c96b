#pragma once
// The application data object: created before any window, it finds the data
// folder, creates the four database engines and chooses the current one,
// logs the user on where the installation or the data folder asks for it,
// prepares the data folder, and owns the xBase components of the local tables
// with the two handlers they share (change notices when a modified table is
// opened, and the recycle-bin record written before a deletion). Every window
// reaches the database as VelcorData->CurrentEngine followed by a table field.

#include <QtCore/QString>
#include <memory>
#include <vector>

#include "velcor/core/data/velcor_data_services.h"
#include "velcor/tables/apollo_table.h"

namespace velcor::tables {
class TDAOData;
class TDAOEngine;
class TDBBaseEngine;
class TDBBaseTable;
class TDBBaseTableUndelete;
class TXBaseEngine;
}  // namespace velcor::tables

namespace velcor::core {

class TVelcorData {
 public:
  // Runs the whole creation (VelcorDataCreate); StartFailed tells the caller
  // whether the program may go on.
  // The services are wired by the caller and outlive the object.
  TVelcorData(tables::TDAOData& daoData, TVelcorDataServices& services);
  ~TVelcorData();  // VelcorDataDestroy: frees the engines
  TVelcorData(const TVelcorData&) = delete;
  TVelcorData& operator=(const TVelcorData&) = delete;

  // Attaches the backend components to an engine's table objects; called
  // again whenever the current engine or the data folder changes.
  void BindEngineTables(tables::TDBBaseEngine& engine);
  bool PrepareDatabaseFolder(bool atStart);
  bool UpgradeXBaseStructure(bool atStart);

  // Change-notice handlers, run when a shared xBase table is opened.
  void TableStudysBeforeOpen(tables::ApolloTable& dataSet);
  void TableCableBeforeOpen(tables::ApolloTable& dataSet);
  void TableShapesBeforeOpen(tables::ApolloTable& dataSet);
  void TableDuctbanksBeforeOpen(tables::ApolloTable& dataSet);
  void TableHeatSourcezBeforeOpen(tables::ApolloTable& dataSet);
  void TableLoadzBeforeOpen(tables::ApolloTable& dataSet);
  // Writes the recycle-bin rows of the record about to be deleted.
  void TableBeforeDelete(tables::ApolloTable& dataSet);

  // Whether other users changed a shared xBase table since this user last
  // looked; with `refresh` the table is reloaded and the notices marked seen.
  bool CheckTableChangedByOthers(tables::TDBBaseTable& table, bool refresh);
  // Hides (true) or shows records marked deleted in every local xBase table.
  void SetHideDeleted(bool hide);

  QString DataFolder;
  bool StartFailed = false;
  std::unique_ptr<tables::TDAOEngine> DAOEngine;
  std::unique_ptr<tables::TXBaseEngine> XBaseEngine;
  std::unique_ptr<tables::TDBBaseEngine> OracleEngine;
  std::unique_ptr<tables::TDBBaseEngine> PexalEngine;
  tables::TDBBaseEngine* CurrentEngine = nullptr;
  tables::TDBBaseEngine* CurrentPexalEngine = nullptr;
  bool ConvertOldLoadsPending = false;

  // The xBase components of the local tables.
  tables::ApolloTable ApolloCable;
  tables::ApolloTable ApolloStudy;
  tables::ApolloTable ApolloCalcType;
  tables::ApolloTable ApolloDuctbank;
  tables::ApolloTable ApolloTransient;
  tables::ApolloTable ApolloStudCab;
  tables::ApolloTable ApolloAlsss;
  tables::ApolloTable ApolloLoad;
  tables::ApolloTable ApolloDay;
  tables::ApolloTable ApolloImpReport;
  tables::ApolloTable ApolloHeatSource;
  tables::ApolloTable ApolloSettings;
  tables::ApolloTable ApolloShape;
  tables::ApolloTable ApolloImpLoad;
  tables::ApolloTable ApolloOldLoads;
  tables::ApolloTable ApolloUndelete;
  tables::ApolloTable ApolloCableDetails;
  tables::ApolloTable ApolloConcXlpe;
  tables::ApolloTable ApolloLpof;
  tables::ApolloTable ApolloPipe;
  tables::ApolloTable ApolloDefault;
  tables::ApolloTable ApolloCableFilter;

  // The components in the order of the table above, for work on all of them.
  std::vector<tables::ApolloTable*> ApolloTables();

  TVelcorDataServices& Services() const { return services_; }
  // The logged-on user (the logon's answer; empty when nobody is).
  QString CurrentUserId() const;

 private:
  void VelcorDataCreate();
  void FreeEnginesAndComponents();
  void SetUpComponents();
  void ChooseDataFolder();
  void CreateEngines();
  void ChooseCurrentEngine();
  void LogOn();
  void ReloadChangedTable(tables::TDBBaseTable& table, tables::ApolloTable& component);
  void WriteNoticeIfModified(tables::ApolloTable& dataSet, int kindTag);

  tables::TDAOData& daoData_;
  TVelcorDataServices& services_;
  // The recycle-bin log in use while no engine offers one of its own.
  std::unique_ptr<tables::TDBBaseTableUndelete> undeleteLog_;
};

// The application's data object from the start of its creation to its end.
extern TVelcorData* VelcorData;

}  // namespace velcor::core
