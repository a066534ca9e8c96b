#pragma once
// The navigator's Network page: the tree of boroughs, networks and feeders,
// the section list with its heading grid, filters and contingency box, the
// loads of networks into memory and their status, on the navigator's page
// state. Commands of other parts of the page stay disabled until they come.

#include <QObject>
#include <QString>
#include <functional>

#include "velcor/navigator/ui/navigator_network_page.h"
#include "velcor/network/network_page_state.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace velcor::navigator {
class TNavigatorForm;
}
namespace platform::ui {
class CanvasWidget;
}

namespace velcor::network {

class TAnalysisStatusFlagForm;
class TNetworkAssignLoadFilterForm;

class TNetworkPage : public QObject, public navigator::NavigatorNetworkPage {
  Q_OBJECT
 public:
  // Builds the controls on the navigator's Network sheet and attaches
  // itself; it must go before the navigator.
  explicit TNetworkPage(navigator::TNavigatorForm& navigator);
  ~TNetworkPage() override;

  // navigator::NavigatorNetworkPage
  void EnterPage() override;
  QTreeWidget* NetworkTree() override { return NetworkTreeView; }
  bool IsTagFrozen() override;
  void FreeTreeRecords() override;

  // A refresh for the next entry: 1 rebuild the tree, 2 recompute statuses.
  void SetPendingRefresh(int tag) override { ListTag = tag; }
  // A match becomes the list's top line, selected and tagged; none: 1353.
  void SearchSectionByName(const QString& text, bool caseSensitive, bool fromCursor, bool backward,
                           bool keepTagged) override;
  void RefreshSectionList() override {
    RefreshSectionStatus(false);
    NetworkTreeViewChange();
  }
  int PendingRefresh() const { return ListTag; }
  bool IsShown() const;
  TNetworkPageState& State() const;
  // The tables and folders the page reads through; tests may set their own.
  std::function<TNetworkPageServer()> Server;

  // The tree.
  void RebuildNetworkTree();
  void BuildNetworkTree(bool showFeeders);
  QTreeWidgetItem* FindNetworkNode(const QString& name) const;
  void NetworkTreeViewChange();
  void NetworkTreeViewClick();
  void StoreListSelectionInTags();
  void SelectAllListedSections(QTreeWidgetItem* node);
  void FillContingencyList(QTreeWidgetItem* node);
  void UpdateNetworkPage();
  int TreeNodeCount() const;
  // The list has lines to work on: some, and not the "last changes" ones.
  bool ListOffersSections() const;
  // The error-log window over the last log's lines, beside the networks of
  // the last network solve when there are any: the page's error-log button.
  void ShowAnalysisErrorLog(const QString& caption = QString());
  // Unchecks the Utilities page's "Synchronization" box, as a click does:
  // set by the synchronisation commands.
  std::function<void()> SwitchOffSynchronization;
  // The filter handlers: from the menu the list is refilled at once.
  void SetSectionFilter(int filter, bool fromMenu);
  void NetworkTreeViewPopupMenuPopup();
  void NetworkSectionListPopupMenuPopup();
  void ResynchronizeClick();
  void ShowFeedersClick();
  void NetworkSaveAsReportClick();
  // Shows the analysis-kind dialog: true on OK; tests answer it.
  std::function<bool(TAnalysisStatusFlagForm& dialog)> RunAnalysisDialog;
  // Asks where to save a section report; tests answer it.
  std::function<QString(const QString& title, const QString& folder)> AskReportFile;

  // Loading networks.
  void NetworkLoadMenuItemClick(bool reset);
  void NetworkLoadTaggedMenuItemClick(bool reset);
  // Status.
  void LoadSectionStatus(int a, int b, const QString& c, const QString& n, bool showProgress, int d);
  void RefreshSectionStatus(bool showProgress);
  void UpdateStatusGrid();
  void StringGrid1MouseDown();
  // Every section of an execution saved from its window: modified, its
  // status back to "Ready", the list refilled.
  void SectionSaved(const QString& idStudy, int execuNo, const QString& alteredOn, const QString& userId,
                    const QString& heatSourceFlag);

