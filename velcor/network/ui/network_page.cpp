/*
 * Builds the navigator's network page and keeps its tree, section list, headings and menus in step
 * with the page state. A change of tree node refills the list, whose lines run parallel to the
 * state's links; the selection is saved in the section tags before each refill and restored from
 * them after it. Tags travel from the tree's state images to the node marks and on to the list. A
 * load marks nodes, rereads statuses and then refills. TreeTag, ListTag, ContingencyBoxTag and
 * ContingencyLabelTag carry pending work or hold back reactions between these steps.
 */
#include "velcor/network/ui/network_page.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <stdexcept>

#include "platform/ui/cursors.h"
#include "platform/ui/message_service.h"
#include "platform/ui/string_table.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/core/editions.h"
#include "velcor/core/folders.h"
#include "velcor/core/list_item_text.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/ui/tree_node_images.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/navigator_network_windows.h"
#include "velcor/navigator/ui/state_image_delegate.h"
#include "velcor/network/contingency_table.h"
#include "velcor/network/load_flow_tables.h"
#include "velcor/network/network_lists.h"
#include "velcor/network/section_tables.h"
#include "velcor/network/ui/analysis_status_flag_form.h"
#include "velcor/network/ui/design_run_form.h"
#include "velcor/network/ui/error_log_form.h"
#include "velcor/network/ui/network_event_commands.h"
#include "velcor/network/ui/network_node_info.h"
#include "velcor/oracle/analysis_status_services.h"
#include "velcor/oracle/network_page_status.h"
#include "velcor/oracle/oracle_data_modules.h"
#include "velcor/tables/db_base_engine.h"

