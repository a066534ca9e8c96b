#pragma once
// The cable design window over a small cable library on DBF files or an
// Access (SQLite) database, with a shared data folder for the record locks
// and stand-ins for the neighbours that land later.

#include <gtest/gtest.h>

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
#include "velcor/core/fixed_width.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/records/cable_record.h"
#include "velcor/core/run_flags.h"
#include "velcor/core/tests/fake_record_neighbours.h"
#include "velcor/core/ui/image_lists.h"
#include "velcor/libraries/cable_form.h"
#include "velcor/libraries/cable_form_neighbours.h"
#include "velcor/libraries/tests/library_test_logon.h"
#include "velcor/tables/apollo_table.h"
#include "velcor/tables/cable_catalogues.h"
#include "velcor/core/units.h"
#include "velcor/tables/dao_data.h"
#include "velcor/tables/dao_table_cables.h"
#include "velcor/tables/table_kind.h"
#include "velcor/tables/xbase_table_cables.h"

namespace velcor::libraries::testing {

// One row of the library.
struct CableRow {
  const char* id;
  const char* title;
  int install, numbCon, pipConfi, condCon;
};

struct Companions : CableDesignCompanions {
  void ResetAreaSelection() override {}
  // With legend texts given the window paints its picture for real.
  void PaintPicture(TCableForm& form, platform::ui::Canvas&) override {
    if (!legendTexts) return;
    form.Painter.SetDetailSource(legendTexts);
    form.PaintPicture();
  }
  void OpenLayerEditor(TCableForm&, const QString& key, const QString& dimension) override {
    openedLayer = key;
    openedDimension = dimension;
  }
  void OpenLayerEditorOnProperty(TCableForm&, const QString& key, const QString& property) override {
    openedLayer = key;
    openedProperty = property;
  }
  void EditCustomConstants(TCableForm&, const QString& key) override { customLayer = key; }
  void EditCustomPage(TCableForm&, int page, const QString& focus) override {
    customPage = page;
    customFocus = focus;
  }
  bool IsConstructionLocked(TCableForm&) override { return false; }
  bool IsInsulationLocked(TCableForm&, int) override { return false; }
  void EditVoltage(TCableForm& form) override { Write(form.Painter.CableRecord, design::Voltage, voltage); }
  void EditConductorArea(TCableForm& form) override { Write(form.Painter.CableRecord, design::ConArea, area); }
  QString openedLayer, openedDimension, openedProperty, customLayer, customFocus;
  int customPage = -1;
  const drawing::CableDetailSource* legendTexts = nullptr;
  double voltage = 15000.0;
  double area = 240e-6;
};

class CableFormTest : public ::testing::TestWithParam<int>, public CableFormNeighbours {
 public:
  void SetUp() override {
    core::FillImageListsAndCursors();
    wired.services.Logon.Wire(&logon);
    data = std::make_unique<core::TVelcorData>(dao, wired.services);
    data->DataFolder = folders.DataFolderText();
    core::SetCurrentEngineKind(GetParam() == tables::XBaseKind ? core::EngineKind::XBase : core::EngineKind::Access);
    if (GetParam() == tables::XBaseKind) {
      platform::xbase::Table::Create((tableFolder.Path() / "CABLES.DBF").string(),
                                     tables::DbfFields(tables::CablesCatalogue()));
      platform::xbase::Table::Create((tableFolder.Path() / "STUDCAB.DBF").string(),
                                     tables::DbfFields(tables::StudCabCatalogue()));
      cablesFile.DatabaseName = Folder();
      cablesFile.TableName = QStringLiteral("CABLES.DBF");
      studCabFile.DatabaseName = Folder();
      studCabFile.TableName = QStringLiteral("STUDCAB.DBF");
      xCables = std::make_unique<tables::TDBXBaseTableCables>();
      xStudCab = std::make_unique<tables::TDBXBaseTableStudCab>();
      xCables->SetXBaseApolloTableConnect(&cablesFile);
      xStudCab->SetXBaseApolloTableConnect(&studCabFile);
      cables = xCables.get();
      studCab = xStudCab.get();
    } else {
      platform::sql::AccessConnection::CreateDatabase(Folder() + "VelcorData.mdb");
      dao.SetFolders(Folder(), Folder());
      dao.ADOVelcorConnection.Open();
      Run(tables::AccessCreateTableStatement(tables::CablesCatalogue()));
      Run(tables::AccessCreateTableStatement(tables::StudCabCatalogue()));
      dao.ADOCableTable.SetTableName(QStringLiteral("CABLES"));
      dao.ADOStudCabTable.SetTableName(QStringLiteral("STUDCAB"));
      aCables = std::make_unique<tables::TDBDAOTableCables>(dao.ADOVelcorDataSet, &dao.ADOVelcorCommand);
      aStudCab = std::make_unique<tables::TDBDAOTableStudCab>(dao.ADOVelcorDataSet, &dao.ADOVelcorCommand);
      aCables->SetADOTableConnect(&dao.ADOCableTable);
      aStudCab->SetADOTableConnect(&dao.ADOStudCabTable);
      cables = aCables.get();
      studCab = aStudCab.get();
    }
    cables->Open();
    studCab->Open();
    if (IsXBase()) cablesFile.SetHideDeleted(true);
    CableFormNeighboursService().Wire(this);
    CableDesignCompanionsService().Wire(&companions);
    records.Library = [this] { return cables; };
    records.Cable = [this](const QString& id) { return LocateCable(id); };
    form = std::make_unique<TCableForm>();
  }

