// The study page: studies, their executions and the cables of each
// execution, with the lock and tag marks, the buttons, the views and sorts,
// the installation preview and the resynchronisation after other users'
// changes.

#include <QApplication>
#include <QCheckBox>
#include <QMetaType>
#include <QRect>

#include "platform/ui/canvas_widget.h"
#include "platform/ui/cursors.h"
#include "platform/ui/message_service.h"
#include "velcor/core/current_engine.h"
#include "velcor/core/ui/image_lists.h"
#include "velcor/core/ui/tree_node_images.h"
#include "velcor/drawing/graphic_installation.h"
#include "velcor/drawing/installation_drawing.h"
#include "velcor/execution/engine_execution_tables.h"
#include "velcor/execution/installation_data.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/navigator_neighbours.h"
#include "velcor/navigator/ui/navigator_nodes.h"
#include "velcor/navigator/ui/state_image_delegate.h"
#include "velcor/tables/calctype_table.h"
#include "velcor/tables/cables_installation_table.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/db_base_table_cables.h"
#include "velcor/tables/db_base_table_study.h"
#include "velcor/tables/record_location.h"

// Lets a TStudyExecRec travel inside a QVariant, which is how an execution node carries its record
// under kRecordRole. Qt wants the declaration outside any namespace and ahead of the first value
// or canConvert call on the type.
Q_DECLARE_METATYPE(velcor::navigator::TStudyExecRec)

