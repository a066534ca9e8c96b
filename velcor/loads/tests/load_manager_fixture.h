/*
 * Gives the load manager tests a window that runs on real tables in a temporary folder. The
 * fixture builds the tables and the engine for the backend named by the test parameter, then
 * registers itself as the service through which the window reaches the rest of the program. Tests
 * add rows first, open the window next, and afterwards read back its lists, the stored records and
 * the calls noted in the fixture's members. Plain members such as loggedOn or otherLockHolder
 * decide what the service answers.
 */
#pragma once
// The load manager over a small library of shapes, loads, heat sources and
// day portions on DBF files (with the indexes the main window opens) or an
// Access (SQLite) database, the main window's locates over them, and
// stand-ins for the logon, the record lock and the navigator's trees.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <memory>
#include <vector>

#include "platform/ui/message_answerer.h"
#include "velcor/core/fixed_width.h"
#include "velcor/loads/tests/library_tables_fixture.h"
#include "velcor/loads/load_manager.h"
#include "velcor/loads/load_manager_neighbours.h"
#include "velcor/tables/dao_engine.h"
#include "velcor/tables/day_portion_table.h"
#include "velcor/tables/heat_source_table.h"
#include "velcor/tables/load_table.h"
#include "velcor/tables/record_location.h"
#include "velcor/tables/shape_table.h"
#include "velcor/tables/table_kind.h"
#include "velcor/tables/xbase_engine.h"

namespace velcor::loads::testing {

// The base class owns the table components and the Access connection. Bases are destroyed after
// members, so the engine and the window are gone before the components they work on.
class LoadManagerTest : public ::testing::TestWithParam<int>, public LibraryTableFiles, public LoadManagerNeighbours {
 public:
  void SetUp() override {
    using namespace velcor::tables;
    if (IsXBase()) {
      engine = std::make_unique<TXBaseEngine>();
      // The list only borrows the pointer, which LibraryTableFiles keeps alive. It is collected so
      // that hiding deleted records can be switched for the four files together.
      hidden.push_back(BindXBase(engine->ShapeWin, ShapeWinCatalogue()));
      auto orders = Index(*engine->ShapeWin, {{"SHAPETIT.NTX", "upper(TITLE)", true}, {"SHAPEKEY.NTX", "upper(KEYSHAPE)", true}});
      // Index returns the order numbers in the sequence of its list, so swapping two entries there
      // would make the locates search the wrong index.
      location.NtxOrders.ShapeTitle = orders[0];
      location.NtxOrders.ShapeKey = orders[1];
      hidden.push_back(BindXBase(engine->DayWin, DayWinCatalogue()));
      // These two are not unique, because a curve has several portions and a shape can serve in
      // several curves.
      orders = Index(*engine->DayWin, {{"DAYSHAPE.NTX", "upper(KEYSHAPE)", false}, {"DAYLOAD.NTX", "upper(KEYLOAD)", false}});
      location.NtxOrders.DayShape = orders[0];
      location.NtxOrders.DayLoad = orders[1];
      hidden.push_back(BindXBase(engine->LoadWin, LoadWinCatalogue()));
      orders = Index(*engine->LoadWin, {{"LOADTIT.NTX", "upper(TITLE)", true}, {"LOADKEY.NTX", "upper(KEYLOAD)", true}});
      location.NtxOrders.LoadTitle = orders[0];
      location.NtxOrders.LoadKey = orders[1];
      hidden.push_back(BindXBase(engine->HeatSource, HeatSourceCatalogue(), QStringLiteral("HEATLIB")));
      orders = Index(*engine->HeatSource, {{"HSRCTIT.NTX", "upper(TITLE)", true}, {"HSRCKEY.NTX", "upper(HEATSRC_ID)", true}});
      location.NtxOrders.HeatSourceTitle = orders[0];
      location.NtxOrders.HeatSourceKey = orders[1];
      // A deleted DBF record stays in its file, so without this the locates and lists could still
      // meet it.
      for (ApolloTable* file : hidden) file->SetHideDeleted(true);
    } else {
      // The connection must be open before the tables are bound, since BindAccess runs its CREATE
      // TABLE statement through it.
      OpenAccessDatabase();
      engine = std::make_unique<TDAOEngine>(data);
      BindAccess(engine->ShapeWin, data.ADOShapeWinTable, ShapeWinCatalogue());
      BindAccess(engine->DayWin, data.ADODayWinTable, DayWinCatalogue());
      BindAccess(engine->LoadWin, data.ADOLoadWinTable, LoadWinCatalogue());
      BindAccess(engine->HeatSource, data.ADOHeatSourceTable, HeatSourceCatalogue());
    }
    // Comes last, so that the service hands out an engine whose tables are open.
    LoadManagerNeighboursService().Wire(this);
  }

