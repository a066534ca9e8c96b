#pragma once
// The window of one open execution, a child of the main window's MDI area.
// It holds the execution's working record (the queries of TExecutionRecord),
// opens the execution at its first paint, keeps the view-mode and lock state
// in its caption, and offers the record helpers of the data dialogs and the
// checks made before a save or a solve. The deck writer and the engine-run
// window read it through their interfaces.

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QElapsedTimer>
#include <QImage>
#include <QPointF>
#include <QPushButton>
#include <array>
#include <QLabel>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QStringList>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "platform/ui/canvas_widget.h"
#include "velcor/core/data/record_locks.h"
#include "velcor/execution/deck_execution_window.h"
#include "velcor/execution/engine_run_owner.h"
#include "velcor/execution/execution_record.h"
#include "velcor/execution/ui/quality_windows_host.h"
#include "velcor/drawing/axis_drawing.h"
#include "velcor/drawing/cable_group_geometry.h"
#include "velcor/drawing/graphic_installation.h"
#include "velcor/drawing/label_string_grid.h"
#include "velcor/execwindow/cable_ordering.h"
#include "velcor/execwindow/execution_window_companions.h"
#include "velcor/execwindow/execution_window_neighbours.h"
#include "velcor/execwindow/ductbank_grid.h"
#include "velcor/execwindow/layer_areas.h"
#include "velcor/execwindow/result_comparison.h"
#include "velcor/execwindow/result_views.h"

class QTreeWidgetItem;

namespace velcor::execution {
class TInstallationData;
}

namespace velcor::tables {
class TDBBaseTable;
}