  // Controls.
  QTreeWidget* NetworkTreeView = nullptr;
  QListWidget* NetworkListBox = nullptr;
  QTableWidget* StringGrid1 = nullptr;
  // Takes the place of StringGrid1 over the change form of the list.
  QTableWidget* NetworkSynchronizeStringGrid = nullptr;
  QLabel* NetworkContingencyLabel = nullptr;
  QComboBox* NetworkContingencyCB = nullptr;
  QPushButton* NetworkContingencyPreviousButton = nullptr;
  QPushButton* NetworkContingencyNextButton = nullptr;
  QLabel* NetworkNbSectionsLabel = nullptr;
  QLabel* NetworkNbSectionsLabel2 = nullptr;
  QCheckBox* NetworkShowFeedersCB = nullptr;
  QCheckBox* NetworkFreezeTagOptionCB = nullptr;
  QCheckBox* NetworkShowNumberSectionsCB = nullptr;
  QPushButton* NetworkEditButton = nullptr;
  QGroupBox* NetworkAnalysisGroupBox = nullptr;
  QPushButton* SolveAllButton = nullptr;
  QPushButton* NetworkPrepareReportButton = nullptr;
  QPushButton* NetworkViewReportButton = nullptr;
  QPushButton* NetworkErrorLogInfoSpeedButton = nullptr;
  QWidget* NetworkSolveProgressBarPanel = nullptr;
  QLabel* NetworkProgressBarLabel = nullptr;
  QProgressBar* NetworkSolveProgressBar = nullptr;
  QMenu* NetworkTreeViewPopupMenu = nullptr;
  QMenu* NetworkSectionListPopupMenu = nullptr;
  // Tree popup items.
  QAction* ContingenciesSelectionItem = nullptr;
  QAction* NetworkLoadMenuItem = nullptr;
  QAction* NetworkResetLoadMenuItem = nullptr;
  QAction* NetworkResetLoadTaggedMenuItem = nullptr;
  QAction* NetworkLoadTaggedMenuItem = nullptr;
  QAction* NetworkDeleteMenuItem = nullptr;
  QAction* NetworkDeleteTaggedMenuItem = nullptr;
  QAction* NetworkSolveMenuItem = nullptr;
  QAction* NetworkSolveTaggedMenuItem = nullptr;
  QAction* NetworkExportMenuItem = nullptr;
  QAction* NetworkExportTaggedMenuItem = nullptr;
  // The filter items, by filter (index 0 unused).
  QAction* FilterItems[kSectionFilterSlots] = {};
  QAction* ApplyFiltersOnStatusItem = nullptr;
  QAction* ResynchronizeItem = nullptr;
  QAction* TagNetwork = nullptr;
  QAction* TagAllNetwork = nullptr;
  QAction* UntagAllNetwork = nullptr;
  // List popup items.
  QAction* SearchUtilityItem = nullptr;
  QList<QAction*> RankingItems;  // contingency (2), sections (2), emergency (2)
  QAction* ReportContingenciesLeftItem = nullptr;
  QList<QAction*> QaItems;  // compare, diff, version to version, PC to UNIX
  QAction* ExportXBaseItem = nullptr;
  QAction* SynchronizeItem = nullptr;
  QAction* RefreshAnalysisStatusItem = nullptr;
  QAction* ReportConfigurationItem = nullptr;
  QAction* ModifySelectedItem = nullptr;
  QAction* SaveSectionReportAsItem = nullptr;

  // The Tag of NetworkListBox, NetworkTreeView and the contingency label.
  int ListTag = 1;
  int TreeTag = 0;
  int ContingencyLabelTag = 0;
  int ContingencyBoxTag = 0;

  // --- Assign-load-curves mode.
  QTreeWidget* NetworkLoadTree() override { return NetworkLoadTreeView; }
  bool IsAssignMode() const { return AssignModeTag == 1; }
  void AssignNetworkLoadButtonClick();
  void NetworkExpandCBClick();
  void NetworkApplyLoadCurveButtonClick();
  // The case's assignments into the networks' records (every page entry).
  void ReadLoadAssignments();
  // True, after the warning, when a network of the tree has no curve.
  bool CheckLoadCurvesAssigned();
  // Shows the filter dialog of an apply over a branch; tests answer it.
  std::function<int(TNetworkAssignLoadFilterForm& dialog)> RunAssignFilterDialog;
  QPushButton* AssignNetworkLoadButton = nullptr;
  QLabel* NetworkAssignLoadCurveLabel = nullptr;
  QTreeWidget* AssignNetworkTreeView = nullptr;
  QTreeWidget* NetworkLoadTreeView = nullptr;
  QWidget* NetworkLoadImagePanel = nullptr;
  ::platform::ui::CanvasWidget* NetworkLoadImage = nullptr;
  QLabel* NetworkLoadFactorLabel = nullptr;
  QPushButton* NetworkApplyLoadCurveButton = nullptr;
  QCheckBox* NetworkExpandCB = nullptr;
  int AssignModeTag = 0;  // the label's Tag: 1 in assign mode
  bool LoadAssignmentModified = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls(QWidget* sheet);
  void SetTagAll(QAction* item, bool tag);
  // Every node's tag state into the mark of its record.
  void CopyTagsToMarks();
  void CreateTreeMenu();
  void CreateListMenu();
  // The status grid, or the synchronisation grid over the change form.
  void ShowStatusGrid();
  bool PopupMenuKey(QMenu& menu, QEvent* event);
  void ShowProgress(const QString& text, int maximum);
  void HideProgress();
  TNetworkPageProgress Progress();
  bool TagModeOn() const;
  void SetStatusText(const QString& text);
  const TParvoSectionInfo* CurrentLineSection() const;
  QString ChosenContingency() const;
  // Assign-load-curves mode.
  void CreateAssignModeControls(QWidget* sheet);
  QList<QWidget*> NormalModeControls() const;
  void PlaceAssignModeSwitch(int top);
  void LeaveAssignMode();
  void BuildAssignNetworkTree();
  void AssignNetworkTreeViewChange();
  void NetworkLoadTreeViewChange();
  // The mode's controls for UpdateNetworkPage: true in assign mode.
  bool UpdateAssignModeControls();

  navigator::TNavigatorForm& navigator_;
};

// The default server of a page: the program's Oracle engine, its network
// lists and report folders, the logged-on user.
TNetworkPageServer ProgramNetworkPageServer();

}  // namespace velcor::network