  // The window goes first, while the service is still wired and the engine exists, so anything its
  // destruction asks for can be answered.
  void TearDown() override {
    form.reset();
    LoadManagerNeighboursService().Wire(nullptr);
  }

  bool IsXBase() const { return GetParam() == tables::XBaseKind; }

  // --- Rows.
  void AddShape(const QString& key, const QString& title, double current = 1.0) {
    tables::TDBBaseTableShapeWin& shapes = *engine->ShapeWin;
    shapes.Append();
    shapes.SetKeyShape(key);
    shapes.SetTitle(title);
    shapes.SetShapeType(1);
    // The shape is a single step of 24 hours at the given current, enough to make a complete day.
    shapes.SetT(0, 24.0);
    shapes.SetI(0, current);
    ASSERT_TRUE(shapes.Post());
  }
  void AddLoad(const QString& key, const QString& title) {
    tables::TDBBaseTableLoadWin& loads = *engine->LoadWin;
    loads.Append();
    loads.SetKeyLoad(key);
    loads.SetTitle(title);
    ASSERT_TRUE(loads.Post());
  }
  void AddHeatSource(const QString& key, const QString& title, int heorte) {
    tables::TDBBaseTableHeatSource& heat = *engine->HeatSource;
    heat.Append();
    heat.SetHeatSrcId(key);
    heat.SetTitle(title);
    heat.SetHeorte(heorte);
    ASSERT_TRUE(heat.Post());
  }
  void AddPortion(const QString& curveKey, const QString& shapeKey, double factor, int order) {
    tables::TDBBaseTableDayWin& days = *engine->DayWin;
    days.Append();
    days.SetKeyLoad(curveKey);
    days.SetKeyShape(shapeKey);
    days.SetSf(factor);
    days.SetOrderNo(QString::number(order));
    ASSERT_TRUE(days.Post());
  }
  void DeleteLoad(const QString& key) {
    // Makes the load the current record for the calls below. If it is not found, the assertion
    // leaves the method, so no other record is deleted in its place.
    ASSERT_TRUE(location.LocateLoad(core::LeftJustify(key, 10)));
    engine->LoadWin->Delete();
    if (!IsXBase()) engine->LoadWin->SetKeyLoad(key);
    engine->LoadWin->Post();
  }
  void DeleteShape(const QString& key) {
    ASSERT_TRUE(location.LocateShape(core::LeftJustify(key, 10)));
    engine->ShapeWin->Delete();
    if (!IsXBase()) engine->ShapeWin->SetKeyShape(key);
    engine->ShapeWin->Post();
  }

  // The stored portions of a curve: "shape key:factor:order" in order.
  QStringList StoredPortions(const QString& curveKey) {
    QStringList portions;
    tables::TDBBaseTableDayWin& days = *engine->DayWin;
    // Finds the first portion; the loop then walks on until the key changes, which relies on the
    // portions of one curve standing together. The key is in upper case to suit the index on
    // upper(KEYLOAD). A curve without portions gives an empty list. One entry reads "8:1:0" for
    // shape 8, factor 1, order 0.
    if (!location.LocateDayPortionsOfLoad(core::LeftJustify(curveKey.toUpper(), 10))) return portions;
    for (; !days.Eof() && days.GetKeyLoad().trimmed().compare(curveKey, Qt::CaseInsensitive) == 0; days.MoveBy(1))
      portions << days.GetKeyShape().trimmed() + ":" + QString::number(days.GetSf()) + ":" + days.GetOrderNo().trimmed();
    return portions;
  }

