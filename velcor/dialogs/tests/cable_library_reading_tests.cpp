// The placement dialog's library list read as the program reads it, on DBF
// files with their id index and on an Access (SQLite) database: the same
// cables in the same id order, whatever order they were added in.
#include <gtest/gtest.h>

#include <memory>

#include "platform/sql/access_command.h"
#include "platform/sql/access_connection.h"
#include "platform/xbase/table.h"
#include "testing/temp_folder.h"
#include "velcor/core/current_engine.h"
#include "velcor/core/data/tests/data_test_services.h"
#include "velcor/core/data/tests/start_folders.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/core/records/cable_record.h"
#include "velcor/core/tests/fake_record_neighbours.h"
#include "velcor/dialogs/program_installation_data_windows.h"
#include "velcor/dialogs/tests/cable_library_fixture.h"
#include "velcor/tables/apollo_table.h"
#include "velcor/tables/cable_catalogues.h"
#include "velcor/tables/column_catalogue.h"
#include "velcor/tables/dao_data.h"
#include "velcor/tables/dao_engine.h"
#include "velcor/tables/db_base_table_cables.h"
#include "velcor/tables/record_location.h"
#include "velcor/tables/table_kind.h"
#include "velcor/tables/xbase_engine.h"

namespace velcor::dialogs {
namespace {

// The parameter picks the storage. Each variant creates an empty cable table, opens it through its
// own engine and makes that engine current, so the tests can add and list cables without knowing
// which backend is in use.
class LibraryOnEachBackend : public testing::PlacementDialog, public ::testing::WithParamInterface<int> {
 protected:
  LibraryOnEachBackend() {
    data->DataFolder = folders.DataFolderText();
    if (IsXBase()) {
      core::SetCurrentEngineKind(core::EngineKind::XBase);
      // The table file must exist before it is named and opened, and the index can only be built
      // on the open table.
      platform::xbase::Table::Create((folder.Path() / "CABLES.DBF").string(),
                                     tables::DbfFields(tables::CablesCatalogue()));
      cablesFile.DatabaseName = Folder();
      cablesFile.TableName = QStringLiteral("CABLES.DBF");
      xbase.Cables->SetXBaseApolloTableConnect(&cablesFile);
      xbase.Cables->Open();
      // The new index order is kept in the record location handed to the program's library, which
      // links that library to the order by IDCAB.
      location.NtxOrders.CableKey =
          xbase.Cables->CreateIndex(QStringLiteral("IDCAB.NTX"), QStringLiteral("IDCAB"), QString(), false, 1);
      data->CurrentEngine = &xbase;
    } else {
      core::SetCurrentEngineKind(core::EngineKind::Access);
      // The order matters here too: the database is created, then connected, then given its table
      // by a statement built from the same catalogue as the DBF fields, and only then is the table
      // opened.
      platform::sql::AccessConnection::CreateDatabase(Folder() + "VelcorData.mdb");
      dao.SetFolders(Folder(), Folder());
      dao.ADOVelcorConnection.Open();
      platform::sql::AccessCommand create(dao.ADOVelcorConnection);
      create.SetText(tables::AccessCreateTableStatement(tables::CablesCatalogue()));
      create.Execute();
      dao.ADOCableTable.SetTableName(QStringLiteral("CABLES"));
      access = std::make_unique<tables::TDAOEngine>(dao);
      access->Cables->SetADOTableConnect(&dao.ADOCableTable);
      access->Cables->Open();
      data->CurrentEngine = access.get();
    }
    // The base fixture has already wired its fake library. Wiring this one over it makes the
    // dialog read the tables.
    CableLibraryNeighboursService().Wire(&program);
  }
  ~LibraryOnEachBackend() override {
    // Program is destroyed before the base fixture, so the service is first handed back to the
    // fake library, which unwires itself later.
    CableLibraryNeighboursService().Wire(&library);
    // The data must let go of the engine before the members that own the engines are destroyed.
    data->CurrentEngine = nullptr;
    // The engine kind is global, so the Access variant must not leave its choice to later tests.
    core::SetCurrentEngineKind(core::EngineKind::XBase);
  }

