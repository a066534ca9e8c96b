// Tag mode: a click on a tree node tags or untags it with its ancestors and
// descendants, and the TAG column of the row behind each node follows its
// image, so that the commands on tagged items may read either.

#include <array>

#include <QApplication>
#include <QTreeWidgetItemIterator>

#include "platform/os/registry.h"
#include "velcor/core/current_engine.h"
#include "velcor/core/data/data_folder_registry.h"
#include "velcor/core/fixed_width.h"
#include "velcor/core/list_item_text.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/navigator_neighbours.h"
#include "velcor/navigator/ui/navigator_nodes.h"
#include "velcor/tables/day_portion_table.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/db_base_table_cables.h"
#include "velcor/tables/db_base_table_study.h"
#include "velcor/tables/ductbank_table.h"
#include "velcor/tables/heat_source_table.h"
#include "velcor/tables/load_table.h"
#include "velcor/tables/record_location.h"
#include "velcor/tables/shape_table.h"

namespace velcor::navigator {
namespace {

// Set on each "Tag All" action through SetTag and read back by TagAllClick, where any other mark
// means untag.
constexpr int kTagAllItem = 1;
// TagCheckMode carries this mark while UntagAllTrees runs: the box is unchecked by then, and
// TagAllOfTree would otherwise turn the call away.
constexpr int kUntaggingAllTrees = 1;
constexpr int kTitleWidth = 60;
// Width to which cable and ductbank keys are laid out before a locate; SameKey trims both sides,
// so the padding never spoils the comparison.
constexpr int kLibraryKeyWidth = 10;

// A cut node counts as untagged, so a toggle tags it. A locked node is neither untagged nor
// tagged, and ToggleNodeTag leaves it alone.
bool IsUntagged(int state) { return state == kNoStateImage || state == kCutImage; }

// On Oracle WriteNodeTag stops at once, so only the images in the trees tell what is tagged.
bool IsServer() { return core::CurrentEngineKind() == core::EngineKind::Oracle; }

// May be null. WriteNodeTag tests it once for all the row writers, which dereference it without a
// test of their own.
tables::TDBBaseEngine* TagEngine() { return NavigatorNeighboursService()->Engine(); }
tables::TRecordLocation& TagLocation() { return NavigatorNeighboursService()->Location(); }

// Stored keys may be padded or differ in case, so "ab1" matches "AB1" followed by blanks. The
// writers use it to confirm that the row a locate stopped on is the one they asked for.
bool SameKey(const QString& a, const QString& b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; }

// One row's TAG: on xBase the row the locate found (none found, nothing
// written: another user deleted it meanwhile), on Access the partial update
// keyed by what `setKey` sets.
template <class Table, class Locate, class SetKey>
void WriteRowTag(Table& table, bool value, Locate locate, SetKey setKey) {
  // Just one of the two callables runs: `locate` on xBase, where Edit opens the row under the
  // cursor, and `setKey` on Access, where no cursor is moved.
  if (IsXBaseEngine()) {
    if (!locate()) return;
    table.Edit();
  } else {
    table.EditPartial();
    setKey();
  }
  table.SetTag(value);
  table.Post();
}

// Every TAG of an xBase library table cleared, rows the trees do not show included.
template <class Table>
void ClearTableTags(Table* table) {
  // Goes through the table with its own cursor and leaves it past the last row, so a caller that
  // needs a position must locate again.
  if (!table || !table->Active()) return;
  for (table->First(); !table->Eof(); table->MoveBy(1)) {
    // Rows already clear are passed over, so only tagged ones are opened and posted.
    if (!table->GetTag()) continue;
    table->Edit();
    table->SetTag(false);
    table->Post();
  }
}

QAction* AddMenuItem(QMenu* menu, const char* name, const char* caption, const QKeySequence& shortcut) {
  QAction* action = menu->addAction(QString::fromUtf8(caption));
  action->setObjectName(QString::fromLatin1(name));
  action->setShortcut(shortcut);
  return action;
}

}  // namespace

// The study menu's actions, the library trees and the popup menus must exist before this runs,
// since it adds to them and connects them.
void TNavigatorForm::CreateTagControls() {
  TagCheckMode->setText(QStringLiteral("Tag mode enabled"));
  // Qt emits clicked for the user's click but not for setChecked, so checking the box from code
  // does not run TagCheckModeClick. The toggled signal connected at the end of this method follows
  // both.
  connect(TagCheckMode, &QCheckBox::clicked, this, [this] { TagCheckModeClick(); });

  QWidget* utilities = TabSheets[kUtilitiesPage];
  UtilitiesCopyTagGroupBox = new QGroupBox(QStringLiteral("Copy tagged to"), utilities);
  UtilitiesCopyTagGroupBox->setObjectName(QStringLiteral("UtilitiesCopyTagGroupBox"));
  UtilitiesCopyTagGroupBox->setToolTip(QStringLiteral("Copy tagged to"));
  UtilitiesCopyTagGroupBox->setGeometry(8, 36, 570, 56);
  EditCopyTag = new QLineEdit(QStringLiteral("Click browse to change location"), UtilitiesCopyTagGroupBox);
  EditCopyTag->setObjectName(QStringLiteral("EditCopyTag"));
  EditCopyTag->setReadOnly(true);
  EditCopyTag->setGeometry(8, 22, 360, 24);
  EditCopyTag->hide();
  CopyTagBrowseButton = new QPushButton(QStringLiteral("Browse..."), UtilitiesCopyTagGroupBox);
  CopyTagBrowseButton->setObjectName(QStringLiteral("CopyTagBrowseButton"));
  CopyTagBrowseButton->setGeometry(376, 20, 90, 26);
  CopyTagBrowseButton->setEnabled(false);
  CopyTagApplyButton = new QPushButton(QStringLiteral("Apply"), UtilitiesCopyTagGroupBox);
  CopyTagApplyButton->setObjectName(QStringLiteral("CopyTagApplyButton"));
  CopyTagApplyButton->setGeometry(472, 20, 90, 26);
  CopyTagApplyButton->setEnabled(false);
  connect(CopyTagBrowseButton, &QPushButton::clicked, this, [this] { CopyTagBrowseButtonClick(); });
  connect(CopyTagApplyButton, &QPushButton::clicked, this, [this] { CopyTagApplyButtonClick(); });

  // The three tag commands of each tree's menu; a key works while its tree has the focus.
  enum { kToggleTag, kTagAll, kUntagAll, kTagCommands };
  using TagNames = std::array<const char*, kTagCommands>;
  using TagItems = std::array<QAction**, kTagCommands>;
  // The items come as pointers to the form's own QAction members, so each new action lands in its
  // member, where the toggled handler below finds it again.
  const auto addTagItems = [this](QMenu* menu, QTreeWidget* tree, const TagNames& names, const char* untagCaption,
                                  void (TNavigatorForm::*toggle)(), const TagItems& items) {
    menu->addSeparator();
    *items[kToggleTag] = AddMenuItem(menu, names[kToggleTag], "Tag / UnTag", QKeySequence(Qt::Key_T));
    *items[kTagAll] = AddMenuItem(menu, names[kTagAll], "Tag All", QKeySequence(Qt::CTRL | Qt::Key_T));
    *items[kUntagAll] = AddMenuItem(menu, names[kUntagAll], untagCaption, QKeySequence(Qt::CTRL | Qt::Key_U));
    SetTag(*items[kTagAll], kTagAllItem);
    connect(*items[kToggleTag], &QAction::triggered, this, toggle);
    // The item is captured by value: TagAllClick needs to know which of the two was triggered to
    // choose between tagging and untagging.
    for (QAction* item : {*items[kTagAll], *items[kUntagAll]})
      connect(item, &QAction::triggered, this, [this, item] { TagAllClick(item); });
    for (QAction** slot : items) {
      (*slot)->setShortcutContext(Qt::WidgetShortcut);
      (*slot)->setEnabled(tagMode_);
      // With the widget context a shortcut fires only for a focused widget that holds the action,
      // so being in the menu is not enough. This is also what lets every tree use the same T,
      // Ctrl+T and Ctrl+U without ambiguity.
      tree->addAction(*slot);
    }
  };
  {
    // The study menu's items exist already.
    SetTag(TagAll1, kTagAllItem);
    TagStudy->setShortcut(QKeySequence(Qt::Key_T));
    TagAll1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    UntagAll1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));
    connect(TagStudy, &QAction::triggered, this, &TNavigatorForm::TagStudyClick);
    for (QAction* item : {TagAll1, UntagAll1})
      connect(item, &QAction::triggered, this, [this, item] { TagAllClick(item); });
    for (QAction* item : {TagStudy, TagAll1, UntagAll1}) {
      item->setShortcutContext(Qt::WidgetShortcut);
      item->setEnabled(tagMode_);
      StudyTreeView->addAction(item);
    }
  }
  const TagNames cableNames = {"TagCable", "TagAll2", "UntagAll2"};
  const TagItems cableItems = {&TagCable, &TagAll2, &UntagAll2};
  addTagItems(PopupMenuCable, Libraries[kCablePage].tree, cableNames, "Untag All", &TNavigatorForm::TagCableClick,
              cableItems);
  const TagNames ductbankNames = {"TagDuctbank", "TagAllDuctbank", "UntagAllDuctbank"};
  const TagItems ductbankItems = {&TagDuctbank, &TagAllDuctbank, &UntagAllDuctbank};
  addTagItems(PopupMenuDuctbank, Libraries[kDuctbankPage].tree, ductbankNames, "UnTag All",
              &TNavigatorForm::TagDuctbankClick, ductbankItems);
  const TagNames shapeNames = {"TagShape", "TagAll4", "UnTagAll4"};
  const TagItems shapeItems = {&TagShape, &TagAll4, &UnTagAll4};
  addTagItems(PopupMenuShape, Libraries[kShapePage].tree, shapeNames, "UnTag All", &TNavigatorForm::TagShapeClick,
              shapeItems);
  // The curve pages made their shared menu already; the tag items join it.
  PopupMenuLoad->addSeparator();
  const TagNames loadNames = {"TagLoad", "TagAll3", "UnTagAll3"};
  const TagItems loadItems = {&TagLoad, &TagAll3, &UnTagAll3};
  addTagItems(PopupMenuLoad, Libraries[kLoadPage].tree, loadNames, "UnTag All", &TNavigatorForm::TagLoadClick,
              loadItems);
  // The heat-source tree gets the same three actions as the load tree, so their keys work there
  // too; TagLoadClick and TagAllClick pick the tree by the current page.
  for (QAction* item : {TagLoad, TagAll3, UnTagAll3}) Libraries[kHeatSourcePage].tree->addAction(item);

  // A click on a node of the six study and library trees toggles its tag.
  for (QTreeWidget* tree : {StudyTreeView, Libraries[kCablePage].tree, Libraries[kDuctbankPage].tree,
                            Libraries[kHeatSourcePage].tree, Libraries[kLoadPage].tree, Libraries[kShapePage].tree})
    connect(tree, &QTreeWidget::itemClicked, this, [this, tree] { TreeViewForTagClick(tree); });
  // While tag mode is off, no tag command of any menu is offered.
  connect(TagCheckMode, &QCheckBox::toggled, this, [this](bool on) {
    for (QAction* item : {TagStudy, TagAll1, UntagAll1, TagCable, TagAll2, UntagAll2, TagDuctbank, TagAllDuctbank,
                          UntagAllDuctbank, TagLoad, TagAll3, UnTagAll3, TagShape, TagAll4, UnTagAll4})
      item->setEnabled(on);
  });
}

