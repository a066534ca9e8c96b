#pragma once
// The navigator: the stay-on-top window from which a user reaches the
// studies, executions and libraries of the data folder and its utilities.
// One instance lives from start-up to the end of the program. Its pages
// follow a fixed index; the study page shows the studies as a tree (studies,
// their executions, the cables of each execution), kept in step with the
// execution windows and with other users' changes.

#include <QtCore/QHash>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QGroupBox>
#include <QLineEdit>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>

#include "velcor/core/sql_filter.h"
#include "velcor/execwindow/execution_tree_updates.h"
#include "velcor/navigator/ui/navigator_defaults_page.h"
#include "velcor/navigator/ui/navigator_desktop_settings.h"
#include "velcor/navigator/ui/navigator_import_page.h"
#include "velcor/navigator/ui/navigator_library_windows.h"
#include "velcor/navigator/ui/navigator_network_page.h"

namespace velcor::tables {
class TDBBaseEngine;
class TDBBaseTable;
}
namespace velcor::tables {
class TDBBaseTableCables;
}
namespace velcor::network {
class TNetworkPageState;
}
namespace velcor::drawing {
class TGraphicCable;
class TGraphicDuctbank;
class TGraphicInstallation;
}
class QFile;

namespace velcor::execution {
class TCompareForm;
class TInstallationData;
}
namespace velcor::execwindow {
class TExecutionForm;
}
namespace velcor::historical {
class TPexalSystemPage;
}
namespace platform::ui {
class CanvasWidget;
class PrinterCanvas;
}

namespace velcor::navigator {

class TStudySearchUtilityForm;
class TBrowseFolder;
class TViewDiffForm;

// The counts of one comparison run of tagged executions.
struct QaCompareCounters {
  int equal = 0;        // compared, no difference
  int notCompared = 0;  // no stored file to compare with
  int failed = 0;       // the calculation wrote no result file
  int differences = 0;
};

// The record of an execution node.
struct TStudyExecRec {
  QString IdStudy;
  int ExecuNo = 0;
  QString ExecDate;
  QString PexalTimelineDate;
  QString Comments;
};

// Node images and state images, as indexes of core::ImageList.
enum NavigatorImage {
  kNoStateImage = -1,
  kCutImage = 3,
  kStudyExpandedImage = 4,
  kStudyCollapsedImage = 5,
  kExecutionOpenImage = 6,
  kExecutionClosedImage = 7,
  kThreeCoreImage = 8,
  kSingleCoreImage = 9,
  kSectorShapedImage = 10,
  kTaggedImage = 11,
  kLockedImage = 12,
  kPipeCradledImage = 13,
  kPipeTriangularImage = 14,
  kPexalOpenImage = 15,
  kPexalClosedImage = 16,
};

// Page indexes of PageControl1.
enum NavigatorPage {
  kPexalSystemPage,
  kDefaultsPage,
  kImportPage,
  kNetworkPage,
  kStudyPage,
  kCablePage,
  kDuctbankPage,
  kHeatSourcePage,
  kLoadPage,
  kShapePage,
  kUtilitiesPage,
  kPageCount
};

// The library trees, as indexes of TNavigatorForm::TreeBuilt.
enum NavigatorTree { kStudyTree, kCableTree, kDuctbankTree, kHeatSourceTree, kLoadTree, kShapeTree, kTreeCount };

// A tree of a library page built by its own page's code; the navigator
// only asks it to fill the tree. A builder that leaves the tree's tag at 99
// found the table unusable.
using TreeBuilder = std::function<void(QTreeWidget& tree)>;

// What the Shape page's New and Edit ask of the shape manager: a new shape
// (with the selected one as its template) or the shape of a title.
struct ShapeEditRequest {
  bool newShape = false;
  bool useTemplate = false;
  bool viewOnly = false;
  QString title;
};
using ShapeEditor = std::function<void(const ShapeEditRequest& request)>;
// Draws the shape the last locate made current on the picture and writes its
// average load factor into the label.
using ShapePainter = std::function<void(platform::ui::CanvasWidget& picture, QLabel& loadFactor)>;
// Draws the curve of the node selected in a Load or Heat source tree, from
// shape `firstPortion` on, writes its average load factor into the label and
// returns the boxes of the portions it drew, in order.
using CurvePainter = std::function<QList<QRect>(QTreeWidget& tree, int firstPortion,
                                                platform::ui::CanvasWidget& picture, QLabel& loadFactor)>;

class TNavigatorForm : public QWidget {
  Q_OBJECT

 public:
  explicit TNavigatorForm(QWidget* parent = nullptr);
  ~TNavigatorForm() override;

  // Database presence tests; callable without a navigator.
  static bool HasDatabaseFiles(const QString& folder);
  static bool FolderHasCompleteDatabase(const QString& folder, bool checkAccess);

  void FormCreate();
  void FormDestroy();
  void PageControl1Enter();
  void PageControl1Change();
  // The window, page control and trash image sized for the page.
  void FitToPage(int page);
  void SetEditionPages();
  void ClearTreeBuiltFlags();
  void SetPageButtons(const QString& tableName, const QString& viewCaption, QTreeWidgetItem* node,
                      QPushButton* deleteTaggedButton, QPushButton* deleteButton, QPushButton* editButton,
                      QPushButton* newButton, const QString& editCaption);
  void FreeTreeRecords(int kind);
  // Shows the access message when a view-only New (creation) or Delete
  // button is pressed; true when the button may act.
  bool CheckButtonAccess(QPushButton* button, const QString& tableName, const QString& items, int messageNumber);
  // The builders of the library pages that other modules provide; the trees
  // stay empty without one.
  void SetTreeBuilder(NavigatorPage page, TreeBuilder builder);
  // The shape manager behind the Shape page's New and Edit.
  void SetShapeEditor(ShapeEditor editor) { shapeEditor_ = std::move(editor); }
  void SetShapePainter(ShapePainter painter) { shapePainter_ = std::move(painter); }
  void NewShapeButtonClick();
  void EditShapeButtonClick();