namespace velcor::network {
namespace {

using navigator::TNavigatorForm;

// The state image is how the tree itself stores a tag: the code below reads tags back by comparing
// an item's state index with this value.
constexpr int kTaggedState = navigator::kTaggedImage;


// The parent owns the button, so the page keeps a plain pointer and never deletes it. The position
// is relative to that parent, which for the analysis buttons is the group box.
QPushButton* Button(QWidget* parent, const char* name, const char* caption, const QRect& at) {
  auto* button = new QPushButton(QString::fromUtf8(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(at);
  return button;
}

QCheckBox* CheckBox(QWidget* parent, const char* name, const char* caption, const QRect& at) {
  auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setGeometry(at);
  return box;
}

QAction* Item(QMenu* menu, const char* name, const char* caption) {
  QAction* action = menu->addAction(QString::fromUtf8(caption));
  action->setObjectName(QString::fromLatin1(name));
  return action;
}

// A one-row grid of headings over the section list, its columns `widths` wide.
QTableWidget* HeadingGrid(QWidget* sheet, const char* name, const QList<int>& widths) {
  auto* grid = new QTableWidget(1, static_cast<int>(widths.size()), sheet);
  grid->setObjectName(QString::fromLatin1(name));
  grid->horizontalHeader()->hide();
  grid->verticalHeader()->hide();
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setTextElideMode(Qt::ElideNone);
  grid->setWordWrap(false);
  QFont headingFont = grid->font();
  // The headings are drawn at 85 percent of the grid's font, so 10 points become 8.5, to fit the
  // narrow columns.
  headingFont.setPointSizeF(headingFont.pointSizeF() * 0.85);
  grid->setFont(headingFont);
  grid->setRowHeight(0, 22);
  for (int column = 0; column < widths.size(); ++column) {
    grid->setColumnWidth(column, widths[column]);
    // A table cell has no item until one is set. The headings are later written straight through
    // item(0, column), so each cell needs its item from the start.
    grid->setItem(0, column, new QTableWidgetItem);
  }
  return grid;
}

// The network node of a network or feeder node.
QTreeWidgetItem* NetworkNodeOf(QTreeWidgetItem* node) {
  if (!node) return nullptr;
  const int level = NodeLevel(node);
  // The root and the boroughs give null, which callers read as "no single network chosen".
  return level == 2 ? node : level == 3 ? node->parent() : nullptr;
}

}  // namespace

// Gathers what the page's operations need from the running program. Without an engine it throws,
// since the result holds the dereferenced engine; the report folders are optional and stay as
// built when there is no main form. The page asks for this anew in each operation that needs it
// and does not store the result, so a later change of user or folders is picked up.
TNetworkPageServer ProgramNetworkPageServer() {
  tables::TDBBaseEngine* engine = core::VelcorData ? core::VelcorData->OracleEngine.get() : nullptr;
  if (!engine) throw std::logic_error("the network page needs the server engine");
  TReportFolders folders;
  if (core::VelcorForm)
    folders = MakeReportFolders(core::VelcorForm->DesignRunReportFolder, core::VelcorForm->TempRunReportFolder,
                                core::VelcorForm->TransientReportFolder);
  return {*engine, *NetworkListsService(), oracle::EngineStatusRowLocator(*engine), core::VelcorData->CurrentUserId(),
          folders};
}

// The controls come before the menus, because each menu is created as a child of the tree or the
// list and installs an event filter on it. The page registers with the navigator last, when it is
// complete.
TNetworkPage::TNetworkPage(navigator::TNavigatorForm& navigator) : navigator_(navigator) {
  Server = ProgramNetworkPageServer;
  CreateControls(navigator.TabSheets[navigator::kNetworkPage]);
  CreateTreeMenu();
  CreateListMenu();
  // Setting the box from the saved option does not rebuild the tree, as the page listens to the
  // clicked signal, which only a user's click sends.
  NetworkShowFeedersCB->setChecked(navigator.Desktop.ShowFeeders);
  NetworkShowNumberSectionsCB->setChecked(navigator.Desktop.ShowNumberOfSections);
  if (DesignRunForm) DesignRunForm->SetTemperatures(navigator.Desktop.DesignRunTemperatures);
  navigator.SetNetworkPage(this);
}

// Writes the options back to the navigator's desktop settings, the counterpart of the constructor.
// The widgets must still exist here, since their state is read.
TNetworkPage::~TNetworkPage() {
  navigator_.Desktop.ShowFeeders = NetworkShowFeedersCB->isChecked();
  navigator_.Desktop.ShowNumberOfSections = NetworkShowNumberSectionsCB->isChecked();
  if (DesignRunForm) navigator_.Desktop.DesignRunTemperatures = DesignRunForm->Temperatures();
  // Another page may have been registered in the meantime; only this page's own entry is taken
  // out.
  if (navigator_.NetworkPageView() == this) navigator_.SetNetworkPage(nullptr);
}

// Throws rather than returning null, so the methods can use the state without a test. Code that
// may run without a state has to ask the navigator first, as FreeTreeRecords does.
TNetworkPageState& TNetworkPage::State() const {
  TNetworkPageState* state = navigator_.NetworkPageState();
  if (!state) throw std::logic_error("the network page exists in the network edition only");
  return *state;
}

bool TNetworkPage::IsShown() const {
  return navigator_.PageControl1->currentIndex() == navigator::kNetworkPage && navigator_.isVisible();
}

void TNetworkPage::CreateControls(QWidget* sheet) {
  NetworkTreeView = new QTreeWidget(sheet);
  NetworkTreeView->setObjectName(QStringLiteral("NetworkTreeView"));
  NetworkTreeView->setHeaderHidden(true);
  // Captions with their counts scroll rather than being cut.
  NetworkTreeView->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  NetworkTreeView->header()->setStretchLastSection(false);
  NetworkTreeView->setItemDelegate(new navigator::StateImageDelegate(NetworkTreeView));
  NetworkTreeView->setGeometry(8, 8, 160, 396);
  NetworkTreeView->setContextMenuPolicy(Qt::CustomContextMenu);
  NetworkContingencyLabel = new QLabel(QStringLiteral("Contingency:"), sheet);
  NetworkContingencyLabel->setObjectName(QStringLiteral("NetworkContingencyLabel"));
  NetworkContingencyLabel->setGeometry(176, 10, 82, 18);
  NetworkContingencyCB = new QComboBox(sheet);
  NetworkContingencyCB->setObjectName(QStringLiteral("NetworkContingencyCB"));
  NetworkContingencyCB->setGeometry(260, 6, 180, 24);
  NetworkContingencyPreviousButton = Button(sheet, "NetworkContingencyPreviousButton", "<", {444, 6, 26, 24});
  NetworkContingencyNextButton = Button(sheet, "NetworkContingencyNextButton", ">", {472, 6, 26, 24});
  NetworkNbSectionsLabel = new QLabel(QStringLiteral("Nb. sections:"), sheet);
  NetworkNbSectionsLabel->setGeometry(510, 10, 76, 18);
  NetworkNbSectionsLabel2 = new QLabel(QStringLiteral("0"), sheet);
  NetworkNbSectionsLabel2->setObjectName(QStringLiteral("NetworkNbSectionsLabel2"));
  NetworkNbSectionsLabel2->setGeometry(590, 10, 80, 18);

  StringGrid1 = HeadingGrid(sheet, "StringGrid1", {114, 92, 24, 39, 262});
  StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  StringGrid1->setGeometry(176, 34, 506, 24);
  // Mouse presses on a table arrive at its viewport, so the filter has to sit there and not on the
  // grid.
  StringGrid1->viewport()->installEventFilter(this);
  NetworkSynchronizeStringGrid = HeadingGrid(sheet, "NetworkSynchronizeStringGrid", {131, 405});
  NetworkSynchronizeStringGrid->setSelectionMode(QAbstractItemView::NoSelection);
  NetworkSynchronizeStringGrid->item(0, 0)->setText(QStringLiteral("Modified on"));
  NetworkSynchronizeStringGrid->item(0, 1)->setText(QStringLiteral("Section name"));
  NetworkSynchronizeStringGrid->hide();
  NetworkListBox = new QListWidget(sheet);
  NetworkListBox->setObjectName(QStringLiteral("NetworkListBox"));
  NetworkListBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // A font of fixed width keeps the columns inside the text lines aligned with each other.
  NetworkListBox->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  NetworkListBox->setGeometry(176, 58, 506, 282);
  NetworkListBox->setContextMenuPolicy(Qt::CustomContextMenu);

  NetworkSolveProgressBarPanel = new QWidget(sheet);
  NetworkSolveProgressBarPanel->setObjectName(QStringLiteral("NetworkSolveProgressBarPanel"));
  // The panel has the same rectangle as the list, because the two take turns: one is hidden while
  // the other shows.
  NetworkSolveProgressBarPanel->setGeometry(176, 58, 506, 282);
  NetworkProgressBarLabel = new QLabel(NetworkSolveProgressBarPanel);
  NetworkProgressBarLabel->setObjectName(QStringLiteral("NetworkProgressBarLabel"));
  // The tooltip also stores the label's resting text. Whoever ends a piece of work copies it back
  // into the label, so changing it here changes both.
  NetworkProgressBarLabel->setToolTip(QStringLiteral("Preparing data before starting analysis..."));
  NetworkProgressBarLabel->setGeometry(10, 120, 486, 18);
  NetworkSolveProgressBar = new QProgressBar(NetworkSolveProgressBarPanel);
  NetworkSolveProgressBar->setObjectName(QStringLiteral("NetworkSolveProgressBar"));
  NetworkSolveProgressBar->setGeometry(10, 144, 486, 20);
  NetworkSolveProgressBarPanel->hide();

  NetworkShowFeedersCB = CheckBox(sheet, "NetworkShowFeedersCB", "Show feeders", {176, 343, 120, 20});
  NetworkFreezeTagOptionCB = CheckBox(sheet, "NetworkFreezeTagOptionCB", "Freeze tag option", {300, 343, 150, 20});
  NetworkShowNumberSectionsCB = CheckBox(sheet, "NetworkShowNumberSectionsCB",
                                         "Show # of sections (optimized\\loaded\\imported)", {176, 363, 360, 20});
  NetworkEditButton = Button(sheet, "NetworkEditButton", "&Edit", {176, 388, 80, 26});
  NetworkAnalysisGroupBox = new QGroupBox(sheet);
  NetworkAnalysisGroupBox->setObjectName(QStringLiteral("NetworkAnalysisGroupBox"));
  NetworkAnalysisGroupBox->setGeometry(262, 382, 420, 36);
  SolveAllButton = Button(NetworkAnalysisGroupBox, "SolveAllButton", "&Solve...", {6, 5, 90, 26});
  NetworkPrepareReportButton =
      Button(NetworkAnalysisGroupBox, "NetworkPrepareReportButton", "&Prepare Reports...", {100, 5, 130, 26});
  NetworkViewReportButton =
      Button(NetworkAnalysisGroupBox, "NetworkViewReportButton", "&View Reports...", {234, 5, 120, 26});
  NetworkErrorLogInfoSpeedButton =
      Button(NetworkAnalysisGroupBox, "NetworkErrorLogInfoSpeedButton", "Log", {358, 5, 56, 26});
  // Enabled by UpdateNetworkPage from the tree and the list.
  for (QPushButton* button : {NetworkEditButton, SolveAllButton, NetworkPrepareReportButton, NetworkViewReportButton,
                              NetworkErrorLogInfoSpeedButton})
    button->setEnabled(false);
  connect(NetworkErrorLogInfoSpeedButton, &QPushButton::clicked, this, [this] { ShowAnalysisErrorLog(); });

  // This signal also comes when code moves or clears the current item. BuildNetworkTree therefore
  // raises TreeTag while it works, and the handler returns at once.
  connect(NetworkTreeView, &QTreeWidget::currentItemChanged, this, [this] { NetworkTreeViewChange(); });
  connect(NetworkTreeView, &QTreeWidget::itemClicked, this, [this] { NetworkTreeViewClick(); });
  connect(NetworkTreeView, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // The items are enabled or disabled before the menu opens.
    NetworkTreeViewPopupMenuPopup();
    NetworkTreeViewPopupMenu->popup(NetworkTreeView->viewport()->mapToGlobal(at));
  });
  connect(NetworkListBox, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // The page's step must run before popup, which emits aboutToShow: handlers of that signal,
    // such as the one of the "Modify Selected" command, change items that this step has disabled.
    NetworkSectionListPopupMenuPopup();
    NetworkSectionListPopupMenu->popup(NetworkListBox->viewport()->mapToGlobal(at));
  });
  connect(NetworkShowFeedersCB, &QCheckBox::clicked, this, [this] { ShowFeedersClick(); });
  // Assign-load-curves mode.
  CreateAssignModeControls(sheet);
}

void TNetworkPage::CreateTreeMenu() {
  QMenu* menu = NetworkTreeViewPopupMenu = new QMenu(NetworkTreeView);
  menu->setObjectName(QStringLiteral("NetworkTreeViewPopupMenu"));
  ContingenciesSelectionItem = Item(menu, "NetworkContingenciesSelectionMenuItem", "Contingencies selection...");
  menu->addSeparator();
  NetworkLoadMenuItem = Item(menu, "NetworkLoadMenuItem", "Load");
  NetworkResetLoadMenuItem = Item(menu, "NetworkResetLoadMenuItem", "Reset && Load");
  NetworkResetLoadTaggedMenuItem = Item(menu, "NetworkResetLoadTaggedMenuItem", "Reset && Load Tagged");
  NetworkLoadTaggedMenuItem = Item(menu, "NetworkLoadTaggedMenuItem", "Load Tagged");
  menu->addSeparator();
  NetworkDeleteMenuItem = Item(menu, "NetworkDeleteMenuItem", "&Delete");
  NetworkDeleteTaggedMenuItem = Item(menu, "NetworkDeleteTaggedMenuItem", "&Delete Tagged");
  NetworkSolveMenuItem = Item(menu, "NetworkSolveMenuItem", "Solve...");
  NetworkSolveTaggedMenuItem = Item(menu, "NetworkSolveTaggedMenuItem", "Solve Tagged...");
  NetworkExportMenuItem = Item(menu, "NetworkExportMenuItem", "Export...");
  NetworkExportTaggedMenuItem = Item(menu, "NetworkExportTaggedMenuItem", "Export Tagged...");
  menu->addSeparator();
  static const char* const kFilters[kSectionFilterCount][2] = {
      {"NetworkTreeViewShowAllMenuItem", "Show All"},
      {"NetworkTreeViewShowSelectedMenuItem", "Show only Selected "},
      {"NetworkTreeViewShowModifiedMenuItem", "Show only Modified "},
      {"NetworkTreeViewShowOptimizedSectionsMenuItem", "Show only Optimized "},
      {"NetworkTreeViewShowSectionWithSecondaryCableMenuItem", "Show only Sections with Secondary Cable "},
      {"NetworkTreeViewShowLastChangesMenuItem", "Show Last Changes"},
      {"NetworkTreeViewShowSectionsDontPassQAMenuItem", "Show only Sections that don't pass the QA"},
      {"NetworkTreeViewShowNotOptimizedSectionsMenuItem", "Show only Not Optimized "},
      {"NetworkTreeViewShowSectionWithHeatSourceMenuItem", "Show only Sections with Heat Source"},
      {"NetworkTreeViewShowSectionWithNoAmpsMenuItem", "Show only Sections with cables having No Amps"}};
  // Filters are numbered from 1 and the table's rows from 0, so filter 1 takes row 0. FilterItems
  // is indexed by the filter number itself. A new filter needs its row at the matching place.
  for (int filter = kShowAllFilter; filter <= kNoAmpsFilter; ++filter) {
    QAction* item = FilterItems[filter] = Item(menu, kFilters[filter - 1][0], kFilters[filter - 1][1]);
    item->setCheckable(true);
    // A checkable item toggles itself when clicked. SetSectionFilter then sets all the ticks
    // again, so a second click on the active filter leaves it ticked.
    connect(item, &QAction::triggered, this, [this, filter] { SetSectionFilter(filter, true); });
  }
  FilterItems[kShowAllFilter]->setChecked(true);
  FilterItems[kLastChangesFilter]->setVisible(false);
  // The QA filter shows only with the quality-assurance marker.
  FilterItems[kQaFailedFilter]->setVisible(core::FileExists(core::ProgramFolder() + QStringLiteral("lumeraqa.ok")));
  ApplyFiltersOnStatusItem = Item(menu, "NetworkApplyFiltersOnStatusMenuItem", "Apply Filters on Status...");
  menu->addSeparator();
  ResynchronizeItem = Item(menu, "NetworkTreeViewResynchronizeMenuITem", "Resynchronize");
  ResynchronizeItem->setShortcut(QKeySequence(Qt::Key_F4));
  menu->addSeparator();
  TagNetwork = Item(menu, "TagNetwork", "Tag / UnTag");
  TagNetwork->setShortcut(QKeySequence(Qt::Key_T));
  TagAllNetwork = Item(menu, "TagAllNetwork", "Tag All");
  UntagAllNetwork = Item(menu, "UntagAllNetwork", "UnTag All");
  // The keys of the two popups belong to their controls (PopupMenuKey).
  for (QAction* item : {ResynchronizeItem, TagNetwork}) item->setShortcutContext(Qt::WidgetShortcut);
  NetworkTreeView->installEventFilter(this);
  connect(NetworkLoadMenuItem, &QAction::triggered, this, [this] { NetworkLoadMenuItemClick(false); });
  connect(NetworkResetLoadMenuItem, &QAction::triggered, this, [this] { NetworkLoadMenuItemClick(true); });
  connect(NetworkLoadTaggedMenuItem, &QAction::triggered, this, [this] { NetworkLoadTaggedMenuItemClick(false); });
  connect(NetworkResetLoadTaggedMenuItem, &QAction::triggered, this,
          [this] { NetworkLoadTaggedMenuItemClick(true); });
  connect(ApplyFiltersOnStatusItem, &QAction::triggered, this, [this] {
    TNetworkPageState& state = State();
    // The two filters are handed over to be edited in place. When the answer is false, the list
    // and the controls are left alone.
    if (!navigator::NavigatorNetworkWindowsService()->EditStatusFilters(state.AnalysisStatusFilter,
                                                                        state.ReportStatusFilter))
      return;
    NetworkTreeViewChange();
    UpdateNetworkPage();
  });
  connect(ResynchronizeItem, &QAction::triggered, this, [this] { ResynchronizeClick(); });
  connect(TagNetwork, &QAction::triggered, this, [this] {
    // NetworkTreeViewClick also serves plain mouse clicks on the tree, so the flag is up only for
    // the length of this call to tell the two apart.
    navigator_.TagFromMenu = true;
    NetworkTreeViewClick();
    navigator_.TagFromMenu = false;
  });
  SetTagAll(TagAllNetwork, true);
  SetTagAll(UntagAllNetwork, false);
}

// Both "all" commands take the same path: first the state images of the tree, then the marks in
// the page state, then the list. There is no test for tag mode here; the popup step enables the
// items only while it is on.
void TNetworkPage::SetTagAll(QAction* item, bool tag) {
  connect(item, &QAction::triggered, this, [this, tag] {
    navigator_.TagAllOfTree(NetworkTreeView, tag);
    CopyTagsToMarks();
    SelectAllListedSections(NetworkTreeView->currentItem());
  });
}

void TNetworkPage::CreateListMenu() {
  QMenu* menu = NetworkSectionListPopupMenu = new QMenu(NetworkListBox);
  menu->setObjectName(QStringLiteral("NetworkSectionListPopupMenu"));
  SearchUtilityItem = Item(menu, "NetworkSearchUtilityMenuItem", "Search Utility...");
  menu->addSeparator();
  RankingItems << Item(menu, "ContingencyRankingAllMenuItem", "&Contingency ranking report (All cables)....")
               << Item(menu, "ContingencyRankingPrimaryMenuItem", "&Contingency ranking report (Primary only)....")
               << Item(menu, "SectionsRankingAllMenuItem", "Sections ranking report (All cables)...")
               << Item(menu, "SectionsRankingPrimaryMenuItem", "Sections ranking report (Primary only)...")
               << Item(menu, "EmergencyRankingAllMenuItem", "Emergency Exposure ranking report (All cables)...")
               << Item(menu, "EmergencyRankingPrimaryMenuItem", "Emergency Exposure ranking report (Primary only)...");
  ReportContingenciesLeftItem =
      Item(menu, "ReportContingenciesLeftMenuItem", "Report contingencies with sections left to be solved...");
  menu->addSeparator();
  QaItems << Item(menu, "CompareResultsMenuItem", "&Compare LUMERA\\VELCOR results...")
          << Item(menu, "ShowDiffMenuItem", "Show diff. between LUMERA\\VELCOR input data files")
          << Item(menu, "QaVersionMenuItem", "LUMERA QA comparing results version to version...")
          << Item(menu, "QaUnixMenuItem", "LUMERA QA comparing PC results to UNIX results...");
  // The same marker file decides here about the comparison items and in the tree menu about the QA
  // filter, so they appear together. It is looked for once, when the menu is made.
  const bool qa = core::FileExists(core::ProgramFolder() + QStringLiteral("lumeraqa.ok"));
  for (QAction* item : QaItems) item->setVisible(qa);
  menu->addSeparator();
  ExportXBaseItem = Item(menu, "ExportXBaseMenuItem", "Export data to XBASE format on local PC (VELCOR mode)...");
  SynchronizeItem = Item(menu, "SynchronizeMenuItem", "Synchronize changes with server...");
  menu->addSeparator();
  RefreshAnalysisStatusItem = Item(menu, "RefreshAnalysisStatusMenuItem", "Re&fresh analysis status...");
  ReportConfigurationItem = Item(menu, "ReportConfigurationMenuItem", "&Report configuration...");
  ModifySelectedItem = Item(menu, "ModifySelectedMenuItem", "&Modify Selected...");
  SaveSectionReportAsItem = Item(menu, "NetworkSaveAsReportMenuItem", "&Save Section Report as ...");
  RefreshAnalysisStatusItem->setShortcut(QKeySequence(Qt::Key_F5));
  RefreshAnalysisStatusItem->setShortcutContext(Qt::WidgetShortcut);
  NetworkListBox->installEventFilter(this);
  connect(RefreshAnalysisStatusItem, &QAction::triggered, this, [this] {
    // F5 can trigger the item without the popup having been opened just before, when its enabled
    // state may be out of date, so the condition is tested again.
    if (!ListOffersSections()) return;
    RefreshSectionStatus(true);
    NetworkTreeViewChange();
    UpdateNetworkPage();
  });
  connect(SaveSectionReportAsItem, &QAction::triggered, this, [this] { NetworkSaveAsReportClick(); });
}

bool TNetworkPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == StringGrid1->viewport() && event->type() == QEvent::MouseButtonPress) {
    StringGrid1MouseDown();
    // The press ends here, so the heading grid never selects a cell and acts like a button.
    return true;
  }
  if (watched == NetworkTreeView) return PopupMenuKey(*NetworkTreeViewPopupMenu, event);
  if (watched == NetworkListBox) return PopupMenuKey(*NetworkSectionListPopupMenu, event);
  return QObject::eventFilter(watched, event);
}