// The library pages must stay numbered in one run after kStudyPage up to kShapePage, since the
// page number indexes Libraries. The network and import trees exist only once their page does,
// hence null for them until then, as for a page without a tree.
QTreeWidget* TNavigatorForm::TreeOfPage(int page) const {
  if (page == kStudyPage) return StudyTreeView;
  if (page > kStudyPage && page <= kShapePage) return Libraries[page].tree;
  if (page == kNetworkPage && networkPageView_) return networkPageView_->NetworkTree();
  if (page == kImportPage && ImportPage) return ImportPage->ImportTree();
  return nullptr;
}

// Mouse clicks and the menu commands both come through here, and both act on the tree's current
// item.
void TNavigatorForm::TreeViewForTagClick(QTreeWidget* tree) {
  // 1. The gate: the import tree tags for administrators, tag mode or not.
  if (!tree) return;
  const bool import = ImportPage && tree == ImportPage->ImportTree();
  // The conditional binds last: for the import tree MayTag alone decides, and for any other tree
  // the box must be checked and the tree not empty.
  if (import ? !ImportPage->MayTag() : !TagCheckMode->isChecked() || tree->topLevelItemCount() == 0) return;
  QTreeWidgetItem* node = tree->currentItem();
  // The network tree tags its four levels unless its tags are frozen.
  const bool network = networkPageView_ && tree == networkPageView_->NetworkTree();
  if (network && networkPageView_->IsTagFrozen()) return;
  // Outside the network tree only levels 0 and 1 are toggled directly. A cable node under an
  // execution, level 2, gets its mark from the execution through TagDescendants.
  if (!node || (Level(node) > 1 && !network)) return;
  // 2-3.
  ToggleNodeTag(tree, node);
  if (TagFromMenu) MoveAfterMenuToggle(tree, node);
}