namespace velcor::navigator {
namespace {

using platform::ui::StringTable;

// Both heights end the tree area on the same line. With the preview, the tree runs from 22 to 193,
// a gap of 4 follows, and the 230 high image ends at 427. Without it, 22 + 405 is 427 again. The
// check boxes start at 432, so changing one height means checking the other and the image.
constexpr int kStudyPreviewTreeHeight = 171;
constexpr int kStudyTreeHeight = 405;
// The program's hand-pointer cursor.
constexpr int kHandPointCursor = 1;

// A study node has no record of its own in this tree, so its title is read back from the node's
// text.
QString StudyTitleOf(const QTreeWidgetItem* study) { return StudyTitleOfNodeText(study->text(0)); }

}  // namespace

// Takes what stands between the first "(" and the next ")". For "(S1) Harbour" the brackets are at
// 0 and 3, so mid(1, 2) gives "S1". Text without such a pair gives an empty string.
QString StudyIdOfNodeText(const QString& text) {
  const qsizetype open = text.indexOf(u'(');
  const qsizetype close = text.indexOf(u')', open + 1);
  return open < 0 || close < 0 ? QString() : text.mid(open + 1, close - open - 1);
}

// Undoes the "(id) title" text that BuildStudyTree composes. Without a ")" the index is -1, so the
// cut starts at 0 and the whole text comes back, trimmed.
QString StudyTitleOfNodeText(const QString& text) { return text.mid(text.indexOf(u')') + 1).trimmed(); }

// Pexal-compatible executions have a closed image of their own, so both images must count as
// closed. UpdateStudyButtons decides from this whether an execution can be edited or deleted,
// which makes the image part of the logic and not just decoration.
bool IsClosedExecutionImage(int image) { return image == kExecutionClosedImage || image == kPexalClosedImage; }

// Node accessors.
TStudyExecRec TNavigatorForm::StudyExecRec(const QTreeWidgetItem* node) {
  // A null node or a node without a record yields a default-constructed record, so a caller that
  // must tell the difference asks HasStudyExecRec first.
  return node ? node->data(0, kRecordRole).value<TStudyExecRec>() : TStudyExecRec();
}
bool TNavigatorForm::HasStudyExecRec(const QTreeWidgetItem* node) {
  return node && node->data(0, kRecordRole).canConvert<TStudyExecRec>();
}
int TNavigatorForm::ImageIndex(const QTreeWidgetItem* node) { return core::NodeImage(node); }
void TNavigatorForm::SetImageIndex(QTreeWidgetItem* node, int image) { core::SetNodeImage(node, image); }
int TNavigatorForm::StateIndex(const QTreeWidgetItem* node) { return core::NodeStateImage(node); }
void TNavigatorForm::SetStateIndex(QTreeWidgetItem* node, int image) { core::SetNodeStateImage(node, image); }
// Counts the parents: 0 is a study, 1 an execution, 2 a cable. Much of the page's logic branches
// on this number, so another layer in the tree would shift it everywhere. The node must not be
// null.
int TNavigatorForm::Level(const QTreeWidgetItem* node) {
  int level = 0;
  for (const QTreeWidgetItem* p = node->parent(); p; p = p->parent()) ++level;
  return level;
}
// Empty for studies and executions, since ShowExecutionCables sets this role on cable nodes alone.
QString TNavigatorForm::CableId(const QTreeWidgetItem* node) { return node->data(0, kCableIdRole).toString(); }

// Builds the page once at fixed positions, then the popup menu, then the connections. The sheet
// must already exist in TabSheets, as it becomes the parent and so the owner of the widgets.
void TNavigatorForm::CreateStudyPage() {
  QWidget* sheet = TabSheets[kStudyPage];
  auto* label = new QLabel(QStringLiteral("Studies"), sheet);
  label->setObjectName(QStringLiteral("Label1"));
  label->move(8, 4);
  StudyTreeView = new QTreeWidget(sheet);
  StudyTreeView->setObjectName(QStringLiteral("StudyTreeView"));
  StudyTreeView->setHeaderHidden(true);
  StudyTreeView->setRootIsDecorated(false);
  StudyTreeView->setItemsExpandable(true);
  StudyTreeView->setExpandsOnDoubleClick(true);  // a study opens and closes on a double click
  StudyTreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Without tracking, Qt sends mouse moves only while a button is held down.
  StudyTreeView->setMouseTracking(true);
  StudyTreeView->installEventFilter(this);
  // Mouse events of an item view arrive at its viewport and key events at the view itself, so the
  // filter has to sit on both.
  StudyTreeView->viewport()->installEventFilter(this);
  // The view does not take ownership of a delegate; passing the tree as its parent is what gets it
  // deleted.
  StudyTreeView->setItemDelegate(new StateImageDelegate(StudyTreeView));
  StudyTreeView->setGeometry(8, 22, 465, kStudyPreviewTreeHeight);
  StudyImage = new platform::ui::CanvasWidget(sheet);
  StudyImage->setObjectName(QStringLiteral("StudyImage"));
  StudyImage->setGeometry(8, 22 + kStudyPreviewTreeHeight + 4, 465, 230);
  StudyFullImage = new platform::ui::CanvasWidget(sheet);
  StudyFullImage->setObjectName(QStringLiteral("StudyFullImage"));
  StudyFullImage->setGeometry(8, 22, 465, 406);
  StudyFullImage->hide();
  StudyLockedByLabel = new QLabel(QStringLiteral("Locked by:"), sheet);
  StudyLockedByLabel->setObjectName(QStringLiteral("StudyLockedByLabel"));
  StudyLockedByLabel->setGeometry(480, 300, 100, 16);
  StudyLockLabel = new QLabel(sheet);
  StudyLockLabel->setObjectName(QStringLiteral("StudyLockLabel"));
  StudyLockLabel->setGeometry(480, 318, 100, 16);
  StudyLockedByLabel->hide();
  StudyLockLabel->hide();
  const auto button = [sheet](const char* name, const char* caption, int top) {
    auto* b = new QPushButton(QString::fromUtf8(caption), sheet);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(480, top, 105, 26);
    return b;
  };
  NewStudyButton = button("NewStudyButton", "&New Study", 22);
  EditStudyButton = button("EditStudyButton", "&Edit", 54);
  DeleteStudyButton = button("DeleteStudyButton", "&Delete", 86);
  EditTagStudyButton = button("EditTagStudyButton", "Ed&it tagged", 130);
  DeleteTagStudyButton = button("DeleteTagStudyButton", "Dele&te tagged", 162);
  CompareTagStudyButton = button("CompareTagStudyButton", "&Compare tagged", 194);
  ViewLastCompareResultsButton = button("ViewLastCompareResultsButton", "View last compare results...", 226);
  ViewLastCompareResultsButton->resize(160, 26);
  DeleteTagStudyButton->setEnabled(false);
  CompareTagStudyButton->hide();
  ViewLastCompareResultsButton->hide();
  const auto check = [sheet](const char* name, const char* caption, QRect place, bool checked) {
    auto* box = new QCheckBox(QString::fromUtf8(caption), sheet);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(place);
    box->setChecked(checked);
    return box;
  };
  // Two rows under the preview: four rows would run past the page's bottom.
  ViewCableCB = check("ViewCableCB", "View cable(s) installed for each execution", {8, 452, 300, 18}, false);
  HideOnEditCB = check("HideOnEditCB", "Hide on edit", {320, 452, 260, 18}, true);
  ViewExecutionNumberCB = check("ViewExecutionNumberCB", "View execution number", {320, 432, 260, 18}, false);
  StudyViewInstallationCB = check("StudyViewInstallationCB", "View installation", {8, 432, 300, 18}, true);

  PopupMenuStudy = new QMenu(this);
  PopupMenuStudy->setObjectName(QStringLiteral("PopupMenuStudy"));
  const auto item = [this](const char* name, const char* caption, bool checkable = false) {
    QAction* action = PopupMenuStudy->addAction(QString::fromUtf8(caption));
    action->setObjectName(QString::fromLatin1(name));
    action->setCheckable(checkable);
    return action;
  };
  // The two view items, and the two sort items below, act as exclusive pairs, but no action group
  // enforces this. The click handlers set both items of a pair by hand, and the initial checks
  // here must leave one of each pair on.
  StudyViewAllExecutions = item("StudyViewAllExecutions", "View &All", true);
  StudyViewAllExecutions->setChecked(true);
  StudyViewTaggedOnly = item("StudyViewTaggedOnly", "View &Tagged only", true);
  PopupMenuStudy->addSeparator();
  SortByStudyIdMenuItem = item("SortByStudyIdMenuItem", "Sort by Study Id", true);
  SortByStudyIdMenuItem->setChecked(true);
  SortByStudyTitleMenuItem = item("SortByStudyTitleMenuItem", "Sort by Study Title", true);
  PopupMenuStudy->addSeparator();
  StudyViewCut = item("StudyViewCut", "Cut");
  StudyViewCut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
  StudyViewCopy = item("StudyViewCopy", "Copy");
  StudyViewCopy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  StudyViewPaste = item("StudyViewPaste", "Paste");
  StudyViewPaste->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
  PopupMenuStudy->addSeparator();
  CollapseBranch = item("CollapseBranch", "C&ollapse Branch");
  ExpandBranch = item("ExpandBranch", "E&xpand Branch");
  CollapseAll = item("CollapseAll", "&Collapse All");
  ExpandAll = item("ExpandAll", "&Expand All");
  PopupMenuStudy->addSeparator();
  StudyPrintBranch = item("StudyPrintBranch", "&Print Selected Branch...");
  StudyPrintOnlyExpandedBranch = item("StudyPrintOnlyExpandedBranch", "Print only E&xpanded Branches...");
  StudyPrintAll = item("StudyPrintAll", "Pri&nt All Branches...");
  PopupMenuStudy->addSeparator();
  RefreshStudyTreeView = item("RefreshStudyTreeView", "&Resynchronize");
  RefreshStudyTreeView->setShortcut(Qt::Key_F4);
  PopupMenuStudy->addSeparator();
  TagStudy = item("TagStudy", "Tag / UnTag");
  TagAll1 = item("TagAll1", "Tag All");
  UntagAll1 = item("UntagAll1", "Untag All");
  // This policy makes Qt emit the signal instead of showing a menu itself. PopupMenuStudyPopup
  // then sets which items are enabled for the current node, so it has to run before popup.
  StudyTreeView->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(StudyTreeView, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    PopupMenuStudyPopup();
    PopupMenuStudy->popup(StudyTreeView->viewport()->mapToGlobal(at));
  });