// A key of a control's popup menu is the control's while it has the focus,
// before any shortcut of the navigator's window that shares it (F4 is also
// the library pages' "Resynchronize"). The item answers as its popup left it.
bool TNetworkPage::PopupMenuKey(QMenu& menu, QEvent* event) {
  // Qt sends a key twice to the control that has the focus: first as ShortcutOverride, then, if
  // that was accepted, as KeyPress. Other events pass through untouched.
  if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) return false;
  const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
  for (QAction* item : menu.actions()) {
    // A disabled item does not claim its key, which then goes on to the control as usual. Items
    // without a shortcut, separators among them, are passed over.
    if (item->shortcut().isEmpty() || item->shortcut() != pressed || !item->isEnabled()) continue;
    event->accept();
    // Accepting the first event keeps a window shortcut from taking the key; the item runs on the
    // second one only. Pressing T thus tags once and not twice.
    if (event->type() == QEvent::KeyPress) item->trigger();
    return true;
  }
  return false;
}

bool TNetworkPage::IsTagFrozen() { return NetworkFreezeTagOptionCB->isChecked(); }

void TNetworkPage::FreeTreeRecords() {
  // State() throws when there is no state, so the navigator is asked first. The feeders' section
  // keys are removed from the tree items in either case.
  if (navigator_.NetworkPageState()) State().ForgetNetworkRecords();
  for (QTreeWidgetItemIterator it(NetworkTreeView); *it; ++it) (*it)->setData(0, kFeederSectionsRole, QVariant());
}