  // Cable page.
  void BuildCableTree(int kindFilter);
  static int GetCableImageIndex(const tables::TDBBaseTableCables& table);
  void AttachCableRec(QTreeWidgetItem* node, const QString& key);
  static QString CableRecKey(const QTreeWidgetItem* node);
  void CableTreeViewChange();
  void ShowCablePreview();
  void ViewAllCablesClick();
  void ViewAllPipeTypeClick();
  void ViewAllOnePhasesClick();
  void ViewAllThreePhasesClick();
  void ViewCableTaggedOnlyClick();
  void ViewCableThroughFilterClick();
  // A named filter chosen in the filter editor or the main window's list:
  // its readable text, its xBase condition and the unit letter.
  void SetCableFilter(const QString& text, const QString& xBaseCondition, const QString& units);
  void SortByCableIdMenuItemClick();
  void SortByCableTitleMenuItemClick();
  void FilterEditorCableButtonClick();
  void ApplyFilterCableButtonClick();
  void NewCableButtonClick();
  void NewCable();
  void EditCableButtonClick();
  void ShowCableEditor(const CableEditorRequest& request);
  void DeleteCableButtonClick();
  void DeleteCable(bool confirm);
  // The kind filter of the checked cable view, for a rebuild.
  int CheckedCableKind() const;
  QTreeWidgetItem* FindCableNode(const QString& key) const;
  QTreeWidgetItem* FindDuctbankNode(const QString& title) const;
  static QTreeWidgetItem* FindTreeNode(const QTreeWidget& tree, const QString& text);

  // Duct-bank page.
  void BuildDuctbankTree();
  void DuctbankTreeViewChange();
  void ShowDuctbankPreview();
  void NewDuctbankButtonClick();
  void NewDuctbank();
  void EditDuctbankButtonClick();
  void ShowDuctbankEditor(const DuctbankEditorRequest& request);
  void DeleteDuctbankButtonClick();
  void DeleteDuctbank(bool confirm);

  // Shape page.
  void BuildShapeTree(int shapeKind);
  void ShapeTreeViewChange();
  void ViewShapeKind(QAction* item, int shapeKind);
  int CheckedShapeKind() const;
  void DeleteShapeButtonClick();
  void DeleteShape(bool confirm);

  // Load and Heat source pages. A mode of 0 only fills the tree.
  void BuildLoadTree(QTreeWidget* tree, int mode, bool selectFirst);
  void BuildHeatSourceTree(QTreeWidget* tree, int mode, bool selectFirst);
  // Writes a node's record from the key, the factor and, for a shape node,
  // the SHAPEWIN row that is current.
  void AttachLoadRec(QTreeWidgetItem* node, const QString& key, float scalingFactor);
  void AttachHeatSourceRec(QTreeWidgetItem* node, const QString& key, float scalingFactor);
  void LoadTreeViewChange();
  void HeatSourceTreeViewChange();
  // A click on drawn portion `portion` (0 to 6) of a page's picture.
  void SelectPortion(bool loads, int portion);
  void DeleteLoad(bool confirm);
  void DeleteHeatSource(bool confirm);
  // Converts every row of the old load table into a load, its shapes (keys
  // after the largest whole-number key) and its day portions.
  void ConLoadsButtonClick();
  int GetLargestShapeKey();
  void SetCurvePainter(CurvePainter painter) { curvePainter_ = std::move(painter); }
  // The curve of the load selected in another page's load tree.
  void PaintLoadCurve(QTreeWidget& tree, platform::ui::CanvasWidget& picture, QLabel& loadFactor);
  // A press or a double click on a page's picture at a point of it.
  void CurvePictureMouseDown(bool loads, const QPoint& at);
  void CurvePictureDblClick(bool loads);
  // Every curve of a page's tree collapsed or expanded, the first selected.
  void CollapseAllLoads();
  void ExpandAllLoads();
  void CollapseAllHeatSources();
  void ExpandAllHeatSources();
  // The status text and cursor over a page's picture.
  void CurvePictureMouseMove(bool loads, const QPoint& at);

  // The Load or Heat source page serving an execution window as its curve
  // chooser: entered before the navigator shows modally, left when it hides.
  void ShowLoadChooser(execwindow::TExecutionForm& window);
  // Historical-load mode with the ranking report's Tag above 0: the window extracts its day's loads.
  void StartRankedDayExtraction(execwindow::TExecutionForm& window);
  void EndLoadChooser();
  void ShowHeatSourceChooser(execwindow::TExecutionForm& window);
  void EndHeatSourceChooser();
  // Enters the chooser of `window` and shows the navigator modally until
  // the chooser closes it.
  void RunCurveChooser(execwindow::TExecutionForm& window, bool heatSource);
  void SetLoadPageMode();
  void SetHeatSourcePageMode();
  QString GetSelectedCablesLoadKey() const;
  void SelectLoadNode(const QString& key);
  void SelectHeatSourceNode(const QString& key);
  void DataButtonClick();
  void ApplyButtonClick();
  void ApplyHeatSourceButtonClick();
  void CloseButtonClick();
  bool ScalingFactorChosen = false;
  float ChosenScalingFactor = 0.0f;
  QPointer<execwindow::TExecutionForm> ChooserWindow;
  QPushButton* ApplyButton = nullptr;
  QPushButton* CloseButton = nullptr;
  QPushButton* DataButton = nullptr;
  QPushButton* ApplyHeatSourceButton = nullptr;
  QPushButton* CloseHeatSourceButton = nullptr;
  QPushButton* DataHeatSourceButton = nullptr;