// Turns an untagged or cut node on and a tagged one off, then carries the change down to its
// descendants and up to its ancestors. Ancestors only have their image changed here; no row is
// written for them.
void TNavigatorForm::ToggleNodeTag(QTreeWidget* tree, QTreeWidgetItem* node) {
  const int state = StateIndex(node);
  const int level = Level(node);
  const bool parentWithChildren = level == 0 && node->childCount() > 0;
  if (IsUntagged(state)) {
    // Nothing left to tag below it: every child is tagged, locked or cut.
    if (node->childCount() > 0 && NbChildTag(node) == node->childCount()) return;
    // A locked parent stops the marking of the whole chain above the node, while the node itself
    // is still tagged.
    if (!parentWithChildren && level > 0 && StateIndex(node->parent()) != kLockedImage)
      for (QTreeWidgetItem* up = node->parent(); up; up = up->parent()) SetStateIndex(up, kTaggedImage);
    // The image must be set before the row is written: for a load or heat source the writer reads
    // the images of the shapes, this one included, to work out the curve's own TAG.
    SetStateIndex(node, kTaggedImage);
    WriteNodeTag(node, true);
    TagDescendants(tree, node);
  } else if (state == kTaggedImage) {
    // Cleared before the write for the same reason: the node must no longer count among the tagged
    // shapes.
    SetStateIndex(node, kNoStateImage);
    WriteNodeTag(node, false);
    UntagDescendants(tree, node);
    if (parentWithChildren || level == 0) return;
    // A parent keeps its mark while any of its children is tagged.
    for (QTreeWidgetItem* up = node; up; up = up->parent()) {
      // The node's own image is clear by now, so this asks about the others. With E1 and E2 tagged
      // under one study, untagging E1 stops here and the study keeps its mark; untagging E2 next
      // finds none and clears the study.
      if (HasTaggedSibling(up)) break;
      // At the top level there is no parent left, so the node itself is cleared again, which
      // changes nothing, and the loop ends.
      QTreeWidgetItem* cleared = up->parent() ? up->parent() : up;
      if (StateIndex(cleared) != kLockedImage) SetStateIndex(cleared, kNoStateImage);
    }
  }
}

