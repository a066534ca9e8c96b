// The assign-load-curves mode of the network page: a tree of networks
// captioned with their curves, the load library beside it, and the
// assignments read on each entry and saved on leaving.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "platform/ui/canvas_widget.h"
#include "platform/ui/message_service.h"
#include "velcor/core/editions.h"
#include "velcor/core/list_item_text.h"
#include "velcor/core/ui/tree_node_images.h"
#include "velcor/navigator/ui/navigator_defaults_page.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/network/dynamic_rating_page_rules.h"
#include "velcor/network/network_lists.h"
#include "velcor/network/ui/network_assign_load_filter_form.h"
#include "velcor/network/ui/network_load_assignments.h"
#include "velcor/network/ui/network_node_info.h"
#include "velcor/network/ui/network_page.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/load_table.h"
#include "velcor/tables/record_location.h"

namespace velcor::network {
namespace {

using platform::ui::MessageButtons;
using platform::ui::MessageKind;

// Serves as the switch label's text, its tooltip and the status text of the mode. LeaveAssignMode
// copies the tooltip back into the label, so the tooltip must keep this caption.
const QString kAssignModeCaption = QStringLiteral("Assign load curves to network mode");
constexpr int kNormalHeight = 507;
constexpr int kExpandedHeight = 600;
constexpr int kSwitchTop = 343;  // beside "Freeze tag option"

// "7M" with title "Summer" gives "7M (Summer)". The name is recovered later from the part before
// the parenthesis and the title by CaptionLoadTitle, so the three must agree on this form.
QString AssignCaption(const QString& name, const QString& title) { return name + QStringLiteral(" (") + title + u')'; }

// The curve title of an assign-tree caption: after the first "(" (and
// after a "," that follows it), without the ")".
QString CaptionLoadTitle(const QString& caption) {
  // For "7M (12, Summer)" the text after "(" is "12, Summer)", the comma step leaves " Summer)",
  // and the result is "Summer". A caption without "(" gives an empty title.
  const int open = caption.indexOf(u'(');
  if (open < 0) return {};
  QString title = caption.mid(open + 1);
  const int comma = title.indexOf(u',');
  if (comma >= 0) title = title.mid(comma + 1);
  title.remove(u')');
  return title.trimmed();
}

// Trimmed like CaptionLoadTitle's result, because AssignNetworkTreeViewChange compares the two for
// equality.
QString EntryTitle(const QTreeWidgetItem* entry) { return core::ExtractTextAfterParenthesis(entry->text(0)).trimmed(); }

}  // namespace

// Apart from the switch button and its label, everything starts hidden until
// UpdateAssignModeControls shows it. The sheet or the panel is the Qt parent of each control and
// deletes it.
void TNetworkPage::CreateAssignModeControls(QWidget* sheet) {
  AssignNetworkLoadButton = new QPushButton(QStringLiteral("..."), sheet);
  AssignNetworkLoadButton->setObjectName(QStringLiteral("AssignNetworkLoadButton"));
  NetworkAssignLoadCurveLabel = new QLabel(kAssignModeCaption, sheet);
  NetworkAssignLoadCurveLabel->setObjectName(QStringLiteral("NetworkAssignLoadCurveLabel"));
  NetworkAssignLoadCurveLabel->setToolTip(kAssignModeCaption);
  // Must follow the creation of both the button and the label, since it sets the geometry of the
  // two.
  PlaceAssignModeSwitch(kSwitchTop);
  AssignNetworkTreeView = new QTreeWidget(sheet);
  AssignNetworkTreeView->setObjectName(QStringLiteral("AssignNetworkTreeView"));
  AssignNetworkTreeView->setHeaderHidden(true);
  AssignNetworkTreeView->setContextMenuPolicy(Qt::CustomContextMenu);
  AssignNetworkTreeView->hide();
  NetworkLoadTreeView = new QTreeWidget(sheet);
  NetworkLoadTreeView->setObjectName(QStringLiteral("NetworkLoadTreeView"));
  NetworkLoadTreeView->setHeaderHidden(true);
  NetworkLoadTreeView->hide();
  NetworkLoadImagePanel = new QWidget(sheet);
  NetworkLoadImagePanel->setObjectName(QStringLiteral("NetworkLoadImagePanel"));
  NetworkLoadImagePanel->hide();
  // A child of the panel, as is the factor label, so showing or hiding the panel takes both along.
  NetworkLoadImage = new ::platform::ui::CanvasWidget(NetworkLoadImagePanel);
  NetworkLoadImage->setObjectName(QStringLiteral("NetworkLoadImage"));
  NetworkLoadImage->setGeometry(0, 0, 537, 121);
  NetworkLoadFactorLabel = new QLabel(NetworkLoadImagePanel);
  NetworkLoadFactorLabel->setObjectName(QStringLiteral("NetworkLoadFactorLabel"));
  NetworkLoadFactorLabel->setGeometry(4, 121, 300, 18);
  NetworkApplyLoadCurveButton = new QPushButton(QStringLiteral("&Apply"), sheet);
  NetworkApplyLoadCurveButton->setObjectName(QStringLiteral("NetworkApplyLoadCurveButton"));
  NetworkApplyLoadCurveButton->hide();
  NetworkExpandCB = new QCheckBox(QStringLiteral("Expand"), sheet);
  NetworkExpandCB->setObjectName(QStringLiteral("NetworkExpandCB"));
  NetworkExpandCB->hide();

  connect(AssignNetworkLoadButton, &QPushButton::clicked, this, [this] { AssignNetworkLoadButtonClick(); });
  connect(AssignNetworkTreeView, &QTreeWidget::currentItemChanged, this, [this] { AssignNetworkTreeViewChange(); });
  // The tree shares the popup menu of the normal tree. The menu is prepared for the current state
  // before it opens at the cursor's place.
  connect(AssignNetworkTreeView, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    NetworkTreeViewPopupMenuPopup();
    NetworkTreeViewPopupMenu->popup(AssignNetworkTreeView->viewport()->mapToGlobal(at));
  });
  connect(NetworkLoadTreeView, &QTreeWidget::currentItemChanged, this, [this] { NetworkLoadTreeViewChange(); });
  // A resized or shown picture starts blank: the curve is drawn again.
  connect(NetworkLoadImage, &::platform::ui::CanvasWidget::Paint, this, [this] { NetworkLoadTreeViewChange(); });
  connect(NetworkApplyLoadCurveButton, &QPushButton::clicked, this, [this] { NetworkApplyLoadCurveButtonClick(); });
  // A click signal is not sent when code sets the check state, so UpdateAssignModeControls calls
  // the handler itself to apply the layout.
  connect(NetworkExpandCB, &QCheckBox::clicked, this, [this] { NetworkExpandCBClick(); });
}