// The root counts too, so a tree without any borough or network gives 1. Callers compare with 2 to
// find out whether there is anything to work on.
int TNetworkPage::TreeNodeCount() const {
  int count = 0;
  for (QTreeWidgetItemIterator it(NetworkTreeView); *it; ++it) ++count;
  return count;
}

bool TNetworkPage::TagModeOn() const { return navigator_.TagCheckMode->isChecked(); }

void TNetworkPage::SetStatusText(const QString& text) { navigator_.StatusBar->showMessage(text); }

// --- Entering the page.

void TNetworkPage::EnterPage() {
  TNetworkPageState& state = State();
  // An empty temperature list is filled as if the user had pressed the form's reset button.
  if (DesignRunForm && DesignRunForm->TempListBox->count() == 0) DesignRunForm->ResetButtonClick();
  // Freezing tags means something only in tag mode, so the option is cleared and greyed when the
  // mode is off.
  if (!TagModeOn()) NetworkFreezeTagOptionCB->setChecked(false);
  NetworkFreezeTagOptionCB->setEnabled(TagModeOn());
  const int kind = state.AnalysisReportViewOption;
  // For these kinds the contingency is not a choice. With the box disabled, ChosenContingency
  // answers with the base case whatever the box shows.
  if (kind == 1 || kind == 3 || kind == 4) {
    for (QWidget* control : {static_cast<QWidget*>(NetworkContingencyLabel), static_cast<QWidget*>(NetworkContingencyCB),
                             static_cast<QWidget*>(NetworkContingencyPreviousButton),
                             static_cast<QWidget*>(NetworkContingencyNextButton)})
      control->setEnabled(false);
    NetworkContingencyCB->setCurrentIndex(-1);
  }
  if (TagModeOn() || state.NetworkNodes.CountMarked() == 0) {
    // ListTag says what became stale while the page was away: 1 asks for the whole tree, 2 for the
    // statuses and the list only, and 0 for neither.
    if (ListTag == 1) {
      RebuildNetworkTree();
    } else if (ListTag == 2) {
      RefreshSectionStatus(false);
      NetworkTreeViewChange();
    }
  } else {
    // Tag mode went off with marks left: they go, and the tree shows it.
    state.NetworkNodes.ClearMarks();
    // The marks have to be cleared before the rebuild, because the new nodes take their tag image
    // from them.
    RebuildNetworkTree();
  }
  ListTag = 0;
  // Assign-load-curves mode: the case's curves, saved or not before.
  ReadLoadAssignments();
  UpdateNetworkPage();
}

// --- The tree.

void TNetworkPage::RebuildNetworkTree() { BuildNetworkTree(NetworkShowFeedersCB->isChecked()); }

void TNetworkPage::BuildNetworkTree(bool showFeeders) {
  platform::ui::HourglassCursor wait;
  TNetworkPageState& state = State();
  TNetworkPageServer server = Server();
  tables::TDBBaseEngine& engine = server.Engine;
  // 2. The caption to select again: none after synchronisation mode began.
  QString remembered;
  QTreeWidgetItem* selected = NetworkTreeView->currentItem();
  // The selection is remembered by name, since every item is about to be deleted. A selected
  // feeder gives way to its network when feeders will not be shown, as it would not be found
  // again.
  if (selected && state.Synchronization.Tag == 0) {
    QTreeWidgetItem* kept = NodeLevel(selected) == 3 && !showFeeders ? selected->parent() : selected;
    remembered = core::ExtractTextBeforeParenthesis(kept->text(0));
  }
  // This walks the tree's items, so it has to come before they are cleared.
  FreeTreeRecords();
  UpdateStatusGrid();
  // 3.
  TreeTag = 1;
  // Clearing the tree changes its current item and emits the signal; with TreeTag raised the list
  // is not refilled from a half-built tree.
  NetworkTreeView->clear();
  // Image and tag come from the state's record for this caption and kind, not from the old item,
  // so loaded and tagged nodes look the same after a rebuild.
  const auto addNode = [&](QTreeWidgetItem* parent, const QString& caption, int kind) {
    auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(NetworkTreeView);
    node->setText(0, caption);
    const TParvoNetworkNodeInfo* info = state.NodeInfo(caption, kind);
    core::SetNodeImage(node, info->GetImageIndex());
    TNavigatorForm::SetStateIndex(node, info->GetMarked() ? kTaggedState : navigator::kNoStateImage);
    return node;
  };
  QTreeWidgetItem* root = addNode(nullptr, kRootCaption, 0);
  state.LockedNetworkList.clear();
  // 4. Synchronisation mode: the networks of the user's studies; without
  // any, the root alone.
  QStringList userStudies;
  if (state.Synchronization.On) {
    userStudies = TNetworkPageState::StudiesOfUser(engine, server.CurrentUserId);
    // This early return skips the closing steps, so it resets both flags itself. With TreeTag left
    // at 1, NetworkTreeViewChange would go on returning at once and the list would not follow the
    // tree.
    if (userStudies.isEmpty()) {
      state.Synchronization.Tag = 0;
      TreeTag = 0;
      return;
    }
  }
  // 5.
  QTreeWidgetItem* borough = nullptr;
  QTreeWidgetItem* network = nullptr;
  QStringList networksSeen;
  QStringList feedersSeen;
  // The rows may repeat boroughs, networks and feeders. Rows (B1, N1, F1), (B1, N1, F2) and (B2,
  // N1, F1) give N1 under B1 with both feeders; the third row adds only the borough B2, since N1
  // and F1 have been seen.
  for (const TNetworkTreeRow& row : state.ReadTreeRows(engine, true)) {
    if (state.Synchronization.On && !userStudies.contains(row.NetworkId)) continue;
    // Rows of the same borough in succession reuse the last node. Otherwise the root's children
    // are searched, so a borough that comes up again later gets no second node. The captions carry
    // no counts yet, which lets them be compared as they are.
    if (!borough || borough->text(0) != row.BoroughName) {
      borough = nullptr;
      for (int i = 0; i < root->childCount() && !borough; ++i)
        if (root->child(i)->text(0) == row.BoroughName) borough = root->child(i);
      if (!borough) borough = addNode(root, row.BoroughName, 1);
    }
    // A network shows once, under the borough of its first row.
    if (!networksSeen.contains(row.NetworkName)) {
      networksSeen << row.NetworkName;
      network = addNode(borough, row.NetworkName, 2);
      state.NetworkRecords[row.NetworkName] = state.ReadNetworkRecord(engine, row.NetworkId, row.NetworkName);
    } else {
      // Rows of one network need not follow each other, so its node is looked up again by name for
      // the feeder below.
      network = FindNetworkNode(row.NetworkName);
    }
    // A feeder shows once in the whole tree, under the network of the first row that names it.
    if (!showFeeders || !network || feedersSeen.contains(row.FeederId)) continue;
    feedersSeen << row.FeederId;
    TParvoNetworkNodeInfo* feederInfo = state.NodeInfo(row.FeederId, 3);
    // The feeder's image has to be set before addNode, which reads it. A feeder that appears only
    // now under a loaded network counts as loaded too.
    if (core::NodeImage(network) == kNodeLoadedImage) feederInfo->SetImageIndex(kNodeLoadedImage);
    QTreeWidgetItem* feeder = addNode(network, row.FeederId, 3);
    if (engine.SectionLocation->SelectFeederSections(row.FeederId)) {
      QStringList keys;
      // Each key is "study,execution", and UpdateTreeCaptions splits it at the comma. Order and
      // separator have to match on both sides.
      for (; !engine.SectionLocation->Eof(); engine.SectionLocation->MoveBy(1))
        keys << engine.SectionLocation->GetIdStudy() + u',' + QString::number(engine.SectionLocation->GetExecuNo());
      feeder->setData(0, kFeederSectionsRole, keys);
    }
  }
  // 6.
  NetworkTreeView->expandAll();
  // The remembered node may be gone, for instance when a mode hides its network; the root is
  // selected then.
  QTreeWidgetItem* select = remembered.isEmpty() ? nullptr : FindNetworkNode(remembered);
  NetworkTreeView->setCurrentItem(select ? select : root);
  // The flag has to be down before the refill that follows, or NetworkTreeViewChange would do
  // nothing. Selecting the node above was still silent, so the list changes only when ListTag
  // asked for it.
  TreeTag = 0;
  // 7.
  if (NetworkListBox->count() > 0 && ListTag == 1) {
    RefreshSectionStatus(false);
    NetworkTreeViewChange();
  }
  // Counts are added last, because the loop above compares bare captions with the names in the
  // rows.
  if (NetworkShowNumberSectionsCB->isChecked())
    state.NetworkNodes.UpdateTreeCaptions(*NetworkTreeView, state.Sections, true, server.Lists);
  ListTag = 0;
  // 8.
  state.Synchronization.Tag = 0;
}

