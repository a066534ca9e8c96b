/*
 * Connects the load manager to the running program, and the navigator's load and heat source pages
 * to the load manager. WiredLoadManager registers its neighbours object with a service, and its
 * button handlers run Open, which records the page's tree and then runs a TLoadManager on it. The
 * neighbours object answers from the data object and the main window, and UpdateCurveTree writes a
 * curve's new text and portions back into the recorded tree, so the tree must be set before the
 * window runs. A separate painter draws the curve selected in a navigator tree from the records
 * attached to its nodes.
 */
#include "velcor/loads/program_load_manager.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>
#include <stdexcept>

#include "platform/ui/canvas_widget.h"
#include "platform/ui/message_service.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/core/fixed_width.h"
#include "velcor/core/list_item_text.h"
#include "velcor/core/run_flags.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/loads/load_bitmap.h"
#include "velcor/loads/load_manager.h"
#include "velcor/loads/shape_manager_neighbours.h"
#include "velcor/navigator/ui/navigator_load_records.h"
#include "velcor/navigator/ui/navigator_nodes.h"
#include "velcor/tables/apollo_table.h"
#include "velcor/tables/day_portion_table.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/heat_source_table.h"
#include "velcor/tables/load_table.h"
#include "velcor/tables/shape_table.h"
#include "velcor/tables/table_kind.h"