  // Study tree.
  void BuildStudyTree();
  QTreeWidgetItem* AddStudyNode(QTreeWidgetItem* sibling, const QString& text);
  QTreeWidgetItem* InsertStudyNode(QTreeWidgetItem* before, const QString& text);
  QTreeWidgetItem* FindStudyInsertPosition(const QString& title) const;
  QTreeWidgetItem* AddExecutionNode(QTreeWidgetItem* study, const QString& title);
  void AttachStudyExecRec(QTreeWidgetItem* node, const QString& idStudy, const QString& comments,
                          const QString& pexalTimelineDate, const QString& execDate, int execuNo);
  QString GetPexalTimelineDate(QTreeWidgetItem* node) const;
  void ShowExecutionCables(QTreeWidgetItem* execution, const QString& idStudy, const QStringList& cableIds,
                           int execuNo);
  void ListExecutionCables(QTreeWidgetItem* execution, const QString& idStudy, int execuNo);
  // After an execution window's save, its Save As and the start of peak rating.
  void UpdateTreeAfterSave(execwindow::TExecutionForm& window,
                           const execwindow::ExecutionTreeUpdates::SavedExecution& saved);
  void ShowSaveAsStarted(execwindow::TExecutionForm& window, const QString& newStudyTitle);
  void SwitchTagModeOn();
  QTreeWidgetItem* FindExecutionNode(const QString& idStudy, int execuNo) const;
  // Historical-load mode: the what-if box is offered for a connected
  // execution; a what-if execution of a day without initial-run currents is
  // refused (true, with its message); a connected execution asks for its
  // day's; an execution opened for a ranked day is only viewed.
  bool IsWhatIfOffered(int image) const;
  bool WhatIfDayRefused(const TStudyExecRec& record, bool whatIf);
  void RequestConnectedExecutionDay(const TStudyExecRec& record);
  void ViewRankedDayExecution(QTreeWidgetItem* node, execwindow::TExecutionForm& window);
  void GeneralRefreshTreeView();
  void UpdateStudyButtons();

  // Tag mode: the toggle of a tree's selected node, the menus' commands,
  // the tag writers of the tables behind the trees and the check box.
  void TreeViewForTagClick(QTreeWidget* tree);
  void TagStudyClick();
  void TagCableClick();
  void TagDuctbankClick();
  void TagLoadClick();
  void TagShapeClick();
  // Tags (an item tagged 1) or untags the top two levels of the active page's tree.
  void TagAllClick(QAction* sender);
  void TagAllOfTree(QTreeWidget* tree, bool tag);
  static int NbChildTag(const QTreeWidgetItem* node);
  static bool HasTaggedSibling(const QTreeWidgetItem* node);
  void TagDescendants(QTreeWidget* tree, QTreeWidgetItem* node);
  void UntagDescendants(QTreeWidget* tree, QTreeWidgetItem* node);
  void WriteNodeTag(QTreeWidgetItem* node, bool value);
  void WriteStudyTag(QTreeWidgetItem* node, bool value);
  void WriteCableTag(QTreeWidgetItem* node, bool value);
  void WriteDuctbankTag(QTreeWidgetItem* node, bool value);
  void WriteShapeTag(QTreeWidgetItem* node, bool value);
  void WriteLoadShapeTag(QTreeWidgetItem* node, bool value);
  void WriteHeatSourceShapeTag(QTreeWidgetItem* node, bool value);
  void TagCheckModeClick();
  void UntagAllTrees();

  // The commands on every tagged item of a page.
  void EditTagStudyButtonClick();
  void DeleteTagStudyButtonClick();
  void DeleteTagCableButtonClick();
  void DeleteTagDuctbankButtonClick();
  void DeleteTagHeatSourceButtonClick();
  void DeleteTagLoadButtonClick();
  void DeleteTagShapeButtonClick();

  // The searches of the search window, which tag what they find.
  void SearchUtilityStudyTreeViewClick();
  void SearchUtilityCableClick();
  void FindTitleInStudyTree(const QString& text);
  void FindCableInStudyTree(const QString& cableId);
  void FindInCableTree(const QString& text);
  // The search window, made at the first use and kept to the end.
  TStudySearchUtilityForm& StudySearchUtility();
  // The search window of a kind (SearchKindValue), shown without waiting.
  void ShowSearchUtility(int kind);

  // Node accessors.
  static TStudyExecRec StudyExecRec(const QTreeWidgetItem* node);
  static bool HasStudyExecRec(const QTreeWidgetItem* node);
  static int ImageIndex(const QTreeWidgetItem* node);
  static void SetImageIndex(QTreeWidgetItem* node, int image);
  static int StateIndex(const QTreeWidgetItem* node);
  static void SetStateIndex(QTreeWidgetItem* node, int image);
  static int Level(const QTreeWidgetItem* node);
  static QString CableId(const QTreeWidgetItem* node);

