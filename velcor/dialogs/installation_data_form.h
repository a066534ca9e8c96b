#pragma once
// The installation data window: the stay-on-top tool window each execution
// window keeps beside its drawing. One line per cable of the execution's
// cable table (its selection is the cable selection the drawing shows) and,
// with an external heat source, a one-line heat-source list. Two views: the
// installation (or, after a steady-state report, the results) and the
// assignment of transient loads. It edits the execution window's arrays in
// place.

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QWidget>
#include <array>

#include "velcor/core/wired_service.h"
#include "velcor/dialogs/installation_data_lines.h"

namespace velcor::execwindow {
class TExecutionForm;
}

namespace velcor::dialogs {

class TCableLibraryForm;

// What the window hands to neighbours that live elsewhere: the placement
// dialog's edit, the cable deletion, the duct-bank selector, the heat-source
// dialog, the navigator's load chooser, the historical-load table and the
// cable library's temperature columns.
class InstallationDataNeighbours {
 public:
  virtual ~InstallationDataNeighbours() = default;
  virtual void EditSelectedCables(execwindow::TExecutionForm& window) = 0;
  virtual void DeleteSelectedCables(execwindow::TExecutionForm& window) = 0;
  // True when the selector was shown and not cancelled.
  virtual bool ChooseLibraryDuctbank(execwindow::TExecutionForm& window, bool userClick) = 0;
  virtual void EditHeatSource(execwindow::TExecutionForm& window) = 0;
  virtual void ShowLoadChooser(execwindow::TExecutionForm& window, bool forHeatSource) = 0;
  virtual bool IsLoadOffLine(const QString& loadId) = 0;
  // The library's SS_TEMP (or TR_TEMP) of cable `cableId`; false when the library has no such cable.
  virtual bool LibraryConductorTemperature(const QString& cableId, bool transient, double& value) = 0;
  // After the window was closed: the only open execution window is
  // maximised; with several, every execution window's side windows are hidden.
  virtual void ArrangeExecutionWindowsAfterClose(execwindow::TExecutionForm& window) = 0;
  // After a new set-up of cables in air: the placement dialog turned to its
  // one-cable page (or its many-cables page), its in-air view and position preset.
  virtual void PrepareInAirPlacement(execwindow::TExecutionForm& window, bool oneCable) = 0;
  // The navigator's dynamic-rating simulation method (999, 1001, 1003, ...).
  virtual int DynamicRatingSimulationMethod() = 0;
};

core::WiredService<InstallationDataNeighbours>& InstallationDataNeighboursService();

enum class SelectionMode { Normal, Cable, Circuit, X, Y, Layout };

class TInstallationDataForm : public QWidget {
  Q_OBJECT

 public:
  explicit TInstallationDataForm(execwindow::TExecutionForm& window);

  // The window of `window`, made on first need.
  static TInstallationDataForm& Of(execwindow::TExecutionForm& window);
  static TInstallationDataForm* Existing(execwindow::TExecutionForm& window);

  void FillCableList(bool rebuild);
  void FillHeatSourceList();
  void UpdateColumnHeadings();
  // The headings over a line's values: positions, or the results when the
  // lines show them; every fill of the list puts them with its lines.
  void ShowValueHeadings(bool results);
  void UpdateButtons();
  void UpdateLegend();
  void UpdateAssignLoadsHeadings();
  void UpdateReferenceControls();
  void ShowInstallationPage();
  void ShowAssignLoadsPage();
  void SelectLayersOfSelectedCables();
  void SelectCablesOfSelectedLayers(bool repaint);
  void ShowWindow();
  void SetLineSelected(int row, bool selected);

  // Handlers; `byUser` false when another window runs them.
  void ListBoxClick();
  void SelectAllButtonClick();
  void CloseButtonClick();
  void FeederIdCableIdToggleButtonClick();
  void CondTempLoadFactorToggleButtonClick();
  void InstallationToggleButtonClick();
  void SetSelectionMode(SelectionMode mode);
  SelectionMode GetSelectionMode() const { return Mode; }
  void PopupMenuOpening();

  // The commands.
  void ReferenceButtonClick();
  void ManualReferenceCctRBClick();
  void AutomaticReferenceCctRBClick();
  // True when the set-up dialog ended with OK.
  bool SetUpButtonClick(bool byUser = true);
  void AddButtonClick(bool byUser = true);
  void EditButtonClick();
  void DeleteButtonClick();
  void DuctbankButtonClick(bool byUser = true);
  void AssignLoadToCableButtonClick();
  void ChangecircuitnumerotationClick();
  void SortInstallationByCircuitAndPhaseClick();
  void SetAsTheBeaconCableClick();
  void RemoveBeaconCableClick();
  void GetSteadyStateTemperatureClick();
  void GetMaxTransientCondTemperatureClick();
  void MoveCircuitUp();
  void MoveCircuitDown();
  // Circuit `lower` and the one after it exchange their rows; false when
  // they do not lie together in ascending order.
  bool SwapCircuitRows(int lower);

