/*
 * Gives a test a data object over a shared folder with one user logged on, and knows where that
 * user's record lock would lie. The constructor wires the logon before building the data object,
 * then sets the folder, the shared mode and the engine for the table kind. Mode and engine are
 * process-wide, so the destructor puts them back to unshared XBase and two instances must not
 * overlap.
 */
#pragma once
// A shared data folder with a user logged on, as the record locks and the
// execution counters see it.

#include <memory>

#include "velcor/core/current_engine.h"
#include "velcor/core/data/tests/data_test_services.h"
#include "velcor/core/data/tests/start_folders.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/core/run_flags.h"
#include "velcor/tables/dao_data.h"
#include "velcor/tables/table_kind.h"

namespace velcor::execwindow::testing {

struct SharedFolder {
  struct Logon : core::testing::NobodyLoggedOn {
    QString GetCurrentUserId() override { return userId; }
    bool IsUserLoggedOn() override { return true; }
    int AccessRightOfDatabase(const QString&) override { return level; }
    QString userId = QStringLiteral("ME");
    int level = 1;
  };

  explicit SharedFolder(int kind) {
    wired.services.Logon.Wire(&logon);
    data = std::make_unique<core::TVelcorData>(dao, wired.services);
    data->DataFolder = folders.DataFolderText();
    core::SharedDatabaseMode = true;
    core::SetCurrentEngineKind(kind == tables::XBaseKind ? core::EngineKind::XBase : core::EngineKind::Access);
  }
  ~SharedFolder() {
    core::SharedDatabaseMode = false;
    core::SetCurrentEngineKind(core::EngineKind::XBase);
  }
  // The extension is the user's ID, so the name fits only while `userId` stays ME.
  QString LockFile() const {
    return folders.DataFolderText() +
           (core::CurrentEngineKind() == core::EngineKind::XBase ? "STUDYHED_RECNO_1.ME" : "STUDYHED_ID_S12.ME");
  }

  core::StartFolders folders;
  tables::TDAOData dao;
  core::testing::DataTestServices wired;
  Logon logon;
  // Declared last so that it goes first, before the tables and services it was built on.
  std::unique_ptr<core::TVelcorData> data;
};

}  // namespace velcor::execwindow::testing
