// The shape page's tree: the shape library by title, narrowed to one kind,
// the drawing of the selected shape and the deletion of unused shapes.

#include "platform/ui/canvas_widget.h"
#include "platform/ui/message_service.h"
#include "velcor/core/current_engine.h"
#include "velcor/core/fixed_width.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/navigator_neighbours.h"
#include "velcor/navigator/ui/navigator_nodes.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/record_location.h"
#include "velcor/tables/shape_table.h"

namespace velcor::navigator {
namespace {

using platform::ui::MessageButtons;
using platform::ui::MessageKind;

constexpr int kShapeKeyWidth = 10;
constexpr int kShapeNodeImage = 7;

tables::TDBBaseTableShapeWin* ShapeTable() {
  tables::TDBBaseEngine* engine = NavigatorNeighboursService()->Engine();
  return engine ? engine->ShapeWin : nullptr;
}

// The load view also takes the shapes of no kind (below 1).
bool ShapeKindShown(int shapeKind, int shapeType) {
  return shapeKind == 0 || shapeType == shapeKind || (shapeKind == 1 && shapeType < 1);
}

}  // namespace

void TNavigatorForm::CreateShapePage() {
  QWidget* sheet = TabSheets[kShapePage];
  LibraryPage& page = Libraries[kShapePage];
  auto* title = new QLabel(QStringLiteral("Shapes"), sheet);
  title->move(8, 4);
  page.tree->setGeometry(8, 22, 440, 240);
  ShapeImage = new platform::ui::CanvasWidget(sheet);
  ShapeImage->setObjectName(QStringLiteral("ShapeImage"));
  ShapeImage->setGeometry(8, 270, 567, 137);
  auto* factor = new QLabel(QStringLiteral("Average load factor:"), sheet);
  factor->setGeometry(8, 412, 130, 16);
  ShapeLibraryLoadFactorLabel2 = new QLabel(QStringLiteral("0.0"), sheet);
  ShapeLibraryLoadFactorLabel2->setObjectName(QStringLiteral("ShapeLibraryLoadFactorLabel2"));
  ShapeLibraryLoadFactorLabel2->setGeometry(140, 412, 80, 16);
  ShapeLockedByLabel = new QLabel(QStringLiteral("Locked by:"), sheet);
  ShapeLockedByLabel->setObjectName(QStringLiteral("ShapeLockedByLabel"));
  ShapeLockedByLabel->setGeometry(460, 160, 120, 16);
  ShapeLockLabel = new QLabel(sheet);
  ShapeLockLabel->setObjectName(QStringLiteral("ShapeLockLabel"));
  ShapeLockLabel->setGeometry(460, 178, 120, 16);
  ShapeLockedByLabel->hide();
  ShapeLockLabel->hide();

  PopupMenuShape = new QMenu(this);
  PopupMenuShape->setObjectName(QStringLiteral("PopupMenuShape"));
  const auto view = [this](const char* name, const char* caption, int shapeKind) {
    QAction* action = PopupMenuShape->addAction(QString::fromUtf8(caption));
    action->setObjectName(QString::fromLatin1(name));
    action->setCheckable(true);
    // The item checks itself only through its handler.
    connect(action, &QAction::triggered, this, [this, action, shapeKind](bool checked) {
      action->setChecked(!checked);
      ViewShapeKind(action, shapeKind);
    });
    return action;
  };
  ViewAllShapeMenuItem = view("ViewAllShapeMenuItem", "View &All", 0);
  ViewAllShapeMenuItem->setChecked(true);
  ViewShapeforLoadMenuItem = view("ViewShapeforLoadMenuItem", "View Shapes for &Load", 1);
  ViewShapesforHeatsourceTempMenuItem =
      view("ViewShapesforHeatsourceTempMenuItem", "View Shapes for Heat source - Temp", 2);
  ViewShapesforHeatsourceHeatWMMenuItem =
      view("ViewShapesforHeatsourceHeatWMMenuItem", "View Shapes for Heat source - Heat W/M", 3);
  PopupMenuShape->addSeparator();
  QAction* refresh = RefreshShapeTreeView = PopupMenuShape->addAction(QStringLiteral("&Resynchronize"));
  refresh->setObjectName(QStringLiteral("RefreshShapeTreeView"));
  refresh->setShortcut(Qt::Key_F4);
  connect(refresh, &QAction::triggered, this, [this] { GeneralRefreshTreeView(); });
  page.tree->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(page.tree, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    PopupMenuShape->popup(Libraries[kShapePage].tree->viewport()->mapToGlobal(at));
  });
  connect(page.tree, &QTreeWidget::currentItemChanged, this, [this] { ShapeTreeViewChange(); });
  connect(page.tree, &QTreeWidget::itemDoubleClicked, this, [this] { EditShapeButtonClick(); });
  connect(page.deleteButton, &QPushButton::clicked, this, [this] { DeleteShapeButtonClick(); });
}