// Moves the selection on after a menu or key command, so that pressing T repeatedly walks down the
// tree, toggling node after node.
void TNavigatorForm::MoveAfterMenuToggle(QTreeWidget* tree, QTreeWidgetItem* node) {
  QTreeWidgetItem* parent = node->parent();
  const int index = parent ? parent->indexOfChild(node) : tree->indexOfTopLevelItem(node);
  const int siblings = parent ? parent->childCount() : tree->topLevelItemCount();
  if (index + 1 < siblings) {
    tree->setCurrentItem(parent ? parent->child(index + 1) : tree->topLevelItem(index + 1));
    return;
  }
  // Only the last node of level 1 goes further; the last top-level node stays selected.
  if (Level(node) != 1) return;
  // From a study's last execution to the next study, over the cable nodes.
  QTreeWidgetItemIterator it(node);
  // The iterator goes in display order, children first. After the last execution of S1 with cables
  // C1 and C2 it meets C1, C2 and then S2, where the loop stops.
  ++it;
  if (!*it) return;
  while (Level(*it) == 2) {
    QTreeWidgetItemIterator next = it;
    ++next;
    // The step is tried on a copy, so that when no study follows, `it` still points to a real
    // node, the last cable, and not past the end.
    if (!*next) break;
    it = next;
  }
  tree->setCurrentItem(*it);
}