void TNetworkPage::PlaceAssignModeSwitch(int top) {
  AssignNetworkLoadButton->setGeometry(430, top, 22, 20);
  NetworkAssignLoadCurveLabel->setGeometry(456, top + 1, 226, 18);
}

// LeaveAssignMode shows exactly what UpdateAssignModeControls hides by this one list, so a control
// added to the normal mode belongs here. NetworkTreeView is missing because it is swapped with
// AssignNetworkTreeView separately.
QList<QWidget*> TNetworkPage::NormalModeControls() const {
  return {NetworkContingencyLabel, NetworkContingencyCB,   NetworkContingencyPreviousButton, NetworkContingencyNextButton,
          NetworkNbSectionsLabel,  NetworkNbSectionsLabel2, StringGrid1,                      NetworkSynchronizeStringGrid,
          NetworkListBox,
          NetworkEditButton,       NetworkAnalysisGroupBox, NetworkShowFeedersCB,             NetworkFreezeTagOptionCB,
          NetworkShowNumberSectionsCB};
}

// In normal mode it hides the mode's controls and enables the switch by the report view, the kind
// of analysis and the edition. In assign mode it leaves the enabling alone, so the way back is not
// cut off here.
bool TNetworkPage::UpdateAssignModeControls() {
  const QList<QWidget*> controls = {NetworkExpandCB, NetworkApplyLoadCurveButton, NetworkLoadTreeView,
                                    NetworkLoadImagePanel};
  if (!IsAssignMode()) {
    const TNetworkPageState& state = State();
    const bool allowed = LoadCurveAssignmentAllowed(state.AnalysisReportViewOption, state.ModeOfAnalysis,
                                                    core::IsDynamicRatingEdition());
    AssignNetworkLoadButton->setEnabled(allowed);
    NetworkAssignLoadCurveLabel->setEnabled(allowed);
    for (QWidget* control : controls) control->hide();
    return false;
  }
  for (QWidget* control : NormalModeControls()) control->hide();
  SetStatusText(kAssignModeCaption);
  for (QWidget* control : controls) control->show();
  // Lays the controls out by the current state of "Expand", which may still be checked from an
  // earlier visit to the mode.
  NetworkExpandCBClick();
  return true;
}

