/*
 * Builds a small DUCTLIB for each test, on a DBF file or an SQLite database as the test parameter
 * says, and plays the program around the duct-bank window. SetUp opens the table, puts the chosen
 * backend behind the base pointer ductlib and wires the fixture itself as the neighbours service,
 * so the window's lookups, rights questions and panel texts end in the members here. The helpers
 * work on that same ductlib, so listing or locating rows moves its cursor and, on SQLite, replaces
 * its query. A derived fixture destroys its window before calling the base TearDown, which unwires
 * the service.
 */
#pragma once
// The duct-bank library windows over a small DUCTLIB on DBF files or an
// Access (SQLite) database, with the neighbours answered by the test.

#include <gtest/gtest.h>

#include <QRect>
#include <memory>

#include "platform/sql/access_command.h"
#include "platform/sql/access_connection.h"
#include "platform/ui/message_answerer.h"
#include "platform/xbase/table.h"
#include "testing/temp_folder.h"
#include "velcor/core/current_engine.h"
#include "velcor/core/data/tests/data_test_services.h"
#include "velcor/core/data/tests/start_folders.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/core/ductbank_record.h"
#include "velcor/core/fixed_width.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/run_flags.h"
#include "velcor/core/tests/fake_record_neighbours.h"
#include "velcor/core/ui/image_lists.h"
#include "velcor/core/units.h"
#include "velcor/libraries/ductbank_form_neighbours.h"
#include "velcor/libraries/tests/library_test_logon.h"
#include "velcor/tables/apollo_table.h"
#include "velcor/tables/cable_catalogues.h"
#include "velcor/tables/dao_data.h"
#include "velcor/tables/ductbank_table.h"
#include "velcor/tables/table_kind.h"

namespace velcor::libraries::testing {

// One row of the library; lengths in metres.
struct DuctbankRow {
  // Both strings are borrowed and must live until RecordOf has copied them into the record.
  const char* id;
  const char* name;
  int rows, columns;
  double offsetX, offsetY, offsetX2, offsetY2, distX, distY, inside, outside;
};

// 2 x 3 ducts of 100 mm, clearances 100 mm, spacings 200 mm.
inline DuctbankRow StandardRow(const char* id, const char* name) {
  // The values are positional: after the four clearances and two spacings comes the inside
  // diameter 0.09, then the outside 0.1, which leaves a duct wall of 5 mm.
  return {id, name, 2, 3, 0.1, 0.1, 0.1, 0.1, 0.2, 0.2, 0.09, 0.1};
}

// The int parameter is a table kind: XBaseKind selects the DBF file, other values select the
// SQLite database.
class DuctbankFormTest : public ::testing::TestWithParam<int>, public DuctbankFormNeighbours {
 public:
  void SetUp() override {
    core::FillImageListsAndCursors();
    wired.services.Logon.Wire(&logon);
    data = std::make_unique<core::TVelcorData>(dao, wired.services);
    data->DataFolder = folders.DataFolderText();
    core::SetCurrentEngineKind(GetParam() == tables::XBaseKind ? core::EngineKind::XBase : core::EngineKind::Access);
    if (IsXBase()) {
      platform::xbase::Table::Create((tableFolder.Path() / "DUCTLIB.DBF").string(),
                                     tables::DbfFields(tables::DuctbankCatalogue()));
      ductlibFile.DatabaseName = Folder();
      ductlibFile.TableName = QStringLiteral("DUCTLIB.DBF");
      xDuctlib = std::make_unique<tables::TDBXBaseTableDuctbank>();
      xDuctlib->SetXBaseApolloTableConnect(&ductlibFile);
      // ductlib only points at the table; the unique_ptr of the chosen backend owns it, and the
      // other one stays null.
      ductlib = xDuctlib.get();
    } else {
      platform::sql::AccessConnection::CreateDatabase(Folder() + "VelcorData.mdb");
      // The order matters: the database file is created, the folder is set, and only then is the
      // connection opened, which the CREATE TABLE below needs.
      dao.SetFolders(Folder(), Folder());
      dao.ADOVelcorConnection.Open();
      Run(tables::AccessCreateTableStatement(tables::DuctbankCatalogue()));
      dao.ADODuctbankTable.SetTableName(QStringLiteral("DUCTLIB"));
      aDuctlib = std::make_unique<tables::TDBDAOTableDuctbank>(dao.ADOVelcorDataSet, &dao.ADOVelcorCommand);
      aDuctlib->SetADOTableConnect(&dao.ADODuctbankTable);
      ductlib = aDuctlib.get();
    }
    ductlib->Open();
    // Deleting a DBF row only marks it. Hiding marked rows makes such a row look gone, as it truly
    // is on SQLite.
    if (IsXBase()) ductlibFile.SetHideDeleted(true);
    DuctbankFormNeighboursService().Wire(this);
    records.Ductbank = [this](const QString& id) { return LocateDuctbank(id); };
    records.HideDeleted = [this](bool hide) { SetHideDeleted(hide); };
  }