  // Fires for changes made by code as well as by the user, including those during a rebuild.
  // StudyTreeViewChange therefore does nothing while TreeBuilt is false for this tree.
  connect(StudyTreeView, &QTreeWidget::currentItemChanged, this, [this] { StudyTreeViewChange(); });
  connect(StudyTreeView, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* n) { StudyTreeViewExpanded(n); });
  connect(StudyTreeView, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* n) { StudyTreeViewCollapsed(n); });
  // The clicked signal comes from the user's action only, so a setChecked call in code does not
  // run the handler.
  connect(ViewCableCB, &QCheckBox::clicked, this, [this] { ViewCableCBClick(); });
  connect(StudyViewInstallationCB, &QCheckBox::clicked, this, [this] { StudyViewInstallationCBClick(); });
  connect(StudyViewAllExecutions, &QAction::triggered, this, [this] { StudyViewAllExecutionsClick(); });
  connect(StudyViewTaggedOnly, &QAction::triggered, this, [this] { StudyViewTaggedOnlyClick(); });
  connect(SortByStudyIdMenuItem, &QAction::triggered, this, [this] { SortByStudyIdMenuItemClick(); });
  connect(SortByStudyTitleMenuItem, &QAction::triggered, this, [this] { SortByStudyTitleMenuItemClick(); });
  connect(CollapseAll, &QAction::triggered, this, [this] { CollapseAllClick(); });
  connect(ExpandAll, &QAction::triggered, this, [this] { ExpandAllClick(); });
  connect(CollapseBranch, &QAction::triggered, this, [this] { CollapseBranchClick(); });
  connect(ExpandBranch, &QAction::triggered, this, [this] { ExpandBranchClick(); });
  // The preview images answer double clicks and say so in the status text.
  for (platform::ui::CanvasWidget* image : {StudyImage, StudyFullImage}) {
    image->setMouseTracking(true);
    image->installEventFilter(this);
  }
  connect(RefreshStudyTreeView, &QAction::triggered, this, [this] { GeneralRefreshTreeView(); });
  // Adding the action to the form as well lets F4 work while the popup menu is closed.
  addAction(RefreshStudyTreeView);
  ConnectStudyCommands();
}

// Appends at the end and ignores its first argument, so studies appear in the order in which
// BuildStudyTree reads them. The collapsed image matches the state of a new node.
QTreeWidgetItem* TNavigatorForm::AddStudyNode(QTreeWidgetItem*, const QString& text) {
  auto* node = new QTreeWidgetItem(StudyTreeView, QStringList{text});
  SetImageIndex(node, kStudyCollapsedImage);
  return node;
}

// Places a study in front of the given one. A null argument, or a node that is not at the top
// level, gives -1 and the study is appended. Unlike AddStudyNode it starts with the expanded
// image.
QTreeWidgetItem* TNavigatorForm::InsertStudyNode(QTreeWidgetItem* before, const QString& text) {
  auto* node = new QTreeWidgetItem(QStringList{text});
  const int at = before ? StudyTreeView->indexOfTopLevelItem(before) : -1;
  if (at >= 0)
    StudyTreeView->insertTopLevelItem(at, node);
  else
    StudyTreeView->addTopLevelItem(node);
  SetImageIndex(node, kStudyExpandedImage);
  return node;
}

// Returns the first study whose title is greater, or null when there is none, which
// InsertStudyNode takes as "append". With "Alpha" and "Gamma" in the tree, "Beta" gives the
// "Gamma" node. An equal title is passed over, so the new study lands behind it. The comparison is
// case-sensitive and expects the tree to be in title order.
QTreeWidgetItem* TNavigatorForm::FindStudyInsertPosition(const QString& title) const {
  for (int s = 0; s < StudyTreeView->topLevelItemCount(); ++s) {
    QTreeWidgetItem* study = StudyTreeView->topLevelItem(s);
    if (QString::compare(StudyTitleOf(study), title, Qt::CaseSensitive) > 0) return study;
  }
  return nullptr;
}

QTreeWidgetItem* TNavigatorForm::AddExecutionNode(QTreeWidgetItem* study, const QString& title) {
  auto* node = new QTreeWidgetItem(study, QStringList{title});
  SetImageIndex(node, kExecutionClosedImage);
  return node;
}

void TNavigatorForm::AttachStudyExecRec(QTreeWidgetItem* node, const QString& idStudy, const QString& comments,
                                        const QString& pexalTimelineDate, const QString& execDate, int execuNo) {
  // The record's fields are filled by position, in an order that differs from the parameters: id,
  // number, execution date, timeline date, comments. Four of the five are strings, so a swapped
  // pair would still compile.
  node->setData(0, kRecordRole, QVariant::fromValue(TStudyExecRec{idStudy, execuNo, execDate, pexalTimelineDate, comments}));
}

QString TNavigatorForm::GetPexalTimelineDate(QTreeWidgetItem* node) const {
  return StudyExecRec(node).PexalTimelineDate;
}