void TNetworkPage::NetworkExpandCBClick() {
  // Expanded: taller trees side by side, the curve below them.
  const bool expanded = NetworkExpandCB->isChecked();
  // The tree's own position is the anchor and stays fixed, so repeated calls do not shift the
  // layout. The normal tree, though hidden, still supplies the height of the compact form.
  const QPoint origin = AssignNetworkTreeView->pos();
  const int treeHeight = expanded ? 330 : NetworkTreeView->height();
  AssignNetworkTreeView->setGeometry(origin.x(), origin.y(), expanded ? 370 : 231, treeHeight);
  // QRect::right() is left + width - 1, hence the + 1 in the widths below. With right at 781 and
  // left at 245 the width is 537.
  const int right = NetworkListBox->geometry().right();
  const int loadLeft = expanded ? 384 : 245;
  NetworkLoadTreeView->setGeometry(loadLeft, origin.y(), right - loadLeft + 1, expanded ? treeHeight : 219);
  // The panel is 139 high in both layouts: 18 for the factor label at the bottom, which leaves 121
  // for the curve.
  const QRect panel = expanded ? QRect(origin.x(), 372, right - origin.x() + 1, 139) : QRect(245, 232, right - 244, 139);
  NetworkLoadImagePanel->setGeometry(panel);
  NetworkLoadImage->setGeometry(0, 0, panel.width(), panel.height() - 18);
  NetworkLoadFactorLabel->setGeometry(4, panel.height() - 18, panel.width() - 8, 18);
  // The button row lies between trees and curve when expanded (341 + 26 ends above 372), and below
  // the curve when compact (232 + 139 = 371, row at 376).
  const int row = expanded ? 341 : 376;
  NetworkApplyLoadCurveButton->setGeometry(expanded ? origin.x() : 245, row, 80, 26);
  NetworkExpandCB->setGeometry(expanded ? origin.x() + 88 : 335, row + 3, 100, 20);
  PlaceAssignModeSwitch(row + 2);
  NetworkLoadTreeView->show();
  navigator_.setFixedHeight(expanded ? kExpandedHeight : kNormalHeight);
}