  void TearDown() override {
    form.reset();
    CableFormNeighboursService().Wire(nullptr);
    CableDesignCompanionsService().Wire(nullptr);
    core::SharedDatabaseMode = false;
    core::SetCurrentEngineKind(core::EngineKind::XBase);
  }

  QString Folder() const { return QString::fromStdString(tableFolder.Path().string()) + u'/'; }
  bool IsXBase() const { return GetParam() == tables::XBaseKind; }

  void Run(const QString& statement) {
    platform::sql::AccessCommand command(dao.ADOVelcorConnection);
    command.SetText(statement);
    command.Execute();
  }

  // A complete row: every material chosen, so the window may save it.
  void AddCable(const CableRow& row, const char* masterId = "") {
    QVariantList record = core::NewCableRecord();
    for (int i = 0; i < kCableRecordSize; ++i) record[i] = 0;
    for (int i = design::ShCctConductorData; i <= design::ShCctArmourData; ++i) record[i] = QStringLiteral("0.0,0.0,90.0,0.1,0");
    for (int i = design::CondCNam; i <= design::JacketCNam; ++i) record[i] = QString();
    record[design::IdCab] = QString::fromLatin1(row.id);
    record[design::CabTitle] = QString::fromLatin1(row.title);
    record[design::Comments] = QString();
    record[design::MstrIdCab] = QString::fromLatin1(masterId);
    record[design::Install] = row.install;
    record[design::NumbCon] = row.numbCon;
    record[design::PipConfi] = row.pipConfi;
    record[design::CondCon] = row.condCon;
    record[design::CondMat] = 1;
    record[design::InsTyp] = 1;
    record[design::ConDiam] = 0.018;
    record[design::ConShDi] = 0.018;
    record[design::Voltage] = 15000.0;
    record[design::ConArea] = 240e-6;
    cables->Append();
    core::CopyVariantToCable(*cables, record);
    cables->Post();
    if (IsXBase()) cables->Commit();
  }

  // Another user deletes the row.
  void DeleteCable(const char* id) {
    if (!IsXBase()) {
      Run(QStringLiteral("DELETE FROM CABLES WHERE IDCAB='%1'").arg(QLatin1String(id)));
      return;
    }
    ASSERT_TRUE(LocateCable(core::LeftJustify(QLatin1String(id), 10)));
    cables->Delete();
    cables->Commit();
  }

  void AddStandardCables() {
    AddCable({"SC", "Single core", 4, 1, 0, 1});
    AddCable({"PT", "Pipe triangular", 1, 3, 1, 1});
    AddCable({"PC", "Pipe cradled", 1, 3, 2, 1});
    AddCable({"SE", "Sector", 4, 3, 0, 6});
    AddCable({"TC", "Three core", 4, 3, 0, 1});
  }