namespace velcor::execwindow {

class InstallationResultDisplay;
class ExecutionLoadCurves;

// How a window is created: the navigator's arguments, in its order.
struct TExecutionFormArguments {
  QTreeWidgetItem* TreeNode = nullptr;
  QString StudyTitle;
  QString StudyId;
  QString ExecutionDate;
  QString Comments;  // also carries a batch text: "2,QA", "1,preparing report"
  int ExecutionNumber = 0;
  int NewExecutionNumber = 0;
  int ModeOverride = 0;
  int SectionId = 0;
  int ContingencyId = 0;
  int NetworkAnalysisKind = 0;
  bool IsNew = false;
  bool IsCopy = false;
  bool BatchMode = false;
  QStringList ContingencyList;
  QString AnalysisParameters;
};

// 0 save as is, 1 update from the cable library, 2 update to it; one for all windows.
extern int SaveOption;

class TExecutionForm : public QWidget,
                       public execution::TExecutionRecord,
                       public execution::DeckExecutionWindow,
                       public execution::EngineRunResultWindow,
                       public execution::ComparedExecutionWindow {
  Q_OBJECT

 public:
  TExecutionForm(QWidget* owner, const TExecutionFormArguments& arguments);
  ~TExecutionForm() override;

  // Creation and opening.
  void FormCreate();
  void OpenExecution();
  void OpenNetworkExecution();
  void UpdateModeMenus();
  void SetWhatIfMode(bool flag) { WhatIfMode = flag; }
  void SetViewMode(bool view, const QString& user);
  void ShowPrintHeader();
  void HidePrintHeader();
  void SetDefaultGeneralData();
  void SetDefaultAxes();
  void ResetCableDesigns();
  void ResetSpecificData();
  // Closing asks to save; false keeps the window open. A window that
  // closes releases the study lock.
  bool FormClose();
  // Yes (6) saved, No (7) not to be saved, Cancel (2) keep the window open.
  int AskToSaveChanges();
  // The quality-assurance files of the window, deleted when it goes.
  void FormDestroy();

  // Record helpers of the data dialogs.
  void InitDuctPositions(int n);
  void AddLayers(int n);
  void ResetLayers(int n);
  // Removes the marked layers, detaching their cables, and numbers the rest on.
  void DeleteMarkedLayers();
  void PadCableTable(QVariantList& table) const;
  void AddSpecificData(const QStringList& ids, bool setCode, bool fromStoredRows);
  void ResetSpecificDataEntry(const QString& id, const QStringList& ids);
  void AddCableDesign(const QString& id);
  // The cable design window over the execution's cable types.
  void EditCableDesignData(const QString& cableId, int cableOffset);
  void EditCableDesigndataClick();
  int GetEventHour() const { return EventHour; }
  QString GetEventTimeText() const { return EventTimeText; }

  // Checks before save and solve.
  int ValidateExecutionData();
  bool CheckExecutionData(int& codeOut, bool openDialogs);
  bool CheckSpecificData();
  int CheckCableIdentifiers(bool showMessages);
  bool HasNoCables() const;
  bool IsDirectlyBuriedOrBackfill() const;
  bool IsCurrentGivenTransientOption() const;
  bool IsInAirConfigurationAbove52() const;
  bool IsInAirGroupedConfiguration() const;
  bool HasArmourCode3SingleOrTrefoil() const;
  bool HasSingleCableCircuitOfType(const QString& cableId) const;
  bool IsPlainThreePhaseCircuit(int circuit) const;
  bool HasUniformCableValues() const;
  int GetCircuitFormation(const QString& cableId, int& countOut) const;
  bool HasThreeCableCircuitOfType(const QString& cableId) const;
  bool IsCableInStandardDuctbank(const QString& cableId) const;
  bool IsCableInNonStandardDuctbank(const QString& cableId) const;
  bool IsCableInBackfillLayer(const QString& cableId) const;
  bool IsCableLayerNotBackfill(const QString& cableId) const;
  // The heat-source button is down and the source is insulated.
  bool HasInsulatedHeatSource() const;
  bool IsTransientSupported() const;
  // Cables whose drawn outline lies inside the backfill or duct bank.
  int CountCablesInsideEnclosure() const;

  // The backfill (or single duct-bank) box on the last drawing, in pixels;
  // a rectangle touching its edges from inside counts as inside.
  drawing::PixelRect WorldToScreenRect(double left, double top, double right, double bottom) const;
  drawing::PixelRect BackfillPixelRect() const;
  bool IsRectOutsideBackfill(const drawing::PixelRect& rect) const;
  int CountCablesInsideBackfill() const;
  // When the box's centre (x, depth in metres) moves and the user agrees,
  // the cables drawn inside it move by the same offset; true when they did.
  bool MoveCablesWithBackfill(double oldX, double oldDepth, double newX, double newDepth);

  // Installation types 1 duct bank, 2 backfill, 3 directly buried, 4 buried
  // ducts, 5 buried pipes, 6 cables in air, 7 multiple layers: the type
  // buttons and menu items open the general data dialog of a type; on OK the
  // record takes it. In multiple-layer mode types 1 and 2 edit a layer.
  void GroupSpeedButtonClick(QToolButton* sender);
  bool SwitchInstallationType(int type, QToolButton* button, bool quickEdit = false);
  bool EnterMultipleDuctbanksMode();
  bool EnterDuctbankMode();
  bool EnterBackfillMode();
  bool EnterDirectlyBuriedMode();
  bool EnterBuriedDuctsMode();
  bool EnterBuriedPipesMode();
  bool EnterCablesInAirMode();
  // After a change between types: message 1244 and the specific data dialog
  // when the previous type was one of `previousTypes`.
  void PromptSpecificDataRevision(const QList<QAction*>& previousTypes);
  // The record's type as seven flags (multiple, duct bank, ... cables in
  // air), put back on the buttons after a refused switch.
  void SaveSpeedButtonStatus();
  void RestoreSpeedButtonStatus();
  std::array<bool, 7> SpeedButtonStatus{};
  QButtonGroup* InstallationTypeGroup = nullptr;
  QToolButton* TypeButton(int type) const;
  QAction* TypeItem(int type) const;
  // Presses `button` and raises the other type buttons.
  void PressTypeButton(QToolButton* button);
  // The external heat source commands.
  void UpdateHeatSourceCommands();
  bool EditHeatSource();
  void HeatSourceClick();
  void HeatSourceSpeedButtonClick();

  // Loading mode, transient switch and titles.
  void EquallyloadedClick();
  void UnequallyloadedClick();
  void TemperatureClick();
  void CheckSteadyStateMode();
  void TransientAnalysisClick();
  void EditExecutionTitleClick();
  QAction* EditExecutionTitle = nullptr;

  // Storing the execution: the save sequence, the table writers, Save As,
  // the copy to a study and the peak-rating executions.
  void SaveExecutionClick();
  bool SaveExecutionWithOptions();
  bool SaveExecution(bool openDialogs, bool partOfSaveAll, bool noTreeUpdate, bool creationMode);
  // The save took another number than the window showed: the caption and
  // the user learn the number taken.
  void ShowNumberTaken(int numberShown);
  void SaveAsExecutionClick();
  void CopyToStudy(const QString& studyId, int executionNumber);
  bool WriteToStudy(const QString& studyId);
  void CreatePeakRatingExecutions();
  void WriteStudyRow();
  void WriteSensitivityRange();
  void WriteCalcTypeRow();
  void WriteCablesInstallationRows();
  // A network section's CABLES_INST rows written anew; the section's new status flag.
  QString WriteNetworkCablesInstallationRows(const QString& flag, double sectionPrimLoad, double sectionSecLoad);
  // Whether the cable table, or one cable, differs from the one the section was loaded with.
  bool IsCableTableChanged() const;
  bool IsCableChanged(int offset) const;
  // A network section as loaded: its cable table, cable count and stored title.
  QVariantList LoadedCableTable;
  int LoadedCableCount = 0;
  // The section's CABLES_INST rows the cable table cannot hold (circuit 0), each named.
  QStringList UnloadedSectionRows;
  QString StoredSectionTitle;
  void WriteStudyCableRows();
  // A study-cable row's key and specific-data columns, and the design as it is stored beside them.
  void PutStudyCableColumns(tables::TDBBaseTable& t, const QVariantList& specificData, const QString& id);
  static QVariantList StoredStudyDesign(QVariantList design, const QVariantList& specificData);
  void UpdateLibraryCable(int index, const QString& id);
  void WriteTransientRow();
  void WriteLayerRows();
  // All the rows above, in order, as one transaction on Access and on the server.
  void WriteExecutionRows();
  // A save's log line, plain black in the window's log; an empty text is a blank line.
  void AddLogLine(const QString& text) { AddColouredLogLine(text, LogColour::Black, LogPlain); }
  QString AlteredOn;  // the last STUDYHED write
  // A stored network section's change mark (USERID and ALTERED_ON of its
  // STUDYHED row) as the window read it or last wrote it: a save over a
  // change someone else made since (Modify Selected, another program) is
  // refused rather than undoing that change.
  QString LoadedSectionStamp;
  // The mark of the STUDYHED row the study table stands on.
  QString CurrentSectionStamp();
  // The user and time of a change made on the server since the window read
  // the section; empty when there was none.
  QString SectionChangedSinceLoaded();
  // Peak rating, GeneralData item 91's first range: [start, end, step,
  // create flag, title template, count of executions].
  QVariantList PeakRatingRange() const;
  void SetPeakRatingRange(const QVariantList& range);
  // The temperatures of one peak-rating series; the start alone for a range that would not end.
  static QList<float> PeakRatingTemperatures(float start, float end, float step);

  // ---- Opening a stored network section from the server tables ----
  // (network_section_opening.cpp, network_section_cables.cpp,
  // network_section_designs.cpp, network_section_transient.cpp)
  void OpenNetworkSection();
  void LoadSectionCalculationMode();
  void LoadSensitivityRange();
  void LoadSectionGeneralData();
  void LoadSectionCableTable();
  // The section's CABLES_INST rows with the currents of the window's contingency.
  void LoadServerCableTable();
  void LoadSectionCableDesigns();
  void LoadSectionTransientData();
  void PrepareSectionTransientLoads();
  void LoadPreEventCurrents();
  void LoadPostEventCurrents();
  // No CABLES_INST rows: an empty cable table and a note for the next paint.
  void MarkSectionWithoutCables();
  // The network's default row as the opening read it, its network factors filled in.
  QVariantList SectionNetworkDefaults;
  int SectionInstallationType = 0;  // INSTTYPE of the section's row
  bool DuctPositionsLoaded = false;
  bool BaseCaseOpened = false;
  // The dynamic-rating event columns, one entry per cable row.
  QStringList PreEventMarks;
  QStringList PostEventCurrents;
  QStringList EventShapeFactors;
  QStringList PreEventCurrentTexts;
  QStringList PostEventCurrentTexts;
  QStringList EventLoadRatios;
  QStringList EventScaledLoads;
  QStringList EventPnfFactors;
  // ---- end of network section block ----

  // ---- Drawing area, view window, paint cycle, modified state ----
  // The drawing area in pixels of DrawingArea (the window's client area),
  // laid out by every paint; y grows downwards.
  int DrawLeft = 0;
  int DrawTop = 0;
  int DrawWidth = 0;
  int DrawHeight = 0;
  int DrawBottom = 0;
  int DrawRight = 0;
  int SurfaceRow = 0;      // the ground line of the own drawing
  int SymmetryColumn = 0;  // pixel column of world x = 0, kept by WorldToScreenX
  int GetRibbonHeight() const;
  int GetDrawLeft() const { return DrawLeft; }
  int GetDrawWidth() const { return DrawWidth; }
  int GetDrawTop() const { return DrawTop; }
  int GetDrawBottom() const { return DrawTop + DrawHeight; }
  // Lays out the drawing area; false when it is under 50 px high.
  bool LayOutDrawingArea();
  // The outer width of the window: that of its MDI frame when it has one.
  int OuterWidth() const;

  // Transforms between pixels and world coordinates (display units).
  double ScreenToWorldX(int px) const;
  double ScreenToWorldY(int py) const;
  int WorldToScreenX(double x);
  int WorldToScreenY(double y) const;
  drawing::ViewTransform ViewWindow() const;
  void Rescale();
  void ComputeWorldExtents(double& xmin, double& xmax, double& ymin, double& ymax);
  void SetRescaleDepth(double depth) { ExtraRescaleDepth = depth; }
  double GetRescaleDepth() const { return ExtraRescaleDepth; }
  double ExtraRescaleDepth = -999;

  // The paint cycle.
  void FormPaint();
  void FormActivate();
  void FormShow() {}
  void DisablePaint() { PaintEnabled = false; }
  void EnablePaint() { PaintEnabled = true; }
  bool IsPaintEnabled() const { return PaintEnabled; }
  void RequestRescale() { RescaleRequested = true; }
  void ClearRescaleRequest() { RescaleRequested = false; }
  void RequestDuctReassignment();
  void SelectLayerForPlacement(int firstNewCable, bool emptyDucts);
  void ClearLayerPlacement();
  // The specific data command; with a sender the cable ids are checked first.
  void SpecificSpeedButtonClick(QObject* sender = nullptr);
  // The transient data command: the data validated, then the transient data
  // dialog or the window that completes what is missing.
  void TransientSpeedButtonClick();
  void EditTransientData();
  // After a failed data check: the installation data window, on the view
  // that completes what the check's code names.
  void CompleteDataInInstallationWindow(int code);
  // After a failed data check: the window in which the user repairs what the code names.
  void OpenRepairWindow(int code);
  // The sensitivity data command and the Options > Preferences dialogs
  // (execution_form_preferences.cpp).
  void SensitivitySpeedButtonClick();
  bool EditPercentageOfDuctFill();
  void SimulationReportControlSteadyStateAnalysisClick();
  void SimulationReportControlTransientAnalysisClick();
  // The menu tree and its enabling rules, run as each top-level menu opens
  // (execution_form_menus.cpp).
  void File1Click();
  void Edit1Click();
  void View1Click();
  void Options1Click();
  // The window is busy while permuting, minimised or placing a backfill.
  bool IsBusy() const;
  bool IsAnyTypeChosen() const;
  void NewStudyClick();
  void OpenClick();
  void FilePrintClick();
  void FilePrintSetupClick();
  void FileCloseAllClick();
  void Exit1Click();
  void ViewExecutionNumberClick();
  void AxisItemClick();
  void ViewUndergroundeffectClick();
  void XCentreItemClick();
  void ViewCableMonitorClick();
  void ViewDimensionsItemClick();
  void ViewLabelGridItemClick();
  // Label choice; `fromMenu` false when another command flips the item alone.
  void ViewNoLabelsMenuItemClick(bool fromMenu = true);
  void ViewAllLabelMenuItemClick(bool fromMenu = true);
  void ViewOnlyLabelsMenuItemClick(bool fromMenu = true);
  // Settings of the whole program (execution_form_settings_commands.cpp).
  void UnitsClick();
  void UnitsMetricClick();
  void UnitsImperialClick();
  void FrequencyClick();
  bool EditGlobalShortCircuitTime();
  QMenu* File1 = nullptr;
  QMenu* Edit1 = nullptr;
  QMenu* View1 = nullptr;
  QMenu* Options1 = nullptr;
  QAction* NewStudy = nullptr;
  QAction* Open = nullptr;
  QAction* SaveExecutionItem = nullptr;
  QAction* SaveAsExecution = nullptr;
  QAction* SaveAllExecution = nullptr;
  QAction* FileCloseExec = nullptr;
  QAction* FileCloseAll = nullptr;
  QAction* FilePrint = nullptr;
  QAction* FilePrintSetup = nullptr;
  QAction* Exit1 = nullptr;
  QAction* EditUndelete = nullptr;
  QAction* EditUndeleteLayers = nullptr;
  QAction* EditDelete = nullptr;
  QAction* EditDeleteLayers = nullptr;
  QAction* EditSolutionOption = nullptr;
  QAction* EditGeneralData = nullptr;
  QAction* DuctbankOptimizer = nullptr;
  QAction* ViewNoLabelsMenuItem = nullptr;
  QAction* ViewAllLabelMenuItem = nullptr;
  QAction* ViewOnlyLabelsMenuItem = nullptr;
  QAction* ViewSpeedbar = nullptr;
  QAction* ViewToolbar = nullptr;
  QAction* ViewExecutionNumber = nullptr;
  QAction* ViewSteadyStateReport = nullptr;
  QAction* ViewTransientreport = nullptr;
  QAction* Preferences = nullptr;
  QAction* InstallationdataonLeft = nullptr;
  QAction* InstallationdataonRight = nullptr;
  QAction* Units = nullptr;
  QAction* UnitsMetric = nullptr;
  QAction* UnitsImperial = nullptr;
  QAction* Frequency = nullptr;
  QAction* ShortCircuitTimeMenuItem = nullptr;
  QAction* SimulationReportControl = nullptr;
  // The data buttons of the ribbon, the speed bar and the floating tool bar,
  // and pulling the ribbon off into the tool bar (execution_form_toolbar.cpp).
  void MultipleInstallationSpeedButtonClick();
  void InstallationSpeedButtonClick();
  void ViewSpeedbarClick();
  void ViewToolbarClick();
  void RibbonPanelClick();
  void RibbonPanelMouseDown(int x);
  void RibbonPanelMouseMove(int x, int y);
  void RibbonPanelMouseUp();
  void MoveToolbarWindow(int x, int y);
  bool IsRibbonDragging() const { return RibbonDragging; }
  QFrame* LeftBevel = nullptr;
  QFrame* RightBevel = nullptr;
  QToolButton* MultipleInstallationSpeedButton = nullptr;
  QToolButton* InstallationSpeedButton = nullptr;
  QToolButton* CableDesignSpeedButton = nullptr;
  // The installation data or layer window at the chosen edge of the main
  // window's client area, this window fitted beside it
  // (execution_form_companion_placement.cpp).
  void PlaceSideWindow(QWidget& side, CompanionWindow which);
  // The report window below this window when the installation data window
  // is shown, else beside it over the right half of the client area.
  void PlaceReportWindow(QWidget& report);
  void InstallationdataonLeftClick();
  void InstallationdataonRightClick();
  QAction* Percentageofductfill;
  QAction* SimulationReportControlSteadyStateAnalysis;
  QAction* SimulationReportControlTransientAnalysis;
  // Every circuit of ducts in trefoil placed again around its centre.
  void PlaceAllTrefoilPhases();
  QAction* EditSpecificInstallationdata;
  QToolButton* SpecificSpeedButton;
  bool PaintEnabled = true;
  bool DuctReassignmentRequested = false;
  bool NewCablePlacement = false;
  int FirstNewCable = 0;
  bool PendingMissingDataWarning = false;
  bool BatchSolveRequested = false;
  bool SteadyStateCheckRequested = false;  // the loading mode's correction after the opening paint
  std::array<drawing::PixelRect, 5> HitRects{};
  drawing::LabelStringGrid LabelStringGrid;
  // The installation painter; none with backend kind 2.
  std::unique_ptr<drawing::TGraphicInstallation> Painter;
  std::unique_ptr<InstallationResultDisplay> PainterResults;  // ResultDisplay when the window has a painter
  // Companion windows hidden by a maximise or minimise, shown again after it.
  QList<CompanionWindow> HiddenByResize;

  // Modified state and results.
  void SetModified();
  void EnableResetAfterChange();
  bool IsModified() const { return Modified; }
  // A window in view mode has nothing that a save would store.
  bool HasChangesToSave() const { return Modified && !ViewMode; }
  // A window in view mode stores nothing: the first change made in it says so, once.
  void TellChangeNotStored();
  bool ChangeNotStoredTold = false;
  void ClearResults();
  // What a label command does: modified, results kept.
  void SetModifiedKeepingResults();
  QVariantList RunResults;

  // Bottom panel.
  QWidget* BottomPanel;
  QPushButton* ApplyButton;
  QPushButton* ResetButton;
  QPushButton* CloseButton;
  QToolButton* StatusSpeedButton;
  QAction* AxisItem;
  QAction* ViewLabelGridItem;
  QAction* EditSensitivitydata;
  QToolButton* SensitivitySpeedButton;
  void AnchorBottomButtons();
  void CreatePainter();
  bool IsOwnDrawingActive();
  void OpenAtFirstPaint();
  void PaintWithPainter();
  bool HasInstallationTypeChosen() const;
  void UpdateButtonsAfterPaint();
  void TakeAfterPaintRequests();
  void ShowCompanionsHiddenByResize();
  bool IsMaximisedOrMinimised() const;
  // ---- end of drawing area block ----

  // ---- Layer rectangles and free areas (texts "top,left,bottom,right") ----
  LayerAreaFrame LayerFrame() const;
  void ListOtherLayerRects(QStringList& list, int leaveOut) const;
  void ListOtherLayerRectsSorted(QStringList& list, int leaveOut) const;
  bool IsRectFree(const QStringList& list, double left, double top, double right, double bottom) const;
  // Rebuilds FreeAreas around all named layers; the number of areas.
  int FindFreeAreas();
  void AddFreeArea(int left, int top, int right, int bottom, int element, int layer);
  QVariantList FreeAreas;

  // ---- Duct-bank box and its fitting to the duct grid (display units) ----
  DuctbankBox ComputeDuctbankBox(int columns, int rows, double distX, double distY, double leftEdge,
                                 double rightEdge, double topEdge, double bottomEdge, double cx, double cy) const;
  // Fits the grid to its ducts and shows the result in the visible designer or selector.
  void FitDuctbankToDucts(int rows, int columns, double radius, double cx, double& distX, double& distY,
                          double& leftEdge, double& rightEdge, double& topEdge, double& bottomEdge, double& cy,
                          double& width, double& height);

  // ---- Own installation drawing (optimiser mode, placement selectors) ----
  void DrawInstallation();
  void DrawGroundSurface();
  // The axes of the own drawing; the y axis keeps the depth at the drawing bottom.
  void DrawXAxis();
  void DrawYAxis();
  drawing::AxisFrame AxisFrameOfOwnDrawing();
  void DrawUndergroundEffect();
  // layerIndex: the layer in CurrentLayer, -1 for the single duct bank or backfill.
  void DrawDuctbank(int layerIndex);
  void DrawDucts(int rows, int columns, double left, double top, double leftEdge, double topEdge, double distX,
                 double distY, double outerRadius, double boreRadius);
  void DrawDuctCentreMark(const QPoint& point);
  void DrawBackfill(int layerIndex);
  void DrawFreeBackfillAreas();
  void ClearFreeBackfillSelection(bool repaint);
  int SelectFreeBackfillArea(int index, bool invalidate);
  // orientation 0 horizontal (value with its unit), 1 vertical.
  void DrawDimension(int from, int to, int orientation, double value, int line);
  void DrawStatusText(bool blank);
  // The painter's answer with the current layer, else the record's.
  QAction* XCentreItem;
  QAction* ViewUndergroundeffect;
  QImage GroundBitmap;

  // ---- Own cable drawing (execution_form_cables.cpp, execution_form_cable_bodies.cpp) ----
  // Draws the cables (permute mode: their texts and the free ducts), places
  // new cables and moves cables onto their ducts, and stores the drawn
  // rectangles in the record.
  void DrawCables();
  void DrawHeatSource();
  // Sizes are display units (ZoomedCableDiameter), positions world display units.
  drawing::PixelRect GetCircleRect(double diameter, double x, double y);
  drawing::PixelRect DrawFilledCircle(const QColor& colour, platform::ui::BrushStyle style, double diameter, double x,
                                      double y);
  // What a body drawing needs of its cable; blue conductors mark a selected reference cable.
  struct OwnCableBody {
    QString id;
    QString layout;
    bool blueConductors = false;
  };
  bool NeedsDuctAroundCables();
  drawing::PixelRect DrawSingleCable(const OwnCableBody& body, double bundle, double x, double y);
  drawing::PixelRect DrawCableGroup(const OwnCableBody& body, double x, double y);
  void DrawThreeSingleCoreCables(const OwnCableBody& body, double d, const drawing::CableGroupPositions& at);
  void DrawThreeCoreCable(const OwnCableBody& body, double d, double bundle, double x, double y);
  void DrawThreeCoreCableTrefoil(const OwnCableBody& body, double d, double bundle, double x, double y);
  void DrawSectorShapedCable(const OwnCableBody& body, double bundle, double x, double y);
  void DrawSectorShapedCableTrefoil(const OwnCableBody& body, double bundle, double x, double y);
  void DrawDuctAroundCables(const QString& cableId, const QString& layout, double diameter, double bottomY, double x);
  void DrawRiserPoleCaption(double cableDiameter);
  // Each cable takes the position its drawn rectangle holds after a permute swap.
  void CopySwappedPositions();
  QImage CableSnapshot;  // the permute view as drawn, for the drag feedback

  // ---- Cables: table order, drawing and marks, zoom, clipboard, selection ----
  // Sorts the cable table by circuit and phase, hands it to the painter and
  // marks it sorted.
  void SortCablesByCircuit();
  // Circuits of the sorted table numbered 1, 2, 3 ...; no repaint.
  void RenumberCircuits();
  // The cables by depth then x, as record offsets; changes nothing.
  CablePositionOrder SortCablesByPosition() const;

  // Zoom: ZoomTag 1 draws cables at true scale, 2, 3, 4, 5 or 10 enlarges them.
  void ZoomSpeedButtonClick(QObject* sender);
  void PopupZoomOutClick();
  void PopupZoomByClick(int factor);
  double ZoomedCableDiameter(double metres);
  int ZoomTag = 1;
  QToolButton* ZoomSpeedButton;
  QMenu* DrawingPopup;
  QAction* PopupZoomOut;
  QList<QAction*> PopupZoomBy;  // x 2, x 3, x 4, x 5, x 10
  // Clipboard: the strip between ribbon and bottom panel, as drawn.
  QImage DrawingStrip();
  void EditCopytoclipboardClick();
  QAction* EditCopytoclipboard;
  QAction* EditSelectAll;
  QAction* EditSelectAllLayers;
  // Selection marks of cables (row n), labels and layers.
  int SelectCable(int row);
  int DeselectCable(int row);
  void SelectAllCables();
  void DeselectAllCables(bool redraw);
  int SelectLabel(int row);
  int DeselectLabel(int row);
  void DeselectAllLabels(bool redraw);
  int SelectLayer(int index, bool invalidate);
  int DeselectLayer(int index, bool invalidate);
  void SelectAllLayers();
  void DeselectAllLayers(bool repaint);
  // Every other layer deselected, this one selected and the drawing repainted.
  void SelectOnlyLayer(int index);
  double SelectedPhaseSpacing() const;
  void CreateZoomAndSelectionControls();
  // The painter draws the cables from the record and hands it back.
  void RedrawCablesThroughPainter();
  // The report window's legend follows the cables the drawing shows selected.
  void ReportFollowsCables();
  // Label services: the wheel's connection port over a label and the grid cells.
  float GetHottestTemperature() const { return HottestTemperature; }
  // Steps WheelPort over a label (up: 1 to 8, down: 8 to 1) and gives a
  // selected label that port; the wheel never scrolls the window.
  void FormMouseWheel(int wheelDelta, bool& handled);
  int WheelPort = 0;
  int LabelUnderPointer = 0;  // cable number 1..45 of the label under the pointer, 0 none
  bool FindLabelGridCell(const QPoint& at, QString& cell) const;
  bool SnapLabelToGridCell(QVariantList& label, const QPoint& at) const;
  // ---- end of cables block ----

  // ---- Hover feedback: coordinates, hints and tips painted on the canvas ----
  // A tip's rectangle (right edge 0: none shown) and the pixels it covers.
  struct TipArea {
    drawing::PixelRect rect{};
    QImage background;
    bool Shown() const { return rect.right != 0; }
  };
  void ShowHoverFeedback(int x, int y);
  void ShowPointerCoordinates(int x, int y);
  // True when a cable lies under the pointer; with the cable monitor on its tip is drawn.
  bool ShowCableTip(int x, int y);
  bool ShowLayerTip(const QVariantList& layer, const drawing::PixelRect& box);
  void ShowHeatSourceTip();
  void RemoveTip(TipArea& tip);
  void ShowHint(const QString& text);
  // The first named layer whose box holds the point, -1 when none.
  int LayerAtPoint(int x, int y);
  QAction* ViewCableMonitor;
  TipArea CableTip;  // also the heat-source tip
  TipArea LayerTip;
  bool HeatSourceTipShown = false;
  int TippedLayer = -1;
  int HoveredLabel = 0;
  int AnnouncedLabel = 0;
  int HoveredCable = 0;
  // ---- end of hover feedback ----

  // ---- Dragging result labels ----
  // False when the move ends there (outside the drawing, label not selected).
  bool DragPressedLabel(int x, int y);
  void DropPressedLabel(int x, int y);
  // Where a label is drawn, in pixels: its drawn place, else its own.
  QPoint LabelPixelPosition(const QVariantList& label);
  // Free, or pinned to the drawing's edge its box passes.
  void PlaceLabel(QVariantList& label, int px, int py, bool threePhase);
  void FocusRect(const drawing::PixelRect& r);
  void OutlineGridCell(const QString& cell, const QColor& colour);
  bool LabelMoved = false;
  drawing::PixelRect DragRect{};
  QPoint GroupOffset{-1, -1};
  QString HighlightedCell;
  // ---- end of label drag ----

  // ---- Mouse editing: selection and editors by click ----
  // A press's button and keys as one exact set.
  enum class PressKeys { None, Left, LeftCtrl, LeftShift, LeftAlt, Other };
  static PressKeys ClassifyPress(Qt::MouseButtons buttons, Qt::KeyboardModifiers keys);
  void FormMouseDown(Qt::MouseButtons buttons, Qt::KeyboardModifiers keys, int x, int y);
  void FormClick();
  void FormDblClick();
  void FormMouseUp(int x, int y);
  void FormMouseMove(int x, int y);
  // Label and cable (1-based) under a pixel, 0 when none.
  int LabelAtPoint(int x, int y, bool deselectOthers, PressKeys shift);
  int CableAtPoint(int x, int y, bool deselectOthers, PressKeys shift);
  bool IsPointOnLabel(int x, int y, int labelNumber) const;
  bool IsPointOnCable(int x, int y, int cableOffset) const;
  // The offset of the first cable with this id, -1 when none.
  int FindCableById(const QString& id) const;
  // The pixel box of a layer; `widen` applies a backfill's alignment.
  drawing::PixelRect LayerPixelRect(const QVariantList& layer, bool widen);
  drawing::PixelRect ExecutionDuctbankPixelRect();
  void BeaconCableButtonClick();
  void ResetButtonClick();
  void ResetToOriginalData();
  // Beacon cable: at most one, none in a standard duct bank.
  void ClearBeaconCables(bool refreshList);
  void SetBeaconCable(int cableNumber);
  int FindBeaconCable() const;
  int PointerX = -1;
  int PointerY = -1;
  PressKeys PressShift = PressKeys::None;
  int CableUnderPointer = 0;
  int PressedLabel = 0;
  int CurrentCable = 0;
  // The general data dialog's field for the next type command (0: its own).
  int ClickFocusField = 0;
  QPushButton* BeaconCableButton;
  QPushButton* PermuteCablesButton;
  void CreateMouseEditingControls();
  // The drawing's mouse events; true when the event was taken.
  bool HandleDrawingMouseEvent(QEvent* event);
  bool IsDrawnPixel(int x, int y) const;
  bool IsAnyInstallationTypeDown() const;
  // The click tests, in their order; true when one applied.
  bool ClickOnHeatSource(int x, int y);
  bool ClickOnLayer(int x, int y);
  bool ClickOnDuctbankOrBackfill(int x, int y);
  bool ClickOnDuctDimensions(int x, int y);
  bool ClickOnStatusText(int x, int y);
  void EditLabelUnderPointer();
  bool HasNoBeaconCables() const;
  // Every Variant array of the execution held by the window.
  void ClearExecutionArrays();
  // The main window's New Study, Open Navigator and study box: locked while
  // a window permutes, given back when it leaves that mode or closes.
  static void EnableMainWindowStudyControls(bool enable);
  // The quality-assurance files a closing window leaves no use for.
  void RemoveQaRunFiles();
  // ---- end of mouse editing ----

  // ---- Permute mode: moving cables between cables, ducts and layers ----
  void EditCablesPositionClick();
  void EnterPermuteMode();
  void LeavePermuteMode();
  bool IsPermuteMode() const { return PermuteMode; }
  int PermuteCableAtPoint(int x, int y);
  void PermuteMouseDown(PressKeys shift, int x, int y);
  void PermuteMouseMove(int x, int y);
  void PermuteMouseUp(int x, int y);
  // k > 0 cable k; -(d + 1) duct d; 0 nothing (the drop layer may be set).
  int FindDropTarget(int x, int y);
  void SwapCablePositions(int carriedOffset, int targetOffset);
  void MoveCableToDuct(int cableOffset, int duct);
  void MoveCableIntoLayer(int cableOffset, int layerIndex);
  double GetCableDepthInDuct(const QVariantList& table, int cableOffset);
  void PlaceTrefoilPhases(int cableOffset, QVariantList& table);
  void SetDropLayer(int layerIndex) { DropLayer = layerIndex; }
  int GetDropLayer() const { return DropLayer; }
  // The optimiser's position lists (configuration mode).
  bool IsDuctFixedForAnotherCable(int duct);
  void RemoveDuctFromAllowedLists(int duct);
  void RemoveTaggedDuctFromSelected();
  void ClearPermuteUndo();
  bool IsOptimizerMode() const;
  double CableBundleDiameter(const QVariantList& table, int offset) const;
  // A cable (for ducts in trefoil its centre, the phases placed again) put at a spot.
  void PutCableAt(QVariantList& table, int offset, double x, double depth);
  // The pixels under the drag feedback.
  QImage DragBackground;
  // A layer's ducts made the current ones (and the painter's layer).
  void MakeLayerDuctsCurrent(int layerIndex);
  void StoreDuctsInLayer(int layerIndex);
  bool PermuteMode = false;
  int CarriedCable = 0;
  int SavedCurrentCable = 0;
  bool OptimizerConfiguring = false;
  int FeedbackX = -1;
  int FeedbackY = -1;
  int DropLayer = -1;
  QVariantList UndoCableTable;
  QVariantList UndoLayerTable;
  QVariantList UndoDuctPositions;
  QStringList LayerKeysBefore;
  QStringList LayerKeysAfter;
  // The next optimiser run takes its reference cable from the first cable.
  bool FreshOptimizerReference = true;
  QAction* EditCablesPosition = nullptr;
  // ---- end of permute mode ----

  // ---- Deleting and undeleting cables (whole circuits), the trefoil group ----
  void ConnectDeleteCommands();
  void EditDeleteClick();
  void EditDeleteLayersClick();
  // False when the user declined the circuit expansion.
  bool DeleteSelectedCables(int messageId);
  // Selects the rest of every circuit with a selected cable; savedSelection
  // gets "1" or "0" per row as it was. False on the user's No (selection put back).
  bool ExpandSelectionToCircuits(int messageId, QStringList& savedSelection);
  // The selected rows moved to the top of a 45-row table, without results.
  QVariantList CollectSelectedCables(const QVariantList& cableTable) const;
  void EditUndeleteClick();
  void EnableUndelete() { UndeleteAvailable = true; }
  void ClearUndelete() { UndeleteAvailable = false; }
  // The three cables of the first selected cable in ducts in trefoil.
  bool SelectDuctTrefoilGroup();
  // The painter's full paint when there is one, else the cables redrawn.
  void RepaintInstallation();
  bool UndeleteAvailable = false;
  QVariantList DeletedCables;
  QStringList KeptCircuitNumbers;
  QVariantList DeletedLayers;
  // ---- end of delete block ----

  // ---- Duct-bank optimiser: the run, its placements and their browsing ----
  void CreateOptimizerControls();
  void DuctbankOptimizerSpeedButtonClick();
  // The type dialog alone (menu) or before a run; false on Cancel.
  bool DuctbankOptimizerClick();
  void DuctbankOptimizerButtonClick();
  // The optimiser row of the bottom panel, shown in optimiser mode.
  void ShowOptimizerRow(bool show);
  // "row,column" of every duct, rows outer: a key's place is its duct's index.
  void BuildDuctKeys();
  void ShowOptimizerConfiguration();
  void DuctbankPreviousButtonClick();
  void DuctbankNextButtonClick();
  void DuctbankAmpacityCBChange();
  // The constraints window beside the drawing, and the buttons it gives back on closing.
  void DuctbankOptimizeCablesPositionButtonClick();
  void EndOptimizerConfiguration();
  // A result line's ampacity as the list shows it.
  static QString OptimizerAmpacityText(const QString& line);
  // On Apply: the split cable types get their designs and specific data, then
  // each type takes the bonding option of the shown line.
  void CreateSplitCableTypes();
  void ApplyOptimizerBondingOptions();
  bool NeedsCableTypePerCircuit(const QString& cableId) const;
  QStringList DuctKeys;
  QStringList OptimizerResultLines;
  int CurrentOptimizerResult = 0;
  std::optional<int> OptimizerExitCode;  // of the last optimiser run, when known
  // Why the last optimiser run failed, from its exit status and its message
  // log; empty after a good run.
  QString OptimizerFailureText() const;
  // A good run's notes beside its list (configurations it left out, and why); empty without any.
  QString OptimizerNoteText() const;
  // Why the steady-state engine of the last optimiser run stopped; empty when it did not.
  QString EngineStopText() const;
  QStringList CableTypeRenames;
  QString EqualLoadCableId;
  // The duct bank as the optimiser sees it: its grid, duct centres and duct sizes.
  struct OptimizerBank {
    QString id;
    int rows = 0;
    int columns = 0;
    QList<QPointF> centres;
    double inside = 0.0;
    double outside = 0.0;
    bool SameGrid(const OptimizerBank& other) const { return rows == other.rows && columns == other.columns; }
    bool SameBank(const OptimizerBank& other) const;
  };
  OptimizerBank CurrentOptimizerBank() const;
  // The bank the listed placements were rated on, and the one the cables'
  // allowed ducts were last seen on (their duct numbers are its places).
  std::optional<OptimizerBank> OptimizerResultsBank;
  std::optional<OptimizerBank> OptimizerListsBank;
  // Placements rated on another bank, and allowed ducts picked on another grid
  // (or naming ducts past this bank's), cleared, the person told so.
  void ForgetOptimizerWorkOfAnotherBank();
  // The list of placements gone, browsing and Apply with it.
  void ClearOptimizerResults();
  // Every cable may take any duct; true when some list was cleared.
  bool ClearAllowedDucts();
  QPushButton* DuctbankOptimizerButton = nullptr;
  QPushButton* DuctbankOptimizeCablesPositionButton = nullptr;
  QPushButton* DuctbankPreviousButton = nullptr;
  QPushButton* DuctbankNextButton = nullptr;
  QComboBox* DuctbankAmpacityCB = nullptr;
  // While the optimiser runs, in the list's place: that it runs and for how long.
  QLabel* DuctbankOptimizerProgressLabel = nullptr;
  QTimer* OptimizerProgressTimer = nullptr;
  QElapsedTimer OptimizerRunClock;
  void ShowOptimizerProgress();
  bool InstallationDataHiddenForConfiguration = false;
  // ---- end of optimiser block ----

  // ---- Apply and Cancel of permute mode, the pop-up menu and its label commands ----
  void ApplyButtonClick();
  // Cancel in permute mode, close otherwise.
  void CloseButtonClick();
  void PopupMenuPopup();
  void PopupInstallationdataClick();
  void PopupSpecificInstallationdataClick();
  void PopupAssignLoadToCableClick();
  // Mode 0 left, 1 right, 2 top, 3 bottom: the selected labels take the
  // place and alignment of the label under the pointer.
  void AlignSelectedLabels(int mode);
  void LabelResetToDefaultPosMenuItemClick();
  // Every label unplaced, to be placed again by the next drawing with results.
  void SendLabelsToDefaultPlaces();
  // The label of the cable at `offset` of `table` placed by the rules at its next drawing.
  static void SendLabelToDefaultPlace(QVariantList& table, int offset);
  void CreatePopupCommands();
  bool PositionWindowShown() const;
  QAction* PopupAssignLoadToCable;
  QAction* PopupInstallationdata;
  QAction* PopupSpecificInstallationdata;
  QMenu* PopupLabels;
  QList<QAction*> PopupAlignments;  // left, right, top, bottom
  QAction* LabelResetToDefaultPosMenuItem;
  // ---- end of pop-up block ----

  // ExecutionWindowState.
  bool IsMultipleDuctbankButtonDown() const override { return MultipleDuctbanksSpeedButton->isChecked(); }
  bool IsDuctbankButtonDown() const override { return DuctbankSpeedButton->isChecked(); }
  bool IsCablesInAirButtonDown() const override { return CabInAirSpeedButton->isChecked(); }
  bool IsBuriedDuctsButtonDown() const override { return BuriedDuctsSpeedButton->isChecked(); }
  bool HasInstallationDrawing() const override { return Painter != nullptr; }
  bool DrawingHasDuctbank() const override;
  bool IsCablesInAirWindowCreated() const override { return false; }
  bool CablesInAirWindowAcceptsInput() const override { return true; }
  bool HasMultipleCablesPerPhase() const override;
  int AnalysisKind() const override { return NetworkAnalysisKind; }
  int ContingencyNumber() const override { return ContingencyId; }
  QVariantList ReadTransientResults(int option) const override;
  void RefreshCableListAfterUnitChange() override;
  void RefreshLayerListAfterUnitChange() override;
  void ClearBackfillSelectorAreas() override;
  void FormResize() override;

  // DeckExecutionWindow.
  execution::TExecutionRecord& Record() override { return *this; }
  bool IsBackfillButtonDown() const override { return BackfillSpeedButton->isChecked(); }
  bool IsDirectlyBuriedButtonDown() const override { return DirectlyBuriedSpeedButton->isChecked(); }
  bool IsUnequallyLoadedChecked() const override { return Unequallyloaded->isChecked(); }
  QString DeckStudyId() const override { return StudyId; }
  int StoredExecutionNumber() const override { return ExecutionNumber; }
  int DeckExecutionNumber() const override { return ExecutionNumber; }
  QString GetExecutionTitle() const override;
  // The study tree's connect command carries its connecting value.
  bool IsConnectedToHistoricalLoad() const override;
  QStringList& PositionOffsets() override { return PositionOffsetList; }
  QStringList& PositionXs() override { return PositionXList; }
  QStringList& PositionYs() override { return PositionYList; }
  QStringList& TransientReferenceCables() override { return TransRefCableList; }
  int GetCableInstallationCode(const QString& id) const override;
  int SplitCircuitDesigns(const QString& id) override;
  bool HasArmouredSingleCoreCable() const override { return HasArmourCode3SingleOrTrefoil(); }
  bool IsHeatSourceOutsideBackfill() const override;
  void SetReferenceCircuit(int cable) override;

  // EngineRunResultWindow.
  void ReadCalculationResults(int deckStatus) override;
  void SetOptimizerExitCode(std::optional<int> exitCode) override { OptimizerExitCode = exitCode; }
  void ReadOptimizerResults(int deckStatus) override;
  void EnableOptimizerButtons() override;
  void RedrawCables() override { DrawingArea->Invalidate(); }

  // Solving: the Solver button, its checks and the engine run.
  enum class LogColour { Blue, Green, Red, Black };
  enum LogStyle { LogPlain = 0, LogBold = 1, LogItalic = 2, LogUnderline = 4 };
  struct CalculationLogLine {
    QString text;
    LogColour colour;
    int style;
  };
  void ResultSpeedButtonClick(QObject* sender);
  // True when a design was refused (its oversheath code is no longer supported).
  bool CheckOversheathDesigns();
  void SolveExecution(bool interactive);
  // The program folder's study-cable table of the finite-element library,
  // rewritten from the shipped empty template with this execution's designs.
  void WriteFiniteElementStudyCables();
  int CorrectCablesTouching(const QString& layoutLetter, const QString& cableId, int storedValue);
  void LoadExecutionLoadCurves();
  // Adds or replaces the curve of one load (a chooser assigned it).
  void AddLoadCurve(const QString& loadId);
  // Runs `work` over the load curves of this execution and its library.
  void WithLoadCurves(const std::function<void(ExecutionLoadCurves&)>& work);
  // Every cable at 200.0 in temperature mode (a connected execution).
  void SwitchToTemperatureMode();
  // One solve of the window; a run that cannot be prepared says why. False
  // when it could not be prepared.
  bool RunSolve(bool interactive);
  // A log line goes to the error report window and to the window's own log.
  void AddColouredLogLine(const QString& text, LogColour colour, int style);
  QList<CalculationLogLine> CalculationLog;  // the window's own log of its last save or solve
  void CopyCalculationLogToErrorReport();
  void SB_InfoCalculationClick();
  // The error report's "All Executions" button follows the Solver buttons.
  void UpdateAllExecutionsButton();

  // ComparedExecutionWindow: the quality-assurance comparison of its results.
  QString ComparisonFilePrefix() const override { return QaResultBase; }
  int WriteDifferenceReport(const QString& report, const QString& currentFile, const QString& earlierFile,
                            bool append) override;
  // The lines the last comparison wrote for this execution, from "Study:" on.
  QStringList QaDifferenceLines() const { return QaComparison.DifferenceLines; }
  // Opens the execution at once when no paint has opened it yet: a caller that
  // reads the opened window (its result base, its title) right after creating it.
  // Enters the window in the main window's list of open execution windows.
  void ListAmongOpenWindows();
  void OpenIfNotYetOpened() {
    if (NotYetOpened) OpenAtFirstPaint();
  }
  // A window that is never shown (a report's or a quality check's run) is
  // drawn once off the screen: a duct bank's drawing places its ducts, and so
  // its cables, where the shown window and the server's solver place them.
  // What the paint would show or start afterwards stays pending.
  void DrawOnceUnseen();
  int SteadyStateDifferences() const override { return SteadyStateDifferenceCount; }
  int TransientDifferences() const override { return TransientDifferenceCount; }
  void ShowRestored() override;
  int SteadyStateDifferenceCount = 0;
  int TransientDifferenceCount = 0;
  // Quality assurance: a run's results against a reference combined file,
  // and the stored results of a combined file shown as if just solved.
  int CompareQaResults(const QString& folder, const QString& currentFile, bool append, const QString& reportFile,
                       const QString& referenceFile);
  QaResultComparison QaComparison;
  void LoadQaResultFile(const QString& fileName);
  // The stored run's positions and settings, from the files the combined file held.
  void LoadRunContext(const QStringList& storedFiles);
  // Historical-load mode: the notice shown while the navigator extracts the period's loads.
  void ShowHistoricalLoadExtraction(const QString& day);
  // What the exceedance ranking report hands over: its values when the
  // window is made, its selection to the record before the stored execution
  // loads, and its per-cable values once it has.
  void TakeRankingReportValues();
  void HandRankingSelectionToRecord(execution::TInstallationData& record);
  void ApplyRankingReportDay(execution::TInstallationData& record);
  // The ranked cable of the report's row, and its two lines of the cable tip
  // (none for another cable or outside a ranked day).
  bool IsRankedCable(int circuit, const QString& cableId, const QString& phaseId) const;
  // First paint in historical-load mode: a what-if execution starts adding
  // cables; a ranked day shows its ranked cables selected.
  void ShowHistoricalSelectionAtFirstPaint();
  // Save As stays off for a view-only window the ranking report opened.
  bool IsRankedViewOnly() const;
  // On close: the report's values go, and the report takes back its window.
  void EndRankingReportHandOver();
  QStringList RankedCableTipLines(int circuit, const QString& cableId, const QString& phaseId) const;
  QWidget* PexalExtractingHistoricalLoadDataPanel = nullptr;
  QLabel* PexalExtractingHistoricalLoadDataLabel = nullptr;
  QStringList CalculationLogTexts() const;
  bool RetryRequested = false;
  int RunTransientOption = 0;

  // ---- Engine results: the run's files read back into the window ----
  // The reader's steps; ReadCalculationResults above runs them in order.
  void LogCalculationProblem();
  void LogReportFileMissing(int ident);
  void PaginateSteadyStateReport();
  void ReadCableResults(bool& notConverged);
  void SetHottestTemperature(float value);
  void SetShowResults(bool show);
  // Where the engines ran: the user's own folder in a common installation,
  // or the run's own folder when one is set.
  QString WorkFolder() const;
  // A run folder of its own (the server-side solver's, one per section),
  // with a trailing separator; empty: the deck folder.
  QString OwnRunFolder;
  // Report-generator files and the "&Excel Report" button.
  void BuildXmlSummaryReport();
  void LoadXmlKestFile();
  void LoadXmlLornFile();
  void WriteXmlSummaryFile();
  void WriteXmlKestFile();
  void WriteXmlLornFile();
  void ExcelReportButtonClick();
  // The area of the drawing saved as "Study.jpg": below the ribbon, above the bottom panel.
  QImage DrawingPicture();
  // The printable reports, their file dates, and the report-generator lists.
  QStringList MemoSState, MemoTrans;
  QString MemoSStateHint, MemoTransHint;
  QStringList XMLSummaryListBox, XMLSteadyStateReportListBox, XMLTransientReportListBox;
  QVariantList TransientResults;
  // The report commands and the report window beside the window.
  void SB_KestClick();
  void SB_LornClick();
  void ShowTransientResultsWindow();
  TransientReportModes ReportModes;
  bool ReadingQaFile = false;
  bool ShowResults = false;
  float HottestTemperature = 0.0f;
  InstallationResultDisplay* ResultDisplay = nullptr;  // the painter, when the window has one
  // ---- end of engine results ----

  // Identity and modes; Tag is the number the execution is saved under.
  int Tag = 0;
  QString StudyId;
  int ExecutionNumber = 0;
  int NewExecutionNumber = 0;
  QString ExecutionDate;
  QString Comments;
  bool IsNew = false;
  bool IsCopy = false;
  bool BatchMode = false;
  bool BatchModeCopy = false;
  int BatchItem = 0;
  bool ReportBatch = false;
  bool QaBatch = false;
  bool WhatIfMode = false;
  bool ViewMode = false;
  bool Modified = false;
  core::RecordLockHandle LockFile;  // the STUDYHED lock while the window holds it
  QStringList ContingencyList;
  int ModeOverride = 0;
  int NetworkAnalysisKind = 0;
  int SectionId = 0;
  int ContingencyId = 0;
  QString AnalysisParameters;
  QTreeWidgetItem* TreeNode = nullptr;
  bool NotYetOpened = false;
  QString PendingMessage;
  QStringList PendingWarnings;
  QString QaResultBase;
  bool HasQaResult = false;
  QString PreviousStudyTitle;
  QStringList RankingValues;
  int ParameterSetIndex = -1;
  int HighlightedItem = -1;
  int EventHour = 0;
  QString EventTimeText;
  bool RescaleRequested = false;
  QStringList PositionOffsetList, PositionXList, PositionYList;
  QStringList TransRefCableList;  // the cable of every transient result line
  // The record of the last open; freed and made anew by each open.
  std::unique_ptr<execution::TInstallationData> InstallationData;

  // Controls.
  QMenuBar* MainMenu;
  QAction* EditCableDesigndata = nullptr;
  QAction* EditInstallationdata = nullptr;
  QAction* EditMultipleDuctbankBackfillInstallationdata = nullptr;
  QAction* Equallyloaded;
  QAction* Unequallyloaded;
  QAction* Temperature;
  QAction* TransientAnalysis;
  QAction* EditTransientdata;
  QAction* ViewDimensionsItem;
  QAction* MultipleDuctbanksItem;
  QAction* Ductbank;
  QAction* Backfill;
  QAction* DirectlyBuried;
  QAction* BuriedDucts;
  QAction* BuriedPipes;
  QAction* Cablesinair;
  QAction* HeatSource;
  QStackedWidget* Notebook1;
  QWidget* DefaultPage;
  QWidget* HeaderForPrintingPage;
  QLabel* StudyNameLabel;
  QLabel* ExecutionNameLabel;
  // The ribbon as it was before the print header took its place.
  struct RibbonState {
    bool hidden = false;
    int height = 0;
  } RibbonBeforePrint;
  bool PrintHeaderShown = false;
  QToolButton* MultipleDuctbanksSpeedButton;
  QToolButton* DuctbankSpeedButton;
  QToolButton* BackfillSpeedButton;
  QToolButton* DirectlyBuriedSpeedButton;
  QToolButton* BuriedDuctsSpeedButton;
  QToolButton* BuriedPipesSpeedButton;
  QToolButton* CabInAirSpeedButton;
  QToolButton* HeatSourceSpeedButton;
  QToolButton* DuctbankOptimizerSpeedButton;
  QToolButton* TransientSpeedButton;
  QToolButton* SB_InfoCalculation;
  QToolButton* SB_Kest;
  QToolButton* SB_Lorn;
  QToolButton* ExcelReportButton;
  QToolButton* ResultSpeedButton;
  platform::ui::CanvasWidget* DrawingArea;

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Lays out the ribbon and bottom panel over the drawing area on resize.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  void CreateMainMenu();
  void PlaceShownInstallationDataAgain(bool sideChanged);
  QWidget& PlacedFrame();
  void CreateRibbonDataButtons();
  // The ribbon's data controls hidden while the tool bar stands in for them.
  void SetRibbonDataControlsVisible(bool visible);
  bool InRibbonGrabArea(int x) const;
  bool RibbonDragging = false;
  void OrderEditMenu();
  void ChooseLabels(QAction* item, bool fromMenu);
  void TogglePainterOption(QAction* item, void (drawing::TGraphicInstallation::*option)(bool));
  void ConnectInstallationTypeCommands();
  void SaveUnderTip(TipArea& tip, const drawing::PixelRect& rect);
  void ShowNoCableFeedback(int x, int y);
  void ShowHeatSourceFeedback(int x, int y);
  void ConnectSolutionCommands();
  void ConnectHeatSourceCommands();
  // The per-type routine of types 2 to 7.
  bool EnterInstallationMode(int type);
  // Asks 1427 and starts again from a default record keeping the ambient
  // temperature and the native soil; false on No.
  bool StartInstallationAgain(QToolButton* typeButton);
  void SetPainterTypeFlags();
  void UpdateCommandsAfterSwitch(int type);
  void UpdateOptimizerButton();
  void SetLoadingMode(int mode);
  bool SwitchToDuctbank(bool savedNew);
  // A checkable menu item whose handler decides the check itself.
  void ConnectCheckedCommand(QAction* item, std::function<void()> handler);
  // What a switch that started the installation again puts back when it is
  // refused or cancelled: the installation as it was, unsaved changes too.
  struct InstallationBeforeSwitch {
    execution::TExecutionRecord record;
    std::unique_ptr<execution::TInstallationData> data;
    bool modified;
    bool newExecution;
  };
  std::unique_ptr<InstallationBeforeSwitch> BeforeSwitch;
  void PutBackInstallationBeforeSwitch();
  bool QuickEditRequested = false;
  void ReadBatchText();
  QList<QToolButton*> InstallationTypeButtons() const;
  void SetInstallationTypeButtonsFromRecord();
  // The seven type items of the Installation menu checked as their buttons.
  void SetInstallationTypeMenuChecks();
  void CheckForQaResult(bool showStoredResults);
  void LockStudyRecord();
  // Validation steps after the per-row walk.
  int ValidateCircuits(const QList<QList<int>>& circuits);
  int ValidateLayers();
  int ValidateTransientCircuits();
  QString FlagOf(int item) const;
};

// The main window's active execution window, for the deck writer.
class ActiveExecutionForm : public execution::ActiveExecutionWindowSource {
 public:
  execution::DeckExecutionWindow* ActiveExecutionWindow() override;
};

// The open execution windows, in order of opening.
QList<TExecutionForm*> OpenExecutionForms();

}  // namespace velcor::execwindow