// The button toggles the mode. Entering swaps the trees and fills them; leaving first settles
// unsaved changes, where Yes saves, No reads the stored assignments again and Cancel stays in the
// mode.
void TNetworkPage::AssignNetworkLoadButtonClick() {
  if (!IsAssignMode()) {
    AssignNetworkTreeView->setGeometry(NetworkTreeView->geometry());
    NetworkTreeView->hide();
    AssignNetworkTreeView->show();
    // Set before UpdateNetworkPage, because UpdateAssignModeControls and the change handlers of
    // both trees decide by this tag.
    AssignModeTag = 1;
    NetworkAssignLoadCurveLabel->setText(QStringLiteral("Back to normal mode"));
    LoadAssignmentModified = false;
    UpdateNetworkPage();
    BuildAssignNetworkTree();
    navigator_.FreeTreeRecords(4);
    navigator_.BuildLoadTree(NetworkLoadTreeView, 0, true);
    // Building the assign tree ran with its change handler muted and before the load tree had been
    // filled. The curve of a network selected in the normal tree is therefore looked up here by
    // hand.
    QTreeWidgetItem* selected = NetworkTreeView->currentItem();
    if (selected && NodeLevel(selected) == 2) AssignNetworkTreeViewChange();
    return;
  }
  if (LoadAssignmentModified) {
    const int answer = platform::ui::ShowMessageText(MessageKind::Confirmation, MessageButtons::YesNoCancel,
                                                     QStringLiteral("Save new load curves assignment into database?"));
    if (answer == platform::ui::IdCancel) return;
    if (answer == platform::ui::IdYes) {
      TNetworkPageServer server = Server();
      TNetworkPageState& state = State();
      // The save gets the page's records and two callbacks: one shows a warning text, the other
      // cleans the case's results under a wait cursor. Both are called from within the save, while
      // this page is still in assign mode.
      TLoadAssignmentSave save{server.Engine, server.Lists, state.NetworkNodes,
                               [](const QString& text) {
                                 platform::ui::ShowMessageText(MessageKind::Warning, MessageButtons::Ok, text);
                               },
                               [this] {
                                 QApplication::setOverrideCursor(Qt::WaitCursor);
                                 // The defaults page can be null; the cleaning then runs without a
                                 // progress display.
                                 navigator::NavigatorDefaultsPage* defaults = navigator_.DefaultsPage;
                                 navigator_.DefaultsState().CleanCaseResults(
                                     true, false, defaults ? defaults->ResultsCleaningProgress() : nullptr);
                                 QApplication::restoreOverrideCursor();
                               }};
      // When the save reports failure, the mode and the modified flag stay as they are, so the
      // user can try again or leave by another answer.
      if (!network::SaveLoadAssignments(save, state.GetCaseId())) return;
      LoadAssignmentModified = false;
      LeaveAssignMode();
      // Follows LeaveAssignMode so that the statuses and the list are refreshed with the normal
      // controls back in place.
      RefreshSectionStatus(true);
      NetworkTreeViewChange();
      return;
    }
    // Apply has already changed the records in memory, so answering No must read the case's
    // assignments over them.
    ReadLoadAssignments();
    LoadAssignmentModified = false;
  }
  LeaveAssignMode();
}

// The tag is cleared first and UpdateNetworkPage comes last, so that the page is updated as in
// normal mode. Unsaved changes must be settled by the caller, as nothing is asked here.
void TNetworkPage::LeaveAssignMode() {
  AssignModeTag = 0;
  NetworkAssignLoadCurveLabel->setText(NetworkAssignLoadCurveLabel->toolTip());
  PlaceAssignModeSwitch(kSwitchTop);
  navigator_.setFixedHeight(kNormalHeight);
  AssignNetworkTreeView->hide();
  NetworkTreeView->show();
  for (QWidget* control : NormalModeControls()) control->show();
  UpdateNetworkPage();
}

