/*
 * Builds the navigator window, decides what its tabs show and which buttons may be used, and saves
 * its settings at the end. The constructor creates the controls and then sets up the state for the
 * current engine. From then on a page change fits the window, builds or resynchronises the page's
 * library tree and sets the buttons. TreeBuilt holds one flag per tree, so trees are built on
 * demand. Tags on buttons and trees carry state between methods, such as view only or an unusable
 * table.
 */
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/unfinished_copy.h"

#include <QCloseEvent>
#include <stdexcept>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "platform/ui/canvas_widget.h"
#include "platform/ui/cursors.h"
#include "platform/ui/help_key.h"
#include "platform/ui/message_service.h"
#include "velcor/core/current_engine.h"
#include "velcor/core/editions.h"
#include "velcor/core/folders.h"
#include "velcor/core/help_contexts.h"
#include "velcor/core/ui/closing_notice.h"
#include "velcor/core/ui/image_lists.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/drawing/graphic_installation.h"
#include "velcor/drawing/graphic_cable.h"
#include "velcor/drawing/graphic_ductbank.h"
#include "velcor/execution/installation_data.h"
#include "velcor/navigator/ui/navigator_neighbours.h"
#include "velcor/navigator/ui/navigator_nodes.h"
#include "velcor/navigator/ui/state_image_delegate.h"
#include "velcor/navigator/ui/view_diff_form.h"
#include "velcor/network/network_page_state.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/db_base_table.h"
#include "velcor/tables/db_base_table_cables.h"
#include "velcor/tables/db_base_table_study.h"
#include "velcor/tables/ductbank_table.h"
#include "velcor/tables/heat_source_table.h"
#include "velcor/tables/load_table.h"
#include "velcor/tables/shape_table.h"

