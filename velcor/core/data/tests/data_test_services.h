#pragma once
// The application data object's services as a test wires them: the
// stand-ins of start-up, no images (a window-library matter), reopening
// counted. A test rewires the one it plays itself.

#include "velcor/core/data/velcor_data_services.h"

namespace velcor::core::testing {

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
    services.Images.Wire(&images);
    services.Reopening.Wire(&reopening);
  }
  DataTestServices(const DataTestServices&) = delete;
  DataTestServices& operator=(const DataTestServices&) = delete;

  TVelcorDataServices services;
  StandInDataServices standIns;
  NoImages images;
  CountedReopening reopening;
};

}  // namespace velcor::core::testing
