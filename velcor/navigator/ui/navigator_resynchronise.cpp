// Resynchronisation of a page after other users' changes: the page's table
// is reopened, its tree rebuilt and what was selected selected again.

#include <algorithm>
#include <vector>

#include "platform/ui/message_service.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/navigator_neighbours.h"
#include "velcor/navigator/ui/navigator_nodes.h"

namespace velcor::navigator {
namespace resynchronise_detail {
// The load chooser's first node, "<No load change>".
constexpr int kNoLoadChangeText = 1250;
}  // namespace resynchronise_detail

// Saves the status text, hides the page's buttons, has the table checked for others' changes,
// rebuilds the tree and puts buttons and text back. The refresh methods below share one pattern:
// they note what was selected by something that outlives the tree items, rebuild, look it up again
// and fall back to the first row when it is gone.
void TNavigatorForm::GeneralRefreshTreeView() {
  const int page = PageControl1->currentIndex();
  // Also keeps the index into the words below in range: they stand in page order, from the study
  // page to the shape page.
  if (page < kStudyPage || page > kShapePage) return;
  static const char* const words[] = {"STUDY", "CABLE", "DUCTBANK", "HEAT SOURCE", "LOAD", "SHAPE"};
  QString saved = StatusBar->currentMessage();
  // Drops the double-click hint from the end of such a message before it is saved. If the hint is
  // not there, indexOf gives -1 and left(-1) keeps the whole text.
  if (saved.contains(QLatin1String("graphic installation"))) saved = saved.left(saved.indexOf(QLatin1String(" Double click")));
  SetStatusText(platform::ui::StringTable::Format(1271, QString::fromLatin1(words[page - kStudyPage])));
  // The page's command buttons go while the tree is rebuilt; those that
  // showed come back (a chooser's Data button only when it showed).
  std::vector<QPushButton*> buttons;
  if (page == kStudyPage)
    buttons = {NewStudyButton, EditStudyButton, DeleteStudyButton};
  else if (page == kLoadPage && LoadChooser)
    buttons = {ApplyButton, CloseButton, DataButton};
  else
    buttons = {Libraries[page].newButton, Libraries[page].editButton, Libraries[page].deleteButton};
  std::vector<QPushButton*> shown;
  // Asks whether the button would show within the form, so the answer holds even while the form
  // itself is hidden.
  for (QPushButton* button : buttons)
    if (button->isVisibleTo(this)) {
      shown.push_back(button);
      button->hide();
    }
  // Must come before the rebuild, so that the tree is filled from the reopened table. A page may
  // have no table.
  if (tables::TDBBaseTable* table = PageTable(static_cast<NavigatorPage>(page)))
    NavigatorNeighboursService()->CheckTableChangedByOthers(*table, true);
  switch (page) {
    case kStudyPage: RefreshStudyTree(); break;
    case kCablePage: RefreshCableTree(); break;
    case kHeatSourcePage: RefreshCurveTree(false); break;
    case kLoadPage: RefreshCurveTree(true); break;
    default: RefreshTreeByText(static_cast<NavigatorPage>(page)); break;
  }
  for (QPushButton* button : shown) button->show();
  SetStatusText(saved);
}

// The selection is kept as study id and execution number, because the items themselves do not
// survive the rebuild. For a selected study, its first execution stands in, and the parent of the
// execution found again is selected. A study without executions leaves the id empty, and the first
// study is selected instead.
void TNavigatorForm::RefreshStudyTree() {
  // The selection, by its execution.
  QTreeWidgetItem* node = StudyTreeView->currentItem();
  QString idStudy;
  int execuNo = 0;
  int cableOffset = -1;
  bool studySelected = false, expanded = false;
  if (node) {
    const int level = Level(node);
    studySelected = level == 0;
    // Level 0 is a study, 1 an execution and 2 a cable, whose parent is the execution.
    QTreeWidgetItem* execution = level == 0 ? (node->childCount() ? node->child(0) : nullptr)
                                            : (level == 1 ? node : node->parent());
    if (execution) {
      idStudy = StudyExecRec(execution).IdStudy;
      if (!studySelected) execuNo = StudyExecRec(execution).ExecuNo;
    }
    expanded = studySelected && node->isExpanded();
    if (level == 2) cableOffset = node->parent()->indexOfChild(node);
  }
  TreeBuilt[kStudyTree] = false;
  BuildStudyTree();
  // Runs before the selection is looked up, because a cable is found again by its offset among the
  // rows under its execution.
  if (ViewCableCB->isChecked()) ViewCableCBClick();
  QTreeWidgetItem* again = idStudy.isEmpty() ? nullptr : FindExecutionNode(idStudy, execuNo);
  if (again && studySelected) {
    again = again->parent();
    // Only the selected study gets its expanded state back here.
    again->setExpanded(expanded);
  } else if (again && cableOffset >= 0 && cableOffset < again->childCount()) {
    // With offset 2 and only two cables left, the test above fails and the execution itself stays
    // selected.
    again = again->child(cableOffset);
  }
  if (!again && StudyTreeView->topLevelItemCount() > 0) again = StudyTreeView->topLevelItem(0);
  if (again) StudyTreeView->setCurrentItem(again);
}

void TNavigatorForm::RefreshCableTree() {
  QTreeWidget* tree = Libraries[kCablePage].tree;
  const QString key = CableRecKey(tree->currentItem());
  // The plain views and a named filter rebuild themselves; the tagged view
  // rebuilds the three-core one.
  int kind = kThreeCoreView;
  // An empty tree is rebuilt with all cables, whichever view button is checked.
  if (tree->topLevelItemCount() == 0 || ViewAllCables->isChecked() || ViewCableThroughFilter->isChecked())
    kind = kAllCablesView;
  else if (ViewAllPipeType->isChecked())
    kind = kPipeTypeView;
  else if (ViewAllOnePhases->isChecked())
    kind = kSingleCoreView;
  TreeBuilt[kCableTree] = false;
  BuildCableTree(kind);
  // Found by record key, not by label, so a changed label does not lose the selection.
  QTreeWidgetItem* again = key.isEmpty() ? nullptr : FindCableNode(key);
  if (!again && tree->topLevelItemCount() > 0) again = tree->topLevelItem(0);
  if (again) tree->setCurrentItem(again);
}

void TNavigatorForm::RefreshTreeByText(NavigatorPage page) {
  QTreeWidget* tree = Libraries[page].tree;
  const QString text = tree->currentItem() ? tree->currentItem()->text(0) : QString();
  // Chooses between two flags only, so the method must not be called for a page other than
  // ductbank or shape.
  TreeBuilt[page == kDuctbankPage ? kDuctbankTree : kShapeTree] = false;
  BuildLibraryTree(page);
  // The label is the only identity here: an entry that another user renamed is not found, and the
  // first row is selected.
  QTreeWidgetItem* again = text.isEmpty() ? nullptr : FindTreeNode(*tree, text);
  if (!again && tree->topLevelItemCount() > 0) again = tree->topLevelItem(0);
  if (again) tree->setCurrentItem(again);
}

void TNavigatorForm::RefreshCurveTree(bool loads) {
  QTreeWidget* tree = Libraries[loads ? kLoadPage : kHeatSourcePage].tree;
  // The curve by its text; a selected shape by its offset under the curve.
  QTreeWidgetItem* node = tree->currentItem();
  QTreeWidgetItem* curve = node && node->parent() ? node->parent() : node;
  const QString text = curve ? curve->text(0) : QString();
  // Stays -1 when a curve itself, or nothing, was selected.
  const int offset = node && node->parent() ? curve->indexOfChild(node) : -1;
  const bool expanded = curve && curve->isExpanded();
  // Has to be noted before the rebuild, while the old first row can still be read.
  const bool hadNoLoadChange =
      loads && tree->topLevelItemCount() > 0 && tree->topLevelItem(0)->text(0) == platform::ui::StringTable::Text(resynchronise_detail::kNoLoadChangeText);
  TreeBuilt[loads ? kLoadTree : kHeatSourceTree] = false;
  BuildLibraryTree(loads ? kLoadPage : kHeatSourcePage);
  // Comes before the lookup, so that the selection made at the end has the last word.
  if (hadNoLoadChange) SelectLoadNode(QString());
  QTreeWidgetItem* again = nullptr;
  // Compares curves only, not the shapes under them; of several curves with the same text the
  // first is taken.
  for (int n = 0; n < tree->topLevelItemCount() && !again && !text.isEmpty(); ++n)
    if (tree->topLevelItem(n)->text(0) == text) again = tree->topLevelItem(n);
  if (again) {
    again->setExpanded(expanded);
    // An offset beyond the curve's shapes now would fall under the next
    // curve: its last shape is taken.
    if (offset >= 0 && again->childCount() > 0) again = again->child(std::min(offset, again->childCount() - 1));
  } else if (tree->topLevelItemCount() > 0) {
    again = tree->topLevelItem(0);
  }
  if (again) tree->setCurrentItem(again);
}

}  // namespace velcor::navigator
