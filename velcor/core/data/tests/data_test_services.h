#pragma once
// The application data object's services as a test wires them: the
// program's logon and notices without a logon library (nobody logs on), its
// folder preparation, the stand-ins of start-up, no images (a window-library matter), reopening
// counted. A test rewires the one it plays itself.

#include "velcor/core/data/data_folder_preparation.h"
#include "velcor/core/data/multi_user_services.h"
#include "velcor/core/data/velcor_data_services.h"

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

struct DataTestServices {
  DataTestServices() {
    standIns.WireInto(services);
    multiUser.WireInto(services);
    services.Preparation.Wire(&preparation);
    services.Images.Wire(&images);
    services.Reopening.Wire(&reopening);
  }
  DataTestServices(const DataTestServices&) = delete;
  DataTestServices& operator=(const DataTestServices&) = delete;

  TVelcorDataServices services;
  StandInDataServices standIns;
  NoLogonLibrary noLibrary;
  MultiUserServices multiUser{noLibrary};
  CatalogueTablesUpdate catalogueTables;
  TDataFolderPreparation preparation{catalogueTables};
  NoImages images;
  CountedReopening reopening;
};

}  // namespace velcor::core::testing
