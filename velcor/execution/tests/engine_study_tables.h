#pragma once
// The study tables of one engine in a temporary folder, opened as the main
// window opens them: an xBase data folder (DBF files, the library tables
// with their key indexes) or an Access database. Tests store executions
// through the table objects and load them back.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/sql/access_command.h"
#include "platform/sql/access_connection.h"
#include "platform/xbase/table.h"
#include "testing/temp_folder.h"
#include "velcor/tables/alsss_table.h"
#include "velcor/tables/apollo_table.h"
#include "velcor/tables/cable_catalogues.h"
#include "velcor/tables/cables_installation_table.h"
#include "velcor/tables/calctype_table.h"
#include "velcor/tables/dao_engine.h"
#include "velcor/tables/db_base_table_cables.h"
#include "velcor/tables/db_base_table_study.h"
#include "velcor/tables/day_portion_table.h"
#include "velcor/tables/ductbank_table.h"
#include "velcor/tables/heat_source_table.h"
#include "velcor/tables/load_table.h"
#include "velcor/tables/multiple_layer_table.h"
#include "velcor/tables/record_location.h"
#include "velcor/tables/shape_table.h"
#include "velcor/tables/table_kind.h"
#include "velcor/tables/transien_table.h"
#include "velcor/tables/undelete_table.h"
#include "velcor/tables/settings_table.h"
#include "velcor/tables/xbase_engine.h"

namespace velcor::execution::testing {

class EngineStudyTables {
 public:
  // kind: tables::XBaseKind or tables::AccessKind.
  explicit EngineStudyTables(int kind) : kind_(kind) {
    using namespace velcor::tables;
    if (kind == XBaseKind) {
      engine = std::make_unique<TXBaseEngine>();
      BindXBase(engine->Settings, SettingsCatalogue());  // open and empty, as a folder without settings
      BindXBase(engine->Study, StudyCatalogue());
      BindXBase(engine->Calctype, CalctypeCatalogue());
      BindXBase(engine->StudCab, StudCabCatalogue());
      BindXBase(engine->Transien, TransienCatalogue());
      BindXBase(engine->Alsss, AlsssCatalogue());
      location.NtxOrders.CableKey = BindXBaseKeyed(engine->Cables, CablesCatalogue(), "CABLE.NTX", "IDCAB");
      location.NtxOrders.DuctbankKey =
          BindXBaseKeyed(engine->Ductbank, DuctbankCatalogue(), "DUBANKID.NTX", "DUCTBANKID");
      location.NtxOrders.LoadKey = BindXBaseKeyed(engine->LoadWin, LoadWinCatalogue(), "LOADKEY.NTX", "upper(KEYLOAD)");
      location.NtxOrders.DayLoad =
          BindXBaseKeyed(engine->DayWin, DayWinCatalogue(), "DAYLOAD.NTX", "upper(KEYLOAD)", false);
      location.NtxOrders.ShapeKey =
          BindXBaseKeyed(engine->ShapeWin, ShapeWinCatalogue(), "SHAPEKEY.NTX", "upper(KEYSHAPE)");
      BindXBase(engine->OldLoads, OldLoadsCatalogue());
      location.NtxOrders.HeatSourceKey =
          BindXBaseKeyed(engine->HeatSource, HeatSourceCatalogue(), "HSRCKEY.NTX", "upper(HEATSRC_ID)");
    } else {
      platform::sql::AccessConnection::CreateDatabase(FolderText() + "/VelcorData.mdb");
      platform::sql::AccessConnection::CreateDatabase(FolderText() + "/SystemData.mdb");
      data.SetFolders(FolderText(), FolderText());
      data.ADOVelcorConnection.Open();
      data.ADOSystemConnection.Open();
      engine = std::make_unique<TDAOEngine>(data);
      BindAccess(engine->Settings, data.ADOSettingsTable, SettingsCatalogue(), &data.ADOSystemConnection);
      BindAccess(engine->Study, data.ADOStudyTable, StudyCatalogue());
      BindAccess(engine->StudCab, data.ADOStudCabTable, StudCabCatalogue());
      BindAccess(engine->Cables, data.ADOCableTable, CablesCatalogue());
      BindAccess(engine->Ductbank, data.ADODuctbankTable, DuctbankCatalogue());
      BindAccess(engine->LoadWin, data.ADOLoadWinTable, LoadWinCatalogue());
      BindAccess(engine->DayWin, data.ADODayWinTable, DayWinCatalogue());
      BindAccess(engine->ShapeWin, data.ADOShapeWinTable, ShapeWinCatalogue());
      BindAccess(engine->Transien, data.ADOTransientTable, TransienCatalogue());
      BindAccess(engine->HeatSource, data.ADOHeatSourceTable, HeatSourceCatalogue());
      BindAccess(engine->Alsss, data.ADOAlsssTable, AlsssCatalogue());
      BindAccess(engine->Calctype, data.ADOCalctypeTable, CalctypeCatalogue());
      BindAccess(engine->CablesInstallation, data.ADOCablesInstTable, CablesInstallationCatalogue());
      BindAccess(engine->MultipleLayerInstallation, data.ADOMultiLayerInstallationTable, MultipleLayerCatalogue());
    }
  }