  // Study page handlers.
  void StudyTreeViewChange();
  void StudyTreeViewExpanded(QTreeWidgetItem* node);
  void StudyTreeViewCollapsed(QTreeWidgetItem* node);
  void ViewCableCBClick();
  void StudyViewAllExecutionsClick();
  void StudyViewTaggedOnlyClick();
  void SortByStudyIdMenuItemClick();
  void SortByStudyTitleMenuItemClick();
  void CollapseAllClick();
  void ExpandAllClick();
  void StudyImageDblClick();
  // The cursor and the status text's hint over a preview image.
  void StudyImageMouseMove(platform::ui::CanvasWidget* image);
  void StudyViewInstallationCBClick();
  // Enter on a study opens or closes it; on an execution or a cable it edits.
  void StudyTreeViewKeyPress();
  void CollapseBranchClick();
  void ExpandBranchClick();
  void PopupMenuStudyPopup();
  // The enabling rules of the library pages' popup menus.
  void PopupMenuCablePopup();
  void PopupMenuDuctbankPopup();
  void PopupMenuLoadPopup();
  void PopupMenuShapePopup();
  // Mouse over a study control or a key in its tree: other users' changes.
  void StudyTreeViewMouseMove();
  void Panel1MouseMove();
  void Panel2MouseMove();
  // Mouse over a library page, its tree or its buttons: other users'
  // changes of that page's table, and for some the status text 1227.
  void LibraryPageMouseMove(NavigatorPage page, bool statusText);

  // Studies and executions: creating, opening, deleting, copying and moving.
  void NewStudyButtonClick();
  bool NewStudy();
  void CopyStudyRecords(const QString& templateText, const QString& newId, const QString& newTitle);
  void CopyStudyThroughWindows(const QString& templateText, const QString& newId, const QString& newTitle);
  void EditStudyButtonClick();
  void StudyTreeViewDblClick();
  void OpenSelectedExecutions();
  bool OpenExecutionWindow(QTreeWidgetItem* node, int windowCount, bool showOpenMessage, bool selectCable);
  void AfterExecutionOpened();
  int NextFreeExecutionNumber(QTreeWidgetItem* study);
  // The number a new execution of the study takes: that of its node, or
  // the first unused from 1 for a study the tree does not list.
  int NewExecutionNumberOfStudy(const QString& idStudy);
  void DeleteStudyButtonClick();
  void DeleteStudyOrExecution(bool confirm);
  bool DeleteExecution(const QString& idStudy, int execuNo);
  void DeleteCableNodes(QTreeWidgetItem* execution);
  void CopyExecutions(QTreeWidgetItem* source, QTreeWidgetItem* target, bool move);
  void TrashImageDragDrop();
  // A drag from `source` (a tree) over the study tree's `under` node.
  bool StudyTreeViewDragOver(QObject* source, QTreeWidgetItem* under) const;
  void StudyTreeViewDragDrop(QObject* source, QTreeWidgetItem* under);
  void StudyViewCutClick();
  void StudyViewCopyClick();
  void StudyViewPasteClick();
  // Whether the rights let this user create (and for a move delete)
  // executions by a drop or a paste; shows the access message otherwise.
  bool MayCopyExecutions(bool move) const;

  // Utilities page: the change of data folder and the folder list.
  void PrepareUtilitiesPage();
  void ChangeDirButtonClick();
  // False when the program stayed on its old folder.
  // `engineBefore`: the engine current before the change switched to xBase,
  // made current again when the new folder is refused.
  bool ApplyDataFolder(bool databaseCreated, const QString& newFolder, tables::TDBBaseEngine* engineBefore = nullptr);
  void PathComboBoxChange();
  void RemoveUnusedDirectoriesClick();
  // Copies the current database into `folder`: the study tables with their
  // rows (`copyStudies`) or empty where the folder has none.
  // True when the folder received the whole database.
  bool BackupDatabase(const QString& folder, bool copyStudies, bool sharing);
  // False, after message 1084, when `folder` is the data folder.
  static bool CheckNotWorkingDirectory(const QString& folder);
  void CopyButtonClick();
  // The Utilities page's browse buttons. BrowseMode: 0 change of data
  // folder, 1 backup, 2 append, 3 restore, 4 copy tagged.
  void BrowseChangeCurrentDirButtonClick();
  void BackupBrowseButtonClick();
  void RestoreBrowseButtonClick();
  void AppendBrowseButtonClick();
  // Appends the database of the folder in AppendEdit to the current one.
  void MergeButtonClick();
  // Copies the tagged items into the folder in EditCopyTag.
  void CopyTagBrowseButtonClick();
  void CopyTagApplyButtonClick();
  void BrowseFolderSelectItem(TBrowseFolder& sender);
  int BrowseMode = 0;
  QString BrowseStartDirectory;
  void RestoreFromFloppyButtonClick();
  qint64 TotalDatabaseSize() const;
  // The copy onto the folder that stands for a floppy drive.
  bool BackupToFloppies(const QString& floppyFolder);
  bool WriteDiskId(const QString& floppyFolder, QStringList& fileList, bool last);
  // The xBase tables of a backup or a seeding; the names of those not written.
  QStringList BackupXBaseTables(const tables::TDBBaseEngine& engine, const QString& target, bool copyStudies);

  // Comparison of the tagged executions with a stored version.
  void CompareTagStudyButtonClick();
  // One execution of `window` (opened), written to the open status report;
  // true when the caller closes the window. A blank stored file is formed
  // from the result base and the dialog's chosen version.
  bool CompareTaggedExecution(execution::TCompareForm& compare, execwindow::TExecutionForm& window, QFile& status,
                              QString resultFile, bool platformMode, const QString& storedFile, QString resultBase,
                              QTreeWidgetItem*& currentStudyEntry, QStringList& studyTitles,
                              QaCompareCounters& counters);
  // Appends the closing summary. Throws core::FileIoError when a write fails.
  void WriteQaReport(QFile& status, int differences, bool platformMode, int equal, int notCompared, int failed,
                     const QString& chosenVersion);
  void ViewLastCompareResultsButtonClick();
  void ReleaseCompareResults();
  // Every execution window the navigator opened tells it here when it goes.
  void CompareResultsExecutionClosed(const QObject* window);
  std::unique_ptr<TViewDiffForm> LastCompareViewer;
  QString QaPcResultsFolder;
  QString QaUnixResultsFolder;
  // The window the last open of an execution created.
  QPointer<execwindow::TExecutionForm> LastOpenedWindow;