// The flag is up only during this call, so an ordinary mouse click leaves the selection where the
// user put it.
void TNavigatorForm::ToggleFromMenu(QTreeWidget* tree) {
  TagFromMenu = true;
  TreeViewForTagClick(tree);
  TagFromMenu = false;
}

void TNavigatorForm::TagStudyClick() { ToggleFromMenu(StudyTreeView); }
void TNavigatorForm::TagCableClick() { ToggleFromMenu(Libraries[kCablePage].tree); }
void TNavigatorForm::TagDuctbankClick() { ToggleFromMenu(Libraries[kDuctbankPage].tree); }
void TNavigatorForm::TagShapeClick() { ToggleFromMenu(Libraries[kShapePage].tree); }

// The load and heat-source trees share one menu.
void TNavigatorForm::TagLoadClick() {
  ToggleFromMenu(Libraries[PageControl1->currentIndex() == kHeatSourcePage ? kHeatSourcePage : kLoadPage].tree);
}

// The page on show decides the tree, not the menu the item came from. A null sender untags.
void TNavigatorForm::TagAllClick(QAction* sender) {
  if (QTreeWidget* tree = TreeOfPage(PageControl1->currentIndex())) TagAllOfTree(tree, sender && Tag(sender) == kTagAllItem);
}

void TNavigatorForm::TagAllOfTree(QTreeWidget* tree, bool tag) {
  const bool import = ImportPage && tree == ImportPage->ImportTree();
  // The import tree has no gate here. The others need the box checked or the mark that
  // TagCheckModeClick sets while it switches tag mode off.
  if (!import && !TagCheckMode->isChecked() && Tag(TagCheckMode) == 0) return;
  const auto write = [this, tag](QTreeWidgetItem* node) {
    // A locked node keeps both its image and its row, whichever way the command goes.
    if (StateIndex(node) == kLockedImage) return;
    SetStateIndex(node, tag ? kTaggedImage : kNoStateImage);
    WriteNodeTag(node, tag);
  };
  for (int n = 0; n < tree->topLevelItemCount(); ++n) {
    QTreeWidgetItem* top = tree->topLevelItem(n);
    write(top);
    // Image and row are done child by child, which settles a curve's TAG at the last one:
    // untagging a load with three tagged shapes leaves its TAG on after the first two, since a
    // tagged image remains, and clears it after the third.
    for (int c = 0; c < top->childCount(); ++c) write(top->child(c));
  }
}

// Counts locked and cut children along with the tagged ones, so 0 means that no child has a state
// image at all.
int TNavigatorForm::NbChildTag(const QTreeWidgetItem* node) {
  int count = 0;
  for (int c = 0; c < node->childCount(); ++c)
    if (StateIndex(node->child(c)) != kNoStateImage) ++count;
  return count;
}

