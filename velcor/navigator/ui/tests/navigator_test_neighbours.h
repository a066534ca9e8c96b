/*
 * Backs the navigator's neighbour interface with real study tables, so a form under test reads and
 * writes a database of its own. Construction wires the object into process-wide services and
 * destruction unwires it, so the tests create it before the form. Most answers come straight from
 * public fields a test sets first, while a few, such as the pending old loads, are used up by the
 * call that reads them. On xBase, indexFiles remembers the index files of each table in opening
 * order, and that order keeps the numbers stored in location.NtxOrders valid.
 */
#pragma once
// The navigator's neighbours under test: the study tables of one engine in a
// temporary folder, and the logon's answers, locks and open windows that each
// test sets.

#include <map>
#include <utility>
#include <vector>

#include "velcor/core/current_engine.h"
#include "velcor/drawing/graphic_cable.h"
#include "velcor/drawing/installation_drawing.h"
#include "velcor/execution/tests/engine_study_tables.h"
#include "velcor/navigator/ui/navigator_neighbours.h"
#include "velcor/tables/settings_table.h"

namespace velcor::navigator::testing {

class TestNeighbours : public NavigatorNeighbours, public execution::testing::EngineStudyTables {
 public:
  // The table base is constructed first, so engine and location can be used in this body.
  explicit TestNeighbours(int kind) : EngineStudyTables(kind) {
    core::SetCurrentEngineKind(kind == tables::XBaseKind ? core::EngineKind::XBase : core::EngineKind::Access);
    NavigatorNeighboursService().Wire(this);
    drawing::InstallationFeaturesService().Wire(&features);
    if (kind == tables::XBaseKind) {
      // These key indexes are listed before AddOrder runs, because it closes a table's indexes and
      // reopens just the listed files. Without the entry the key index would stay closed and the
      // added one would take its place in the order.
      indexFiles[engine->Cables] = {"CABLE.NTX"};
      indexFiles[engine->Ductbank] = {"DUBANKID.NTX"};
      indexFiles[engine->ShapeWin] = {"SHAPEKEY.NTX"};
      indexFiles[engine->DayWin] = {"DAYLOAD.NTX"};
      indexFiles[engine->LoadWin] = {"LOADKEY.NTX"};
      indexFiles[engine->HeatSource] = {"HSRCKEY.NTX"};
      location.NtxOrders.LoadTitle = AddOrder(engine->LoadWin, "LOADTIT.NTX", "upper(TITLE)");
      location.NtxOrders.HeatSourceTitle = AddOrder(engine->HeatSource, "HSRCTIT.NTX", "upper(TITLE)");
      location.NtxOrders.CableTitle = AddOrder(engine->Cables, "CABLETIT.NTX", "CABTITLE");
      // StudCab and Study have no earlier entry, so the added file is the first in their list and
      // AddOrder returns them to order 0 instead of 1.
      location.NtxOrders.StudyCableKey = AddOrder(engine->StudCab, "STUDCAB2.NTX", "IDCAB");
      location.NtxOrders.StudyDuctbank = AddOrder(engine->Study, "STDDUCT.NTX", "DUCTBANKID");
      location.NtxOrders.DayShape = AddOrder(engine->DayWin, "DAYSHAPE.NTX", "upper(KEYSHAPE)");
      location.NtxOrders.ShapeTitle = AddOrder(engine->ShapeWin, "SHAPETIT.NTX", "upper(TITLE)");
      location.NtxOrders.DuctbankTitle = AddOrder(engine->Ductbank, "DUCTLIB.NTX", "DUCTBANK");
    }
  }
  // The current engine kind is process-wide and goes back to xBase, so a test on Access does not
  // pass its kind on to the next one.
  ~TestNeighbours() override {
    drawing::InstallationFeaturesService().Wire(nullptr);
    NavigatorNeighboursService().Wire(nullptr);
    core::SetCurrentEngineKind(core::EngineKind::XBase);
  }

  // One study row.
  void StoreStudy(const QString& id, int execuNo, const QString& title, bool tagged = false) {
    tables::TDBBaseTableStudy& study = *engine->Study;
    study.Append();
    study.SetIdStudy(id);
    study.SetExecuNo(execuNo);
    study.SetStudyTitle(title);
    study.SetExecuTitle(title + QStringLiteral(" run ") + QString::number(execuNo));
    study.SetTag(tagged);
    // A failed post ends just this helper; the calling test records the failure and runs on.
    ASSERT_TRUE(study.Post());
  }

