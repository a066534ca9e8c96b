#pragma once
// The main window: the multiple-document frame of the execution windows, with
// its tool bar, study list and status panels. Its creation sets the process's
// number and date formats and opens the current engine's tables; it closes
// and reopens tables for the other windows; closing it resets the tags and
// closes everything. It also positions any shared table on a key for the
// other windows (the record location services it inherits).

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QList>
#include <QListWidget>
#include <QPushButton>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QRadioButton>
#include <QTimer>
#include <functional>
#include <QToolButton>

#include "velcor/core/ui/velcor_form_services.h"
#include "velcor/tables/record_location.h"

namespace velcor::tables {
class ApolloTable;
}

namespace velcor::core {

// One open execution window: its caption and the window.
struct TOpenExecutionWindow {
  QString Caption;
  QWidget* Window = nullptr;
};

// The list of open execution windows, the one in use, and the run-wide
// switches kept with the main window.
extern QList<TOpenExecutionWindow> OpenExecutionWindows;
extern QWidget* CurrentExecutionWindow;
extern bool PendingStudySelection;
extern bool ShowHintsInStatusBar;
extern bool DebugMode;

class TVelcorForm : public QMainWindow, public tables::TRecordLocation {
  Q_OBJECT

 public:
  // The services are wired by the caller and outlive the window.
  explicit TVelcorForm(TVelcorFormServices& services, QWidget* parent = nullptr);
  ~TVelcorForm() override;

  // Tables of the current engine.
  void OpenDatabases();
  void CloseAllTables();
  void ReopenStudyTables();
  void ReopenShapeTable();
  void OpenStudyCableTable();
  void CloseStudyCableTable();
  void PackXBaseTables();

  void UpdateCaption();
  void ReadReportDirectories();

  // The client area under the tool bar (the top of `ReferencePanel`) down to
  // the status bar, on the screen: the execution windows' area, where the
  // windows placed beside them go.
  QRect WorkAreaOnScreen() const;

  // The historical-load mode.
  void ClearPexalMode() { StartedInPexalMode = false; }
  bool IsMinimizedMode() const { return MinimizedMode; }
  bool IsPexalSystemSelected() const { return ConnectToVelcorPexalSystemRB->isChecked(); }
  QString GetPexalSystemFolder() const;

  // The program's arguments after its name: "/pexal" and "/minimized" in any
  // letter case; others are ignored.
  void ReadCommandLine(const QStringList& arguments);

  // Handlers.
  void FormCreate();
  void FormShow();
  void FormActivate();
  void TimerTimer();
  bool FormCloseQuery();
  void FormClose();
  void ConnectToVelcorRBClick();
  void ConnectToVelcorPexalSystemRBClick();

  // Commands of the tool bar, the menus and the status panels.
  void NewStudySpeedButtonClick();
  void OpenClick() { ShowNavigator(); }
  void Exit1Click() { close(); }
  void SaveExecutionSpeedButtonClick();
  void SaveAllSpeedButtonClick();
  void ResultAllSpeedButtonClick();
  void PrintSpeedButtonClick();
  void SB_CopyToClipClick();
  void File1Click();
  void Window1Click();
  void Help1Click();
  void TileVerticallyClick();
  void Cascade1Click();
  void ArrangeAll1Click();
  void NoArrangementClick() { CheckArrangement(NoArrangement); }
  void AutoTileClick() { CheckArrangement(AutoTile); }
  void AutoCascadeClick() { CheckArrangement(AutoCascade); }
  void UnitPanelClick();
  void FreqPanelClick();
  void CableFilterSelectionCBChange();
  void CableFilterCloseButtonClick();
  void FormMouseMove() { DisableHintDisplay(); }
  void HelpContentsClick();
  void HowtoUseHelpClick();
  void HelpAboutClick();

