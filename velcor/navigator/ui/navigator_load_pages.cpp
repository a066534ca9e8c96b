// The Load and Heat source pages: each curve of the library with its daily
// shapes below it, the node records other windows read the curves from, the
// selection and the deletion of a curve.

#include <QMenu>
#include <QTreeWidget>

#include "platform/ui/canvas_widget.h"
#include "platform/ui/cursors.h"
#include "platform/ui/string_table.h"
#include "platform/ui/message_service.h"
#include "velcor/core/current_engine.h"
#include "velcor/core/fixed_width.h"
#include "velcor/core/list_item_text.h"
#include "velcor/core/number_format.h"
#include "velcor/core/wired_service.h"
#include "velcor/navigator/ui/library_deletion_checks.h"
#include "velcor/navigator/ui/library_page_widgets.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/navigator_load_records.h"
#include "velcor/navigator/ui/navigator_neighbours.h"
#include "velcor/navigator/ui/navigator_nodes.h"
#include "velcor/navigator/ui/quiet_tree_edits.h"
#include "velcor/tables/day_portion_table.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/db_base_table_study.h"
#include "velcor/tables/heat_source_table.h"
#include "velcor/tables/load_table.h"
#include "velcor/tables/record_location.h"
#include "velcor/tables/shape_table.h"
#include "velcor/tables/transien_table.h"