// Despite the name the node itself is counted, so callers must set its image first. Locked and cut
// images do not count, and a top-level node gives false.
bool TNavigatorForm::HasTaggedSibling(const QTreeWidgetItem* node) {
  const QTreeWidgetItem* parent = node->parent();
  if (!parent) return false;
  for (int c = 0; c < parent->childCount(); ++c)
    if (StateIndex(parent->child(c)) == kTaggedImage) return true;
  return false;
}

void TNavigatorForm::TagDescendants(QTreeWidget*, QTreeWidgetItem* node) {
  const int level = Level(node);
  QTreeWidgetItemIterator it(node);
  // The walk ends at the first node that is not deeper than the start. From level 0, following
  // nodes of levels 1, 2, 2, 1, 0 give four tagged nodes and a stop at the fifth.
  for (++it; *it && Level(*it) > level; ++it) {
    // Only the locked node itself is skipped; the walk still goes on into its children.
    if (StateIndex(*it) == kLockedImage) continue;
    SetStateIndex(*it, kTaggedImage);
    WriteNodeTag(*it, true);
  }
}

void TNavigatorForm::UntagDescendants(QTreeWidget*, QTreeWidgetItem* node) {
  const int level = Level(node);
  QTreeWidgetItemIterator it(node);
  for (++it; *it && Level(*it) > level; ++it) {
    if (StateIndex(*it) == kLockedImage) continue;
    SetStateIndex(*it, kNoStateImage);
    // Written right after its image is cleared, so that for the last shape of a curve no tagged
    // image is left and the curve's TAG is cleared with it.
    WriteNodeTag(*it, false);
  }
}

void TNavigatorForm::WriteNodeTag(QTreeWidgetItem* node, bool value) {
  // The one guard for all the writers below. A node of a tree not listed here, such as the network
  // or import tree, changes its image only.
  if (IsServer() || !TagEngine()) return;
  const QTreeWidget* tree = node->treeWidget();
  if (tree == StudyTreeView)
    WriteStudyTag(node, value);
  else if (tree == Libraries[kCablePage].tree)
    WriteCableTag(node, value);
  else if (tree == Libraries[kDuctbankPage].tree)
    WriteDuctbankTag(node, value);
  else if (tree == Libraries[kHeatSourcePage].tree)
    WriteHeatSourceShapeTag(node, value);
  else if (tree == Libraries[kLoadPage].tree)
    WriteLoadShapeTag(node, value);
  else if (tree == Libraries[kShapePage].tree)
    WriteShapeTag(node, value);
}

void TNavigatorForm::WriteStudyTag(QTreeWidgetItem* node, bool value) {
  // Executions alone have a row to tag: study entries and cable nodes return here.
  if (Level(node) != 1 || !HasStudyExecRec(node)) return;
  const TStudyExecRec record = StudyExecRec(node);
  tables::TDBBaseTableStudy& study = *TagEngine()->Study;
  WriteRowTag(
      study, value,
      [&] {
        // Both parts of the key are compared with the row reached, so that no other execution of
        // the same study is tagged by mistake.
        return TagLocation().LocateStudyExecution(record.IdStudy, record.ExecuNo) &&
               SameKey(study.GetIdStudy(), record.IdStudy) && study.GetExecuNo() == record.ExecuNo;
      },
      [&] {
        study.SetIdStudy(record.IdStudy);
        study.SetExecuNo(record.ExecuNo);
      });
}

void TNavigatorForm::WriteCableTag(QTreeWidgetItem* node, bool value) {
  const QString key = core::LeftJustify(CableRecKey(node).trimmed(), kLibraryKeyWidth);
  tables::TDBBaseTableCables& cables = *TagEngine()->Cables;
  WriteRowTag(
      cables, value, [&] { return TagLocation().LocateCable(key) && SameKey(cables.GetIdCab(), key); },
      [&] { cables.SetIdCab(CableRecKey(node)); });
}

