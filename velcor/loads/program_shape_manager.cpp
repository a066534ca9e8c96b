/*
 * Answers the shape manager's requests for tables, record positions, locks and access rights from
 * the data object and the main window, and carries shape changes into the navigator, the load
 * manager and the open execution windows. WiredShapeManager registers these answers with a service
 * and gives the navigator two callbacks, one that paints a shape and one that runs a
 * TShapeManager. Table access throws when the engine or the table is absent, while the methods
 * that touch the navigator or the load manager do nothing when that window does not exist.
 */
#include "velcor/loads/program_shape_manager.h"

#include <QLabel>
#include <QListWidget>
#include <QTreeWidget>
#include <stdexcept>

#include "velcor/core/data/velcor_data.h"
#include "velcor/core/fixed_width.h"
#include "velcor/core/run_flags.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/execwindow/execution_form.h"
#include "platform/ui/canvas_widget.h"
#include "velcor/loads/load_bitmap.h"
#include "velcor/loads/load_manager.h"
#include "velcor/loads/shape_manager.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/navigator_nodes.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/shape_table.h"
#include "velcor/tables/table_kind.h"

namespace velcor::loads {
namespace {

constexpr int kShapeImage = 7;

tables::TDBBaseEngine& Engine(core::TVelcorData& data) {
  if (!data.CurrentEngine) throw std::logic_error("No database engine is open for the shape library");
  return *data.CurrentEngine;
}

// Turns an engine's table pointer into a reference. A null pointer throws with the given name in
// the message, so callers need no test of their own.
template <class Table>
Table& Required(Table* table, const char* name) {
  if (!table) throw std::logic_error(std::string("The engine has no ") + name);
  return *table;
}

// The navigator's shape tree, once the navigator exists.
QTreeWidget* ShapeTree() {
  // Null until the navigator exists, so each caller tests the result before using it.
  return navigator::NavigatorForm ? navigator::NavigatorForm->Libraries[navigator::kShapePage].tree : nullptr;
}

// Returns the first top-level node that matches, or null. Case and blanks around the searched
// title do not count: " Flat " finds a node "FLAT". The node's own text is not trimmed.
QTreeWidgetItem* FindTopNode(QTreeWidget& tree, const QString& title) {
  for (int n = 0; n < tree.topLevelItemCount(); ++n)
    if (tree.topLevelItem(n)->text(0).compare(title.trimmed(), Qt::CaseInsensitive) == 0) return tree.topLevelItem(n);
  return nullptr;
}

QTreeWidgetItem* ShapeNode(const QString& title) {
  auto* node = new QTreeWidgetItem(QStringList{title});
  node->setData(0, navigator::kImageRole, kShapeImage);
  return node;
}

}  // namespace

ProgramShapeManagerNeighbours::ProgramShapeManagerNeighbours(core::TVelcorData& data, core::TVelcorForm& mainWindow)
    : data_(data), mainWindow_(mainWindow) {}

tables::TDBBaseTableShapeWin& ProgramShapeManagerNeighbours::ShapeTable() {
  return Required(Engine(data_).ShapeWin, "shape table");
}
tables::TDBBaseTableDayWin& ProgramShapeManagerNeighbours::DayTable() {
  return Required(Engine(data_).DayWin, "day-portion table");
}
tables::TDBBaseTableLoadWin& ProgramShapeManagerNeighbours::LoadTable() {
  return Required(Engine(data_).LoadWin, "load table");
}
int ProgramShapeManagerNeighbours::EngineKind() { return Engine(data_).GetKind(); }
bool ProgramShapeManagerNeighbours::LocateShape(const QString& paddedKey) { return mainWindow_.LocateShape(paddedKey); }
bool ProgramShapeManagerNeighbours::LocateShapeByTitle(const QString& title) {
  return mainWindow_.LocateShapeByTitle(title);
}
bool ProgramShapeManagerNeighbours::LocateDayPortionsOfShape(const QString& paddedKey) {
  return mainWindow_.LocateDayPortionsOfShape(paddedKey);
}
int ProgramShapeManagerNeighbours::ShapeTitleOrder() { return mainWindow_.GetShapeTitleOrder(); }
bool ProgramShapeManagerNeighbours::IsPexalSystemSelected() { return mainWindow_.IsPexalSystemSelected(); }
// The core:: prefix picks the run flag; the bare name would mean this method.
bool ProgramShapeManagerNeighbours::SharedDatabaseMode() { return core::SharedDatabaseMode; }
bool ProgramShapeManagerNeighbours::IsUserLoggedOn() { return data_.Services().Logon->IsUserLoggedOn(); }
QString ProgramShapeManagerNeighbours::CurrentUserId() { return data_.CurrentUserId(); }
int ProgramShapeManagerNeighbours::AccessRightOfDatabase(const QString& tableName) {
  return data_.Services().Logon->AccessRightOfDatabase(tableName);
}

// The rights name and the key width must stay the same here and in FindShapeLockOwner, or the two
// would ask about different records. ShapeLockFile holds the lock until UnlockShape.
bool ProgramShapeManagerNeighbours::LockShape(const QString& key, int recordNumber, QString& holderId) {
  return core::LockRecord(ShapeLockFile, QLatin1String(kShapeRightsName), core::LeftJustify(key, kShapeKeyWidth), holderId, recordNumber);
}
void ProgramShapeManagerNeighbours::UnlockShape() { core::UnlockRecord(ShapeLockFile); }
bool ProgramShapeManagerNeighbours::FindShapeLockOwner(const QString& key, int recordNumber, QString& holderId) {
  return core::FindRecordLockOwner(QLatin1String(kShapeRightsName), core::LeftJustify(key, kShapeKeyWidth), recordNumber, holderId);
}

bool ProgramShapeManagerNeighbours::CheckTableChangedByOthers(tables::TDBBaseTable& table, bool refresh) {
  return data_.CheckTableChangedByOthers(table, refresh);
}
void ProgramShapeManagerNeighbours::ReopenShapeTable() { mainWindow_.ReopenShapeTable(); }
void ProgramShapeManagerNeighbours::SetHideDeleted(bool hide) { data_.SetHideDeleted(hide); }

// The cast gives null for open windows of another type, and these are skipped. FindShape returns
// -1 when an execution does not use the key, so only windows that use the shape are marked.
void ProgramShapeManagerNeighbours::MarkExecutionsUsingShapeModified(const QString& key) {
  for (const core::TOpenExecutionWindow& open : core::OpenExecutionWindows)
    if (auto* window = qobject_cast<execwindow::TExecutionForm*>(open.Window))
      if (window->FindShape(key) != -1) window->SetModified();
}

void ProgramShapeManagerNeighbours::SetShapeManagerOpen(bool open) { mainWindow_.SetShapeManagerOpen(open); }

// The new node becomes a sibling of the selected one: under the same parent if there is one,
// otherwise at the top level, also when nothing is selected.
void ProgramShapeManagerNeighbours::AddShapeNode(const QString& title) {
  QTreeWidget* tree = ShapeTree();
  if (!tree) return;
  QTreeWidgetItem* selected = tree->currentItem();
  if (selected && selected->parent())
    selected->parent()->addChild(ShapeNode(title));
  else
    tree->addTopLevelItem(ShapeNode(title));
}

void ProgramShapeManagerNeighbours::RenameShapeNode(const QString& oldTitle, const QString& newTitle) {
  QTreeWidget* tree = ShapeTree();
  if (!tree) return;
  QTreeWidgetItem* node = tree->currentItem();
  // The selected node is tried first, with an exact comparison, which also reaches a node below
  // the top level. Otherwise the first top-level node with the old title is taken.
  if (!node || node->text(0) != oldTitle) node = FindTopNode(*tree, oldTitle);
  if (!node) return;
  node->setText(0, newTitle);
  node->setData(0, navigator::kImageRole, kShapeImage);
}

// Deleting an item also removes it from its tree, and deleting null does nothing, so a title that
// is not found needs no test.
void ProgramShapeManagerNeighbours::DeleteShapeNode(const QString& title) {
  if (QTreeWidget* tree = ShapeTree()) delete FindTopNode(*tree, title);
}

// Only clears the built flag; the load tree itself is not filled again here.
void ProgramShapeManagerNeighbours::MarkLoadTreeOutOfDate() {
  if (navigator::NavigatorForm) navigator::NavigatorForm->TreeBuilt[navigator::kLoadTree] = false;
}

// False both when no load manager exists and when it is not in LoadMode.
bool ProgramShapeManagerNeighbours::LoadManagerEditsLoad() { return LoadManager && LoadManager->LoadMode; }

void ProgramShapeManagerNeighbours::AddShapeToLoadManager(const QString& title) {
  if (LoadManager) LoadManager->LB_ListOfAllShapeInLoad->addItem(title);
}

void ProgramShapeManagerNeighbours::RemoveShapeFromLoadManager(const QString& title) {
  if (!LoadManager) return;
  // findItems returns a separate list of pointers, so deleting the items, which takes them out of
  // the widget, does not disturb the loop. Duplicates of the title all go.
  for (QListWidgetItem* item : LoadManager->LB_ListOfAllShapeInLoad->findItems(title, Qt::MatchExactly)) delete item;
}

WiredShapeManager::WiredShapeManager(core::TVelcorData& data, core::TVelcorForm& mainWindow)
    : neighbours_(data, mainWindow), mainWindow_(mainWindow) {
  // The service keeps this address until the destructor wires null, which happens before
  // neighbours_ is destroyed.
  ShapeManagerNeighboursService().Wire(&neighbours_);
}

WiredShapeManager::~WiredShapeManager() { ShapeManagerNeighboursService().Wire(nullptr); }

// Both callbacks hold this object's address, so it must live as long as the navigator can call
// them.
void WiredShapeManager::NavigatorCreated(navigator::TNavigatorForm& navigator) {
  navigator.SetShapePainter([this](platform::ui::CanvasWidget& picture, QLabel& loadFactor) {
    platform::ui::Canvas& canvas = picture.GetCanvas();
    canvas.Clear(Qt::white);
    // The painter receives no title: it draws the row on which the shape table stands, so the
    // table must be positioned beforehand. DrawShape paints and also returns the text for the
    // factor label.
    loadFactor.setText(LoadBitmap.DrawShape(canvas, ReadShapeRow(neighbours_.ShapeTable())));
    picture.update();
  });
  navigator.SetShapeEditor([this](const navigator::ShapeEditRequest& request) {
    // The table is moved to the requested shape before the window is created. An empty title
    // leaves the position as it is.
    if (!request.title.isEmpty()) mainWindow_.LocateShapeByTitle(request.title);
    TShapeManager window(&mainWindow_);
    window.NewShapeMode = request.newShape;
    window.UseTemplate = request.useTemplate;
    // View-only access and the clearing of the historical load mode apply to an existing shape; a
    // new one keeps the window's initial state for both.
    if (!request.newShape) {
      window.SetAccessMode(request.viewOnly, QString());
      window.ClearHistoricalLoadMode();
    }
    window.exec();
  });
}

}  // namespace velcor::loads