namespace velcor::navigator {

// The destructor sets this back to null when it points to the form being destroyed, so code that
// may run after the window has gone must test it.
TNavigatorForm* NavigatorForm = nullptr;

namespace {

using platform::ui::StringTable;

// Pixel measures for one page. FitToPage takes a zero in the last two fields as unchanged too.
struct PageGeometry {
  int width;   // 0: unchanged
  int height;  // 0: unchanged
  int pageControlWidth;
  int trashLeft;
};

// Window, page control and trash image by page.
PageGeometry GeometryOf(int page, bool studyTabShown) {
  // Network gives no height, so the window keeps that of the page shown before. Utilities falls to
  // the default, where the width depends on the Study tab: 601 when it is visible, 650 when it is
  // not.
  switch (page) {
    // The historical-load page's two columns need the whole window.
    case kPexalSystemPage: return {795, 575, 787, 0};
    case kDefaultsPage: return {745, 507, 593, 0};
    case kImportPage: return {635, 507, 593, 0};
    case kNetworkPage: return {795, 0, 693, 0};
    case kStudyPage: return {601, 585, 593, 550};
    case kCablePage: return {601, 507, 593, 550};
    case kDuctbankPage: return {701, 507, 693, 650};
    case kHeatSourcePage:
    case kLoadPage:
    case kShapePage: return {601, 527, 593, 550};
    default: return {studyTabShown ? 601 : 650, 507, 593, 550};
  }
}

// Indexed by page number, so the captions must stay in the order of the page constants.
const char* const kTabCaptions[kPageCount] = {"Pexal System", "Defaults", "Import",    "Network", "Study",    "Cable",
                                               "Ductbank",     "Heat source", "Load", "Shape",   "Utilities"};

// The table of each library page, by the name the rights give it.
QString RightsName(int page) {
  // The default stands for the Shape page. Call this for library pages only, since another page
  // would be given the shape table's name.
  switch (page) {
    case kStudyPage: return QStringLiteral("STUDYHED");
    case kCablePage: return QStringLiteral("CABLES");
    case kDuctbankPage: return QStringLiteral("DUCTBANK");
    case kHeatSourcePage: return QStringLiteral("HEATLIB");
    case kLoadPage: return QStringLiteral("LOADWIN");
    default: return QStringLiteral("SHAPEWIN");
  }
}

// Maps a page to its flag in TreeBuilt and, like RightsName, answers with the shape entry for a
// page it does not list.
int TreeBuiltIndex(int page) {
  switch (page) {
    case kStudyPage: return kStudyTree;
    case kCablePage: return kCableTree;
    case kDuctbankPage: return kDuctbankTree;
    case kHeatSourcePage: return kHeatSourceTree;
    case kLoadPage: return kLoadTree;
    default: return kShapeTree;
  }
}

// Relies on the library pages being numbered without a gap from Study to Shape; a page inserted
// between them would be treated as a library page too.
bool IsLibraryPage(int page) { return page >= kStudyPage && page <= kShapePage; }

// A view-only button keeps its Enabled state but is struck out and tagged 99.
void SetViewOnly(QPushButton* button) {
  QFont font = button->font();
  font.setStrikeOut(true);
  button->setFont(font);
  SetTag(button, kViewOnlyTag);
}

// Takes away the strike-out only. The tag stays, so a caller that makes the button usable again
// has to reset it as well.
void SetNormalFont(QPushButton* button) {
  QFont font = button->font();
  font.setStrikeOut(false);
  button->setFont(font);
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
  auto* button = new QPushButton(QString::fromUtf8(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

QTreeWidget* LibraryTree(QWidget* parent, const char* name) {
  auto* tree = new QTreeWidget(parent);
  tree->setObjectName(QString::fromLatin1(name));
  tree->setHeaderHidden(true);
  tree->setRootIsDecorated(false);
  tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The delegate gets the tree as its parent because setItemDelegate does not take ownership.
  tree->setItemDelegate(new StateImageDelegate(tree));
  tree->setMouseTracking(true);
  return tree;
}

bool IsOracle() { return core::CurrentEngineKind() == core::EngineKind::Oracle; }

}  // namespace

// --- The main window's warning.
void ShowAccessDeniedMessage(const QString& items, int messageNumber) {
  core::ShowAccessDeniedMessage(QString(), items, messageNumber);
}
// ---

TNavigatorForm::TNavigatorForm(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("NavigatorForm"));
  setWindowTitle(QStringLiteral("Navigator"));
  platform::ui::SetHelpContext(*this, core::help::kNavigator);
  setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
  // The controls must exist before FormCreate, which reads and changes them. The size set in
  // between holds only until FitToPage runs for the first page entered.
  CreateControls();
  resize(787, 553);
  FormCreate();
}

// FormDestroy has to run here, while the trees are still alive; the child widgets are deleted
// afterwards by the base class destructor.
TNavigatorForm::~TNavigatorForm() {
  FormDestroy();
  if (NavigatorForm == this) NavigatorForm = nullptr;
}

bool TNavigatorForm::HasDatabaseFiles(const QString& folder) { return core::HasDatabaseFiles(folder); }

bool TNavigatorForm::FolderHasCompleteDatabase(const QString& folder, bool checkAccess) {
  return core::FolderHasCompleteDatabase(folder, checkAccess);
}

// Builds the frame of path panel, tabs and status bar, and then the pages. The order of the calls
// matters: CreateDuctbankPage, for one, rearranges a tree and buttons that CreateLibraryPage must
// have made before.
void TNavigatorForm::CreateControls() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  Panel1 = new QWidget(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFixedHeight(36);
  Panel1->setMouseTracking(true);
  Panel1->installEventFilter(this);
  WorkingDirLabel = new QLabel(QStringLiteral("Working Directory:"), Panel1);
  WorkingDirLabel->setObjectName(QStringLiteral("WorkingDirLabel"));
  WorkingDirLabel->move(8, 10);
  PathLabel = new QLabel(Panel1);
  PathLabel->setObjectName(QStringLiteral("PathLabel"));
  QFont bold = PathLabel->font();
  bold.setBold(true);
  PathLabel->setFont(bold);
  PathLabel->setGeometry(130, 10, 400, 16);
  TrashImage = new QLabel(Panel1);
  TrashImage->setObjectName(QStringLiteral("TrashImage"));
  TrashImage->setPixmap(core::BitmapResource(QStringLiteral("TRASH")));
  TrashImage->setGeometry(550, 2, 32, 32);
  layout->addWidget(Panel1);

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  PageControl1->installEventFilter(this);
  for (int page = 0; page < kPageCount; ++page) {
    // The sheet is created without a parent because addTab hands it over to the tab widget.
    TabSheets[page] = new QWidget;
    PageControl1->addTab(TabSheets[page], QString::fromLatin1(kTabCaptions[page]));
  }
  auto* pageRow = new QHBoxLayout;
  pageRow->setContentsMargins(0, 0, 0, 0);
  pageRow->addWidget(PageControl1);
  pageRow->addStretch();
  layout->addLayout(pageRow, 1);
  StatusBar = new QStatusBar(this);
  StatusBar->setObjectName(QStringLiteral("StatusBar"));
  StatusBar->setSizeGripEnabled(false);
  layout->addWidget(StatusBar);

  TagCheckMode = new QCheckBox(QStringLiteral("Tag mode"), TabSheets[kUtilitiesPage]);
  TagCheckMode->setObjectName(QStringLiteral("TagCheckMode"));
  TagCheckMode->move(10, 10);
  // The Study page is updated at once when it is the current one. The other library pages take up
  // the new mode at their next entry, where EnterLibraryPage reads tagMode_.
  connect(TagCheckMode, &QCheckBox::toggled, this, [this](bool on) {
    tagMode_ = on;
    if (PageControl1->currentIndex() == kStudyPage) UpdateStudyButtons();
  });

  CreateStudyPage();
  CreateLibraryPage(kCablePage, "Cable");
  CreateLibraryPage(kDuctbankPage, "Ductbank");
  CreateLibraryPage(kHeatSourcePage, "HeatSource");
  CreateLibraryPage(kLoadPage, "Load");
  CreateLibraryPage(kShapePage, "Shape");
  CreateCablePage();
  CreateDuctbankPage();
  CreateShapePage();
  CreateCurvePages();
  ConnectShapeButtons();
  CreateTagControls();
  CreateDataFolderControls();
  CreateBackupControls();
  CreateRestoreControls();
  CreateAppendControls();
  CreateSearchItems();
  CreatePexalConnectionItems();
  ConnectTaggedCommands();
  ConnectLibraryPopups();
  WatchPageMouseMoves();
  ConnectCompareCommands();
  CreatePexalSystemPage();
  ConnectLogonButtons();
  // Connected only after the tabs are added and the pages built. The first addTab already makes a
  // tab current, so an earlier connection would enter a page whose controls do not exist yet.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
  // A backup, restore or copy killed on its way is told at the next start.
  SayUnfinishedFolderWrites();
}

// Makes the controls that the library pages have in common and stores them in Libraries. Object
// names are formed from the word: "Cable" gives CableTreeView, CableNewButton and so on.
void TNavigatorForm::CreateLibraryPage(NavigatorPage page, const QString& word) {
  QWidget* sheet = TabSheets[page];
  // Each call yields a temporary byte array that lives to the end of the calling statement. That
  // is long enough, because the helpers turn the name into a QString before they return.
  auto name = [&word](const char* what) { return (word + QLatin1String(what)).toLatin1(); };
  LibraryPage& library = Libraries[page];
  library.tree = LibraryTree(sheet, name("TreeView").constData());
  library.tree->setGeometry(8, 8, 440, 400);
  library.tree->installEventFilter(this);
  library.tree->setDragEnabled(true);
  // A drag copies by default, so the dragged node stays in the library tree.
  library.tree->setDefaultDropAction(Qt::CopyAction);
  library.newButton = Button(sheet, name("NewButton").constData(), "&New");
  library.editButton = Button(sheet, name("EditButton").constData(), "&Edit");
  library.deleteButton = Button(sheet, name("DeleteButton").constData(), "&Delete");
  library.deleteTaggedButton = Button(sheet, name("DeleteTagButton").constData(), "Dele&te tagged");
  int top = 8;
  for (QPushButton* button : {library.newButton, library.editButton, library.deleteButton, library.deleteTaggedButton}) {
    button->setGeometry(460, top, 120, 26);
    top += 32;
  }
  // Off until tag mode is on; EnterLibraryPage sets the state from tagMode_ at each entry.
  library.deleteTaggedButton->setEnabled(false);
}

void TNavigatorForm::SetTreeBuilder(NavigatorPage page, TreeBuilder builder) { builders_[page] = std::move(builder); }

// Sets the starting state in an order the steps depend on: desktop settings before the network
// state that copies them, and visible tabs and cleared built flags before the first page is
// entered.
void TNavigatorForm::FormCreate() {
  // The page is entered once, at the end (step 9), not while tabs are hidden.
  const QSignalBlocker quietPages(PageControl1);
  // 1-2.
  PageControl1->setTabVisible(kPexalSystemPage, false);
  NavigatorNeighbours& neighbours = *NavigatorNeighboursService();
  // Taken before a quality-assurance folder can replace the data folder further down, so
  // compare.ok is looked for in the folder that was set at the start. The file's presence alone
  // decides whether the compare commands are shown.
  const QString dataFolder = core::AddTrailingBackslash(neighbours.DataFolder());
  const bool compare = core::FileExists(dataFolder + QStringLiteral("compare.ok"));
  CompareTagStudyButton->setVisible(compare);
  ViewLastCompareResultsButton->setVisible(compare);
  ViewLastCompareResultsButton->setEnabled(false);
  LastCompareViewer.reset();
  // 3-4. The trash image serves the xBase backend only.
  if (IsOracle()) {
    TrashImage->hide();
    // Must precede CreateNetworkPageState, which copies the view options and the mode of analysis
    // out of Desktop.
    Desktop.Read(core::IsTavoroPrototypeEdition());
    CreateNetworkPageState();
    const QString qaFolder = QualityAssuranceDataFolder();
    // An empty answer means that no quality-assurance folder applies, and the data folder stays as
    // it was.
    if (!qaFolder.isEmpty()) neighbours.SetDataFolder(core::AddTrailingBackslash(qaFolder));
  } else if (core::CurrentEngineKind() == core::EngineKind::Access) {
    TrashImage->hide();
  }
  // 5.
  SetEditionPages();
  PassThrough = true;
  InstallationPreviewEnlarged = false;
  LoadChooser = HeatSourceChooser = false;
  // With all flags down, a library page builds its tree when it is first entered.
  ClearTreeBuiltFlags();
  // 6. The installation painter on the small preview.
  platform::ui::Canvas& canvas = StudyImage->GetCanvas();
  installationPainter_ = std::make_unique<drawing::TGraphicInstallation>(canvas);
  // The draw area here and the view width below both follow the small preview, in keeping with
  // InstallationPreviewEnlarged being false.
  installationPainter_->SetDrawArea(0, 0, StudyImage->width(), StudyImage->height());
  installationPainter_->SetMainFormWidth(neighbours.MainFormWidth());
  installationPainter_->SetMainFormHeight(neighbours.MainFormHeight());
  installationPainter_->SetBottomPanelShown(false);
  installationPainter_->SetViewWidth(StudyImage->width());
  installationPainter_->ClearDrawArea();
  PreviewRecord.reset();
  // 7-9. Only the xBase engine has an old load table to convert.
  SetStatusText(StringTable::Text(1227));
  // The conversion needs a pending request, an engine and that engine's old load table, tested in
  // this order so that a null engine is not followed. It runs before the first page is entered.
  if (neighbours.TakeOldLoadsPending() && neighbours.Engine() && neighbours.Engine()->OldLoads) ConLoadsButtonClick();
  // Called directly because the tab widget's signals are still blocked here; the blocker lasts to
  // the end of this method.
  PageControl1Enter();
}

// Clears the records held by the trees and, on Oracle, stores the desktop settings. It needs the
// controls and the network page's state to be alive still.
void TNavigatorForm::FormDestroy() {
  // Freeing the trees of a large database takes a moment: say so.
  core::TClosingVelcorForm notice;
  notice.show();
  platform::ui::SetScreenCursor(platform::ui::CursorHourGlass);
  for (int kind : {0, 1, 2, 3}) FreeTreeRecords(kind);
  if (IsOracle()) {
    // Brings the choices made on the network page back into Desktop. After the write they would
    // miss the registry and be lost with the window.
    KeepNetworkPageSettings();
    Desktop.Write(core::IsTavoroPrototypeEdition());
    if (networkPage_) networkPage_->PrototypeData.reset();
  }
  platform::ui::SetScreenCursor(platform::ui::CursorDefault);
}

// Oracle swaps the Study tab for Defaults, Import and Network. The other tabs are not touched
// here.
void TNavigatorForm::SetEditionPages() {
  const bool oracle = IsOracle();
  for (int page : {kDefaultsPage, kImportPage, kNetworkPage}) PageControl1->setTabVisible(page, oracle);
  PageControl1->setTabVisible(kStudyPage, !oracle);
}

void TNavigatorForm::ClearTreeBuiltFlags() {
  for (bool& built : TreeBuilt) built = false;
}

// After a failed start the first page is not entered, so no tree is built and the window keeps the
// size set by the constructor.
void TNavigatorForm::PageControl1Enter() {
  if (!NavigatorNeighboursService()->StartFailed()) PageControl1Change();
}

// Null means that there is no engine or that the page has no library table. ResynchroniseIfChanged
// takes both as nothing to do.
tables::TDBBaseTable* TNavigatorForm::PageTable(NavigatorPage page) const {
  tables::TDBBaseEngine* engine = NavigatorNeighboursService()->Engine();
  if (!engine) return nullptr;
  switch (page) {
    case kStudyPage: return engine->Study;
    case kCablePage: return engine->Cables;
    case kDuctbankPage: return engine->Ductbank;
    case kHeatSourcePage: return engine->HeatSource;
    case kLoadPage: return engine->LoadWin;
    case kShapePage: return engine->ShapeWin;
    default: return nullptr;
  }
}

// True tells the caller that the refresh has already been started here, so it must not go on to
// build the tree itself.
bool TNavigatorForm::ResynchroniseIfChanged(NavigatorPage page) {
  tables::TDBBaseTable* table = PageTable(page);
  if (!table || !NavigatorNeighboursService()->CheckTableChangedByOthers(*table, false)) return false;
  GeneralRefreshTreeView();
  return true;
}

// Sends a library page to its own builder. Load and Shape report an unusable table through the tag
// on their tree; the built flag is then taken back, so the next entry tries again instead of
// showing the failed result as finished.
void TNavigatorForm::BuildLibraryTree(NavigatorPage page) {
  if (page == kStudyPage) {
    BuildStudyTree();
    return;
  }
  switch (page) {
    case kCablePage: BuildCableTree(CheckedCableKind()); return;
    case kDuctbankPage: BuildDuctbankTree(); return;
    case kLoadPage:
      BuildLoadTree(Libraries[kLoadPage].tree, 1, true);
      // An unusable load table leaves its page empty; the program and its
      // unsaved executions keep running.
      if (Tag(Libraries[kLoadPage].tree) == kViewOnlyTag) {
        Libraries[kLoadPage].tree->clear();
        TreeBuilt[kLoadTree] = false;
      }
      return;
    case kHeatSourcePage: BuildHeatSourceTree(Libraries[kHeatSourcePage].tree, 1, true); return;
    case kShapePage:
      BuildShapeTree(CheckedShapeKind());
      // The program goes on without the shape library.
      if (Tag(Libraries[kShapePage].tree) == kViewOnlyTag) TreeBuilt[kShapeTree] = false;
      return;
    default: break;
  }
  QTreeWidget* tree = Libraries[page].tree;
  tree->clear();
  SetTag(tree, 0);
  const auto builder = builders_.find(page);
  if (builder != builders_.end()) builder->second(*tree);
  TreeBuilt[TreeBuiltIndex(page)] = true;
}

// Prepares a library page in a fixed order: the tree, then the tag-mode state and a selection,
// then the buttons. The buttons come late because their state depends on the selected node and on
// tag mode.
void TNavigatorForm::EnterLibraryPage(NavigatorPage page) {
  // 1. Other users' changes first; otherwise a tree not built yet.
  if (!ResynchroniseIfChanged(page)) {
    if (!TreeBuilt[TreeBuiltIndex(page)]) BuildLibraryTree(page);
    // The load and shape trees go together: entering either page also builds the other's tree when
    // its flag is down. Entering Load first therefore leaves the shape tree filled as well.
    if (page == kLoadPage || page == kShapePage) {
      const NavigatorPage other = page == kLoadPage ? kShapePage : kLoadPage;
      if (!TreeBuilt[TreeBuiltIndex(other)]) BuildLibraryTree(other);
    }
  }
  // 2-3.
  if (page == kStudyPage) {
    // Tag mode is applied before SetPageButtons, which treats the button for tagged deletions
    // differently when it is disabled.
    DeleteTagStudyButton->setEnabled(tagMode_);
    EditTagStudyButton->setEnabled(tagMode_);
    CompareTagStudyButton->setEnabled(tagMode_);
    UpdateStudyButtons();
    SetPageButtons(QStringLiteral("STUDYHED"), QStringLiteral("&View"), StudyTreeView->currentItem(),
                   DeleteTagStudyButton, DeleteStudyButton, EditStudyButton, NewStudyButton, QStringLiteral("&Edit"));
  } else {
    LibraryPage& library = Libraries[page];
    library.deleteTaggedButton->setEnabled(tagMode_);
    // When there are rows but no current node, these two pages select the first row, which gives
    // SetPageButtons a node to judge.
    if ((page == kLoadPage || page == kShapePage) && !library.tree->currentItem() &&
        library.tree->topLevelItemCount() > 0)
      library.tree->setCurrentItem(library.tree->topLevelItem(0));
    QTreeWidgetItem* node = library.tree->currentItem();
    // On the heat source and load pages a node below the top stands for a shape, so rights and
    // captions switch to the shape library. On Load, a child node asks for SHAPEWIN and shows
    // "&Edit Shape", while a top node keeps LOADWIN and "&Edit Load".
    const bool belowTop = node && node->parent();
    QString table = RightsName(page), view = QStringLiteral("&View"), edit = QStringLiteral("&Edit");
    if (page == kHeatSourcePage || page == kLoadPage) {
      const QString word = page == kLoadPage ? QStringLiteral("Load") : QStringLiteral("Heat_Source");
      table = belowTop ? QStringLiteral("SHAPEWIN") : table;
      view = belowTop ? QStringLiteral("&View Shape") : QStringLiteral("&View ") + word;
      edit = belowTop ? QStringLiteral("&Edit Shape") : QStringLiteral("&Edit ") + word;
    }
    SetPageButtons(table, view, node, library.deleteTaggedButton, library.deleteButton, library.editButton,
                   library.newButton, edit);
    // Without a node there is nothing to edit or delete, so this overrides the state that
    // SetPageButtons has just set and leaves New as the way to start.
    if (page == kHeatSourcePage && !node) {
      library.newButton->setEnabled(true);
      for (QPushButton* b : {library.editButton, library.deleteButton, library.deleteTaggedButton}) b->setEnabled(false);
    }
  }
  // 5.
  SetStatusText(StringTable::Text(1227));
}

void TNavigatorForm::FitToPage(int page) {
  const PageGeometry geometry = GeometryOf(page, PageControl1->isTabVisible(kStudyPage));
  // A fixed size keeps the user from resizing the window. A zero is replaced by the present
  // measure, so Network becomes 795 wide at the height already in use.
  setFixedSize(geometry.width ? geometry.width : width(), geometry.height ? geometry.height : height());
  if (page == kNetworkPage) move(125, y());
  if (geometry.pageControlWidth) PageControl1->setFixedWidth(geometry.pageControlWidth);
  // isVisibleTo also answers true while the form itself is not shown yet, which plain visibility
  // would not. It is false once FormCreate has hidden the image for Oracle or Access.
  if (geometry.trashLeft && TrashImage->isVisibleTo(this)) TrashImage->move(geometry.trashLeft, TrashImage->y());
}

// Runs at each tab change and once at the start. The window is fitted even after a failed start,
// whereas the library, Network and Import pages are entered only after a good one.
void TNavigatorForm::PageControl1Change() {
  const int page = PageControl1->currentIndex();
  // The index is -1 when the tab widget has no current page.
  if (page < 0) return;
  FitToPage(page);
  // Historical-load mode: the period's loads before the load and shape trees are built.
  if (!NavigatorNeighboursService()->StartFailed()) EnterHistoricalLoadPeriod(page);
  if (IsLibraryPage(page) && !NavigatorNeighboursService()->StartFailed())
    EnterLibraryPage(static_cast<NavigatorPage>(page));
  else if (page == kUtilitiesPage)
    StatusBar->clearMessage();
  // --- Network page.
  else if (page == kNetworkPage && networkPageView_ && !NavigatorNeighboursService()->StartFailed())
    networkPageView_->EnterPage();
  // ---
  // Historical-load mode: the buttons of the period's loads, the page's count of modified executions.
  if (!NavigatorNeighboursService()->StartFailed()) LeaveHistoricalLoadPageChange(page);
  // The main window's filter panel belongs to the Cable page's named filter.
  if (NavigatorLibraryWindowsService().IsWired()) {
    // Coming to the Cable page with its filter checked applies the filter again. Any other page,
    // or an unchecked filter, hides the panel.
    if (page == kCablePage && ViewCableThroughFilter->isChecked())
      ApplyFilterCableButtonClick();
    else
      NavigatorLibraryWindowsService()->HideCableFilterPanel();
  }
  PrepareUtilitiesPage();
  // The Defaults page: its own state, then the values from the server.
  if (page == kDefaultsPage && DefaultsPage) {
    StatusBar->clearMessage();
    DefaultsPage->EnterPage();
  }
  // The Import page.
  if (page == kImportPage && ImportPage && !NavigatorNeighboursService()->StartFailed()) ImportPage->EnterPage();
}

// Decides what the four buttons allow. Refused New and Delete buttons stay enabled but tagged, so
// that a click can be answered with a message by CheckButtonAccess, and Edit goes on working as
// View with tag 1. The cases are tried in order: an Oracle database that is not the master, then
// shared use with rights, then a single user.
void TNavigatorForm::SetPageButtons(const QString& tableName, const QString& viewCaption, QTreeWidgetItem* node,
                                    QPushButton* deleteTaggedButton, QPushButton* deleteButton,
                                    QPushButton* editButton, QPushButton* newButton, const QString& editCaption) {
  NavigatorNeighbours& neighbours = *NavigatorNeighboursService();
  // Judged by the tab now shown, not by tableName. A child node on the Shape page keeps Delete
  // from being enabled in the branches below.
  const bool shapeNodeBelowTop = PageControl1->currentIndex() == kShapePage && node && node->parent();
  const auto viewOnlyButtons = [&](bool keepDisabledDeleteTaggedFont) {
    newButton->setEnabled(true);
    SetViewOnly(newButton);
    editButton->setText(viewCaption);
    SetNormalFont(editButton);
    SetTag(editButton, 1);
    deleteButton->setEnabled(true);
    SetViewOnly(deleteButton);
    // A disabled button is not marked view only. The parameter decides just whether a strike-out
    // from an earlier call stays on it.
    if (deleteTaggedButton->isEnabled())
      SetViewOnly(deleteTaggedButton);
    else if (!keepDisabledDeleteTaggedFont)
      SetNormalFont(deleteTaggedButton);
  };
  // 1. A regional network database: nothing is created or deleted here.
  if (IsOracle() && !neighbours.IsMasterDatabase()) {
    viewOnlyButtons(false);
  } else if (neighbours.SharedDatabaseMode()) {
    // 2. A table missing from the rights is refused like a table without right.
    const int right = neighbours.AccessRightOfDatabase(tableName);
    // Full use needs the right to be exactly 1; any other number ends in the view-only state.
    if (right != 1) {
      viewOnlyButtons(true);
    } else {
      SetNormalFont(newButton);
      SetTag(newButton, 0);
      SetNormalFont(editButton);
      // A locked row can still be opened, but as View with tag 1. New is disabled along with it,
      // because its state follows Edit's tag.
      const bool locked = node && StateIndex(node) == kLockedImage;
      editButton->setText(locked ? viewCaption : editCaption);
      SetTag(editButton, locked ? 1 : 0);
      SetNormalFont(deleteButton);
      SetNormalFont(deleteTaggedButton);
      newButton->setEnabled(Tag(editButton) == 0);
      // The keep-disabled tag works once: it leaves the present state of Delete alone and is then
      // cleared, so the next call judges afresh.
      if (Tag(deleteButton) == kKeepDeleteDisabledTag) {
        SetTag(deleteButton, 0);
      } else {
        SetTag(deleteButton, 0);
        SetTag(deleteTaggedButton, 0);
        deleteButton->setEnabled(Tag(editButton) == 0 && !shapeNodeBelowTop);
      }
    }
  } else {
    // 3. Single user. A study with every execution open keeps Delete off.
    for (QPushButton* button : {newButton, editButton}) {
      SetNormalFont(button);
      SetTag(button, 0);
    }
    SetNormalFont(deleteButton);
    editButton->setText(editCaption);
    // Must be read before the next line clears the tag, or the request to keep Delete off would be
    // lost.
    const bool keepDisabled = Tag(deleteButton) == kKeepDeleteDisabledTag;
    SetTag(deleteButton, 0);
    // The study page's own rules (open or locked executions) stand.
    if (node && !keepDisabled && tableName != QLatin1String("STUDYHED")) deleteButton->setEnabled(!shapeNodeBelowTop);
    if (deleteTaggedButton->isEnabled()) {
      SetNormalFont(deleteTaggedButton);
      SetTag(deleteTaggedButton, 0);
    }
  }
  // 4.
  if (neighbours.IsPexalSystemSelected()) {
    // Comes after the branches so that it overrides whatever they allowed for the two delete
    // buttons.
    deleteButton->setEnabled(false);
    deleteTaggedButton->setEnabled(false);
  }
}

// The button's tag alone decides, so SetPageButtons must have run for the page before a click is
// judged. The table name is not used.
bool TNavigatorForm::CheckButtonAccess(QPushButton* button, const QString&, const QString& items, int messageNumber) {
  if (Tag(button) != kViewOnlyTag) return true;
  ShowAccessDeniedMessage(items, messageNumber);
  return false;
}

void TNavigatorForm::FreeTreeRecords(int kind) {
  // Records are values held by their nodes; clearing them frees them. The
  // study tree's top level holds no record; the network tree's records are
  // the page's own; the page holds the network load tree (4).
  QTreeWidget* tree = nullptr;
  if (kind == 3) {
    if (networkPageView_) networkPageView_->FreeTreeRecords();
    return;
  }
  switch (kind) {
    case 0: tree = StudyTreeView; break;
    case 1: tree = Libraries[kCablePage].tree; break;
    case 2: tree = Libraries[kLoadPage].tree; break;
    case 4: tree = networkPageView_ ? networkPageView_->NetworkLoadTree() : nullptr; break;
    case 5: tree = Libraries[kHeatSourcePage].tree; break;
    default: return;
  }
  if (!tree) return;
  // Visits nodes at every depth and clears their stored data, while the nodes and their texts
  // stay. In the study tree the top level is passed over, and the cable id is cleared together
  // with the record.
  for (QTreeWidgetItemIterator it(tree); *it; ++it) {
    if (kind == 0 && !(*it)->parent()) continue;
    (*it)->setData(0, kRecordRole, QVariant());
    if (kind == 0) (*it)->setData(0, kCableIdRole, QVariant());
  }
}

void TNavigatorForm::SetStatusText(const QString& text) { StatusBar->showMessage(text); }

// --- Network page.
NetworkDefaultsState& TNavigatorForm::DefaultsState() {
  // Throws instead of handing out a reference to nothing, so defaultsState_ has to be set before
  // the first call.
  if (!defaultsState_) throw std::logic_error("the Defaults page's network state is not wired");
  return *defaultsState_;
}

// Fills the network page's state from Desktop, which must have been read already.
// KeepNetworkPageSettings is the way back, so an option added here belongs there too. The
// transient data do not pass through Desktop but have their own load and save calls.
void TNavigatorForm::CreateNetworkPageState() {
  networkPage_ = std::make_unique<network::TNetworkPageState>();
  networkPage_->AnalysisReportViewOption = Desktop.AnalysisReportViewOption;
  networkPage_->SteadyStateViewOption = Desktop.SteadyStateViewOption;
  networkPage_->TransientViewOption = Desktop.TransientViewOption;
  networkPage_->ModeOfAnalysis = Desktop.ModeOfAnalysis;
  if (core::IsTavoroPrototypeEdition()) networkPage_->TavoroSimulationMethod = Desktop.TavoroSimulationMethod;
  networkPage_->TransientData.LoadFromRegistry();
  if (core::IsDynamicRatingEdition())
    networkPage_->PrototypeData = std::make_unique<network::TTavoroPrototypeData>(networkPage_->NetworkDefaults());
}

// Without a network page state, as on engines other than Oracle, the answer comes from Desktop.
int TNavigatorForm::GetTavoroSimulationMethod() const {
  return networkPage_ ? networkPage_->GetTavoroSimulationMethod() : Desktop.TavoroSimulationMethod;
}

int TNavigatorForm::GetParentEventId() const { return networkPage_ ? networkPage_->GetParentEventId() : 0; }

// Copies the page's options back so that Desktop.Write can store them, and saves the transient
// data itself. It returns at once when no state was created, leaving Desktop as it was read.
void TNavigatorForm::KeepNetworkPageSettings() {
  if (!networkPage_) return;
  Desktop.AnalysisReportViewOption = networkPage_->AnalysisReportViewOption;
  Desktop.SteadyStateViewOption = networkPage_->SteadyStateViewOption;
  Desktop.TransientViewOption = networkPage_->TransientViewOption;
  Desktop.ModeOfAnalysis = networkPage_->ModeOfAnalysis;
  if (core::IsTavoroPrototypeEdition()) Desktop.TavoroSimulationMethod = networkPage_->TavoroSimulationMethod;
  networkPage_->TransientData.SaveToRegistry();
}
// ---

void TNavigatorForm::Panel1MouseMove() {
  // The status bar's tool tip serves as the store for a saved status text. The first call shows
  // that text and empties the store, so later calls change nothing until a text is stored there
  // again.
  const QString saved = StatusBar->toolTip();
  if (!saved.isEmpty()) {
    SetStatusText(saved);
    StatusBar->setToolTip(QString());
  }
}

void TNavigatorForm::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
}

void TNavigatorForm::hideEvent(QHideEvent* event) {
  // Hiding the form ends a pending choice, also when ShowDuctbankEditor hides it for the editor.
  // Load is tested first, so at most one choice is ended per call.
  if (LoadChooser)
    EndLoadChooser();
  else if (HeatSourceChooser)
    EndHeatSourceChooser();
  QWidget::hideEvent(event);
}

}  // namespace velcor::navigator