void TNavigatorForm::WriteDuctbankTag(QTreeWidgetItem* node, bool value) {
  // The ductbank's key is read from the node's text, between the parentheses, so a change in how
  // the tree words its entries must be matched here.
  const QString key = core::LeftJustify(core::ExtractTextInParentheses(node->text(0)), kLibraryKeyWidth);
  tables::TDBBaseTableDuctbank& ductbanks = *TagEngine()->Ductbank;
  WriteRowTag(
      ductbanks, value,
      [&] { return TagLocation().LocateDuctbank(key) && SameKey(ductbanks.GetDuctbankId(), key); },
      [&] { ductbanks.SetDuctbankId(key.trimmed()); });
}

void TNavigatorForm::WriteShapeTag(QTreeWidgetItem* node, bool value) {
  // Shapes are found by their title, which serves as the key on both engines.
  const QString title = node->text(0).trimmed();
  tables::TDBBaseTableShapeWin& shapes = *TagEngine()->ShapeWin;
  WriteRowTag(
      shapes, value, [&] { return TagLocation().LocateShapeByTitle(title) && SameKey(shapes.GetTitle(), title); },
      [&] { shapes.SetTitle(title); });
}

namespace {

// The day portions of one shape of a load (or heat source), and the curve's
// own TAG, which says whether any of its shapes is tagged.
template <class CurveTable, class LocateCurve, class GetKey, class SetKey>
void WriteCurveShapeTag(const QTreeWidgetItem* node, bool value, bool anyShapeTagged, CurveTable& curves,
                        LocateCurve locateCurve, GetKey getKey, SetKey setKey) {
  // The curve is known only through the parent's text: the key in parentheses, the title after it.
  if (!node->parent()) return;
  const QString curveText = node->parent()->text(0);
  const QString title = core::ExtractTextAfterParenthesis(curveText);
  // The search goes by title, but the key must agree as well. A row with the same title and
  // another key ends the method before anything is written.
  if (!locateCurve(core::LeftJustify(title, kTitleWidth)) || !SameKey(getKey(), core::ExtractTextInParentheses(curveText)))
    return;
  // Taken as stored for the keyed partial updates; the trimmed copy serves the xBase locate and
  // comparisons.
  const QString storedKey = getKey();
  const QString curveKey = storedKey.trimmed();
  tables::TDBBaseEngine& engine = *TagEngine();
  tables::TDBBaseTableDayWin& days = *engine.DayWin;
  if (IsXBaseEngine()) {
    const QString shapeTitle = node->text(0).left(kTitleWidth).trimmed();
    if (TagLocation().LocateShapeByTitle(shapeTitle) && SameKey(engine.ShapeWin->GetTitle(), shapeTitle)) {
      const QString shapeKey = engine.ShapeWin->GetKeyShape().trimmed();
      if (TagLocation().LocateDayPortion(curveKey, shapeKey)) {
        // Edits the run of rows for this curve and shape and stops at the first that differs, so
        // it counts on such rows lying next to each other from the located one on.
        for (; !days.Eof() && SameKey(days.GetKeyLoad(), curveKey) && SameKey(days.GetKeyShape(), shapeKey);
             days.MoveBy(1)) {
          days.Edit();
          days.SetTag(value);
          days.Post();
        }
      }
    }
  } else {
    // The partial update is keyed by the load alone: every portion of it.
    days.EditPartial();
    days.SetKeyLoad(storedKey);
    days.SetTag(value);
    days.Post();
  }
  const bool curveTagged = curves.GetTag();
  // The curve's row is written only when its TAG changes. With shapes A and B tagged, untagging A
  // gives true against true and returns; untagging B then gives false against true and clears it.
  if (anyShapeTagged == curveTagged) return;
  if (IsXBaseEngine()) {
    // Located again just before Edit, so a curve no longer found is left unwritten.
    if (!locateCurve(core::LeftJustify(title, kTitleWidth))) return;
    curves.Edit();
  } else {
    curves.EditPartial();
    setKey(storedKey);
  }
  curves.SetTag(anyShapeTagged);
  curves.Post();
}

}  // namespace