  // Editing the selected cables through the placement dialog: the refusals,
  // then the dialog primed with the selection, beside this window.
  void EditSelectedCables(TCableLibraryForm& dialog);
  // True when the dialog closed with OK.
  bool OpenPlacementDialogForEdit(TCableLibraryForm& dialog, bool pipeType, const QString& layout);
  // True when the selection may be edited; the dialog is then primed.
  bool PreparePlacementForEdit(TCableLibraryForm& dialog, const QString& layout);

  bool FeederIdColumn = false;
  bool LoadFactorColumn = false;
  bool RefreshLayoutSymbols = false;
  // The cable lines were last written with the results (not the positions):
  // the headings must say the same.
  bool LinesShowResults = false;
  bool InstallationView = true;
  bool IsHeatSourceListActive() const { return !SelectAllButton->isVisible() && HeatSourceListBox->isVisible(); }

  // Controls.
  QLabel* HeadingLabel1;
  QLabel* HeadingLabel2;
  QLabel* HeadingKest;
  QLabel* ResultsTempLabel;
  QLabel* ResultsAmpacityLabel;
  QLabel* XFeetLabel;
  QLabel* YFeetLabel;
  QLabel* XMeterLabel;
  QLabel* YMeterLabel;
  QLabel* CTLabel1;
  QLabel* CTLabel2;
  QLabel* CTLabel3;
  QLabel* CircuitLabel1;
  QLabel* CircuitLabel2;
  QLabel* HeadingLabel3;
  QListWidget* ListBox;
  QWidget* HeatSourcePanel;
  QLabel* HeatSourceHeadingLabel1;
  QLabel* HeatSubTitleImperialLabel;
  QLabel* HeatSubTitleMeterLabel;
  QLabel* HeatSourceAssignHeadingLabel1;
  QLabel* HeatSourceAssignHeadingLabel2;
  QListWidget* HeatSourceListBox;
  QPushButton* SelectAllButton;
  QToolButton* FeederIdCableIdToggleButton;
  QToolButton* CondTempLoadFactorToggleButton;
  QLabel* VisibleColumnLabel1;
  QLabel* HideColumnLabel1;
  QLabel* VisibleColumnLabel2;
  QLabel* HideColumnLabel2;
  QPushButton* SetUpButton;
  QRadioButton* ManualReferenceCctRB;
  QRadioButton* AutomaticReferenceCctRB;
  QPushButton* ReferenceButton;
  QLabel* BeaconLabel;
  QLabel* FixedCircuitLabel;
  QLabel* ReferenceCircuitLabel;
  QLabel* HottestCableLabel;
  QToolButton* InstallationToggleButton;
  QLabel* InstallationToggleLabel;
  QPushButton* EditButton;
  QPushButton* AddButton;
  QPushButton* DeleteButton;
  QPushButton* DuctbankButton;
  QPushButton* CloseButton;
  QPushButton* AssignLoadToCableButton;
  QMenu* InstallationPopupMenu;
  QAction* Changecircuitnumerotation;
  QAction* SortInstallationByCircuitAndPhase;
  QAction* GetSteadyStateTemperature;
  QAction* GetMaxTransientCondTemperature;
  QAction* SetAsTheBeaconCable;
  QAction* RemoveBeaconCable;
  std::array<QAction*, 6> SelectionModeItems{};  // Normal, Cable, Circuit, X, Y, Layout

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  void ConnectHandlers();
  CableLineContext LineContext() const;
  bool IsResultsMode() const;
  bool IsDuctbankStandard() const;
  QString BaseCaption() const { return QStringLiteral("Installation data"); }
  void SetModeCaption();
  void RedrawSelection();
  void CopySelectionToRecord();
  void RewriteWithPaintSuspended(bool rebuild);
  void ApplyLibraryTemperatures(bool transient);
  void ListBoxKeyDown(QKeyEvent* event);
  void ListEntered();
  void HeatSourceListEntered();
  int FocusedRow() const;

  execwindow::TExecutionForm& Window;
  SelectionMode Mode = SelectionMode::Normal;
  SelectionMode SavedMode = SelectionMode::Normal;
};

}  // namespace velcor::dialogs