void TNetworkPage::BuildAssignNetworkTree() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  TNetworkPageState& state = State();
  TNetworkPageServer server = Server();
  // The selection is carried over by name, without any text in parentheses. Nodes of level 3 and
  // deeper have no counterpart in this tree, so the root is selected for them.
  QString remembered;
  if (QTreeWidgetItem* selected = NetworkTreeView->currentItem(); selected && NodeLevel(selected) < 3)
    remembered = core::ExtractTextBeforeParenthesis(selected->text(0));
  // Clearing the tree and setting its current item both send currentItemChanged. The tag makes
  // AssignNetworkTreeViewChange ignore them until the tree is complete.
  TreeTag = 1;
  AssignNetworkTreeView->clear();
  // The kind is 0 for the root, 1 for a borough and 2 for a network. Only networks get a curve
  // title in the caption; the title and the image come from the node's record.
  const auto addNode = [&](QTreeWidgetItem* parent, const QString& name, int kind) {
    auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(AssignNetworkTreeView);
    const TParvoNetworkNodeInfo* info = state.NodeInfo(name, kind);
    node->setText(0, kind == 2 ? AssignCaption(name, info->GetLoadTitle()) : name);
    core::SetNodeImage(node, info->GetImageIndex());
    return node;
  };
  QTreeWidgetItem* root = addNode(nullptr, kRootCaption, 0);
  QTreeWidgetItem* borough = nullptr;
  QStringList networksSeen;
  for (const TNetworkTreeRow& row : state.ReadTreeRows(server.Engine, false)) {
    // Rows need not be grouped by borough: for boroughs A, B, A the third row finds the first A
    // node again instead of adding another.
    if (!borough || borough->text(0) != row.BoroughName) {
      borough = nullptr;
      for (int i = 0; i < root->childCount() && !borough; ++i)
        if (root->child(i)->text(0) == row.BoroughName) borough = root->child(i);
      if (!borough) borough = addNode(root, row.BoroughName, 1);
    }
    // Names are checked across the whole tree, so a network listed under two boroughs appears only
    // under the first.
    if (networksSeen.contains(row.NetworkName)) continue;
    networksSeen << row.NetworkName;
    addNode(borough, row.NetworkName, 2);
  }
  AssignNetworkTreeView->expandAll();
  QTreeWidgetItem* select = nullptr;
  // The first match from the top wins. An empty remembered name skips the search and leaves the
  // root selected.
  for (QTreeWidgetItemIterator it(AssignNetworkTreeView); *it && !remembered.isEmpty() && !select; ++it)
    if (core::ExtractTextBeforeParenthesis((*it)->text(0)) == remembered) select = *it;
  AssignNetworkTreeView->setCurrentItem(select ? select : root);
  TreeTag = 0;
  QApplication::restoreOverrideCursor();
}

// Selects the load curve that the caption of the current network names. If no entry has that
// title, the load tree keeps its selection.
void TNetworkPage::AssignNetworkTreeViewChange() {
  if (TreeTag == 1 || !IsAssignMode()) return;
  QTreeWidgetItem* node = AssignNetworkTreeView->currentItem();
  if (!node) return;
  const QString title = CaptionLoadTitle(node->text(0));
  for (int i = 0; i < NetworkLoadTreeView->topLevelItemCount(); ++i) {
    QTreeWidgetItem* entry = NetworkLoadTreeView->topLevelItem(i);
    if (EntryTitle(entry) != title) continue;
    // A change of the current item also draws the curve, through NetworkLoadTreeViewChange.
    NetworkLoadTreeView->setCurrentItem(entry);
    NetworkLoadTreeView->scrollToItem(entry);
    return;
  }
}

void TNetworkPage::NetworkLoadTreeViewChange() {
  // The canvas can ask for painting before any curve is selected or outside the mode; there is
  // nothing to draw then.
  if (!IsAssignMode() || !NetworkLoadTreeView->currentItem()) return;
  navigator_.PaintLoadCurve(*NetworkLoadTreeView, *NetworkLoadImage, *NetworkLoadFactorLabel);
}