// Looks at nodes of every level, as the selection to be restored can be a borough or a feeder as
// well. The text in parentheses is cut off first, so it also works once the captions carry counts.
// Gives null when nothing matches.
QTreeWidgetItem* TNetworkPage::FindNetworkNode(const QString& name) const {
  for (QTreeWidgetItemIterator it(NetworkTreeView); *it; ++it)
    if (core::ExtractTextBeforeParenthesis((*it)->text(0)) == name) return *it;
  return nullptr;
}

// Makes the tags the lasting copy of the selection. It has to run while the list and the links
// still match, which means before either is refilled. Tags of sections outside the list keep their
// value, and a link without a tag is passed over.
void TNetworkPage::StoreListSelectionInTags() {
  const TParvoSectionInfoList& sections = State().Sections;
  const int lines = std::min(NetworkListBox->count(), sections.LinkCount());
  for (int line = 0; line < lines; ++line)
    if (TParvoSectionTag* tag = sections.GetListLink(line)->GetSectionTag())
      tag->SetTagged(NetworkListBox->item(line)->isSelected());
}

// A disabled box stands for the base case, even if it still shows some text.
QString TNetworkPage::ChosenContingency() const {
  return NetworkContingencyCB->isEnabled() ? NetworkContingencyCB->currentText().trimmed() : kBaseCaseTag;
}

void TNetworkPage::NetworkTreeViewChange() {
  if (TreeTag == 1) return;
  QTreeWidgetItem* node = NetworkTreeView->currentItem();
  TNetworkPageState& state = State();
  platform::ui::HourglassCursor wait;
  // The fill below replaces the links, so the selection has to be saved while line n still belongs
  // to link n.
  StoreListSelectionInTags();
  QStringList lines;
  if (node) {
    TNetworkPageServer server = Server();
    // One bundle for all the fill methods: the tags, the list that receives the lines, the name
    // lists and the filters in force. Each level has its own method, from all sections down to a
    // single feeder.
    TSectionFill fill{state.SectionTags,          lines,
                      server.Lists,               state.AnalysisReportViewOption,
                      state.NetworkSectionFilter, state.AnalysisStatusFilter,
                      state.ReportStatusFilter,   state.Synchronization.On};
    const int level = NodeLevel(node);
    QTreeWidgetItem* networkNode = NetworkNodeOf(node);
    const TParvoNetworkNodeInfo* networkInfo = networkNode ? state.NetworkNodes.RecordOf(networkNode) : nullptr;
    const TParvoNetworkRec* record =
        networkNode ? state.NetworkRecord(core::ExtractTextBeforeParenthesis(networkNode->text(0))) : nullptr;
    TNoAmpsFilter noAmps{*server.Engine.ParvoPrimaryLoadFlow, *server.Engine.ParvoSecondaryLoadFlow, 0, QString()};
    // The contingency is looked up only when the "no amps" filter is on and the node belongs to a
    // known network. In all other cases the id stays 0 and the tag empty.
    if (level >= 2 && FilterItems[kNoAmpsFilter]->isChecked() && record) {
      noAmps.ContingencyTag = ChosenContingency();
      noAmps.ContingencyId =
          server.Engine.ParvoContingency->LookupContingencyId(record->NetworkId.trimmed(), noAmps.ContingencyTag);
    }
    // An empty list takes the place of the network's sections when the node has no record, so the
    // fill methods get a valid reference. It must live until they return.
    TParvoSectionInfoList none(false);
    const TParvoSectionInfoList& networkSections = networkInfo ? networkInfo->GetSections() : none;
    if (level == 0)
      state.Sections.FillAll(fill);
    else if (level == 1)
      state.Sections.FillBorough(fill, core::ExtractTextBeforeParenthesis(node->text(0)));
    else if (level == 2)
      state.Sections.FillNetwork(fill, networkSections, noAmps);
    else
      state.Sections.FillFeeder(fill, networkSections, node->data(0, kFeederSectionsRole).toStringList(), noAmps);
  }
  NetworkListBox->clear();
  NetworkListBox->addItems(lines);
  // Without a current node no lines were gathered, so this gives 0 and the links are not touched.
  const int linked = std::min(NetworkListBox->count(), state.Sections.LinkCount());
  for (int line = 0; line < linked; ++line) {
    const TParvoSectionTag* tag = state.Sections.GetListLink(line)->GetSectionTag();
    // Selects again what was tagged, so a section keeps its selection when the user goes to
    // another node and comes back. A line without a tag ends up unselected.
    NetworkListBox->item(line)->setSelected(tag && tag->GetTagged());
  }
  // Asks whether the label itself has been hidden, and not whether it is on screen now, so the
  // number is also right after a refill behind another page.
  if (NetworkNbSectionsLabel2->isVisibleTo(NetworkNbSectionsLabel2->parentWidget()))
    NetworkNbSectionsLabel2->setText(QString::number(NetworkListBox->count()));
  FillContingencyList(node);
}

// The tree's images are the source here and the marks in the state the copy. The marks are what a
// rebuild reads, so tags not copied would be lost with the old items.
void TNetworkPage::CopyTagsToMarks() {
  TNetworkPageState& state = State();
  for (QTreeWidgetItemIterator it(NetworkTreeView); *it; ++it)
    if (TParvoNetworkNodeInfo* info = state.NetworkNodes.RecordOf(*it))
      info->SetMarked(TNavigatorForm::StateIndex(*it) == kTaggedState);
}

void TNetworkPage::NetworkTreeViewClick() {
  // A tree with only its root has nothing to tag, and outside tag mode a click only moves the
  // selection.
  if (TreeNodeCount() <= 1 || !TagModeOn()) return;
  navigator_.TreeViewForTagClick(NetworkTreeView);
  CopyTagsToMarks();
  SelectAllListedSections(NetworkTreeView->currentItem());
}

