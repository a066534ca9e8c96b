/*
 * Sets up the tables, the locates and the window for tests of the shape manager, and itself
 * answers the calls the window makes to the rest of the program. SetUp chooses the backend from
 * the test parameter, binds the shape, day and load tables, and then wires the fixture in as the
 * window's neighbours. A test adds its rows, opens the window with Open and edits through Type or
 * SetSteps. The overrides answer from plain members such as shared, rights and otherLockHolder,
 * which a test sets beforehand, and note the window's notifications in others such as nodes and
 * unlocks.
 */
#pragma once
// The shape manager over a small shape library on DBF files (with the
// title, key and day-shape indexes the main window opens) or an Access
// (SQLite) database, the locates of the main window over them, and
// stand-ins for the logon, the record locks and the navigator.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <memory>
#include <vector>

#include "platform/ui/message_answerer.h"
#include "velcor/core/fixed_width.h"
#include "velcor/loads/tests/library_tables_fixture.h"
#include "velcor/loads/shape_manager.h"
#include "velcor/loads/shape_manager_neighbours.h"
#include "velcor/tables/dao_engine.h"
#include "velcor/tables/day_portion_table.h"
#include "velcor/tables/load_table.h"
#include "velcor/tables/record_location.h"
#include "velcor/tables/shape_table.h"
#include "velcor/tables/table_kind.h"
#include "velcor/tables/xbase_engine.h"

namespace velcor::loads::testing {

struct Step {
  double t, i;
};

// The fixture is the neighbours object, so a test can change an answer in the middle of a run by
// assigning a member. The int parameter is the table kind, which EngineKind also reports.
class ShapeManagerTest : public ::testing::TestWithParam<int>, public LibraryTableFiles, public ShapeManagerNeighbours {
 public:
  void SetUp() override {
    using namespace velcor::tables;
    if (IsXBase()) {
      engine = std::make_unique<TXBaseEngine>();
      shapesFile = BindXBase(engine->ShapeWin, ShapeWinCatalogue());
      const auto shapeOrders = Index(*engine->ShapeWin, {{"SHAPETIT.NTX", "upper(TITLE)", true},
                                                         {"SHAPEKEY.NTX", "upper(KEYSHAPE)", true}});
      // Index returns the orders in the sequence of its list: 0 is the title and 1 the key.
      // Reordering that list without these lines would make the locates search the wrong index.
      location.NtxOrders.ShapeTitle = shapeOrders[0];
      location.NtxOrders.ShapeKey = shapeOrders[1];
      BindXBase(engine->DayWin, DayWinCatalogue());
      location.NtxOrders.DayShape = Index(*engine->DayWin, {{"DAYSHAPE.NTX", "upper(KEYSHAPE)", false}})[0];
      BindXBase(engine->LoadWin, LoadWinCatalogue());
      location.NtxOrders.LoadKey = Index(*engine->LoadWin, {{"LOADKEY.NTX", "upper(KEYLOAD)", true}})[0];
      // A deleted DBF row stays in the file, so it has to be hidden for the window not to list it.
      shapesFile->SetHideDeleted(true);
    } else {
      OpenAccessDatabase();
      engine = std::make_unique<TDAOEngine>(data);
      BindAccess(engine->ShapeWin, data.ADOShapeWinTable, ShapeWinCatalogue());
      // This table is created but not bound to the engine, unlike the three around it.
      RunStatement(AccessCreateTableStatement(HistoricalShapeWinCatalogue()));
      BindAccess(engine->DayWin, data.ADODayWinTable, DayWinCatalogue());
      BindAccess(engine->LoadWin, data.ADOLoadWinTable, LoadWinCatalogue());
    }
    // Wired last, when the tables behind the overrides exist.
    ShapeManagerNeighboursService().Wire(this);
  }

  void TearDown() override {
    // The window is destroyed before the wiring is removed, so that whatever it asks while closing
    // still finds its neighbours.
    form.reset();
    ShapeManagerNeighboursService().Wire(nullptr);
  }

  bool IsXBase() const { return GetParam() == tables::XBaseKind; }
  tables::TDBBaseTableShapeWin& Shapes() { return *engine->ShapeWin; }