  // --- The window, opened as the navigator opens it.
  void Open(const char* treeName, const QString& selectedTitle, bool newCurve = false, bool templateMode = false,
            bool viewOnly = false) {
    // Set before the window exists, because SelectedCurveTitle answers from it whenever the window
    // asks. The modes are likewise set before show.
    selected = selectedTitle;
    form = std::make_unique<TLoadManager>();
    form->NewMode = newCurve;
    form->SelectSourceTree(QString::fromLatin1(treeName));
    form->SetAccessMode(viewOnly, QString());
    form->TemplateMode = templateMode;
    form->show();
  }
  void OpenLoad(const QString& title, bool newCurve = false, bool templateMode = false) {
    Open("LoadTreeView", title, newCurve, templateMode);
  }

  // Reads the list in the window, which can differ from StoredPortions until the load is saved.
  QStringList Portions() const {
    QStringList texts;
    for (int n = 0; n < form->LB_ListOfShapeForLoad->count(); ++n) texts << form->LB_ListOfShapeForLoad->item(n)->text();
    return texts;
  }
  // Selects library shapes by title and adds them at the end.
  void AddShapes(const QStringList& titles) {
    // Drops an earlier selection, which the button would otherwise add again. A title given twice
    // is selected, and so added, just once.
    form->LB_ListOfAllShapeInLoad->clearSelection();
    for (const QString& title : titles) {
      const auto found = form->LB_ListOfAllShapeInLoad->findItems(title, Qt::MatchExactly);
      ASSERT_FALSE(found.isEmpty()) << title.toStdString();
      found.front()->setSelected(true);
    }
    form->RightLoadButtonClick();
  }

  // --- LoadManagerNeighbours.
  tables::TDBBaseEngine& Engine() override { return *engine; }
  tables::TRecordLocation& Location() override { return location; }
  bool IsPexalSystemSelected() override { return false; }
  bool SharedDatabaseMode() override { return shared; }
  bool IsUserLoggedOn() override { return loggedOn; }
  QString CurrentUserId() override { return loggedOn ? QStringLiteral("U1") : QString(); }
  // Gives -1 both when nobody is logged on and when the test has set no right for that name.
  int AccessRightOfDatabase(const QString& name) override { return loggedOn ? rights.value(name, -1) : -1; }
  bool LockCurve(const QString&, const QString&, int, QString& holder) override {
    // An empty otherLockHolder grants the lock. With "U7" in it the lock is refused and the window
    // learns that name.
    holder = otherLockHolder;
    return holder.isEmpty();
  }
  void UnlockCurve() override { ++unlocks; }
  bool FindCurveLockOwner(const QString&, const QString& key, int, QString& holder) override {
    // The key is compared exactly, so the test must enter it with the same case and padding as the
    // window passes.
    holder = lockedByOthers.contains(key) ? QStringLiteral("U7") : QString();
    return !holder.isEmpty();
  }
  // Another user's change notice, marked seen when refreshed.
  bool CheckTableChangedByOthers(tables::TDBBaseTable&, bool refresh) override {
    const bool changed = changedByOthers;
    // One flag stands for every table, so refreshing any of them clears the notice for the others
    // too.
    if (refresh) changedByOthers = false;
    return changed;
  }
  void ReopenTables() override {}
  void SetHideDeleted(bool hide) override {
    // Does nothing on the Access backend, where the list stays empty.
    for (tables::ApolloTable* file : hidden) file->SetHideDeleted(hide);
  }
  void SetLoadManagerOpen(bool open) override { managerOpen = open; }
  QString SelectedCurveTitle() override { return selected; }
  void UpdateCurveTree(const CurveNodeUpdate& update) override { treeUpdates.push_back(update); }
  void AddShapeNode(const QString& title) override { shapeNodes << title; }

  std::unique_ptr<tables::TDBBaseEngine> engine;
  std::vector<tables::ApolloTable*> hidden;
  // The engine is looked up at the time of the call, as it is only created in SetUp, after this
  // member.
  tables::TRecordLocation location{[this] { return engine.get(); }};
  platform::ui::MessageAnswerer messages;
  std::unique_ptr<TLoadManager> form;
  bool loggedOn = false, managerOpen = false, shared = false, changedByOthers = false;
  QMap<QString, int> rights;
  QString otherLockHolder, selected;
  QStringList lockedByOthers;
  int unlocks = 0;
  QStringList shapeNodes;
  std::vector<CurveNodeUpdate> treeUpdates;
};

}  // namespace velcor::loads::testing
