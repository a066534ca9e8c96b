// The shape page's tree: the shape library by title, narrowed to one kind,
// the drawing of the selected shape and the deletion of unused shapes.

#include "platform/ui/canvas_widget.h"
#include "platform/ui/message_service.h"
#include "velcor/core/current_engine.h"
#include "velcor/navigator/ui/library_deletion_checks.h"
#include "velcor/navigator/ui/library_page_widgets.h"
#include "velcor/navigator/ui/library_table_rows.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/navigator_neighbours.h"
#include "velcor/navigator/ui/navigator_nodes.h"
#include "velcor/navigator/ui/quiet_tree_edits.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/record_location.h"
#include "velcor/tables/shape_table.h"

namespace velcor::navigator {
namespace {

using platform::ui::MessageButtons;
using platform::ui::MessageKind;

// Fills the shape tree from the shape table and keeps the drawing, lock labels and buttons in step
// with the selected row. A view item clears TreeBuilt and calls BuildShapeTree, which lists the
// rows of one kind and selects the first. That selection reaches ShapeTreeViewChange, which finds
// the row by its title and calls the painter; deletion finds its row the same way. TreeBuilt also
// holds selection handling off while the tree is being filled.
constexpr int kShapeNodeImage = 7;

// Can give null, so the callers test the result before they touch a row.
tables::TDBBaseTableShapeWin* ShapeTable() { return LibraryTable(&tables::TDBBaseEngine::ShapeWin); }

// The load view also takes the shapes of no kind (below 1).
bool ShapeKindShown(int shapeKind, int shapeType) {
  // A shape of type 0 passes for kinds 0 and 1 but not for 2 or 3; a shape of type 2 passes for
  // kinds 0 and 2 only.
  return shapeKind == 0 || shapeType == shapeKind || (shapeKind == 1 && shapeType < 1);
}

}  // namespace

void TNavigatorForm::CreateShapePage() {
  QWidget* sheet = TabSheets[kShapePage];
  LibraryPage& page = Libraries[kShapePage];
  AddPageCaption(sheet, QStringLiteral("Shapes"), false);
  page.tree->setGeometry(8, 22, 440, 240);
  ShapeImage = AddPreview(sheet, QStringLiteral("ShapeImage"), QRect(8, 270, 567, 137));
  auto* factor = new QLabel(QStringLiteral("Average load factor:"), sheet);
  factor->setGeometry(8, 412, 130, 16);
  ShapeLibraryLoadFactorLabel2 = new QLabel(QStringLiteral("0.0"), sheet);
  ShapeLibraryLoadFactorLabel2->setObjectName(QStringLiteral("ShapeLibraryLoadFactorLabel2"));
  ShapeLibraryLoadFactorLabel2->setGeometry(140, 412, 80, 16);
  CreateLockLabels(sheet, QStringLiteral("Shape"), 460, 160, 120, ShapeLockedByLabel, ShapeLockLabel);

  PopupMenuShape = CreateTreePopupMenu(this, QStringLiteral("PopupMenuShape"), page.tree);
  const auto view = [this](const char* name, const char* caption, int shapeKind) {
    QAction* action = AddCheckableItem(PopupMenuShape, name, caption);
    // The action and its kind are captured by value because the handler runs long after this
    // lambda's locals are gone.
    ConnectViewItem(action, [this, action, shapeKind] { ViewShapeKind(action, shapeKind); });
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
  RefreshShapeTreeView = AddResynchronizeItem(PopupMenuShape, QStringLiteral("RefreshShapeTreeView"));
  connect(RefreshShapeTreeView, &QAction::triggered, this, [this] { GeneralRefreshTreeView(); });
  connect(page.tree, &QTreeWidget::currentItemChanged, this, [this] { ShapeTreeViewChange(); });
  connect(page.tree, &QTreeWidget::itemDoubleClicked, this, [this] { EditShapeButtonClick(); });
  connect(page.deleteButton, &QPushButton::clicked, this, [this] { DeleteShapeButtonClick(); });
}

// Gives back the kind number that CreateShapePage assigned to the checked item, so the two places
// must change together. 0 means the full view and is also the answer when no item is checked.
int TNavigatorForm::CheckedShapeKind() const {
  if (ViewShapeforLoadMenuItem->isChecked()) return 1;
  if (ViewShapesforHeatsourceTempMenuItem->isChecked()) return 2;
  if (ViewShapesforHeatsourceHeatWMMenuItem->isChecked()) return 3;
  return 0;
}

void TNavigatorForm::ViewShapeKind(QAction* item, int shapeKind) {
  // Choosing the view that is already shown leaves the tree and its selection untouched.
  if (item->isChecked()) return;
  // BuildShapeTree returns at once while this flag is true, so without clearing it the previous
  // kind would stay listed.
  TreeBuilt[kShapeTree] = false;
  CheckOnlyViewItem({ViewAllShapeMenuItem, ViewShapeforLoadMenuItem, ViewShapesforHeatsourceTempMenuItem,
                     ViewShapesforHeatsourceHeatWMMenuItem},
                    item);
  BuildShapeTree(shapeKind);
  Libraries[kShapePage].tree->setFocus();
}

void TNavigatorForm::BuildShapeTree(int shapeKind) {
  if (TreeBuilt[kShapeTree]) return;
  NavigatorNeighbours& neighbours = *NavigatorNeighboursService();
  QTreeWidget* tree = Libraries[kShapePage].tree;
  // 1.
  ClearTreeQuietly(tree);
  // No shape is selected until the last step, so the old drawing must not outlive its row.
  ShapeImage->GetCanvas().Clear(Qt::white);
  ShapeImage->update();
  // 2-3.
  tables::TDBBaseTableShapeWin* table = ShapeTable();
  // This exit and the one after a failed open leave TreeBuilt false, so a later call tries the
  // table again instead of taking the empty tree as finished.
  if (!table) return;
  if (!OpenLibraryList(*table, neighbours.Location().GetShapeTitleOrder(),
                       QStringLiteral("Select KEYSHAPE,TITLE,SHAPETYPE,TAG from ") + table->GetTableName() +
                           QStringLiteral(" ORDER BY TITLE"))) {
    DisableEmptyPageButtons(kShapePage);
    return;
  }
  // 4.
  for (; !table->Eof(); table->MoveBy(1)) {
    const QString key = table->GetKeyShape();
    // A deleted xBase record stays in the file until the tables are packed.
    if (IsXBaseEngine() && table->IsDeleted()) continue;
    if (key.trimmed().isEmpty() || !ShapeKindShown(shapeKind, table->GetShapeType())) continue;
    // The trimmed title is more than a label: selection and deletion pass this text to
    // LocateShapeByTitle to get back to the row. Adding anything to it would break both.
    auto* node = new QTreeWidgetItem(tree, QStringList{table->GetTitle().trimmed()});
    SetImageIndex(node, kShapeNodeImage);
    MarkListedRow(node, *table, QStringLiteral("SHAPEWIN"), key, TagCheckMode, [&] { table->SetKeyShape(key); });
  }
  // 5. Rows whose keys are all blank leave the library unusable; the page stays
  // empty and the program goes on.
  table->First();
  // Set before the first row is selected, because ShapeTreeViewChange ignores selections while the
  // flag is false and the first shape would not be drawn.
  TreeBuilt[kShapeTree] = true;
  if (tree->topLevelItemCount() > 0) {
    tree->setCurrentItem(tree->topLevelItem(0));
  } else if (shapeKind == 0) {
    // An empty tree is an error only in the full view. With kind 2, for example, it may just mean
    // that no shape has that type, so that case disables the buttons without a message.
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
  // Selection signals sent during a rebuild, a tree tagged 1 and an empty selection all stop here,
  // before the table is moved.
  if (!TreeBuilt[kShapeTree] || Tag(tree) == 1 || !node) return;
  NavigatorNeighbours& neighbours = *NavigatorNeighboursService();
  tables::TDBBaseTableShapeWin* table = ShapeTable();
  // Finding the title makes its row current, and the key and record number used for the lock
  // labels are read from that row. The locate must therefore come first.
  if (!table || !neighbours.Location().LocateShapeByTitle(node->text(0))) return;
  ShowLockOwner(node, QStringLiteral("SHAPEWIN"), table->GetKeyShape(), table->RecNo(), ShapeLockedByLabel,
                ShapeLockLabel);
  const LibraryPage& page = Libraries[kShapePage];
  SetPageButtons(QStringLiteral("SHAPEWIN"), QStringLiteral("&View"), node, page.deleteTaggedButton, page.deleteButton,
                 page.editButton, page.newButton, QStringLiteral("&Edit"));
  if (!shapePainter_) throw core::ServiceNotWired("shape drawing");
  // The painter is given the picture and the load factor label but no shape; the row located above
  // is the table's current one at this point.
  shapePainter_(*ShapeImage, *ShapeLibraryLoadFactorLabel2);
}

void TNavigatorForm::DeleteShapeButtonClick() { DeleteShape(true); }

// The checks run from selection to lock to use, and the user is asked to confirm only when none of
// them has refused. A false `confirm` is handed on to DeletionConfirmed and skips none of the
// earlier checks.
void TNavigatorForm::DeleteShape(bool confirm) {
  NavigatorNeighbours& neighbours = *NavigatorNeighboursService();
  LibraryPage& page = Libraries[kShapePage];
  // 1.
  QTreeWidgetItem* node = NodeToDelete(*this, kShapePage, QStringLiteral("SHAPEWIN"), QStringLiteral("shapes"));
  tables::TDBBaseTableShapeWin* table = ShapeTable();
  // 2.
  if (!node || !table || !neighbours.Location().LocateShapeByTitle(node->text(0))) return;
  // Kept in a variable because it serves three steps: the lock check, the use check and the
  // delete. The use check takes it in upper case, so "ab1" is looked up from "AB1", while the
  // delete gets the spelling the row holds.
  const QString key = table->GetKeyShape();
  if (RefuseLockedRow(QStringLiteral("SHAPEWIN"), key, table->RecNo(), 1269)) return;
  // 3.
  if (neighbours.Location().LocateDayPortionsOfShape(StoredLibraryKey(key.toUpper()))) {
    platform::ui::ShowNumberedMessage(MessageKind::Information, MessageButtons::Ok, 6012);
    return;
  }
  // 4.
  if (!DeletionConfirmed(confirm, MessageKind::Information, 6022)) return;
  // 5. The use check moved the day portions only; the shape row is still current.
  DeleteLibraryRow(*table, [&] { table->SetKeyShape(key); });
  // 6.
  DeleteNodeQuietly(page.tree, node);
  // With the last shape gone there is no row left to draw, so the picture is wiped; otherwise the
  // page is refreshed for the node that is now current.
  if (page.tree->topLevelItemCount() == 0) {
    DisableEmptyPageButtons(kShapePage);
    ShapeImage->GetCanvas().Clear(Qt::white);
    ShapeImage->update();
  } else {
    ShapeTreeViewChange();
  }
}

}  // namespace velcor::navigator