  // --- Rows.
  void AddShape(const char* key, const char* title, std::vector<Step> steps, int shapeType = 1, double peak = 0.0) {
    tables::TDBBaseTableShapeWin& shapes = Shapes();
    shapes.Append();
    shapes.SetKeyShape(QString::fromLatin1(key));
    shapes.SetTitle(QString::fromLatin1(title));
    shapes.SetShapeType(shapeType);
    shapes.SetPeakAmps(peak);
    // Only the given steps are written; the later ones of the row are not set here.
    for (int n = 0; n < static_cast<int>(steps.size()); ++n) {
      shapes.SetT(n, steps[n].t);
      shapes.SetI(n, steps[n].i);
    }
    // In a helper, ASSERT_TRUE leaves only the helper: the test is marked failed, but its body
    // runs on.
    ASSERT_TRUE(shapes.Post());
  }

  void AddPortion(const char* loadKey, const char* shapeKey) {
    tables::TDBBaseTableDayWin& days = *engine->DayWin;
    days.Append();
    days.SetKeyLoad(QString::fromLatin1(loadKey));
    days.SetKeyShape(QString::fromLatin1(shapeKey));
    // Every portion added here gets order 0, so tests cannot rely on an order among them.
    days.SetOrderNo(QStringLiteral("0"));
    ASSERT_TRUE(days.Post());
  }

  void AddLoad(const char* key) {
    tables::TDBBaseTableLoadWin& loads = *engine->LoadWin;
    loads.Append();
    loads.SetKeyLoad(QString::fromLatin1(key));
    loads.SetTitle(QString::fromLatin1(key));
    ASSERT_TRUE(loads.Post());
    // Locating the new row leaves it as the current load record, so the load added last is the
    // current one.
    ASSERT_TRUE(location.LocateLoad(core::LeftJustify(QString::fromLatin1(key), 10)));
  }

  // A row deleted by another user (on xBase marked deleted, not packed).
  void MarkShapeDeleted(const char* key) {
    // Delete works on the current record, so the row has to be found first.
    ASSERT_TRUE(LocateShape(core::LeftJustify(QString::fromLatin1(key), 10)));
    Shapes().Delete();
    if (!IsXBase()) Shapes().SetKeyShape(QString::fromLatin1(key));
    Shapes().Post();
  }

  // The stored row of a key, read back.
  bool Stored(const QString& key) { return LocateShape(core::LeftJustify(key, 10)); }

  // --- The window, opened as the navigator opens it.
  void Open(const char* title, bool newShape = false, bool useTemplate = false, bool view = false) {
    // The window takes its shape from the current record, so the locate comes before it is built.
    // A null title leaves the record where it was.
    if (title) location.LocateShapeByTitle(QString::fromLatin1(title));
    form = std::make_unique<TShapeManager>();
    // The mode flags are set before show(), so they are in place when the window first appears.
    form->NewShapeMode = newShape;
    form->UseTemplate = useTemplate;
    // The empty text says that no other user holds the lock. A new shape has no stored row to lock
    // and skips the call.
    if (!newShape) form->SetAccessMode(view, QString());
    form->show();
  }

  // Types a value into a field and leaves it.
  void Type(QLineEdit* field, const QString& text) {
    field->setText(text);
    // QLineEdit::setText clears the modified flag, so it is set afterwards to make the text count
    // as typed by the user.
    field->setModified(true);
    form->SaveShapeData(field);
  }

  void SetSteps(const std::vector<Step>& steps) {
    // All kSteps rows are written, and those beyond the given steps become 0. Two steps given
    // after five therefore leave nothing of the last three.
    for (int n = 0; n < kSteps; ++n) {
      const Step step = n < static_cast<int>(steps.size()) ? steps[n] : Step{0, 0};
      // QString::number keeps six significant digits by default, so 0.12345678 arrives as
      // 0.123457.
      form->t[n]->setText(QString::number(step.t));
      form->i[n]->setText(QString::number(step.i));
    }
    form->SaveShapeData(nullptr);
  }