// Applies the chosen curve to one network, or after the filter dialog to the networks of a branch.
// Only the records in memory and the captions change; the database is written when the mode is
// left.
void TNetworkPage::NetworkApplyLoadCurveButtonClick() {
  QTreeWidgetItem* selected = AssignNetworkTreeView->currentItem();
  QTreeWidgetItem* entry = NetworkLoadTreeView->currentItem();
  if (!selected || !entry) return;
  // Titles are read from top-level entries, so a selected child stands for its parent.
  if (entry->parent()) entry = entry->parent();
  TNetworkPageServer server = Server();
  tables::TDBBaseEngine& engine = server.Engine;
  tables::TRecordLocation location([&engine] { return &engine; });
  // A successful search positions the load table on the record, and the key is read from there. An
  // unknown title gives an empty key.
  const auto keyOfTitle = [&](const QString& title) {
    return location.LocateLoadByTitle(title) ? engine.LoadWin->GetKeyLoad() : QString();
  };
  const TLoadCurveEntry chosen{entry->text(0), EntryTitle(entry)};
  TNetworkPageState& state = State();
  const int level = NodeLevel(selected);
  QList<QTreeWidgetItem*> networks;
  bool byName = false;
  QString filter;
  if (level == 2) {
    networks << selected;
  } else {
    TNetworkAssignLoadFilterForm dialog(&navigator_);
    const int result = RunAssignFilterDialog ? RunAssignFilterDialog(dialog) : dialog.ShowModal();
    // Any result but 1 leaves records, captions and the modified flag untouched.
    if (result != 1) return;
    byName = dialog.Method() == TNetworkAssignLoadFilterForm::kCurvesBySameName;
    filter = dialog.FilterText();
    // The iterator runs on to the end of the tree, so the walk must stop at the first later node
    // of the same or a higher level. From a borough (1) it takes the networks (2) and ends at the
    // next borough; from the root it takes all networks.
    for (QTreeWidgetItemIterator it(selected); *it; ++it) {
      if (*it != selected && NodeLevel(*it) <= level) break;
      if (NodeLevel(*it) == 2) networks << *it;
    }
  }
  // Runs parallel to networks: names[i] belongs to networks[i] when the captions are rewritten
  // below.
  QStringList names;
  for (QTreeWidgetItem* node : networks) names << core::ExtractTextBeforeParenthesis(node->text(0));
  QList<TLoadCurveEntry> entries;
  for (int i = 0; i < NetworkLoadTreeView->topLevelItemCount(); ++i)
    entries.append({NetworkLoadTreeView->topLevelItem(i)->text(0), EntryTitle(NetworkLoadTreeView->topLevelItem(i))});
  const TCurveApplication applied =
      ApplyCurveToNetworks(state.NetworkNodes, names, byName, chosen, entries, filter, keyOfTitle);
  // Only ever set here: an apply that changes nothing must not hide an earlier change that is
  // still unsaved.
  if (applied.Modified) LoadAssignmentModified = true;
  // Captions are rebuilt from the records, so networks the filter or the name match passed over
  // keep showing the title they have.
  for (int i = 0; i < networks.size(); ++i)
    if (const TParvoNetworkNodeInfo* info = state.NetworkNodes.FindByName(names[i]))
      networks[i]->setText(0, AssignCaption(names[i], info->GetLoadTitle()));
  if (!applied.Unmatched.isEmpty())
    platform::ui::ShowMessageText(MessageKind::Information, MessageButtons::Ok,
                                  UnmatchedNetworksMessage(applied.Unmatched));
}

void TNetworkPage::ReadLoadAssignments() {
  TNetworkPageServer server = Server();
  // The qualifier is needed, since the unqualified name would find this member function instead of
  // the free one.
  network::ReadLoadAssignments(server.Engine, server.Lists, State().NetworkNodes, State().GetCaseId());
}

bool TNetworkPage::CheckLoadCurvesAssigned() {
  // The tree is rebuilt hidden, so that every network of the server has its
  // record and caption.
  const int mode = AssignModeTag;
  // The mode is set only while the tree is built and then put back, so a call from normal mode
  // does not switch the page over.
  AssignModeTag = 1;
  BuildAssignNetworkTree();
  AssignModeTag = mode;
  bool unassigned = false;
  // Looks for the unassigned mark in the captions, which were just made from the records, and
  // stops at the first hit. One warning covers them all.
  for (QTreeWidgetItemIterator it(AssignNetworkTreeView); *it && !unassigned; ++it)
    unassigned = (*it)->text(0).contains(kUnassignedLoadCurve);
  if (unassigned)
    platform::ui::ShowMessageText(MessageKind::Warning, MessageButtons::Ok, kLoadCurvesNotAssignedWarning);
  return unassigned;
}

}  // namespace velcor::network