  bool IsXBase() const { return GetParam() == tables::XBaseKind; }
  QString Folder() const { return QString::fromStdString(folder.Path().string()) + u'/'; }
  tables::TDBBaseTableCables& Cables() { return *data->CurrentEngine->Cables; }

  void Add(QVariantList record) {
    Cables().Append();
    core::CopyVariantToCable(Cables(), record);
    Cables().Post();
    // Only the DBF table gets the extra commit after the record is posted.
    if (IsXBase()) Cables().Commit();
  }

  velcor::testing::TempFolder folder;
  core::StartFolders folders;
  tables::TDAOData dao;
  core::testing::DataTestServices wired;
  core::testing::FakeRecordNeighbours records;
  tables::ApolloTable cablesFile;
  tables::TXBaseEngine xbase;
  std::unique_ptr<tables::TDAOEngine> access;
  // Built from dao and the wired services, so it has to stay declared after both. The location and
  // program below refer to it and must follow it in turn.
  std::unique_ptr<core::TVelcorData> data = std::make_unique<core::TVelcorData>(dao, wired.services);
  // The engine is looked up at each call, because it is still unset when this member is built and
  // is chosen only in the constructor's body.
  tables::TRecordLocation location{[this] { return data ? data->CurrentEngine : nullptr; }};
  // The library as the program reads it; the picture's legend worded by its codes
  // (this engine opens no DETAILS table).
  struct ProgramLibrary : ProgramCableLibraryNeighbours {
    using ProgramCableLibraryNeighbours::ProgramCableLibraryNeighbours;
    const drawing::CableDetailSource* CableDetailTexts() override { return &texts; }
    testing::CodeDetailTexts texts;
  } program{*data, location};
};

// The cables are added out of order, so a sorted list can only come from the reading. Of the five,
// TC1 is left out for its three cores and PT1 as a pipe type, which leaves SC1 to SC3 behind the
// no-change entry.
TEST_P(LibraryOnEachBackend, ListsTheOfferedCablesInIdOrderAndShowsTheChosenOne) {
  for (const char* id : {"SC3", "TC1", "SC1", "PT1", "SC2"}) {
    const QString name = QString::fromLatin1(id);
    const bool singleCore = name.startsWith("SC");
    // SC ids get one core and the rest three; PT ids get install 1 instead of 4, which makes them
    // pipe-type cables.
    Add(testing::LibraryCable(name, singleCore ? 1 : 3, name.startsWith("PT") ? 1 : 4));
  }
  SetRows({{.selected = 1}, {.phase = "B"}, {.phase = "C"}});
  Open(TCableLibraryForm::OneCablePage, "", 1);
  QStringList shown;
  for (int i = 0; i < dialog.CableListBox->count(); ++i) shown.append(dialog.CableListBox->item(i)->text());
  EXPECT_EQ(shown, (QStringList{"<No cable change>", "(SC1) Title of SC1", "(SC2) Title of SC2", "(SC3) Title of SC3"}))
      << "single cables of layout s only: no three-core, no pipe-type cable";
  Choose("SC2");
  EXPECT_EQ(dialog.CableTitlePanel->text(), "Title of SC2");
  dialog.CancelButtonClick();
  // Choosing SC2 was only a preview, so Cancel must bring back the id the row had from the start.
  EXPECT_EQ(At(0, cable::IdCab).toString(), "CAB1");
}

// Each test runs once on each backend. The last argument names the runs, so that a failure report
// says DBF or SQLite instead of a bare index.
INSTANTIATE_TEST_SUITE_P(Backends, LibraryOnEachBackend, ::testing::Values(tables::XBaseKind, tables::AccessKind),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(info.param == tables::XBaseKind ? "DBF" : "SQLite");
                         });

}  // namespace
}  // namespace velcor::dialogs
