// The enabling rules of the library pages' popup menus, applied each time a
// menu opens. "&Resynchronize" serves a shared database only.

#include <QMenu>

#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/navigator_neighbours.h"

namespace velcor::navigator {

// Works out which entries of the cable, duct-bank, load and shape menus are usable just before
// each menu shows, so nothing has to be kept in step while the trees change. Each handler reads
// the row count of its tree, the form's tag mode and the database mode at that moment. The menus
// must already exist when the signals are connected here.
void TNavigatorForm::ConnectLibraryPopups() {
  connect(PopupMenuCable, &QMenu::aboutToShow, this, [this] { PopupMenuCablePopup(); });
  connect(PopupMenuDuctbank, &QMenu::aboutToShow, this, [this] { PopupMenuDuctbankPopup(); });
  connect(PopupMenuLoad, &QMenu::aboutToShow, this, [this] { PopupMenuLoadPopup(); });
  connect(PopupMenuShape, &QMenu::aboutToShow, this, [this] { PopupMenuShapePopup(); });
}

void TNavigatorForm::PopupMenuCablePopup() {
  RefreshCableTreeView->setEnabled(NavigatorNeighboursService()->SharedDatabaseMode());
  const bool empty = Libraries[kCablePage].tree->topLevelItemCount() == 0;
  for (QAction* item : {ViewAllCables, ViewAllPipeType, ViewAllOnePhases, ViewAllThreePhases, SortByCableIdMenuItem,
                        SortByCableTitleMenuItem})
    item->setEnabled(!empty);
  // Tagging needs both rows and tag mode; with rows but tag mode off the view and sort entries
  // stay usable while these three are grey.
  for (QAction* item : {TagCable, TagAll2, UntagAll2}) item->setEnabled(!empty && tagMode_);
}

void TNavigatorForm::PopupMenuDuctbankPopup() {
  RefreshDuctbankTreeView->setEnabled(NavigatorNeighboursService()->SharedDatabaseMode());
  const bool empty = Libraries[kDuctbankPage].tree->topLevelItemCount() == 0;
  for (QAction* item : {TagDuctbank, TagAllDuctbank, UntagAllDuctbank}) item->setEnabled(!empty && tagMode_);
}

void TNavigatorForm::PopupMenuLoadPopup() {
  RefreshLoadTreeView->setEnabled(NavigatorNeighboursService()->SharedDatabaseMode());
  // One menu for both trees: it acts on the tree of the page shown.
  const QTreeWidget* tree = Libraries[PageControl1->currentIndex() == kHeatSourcePage ? kHeatSourcePage : kLoadPage].tree;
  const bool empty = tree->topLevelItemCount() == 0;
  const QTreeWidgetItem* node = tree->currentItem();
  // False also when no node is current, so the two branch entries need a selected curve, not a
  // shape.
  const bool topLevel = node && !node->parent();
  CollapseCurveBranch->setEnabled(!empty && topLevel);
  ExpandCurveBranch->setEnabled(!empty && topLevel);
  CollapseAllCurves->setEnabled(!empty);
  ExpandAllCurves->setEnabled(!empty);
  for (QAction* item : {TagLoad, TagAll3, UnTagAll3}) item->setEnabled(!empty && tagMode_);
}

void TNavigatorForm::PopupMenuShapePopup() {
  RefreshShapeTreeView->setEnabled(NavigatorNeighboursService()->SharedDatabaseMode());
  const bool empty = Libraries[kShapePage].tree->topLevelItemCount() == 0;
  // An empty filtered view can still go back to another view.
  const bool views = !empty || !ViewAllShapeMenuItem->isChecked();
  // With no rows and "all shapes" checked the four entries are disabled; with no rows under
  // another view they stay enabled.
  for (QAction* item : {ViewAllShapeMenuItem, ViewShapeforLoadMenuItem, ViewShapesforHeatsourceTempMenuItem,
                        ViewShapesforHeatsourceHeatWMMenuItem})
    item->setEnabled(views);
  for (QAction* item : {TagShape, TagAll4, UnTagAll4}) item->setEnabled(!empty && tagMode_);
}

}  // namespace velcor::navigator