  int Kind() const { return kind_; }

  // A SETTINGS row giving the system frequency.
  void StoreSettingsFrequency(int frequency) {
    engine->Settings->Append();
    engine->Settings->SetUnits(QStringLiteral("M"));
    engine->Settings->SetF(frequency);
    ASSERT_TRUE(engine->Settings->Post());
    engine->Settings->Reopen();  // an Access table shows the rows it was opened with
  }

  // A cable row of the stored execution, of design "T1".
  struct StoredCable {
    int circuit;
    const char* layout;
    const char* positions = "";
    const char* phase = "C";
  };

  // The cable rows of execution 2 of study "S1" (the calculation row in xBase,
  // CABLES_INST rows in Access) and the study copy of design "T1", one conductor.
  void StoreCableRows(const std::vector<StoredCable>& cables) {
    using namespace velcor::tables;
    if (kind_ == XBaseKind) {
      TDBBaseTableCalctype& calc = *engine->Calctype;
      calc.Append();
      calc.SetIdStudy(QStringLiteral("S1"));
      calc.SetExecuNo(2);
      for (int n = 1; n <= static_cast<int>(cables.size()); ++n) {
        const StoredCable& c = cables[n - 1];
        calc.SetCircuit(n, c.circuit);
        calc.SetIdCab(n, QStringLiteral("T1"));
        calc.SetPhaseId(n, QString::fromLatin1(c.phase));
        calc.SetLayout(n, QString::fromLatin1(c.layout) + (*c.positions ? QStringLiteral("|") + c.positions : QString()));
        calc.SetYl(n, 1.0);
      }
      ASSERT_TRUE(calc.Post());
    } else {
      TDBBaseTableCablesInstallation& rows = *engine->CablesInstallation;
      for (int n = 1; n <= static_cast<int>(cables.size()); ++n) {
        const StoredCable& c = cables[n - 1];
        rows.Append();
        rows.SetIdStudy(QStringLiteral("S1"));
        rows.SetExecuNo(2);
        rows.SetCabIndex(n);
        rows.SetCircuit(c.circuit);
        rows.SetIdCab(QStringLiteral("T1"));
        rows.SetPhaseId(QString::fromLatin1(c.phase));
        rows.SetLayout(QString::fromLatin1(c.layout));
        rows.SetPositions(QString::fromLatin1(c.positions));
        rows.SetYl(1.0);
        ASSERT_TRUE(rows.Post());
      }
    }
    TDBBaseTableCables& studyCable = *engine->StudCab;
    studyCable.Append();
    studyCable.SetIdStudy(QStringLiteral("S1"));
    studyCable.SetExecuNo(2);
    studyCable.SetIdCab(QStringLiteral("T1"));
    studyCable.SetNumCon(1);
    ASSERT_TRUE(studyCable.Post());
  }
  QString FolderText() const { return QString::fromStdString(folder.Path().string()); }

  velcor::testing::TempFolder folder;
  tables::TDAOData data;
  std::unique_ptr<tables::TDBBaseEngine> engine;
  std::vector<std::unique_ptr<tables::ApolloTable>> apollos;
  tables::TRecordLocation location{[this] { return engine.get(); }};

 private:
  template <class Table>
  tables::TDBBaseTable* BindXBase(Table* table, const tables::TableCatalogue& catalogue) {
    const QString file = catalogue.TableName() + QStringLiteral(".DBF");
    platform::xbase::Table::Create((folder.Path() / file.toStdString()).string(), tables::DbfFields(catalogue));
    auto apollo = std::make_unique<tables::ApolloTable>();
    apollo->DatabaseName = FolderText();
    apollo->TableName = file;
    table->SetXBaseApolloTableConnect(apollo.get());
    table->SetExclusive(true);
    table->Open();
    apollos.push_back(std::move(apollo));
    return table;
  }

  // A library table with its unique key order open, as the main window opens it.
  template <class Table>
  int BindXBaseKeyed(Table* table, const tables::TableCatalogue& catalogue, const char* index, const char* key,
                     bool unique = true) {
    BindXBase(table, catalogue);
    table->CreateIndex(QString::fromLatin1(index), QString::fromLatin1(key), QString(), false, unique ? 1 : 0);
    table->CloseIndexes();
    return table->OpenIndex(QString::fromLatin1(index));
  }

  template <class Table>
  void BindAccess(Table* table, platform::sql::AccessTable& component, const tables::TableCatalogue& catalogue,
                  platform::sql::AccessConnection* connection = nullptr) {
    platform::sql::AccessCommand create(connection ? *connection : data.ADOVelcorConnection);
    create.SetText(tables::AccessCreateTableStatement(catalogue));
    create.Execute();
    table->SetADOTableConnect(&component);
    table->Open();
  }

  int kind_;
};

}  // namespace velcor::execution::testing