// Searches the execution level by the attached records, not by node text. An execuNo of 0 matches
// any number and so finds the study's first execution. Nodes without a record are skipped, and
// null means not found.
QTreeWidgetItem* TNavigatorForm::FindExecutionNode(const QString& idStudy, int execuNo) const {
  for (int s = 0; s < StudyTreeView->topLevelItemCount(); ++s) {
    QTreeWidgetItem* study = StudyTreeView->topLevelItem(s);
    for (int e = 0; e < study->childCount(); ++e) {
      QTreeWidgetItem* execution = study->child(e);
      if (!HasStudyExecRec(execution)) continue;
      const TStudyExecRec record = StudyExecRec(execution);
      if (record.IdStudy == idStudy && (execuNo == 0 || record.ExecuNo == execuNo)) return execution;
    }
  }
  return nullptr;
}

// Replaces the cable nodes under an execution with one node for each id given. The old nodes are
// deleted before the engine is tested, so without an engine the execution ends up with no cables.
void TNavigatorForm::ShowExecutionCables(QTreeWidgetItem* execution, const QString& idStudy,
                                         const QStringList& cableIds, int execuNo) {
  qDeleteAll(execution->takeChildren());
  NavigatorNeighbours& neighbours = *NavigatorNeighboursService();
  tables::TDBBaseEngine* engine = neighbours.Engine();
  if (!engine || !engine->StudCab) return;
  for (const QString& id : cableIds) {
    // A cable without its study-cable row is left out.
    if (!neighbours.Location().LocateStudyCable(idStudy, execuNo, id)) continue;
    // The title and the image are both read from the current StudCab row, which the
    // LocateStudyCable call above has just moved to this cable. Anything that moves the table in
    // between would label the node wrongly.
    auto* node = new QTreeWidgetItem(execution, QStringList{engine->StudCab->GetCabTitle()});
    node->setData(0, kCableIdRole, id);
    SetImageIndex(node, GetCableImageIndex(*engine->StudCab));
  }
}

// Gathers the cable ids from tables the caller has already positioned: the selected
// CablesInstallation rows for Access, the current Calctype row for the other backends.
// ViewCableCBClick does that positioning and calls this only when it succeeds.
void TNavigatorForm::ListExecutionCables(QTreeWidgetItem* execution, const QString& idStudy, int execuNo) {
  tables::TDBBaseEngine* engine = NavigatorNeighboursService()->Engine();
  QStringList ids;
  // Drops blank ids and repeats while keeping the order of first appearance: A, B, A gives A, B. A
  // cable used in several places thus gets one node.
  const auto add = [&ids](const QString& id) {
    if (!id.trimmed().isEmpty() && !ids.contains(id)) ids << id;
  };
  if (core::CurrentEngineKind() == core::EngineKind::Access) {
    tables::TDBBaseTableCablesInstallation& rows = *engine->CablesInstallation;
    for (rows.First(); !rows.Eof(); rows.MoveBy(1)) add(rows.GetIdCab());
  } else {
    tables::TDBBaseTableCalctype& calc = *engine->Calctype;
    // Positions count from 1, and one is in use only when its circuit number is above 0; the id of
    // an unused position is not read.
    for (int position = 1; position <= 45; ++position)
      if (calc.GetCircuit(position) > 0) add(calc.GetIdCab(position));
  }
  ShowExecutionCables(execution, idStudy, ids, execuNo);
}

// Rebuilds the whole tree from the study table, with one table row for each execution. Cable nodes
// are not created here; ViewCableCBClick adds them. It leaves the existing tree alone when the
// neighbours failed to start.
void TNavigatorForm::BuildStudyTree() {
  NavigatorNeighbours& neighbours = *NavigatorNeighboursService();
  if (neighbours.StartFailed()) return;
  // 1.
  FreeTreeRecords(0);
  // Both point at nodes that the next line deletes, so they must be dropped first; the popup menu
  // compares them with the current node.
  CutNode = CopiedNode = nullptr;
  StudyTreeView->clear();
  // 2. The xBase tree always follows the title index; the selections sort the other backends.
  tables::TDBBaseEngine* engine = neighbours.Engine();
  if (engine && engine->Study) {
    tables::TDBBaseTableStudy& study = *engine->Study;
    if (core::CurrentEngineKind() == core::EngineKind::XBase) {
      if (neighbours.Location().GetStudyTitleOrder() > 0) study.SetOrder(neighbours.Location().GetStudyTitleOrder());
    } else if (SortByStudyIdMenuItem->isChecked()) {
      study.SelectAllById();
    } else {
      study.SelectAllByTitle();
    }
    // 3. One study node for each run of rows of one study.
    const bool pexal = neighbours.IsPexalSystemSelected();
    QTreeWidgetItem* studyNode = nullptr;
    QString currentId;
    for (study.First(); !study.Eof(); study.MoveBy(1)) {
      const QString id = study.GetIdStudy();
      // A new study node starts whenever the id changes, so rows of one study must follow each
      // other. Rows S1/1, S1/2, S2/1 give S1 with two executions and S2 with one. The title comes
      // from the first row of the run.
      if (!studyNode || id != currentId) {
        studyNode = AddStudyNode(nullptr, QStringLiteral("(") + id + QStringLiteral(") ") + study.GetStudyTitle());
        currentId = id;
      }
      QTreeWidgetItem* execution = AddExecutionNode(studyNode, study.GetExecuTitle());
      QString timeline;
      if (pexal) {
        // Must come after AddExecutionNode, which has already given the node the ordinary closed
        // image.
        if (study.GetPexalCompatible().toUpper() == QLatin1String("Y")) SetImageIndex(execution, kPexalClosedImage);
        timeline = study.GetPexalTimelineDate();
      }
      const int execuNo = study.GetExecuNo();
      AttachStudyExecRec(execution, id, study.GetComments(), timeline, study.GetExecDate(), execuNo);
      QString holder;
      // The lock key is the study id with the execution number appended: study "S1", execution 2
      // gives "S12". StudyTreeViewChange builds the same key, and the two have to stay alike.
      if (neighbours.FindRecordLockOwner(QStringLiteral("STUDYHED"), id + QString::number(execuNo), study.RecNo(),
                                         holder)) {
        SetStateIndex(execution, kLockedImage);
        // A locked row is being edited: its tag is cleared.
        if (study.GetTag()) {
          study.Edit();
          study.SetTag(false);
          study.Post();
        }
        // When the locked execution is open in a window here, that window still holds the node of
        // the former tree, so it is handed the new one. The open image also makes
        // UpdateStudyButtons refuse to edit or delete it.
        if (execwindow::TExecutionForm* window = neighbours.FindExecutionWindow(id, execuNo)) {
          SetImageIndex(execution, kExecutionOpenImage);
          window->TreeNode = execution;
        }
      } else if (study.GetTag()) {
        // One tagged execution marks its study as well, and StudyViewTaggedOnlyClick relies on
        // that to keep the study. A locked row does not reach this branch, as a node has just one
        // state image.
        SetStateIndex(execution, kTaggedImage);
        SetStateIndex(studyNode, kTaggedImage);
        if (!TagCheckMode->isChecked()) TagCheckMode->setChecked(true);
      }
    }
  }
  // 4.
  AllCollapsed = true;
  // Has to be set before setCurrentItem, because StudyTreeViewChange returns at once while it is
  // false and the first study would get no preview.
  TreeBuilt[kStudyTree] = true;
  if (StudyTreeView->topLevelItemCount() > 0)
    StudyTreeView->setCurrentItem(StudyTreeView->topLevelItem(0));
  // Needed for an empty tree in particular: no current item is set there, so no change signal
  // would update the buttons.
  UpdateStudyButtons();
}