  QStringList ListedTitles() const {
    QStringList titles;
    for (int n = 0; n < form->CB_ListOfAllShapes->count(); ++n) titles << form->CB_ListOfAllShapes->itemText(n);
    return titles;
  }

  // --- ShapeManagerNeighbours.
  tables::TDBBaseTableShapeWin& ShapeTable() override { return Shapes(); }
  tables::TDBBaseTableDayWin& DayTable() override { return *engine->DayWin; }
  tables::TDBBaseTableLoadWin& LoadTable() override { return *engine->LoadWin; }
  int EngineKind() override { return GetParam(); }
  bool LocateShape(const QString& key) override { return location.LocateShape(key); }
  bool LocateShapeByTitle(const QString& title) override { return location.LocateShapeByTitle(title); }
  bool LocateDayPortionsOfShape(const QString& key) override { return location.LocateDayPortionsOfShape(key); }
  int ShapeTitleOrder() override { return location.GetShapeTitleOrder(); }
  bool IsPexalSystemSelected() override { return pexal; }
  bool SharedDatabaseMode() override { return shared; }
  bool IsUserLoggedOn() override { return loggedOn; }
  QString CurrentUserId() override { return loggedOn ? QStringLiteral("U1") : QString(); }
  // Returns -1 both without a logon and for a name missing from rights, so a test must set
  // loggedOn before its rights have an effect.
  int AccessRightOfDatabase(const QString& name) override { return loggedOn ? rights.value(name, -1) : -1; }
  bool LockShape(const QString&, int, QString& holder) override {
    // The holder is written in either case. The lock succeeds exactly when otherLockHolder is
    // empty, and FindShapeLockOwner answers the reverse from the same member.
    holder = otherLockHolder;
    return holder.isEmpty();
  }
  void UnlockShape() override { ++unlocks; }
  bool FindShapeLockOwner(const QString&, int, QString& holder) override {
    holder = otherLockHolder;
    return !holder.isEmpty();
  }
  // Another user's change notice, marked seen when refreshed.
  bool CheckTableChangedByOthers(tables::TDBBaseTable&, bool refresh) override {
    // The notice is read before it is cleared, so the refreshing call still returns true and the
    // next one false. A call without refresh leaves it standing.
    const bool changed = changedByOthers;
    if (refresh) changedByOthers = false;
    return changed;
  }
  void ReopenShapeTable() override {}
  void SetHideDeleted(bool hide) override {
    // On Access shapesFile is null and the call does nothing.
    if (shapesFile) shapesFile->SetHideDeleted(hide);
  }
  void MarkExecutionsUsingShapeModified(const QString& key) override { modifiedExecutionsOf << key; }
  void SetShapeManagerOpen(bool open) override { managerOpen = open; }
  void AddShapeNode(const QString& title) override { nodes << title; }
  // Only the new title is noted and the old one stays: after adding A and renaming it to B, nodes
  // holds A, B.
  void RenameShapeNode(const QString&, const QString& title) override { nodes << title; }
  void DeleteShapeNode(const QString& title) override { nodes.removeAll(title); }
  void MarkLoadTreeOutOfDate() override { loadTreeOutOfDate = true; }
  bool LoadManagerEditsLoad() override { return false; }
  void AddShapeToLoadManager(const QString&) override {}
  void RemoveShapeFromLoadManager(const QString&) override {}

  std::unique_ptr<tables::TDBBaseEngine> engine;
  // Not owned here, and set only on xBase.
  tables::ApolloTable* shapesFile = nullptr;
  // The engine is fetched at each locate through the function, because it does not exist yet when
  // this member is initialised.
  tables::TRecordLocation location{[this] { return engine.get(); }};
  platform::ui::MessageAnswerer messages;
  // Declared after the engine and the messages, so it would be destroyed before them even without
  // the reset in TearDown.
  std::unique_ptr<TShapeManager> form;
  bool pexal = false, shared = false, loggedOn = false, managerOpen = false, loadTreeOutOfDate = false;
  bool changedByOthers = false;
  QMap<QString, int> rights;
  QString otherLockHolder;
  int unlocks = 0;
  QStringList nodes, modifiedExecutionsOf;
};

}  // namespace velcor::loads::testing