  // The oversheath report panel: the check fills it from the cable library
  // (showing it with the message when `showReport`); while cables remain to
  // be edited the panel cannot close and no study can be created.
  void CheckOversheathCables(bool showReport);
  void OversheathToJacketEditButtonClick();
  void OversheathToJacketShowModifRBClick();
  void OversheathToJacketEditCableModeRBClick();
  void OversheathToJacketPrintButtonClick();
  void OversheathToJacketCloseButtonClick();

  // Operations of the other windows.
  void ShowNavigator();
  void HideNavigator() { services_.Navigator->HideNavigator(); }
  void ShowUnits();
  void ShowFrequency();
  int GetFrequency() const;
  void SaveFrequencySettings(int frequency, int resistanceMethod);
  double GetDuctFillFraction() const;
  int GetDuctFillPercentage() const;
  // The other settings are written again as stored, the units as shown.
  void SaveDuctFillPercentage(int percentage);
  // The global short-circuit time in seconds; saved like the duct fill.
  double GetShortCircuitTime() const;
  void SaveShortCircuitTime(double seconds);
  void EnableHintDisplay() { ShowHintsInStatusBar = true; }
  void DisableHintDisplay() { ShowHintsInStatusBar = false; }
  void ShowHintInStatusBar(const QString& hint);
  void SetDebugMode(bool on) { DebugMode = on; }
  bool IsDebugMode() const { return DebugMode; }
  void SetLoadManagerOpen(bool open) { LoadManagerOpen = open; }
  bool IsLoadManagerOpen() const { return LoadManagerOpen; }
  void SetShapeManagerOpen(bool open) { ShapeManagerOpen = open; }
  bool IsShapeManagerOpen() const { return ShapeManagerOpen; }
  void UpdateSaveButton();
  void UpdateSaveAllButton();

  // The list of open execution windows and the study list.
  void RegisterExecutionWindow(QWidget* window);
  void UnregisterExecutionWindow(QWidget* window);
  void SetCurrentExecutionWindow(QWidget* window);
  QWidget* GetActiveExecutionWindow() const;
  QWidget* FindExecutionWindow(const QString& studyKey, const QString& executionTitle);
  void CloseAllExecutionWindows();
  void HideExecutionSideWindows();
  void SyncInstallationDataSide();
  void ShowExecutionNumbers(bool show);
  void ClearAllExecutionResults();
  // In historical-load mode, after the navigator's period changed, every
  // window forgets its results. RefreshHistoricalResults (always false) runs
  // it whenever an execution window becomes active.
  void ClearResultsOnHistoricalPeriodChange();
  bool RefreshHistoricalResults();
  void RefreshAllExecutionsAfterUnitChange();
  void ShowErrorReport(bool allWindows);
  void RefreshErrorReports();
  bool SeveralExecutionsNotSolvable();
  int CountSolvableExecutions();
  void StudyComboBoxChange();
  void MinimizeOtherStudies(const QString& studyTitle);
  void ExecutionWindowClosed(bool otherWindowsRemain, const QString& studyTitle);
  // The network report viewer: shown again instead of the navigator when
  // its Tag is 1 (hidden while one of its sections is edited).
  QWidget* ReportViewer = nullptr;
  void RenameOpenStudy(const QString& studyKey, const QString& newTitle);
  void ClearPreviousStudyTitle(const QString& studyKey);
  void ClearStudyList();
  // The open execution windows among the MDI children, in the area's order.
  QList<QWidget*> ChildExecutionWindows() const;

  // Fields.
  bool StartedInPexalMode = false;
  bool MinimizedMode = false;
  bool LoadManagerOpen = false;
  bool ShapeManagerOpen = false;
  bool OracleConnected = false;
  QString DesignRunReportFolder;
  QString TempRunReportFolder;
  QString TransientReportFolder;