// Derives the buttons from the tree, tagMode_ and the level and images of the current node. An
// empty tree leaves only New Study enabled. With no current node, the new, edit and delete buttons
// keep the state they had.
void TNavigatorForm::UpdateStudyButtons() {
  if (StudyTreeView->topLevelItemCount() == 0) {
    NewStudyButton->setEnabled(true);
    for (QPushButton* b : {EditStudyButton, DeleteStudyButton, EditTagStudyButton, DeleteTagStudyButton, CompareTagStudyButton})
      b->setEnabled(false);
    ViewExecutionNumberCB->setEnabled(false);
    ViewCableCB->setEnabled(false);
    return;
  }
  ViewExecutionNumberCB->setEnabled(true);
  ViewCableCB->setEnabled(true);
  for (QPushButton* b : {EditTagStudyButton, DeleteTagStudyButton, CompareTagStudyButton}) b->setEnabled(tagMode_);
  QTreeWidgetItem* node = StudyTreeView->currentItem();
  if (!node) return;
  switch (Level(node)) {
    case 0: {
      NewStudyButton->setEnabled(true);
      DeleteStudyButton->setEnabled(true);
      NewStudyButton->setText(QStringLiteral("&New Study"));
      // One closed execution is enough to edit the study. If all are open, or there are none, both
      // Edit and Delete go off.
      bool anyClosed = false;
      for (int e = 0; e < node->childCount(); ++e) anyClosed = anyClosed || IsClosedExecutionImage(ImageIndex(node->child(e)));
      if (!anyClosed) {
        DeleteStudyButton->setEnabled(false);
        EditStudyButton->setEnabled(false);
        // Records on the button itself that Delete was turned off here, since StudyTreeViewChange
        // hands the same button to SetPageButtons afterwards.
        SetTag(DeleteStudyButton, kKeepDeleteDisabledTag);
      } else {
        EditStudyButton->setEnabled(true);
      }
      break;
    }
    case 1: {
      // Two separate conditions meet here. A lock mark turns off New and Delete, while an image
      // that is not closed turns off Edit and Delete. A locked execution that still shows a closed
      // image therefore keeps its Edit button.
      const bool locked = StateIndex(node) == kLockedImage;
      NewStudyButton->setEnabled(!locked);
      DeleteStudyButton->setEnabled(!locked);
      NewStudyButton->setText(QStringLiteral("&New Execution"));
      const bool closed = IsClosedExecutionImage(ImageIndex(node));
      EditStudyButton->setEnabled(closed);
      if (!closed) DeleteStudyButton->setEnabled(false);
      break;
    }
    // A cable can be neither created nor deleted from here, and Edit follows the state of the
    // execution it belongs to.
    default:
      NewStudyButton->setEnabled(false);
      DeleteStudyButton->setEnabled(false);
      EditStudyButton->setEnabled(IsClosedExecutionImage(ImageIndex(node->parent())));
  }
}

// Such a study has no single installation to draw, so the preview is cleared and does not react to
// a double click. A null node counts as false.
bool TNavigatorForm::IsStudyWithManyExecutions(QTreeWidgetItem* node) const {
  return node && Level(node) == 0 && node->childCount() > 1;
}

void TNavigatorForm::ClearPreview() {
  installationPainter_->ClearDrawArea();
  (InstallationPreviewEnlarged ? StudyFullImage : StudyImage)->update();
}