namespace velcor::loads {
namespace {

constexpr int kCurveImage = 5;
constexpr int kPortionImage = 7;

// The node is returned without a parent. The caller has to add it to a tree or to another node,
// which then owns and deletes it.
QTreeWidgetItem* Node(const QString& text, int image) {
  auto* node = new QTreeWidgetItem(QStringList{text});
  node->setData(0, navigator::kImageRole, image);
  return node;
}

// Key L1 and title Street give "(L1) Street". UpdateCurveTree finds a node by comparing this whole
// text, so a change of format affects the search as well as the display.
QString CurveNodeText(const QString& key, const QString& title) {
  return QLatin1Char('(') + key + QStringLiteral(") ") + title;
}

// takeChildren only detaches the old portion nodes and hands over their ownership, so they are
// deleted here. An empty list leaves the curve without children.
void SetPortionNodes(QTreeWidgetItem& curve, const QStringList& portions) {
  qDeleteAll(curve.takeChildren());
  for (const QString& portion : portions) curve.addChild(Node(portion, kPortionImage));
}

}  // namespace

ProgramLoadManagerNeighbours::ProgramLoadManagerNeighbours(core::TVelcorData& data, core::TVelcorForm& mainWindow)
    : data_(data), mainWindow_(mainWindow) {}

// The engine is looked up at each call, so a change of CurrentEngine takes effect at once. With no
// engine the call throws, because a reference cannot stand for "none".
tables::TDBBaseEngine& ProgramLoadManagerNeighbours::Engine() {
  if (!data_.CurrentEngine) throw std::logic_error("No database engine is open for the load library");
  return *data_.CurrentEngine;
}
tables::TRecordLocation& ProgramLoadManagerNeighbours::Location() { return mainWindow_; }
bool ProgramLoadManagerNeighbours::IsPexalSystemSelected() { return mainWindow_.IsPexalSystemSelected(); }
// The core:: prefix is needed: without it the name would mean this method and not the run flag.
bool ProgramLoadManagerNeighbours::SharedDatabaseMode() { return core::SharedDatabaseMode; }
bool ProgramLoadManagerNeighbours::IsUserLoggedOn() { return data_.Services().Logon->IsUserLoggedOn(); }
QString ProgramLoadManagerNeighbours::CurrentUserId() { return data_.CurrentUserId(); }
int ProgramLoadManagerNeighbours::AccessRightOfDatabase(const QString& tableName) {
  return data_.Services().Logon->AccessRightOfDatabase(tableName);
}
// LoadLockFile keeps the lock between this call and UnlockCurve, and there is one handle for one
// curve. The key is justified to the same width as in FindCurveLockOwner, so that both name the
// same record.
bool ProgramLoadManagerNeighbours::LockCurve(const QString& tableName, const QString& key, int recordNumber,
                                             QString& holderId) {
  return core::LockRecord(LoadLockFile, tableName, core::LeftJustify(key, kCurveKeyWidth), holderId, recordNumber);
}
void ProgramLoadManagerNeighbours::UnlockCurve() { core::UnlockRecord(LoadLockFile); }
bool ProgramLoadManagerNeighbours::FindCurveLockOwner(const QString& tableName, const QString& key, int recordNumber,
                                                      QString& holderId) {
  return core::FindRecordLockOwner(tableName, core::LeftJustify(key, kCurveKeyWidth), recordNumber, holderId);
}
bool ProgramLoadManagerNeighbours::CheckTableChangedByOthers(tables::TDBBaseTable& table, bool refresh) {
  return data_.CheckTableChangedByOthers(table, refresh);
}
// Engine() throws before any file is closed when no engine is open. The three files are closed
// only for the XBase kind; OpenDatabases runs for every kind.
void ProgramLoadManagerNeighbours::ReopenTables() {
  // Closed files open again with the change notice their marks left for the other users.
  if (Engine().GetKind() == tables::XBaseKind)
    for (tables::ApolloTable* file : {&data_.ApolloLoad, &data_.ApolloHeatSource, &data_.ApolloDay}) file->Close();
  mainWindow_.OpenDatabases();
}
void ProgramLoadManagerNeighbours::SetHideDeleted(bool hide) { data_.SetHideDeleted(hide); }
void ProgramLoadManagerNeighbours::SetLoadManagerOpen(bool open) { mainWindow_.SetLoadManagerOpen(open); }

// Climbs from a portion node to its curve, so the title is the same whichever of them is selected.
// No tree or no selection gives an empty string; sourceTree_ turns null by itself when the tree is
// destroyed.
QString ProgramLoadManagerNeighbours::SelectedCurveTitle() {
  if (!sourceTree_) return {};
  QTreeWidgetItem* node = sourceTree_->currentItem();
  while (node && node->parent()) node = node->parent();
  return node ? core::ExtractTextAfterParenthesis(node->text(0)) : QString();
}

// Works in two ways. A navigator page is rebuilt whole and the curve is then selected; in another
// tree just the one node is added or changed, and its portions are replaced.
void ProgramLoadManagerNeighbours::UpdateCurveTree(const CurveNodeUpdate& update) {
  if (!sourceTree_) return;
  QTreeWidget& tree = *sourceTree_;
  const QString text = CurveNodeText(update.key.trimmed().toUpper(), update.title);
  navigator::TNavigatorForm* navigator = navigator::NavigatorForm;
  const bool loads = navigator && &tree == navigator->Libraries[navigator::kLoadPage].tree;
  if (loads || (navigator && &tree == navigator->Libraries[navigator::kHeatSourcePage].tree)) {
    // The pages' trees are filled again so that every node carries the
    // record other windows read the saved curve from.
    navigator->TreeBuilt[loads ? navigator::kLoadTree : navigator::kHeatSourceTree] = false;
    if (loads)
      navigator->BuildLoadTree(&tree, 1, false);
    else
      navigator->BuildHeatSourceTree(&tree, 1, false);
    // The rebuilt curve is found again by its text. If no node has that text, the first one is
    // selected, or none when the tree is empty.
    const QList<QTreeWidgetItem*> found = tree.findItems(text, Qt::MatchExactly);
    tree.setCurrentItem(found.isEmpty() ? tree.topLevelItem(0) : found.first());
    return;
  }
  QTreeWidgetItem* curve = nullptr;
  if (update.newCurve) {
    curve = Node(text, kCurveImage);
    tree.addTopLevelItem(curve);
  } else {
    // The node still shows the title from before the change, so the search uses oldTitle. The loop
    // stops at the first match.
    const QString oldText = CurveNodeText(update.key.toUpper(), update.oldTitle);
    for (int n = 0; n < tree.topLevelItemCount() && !curve; ++n)
      if (tree.topLevelItem(n)->text(0) == oldText) curve = tree.topLevelItem(n);
    if (!curve) return;
    curve->setText(0, text);
  }
  SetPortionNodes(*curve, update.portions);
  tree.setCurrentItem(curve);
}

void ProgramLoadManagerNeighbours::AddShapeNode(const QString& title) { ShapeNeighbours().AddShapeNode(title); }

WiredLoadManager::WiredLoadManager(core::TVelcorData& data, core::TVelcorForm& mainWindow)
    : neighbours_(data, mainWindow), mainWindow_(mainWindow) {
  // The service gets the address of a member, so this object must stay in place while it is wired;
  // the deleted copy operations help to keep that rule.
  LoadManagerNeighboursService().Wire(&neighbours_);
}

// The destructor body runs before neighbours_ is destroyed, so the service drops the pointer while
// it is still valid.
WiredLoadManager::~WiredLoadManager() { LoadManagerNeighboursService().Wire(nullptr); }

// Runs one manager window from start to finish. The selection text is the gate: it is cleared
// before the window runs and filled again from the tree afterwards. Refused access and Cancel
// return before the clearing and so leave the gate as it was.
void WiredLoadManager::Open(navigator::TNavigatorForm& navigator, navigator::NavigatorPage page, bool newCurve) {
  const navigator::TNavigatorForm::LibraryPage& library = navigator.Libraries[page];
  const bool loads = page == navigator::kLoadPage;
  // The selection text is empty while a manager from this page shows: a
  // second click opens no second one.
  QString& selectionText = loads ? navigator.LoadSelectionText : navigator.HeatSourceSelectionText;
  // An empty tree passes even with an empty text, so that a first curve can be created when there
  // is nothing to select.
  if (selectionText.isEmpty() && library.tree->topLevelItemCount() > 0) return;
  bool templateMode = false;
  if (newCurve) {
    if (!navigator.CheckButtonAccess(library.newButton, loads ? QStringLiteral("LOADWIN") : QStringLiteral("HEATLIB"),
                                     loads ? QStringLiteral("loads") : QStringLiteral("heat sources"), 1261))
      return;
    const int answer = platform::ui::ShowNumberedMessage(platform::ui::MessageKind::Confirmation,
                                                         platform::ui::MessageButtons::YesNoCancel, loads ? 1225 : 1375);
    if (answer == platform::ui::IdCancel) return;
    // Yes starts the new curve in template mode and No without it.
    templateMode = answer == platform::ui::IdYes;
  }
  // Must come before the window runs, since SelectedCurveTitle and UpdateCurveTree work on this
  // tree and do nothing useful without one.
  neighbours_.SetSourceTree(library.tree);
  selectionText.clear();
  TLoadManager window(&navigator);
  window.NewMode = newCurve;
  window.SelectSourceTree(library.tree->objectName());
  // The first argument can be true only for Edit, when the edit button's tag is 1. A new curve
  // always passes false.
  window.SetAccessMode(!newCurve && navigator::Tag(library.editButton) == 1, QString());
  window.TemplateMode = templateMode;
  window.exec();
  // Read after exec returns, because UpdateCurveTree may have changed the selection meanwhile. A
  // non-empty text lets the next click through the test at the top.
  QTreeWidgetItem* selected = library.tree->currentItem();
  selectionText = selected ? selected->text(0) : (loads ? QString() : QStringLiteral("a"));
}

// The curve of the node selected in a navigator tree, from the tree's records.
static QList<QRect> DrawNavigatorCurve(QTreeWidget& tree, int first, platform::ui::CanvasWidget& picture, QLabel& factor) {
  QList<QRect> boxes;
  QTreeWidgetItem* node = tree.currentItem();
  if (!node) return boxes;
  // The page's tree has two levels: a node with a parent is a portion, and its parent is the curve
  // to draw.
  QTreeWidgetItem* curve = node->parent() ? node->parent() : node;
  LoadCurveView view;
  view.title = core::ExtractTextAfterParenthesis(curve->text(0));
  for (int n = 0; n < curve->childCount(); ++n) {
    const navigator::TLoadRec* record = navigator::LoadRecOf(curve->child(n));
    if (!record) continue;
    CurvePortion portion;
    portion.scalingFactor = record->ScalingFactor;
    std::copy(std::begin(record->Durations), std::end(record->Durations), portion.T.begin());
    std::copy(std::begin(record->Values), std::end(record->Values), portion.I.begin());
    view.portions.push_back(portion);
  }
  view.firstVisible = first;
  // The selected portion is given by its index under the curve; -1 means that the curve node
  // itself is selected.
  view.highlighted = node->parent() ? curve->indexOfChild(node) : -1;
  const navigator::TLoadRec* top = navigator::LoadRecOf(curve);
  // A curve without a positive factor is drawn at its own scale.
  view.largestFactor = top && top->ScalingFactor > 0 ? top->ScalingFactor : 1.0;
  picture.GetCanvas().Clear(Qt::white);
  const LoadCurveDrawn drawn = LoadBitmap.DrawLoadCurve(picture.GetCanvas(), view);
  picture.update();
  factor.setText(drawn.loadFactorText);
  // The cast keeps the subtraction signed. With 5 portions and first at 4 one box is returned;
  // with 3 portions and first at 5 the count is -2 and the loop does not run.
  const int shown = std::min<int>(kMaxVisiblePortions, static_cast<int>(view.portions.size()) - first);
  for (int k = 0; k < shown; ++k) {
    const PictureBox& box = drawn.portionBoxes[k];
    // This QRect constructor counts both corners as inside: left 10 and right 19 give a width of
    // 10.
    boxes.append(QRect(QPoint(box.left, box.top), QPoint(box.right, box.bottom)));
  }
  return boxes;
}

// Call it once for each navigator, as a second call would connect the buttons twice and one click
// would run Open twice. The handlers keep this object's address and are dropped with the
// navigator, so this object must outlive the navigator's use of them.
void WiredLoadManager::NavigatorCreated(navigator::TNavigatorForm& navigator) {
  navigator.SetCurvePainter(DrawNavigatorCurve);
  for (const navigator::NavigatorPage page : {navigator::kLoadPage, navigator::kHeatSourcePage}) {
    const navigator::TNavigatorForm::LibraryPage& library = navigator.Libraries[page];
    QObject::connect(library.newButton, &QPushButton::clicked, &navigator,
                     [this, &navigator, page] { Open(navigator, page, true); });
    QObject::connect(library.editButton, &QPushButton::clicked, &navigator,
                     [this, &navigator, page] { Open(navigator, page, false); });
  }
}

}  // namespace velcor::loads