  // The wiring, the shared mode and the engine kind are global to the process, so a value left
  // behind would reach the next test.
  void TearDown() override {
    DuctbankFormNeighboursService().Wire(nullptr);
    core::SharedDatabaseMode = false;
    core::SetCurrentEngineKind(core::EngineKind::XBase);
  }

  // Ends in a slash because callers append a file name directly.
  QString Folder() const { return QString::fromStdString(tableFolder.Path().string()) + u'/'; }
  bool IsXBase() const { return GetParam() == tables::XBaseKind; }

  void Run(const QString& statement) {
    platform::sql::AccessCommand command(dao.ADOVelcorConnection);
    command.SetText(statement);
    command.Execute();
  }

  static QVariantList RecordOf(const DuctbankRow& row) {
    // Items not filled below stay invalid QVariants.
    QVariantList record(kDuctbankRecordSize);
    record[ductbank::DuctbankId] = QString::fromLatin1(row.id);
    record[ductbank::Ductbank] = QString::fromLatin1(row.name);
    record[ductbank::Height] = 0.0;
    record[ductbank::Width] = 0.0;
    record[ductbank::Axb] = 0.0;
    record[ductbank::Alb] = 1.0;
    record[ductbank::OffsetX] = row.offsetX;
    record[ductbank::OffsetY] = row.offsetY;
    record[ductbank::OffsetX2] = row.offsetX2;
    record[ductbank::OffsetY2] = row.offsetY2;
    record[ductbank::DistX] = row.distX;
    record[ductbank::DistY] = row.distY;
    record[ductbank::TotRow] = row.rows;
    record[ductbank::TotCol] = row.columns;
    record[ductbank::DuctInsideDiameter] = row.inside;
    record[ductbank::DuctOutsideDiameter] = row.outside;
    return record;
  }

  void AddDuctbank(const DuctbankRow& row) {
    ductlib->Append();
    core::CopyVariantToDuctbank(*ductlib, RecordOf(row));
    ductlib->Post();
    if (IsXBase()) ductlib->Commit();
  }

  // Another user deletes the row (an SQL row goes at once, a DBF row keeps its mark).
  void DeleteDuctbank(const char* id) {
    if (!IsXBase()) {
      Run(QStringLiteral("DELETE FROM DUCTLIB WHERE DUCTBANKID='%1'").arg(QLatin1String(id)));
      return;
    }
    // The locate puts the cursor on the row to delete. A failed ASSERT leaves this helper before
    // Delete can hit some other row, but the calling test goes on.
    ASSERT_TRUE(LocateDuctbank(core::LeftJustify(QLatin1String(id), core::KeyWidth)));
    ductlib->Delete();
    ductlib->Commit();
  }

  // Ids 1 and 3 live, 2 deleted.
  void AddStandardDuctbanks() {
    AddDuctbank(StandardRow("1", "NORTH"));
    AddDuctbank(StandardRow("2", "GONE"));
    AddDuctbank(StandardRow("3", "SOUTH"));
    DeleteDuctbank("2");
  }

  // The live rows as "id|name", in id order.
  QStringList LibraryRows() {
    QStringList rows;
    if (IsXBase()) {
      ductlib->SetOrder(0);
      for (ductlib->First(); !ductlib->Eof(); ductlib->MoveBy(1))
        rows << ductlib->GetDuctbankId().trimmed() + "|" + ductlib->GetDuctbank().trimmed();
    } else {
      ductlib->SetSQL(QStringLiteral("Select * from DUCTLIB ORDER BY DUCTBANKID"));
      ductlib->ExecSQL();
      for (; !ductlib->Eof(); ductlib->MoveBy(1))
        rows << ductlib->GetDuctbankId().trimmed() + "|" + ductlib->GetDuctbank().trimmed();
    }
    // Sorting the texts gives both backends the same order. It compares characters, so an id 10
    // would stand before 2.
    rows.sort();
    return rows;
  }

  // The stored row of an id.
  QVariantList StoredRecord(const char* id) {
    QVariantList record(kDuctbankRecordSize);
    // EXPECT is used since ASSERT cannot stand in a function that returns a value; after a miss
    // the copy below still runs.
    EXPECT_TRUE(LocateDuctbank(core::LeftJustify(QLatin1String(id), core::KeyWidth))) << id;
    core::CopyDuctbankToVariant(*ductlib, record);
    return record;
  }