// Loads the execution from the tables and paints it on whichever canvas the painter was last
// given. The previous PreviewRecord is replaced, and without an engine nothing changes.
void TNavigatorForm::PreviewExecution(const TStudyExecRec& record) {
  NavigatorNeighbours& neighbours = *NavigatorNeighboursService();
  tables::TDBBaseEngine* engine = neighbours.Engine();
  if (!engine) return;
  PreviewRecord = std::make_unique<execution::TInstallationData>(record.IdStudy, record.ExecuNo, record.ExecuNo,
                                                                 record.ExecDate, record.Comments, false, false);
  execution::EngineExecutionTables tables(*engine, neighbours.Location());
  PreviewRecord->Load(tables);
  // The order matters: the data goes in before the scale is worked out, and the area is cleared
  // before painting so that no earlier drawing shows through.
  installationPainter_->SetInstallationData(*PreviewRecord);
  installationPainter_->Rescale();
  installationPainter_->ClearDrawArea();
  {
    // The braces limit the library object to the Paint call; it is built on the local tables
    // object and must not outlive it.
    const drawing::DuctbankLibraryForPaint library(tables);  // a library duct bank finds its grid
    installationPainter_->Paint(false);
  }
  (InstallationPreviewEnlarged ? StudyFullImage : StudyImage)->update();
}

// Brings buttons, lock labels, lock mark and preview in line with the current node.
// ToggleInstallationPreview also calls it directly to redraw. Setting the tree's tag to 1 silences
// it, as does an unbuilt tree.
void TNavigatorForm::StudyTreeViewChange() {
  if (!TreeBuilt[kStudyTree] || Tag(StudyTreeView) == 1) return;
  NavigatorNeighbours& neighbours = *NavigatorNeighboursService();
  // 1.
  UpdateStudyButtons();
  QTreeWidgetItem* node = StudyTreeView->currentItem();
  if (!node) return;
  // A study with exactly one execution is previewed as if that execution were selected. With none
  // or several the preview is cleared.
  if (Level(node) == 0) {
    // 2.
    if (node->childCount() == 1 && StudyViewInstallationCB->isChecked())
      PreviewExecution(StudyExecRec(node->child(0)));
    else if (node->childCount() != 1)
      ClearPreview();
    StudyLockedByLabel->hide();
    StudyLockLabel->hide();
  } else {
    // 3. A cable node stands for its execution.
    QTreeWidgetItem* execution = Level(node) == 1 ? node : node->parent();
    const TStudyExecRec record = StudyExecRec(execution);
    // RecNo below reads the table's current row, so in shared mode the table is first moved to
    // this execution.
    if (neighbours.SharedDatabaseMode()) neighbours.Location().LocateStudyExecution(record.IdStudy, record.ExecuNo);
    tables::TDBBaseEngine* engine = neighbours.Engine();
    const int recordNumber = engine && engine->Study ? engine->Study->RecNo() : 0;
    QString holder;
    if (neighbours.FindRecordLockOwner(QStringLiteral("STUDYHED"), record.IdStudy + QString::number(record.ExecuNo),
                                       recordNumber, holder)) {
      StudyLockLabel->setText(holder);
      StudyLockedByLabel->show();
      StudyLockLabel->show();
      SetStateIndex(node, kLockedImage);
    } else {
      StudyLockedByLabel->hide();
      StudyLockLabel->hide();
      // Takes away only a lock mark that no longer holds; a tag mark on the node stays.
      if (StateIndex(node) == kLockedImage) SetStateIndex(node, kNoStateImage);
    }
    // Moving onto a cable node does not repaint; whatever the preview showed stays on view.
    if (Level(node) == 1 && StudyViewInstallationCB->isChecked()) PreviewExecution(record);
  }
  // 4.
  SetPageButtons(QStringLiteral("STUDYHED"), QStringLiteral("&View"), node, DeleteTagStudyButton, DeleteStudyButton,
                 EditStudyButton, NewStudyButton, QStringLiteral("&Edit"));
}

void TNavigatorForm::StudyTreeViewExpanded(QTreeWidgetItem* node) {
  if (Level(node) != 0) return;
  SetImageIndex(node, kStudyExpandedImage);
  // With cables on view, opening a study opens its executions too, so the cables can be seen at
  // once.
  if (ViewCableCB->isChecked())
    for (int e = 0; e < node->childCount(); ++e) node->child(e)->setExpanded(true);
}

void TNavigatorForm::StudyTreeViewCollapsed(QTreeWidgetItem* node) {
  if (Level(node) == 0) SetImageIndex(node, kStudyCollapsedImage);
}

// Closes the studies only. Their executions keep their own expanded state and show it again when
// the study is reopened.
void TNavigatorForm::CollapseAllClick() {
  const platform::ui::HourglassCursor busy;
  for (int s = 0; s < StudyTreeView->topLevelItemCount(); ++s) StudyTreeView->topLevelItem(s)->setExpanded(false);
  AllCollapsed = true;
}

void TNavigatorForm::ExpandAllClick() {
  const platform::ui::HourglassCursor busy;
  // Each study that opens sends itemExpanded, so StudyTreeViewExpanded changes its image and, if
  // cables are on view, opens its executions.
  for (int s = 0; s < StudyTreeView->topLevelItemCount(); ++s) StudyTreeView->topLevelItem(s)->setExpanded(true);
  // AllCollapsed records the last collapse or expand of the whole tree. It is not updated when
  // single studies are opened by hand.
  AllCollapsed = false;
}