  // Printing the study tree.
  void StudyPrintBranchClick();
  void StudyPrintOnlyExpandedBranchClick();
  void StudyPrintAllClick();
  QStringList StudyBranchLines(QTreeWidgetItem* study) const;
  QStringList StudyTreeLines(bool onlyExpanded) const;
  void PrintStudyTree(bool onlyExpanded);
  static void PrintLines(const QStringList& lines, platform::ui::PrinterCanvas& printer);

  // --- Network page: its state (network edition only, else nullptr) and
  // the controls attached to its sheet.
  network::TNetworkPageState* NetworkPageState() const { return networkPage_.get(); }
  // The loaded dynamic-rating event's simulation method and parent event;
  // without a network page, the method kept in the desktop settings.
  int GetTavoroSimulationMethod() const;
  int GetParentEventId() const;
  void SetNetworkPage(NavigatorNetworkPage* page) { networkPageView_ = page; }
  NavigatorNetworkPage* NetworkPageView() const { return networkPageView_; }
  // ---

  // State.
  // Set while a "Tag / UnTag" menu command runs.
  bool TagFromMenu = false;
  bool NewExecutionFlag = false;
  bool NewStudyFlag = false;
  QTreeWidgetItem* CutNode = nullptr;
  QTreeWidgetItem* CopiedNode = nullptr;
  bool TreeBuilt[kTreeCount] = {};
  bool LoadChooser = false;
  bool HeatSourceChooser = false;
  bool InstallationPreviewEnlarged = false;
  bool AllCollapsed = false;
  bool PassThrough = true;
  int DeletedItemsCount = 0;
  int LoadFirstPortion = 0;
  int HeatSourceFirstPortion = 0;
  // The text of the node last dealt with; empty while a manager is open.
  QString LoadSelectionText;
  QString HeatSourceSelectionText;
  TNavigatorDesktopSettings Desktop;
  std::unique_ptr<execution::TInstallationData> PreviewRecord;