  // The rows as (id, title) texts, in record order.
  QStringList LibraryRows() {
    QStringList rows;
    if (IsXBase()) {
      cables->Query(QString());
      cables->SetOrder(0);
      for (cables->First(); !cables->Eof(); cables->MoveBy(1))
        rows << cables->GetIdCab().trimmed() + "|" + cables->GetCabTitle().trimmed();
    } else {
      cables->SetSQL(QStringLiteral("Select * from CABLES ORDER BY IDCAB"));
      cables->ExecSQL();
      for (; !cables->Eof(); cables->MoveBy(1)) rows << cables->GetIdCab().trimmed() + "|" + cables->GetCabTitle().trimmed();
    }
    return rows;
  }

  // U1 logged on in a shared folder with the CABLES right.
  void LogOnShared(int cablesRight = 1) {
    core::SharedDatabaseMode = true;
    logon.loggedOn = true;
    logon.rights = {{"CABLES", cablesRight}};
    records.UserId = logon.userId;
    records.Shared = true;
  }

  // Opens the window as the navigator's Edit does.
  void OpenForEdit(const QString& startText, bool viewOnly = false) {
    form->SetAccessMode(viewOnly, QString());
    form->SetEditCableMode();
    form->SetStartCable(startText);
    form->show();
  }

  // CableFormNeighbours.
  tables::TDBBaseTableCables& CableLibrary() override { return *cables; }
  tables::TDBBaseTableCables& StudyCables() override { return *studCab; }
  bool LocateCable(const QString& paddedId) override {
    if (IsXBase()) {
      cables->Query(QString());
      cables->SetOrder(0);
      for (cables->First(); !cables->Eof(); cables->MoveBy(1))
        if (cables->GetIdCab().trimmed() == paddedId.trimmed()) return true;
      return false;
    }
    cables->SetSQL(QStringLiteral("Select * from CABLES WHERE IDCAB=:IDCAB"));
    cables->BindSQLParameter(QStringLiteral("IDCAB"), paddedId.trimmed());
    return cables->ExecSQL() && !cables->Eof();
  }
  int CableKeyOrder() override { return 0; }
  int CableTitleOrder() override { return 0; }
  bool SharedDatabaseMode() override { return core::SharedDatabaseMode; }
  bool IsUserLoggedOn() override { return logon.IsUserLoggedOn(); }
  QString CurrentUserId() override { return logon.GetCurrentUserId(); }
  int AccessRightOfDatabase(const QString& name) override { return logon.AccessRightOfDatabase(name); }
  bool CheckTableChangedByOthers(tables::TDBBaseTable&, bool) override { return changedByOthers; }
  void OpenDatabases() override {
    cables->Open();
    studCab->Open();
  }
  void SetHideDeleted(bool hide) override {
    if (IsXBase()) cablesFile.SetHideDeleted(hide);
  }
  void ClearMessagePanel() override { messagePanel.clear(); }
  void ShowInMessagePanel(const QString& text) override { messagePanel = text; }
  void DisableHintDisplay() override {}
  NavigatorCableView NavigatorView() override { return navigator; }
  void NavigatorViewClick(int) override {}
  void RenameCableNode(const QString&, const QString& text) override { renamedNode = text; }
  void UnitPanelClick() override { velcor::core::SetMetricUnits(!velcor::core::IsMetricUnits()); }

  velcor::testing::TempFolder tableFolder;
  core::StartFolders folders;
  tables::TDAOData dao;
  core::testing::DataTestServices wired;
  LibraryLogon logon;
  std::unique_ptr<core::TVelcorData> data;
  tables::ApolloTable cablesFile;
  tables::ApolloTable studCabFile;
  std::unique_ptr<tables::TDBXBaseTableCables> xCables;
  std::unique_ptr<tables::TDBXBaseTableStudCab> xStudCab;
  std::unique_ptr<tables::TDBDAOTableCables> aCables;
  std::unique_ptr<tables::TDBDAOTableStudCab> aStudCab;
  tables::TDBBaseTableCables* cables = nullptr;
  tables::TDBBaseTableCables* studCab = nullptr;
  Companions companions;
  core::testing::FakeRecordNeighbours records;
  NavigatorCableView navigator;
  bool changedByOthers = false;
  QString renamedNode;
  QString messagePanel;
  platform::ui::MessageAnswerer messages;
  std::unique_ptr<TCableForm> form;
};

inline std::string BackendName(const ::testing::TestParamInfo<int>& info) {
  return info.param == tables::XBaseKind ? "DBF" : "SQLite";
}

}  // namespace velcor::libraries::testing