// Adds the cable nodes under each execution or removes them, working on the existing tree without
// rebuilding it.
void TNavigatorForm::ViewCableCBClick() {
  NavigatorNeighbours& neighbours = *NavigatorNeighboursService();
  // Override cursors are stacked, so this call needs the restore at the end. An early return in
  // between would leave the wait cursor on.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool show = ViewCableCB->isChecked();
  QTreeWidgetItem* selected = StudyTreeView->currentItem();
  for (int s = StudyTreeView->topLevelItemCount() - 1; s >= 0; --s) {
    QTreeWidgetItem* study = StudyTreeView->topLevelItem(s);
    for (int e = study->childCount() - 1; e >= 0; --e) {
      QTreeWidgetItem* execution = study->child(e);
      if (show) {
        const TStudyExecRec record = StudyExecRec(execution);
        tables::TDBBaseEngine* engine = neighbours.Engine();
        // This positions the table that ListExecutionCables reads, and which table that is depends
        // on the backend. If no row is found, the execution's children are left as they are.
        const bool found = core::CurrentEngineKind() == core::EngineKind::Access
                               ? engine && engine->CablesInstallation &&
                                     engine->CablesInstallation->SelectExecution(record.IdStudy, record.ExecuNo)
                               : neighbours.Location().LocateCalcType(record.IdStudy, record.ExecuNo);
        if (found) ListExecutionCables(execution, record.IdStudy, record.ExecuNo);
        execution->setExpanded(true);
      } else {
        // The selected cable is about to be deleted, so its execution takes over the selection;
        // otherwise setCurrentItem below would get a dangling pointer.
        if (selected && selected->parent() == execution) selected = execution;
        qDeleteAll(execution->takeChildren());
      }
    }
  }
  if (selected) StudyTreeView->setCurrentItem(selected);
  QApplication::restoreOverrideCursor();
}

// The click has already toggled the chosen item, so picking the one that was on would switch it
// off; setting both states puts the pair right.
void TNavigatorForm::ChooseStudyView(QAction* chosen, QAction* other) {
  chosen->setChecked(true);
  other->setChecked(false);
  // Keeps StudyTreeViewChange quiet while the tree is emptied and refilled. The rebuild also loses
  // expanded branches and cable nodes.
  TreeBuilt[kStudyTree] = false;
  BuildStudyTree();
}

void TNavigatorForm::StudyViewAllExecutionsClick() { ChooseStudyView(StudyViewAllExecutions, StudyViewTaggedOnly); }

// Removes untagged nodes from the existing tree and does not read the tables again. Going back to
// all executions therefore takes the full rebuild in StudyViewAllExecutionsClick.
void TNavigatorForm::StudyViewTaggedOnlyClick() {
  bool anyTagged = false;
  for (QTreeWidgetItemIterator it(StudyTreeView); *it && !anyTagged; ++it)
    anyTagged = StateIndex(*it) == kTaggedImage;
  if (!anyTagged) {
    // Undoes the check mark that the click itself has set, as the view stays unchanged.
    StudyViewTaggedOnly->setChecked(false);
    platform::ui::ShowNumberedMessage(platform::ui::MessageKind::Information, platform::ui::MessageButtons::Ok, 1292);
    return;
  }
  StudyViewTaggedOnly->setChecked(true);
  StudyViewAllExecutions->setChecked(false);
  // A study stays when one of its executions is tagged: that marks the study too.
  for (int s = StudyTreeView->topLevelItemCount() - 1; s >= 0; --s) {
    QTreeWidgetItem* study = StudyTreeView->topLevelItem(s);
    // Both loops run downwards because taking a node shifts the indexes of those behind it.
    for (int e = study->childCount() - 1; e >= 0; --e)
      if (StateIndex(study->child(e)) != kTaggedImage) {
        // Comes before the delete, while the pointer still refers to a living node.
        ForgetNode(study->child(e));
        // takeChild only detaches the node and passes ownership to the caller; the delete then
        // frees it together with its cable nodes.
        delete study->takeChild(e);
      }
    if (StateIndex(study) != kTaggedImage) {
      ForgetNode(study);
      delete StudyTreeView->takeTopLevelItem(s);
    }
  }
}

void TNavigatorForm::SortByStudyIdMenuItemClick() { ChooseStudyView(SortByStudyIdMenuItem, SortByStudyTitleMenuItem); }

void TNavigatorForm::SortByStudyTitleMenuItemClick() {
  ChooseStudyView(SortByStudyTitleMenuItem, SortByStudyIdMenuItem);
}

void TNavigatorForm::StudyViewInstallationCBClick() {
  if (StudyViewInstallationCB->isChecked()) {
    StudyTreeView->setFixedHeight(kStudyPreviewTreeHeight);
    StudyTreeView->show();
    StudyImage->show();
    StudyFullImage->hide();
    // Set to true only so that the toggle flips it to false. The page thus ends with the small
    // preview, and the toggle also resets the painter's canvas and redraws.
    InstallationPreviewEnlarged = true;
    ToggleInstallationPreview();
  } else {
    // The tree comes back also when the enlarged preview had taken its place.
    StudyTreeView->setFixedHeight(kStudyTreeHeight);
    StudyTreeView->show();
    StudyImage->hide();
    StudyFullImage->hide();
    InstallationPreviewEnlarged = false;
  }
}

void TNavigatorForm::StudyImageDblClick() {
  if (IsStudyWithManyExecutions(StudyTreeView->currentItem())) return;
  ToggleInstallationPreview();
}

// Swaps the tree and small image for the full image, or back. The painter must get the new canvas,
// draw area and width before the redraw at the end; the images differ in height, 230 against 406.
void TNavigatorForm::ToggleInstallationPreview() {
  InstallationPreviewEnlarged = !InstallationPreviewEnlarged;
  StudyTreeView->setVisible(!InstallationPreviewEnlarged);
  StudyImage->setVisible(!InstallationPreviewEnlarged);
  StudyFullImage->setVisible(InstallationPreviewEnlarged);
  platform::ui::CanvasWidget* image = InstallationPreviewEnlarged ? StudyFullImage : StudyImage;
  installationPainter_->SetCanvas(image->GetCanvas());
  installationPainter_->SetDrawArea(0, 0, image->width(), image->height());
  installationPainter_->SetViewWidth(image->width());
  QString status = StatusBar->currentMessage();
  // Cuts the old hint off, so that StudyImageMouseMove sees a status without it and appends the
  // one for the new size. "Ready Double click to reduce the graphic installation..." becomes
  // "Ready".
  if (status.contains(QLatin1String("graphic installation")))
    StatusBar->showMessage(status.left(status.indexOf(QLatin1String(" Double click"))));
  // Called directly so that the cursor and the hint are right without waiting for the mouse to
  // move.
  StudyImageMouseMove(image);
  StudyTreeViewChange();
}