  tables::TDBBaseEngine* Engine() override { return engine.get(); }
  tables::TRecordLocation& Location() override { return location; }
  // An empty dataFolder stands for the fixture's own temporary folder.
  QString DataFolder() override { return dataFolder.isEmpty() ? FolderText() : dataFolder; }
  void SetDataFolder(const QString& folder) override { dataFolder = folder; }
  QString dataFolder;
  bool StartFailed() override { return false; }
  bool SharedDatabaseMode() override { return shared; }
  // A database without an entry answers -1; counting first keeps the lookup from inserting a right
  // of 0.
  int AccessRightOfDatabase(const QString& name) override { return rights.count(name) ? rights[name] : -1; }
  // Table and key are joined with a bar to form the map key. The holder is left untouched when
  // there is no lock.
  bool FindRecordLockOwner(const QString& table, const QString& key, int, QString& holder) override {
    const auto lock = locks.find(table + u'|' + key);
    if (lock == locks.end()) return false;
    holder = lock->second;
    return true;
  }
  // Gives the flag as it was before the call. With refresh the change is reported once and then
  // forgotten; without it the flag stays set.
  bool CheckTableChangedByOthers(tables::TDBBaseTable&, bool refresh) override {
    const bool was = changedByOthers;
    if (refresh) changedByOthers = false;
    return was;
  }
  bool IsMasterDatabase() override { return true; }
  bool IsPexalSystemSelected() override { return pexalSystem; }
  bool pexalSystem = false;
  execwindow::TExecutionForm* FindExecutionWindow(const QString& id, int execuNo) override {
    return openWindow && id == openStudy && execuNo == openExecution ? openWindow : nullptr;
  }
  int MainFormWidth() override { return 1024; }
  int MainFormHeight() override { return 768; }
  // The xBase library tables the pages closed after changing them come back
  // with their orders, as the main window reopens them.
  void ReopenDatabases() override {
    ++reopenCount;
    for (auto& [table, files] : indexFiles) {
      // Tables still open keep their current order and position.
      if (table->Active()) continue;
      table->Open();
      // Files are opened in list order, so the order numbers handed out by AddOrder still fit
      // after a reopen.
      for (const char* file : files) table->OpenIndex(QString::fromLatin1(file));
      table->SetOrder(1);
    }
  }

  // Reading clears the flag, so a second call finds nothing pending.
  bool TakeOldLoadsPending() override { return std::exchange(oldLoadsPending, false); }
  bool oldLoadsPending = false;

  // The legend's wording: the code itself.
  class DetailCodes : public drawing::CableDetailSource {
   public:
    QString DetailText(const QString& code, bool) const override { return code; }
  };
  const drawing::CableDetailSource& CableDetailTexts() override { return detailCodes; }
  DetailCodes detailCodes;

  // The stored cable filters (CABFLTR), in the system database on Access.
  void BindCableFilters() {
    const tables::TableCatalogue& catalogue = tables::CableFilterCatalogue();
    tables::TDBBaseTable* filters = engine->TableObject(engine->CableFilter);
    if (Kind() == tables::XBaseKind) {
      platform::xbase::Table::Create((folder.Path() / "CABFLTR.DBF").string(), tables::DbfFields(catalogue));
      // The file table is a member because its address is handed to the filter table, which needs
      // it beyond this call.
      filterFile.DatabaseName = FolderText();
      filterFile.TableName = QStringLiteral("CABFLTR.DBF");
      filters->SetXBaseApolloTableConnect(&filterFile);
    } else {
      // The system database the study tables opened with their settings.
      platform::sql::AccessCommand create(data.ADOSystemConnection);
      create.SetText(tables::AccessCreateTableStatement(catalogue));
      create.Execute();
      filters->SetADOTableConnect(&data.ADOCableFilterTable);
    }
    filters->Open();
  }
  tables::ApolloTable filterFile;

  // Another index order on an xBase table, opened after the ones it has.
  int AddOrder(tables::TDBBaseTable* table, const char* file, const char* expression) {
    std::vector<const char*>& files = indexFiles[table];
    // Must be read before the new file joins the list. LoadWin starts with LOADKEY.NTX, so it goes
    // back to order 1 after LOADTIT.NTX is added behind it.
    const int restored = files.empty() ? 0 : 1;
    table->CreateIndex(QString::fromLatin1(file), QString::fromLatin1(expression), QString(), false, 0);
    table->CloseIndexes();
    files.push_back(file);
    int order = 0;
    // The new file is last in the list, so the loop ends with its order number.
    for (const char* f : files) order = table->OpenIndex(QString::fromLatin1(f));
    table->SetOrder(restored);
    return order;
  }

  drawing::InstallationDrawing features;
  // The vectors hold bare pointers, so file names must be literals or outlive this object.
  std::map<tables::TDBBaseTable*, std::vector<const char*>> indexFiles;
  int reopenCount = 0;
  bool shared = false;
  std::map<QString, int> rights;
  std::map<QString, QString> locks;  // "STUDYHED|<study id><execution number>" -> holder
  bool changedByOthers = false;
  // Not owned: it is handed out on a match and never deleted here.
  execwindow::TExecutionForm* openWindow = nullptr;
  QString openStudy;
  int openExecution = 0;
};

}  // namespace velcor::navigator::testing