  // Controls.
  QMdiArea* MDIClient;
  QWidget* Panel1;
  QToolButton* NewStudySpeedButton;
  QToolButton* OpenExecutionSpeedButton;
  QToolButton* SaveExecutionSpeedButton;
  QToolButton* SaveAllSpeedButton;
  QToolButton* ResultAllSpeedButton;
  QToolButton* PrintSpeedButton;
  QToolButton* SB_CopyToClip;
  QLabel* ListOfAllOpenStudiesLabel;
  QComboBox* StudyComboBox;
  QRadioButton* ConnectToVelcorRB;
  QRadioButton* ConnectToVelcorPexalSystemRB;
  QWidget* Panel2;
  QLabel* StudyTitleLabel;
  QLabel* StudyLabel;
  QWidget* BottomPanel;
  QLabel* MsgPanel;
  QLabel* CoordPanel;
  QLabel* UnitPanel;
  QLabel* FreqPanel;
  QWidget* OversheathToJacketPanel;
  QPlainTextEdit* OversheathToJacketMemo;
  QListWidget* OversheathToJacketListBox;
  QPushButton* OversheathToJacketEditButton;
  QPushButton* OversheathToJacketPrintButton;
  QPushButton* OversheathToJacketCloseButton;
  QRadioButton* OversheathToJacketShowModifRB;
  QRadioButton* OversheathToJacketEditCableModeRB;
  QWidget* CableFilterPanel1;
  QComboBox* CableFilterSelectionCB;
  QPlainTextEdit* CableFilterMemo;
  QToolButton* CableFilterCloseButton;
  QWidget* ReferencePanel;
  QMenu* File1;
  QMenu* Window1;
  QMenu* Help1;
  QAction* NewStudy1;
  QAction* Open1;
  QAction* Exit1;
  QAction* TileVertically;
  QAction* Cascade1;
  QAction* ArrangeAll1;
  QAction* NoArrangement;
  QAction* AutoTile;
  QAction* AutoCascade;
  QAction* HelpContents;
  QAction* HowtoUseHelp;
  QAction* HelpAbout;
  QTimer* Timer;

  TVelcorFormServices& Services() const { return services_; }

  // An index file of an xBase table: its key, whether it lists only the
  // first record of each key, and where its order number is kept.
  struct XBaseIndexFile {
    const char* file;
    const char* expression;
    bool unique;
    int* order;
  };

 signals:
  // The window has closed; the program ends.
  void Closed();

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  void CreateCommandControls();
  void CreateOversheathPanel();
  // Study creation and the navigator are held back while cables remain to edit.
  void EnableStudyCommands(bool enabled);
  void CheckArrangement(QAction* chosen);
  // Runs `work` with each window in turn as the current one, then restores it.
  void ForEachExecutionWindow(const std::function<void(QWidget*)>& work);
  // The settings row rewritten with `units`, `frequency` and `method`; the
  // values not given are kept.
  // `ductFill` -1 keeps the stored percentage.
  void WriteSettings(const QString& units, int frequency, int resistanceMethod, int newDuctFill = -1,
                     double newShortCircuitTime = -1);
  void OpenOracleTables();
  void OpenAccessTables();
  void OpenXBaseTables();
  // The repairs of an older xBase folder and the offer to convert it, once
  // for each data folder this run opens.
  void MaintainOpenedXBaseFolder();
  void OpenDuctbankTable();
  // Opens a component unless it is open (exclusive unless the folder is
  // shared); opens its index files in order and keeps each order number.
  // A table whose file the data folder lacks stays closed.
  bool OpenXBaseComponent(tables::ApolloTable& component, std::initializer_list<XBaseIndexFile> indexes);
  void ResetTagsAndCloseTables();

  TVelcorFormServices& services_;
  // The data folders whose maintenance has run (or runs now) in this run.
  QStringList maintainedFolders_;
};

extern TVelcorForm* VelcorForm;

// The warning shown when the user's rights refuse a command: with the server
// the corporate-level notice, else message `messageId` (1261 create, 1262
// delete) with the items, followed by the rights held (none) and the advice.
void ShowAccessDeniedMessage(const QString& tableName, const QString& itemsName, int messageId);

}  // namespace velcor::core