// Makes the whole list follow the tag of a node: all lines selected if it is tagged, none if not.
// The list is refilled first, so that the lines are those of the current node.
void TNetworkPage::SelectAllListedSections(QTreeWidgetItem* node) {
  NetworkTreeViewChange();
  if (!node) return;
  const bool tagged = TNavigatorForm::StateIndex(node) == kTaggedState;
  for (int line = 0; line < NetworkListBox->count(); ++line) NetworkListBox->item(line)->setSelected(tagged);
  // The refill saved the selection as it was before; the new one has to be stored as well, or the
  // next refill would undo it.
  StoreListSelectionInTags();
}

void TNetworkPage::FillContingencyList(QTreeWidgetItem* node) {
  TNetworkPageState& state = State();
  const int level = node ? NodeLevel(node) : 0;
  QTreeWidgetItem* networkNode = NetworkNodeOf(node);
  const QString networkName = networkNode ? core::ExtractTextBeforeParenthesis(networkNode->text(0)) : QString();
  const TParvoNetworkRec* record = networkNode ? state.NetworkRecord(networkName) : nullptr;
  const TNetworkPageState::ContingencyChoice choice = state.ContingencyChoices(level, record);
  QList<QWidget*> controls = {NetworkContingencyLabel, NetworkContingencyCB, NetworkContingencyPreviousButton,
                              NetworkContingencyNextButton};
  QStringList current;
  for (int i = 0; i < NetworkContingencyCB->count(); ++i) current << NetworkContingencyCB->itemText(i);
  // The box is filled again only when its entries differ or ContingencyBoxTag asks for it. Moving
  // between nodes with the same entries therefore keeps the user's choice.
  if (current != choice.Items || ContingencyBoxTag != 0) {
    // While the box is refilled its signals are blocked, so that no listener takes the change for
    // a choice by the user.
    const QSignalBlocker quiet(NetworkContingencyCB);
    NetworkContingencyCB->clear();
    NetworkContingencyCB->addItems(choice.Items);
    ContingencyBoxTag = 0;
    if (choice.Select) {
      int index = 0;
      if (record && NetworkListsService().IsWired()) {
        const int remembered = NetworkListsService()->GetSelectedContingencyId(record->NetworkId);
        // The remembered number is used as a position in the box and must lie within it. With five
        // entries 3 selects the fourth, while 5 or a number below 1 falls back to the first.
        if (remembered > 0 && remembered < choice.Items.size()) index = remembered;
      }
      NetworkContingencyCB->setCurrentIndex(index);
    }
  }
  // This stands outside the refill because the entries may be unchanged while the node no longer
  // allows a choice.
  if (!choice.Select) NetworkContingencyCB->setCurrentIndex(-1);
  if (level >= 2) NetworkContingencyCB->setToolTip(networkName);
  for (QWidget* control : controls) control->setEnabled(choice.Enabled);
  // In this edition the first entry is always the one in force, and the user does not get to see
  // the controls.
  if (core::IsDynamicRatingEdition()) {
    NetworkContingencyCB->setCurrentIndex(0);
    for (QWidget* control : controls) control->hide();
  }
}