  // U1 logged on in a shared folder with the DUCTBANK right.
  void LogOnShared(int right = 1) {
    // Both views of shared mode are switched on: the global flag, which TearDown resets, and the
    // one in the record neighbours. A right of 1 allows editing, 0 only viewing.
    core::SharedDatabaseMode = true;
    logon.loggedOn = true;
    logon.rights = {{"DUCTBANK", right}};
    records.UserId = logon.userId;
    records.Shared = true;
  }

  // A hit leaves the cursor on the row, which callers rely on to read, delete or take its RecNo.
  // The DBF branch scans the table and compares trimmed texts, so padded keys match too.
  bool LocateWhere(const QString& column, const QString& value) {
    if (IsXBase()) {
      ductlib->SetOrder(0);
      for (ductlib->First(); !ductlib->Eof(); ductlib->MoveBy(1))
        if ((column == QLatin1String("DUCTBANK") ? ductlib->GetDuctbank() : ductlib->GetDuctbankId()).trimmed() ==
            value.trimmed())
          return true;
      return false;
    }
    ductlib->SetSQL(QStringLiteral("Select * from DUCTLIB WHERE %1=:VALUE").arg(column));
    ductlib->BindSQLParameter(QStringLiteral("VALUE"), value.trimmed());
    // A query can succeed and find no row, so Eof is tested as well.
    return ductlib->ExecSQL() && !ductlib->Eof();
  }

  // DuctbankFormNeighbours.
  tables::TDBBaseTableDuctbank& DuctbankLibrary() override { return *ductlib; }
  bool LocateDuctbank(const QString& paddedId) override { return LocateWhere(QStringLiteral("DUCTBANKID"), paddedId); }
  bool LocateDuctbankByTitle(const QString& paddedName) override {
    // Kept as it came, padding included.
    lastTitleLookup = paddedName;
    return LocateWhere(QStringLiteral("DUCTBANK"), paddedName);
  }
  int DuctbankTitleOrder() override { return 0; }
  bool SharedDatabaseMode() override { return core::SharedDatabaseMode; }
  bool IsUserLoggedOn() override { return logon.IsUserLoggedOn(); }
  QString CurrentUserId() override { return logon.GetCurrentUserId(); }
  int AccessRightOfDatabase(const QString& name) override { return logon.AccessRightOfDatabase(name); }
  bool CheckTableChangedByOthers(tables::TDBBaseTable&, bool) override { return changedByOthers; }
  void OpenDatabases() override { ductlib->Open(); }
  void SetHideDeleted(bool hide) override {
    // SQLite has no marked rows to hide, so there the request is only noted.
    if (IsXBase()) ductlibFile.SetHideDeleted(hide);
    hidingDeleted = hide;
  }
  void ClearMessagePanel() override { messagePanel.clear(); }
  void ShowInMessagePanel(const QString& text) override { messagePanel = text; }
  void EnableHintDisplay() override {}
  void DisableHintDisplay() override {}
  void UnitPanelClick() override { core::SetMetricUnits(!core::IsMetricUnits()); }
  QRect DesignArea() override { return QRect(0, 60, 1000, 600); }

  // Members are destroyed in reverse order, so the tables go before the connection and the DBF
  // file they use, and the folder goes last.
  velcor::testing::TempFolder tableFolder;
  tables::TDAOData dao;
  tables::ApolloTable ductlibFile;
  std::unique_ptr<tables::TDBXBaseTableDuctbank> xDuctlib;
  std::unique_ptr<tables::TDBDAOTableDuctbank> aDuctlib;
  tables::TDBBaseTableDuctbank* ductlib = nullptr;
  core::testing::FakeRecordNeighbours records;
  core::StartFolders folders;
  core::testing::DataTestServices wired;
  LibraryLogon logon;
  std::unique_ptr<core::TVelcorData> data;
  bool changedByOthers = false;
  bool hidingDeleted = true;
  QString messagePanel;
  QString lastTitleLookup;
  // Answers the message boxes in place of a user: a test sets the reply with Answer and reads what
  // was asked with Last.
  platform::ui::MessageAnswerer messages;
};

// Test names may hold only letters, digits and underscores, and must differ between the
// parameters.
inline std::string DuctbankBackendName(const ::testing::TestParamInfo<int>& info) {
  return info.param == tables::XBaseKind ? "DBF" : "SQLite";
}

}  // namespace velcor::libraries::testing
