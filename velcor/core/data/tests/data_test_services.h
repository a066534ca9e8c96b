#pragma once
// The application data object's services as a test wires them: the
// program's logon and notices without a logon library (nobody logs on), its
// folder preparation, its server engines on disconnected server data modules,
// no images (a window-library matter), reopening counted. A test rewires the
// one it plays itself.

#include "velcor/core/data/data_folder_preparation.h"
#include "velcor/core/data/multi_user_services.h"
#include "velcor/core/data/velcor_data_services.h"
#include "velcor/oracle/oracle_data_modules.h"
#include "velcor/oracle/server_engines.h"

namespace velcor::core::testing {

// A logon a test plays: nobody is logged on until it says otherwise.
struct NobodyLoggedOn : MultiUserLogonService {
  bool MultiUserLogon() override { return false; }
  QString NewWorkingDirectory() override { return {}; }
  void CloseUserPresence() override {}
  QString GetCurrentUserId() override { return {}; }
  bool IsAdministratorLockHeld() override { return false; }
  bool IsUserLoggedOn() override { return false; }
  int AccessRightOfDatabase(const QString&) override { return -1; }
};

struct NoImages : ImageResources {
  void FillImagesAndCursors() override {}
};

struct CountedReopening : TableReopening {
  void OpenDatabases() override { ++databasesReopened; }
  void ReopenShapeTable() override {}
  void ReopenStudyTables() override {}
  int databasesReopened = 0;
};

// The program's server engines, on server data modules made here unless
// an outer fixture or start-up made them.
struct TestServerEngines {
  TestServerEngines() : created(!oracle::OracleDataModule) {
    if (created) oracle::CreateOracleDataModules();
  }
  ~TestServerEngines() {
    if (created) oracle::FreeOracleDataModules();
  }
  TestServerEngines(const TestServerEngines&) = delete;
  TestServerEngines& operator=(const TestServerEngines&) = delete;

  bool created;
  oracle::ProgramServerEngines engines;
  void WireInto(TVelcorDataServices& services) { services.ServerEngines.Wire(&engines); }
};

struct DataTestServices {
  DataTestServices() {
    serverEngines.WireInto(services);
    multiUser.WireInto(services);
    services.Preparation.Wire(&preparation);
    services.Images.Wire(&images);
    services.Reopening.Wire(&reopening);
  }
  DataTestServices(const DataTestServices&) = delete;
  DataTestServices& operator=(const DataTestServices&) = delete;

  TestServerEngines serverEngines;
  TVelcorDataServices services;
  NoLogonLibrary noLibrary;
  MultiUserServices multiUser{noLibrary};
  CatalogueTablesUpdate catalogueTables;
  TDataFolderPreparation preparation{catalogueTables};
  NoImages images;
  CountedReopening reopening;
};

}  // namespace velcor::core::testing