  // Controls.
  QWidget* Panel1 = nullptr;
  QLabel* WorkingDirLabel = nullptr;
  QLabel* PathLabel = nullptr;
  QLabel* TrashImage = nullptr;
  QTabWidget* PageControl1 = nullptr;
  QWidget* TabSheets[kPageCount] = {};
  QStatusBar* StatusBar = nullptr;
  QCheckBox* TagCheckMode = nullptr;
  // Study page.
  QTreeWidget* StudyTreeView = nullptr;
  QLabel* StudyLockedByLabel = nullptr;
  QLabel* StudyLockLabel = nullptr;
  platform::ui::CanvasWidget* StudyImage = nullptr;
  platform::ui::CanvasWidget* StudyFullImage = nullptr;
  QPushButton* NewStudyButton = nullptr;
  QPushButton* EditStudyButton = nullptr;
  QPushButton* DeleteStudyButton = nullptr;
  QPushButton* EditTagStudyButton = nullptr;
  QPushButton* DeleteTagStudyButton = nullptr;
  QPushButton* CompareTagStudyButton = nullptr;
  QPushButton* ViewLastCompareResultsButton = nullptr;
  QCheckBox* ViewCableCB = nullptr;
  QCheckBox* HideOnEditCB = nullptr;
  QCheckBox* ViewExecutionNumberCB = nullptr;
  QCheckBox* StudyViewInstallationCB = nullptr;
  QMenu* PopupMenuStudy = nullptr;
  QAction* StudyViewAllExecutions = nullptr;
  QAction* StudyViewTaggedOnly = nullptr;
  QAction* SortByStudyIdMenuItem = nullptr;
  QAction* SortByStudyTitleMenuItem = nullptr;
  QAction* StudyViewCut = nullptr;
  QAction* StudyViewCopy = nullptr;
  QAction* StudyViewPaste = nullptr;
  QAction* CollapseBranch = nullptr;
  QAction* ExpandBranch = nullptr;
  QAction* CollapseAll = nullptr;
  QAction* ExpandAll = nullptr;
  QAction* StudyPrintBranch = nullptr;
  QAction* StudyPrintOnlyExpandedBranch = nullptr;
  QAction* StudyPrintAll = nullptr;
  QAction* RefreshStudyTreeView = nullptr;
  QAction* RefreshCableTreeView = nullptr;
  QAction* RefreshDuctbankTreeView = nullptr;
  QAction* RefreshLoadTreeView = nullptr;
  QAction* RefreshShapeTreeView = nullptr;
  QAction* TagStudy = nullptr;
  QAction* TagAll1 = nullptr;
  QAction* UntagAll1 = nullptr;
  QAction* SearchUtilityStudyTreeView = nullptr;
  // Tag commands of the library pages' menus; the load and heat-source
  // trees share PopupMenuLoad.
  QAction* TagCable = nullptr;
  QAction* TagAll2 = nullptr;
  QAction* UntagAll2 = nullptr;
  QAction* SearchUtilityCable = nullptr;
  QAction* TagDuctbank = nullptr;
  QAction* TagAllDuctbank = nullptr;
  QAction* UntagAllDuctbank = nullptr;
  QAction* TagLoad = nullptr;
  QAction* TagAll3 = nullptr;
  QAction* UnTagAll3 = nullptr;
  QAction* TagShape = nullptr;
  QAction* TagAll4 = nullptr;
  QAction* UnTagAll4 = nullptr;
  // Utilities page: the copy of tagged items.
  QGroupBox* UtilitiesCopyTagGroupBox = nullptr;
  QLineEdit* EditCopyTag = nullptr;
  QPushButton* CopyTagBrowseButton = nullptr;
  QPushButton* CopyTagApplyButton = nullptr;
  // Utilities page: the change of data folder.
  QGroupBox* UtilitiesSwitchDirGroupBox = nullptr;
  QComboBox* PathComboBox = nullptr;
  QPushButton* BrowseChangeCurrentDirButton = nullptr;
  QPushButton* ChangeCurrentDirectoryApplyButton = nullptr;
  QPushButton* LogonOracleDatabaseButton = nullptr;
  QListWidget* Section = nullptr;
  QMenu* ChangeCurrentDirPopupMenu = nullptr;
  QAction* RemoveUnusedDirectories = nullptr;
  bool UtilitiesPagePrepared = false;
  // Utilities page: the backup.
  QGroupBox* UtilitiesBackupGroupBox = nullptr;
  QLineEdit* BackupEdit = nullptr;
  QPushButton* BackupBrowseButton = nullptr;
  QPushButton* BackupApplyButton = nullptr;
  int BackupDiskNumber = 0;
  // Utilities page: the restore from a floppy drive.
  QGroupBox* UtilitiesRestoreGroupBox = nullptr;
  QLineEdit* RestoreEdit = nullptr;
  QPushButton* RestoreBrowseButton = nullptr;
  QPushButton* RestoreApplyButton = nullptr;
  // Utilities page: the append of another database.
  QGroupBox* UtilitiesAppendGroupBox = nullptr;
  QLineEdit* AppendEdit = nullptr;
  QPushButton* AppendBrowseButton = nullptr;
  QPushButton* AppendApplyButton = nullptr;
  // Asks a line of text (caption, prompt); empty on Cancel. Tests answer it.
  std::function<QString(const QString&, const QString&)> AskText;
  // The other library pages: tree and buttons, filled by their builders.
  struct LibraryPage {
    QTreeWidget* tree = nullptr;
    QPushButton* newButton = nullptr;
    QPushButton* editButton = nullptr;
    QPushButton* deleteButton = nullptr;
    QPushButton* deleteTaggedButton = nullptr;
  };
  LibraryPage Libraries[kPageCount];
  // Cable page.
  QLabel* CableLockedByLabel = nullptr;
  QLabel* CableLockLabel = nullptr;
  platform::ui::CanvasWidget* CableImage = nullptr;
  QStatusBar* CableCommentStatusBar = nullptr;
  QPushButton* FilterEditorCableButton = nullptr;
  QPushButton* ApplyFilterCableButton = nullptr;
  QMenu* PopupMenuCable = nullptr;
  QAction* ViewAllCables = nullptr;
  QAction* ViewAllPipeType = nullptr;
  QAction* ViewAllOnePhases = nullptr;
  QAction* ViewAllThreePhases = nullptr;
  QAction* ViewCableTaggedOnly = nullptr;
  QAction* ViewCableThroughFilter = nullptr;
  QAction* SortByCableIdMenuItem = nullptr;
  QAction* SortByCableTitleMenuItem = nullptr;
  QVariantList CurrentCableRecord;
  QString CableFilterText;
  core::SqlCondition CableFilterCondition;
  // The filter's condition as stored (xBase grammar), for the cable window's list.
  QString CableFilterStoredCondition;
  QString CableFilterUnits;
  bool CableTreeReady = false;
  QStringList TaggedCableKeys;
  // Duct-bank page.
  QLabel* DuctbankLockedByLabel = nullptr;
  QLabel* DuctbankLockLabel = nullptr;
  platform::ui::CanvasWidget* DuctbankImage = nullptr;
  QMenu* PopupMenuDuctbank = nullptr;
  QVariantList CurrentDuctbankRecord;
  // Load and Heat source pages.
  QLabel* LoadLockedByLabel = nullptr;
  QLabel* LoadLockLabel = nullptr;
  QLabel* HeatSourceLockedByLabel = nullptr;
  QLabel* HeatSourceLockLabel = nullptr;
  platform::ui::CanvasWidget* ImageLoad = nullptr;
  platform::ui::CanvasWidget* ImageHeatSource = nullptr;
  QLabel* LoadLibraryLoadFactorLabel2 = nullptr;
  QLabel* HeatSourceLibraryLoadFactorLabel2 = nullptr;
  // The popup menu of both pages, acting on the tree it was opened over.
  QMenu* PopupMenuLoad = nullptr;
  QAction* CollapseCurveBranch = nullptr;
  QAction* ExpandCurveBranch = nullptr;
  QAction* CollapseAllCurves = nullptr;
  QAction* ExpandAllCurves = nullptr;
  // Where the painter drew the visible portions, and whether the last press
  // on a picture fell on one.
  QList<QRect> PortionRects;
  bool LoadPortionHit = false;
  bool HeatSourcePortionHit = false;
  // Shape page.
  QLabel* ShapeLockedByLabel = nullptr;
  QLabel* ShapeLockLabel = nullptr;
  platform::ui::CanvasWidget* ShapeImage = nullptr;
  QLabel* ShapeLibraryLoadFactorLabel2 = nullptr;
  QMenu* PopupMenuShape = nullptr;
  QAction* ViewAllShapeMenuItem = nullptr;
  QAction* ViewShapeforLoadMenuItem = nullptr;
  QAction* ViewShapesforHeatsourceTempMenuItem = nullptr;
  QAction* ViewShapesforHeatsourceHeatWMMenuItem = nullptr;