// Shows the hand cursor and the double-click hint when the preview can be resized, and the default
// cursor for an empty tree or a study with several executions.
void TNavigatorForm::StudyImageMouseMove(platform::ui::CanvasWidget* image) {
  if (StudyTreeView->topLevelItemCount() == 0 || IsStudyWithManyExecutions(StudyTreeView->currentItem())) {
    platform::ui::SetWindowCursor(image, platform::ui::CursorDefault);
    return;
  }
  platform::ui::SetWindowCursor(image, kHandPointCursor);
  const QString status = StatusBar->currentMessage();
  // Mouse moves come in quick succession; this test keeps the hint from being appended again each
  // time.
  if (status.contains(QLatin1String("graphic installation"))) return;
  SetStatusText(status + (InstallationPreviewEnlarged
                              ? QStringLiteral(" Double click to reduce the graphic installation representation")
                              : QStringLiteral(" Double click to expand the graphic installation representation")));
}

// On a study this opens or closes the branch. On an execution or a cable it does what the Edit
// button does, and only while that button is enabled.
void TNavigatorForm::StudyTreeViewKeyPress() {
  QTreeWidgetItem* node = StudyTreeView->currentItem();
  if (!node) return;
  if (Level(node) == 0)
    node->setExpanded(!node->isExpanded());
  else if (EditStudyButton->isEnabled())
    EditStudyButtonClick();
}

namespace study_branch_detail {
// Sets the node and everything below it, unlike ExpandAllClick, which sets the studies alone.
void SetBranchExpanded(QTreeWidgetItem* node, bool expanded) {
  node->setExpanded(expanded);
  for (int c = 0; c < node->childCount(); ++c) SetBranchExpanded(node->child(c), expanded);
}
}  // namespace study_branch_detail

void TNavigatorForm::CollapseBranchClick() {
  if (QTreeWidgetItem* node = StudyTreeView->currentItem()) study_branch_detail::SetBranchExpanded(node, false);
}

void TNavigatorForm::ExpandBranchClick() {
  if (QTreeWidgetItem* node = StudyTreeView->currentItem()) study_branch_detail::SetBranchExpanded(node, true);
}

// Runs just before the menu opens. It first enables or disables the items together by whether the
// tree is empty, then narrows single items, so the later lines must stay after the loop.
void TNavigatorForm::PopupMenuStudyPopup() {
  NavigatorNeighbours& neighbours = *NavigatorNeighboursService();
  RefreshStudyTreeView->setEnabled(neighbours.SharedDatabaseMode());
  const bool empty = StudyTreeView->topLevelItemCount() == 0;
  UpdatePexalConnectionItems(StudyTreeView->currentItem());
  for (QAction* a : {StudyViewCut, StudyViewCopy, StudyViewPaste, StudyPrintBranch, StudyPrintOnlyExpandedBranch,
                     StudyPrintAll, CollapseBranch, ExpandBranch, CollapseAll, ExpandAll, TagStudy, TagAll1, UntagAll1,
                     SortByStudyIdMenuItem, SortByStudyTitleMenuItem})
    a->setEnabled(!empty);
  if (empty) return;
  CollapseAll->setEnabled(!AllCollapsed);
  ExpandAll->setEnabled(AllCollapsed);
  QTreeWidgetItem* node = StudyTreeView->currentItem();
  if (node && Level(node) == 0) {
    CollapseBranch->setEnabled(node->isExpanded());
    ExpandBranch->setEnabled(!node->isExpanded());
    // Corrects the AllCollapsed flag for a study opened or closed by hand. If the flag says all
    // are collapsed but the current study is open, both Collapse All and Expand All end up
    // enabled.
    if (node->isExpanded()) CollapseAll->setEnabled(true);
    else ExpandAll->setEnabled(true);
  } else {
    CollapseBranch->setEnabled(false);
    ExpandBranch->setEnabled(false);
  }
  for (QAction* a : {TagStudy, TagAll1, UntagAll1}) a->setEnabled(tagMode_);
  // Cut and Copy take a study or an execution (Cut not a study's only one);
  // Paste goes into a study that is neither the source nor its study.
  const int level = node ? Level(node) : -1;
  StudyViewCopy->setEnabled(level == 0 || level == 1);
  StudyViewCut->setEnabled(level == 0 || (level == 1 && node->parent()->childCount() > 1));
  // If execution E1 of study S1 was cut, S1 cannot take the paste but S2 can. A cut study is
  // barred only from itself.
  const bool cutInto = CutNode && (node == CutNode || (Level(CutNode) == 1 && node == CutNode->parent()));
  // A copied execution, unlike a cut one, may be pasted back into its own study, because only the
  // copied node itself is excluded.
  StudyViewPaste->setEnabled(level == 0 && (CutNode || CopiedNode) && !cutInto && node != CopiedNode);
  StudyPrintBranch->setEnabled(level == 0);
}

// Moving the mouse over the tree also prompts the check for other users' changes, so the nodes may
// be different ones afterwards; no node pointer should be held across this call.
void TNavigatorForm::StudyTreeViewMouseMove() {
  ResynchroniseIfChanged(kStudyPage);
  SetStatusText(StringTable::Text(1227));
}

}  // namespace velcor::navigator