void TNavigatorForm::WriteLoadShapeTag(QTreeWidgetItem* node, bool value) {
  // Level 0, the load itself, has no write of its own: its TAG follows from the writes of its
  // shapes.
  if (Level(node) != 1) return;
  tables::TDBBaseTableLoadWin& loads = *TagEngine()->LoadWin;
  WriteCurveShapeTag(
      node, value, HasTaggedSibling(node), loads, [](const QString& t) { return TagLocation().LocateLoadByTitle(t); },
      [&] { return loads.GetKeyLoad(); }, [&](const QString& key) { loads.SetKeyLoad(key); });
}

void TNavigatorForm::WriteHeatSourceShapeTag(QTreeWidgetItem* node, bool value) {
  if (Level(node) != 1) return;
  tables::TDBBaseTableHeatSource& sources = *TagEngine()->HeatSource;
  // The day portions of a heat source are matched by its id in the same key column that holds a
  // load's key, so one routine serves both.
  WriteCurveShapeTag(
      node, value, HasTaggedSibling(node), sources,
      [](const QString& t) { return TagLocation().LocateHeatSourceByTitle(t); }, [&] { return sources.GetHeatSrcId(); },
      [&](const QString& key) { sources.SetHeatSrcId(key); });
}

void TNavigatorForm::TagCheckModeClick() {
  // In this mode the method returns before the untagging below, so switching the box off clears no
  // tag.
  if (NavigatorNeighboursService()->SharedDatabaseMode()) {
    // Every user's tags stay where they are.
    CopyTagBrowseButton->setEnabled(false);
    CopyTagApplyButton->setEnabled(false);
    EditCopyTag->hide();
    return;
  }
  const bool on = TagCheckMode->isChecked();
  const QString shown = EditCopyTag->text();
  CopyTagBrowseButton->setEnabled(on);
  // A slash of either kind tells a chosen folder from the prompt text, which has none, so Apply
  // stays off until a path is shown.
  CopyTagApplyButton->setEnabled(on && (shown.contains(u'\\') || shown.contains(u'/')));
  EditCopyTag->setVisible(on);
  if (on) {
    const std::string key = std::string(core::kVelcorRegistryKey) + "\\Copy tagged path";
    const QString path = QString::fromStdString(platform::os::Registry().ReadString(key, "").value_or(std::string()));
    if (!path.isEmpty()) {
      EditCopyTag->setText(path);
      CopyTagApplyButton->setEnabled(true);
    }
  } else {
    // The mark must be set before the call and reset after it: without it TagAllOfTree refuses,
    // and left behind it would let "Untag All" through with tag mode off.
    SetTag(TagCheckMode, kUntaggingAllTrees);
    UntagAllTrees();
    SetTag(TagCheckMode, 0);
  }
}

void TNavigatorForm::UntagAllTrees() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  for (QTreeWidget* tree : {StudyTreeView, Libraries[kCablePage].tree, Libraries[kDuctbankPage].tree,
                            Libraries[kHeatSourcePage].tree, Libraries[kLoadPage].tree, Libraries[kShapePage].tree})
    TagAllOfTree(tree, false);
  // The pass over the trees skips locked nodes and reaches only rows that have a node; this second
  // pass over four library tables has neither limit.
  if (IsXBaseEngine()) {
    if (tables::TDBBaseEngine* engine = TagEngine()) {
      ClearTableTags(engine->LoadWin);
      ClearTableTags(engine->Cables);
      ClearTableTags(engine->Ductbank);
      ClearTableTags(engine->HeatSource);
    }
  }
  // Qt keeps override cursors on a stack, so each set needs its restore; a return added in between
  // would leave the wait cursor on.
  QApplication::restoreOverrideCursor();
}

}  // namespace velcor::navigator