  // Executions connected to the historical-load system (study popup).
  QAction* StudyConnectExecutionPexalSystemMenuItem = nullptr;
  QAction* StudyRegenerateAllExecutionsPexalSystemMenuItem = nullptr;
  void StudyConnectExecutionPexalSystemMenuItemClick();
  void StudyRegenerateAllExecutionsPexalSystemMenuItemClick();
  // Writes the run folder of a connected execution again from what is saved (as
  // "Regenerate all" does for each); false, with nothing changed, when the tree
  // has no such closed execution, and false when it is refused now ("N").
  bool RegenerateConnectedExecution(const QString& idStudy, int execuNo);
  // IdStudy|ExecuNo|title|timeline ("-" when blank) of each connected node, in tree order.
  void ListPexalConnectedExecutions(QStringList& list) const;
  // --- Historical-load mode: the "Pexal System" page, the load page's period
  // labels and the extraction's progress panel.
  historical::TPexalSystemPage* PexalSystemPage = nullptr;
  QLabel* PexalHistoricalLoadDateLabel = nullptr;
  // The period last extracted: its first day and "D", "W" or "L".
  QLabel* PexalCurrentDateAccessForHistoricLoadDataLabel = nullptr;
  QWidget* ProgressBarPanel = nullptr;
  QLabel* ProgressLabel = nullptr;
  QProgressBar* ProgressBar = nullptr;
  QLabel* ProgressLabel3 = nullptr;
  QPlainTextEdit* ProgressMemo = nullptr;
  // The panel over the pages while a simulation builds its year and final
  // results, without the extraction's note.
  void ShowResultsBuildProgress(bool shown);
  // The main window's mode buttons: the pages of either mode.
  void UseVelcorPages();
  void UsePexalSystemPages();
  bool HistoricalPeriodChanged();
  // ---

  // --- Logging on again: the Utilities page's and the "Pexal System" page's
  // buttons, and the main window's start with "/pexal".
  void LogonOracleDatabaseButtonClick();
  // ---

  // --- The section search of the Network page: "Search Utility..." and the
  // window's "&Find" for sections.
  void NetworkSearchBySectionNameMenuItemClick();
  void SearchSectionByName(const QString& text);
  // ---