namespace velcor::navigator {
namespace {

using platform::ui::MessageButtons;
using platform::ui::MessageKind;

// Fills the two curve trees, follows their selection and deletes curves, with one set of routines
// serving both pages through a `loads` flag. Building walks the library by title, adds each
// curve's day portions as child nodes and hangs a record on every node. A selection change locates
// the row again from the node's text, updates the buttons and lock labels and redraws the picture;
// the rectangles drawn then let mouse clicks select a shape. The routines share the engine's table
// cursors, so a row must be located before its fields are read.
constexpr int kCurveExpandedImage = 4;
constexpr int kCurveCollapsedImage = 5;
constexpr int kShapeImage = 7;
// CurveTreeViewChange cuts this many characters off a shape node's text to get the title back, so
// the text and the cut must use the same width.
constexpr int kShapeTitleWidth = 60;
// The load ids of a TRANSIEN row are numbered from 1 up to this value.
constexpr int kTransienLoadIds = 45;
constexpr int kPortionCursor = 1;

tables::TDBBaseEngine& CurveEngine() {
  tables::TDBBaseEngine* engine = NavigatorNeighboursService()->Engine();
  // Throwing here spares the callers a null check; they dereference the engine's tables at once.
  if (!engine) throw std::logic_error("No database engine is open for the load library");
  return *engine;
}

// Key "12 " with title "Summer" gives "(12) Summer". The selection and deletion code takes the
// title back from behind the parenthesis to locate the row, so this format is more than display.
QString CurveNodeText(const QString& key, const QString& title) {
  return QLatin1Char('(') + key.trimmed() + QStringLiteral(") ") + title;
}

QString ShapeNodeText(const QString& title, float factor) {
  return core::LeftJustify(title, kShapeTitleWidth) + QLatin1Char('(') + core::FormatNumber(factor, 3) +
         QLatin1Char(')');
}

// The library table of a page, positioned on its first row by title.
tables::TDBBaseTable& SelectCurvesByTitle(bool loads) {
  tables::TDBBaseEngine& engine = CurveEngine();
  tables::TRecordLocation& location = NavigatorNeighboursService()->Location();
  tables::TDBBaseTable& table = loads ? static_cast<tables::TDBBaseTable&>(*engine.LoadWin) : *engine.HeatSource;
  // The xBase engine sorts through an index order and has to be sent to the first row; the others
  // get their order from the query. Either way the caller can walk on to Eof.
  if (IsXBaseEngine()) {
    table.SetOrder(loads ? location.GetLoadTitleOrder() : location.GetHeatSourceTitleOrder());
    table.First();
  } else {
    table.SetSQL(QStringLiteral("Select * from ") + table.GetTableName() + QStringLiteral(" ORDER BY TITLE"));
    table.ExecSQL();
  }
  return table;
}

// Reads whatever row is current in the library table, so the caller must have positioned it first.
QString CurveKey(bool loads) {
  tables::TDBBaseEngine& engine = CurveEngine();
  return loads ? engine.LoadWin->GetKeyLoad() : engine.HeatSource->GetHeatSrcId();
}

QString CurveTitle(bool loads) {
  tables::TDBBaseEngine& engine = CurveEngine();
  return loads ? engine.LoadWin->GetTitle() : engine.HeatSource->GetTitle();
}

// Whether a row of the study table or of TRANSIEN names the curve, on every
// backend: a deleted curve would leave those executions naming nothing.
bool TransientUsesLoad(const QString& key) {
  tables::TDBBaseTableTransien& transien = *CurveEngine().Transien;
  if (IsXBaseEngine()) {
    transien.First();
  } else {
    transien.SetSQL(QStringLiteral("Select * from ") + transien.GetTableName());
    transien.ExecSQL();
  }
  for (; !transien.Eof(); transien.MoveBy(1)) {
    // Deleted xBase rows can still turn up in a walk, and a deleted execution must not hold back a
    // curve.
    if (IsXBaseEngine() && transien.IsDeleted()) continue;
    for (int n = 1; n <= kTransienLoadIds; ++n) {
      const QString id = transien.GetIdLoad(n).trimmed();
      // The ids are taken as filled from the front: with "A", "B" and a blank third, the search
      // goes on to the next row without reading ids 4 to 45.
      if (id.isEmpty()) break;
      if (id.compare(key.trimmed(), Qt::CaseInsensitive) == 0) return true;
    }
  }
  return false;
}

// Walks the study table until a row names the heat source, ignoring case and padding. It moves the
// study cursor and leaves it on the match or at the end.
bool StudyUsesHeatSource(const QString& key) {
  tables::TDBBaseTableStudy& study = *CurveEngine().Study;
  if (IsXBaseEngine()) {
    study.First();
  } else {
    study.SetSQL(QStringLiteral("Select * from ") + study.GetTableName());
    study.ExecSQL();
  }
  for (; !study.Eof(); study.MoveBy(1)) {
    if (IsXBaseEngine() && study.IsDeleted()) continue;
    if (study.GetHeatSrcId().trimmed().compare(key.trimmed(), Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

}  // namespace

void TNavigatorForm::CreateCurvePages() {
  // Both sheets get the same layout. Libraries[page] must already hold its tree and buttons, since
  // they are used here without being created.
  for (const NavigatorPage page : {kLoadPage, kHeatSourcePage}) {
    const bool loads = page == kLoadPage;
    QWidget* sheet = TabSheets[page];
    LibraryPage& library = Libraries[page];
    AddPageCaption(sheet, loads ? QStringLiteral("Load/Shapes     (Scaling factor)") : QStringLiteral("Heat sources"),
                   false);
    library.tree->setGeometry(8, 22, 440, 240);
    library.tree->setRootIsDecorated(false);
    CreateLockLabels(sheet, loads ? QStringLiteral("Load") : QStringLiteral("HeatSource"), 460, 160, 120,
                     loads ? LoadLockedByLabel : HeatSourceLockedByLabel, loads ? LoadLockLabel : HeatSourceLockLabel);
    // A reference to the member pointer, so the assignment below stores the new picture in the
    // form's own field for the page.
    platform::ui::CanvasWidget*& picture = loads ? ImageLoad : ImageHeatSource;
    picture = AddPreview(sheet, loads ? QStringLiteral("ImageLoad") : QStringLiteral("ImageHeatSource"),
                         QRect(8, 270, 567, 137));
    picture->installEventFilter(this);
    // Qt sends move events without a pressed button only when tracking is on; the hover cursor and
    // status text need them.
    picture->setMouseTracking(true);
    auto* factorTitle = new QLabel(QStringLiteral("Average load factor:"), sheet);
    factorTitle->setGeometry(8, 412, 130, 16);
    QLabel*& factor = loads ? LoadLibraryLoadFactorLabel2 : HeatSourceLibraryLoadFactorLabel2;
    factor = new QLabel(QStringLiteral("0.0"), sheet);
    factor->setObjectName(loads ? QStringLiteral("LoadLibraryLoadFactorLabel2")
                                : QStringLiteral("HeatSourceLibraryLoadFactorLabel2"));
    factor->setGeometry(140, 412, 80, 16);
    // This also fires for selections made in code, so setting the current item is enough to
    // refresh the buttons and the picture.
    connect(library.tree, &QTreeWidget::currentItemChanged, this,
            [this, loads] { loads ? LoadTreeViewChange() : HeatSourceTreeViewChange(); });
    connect(library.tree, &QTreeWidget::itemExpanded, this,
            [](QTreeWidgetItem* node) { SetImageIndex(node, kCurveExpandedImage); });
    connect(library.tree, &QTreeWidget::itemCollapsed, this,
            [](QTreeWidgetItem* node) { SetImageIndex(node, kCurveCollapsedImage); });
    // A double click on a shape edits it; on a curve it only opens or closes the branch.
    connect(library.tree, &QTreeWidget::itemDoubleClicked, this, [this, page](QTreeWidgetItem* node) {
      if (node && node->parent()) Libraries[page].editButton->click();
    });
    connect(library.deleteButton, &QPushButton::clicked, this,
            [this, loads] { loads ? DeleteLoad(true) : DeleteHeatSource(true); });
  }
  // The popup menu attaches to both trees, so it comes after the loop that sets up the pages.
  CreateChooserButtons();
  CreateCurvePopupMenu();
}

void TNavigatorForm::CreateCurvePopupMenu() {
  PopupMenuLoad = new QMenu(this);
  PopupMenuLoad->setObjectName(QStringLiteral("PopupMenuLoad"));
  const auto item = [this](const char* name, const char* caption) {
    QAction* action = PopupMenuLoad->addAction(QString::fromLatin1(caption));
    action->setObjectName(QString::fromLatin1(name));
    return action;
  };
  CollapseCurveBranch = item("CollapseCurveBranch", "C&ollapse Branch");
  ExpandCurveBranch = item("ExpandCurveBranch", "E&xpand Branch");
  CollapseAllCurves = item("CollapseAllCurves", "&Collapse All");
  ExpandAllCurves = item("ExpandAllCurves", "&Expand All");
  PopupMenuLoad->addSeparator();
  RefreshLoadTreeView = item("RefreshLoadTreeView", "&Resynchronize");
  RefreshLoadTreeView->setShortcut(Qt::Key_F4);
  connect(RefreshLoadTreeView, &QAction::triggered, this, [this] { GeneralRefreshTreeView(); });
  // Asked when an entry is triggered, not when the menu is built, because both trees share the
  // menu. Every page but Heat source counts as Load.
  const auto onPage = [this] { return PageControl1->currentIndex() != kHeatSourcePage; };
  const auto branch = [this, onPage](bool expanded) {
    QTreeWidgetItem* node = Libraries[onPage() ? kLoadPage : kHeatSourcePage].tree->currentItem();
    // A shape stands for its curve, so the branch that opens or closes is the parent's.
    if (node) (node->parent() ? node->parent() : node)->setExpanded(expanded);
  };
  connect(CollapseCurveBranch, &QAction::triggered, this, [branch] { branch(false); });
  connect(ExpandCurveBranch, &QAction::triggered, this, [branch] { branch(true); });
  connect(CollapseAllCurves, &QAction::triggered, this, [this, onPage] { SetAllCurvesExpanded(onPage(), false); });
  connect(ExpandAllCurves, &QAction::triggered, this, [this, onPage] { SetAllCurvesExpanded(onPage(), true); });
  for (const NavigatorPage page : {kLoadPage, kHeatSourcePage}) {
    QTreeWidget* tree = Libraries[page].tree;
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal of a scrolling view gives its point in viewport coordinates, so the viewport does
    // the mapping, not the tree.
    connect(tree, &QWidget::customContextMenuRequested, this,
            [this, tree](const QPoint& at) { PopupMenuLoad->popup(tree->viewport()->mapToGlobal(at)); });
  }
}

void TNavigatorForm::CollapseAllLoads() { SetAllCurvesExpanded(true, false); }
void TNavigatorForm::ExpandAllLoads() { SetAllCurvesExpanded(true, true); }
void TNavigatorForm::CollapseAllHeatSources() { SetAllCurvesExpanded(false, false); }
void TNavigatorForm::ExpandAllHeatSources() { SetAllCurvesExpanded(false, true); }

void TNavigatorForm::SetAllCurvesExpanded(bool loads, bool expanded) {
  QTreeWidget* tree = Libraries[loads ? kLoadPage : kHeatSourcePage].tree;
  for (int n = 0; n < tree->topLevelItemCount(); ++n) {
    QTreeWidgetItem* curve = tree->topLevelItem(n);
    curve->setExpanded(expanded);
    // A curve already in the wanted state emits no expand or collapse signal, so the image is set
    // here as well.
    SetImageIndex(curve, expanded ? kCurveExpandedImage : kCurveCollapsedImage);
  }
  // An empty tree has no first item to scroll to or select.
  if (tree->topLevelItemCount() == 0) return;
  tree->scrollToItem(tree->topLevelItem(0));
  tree->setCurrentItem(tree->topLevelItem(0));
}

void TNavigatorForm::BuildLoadTree(QTreeWidget* tree, int mode, bool selectFirst) {
  BuildCurveTree(tree, mode, selectFirst, true);
}

void TNavigatorForm::BuildHeatSourceTree(QTreeWidget* tree, int mode, bool selectFirst) {
  BuildCurveTree(tree, mode, selectFirst, false);
}

// Builds a tree in the numbered steps below. A nonzero mode is the once-only build: it returns at
// once if the tree is built, and records the built flag and the first title. Mode 0 refills the
// given tree on each call and leaves that flag and the selection text alone.
void TNavigatorForm::BuildCurveTree(QTreeWidget* tree, int mode, bool selectFirst, bool loads) {
  const NavigatorPage page = loads ? kLoadPage : kHeatSourcePage;
  bool& built = TreeBuilt[loads ? kLoadTree : kHeatSourceTree];
  // 1-2.
  if (mode != 0 && built) return;
  if (mode != 0 && !(loads ? LoadChooser : HeatSourceChooser)) SetCurvePageMode(loads);
  ClearTreeQuietly(tree);
  // 3.
  tables::TDBBaseTable& table = SelectCurvesByTitle(loads);
  if (table.Eof() && mode != 0) {
    // The built flag stays false on this path, so the next call with a nonzero mode reads the
    // library again.
    DisableEmptyPageButtons(page);
    // New stays usable on an empty heat-source library.
    if (!loads) HeatSourceSelectionText = QStringLiteral("a");
    return;
  }
  // 4.
  (loads ? LoadFirstPortion : HeatSourceFirstPortion) = 0;
  NavigatorNeighbours& neighbours = *NavigatorNeighboursService();
  tables::TDBBaseTableDayWin& days = *CurveEngine().DayWin;
  const QString lockName = loads ? QStringLiteral("LOADWIN") : QStringLiteral("HEATLIB");
  QString firstTitle;
  // Without any day portion the library lists the first curve alone.
  const bool noDays = IsXBaseEngine() ? days.RecCount() == 0 : !days.SelectAll();
  // 5.
  for (; !table.Eof(); table.MoveBy(1)) {
    // The loop's MoveBy still runs after `continue`, so skipped rows cannot stall the walk.
    if (IsXBaseEngine() && table.IsDeleted()) continue;
    const QString key = CurveKey(loads);
    // A row without a key could not be matched to day portions or locks, so it gets no node.
    if (key.trimmed().isEmpty()) continue;
    // Must come before the node is created: constructing the item with the tree as parent adds it
    // at once, and the count would no longer be zero.
    if (tree->topLevelItemCount() == 0) firstTitle = CurveTitle(loads);
    auto* curve = new QTreeWidgetItem(tree, QStringList{CurveNodeText(key, CurveTitle(loads))});
    SetImageIndex(curve, kCurveCollapsedImage);
    if (noDays) {
      // No shapes can be attached, so the curve gets a factor of 0 and the walk ends after this
      // one node.
      AttachCurveRecord(curve, key, 0.0f, loads);
      break;
    }
    // Moves the day-portion and shape cursors but not the library's, so the current curve row can
    // still be read below.
    AddCurveShapes(curve, key, loads);
    const int recordNumber = table.RecNo();
    QString holder;
    if (neighbours.FindRecordLockOwner(lockName, LibraryLockKey(key), recordNumber, holder)) {
      SetStateIndex(curve, kLockedImage);
      // A row locked by someone cannot stay tagged, so a stored tag is cleared in the table as
      // well as not being shown.
      if (loads ? CurveEngine().LoadWin->GetTag() : CurveEngine().HeatSource->GetTag()) {
        if (IsXBaseEngine()) {
          table.Edit();
        } else {
          // Outside xBase the edit is a partial one, so the key is set along with the tag before
          // Post.
          table.EditPartial();
          loads ? CurveEngine().LoadWin->SetKeyLoad(key) : CurveEngine().HeatSource->SetHeatSrcId(key);
        }
        loads ? CurveEngine().LoadWin->SetTag(false) : CurveEngine().HeatSource->SetTag(false);
        table.Post();
      }
    } else if (loads ? CurveEngine().LoadWin->GetTag() : CurveEngine().HeatSource->GetTag()) {
      SetStateIndex(curve, kTaggedImage);
      // A tag stored in the library switches tag mode on; the test avoids setting the box again
      // for each further tagged curve.
      if (!TagCheckMode->isChecked()) TagCheckMode->setChecked(true);
    }
  }
  // 7.
  table.First();
  // Set before the first node is selected below: CurveTreeViewChange ignores selections in a tree
  // that is not marked as built, and the buttons and picture would stay as they were.
  if (mode != 0) built = true;
  // 8.
  if (tree->topLevelItemCount() == 0) {
    // An empty heat-source library is acceptable, but a load tree without nodes is reported. A
    // nonzero mode gets this far when the table has rows but each is deleted or has a blank key.
    if (!loads) return;
    SetTag(tree, kViewOnlyTag);
    platform::ui::ShowMessageText(MessageKind::Error, MessageButtons::Ok,
                                  QStringLiteral("Error! Bad load data detected in databases. Call Quom"));
    return;
  }
  if (mode != 0) (loads ? LoadSelectionText : HeatSourceSelectionText) = firstTitle;
  if (selectFirst) tree->setCurrentItem(tree->topLevelItem(0));
}

// Adds one child per day portion whose shape still exists, then gives the curve its own record.
// Portions with factors 0.8, 1.0 and 0.6 leave the curve with a scaling factor of 1.0.
void TNavigatorForm::AddCurveShapes(QTreeWidgetItem* curve, const QString& curveKey, bool loads) {
  NavigatorNeighbours& neighbours = *NavigatorNeighboursService();
  tables::TRecordLocation& location = neighbours.Location();
  tables::TDBBaseTableDayWin& days = *CurveEngine().DayWin;
  tables::TDBBaseTableShapeWin& shapes = *CurveEngine().ShapeWin;
  const QString key = curveKey.trimmed().toUpper();
  float largest = 0.0f;
  if (location.LocateDayPortionsOfLoad(core::LeftJustify(key, core::KeyWidth))) {
    // Relies on the portions of one curve being adjacent in the current order, as the walk stops
    // at the first row with another key.
    for (; !days.Eof() && days.GetKeyLoad().trimmed().compare(key, Qt::CaseInsensitive) == 0; days.MoveBy(1)) {
      if (IsXBaseEngine() && days.IsDeleted()) continue;
      const auto factor = static_cast<float>(days.GetSf());
      const QString shapeKey = days.GetKeyShape();
      // A portion whose shape is gone is not listed: it has no steps to show.
      if (location.LocateShape(core::LeftJustify(shapeKey.trimmed().toUpper(), core::KeyWidth))) {
        // LocateShape has just made the shape row current; both the title here and the steps
        // copied by AttachCurveRecord come from that row.
        auto* shape = new QTreeWidgetItem(curve, QStringList{ShapeNodeText(shapes.GetTitle().trimmed(), factor)});
        SetImageIndex(shape, kShapeImage);
        // The record carries the curve's key, not the shape's, with the factor of this portion.
        AttachCurveRecord(shape, key, factor, loads);
        QString holder;
        if (neighbours.FindRecordLockOwner(QStringLiteral("SHAPEWIN"), LibraryLockKey(shapeKey), shapes.RecNo(),
                                           holder)) {
          // A lock hides a tag: the tagged image appears only on shapes nobody holds.
          SetStateIndex(shape, kLockedImage);
        } else if (days.GetTag()) {
          SetStateIndex(shape, kTaggedImage);
        }
      }
      // Outside the shape test, so a portion with a missing shape still counts towards the curve's
      // factor.
      largest = std::max(largest, factor);
    }
  }
  // Done after the loop because the largest factor is known only then. With no portions it stays
  // 0.
  AttachCurveRecord(curve, key, largest, loads);
}

void TNavigatorForm::AttachLoadRec(QTreeWidgetItem* node, const QString& key, float scalingFactor) {
  AttachCurveRecord(node, key, scalingFactor, true);
}

void TNavigatorForm::AttachHeatSourceRec(QTreeWidgetItem* node, const QString& key, float scalingFactor) {
  AttachCurveRecord(node, key, scalingFactor, false);
}

// The key is stored trimmed and in upper case. The node must already hang under its parent, since
// having one is what marks it as a shape and brings in the steps; for such a node the shape row
// must be current too.
void TNavigatorForm::AttachCurveRecord(QTreeWidgetItem* node, const QString& key, float scalingFactor, bool loads) {
  TLoadRec& record = AttachRecord(node);
  record.Key = key.trimmed().toUpper();
  record.ScalingFactor = scalingFactor;
  if (!node->parent()) return;
  // A shape node: the steps of the shape row that is current.
  const tables::TDBBaseTableShapeWin& shape = *CurveEngine().ShapeWin;
  // Heat-source shapes have no peak current to scale by, so their peak is a neutral 1.0.
  record.Peak = loads ? shape.GetPeakAmps() : 1.0;
  for (int n = 0; n < kShapeSteps; ++n) {
    record.Durations[n] = shape.GetT(n);
    record.Values[n] = shape.GetI(n);
  }
}

void TNavigatorForm::LoadTreeViewChange() { CurveTreeViewChange(true); }
void TNavigatorForm::HeatSourceTreeViewChange() { CurveTreeViewChange(false); }

// Brings the page in line with the selected node. A shape and a curve take different branches for
// the lock owner, captions and portion window, then share the drawing at the end.
void TNavigatorForm::CurveTreeViewChange(bool loads) {
  const NavigatorPage page = loads ? kLoadPage : kHeatSourcePage;
  LibraryPage& library = Libraries[page];
  QTreeWidgetItem* node = library.tree->currentItem();
  // Qt also reports a change to no item at all, for example when the tree empties, hence the null
  // test.
  if (!TreeBuilt[loads ? kLoadTree : kHeatSourceTree] || Tag(library.tree) == 1 || !node) return;
  tables::TRecordLocation& location = NavigatorNeighboursService()->Location();
  QLabel* lockedBy = loads ? LoadLockedByLabel : HeatSourceLockedByLabel;
  QLabel* owner = loads ? LoadLockLabel : HeatSourceLockLabel;
  int& first = loads ? LoadFirstPortion : HeatSourceFirstPortion;
  const QString word = loads ? QStringLiteral("Load") : QStringLiteral("Heat_Source");
  if (node->parent()) {
    // The window start is kept between calls and handed back in, together with the shape's index
    // and the number of shapes. SelectPortion adds a clicked position to the same start.
    first = PortionWindowStart(first, node->parent()->indexOfChild(node), node->parent()->childCount());
    library.newButton->setText(QStringLiteral("&New Shape"));
    // The lock lookup reads key and record number from the current shape row, so it runs only if
    // the row was found.
    if (location.LocateShapeByTitle(node->text(0).left(kShapeTitleWidth)))
      ShowLockOwner(node, QStringLiteral("SHAPEWIN"), CurveEngine().ShapeWin->GetKeyShape(), CurveEngine().ShapeWin->RecNo(),
                    lockedBy, owner);
    SetPageButtons(QStringLiteral("SHAPEWIN"), QStringLiteral("&View Shape"), node, library.deleteTaggedButton,
                   library.deleteButton, library.editButton, library.newButton, QStringLiteral("&Edit Shape"));
  } else {
    const QString title = core::ExtractTextAfterParenthesis(node->text(0));
    const bool found = loads ? location.LocateLoadByTitle(title) : location.LocateHeatSourceByTitle(title);
    // Selecting the curve itself shows its portions from the first one again.
    first = 0;
    library.newButton->setText(QStringLiteral("&New ") + word);
    const QString lockName = loads ? QStringLiteral("LOADWIN") : QStringLiteral("HEATLIB");
    if (found)
      ShowLockOwner(node, lockName, CurveKey(loads), loads ? CurveEngine().LoadWin->RecNo() : CurveEngine().HeatSource->RecNo(),
                    lockedBy, owner);
    SetPageButtons(lockName, QStringLiteral("&View ") + word, node, library.deleteTaggedButton, library.deleteButton,
                   library.editButton, library.newButton, QStringLiteral("&Edit ") + word);
  }
  if (!curvePainter_) throw core::ServiceNotWired("curve drawing");
  // The rectangles belong to the picture drawn last, and one list serves both pages. The mouse
  // handlers below test against it.
  PortionRects = curvePainter_(*library.tree, first, loads ? *ImageLoad : *ImageHeatSource,
                               loads ? *LoadLibraryLoadFactorLabel2 : *HeatSourceLibraryLoadFactorLabel2);
}

// Draws a curve from its first portion for a caller's own tree and picture. The returned
// rectangles are dropped, so the page's PortionRects still match the page's picture.
void TNavigatorForm::PaintLoadCurve(QTreeWidget& tree, platform::ui::CanvasWidget& picture, QLabel& loadFactor) {
  if (!curvePainter_) throw core::ServiceNotWired("curve drawing");
  curvePainter_(tree, 0, picture, loadFactor);
}

void TNavigatorForm::CurvePictureMouseDown(bool loads, const QPoint& at) {
  // The Load page serving an execution leaves its picture alone.
  if (loads && LoadChooser) return;
  bool& hit = loads ? LoadPortionHit : HeatSourcePortionHit;
  // Cleared before any test, so a press beside the portions also stops a following double click
  // from opening the editor.
  hit = false;
  if (Libraries[loads ? kLoadPage : kHeatSourcePage].tree->topLevelItemCount() == 0) return;
  // Works on a copy, because SelectPortion changes the selection, and the redraw that follows
  // replaces PortionRects.
  const QList<QRect> drawn = PortionRects;
  for (int k = 0; k < drawn.size(); ++k) {
    if (!drawn[k].contains(at)) continue;
    hit = true;
    SelectPortion(loads, k);
    return;
  }
}

void TNavigatorForm::CurvePictureMouseMove(bool loads, const QPoint& at) {
  platform::ui::CanvasWidget* picture = loads ? ImageLoad : ImageHeatSource;
  // Puts back the normal cursor and status text wherever a click would do nothing.
  const auto idle = [this, picture] {
    platform::ui::SetWindowCursor(picture, platform::ui::CursorDefault);
    SetStatusText(platform::ui::StringTable::Text(1227));
  };
  if (loads && LoadChooser) {
    idle();
    return;
  }
  QTreeWidgetItem* node = Libraries[loads ? kLoadPage : kHeatSourcePage].tree->currentItem();
  // The hint is for a selected curve with shapes. When a shape is selected, cursor and status text
  // are left as they are.
  if (!node || node->parent() || node->childCount() == 0 || PortionRects.isEmpty()) return;
  // The portions drawn, from their top left corner to the last one's far corner.
  if (!QRect(QPoint(20, 20), PortionRects.last().bottomRight()).contains(at)) {
    idle();
    return;
  }
  // If the last portion ends at (300, 120), a pointer at (150, 60) gets this cursor, even between
  // two portions, while one at (10, 60) goes idle.
  platform::ui::SetWindowCursor(picture, kPortionCursor);
  // Any nonzero right to the shape table words the hint as "edit", zero as "view".
  const bool mayEdit = NavigatorNeighboursService()->AccessRightOfDatabase(QStringLiteral("SHAPEWIN")) != 0;
  SetStatusText(platform::ui::StringTable::Format(1028, mayEdit ? QStringLiteral("edit") : QStringLiteral("view")));
}

void TNavigatorForm::CurvePictureDblClick(bool loads) {
  // Depends on the flag left by CurvePictureMouseDown, which has also selected the shape the edit
  // button will act on.
  if ((loads && LoadChooser) || !(loads ? LoadPortionHit : HeatSourcePortionHit)) return;
  Libraries[loads ? kLoadPage : kHeatSourcePage].editButton->click();
}

void TNavigatorForm::SelectPortion(bool loads, int portion) {
  QTreeWidget* tree = Libraries[loads ? kLoadPage : kHeatSourcePage].tree;
  QTreeWidgetItem* node = tree->currentItem();
  if (!node || portion < 0 || portion >= kPortionWindow) return;
  QTreeWidgetItem* curve = node->parent() ? node->parent() : node;
  // `portion` counts from the left of the drawn window. With the window starting at shape 2, a
  // click on portion 1 selects child 3; a position past the last child changes nothing.
  const int shape = (loads ? LoadFirstPortion : HeatSourceFirstPortion) + portion;
  if (shape < curve->childCount()) tree->setCurrentItem(curve->child(shape));
}

void TNavigatorForm::DeleteLoad(bool confirm) { DeleteCurve(confirm, true); }
void TNavigatorForm::DeleteHeatSource(bool confirm) { DeleteCurve(confirm, false); }

// Runs the refusals first, from the button state to the use checks, then asks, and only then
// changes the tables. Each refusal returns with the library and tree unchanged.
void TNavigatorForm::DeleteCurve(bool confirm, bool loads) {
  const NavigatorPage page = loads ? kLoadPage : kHeatSourcePage;
  LibraryPage& library = Libraries[page];
  NavigatorNeighbours& neighbours = *NavigatorNeighboursService();
  QTreeWidgetItem* node = library.tree->currentItem();
  // 1. Shapes are deleted on their own page.
  if (!library.deleteButton->isEnabled() || (node && node->parent())) {
    platform::ui::ShowNumberedMessage(MessageKind::Warning, MessageButtons::Ok, 1260);
    return;
  }
  if (!node) return;
  const QString title = core::ExtractTextAfterParenthesis(node->text(0));
  tables::TRecordLocation& location = neighbours.Location();
  if (!(loads ? location.LocateLoadByTitle(title) : location.LocateHeatSourceByTitle(title))) return;
  // Read now, while the row is current, because the checks, the portion removal and the final Post
  // all need it later.
  const QString key = CurveKey(loads).trimmed();
  // 2.
  if (loads && key == QLatin1String("1")) {
    // The load with key "1" cannot be deleted, whatever the user's rights.
    platform::ui::ShowNumberedMessage(MessageKind::Warning, MessageButtons::Ok, 1089);
    return;
  }
  // 3.
  const QString lockName = loads ? QStringLiteral("LOADWIN") : QStringLiteral("HEATLIB");
  if (!CheckButtonAccess(library.deleteButton, lockName, loads ? QStringLiteral("loads") : QStringLiteral("heat sources"),
                         1262))
    return;
  // 4.
  tables::TDBBaseTable& table = loads ? static_cast<tables::TDBBaseTable&>(*CurveEngine().LoadWin) : *CurveEngine().HeatSource;
  // Comes before the use checks, which can walk a whole table, and needs the located row for its
  // record number.
  if (RefuseLockedRow(lockName, key, table.RecNo(), loads ? 1268 : 1376)) return;
  // 5. Executions that follow the curve keep it.
  if (loads ? TransientUsesLoad(key) : StudyUsesHeatSource(key)) {
    if (loads)
      platform::ui::ShowNumberedMessage(MessageKind::Error, MessageButtons::Ok, 6014);
    else
      platform::ui::ShowMessageText(
          MessageKind::Error, MessageButtons::Ok,
          QStringLiteral("The Heat Source Curve cannot be deleted... It is used by a study."));
    return;
  }
  // 6.
  if (!DeletionConfirmed(confirm, MessageKind::Information, loads ? 6013 : 1377)) return;
  // 7. The use checks moved other tables only; the curve row is current again.
  if (!(loads ? location.LocateLoadByTitle(title) : location.LocateHeatSourceByTitle(title))) return;
  tables::TDBBaseTableDayWin& days = *CurveEngine().DayWin;
  // The day portions go first, under either kind of engine, so that none is left naming a deleted
  // curve.
  days.RemoveLoadPortions(key);
  if (IsXBaseEngine()) {
    // The tag is cleared and posted before the row is marked deleted, so the deleted row does not
    // keep it.
    table.Edit();
    loads ? CurveEngine().LoadWin->SetTag(false) : CurveEngine().HeatSource->SetTag(false);
    table.Post();
    table.Delete();
    table.MarkModified();
    // These are the two tables this deletion has changed. They are closed with their indexes
    // before the databases are reopened, and neither reference is used afterwards.
    for (tables::TDBBaseTable* closed : {&table, static_cast<tables::TDBBaseTable*>(&days)}) {
      closed->CloseIndexes();
      closed->Close();
    }
    neighbours.ReopenDatabases();
  } else {
    table.Delete();
    // Here the key is set between Delete and Post, unlike the xBase branch, which acts on the
    // current row.
    loads ? CurveEngine().LoadWin->SetKeyLoad(key) : CurveEngine().HeatSource->SetHeatSrcId(key);
    table.Post();
  }
  // 8.
  DeleteNodeQuietly(library.tree, node);
  ++DeletedItemsCount;
  // The node was removed quietly, so the page is brought up to date by hand: either its buttons
  // are disabled or the newly current node is shown.
  if (library.tree->topLevelItemCount() == 0) DisableEmptyPageButtons(page);
  else CurveTreeViewChange(loads);
  library.tree->setFocus();
}

}  // namespace velcor::navigator