void TNetworkPage::UpdateNetworkPage() {
  // Assign-load-curves mode; the event labels step aside for the load library.
  if (UpdateAssignModeControls()) {
    if (TNetworkEventCommands* events = EventCommandsOf(*this)) events->UpdateEventControls();
    return;
  }
  TNetworkPageState& state = State();
  // More than one node means that the tree holds something besides its root.
  const int nodes = TreeNodeCount();
  QList<QWidget*> contingency = {NetworkContingencyLabel, NetworkContingencyCB, NetworkContingencyPreviousButton,
                                 NetworkContingencyNextButton};
  // The analysis commands: hidden in synchronisation mode, the group box
  // with the "last changes" filter.
  QList<QWidget*> analysis = {NetworkEditButton, NetworkErrorLogInfoSpeedButton, NetworkPrepareReportButton,
                              NetworkViewReportButton, SolveAllButton};
  ShowStatusGrid();
  if (state.Synchronization.On || state.NetworkSectionFilter == kLastChangesFilter) {
    if (state.NetworkSectionFilter == kLastChangesFilter) {
      NetworkEditButton->show();
      NetworkAnalysisGroupBox->hide();
      // Notes that the controls were enabled before this filter greyed them. Leaving the filter
      // gives them back only in that case, so controls that were disabled for another reason stay
      // so.
      if (NetworkContingencyLabel->isEnabled()) ContingencyLabelTag = 1;
      for (QWidget* control : contingency) control->setEnabled(false);
    }
    // Both conditions can hold together; hiding then comes after greying, and the edit button
    // shown above disappears again.
    if (state.Synchronization.On) {
      for (QWidget* control : contingency) control->hide();
      for (QWidget* control : analysis) control->hide();
    }
  } else {
    // The hand appears just when a click on the headings would open the analysis choice, which
    // needs two nodes as well.
    StringGrid1->viewport()->setCursor(nodes >= 2 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    for (QWidget* control : contingency) control->setVisible(!core::IsDynamicRatingEdition());
    if (ContingencyLabelTag == 1) {
      for (QWidget* control : contingency) control->setEnabled(true);
      ContingencyLabelTag = 0;
    }
    NetworkAnalysisGroupBox->show();
    for (QWidget* control : analysis) control->show();
    for (QWidget* control : {static_cast<QWidget*>(NetworkEditButton), static_cast<QWidget*>(NetworkErrorLogInfoSpeedButton),
                             static_cast<QWidget*>(NetworkShowFeedersCB), static_cast<QWidget*>(SolveAllButton)})
      control->setEnabled(nodes > 1);
    // Reports are about listed sections, so an empty list offers none, even when the tree has
    // nodes.
    const bool lines = NetworkListBox->count() > 0;
    NetworkPrepareReportButton->setEnabled(lines);
    NetworkViewReportButton->setEnabled(lines);
  }
  SetStatusText(TNetworkPageState::FilterStatusText(state.NetworkSectionFilter) + QStringLiteral("; ") +
                platform::ui::StringTable::Text(1227));
  // The dynamic-rating editions' event controls.
  if (TNetworkEventCommands* events = EventCommandsOf(*this)) events->UpdateEventControls();
}

bool TNetworkPage::ListOffersSections() const {
  return NetworkListBox->count() > 0 && State().NetworkSectionFilter != kLastChangesFilter;
}

void TNetworkPage::ShowAnalysisErrorLog(const QString& caption) {
  const TNetworkPageState& state = State();
  // The namespace is needed: the bare name would find this method itself and not the free
  // function.
  network::ShowAnalysisErrorLog(state.SolvedNetworkList, state.MessageList, caption);
}

// Only one filter is ticked at a time. When the call does not come from the menu, it stops after
// the ticks, because such callers refill the list themselves once their own work is done.
void TNetworkPage::SetSectionFilter(int filter, bool fromMenu) {
  State().NetworkSectionFilter = filter;
  for (int item = kShowAllFilter; item <= kNoAmpsFilter; ++item) FilterItems[item]->setChecked(item == filter);
  if (!fromMenu) return;
  NetworkTreeViewChange();
  // The headings depend on the filter, so they are written again before the controls are updated.
  UpdateStatusGrid();
  UpdateNetworkPage();
}

void TNetworkPage::ResynchronizeClick() {
  // Asks the rebuild to reread the statuses and refill the list as well. ShowFeedersClick leaves
  // this flag alone, since showing feeders does not change any section.
  ListTag = 1;
  RebuildNetworkTree();
  UpdateNetworkPage();
}

void TNetworkPage::ShowFeedersClick() {
  RebuildNetworkTree();
  UpdateNetworkPage();
}

void TNetworkPage::NetworkTreeViewPopupMenuPopup() {
  // Assign-load-curves mode.
  if (IsAssignMode()) {
    // Disabling the items also silences their keys, as PopupMenuKey skips items that are not
    // enabled.
    for (QAction* item : NetworkTreeViewPopupMenu->actions()) item->setEnabled(false);
    return;
  }
  TNetworkPageState& state = State();
  QTreeWidgetItem* node = NetworkTreeView->currentItem();
  const QList<QAction*> loads = {NetworkLoadMenuItem, NetworkResetLoadMenuItem, NetworkResetLoadTaggedMenuItem,
                                 NetworkLoadTaggedMenuItem};
  // Contingency selection, delete, solve and export come with their commands.
  for (QAction* later : {ContingenciesSelectionItem, NetworkDeleteMenuItem, NetworkDeleteTaggedMenuItem,
                         NetworkSolveMenuItem, NetworkSolveTaggedMenuItem, NetworkExportMenuItem,
                         NetworkExportTaggedMenuItem})
    later->setEnabled(false);
  // Every item that needs a network is switched off when there is only the root or no current
  // node.
  if (TreeNodeCount() < 2 || !node) {
    for (QAction* item : loads) item->setEnabled(false);
    for (int filter = kShowAllFilter; filter <= kNoAmpsFilter; ++filter) FilterItems[filter]->setEnabled(false);
    for (QAction* item : {ApplyFiltersOnStatusItem, ResynchronizeItem, TagNetwork, TagAllNetwork, UntagAllNetwork})
      item->setEnabled(false);
    return;
  }
  const int level = NodeLevel(node);
  const bool tagMode = TagModeOn();
  // A plain load is offered for a network that is not loaded yet; loading one again goes through
  // "Reset & Load".
  NetworkLoadMenuItem->setEnabled(level == 2 && core::NodeImage(node) != kNodeLoadedImage);
  NetworkResetLoadMenuItem->setEnabled(level == 2);
  NetworkResetLoadTaggedMenuItem->setEnabled(tagMode && level != 3);
  NetworkLoadTaggedMenuItem->setEnabled(tagMode && level != 3);
  const bool synchronisation = state.Synchronization.On;
  for (int filter : {kShowAllFilter, kOptimisedFilter, kSecondaryCableFilter, kNotOptimisedFilter, kHeatSourceFilter})
    FilterItems[filter]->setEnabled(!synchronisation);
  for (int filter : {kSelectedFilter, kModifiedFilter}) FilterItems[filter]->setEnabled(true);
  // This filter needs one network, since NetworkTreeViewChange looks up the contingency in that
  // network's record. It is therefore kept from the root and the boroughs.
  FilterItems[kNoAmpsFilter]->setEnabled(!synchronisation && level > 1 && state.AnalysisReportViewOption == 2);
  FilterItems[kLastChangesFilter]->setEnabled(oracle::OracleDataModule && core::VelcorData &&
                             oracle::OracleDataModule->IsAdministrator(core::VelcorData->CurrentUserId()));
  FilterItems[kQaFailedFilter]->setEnabled(FilterItems[kQaFailedFilter]->isVisible());
  ApplyFiltersOnStatusItem->setEnabled(state.NetworkSectionFilter != kLastChangesFilter && !synchronisation);
  ResynchronizeItem->setEnabled(true);
  for (QAction* item : {TagNetwork, TagAllNetwork, UntagAllNetwork}) item->setEnabled(tagMode);
  // This comes last so that it overrides what the node's level and the tag mode allowed above.
  if (core::IsDynamicRatingEdition())
    for (QAction* item : loads) item->setEnabled(false);
}

void TNetworkPage::NetworkSectionListPopupMenuPopup() {
  TNetworkPageState& state = State();
  // Search, rankings, QA, export, synchronisation, report configuration
  // and section changes come with their commands.
  for (QAction* later : RankingItems) later->setEnabled(false);
  for (QAction* later : QaItems) later->setEnabled(false);
  for (QAction* later : {SearchUtilityItem, ReportContingenciesLeftItem, ExportXBaseItem, SynchronizeItem,
                         ReportConfigurationItem, ModifySelectedItem})
    later->setEnabled(false);
  const bool lines = ListOffersSections();
  RefreshAnalysisStatusItem->setEnabled(lines);
  // Switched off with the others above and back on here, so it follows the list.
  SearchUtilityItem->setEnabled(lines);
  if (!lines) {
    SaveSectionReportAsItem->setEnabled(false);
    return;
  }
  // Handlers of the menu's aboutToShow signal count the tags, so the present selection has to be
  // in them by then.
  StoreListSelectionInTags();
  const TParvoSectionInfo* section = CurrentLineSection();
  const int kind = state.AnalysisReportViewOption;
  // Saving is offered when the report state of the current line's section equals 2. Kind 1 looks
  // at the design run's report, the other kinds at the temperature run's.
  SaveSectionReportAsItem->setEnabled(
      section && (kind == 1 ? section->GetDesignRunReportState() : section->GetTemperatureRunReportState()) == 2);
}

// Works from the line that has the focus, which need not be among the selected ones. The result is
// null without such a line, beyond the links, or when the section is not in memory, so callers
// must test it.
const TParvoSectionInfo* TNetworkPage::CurrentLineSection() const {
  const int line = NetworkListBox->currentRow();
  const TNetworkPageState& state = State();
  if (line < 0 || line >= state.Sections.LinkCount()) return nullptr;
  const TParvoSectionDataLinkToTable* link = state.Sections.GetListLink(line);
  return state.Sections.Find(link->GetIdStudy(), link->GetExecuNo());
}

void TNetworkPage::NetworkSaveAsReportClick() {
  const TParvoSectionInfo* section = CurrentLineSection();
  if (!section) return;
  const int kind = State().AnalysisReportViewOption;
  // Only kind 2 has a contingency to choose; the title names the base case for the others.
  const QString title = QStringLiteral("Save report for section: ") + section->GetTitle() + u' ' +
                        (kind == 2 ? NetworkContingencyCB->currentText() : kBaseCaseTag);
  const QString folder = core::AddTrailingBackslash(core::VelcorData ? core::VelcorData->DataFolder : QString());
  // When the hook is set it answers in place of the file dialog. An empty name means in both cases
  // that the user gave up.
  const QString chosen = AskReportFile ? AskReportFile(title, folder)
                                       : QFileDialog::getSaveFileName(NetworkListBox, title, folder,
                                                                      QStringLiteral("TAB files (*.tab)"));
  if (chosen.isEmpty()) return;
  TNetworkPageState::SaveSectionReport(*section, kind, chosen);
}

// --- Loads and status.

void TNetworkPage::ShowProgress(const QString& text, int maximum) {
  NetworkListBox->hide();
  NetworkProgressBarLabel->setText(text);
  // Qt shows a bar with the range 0 to 0 as endlessly busy, so the maximum is at least 1 even when
  // there is nothing to count.
  NetworkSolveProgressBar->setRange(0, std::max(maximum, 1));
  NetworkSolveProgressBar->setValue(0);
  NetworkSolveProgressBarPanel->show();
  NetworkSolveProgressBarPanel->raise();
}

// Undoes ShowProgress and may be called when no progress is showing, since it only sets the
// resting state again.
void TNetworkPage::HideProgress() {
  NetworkSolveProgressBarPanel->hide();
  NetworkProgressBarLabel->setText(NetworkProgressBarLabel->toolTip());
  NetworkListBox->raise();
  NetworkListBox->show();
}

// Wraps the progress panel in two callbacks, so that the page state can report its work without
// knowing the widgets. They hold the page pointer and must not be used after it is gone.
TNetworkPageProgress TNetworkPage::Progress() {
  return {[this](const QString& text, int maximum) { ShowProgress(text, maximum); },
          [this] {
            // More steps than announced leave the bar full: with a maximum of 5 the sixth step
            // changes nothing.
            if (NetworkSolveProgressBar->value() < NetworkSolveProgressBar->maximum())
              NetworkSolveProgressBar->setValue(NetworkSolveProgressBar->value() + 1);
          }};
}

void TNetworkPage::NetworkLoadMenuItemClick(bool reset) {
  TNetworkPageState& state = State();
  TNetworkPageServer server = Server();
  // The refusal has to come before the reset, or a load turned down for maintenance would still
  // have emptied the memory.
  if (TNetworkPageState::RefuseLoadDuringMaintenance(server.Engine)) return;
  if (reset) {
    state.ClearSectionsInMemory();
    NetworkListBox->clear();
  }
  QTreeWidgetItem* node = NetworkTreeView->currentItem();
  if (!node) return;
  platform::ui::HourglassCursor wait;
  const QString name = core::ExtractTextBeforeParenthesis(node->text(0));
  const TParvoNetworkRec* record = state.NetworkRecord(name);
  // The root and the boroughs have no network record; they are loaded with an empty id, and the
  // level tells the state what is meant.
  const QString networkId = record ? record->NetworkId : QString();
  const bool loaded = state.LoadNodeSections(server, NodeLevel(node), name, networkId, Progress());
  SetSectionFilter(state.NetworkSectionFilter, false);
  if (!loaded) {
    // The successful path takes the panel down in LoadSectionStatus. This one returns earlier and
    // has to do it itself.
    HideProgress();
    if (state.Synchronization.On && state.Synchronization.MasterDatabaseConnected) SwitchOffSynchronization();
    return;
  }
  // The images must be set before the captions are counted, because a feeder's counts depend on
  // its image.
  state.NetworkNodes.MarkSelectedBranchLoaded(*NetworkTreeView);
  // A synchronisation load reads the status of the last network it met.
  const bool synchronisationLoad =
      NodeLevel(node) == 0 && state.Synchronization.On && state.Synchronization.MasterDatabaseConnected;
  // The statuses are read before the list is filled, as the lines and the status filters are based
  // on them.
  LoadSectionStatus(state.AnalysisReportViewOption, state.SteadyStateViewOption, QString(),
                    synchronisationLoad ? state.LastLoadedNetworkId : networkId, true, state.TransientViewOption);
  NetworkTreeViewChange();
  if (NetworkShowNumberSectionsCB->isChecked())
    state.NetworkNodes.UpdateTreeCaptions(*NetworkTreeView, state.Sections, true, server.Lists);
  // Below the root the list takes over the node's tag, so the sections of a tagged network come up
  // selected. At the root the selection stays as the refill restored it.
  if (NodeLevel(node) > 0) SelectAllListedSections(node);
  UpdateNetworkPage();
}

void TNetworkPage::NetworkLoadTaggedMenuItemClick(bool reset) {
  TNetworkPageState& state = State();
  TNetworkPageServer server = Server();
  if (TNetworkPageState::RefuseLoadDuringMaintenance(server.Engine)) return;
  if (reset) {
    state.ClearSectionsInMemory();
    NetworkListBox->clear();
  }
  platform::ui::HourglassCursor wait;
  int handled = 0;
  QList<QTreeWidgetItem*> tagged;
  // The nodes are gathered first, so the loads below work on a fixed set while the images in the
  // tree change.
  for (QTreeWidgetItemIterator it(NetworkTreeView); *it; ++it)
    if (NodeLevel(*it) == 2 && TNavigatorForm::StateIndex(*it) == kTaggedState) tagged << *it;
  for (QTreeWidgetItem* node : tagged) {
    // After a reset the images still say loaded although the memory is empty, so they do not count
    // then. With three tagged networks of which one is loaded, a plain load handles two and a
    // reset all three.
    if (core::NodeImage(node) == kNodeLoadedImage && !reset) continue;
    const QString name = core::ExtractTextBeforeParenthesis(node->text(0));
    const TParvoNetworkRec* record = state.NetworkRecord(name);
    state.LoadNodeSections(server, 2, name, record ? record->NetworkId : QString(), Progress());
    SetSectionFilter(state.NetworkSectionFilter, false);
    state.NetworkNodes.MarkBranchLoaded(*NetworkTreeView, node);
    ++handled;
  }
  // With nothing loaded there are no statuses or counts to renew; only the panel is put away.
  if (handled == 0) {
    HideProgress();
    return;
  }
  if (NetworkShowNumberSectionsCB->isChecked())
    state.NetworkNodes.UpdateTreeCaptions(*NetworkTreeView, state.Sections, true, server.Lists);
  // The statuses are read once after all the networks are in, with an empty network id because the
  // load may span several.
  LoadSectionStatus(state.AnalysisReportViewOption, state.SteadyStateViewOption, QString(), QString(), true,
                    state.TransientViewOption);
  SelectAllListedSections(NetworkTreeView->currentItem());
  UpdateNetworkPage();
}

void TNetworkPage::LoadSectionStatus(int a, int b, const QString& c, const QString& n, bool showProgress, int d) {
  platform::ui::HourglassCursor wait;
  TNetworkPageServer server = Server();
  // Without progress an empty pair of callbacks is passed, so the panel does not appear during a
  // silent refresh.
  State().LoadSectionStatus(server, a, b, c, n, showProgress, d,
                            showProgress ? Progress() : TNetworkPageProgress{});
  // Runs for silent refreshes too, so the list is always showing after this method. Several
  // callers count on it to end the progress of their own load.
  HideProgress();
}

void TNetworkPage::RefreshSectionStatus(bool showProgress) {
  const TNetworkPageState& state = State();
  LoadSectionStatus(state.AnalysisReportViewOption, state.SteadyStateViewOption, QString(), QString(), showProgress,
                    state.TransientViewOption);
}

void TNetworkPage::UpdateStatusGrid() {
  if (IsAssignMode()) return;
  const QStringList headings = State().StatusGridHeadings();
  // There must be no more headings than the grid has columns, because the items were made once for
  // the fixed columns.
  for (int column = 0; column < headings.size(); ++column) StringGrid1->item(0, column)->setText(headings[column]);
  ShowStatusGrid();
}

void TNetworkPage::ShowStatusGrid() {
  const bool changeForm = State().ShowsChangeForm();
  // The two grids share one place over the list. The second takes over the present geometry of the
  // first each time, so a moved or resized page needs no further care.
  if (changeForm) NetworkSynchronizeStringGrid->setGeometry(StringGrid1->geometry());
  StringGrid1->setVisible(!changeForm);
  NetworkSynchronizeStringGrid->setVisible(changeForm);
}

void TNetworkPage::StringGrid1MouseDown() {
  TNetworkPageState& state = State();
  // Outside the dynamic-rating edition a click has no effect while the tree holds just its root.
  if (!core::IsDynamicRatingEdition() && TreeNodeCount() < 2) return;
  // The dynamic-rating editions choose their own analyses.
  if (TNetworkEventCommands* events = EventCommandsOf(*this)) return events->ChooseDynamicRatingAnalysis();
  TAnalysisStatusFlagForm dialog(&navigator_);
  const int mode = state.ModeOfAnalysis;
  dialog.SetTransientMode(mode);
  dialog.SetAnalysisKind(state.AnalysisReportViewOption);
  dialog.SetCurrentSimulationMethod(state.TavoroSimulationMethod);
  // The hook, when set, answers in place of showing the dialog. Any result other than 1 leaves the
  // state as it was.
  if (!(RunAnalysisDialog ? RunAnalysisDialog(dialog) : dialog.exec() == 1)) return;
  platform::ui::HourglassCursor wait;
  const bool filterReset = state.ApplyAnalysisKind(dialog.GetTransientMode(), dialog.GetAnalysisKind());
  // The new kind may not allow the filter in force. The ticks are put right at once and the list
  // follows below.
  if (filterReset) SetSectionFilter(kShowAllFilter, false);
  FillContingencyList(NetworkTreeView->currentItem());
  // An empty list is refreshed as well when the filter was reset, since the sections it had kept
  // out can show now.
  if (NetworkListBox->count() > 0 || filterReset) {
    // Statuses read for the old mode are cleared before the new ones are read, so none of them can
    // remain in the list.
    if (state.ModeOfAnalysis != mode) oracle::ResetStatusLists(state.Sections, state.SectionStatuses);
    RefreshSectionStatus(true);
    NetworkTreeViewChange();
  }
  UpdateNetworkPage();
  UpdateStatusGrid();
}

void TNetworkPage::SectionSaved(const QString& idStudy, int execuNo, const QString& alteredOn, const QString& userId,
                                const QString& heatSourceFlag) {
  TNetworkPageState& state = State();
  TParvoSectionInfo* section = state.Sections.Find(idStudy, execuNo);
  // A section that is not in memory has no line and no status here, so there is nothing to update.
  if (!section) return;
  state.MarkSectionSaved(idStudy, execuNo, alteredOn, userId, heatSourceFlag);
  TNetworkPageServer server = Server();
  oracle::TStatusTables tables = oracle::EngineStatusTables(server.Engine);
  // A saved change makes the earlier results out of date. The section's status is reset first,
  // then read again without progress, and only then is the list refilled, so that the line and the
  // filters see the new state.
  oracle::ResetSectionStatus(tables, *section, state.SectionStatuses, server.Folders, nullptr);
  RefreshSectionStatus(false);
  NetworkTreeViewChange();
}

}  // namespace velcor::network