 protected:
  void closeEvent(QCloseEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  void CreateStudyPage();
  void CreateLibraryPage(NavigatorPage page, const QString& word);
  void EnterLibraryPage(NavigatorPage page);
  void BuildLibraryTree(NavigatorPage page);
  bool ResynchroniseIfChanged(NavigatorPage page);
  tables::TDBBaseTable* PageTable(NavigatorPage page) const;
  void PreviewExecution(const TStudyExecRec& record);
  void ClearPreview();
  bool IsStudyWithManyExecutions(QTreeWidgetItem* node) const;
  void SetStatusText(const QString& text);
  // The network page's state with the view options of the desktop
  // settings, and those options kept back for the next start.
  void CreateNetworkPageState();
  void KeepNetworkPageSettings();
  // Checks one of two exclusive view or sort items and rebuilds the study tree.
  void ChooseStudyView(QAction* chosen, QAction* other);
  // Small preview to enlarged or back.
  void ToggleInstallationPreview();
  // Rebuilds a page's tree and selects again what was selected.
  void RefreshStudyTree();
  void RefreshCableTree();
  void RefreshTreeByText(NavigatorPage page);
  void RefreshCurveTree(bool loads);
  void ConnectLibraryPopups();
  // Lets the pages, trees and buttons report mouse moves to eventFilter.
  void WatchPageMouseMoves();
  // Which page's mouse-move handler a control belongs to, and whether it
  // sets the status text; false for other controls.
  bool PageOfMouseMove(QObject* watched, const QPoint& at, NavigatorPage& page, bool& statusText) const;
  // The study commands' controls: buttons, popup items, drag and drop.
  void ConnectStudyCommands();
  bool StudyCommandEvent(QObject* watched, QEvent* event);
  // Puts the study in the main window's study list and label.
  void ShowStudyInMainWindow(const QString& studyTitle);
  // Marks the node of a window closed again when the window goes; called
  // again when a save gives the window another execution, whose node it then is.
  void WatchExecutionWindow(execwindow::TExecutionForm& window);
  QHash<const QObject*, QMetaObject::Connection> WindowWatches;
  // The cut and copied nodes, once their node goes.
  void ForgetNode(QTreeWidgetItem* node);

  void ConnectShapeButtons();
  void CreateTagControls();
  void CreateDataFolderControls();
  void CreateBackupControls();
  void CreateRestoreControls();
  void CreateAppendControls();
  // A Utilities group of a target folder: its edit, filled only through
  // Browse, and Apply, enabled once the registry key's default value gives
  // the edit a folder.
  struct TargetFolderGroup {
    QGroupBox** box;
    QLineEdit** edit;
    QPushButton** browse;
    QPushButton** apply;
  };
  // Browses for a target folder until the user cancels or picks one other
  // than the data folder, which then goes into the edit.
  void BrowseTargetFolder(int mode, const QString& title, QLineEdit* edit, QPushButton* apply);
  bool ExecuteBrowser(TBrowseFolder& browser, int mode, const QString& title, const QString& start);
  void CreateTargetFolderGroup(const TargetFolderGroup& group, const QString& caption, const QString& name, int top,
                               const char* registryKey);
  void CreateSearchItems();
  void CreatePexalConnectionItems();
  void UpdatePexalConnectionItems(QTreeWidgetItem* node);
  // While an execution is being connected: the window placed under the
  // navigator; then solved, which writes its run folder, and freed.
  bool PlaceWindowForConnection(execwindow::TExecutionForm& window, int windowCount);
  bool SolveWindowForConnection(execwindow::TExecutionForm& window);
  QAction* PexalConnectionSeparator = nullptr;
  void ConnectTaggedCommands();
  void ConnectCompareCommands();
  void WorkingDirectoryLines(QFile& report, bool platformMode) const;
  void AddDifferenceEntry(execwindow::TExecutionForm& window, int inputDifferences, const QString& storedFile,
                          const QString& resultFile, QTreeWidgetItem*& currentStudyEntry, QStringList& studyTitles);
  QTreeWidget* TreeOfPage(int page) const;
  void ToggleNodeTag(QTreeWidget* tree, QTreeWidgetItem* node);
  void MoveAfterMenuToggle(QTreeWidget* tree, QTreeWidgetItem* node);
  void ToggleFromMenu(QTreeWidget* tree);
  // A library page's "Dele&te tagged" over the page's single deletion.
  void DeleteTaggedOfPage(NavigatorPage page, QPushButton* rightButton, const QString& items,
                          const std::function<void(bool)>& deleteOne);
  // What the three searches do first; the selected node to come back to.
  QTreeWidgetItem* StartSearch(QTreeWidget* tree, NavigatorPage page);
  void EndSearch(QTreeWidget* tree, QTreeWidgetItem* remembered);
  void CreateCurvePages();
  void BuildCurveTree(QTreeWidget* tree, int mode, bool selectFirst, bool loads);
  void AddCurveShapes(QTreeWidgetItem* curve, const QString& curveKey, bool loads);
  void AttachCurveRecord(QTreeWidgetItem* node, const QString& key, float scalingFactor, bool loads);
  void CurveTreeViewChange(bool loads);
  void DeleteCurve(bool confirm, bool loads);
  void CreateChooserButtons();
  void CreateCurvePopupMenu();
  void SetAllCurvesExpanded(bool loads, bool expanded);
  void SetCurvePageMode(bool loads);
  void ShowCurveChooser(execwindow::TExecutionForm& window, bool loads);
  void EndCurveChooser(bool loads);
  void SelectCurveByTitle(bool loads, const QString& title);
  void CreateCablePage();
  void CreateDuctbankPage();
  void CreateShapePage();
  // Checks one cable view item and unchecks the other five.
  void CheckCableView(QAction* item);
  // Forgets the named cable filter and its panel for another view item.
  void DropCableFilter(QAction* view);
  void PaintCablePreview();
  void PaintDuctbankPreview();
  void ViewCableKind(QAction* item, int kind);
  // Shows or hides a page's "Locked by:" labels for the node's row.
  bool ShowLockOwner(QTreeWidgetItem* node, const QString& table, const QString& key, int recordNumber,
                     QLabel* lockedBy, QLabel* owner);
  // A library page's Edit, Delete and Delete tagged off once its tree is empty.
  void DisableEmptyPageButtons(NavigatorPage page);
  void OpenShapeEditor(const ShapeEditRequest& request);
  void FollowShapeManager();
  // Historical-load mode.
  void CreatePexalSystemPage();
  void RebuildStudyTreeForMode();
  void EnterHistoricalLoadPeriod(int page);
  void LeaveHistoricalLoadPageChange(int page);
  // Logging on again.
  void ConnectLogonButtons();
  void LogonNetworkDatabase();
  void LogonHistoricalLoadDatabase();

  std::map<NavigatorPage, TreeBuilder> builders_;
  ShapeEditor shapeEditor_;
  ShapePainter shapePainter_;
  CurvePainter curvePainter_;
  std::unique_ptr<drawing::TGraphicCable> cablePainter_;
  std::unique_ptr<drawing::TGraphicDuctbank> ductbankPainter_;
  std::unique_ptr<drawing::TGraphicInstallation> installationPainter_;
  bool tagMode_ = false;
  TStudySearchUtilityForm* searchUtility_ = nullptr;
  // Network page.
  std::unique_ptr<network::TNetworkPageState> networkPage_;
  NavigatorNetworkPage* networkPageView_ = nullptr;

  // The Defaults page (network edition).
 public:
  // Attached by the module that builds it; nullptr until then.
  NavigatorDefaultsPage* DefaultsPage = nullptr;
  // The network page's case, defaults array and sections in memory, wired
  // by the network page; used before that it throws.
  NetworkDefaultsState& DefaultsState();
  void SetDefaultsState(NetworkDefaultsState* state) { defaultsState_ = state; }

 private:
  NetworkDefaultsState* defaultsState_ = nullptr;

  // --- The Import page (network edition).
 public:
  // Attached by the module that builds it; nullptr until then.
  NavigatorImportPage* ImportPage = nullptr;
  // ---
};

extern TNavigatorForm* NavigatorForm;

// A study node's text is "(" + study id + ") " + study title.
QString StudyIdOfNodeText(const QString& text);
QString StudyTitleOfNodeText(const QString& text);
// An execution that no window of this user holds open.
bool IsClosedExecutionImage(int image);

// The warning of a command the user's rights refuse: `messageNumber` (1261
// creation, 1262 deletion) with the plural noun of the items.
void ShowAccessDeniedMessage(const QString& items, int messageNumber);

}  // namespace velcor::navigator