int TNavigatorForm::CheckedShapeKind() const {
  if (ViewShapeforLoadMenuItem->isChecked()) return 1;
  if (ViewShapesforHeatsourceTempMenuItem->isChecked()) return 2;
  if (ViewShapesforHeatsourceHeatWMMenuItem->isChecked()) return 3;
  return 0;
}

void TNavigatorForm::ViewShapeKind(QAction* item, int shapeKind) {
  if (item->isChecked()) return;
  TreeBuilt[kShapeTree] = false;
  for (QAction* view : {ViewAllShapeMenuItem, ViewShapeforLoadMenuItem, ViewShapesforHeatsourceTempMenuItem,
                        ViewShapesforHeatsourceHeatWMMenuItem})
    view->setChecked(view == item);
  BuildShapeTree(shapeKind);
  Libraries[kShapePage].tree->setFocus();
}

void TNavigatorForm::BuildShapeTree(int shapeKind) {
  if (TreeBuilt[kShapeTree]) return;
  NavigatorNeighbours& neighbours = *NavigatorNeighboursService();
  QTreeWidget* tree = Libraries[kShapePage].tree;
  // 1.
  SetTag(tree, 1);
  tree->clear();
  SetTag(tree, 0);
  ShapeImage->GetCanvas().Clear(Qt::white);
  ShapeImage->update();
  // 2.
  tables::TDBBaseTableShapeWin* table = ShapeTable();
  if (!table) return;
  if (IsXBaseEngine()) {
    table->SetOrder(neighbours.Location().GetShapeTitleOrder());
    table->First();
  } else {
    table->SetSQL(QStringLiteral("Select KEYSHAPE,TITLE,SHAPETYPE,TAG from ") + table->GetTableName() +
                  QStringLiteral(" ORDER BY TITLE"));
    table->ExecSQL();
  }
  // 3.
  if (table->Eof()) {
    DisableEmptyPageButtons(kShapePage);
    return;
  }
  // 4.
  for (; !table->Eof(); table->MoveBy(1)) {
    const QString key = table->GetKeyShape();
    // A deleted xBase record stays in the file until the tables are packed.
    if (IsXBaseEngine() && table->IsDeleted()) continue;
    if (key.trimmed().isEmpty() || !ShapeKindShown(shapeKind, table->GetShapeType())) continue;
    auto* node = new QTreeWidgetItem(tree, QStringList{table->GetTitle().trimmed()});
    SetImageIndex(node, kShapeNodeImage);
    QString holder;
    if (neighbours.FindRecordLockOwner(QStringLiteral("SHAPEWIN"), LibraryLockKey(key), table->RecNo(), holder)) {
      SetStateIndex(node, kLockedImage);
      // A locked row is being edited: its tag is cleared.
      if (table->GetTag()) {
        if (IsXBaseEngine()) {
          table->Edit();
        } else {
          table->EditPartial();
          table->SetKeyShape(key);
        }
        table->SetTag(false);
        table->Post();
      }
    } else if (table->GetTag()) {
      SetStateIndex(node, kTaggedImage);
      if (!TagCheckMode->isChecked()) TagCheckMode->setChecked(true);
    }
  }
  // 5. Rows whose keys are all blank leave the library unusable; the page stays
  // empty and the program goes on.
  table->First();
  TreeBuilt[kShapeTree] = true;
  if (tree->topLevelItemCount() > 0) {
    tree->setCurrentItem(tree->topLevelItem(0));
  } else if (shapeKind == 0) {
    SetTag(tree, kViewOnlyTag);
    platform::ui::ShowMessageText(MessageKind::Error, MessageButtons::Ok,
                                  QStringLiteral("Error! Bad shape data detected in databases. Call Quom"));
  } else {
    DisableEmptyPageButtons(kShapePage);
  }
}

void TNavigatorForm::ShapeTreeViewChange() {
  QTreeWidget* tree = Libraries[kShapePage].tree;
  QTreeWidgetItem* node = tree->currentItem();
  if (!TreeBuilt[kShapeTree] || Tag(tree) == 1 || !node) return;
  NavigatorNeighbours& neighbours = *NavigatorNeighboursService();
  tables::TDBBaseTableShapeWin* table = ShapeTable();
  if (!table || !neighbours.Location().LocateShapeByTitle(node->text(0))) return;
  ShowLockOwner(node, QStringLiteral("SHAPEWIN"), table->GetKeyShape(), table->RecNo(), ShapeLockedByLabel,
                ShapeLockLabel);
  const LibraryPage& page = Libraries[kShapePage];
  SetPageButtons(QStringLiteral("SHAPEWIN"), QStringLiteral("&View"), node, page.deleteTaggedButton, page.deleteButton,
                 page.editButton, page.newButton, QStringLiteral("&Edit"));
  if (!shapePainter_) throw core::ServiceNotWired("shape drawing");
  shapePainter_(*ShapeImage, *ShapeLibraryLoadFactorLabel2);
}

void TNavigatorForm::DeleteShapeButtonClick() { DeleteShape(true); }

void TNavigatorForm::DeleteShape(bool confirm) {
  NavigatorNeighbours& neighbours = *NavigatorNeighboursService();
  LibraryPage& page = Libraries[kShapePage];
  // 1.
  if (!CheckButtonAccess(page.deleteButton, QStringLiteral("SHAPEWIN"), QStringLiteral("shapes"), 1262)) return;
  QTreeWidgetItem* node = page.tree->currentItem();
  tables::TDBBaseTableShapeWin* table = ShapeTable();
  // 2.
  if (!node || !table || !neighbours.Location().LocateShapeByTitle(node->text(0))) return;
  const QString key = table->GetKeyShape();
  QString holder;
  if (neighbours.FindRecordLockOwner(QStringLiteral("SHAPEWIN"), LibraryLockKey(key), table->RecNo(), holder)) {
    platform::ui::ShowNumberedMessage(MessageKind::Information, MessageButtons::Ok, 1269);
    return;
  }
  // 3.
  if (neighbours.Location().LocateDayPortionsOfShape(core::LeftJustify(key.toUpper(), kShapeKeyWidth))) {
    platform::ui::ShowNumberedMessage(MessageKind::Information, MessageButtons::Ok, 6012);
    return;
  }
  // 4.
  if (confirm && platform::ui::ShowNumberedMessage(MessageKind::Information, MessageButtons::YesNo, 6022) !=
                     platform::ui::IdYes)
    return;
  // 5. The use check moved the day portions only; the shape row is still current.
  if (IsXBaseEngine()) {
    table->Edit();
    table->SetTag(false);
    table->Post();
    table->Delete();
    table->MarkModified();
    table->CloseIndexes();
    table->Close();
    neighbours.ReopenDatabases();
  } else {
    table->Delete();
    table->SetKeyShape(key);
    table->Post();
  }
  // 6.
  SetTag(page.tree, 1);
  delete node;
  SetTag(page.tree, 0);
  if (page.tree->topLevelItemCount() == 0) {
    DisableEmptyPageButtons(kShapePage);
    ShapeImage->GetCanvas().Clear(Qt::white);
    ShapeImage->update();
  } else {
    ShapeTreeViewChange();
  }
}

}  // namespace velcor::navigator
