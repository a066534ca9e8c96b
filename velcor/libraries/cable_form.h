#pragma once
// The cable design window: one instance for the life of the program, shown
// modally in its four situations (library edit, new cable, execution,
// oversheath conversion). It lists cables, loads one into its two records
// (the design as loaded, and the painter's copy that every edit changes),
// takes the cable's record lock, saves into the library or the execution,
// and builds a cable through its row of core, type and layer buttons.

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>
#include <QtCore/QVariantList>

#include "platform/ui/canvas_widget.h"
#include "velcor/core/data/record_locks.h"
#include "velcor/drawing/graphic_cable.h"
#include "velcor/libraries/cable_list.h"

namespace velcor::execwindow {
class TExecutionForm;
}

namespace velcor::libraries {

// The role of a list entry's data naming the user who holds its lock.
inline constexpr int kLockHolderRole = Qt::UserRole + 1;

class TCableForm : public QDialog {
  Q_OBJECT

 public:
  explicit TCableForm(QWidget* owner = nullptr);
  ~TCableForm() override;

  // Set before each showing.
  void SetEditCableMode() { EditCableMode = true; }
  void SetNewCableMode() { EditCableMode = false; }
  void SetTemplateMode() { TemplateMode = true; }
  void SetCableRecord(const QVariantList& record) { CableRecord = record; }
  void SetStartCable(const QString& text) { StartCable = text; }
  void SetAccessMode(bool viewOnly, const QString& lockHolder);
  void SetExecutionMode(execwindow::TExecutionForm* executionWindow, int offset);
  void ShowOversheathPanel();
  void HideOversheathPanel();
  // The form hint: the title of the cable being opened.
  void SetFormHint(const QString& hint) { FormHint = hint; }

  // Read after it closed.
  bool IsOversheathPanelShown() const { return OversheathPanelShown; }
  bool IsEditCableMode() const { return EditCableMode; }
  bool IsNewWithoutTemplate() const { return !EditCableMode && !TemplateMode; }
  bool IsNewFromTemplate() const { return !EditCableMode && TemplateMode; }
  bool WasCableAdded() const { return CableAdded; }
  bool WasChangedForExecution() const { return ChangedForExecution; }
  void ClearChangedForExecution();
  bool IsViewOnly() const { return ViewOnly; }
  const QString& GetFormHint() const { return FormHint; }

  static QString GetLayerDataTitle(const QString& layerKey, bool pipeType, const QString& current = {});

  // Showing, listing and loading.
  void FormShow();
  void FillCableList(int filterKind);
  void CablesCBChange();
  void ResetCableRecord();
  void ShowCableComment();
  bool IsCableModified();

  // Saving.
  void SaveCableSpeedButtonClick();
  void SaveAs1Click();
  void SaveToExecution();
  int AskSaveChanges(int entryIndex);
  bool RefreshCableList();

  // Commands.
  void ViewFilterClick(QAction* item, int kind);
  void ResynchronizeClick();
  void EditCableTitleClick();
  void EditCableComponentsClick();
  void Print1Click();
  void PrintSetup1Click();
  void EditCopytoclipboardClick();
  void ViewSpeedbarClick();
  void ViewDetailsClick();
  void ResetButtonClick();
  void FileMenuOpening();
  void EditMenuOpening();
  // The short-circuit dialog on the edited record.
  void ResultSpeedButtonClick();
  // True for a clone (a master id that is not blank); warns when its master is in the library.
  bool WarnIfCloneCable(const QString& masterId);
  void SortByCableIdMenuItemClick();
  void SortByCableTitleMenuItemClick();
  void UnitSpeedButtonClick();
  void ShowPrintHeader();
  void HidePrintHeader();
  void FormPaint();

  // Execution mode: the engine's results of one installed cable at a time.
  // Each reader gives result item N of the current cable (the phase chosen
  // when the phase box shows); 0 with no current cable.
  float GetResultItem2() const { return GetResultItem(2); }
  float GetResultItem3() const { return GetResultItem(3); }
  float GetResultItem4() const { return GetResultItem(4); }
  float GetResultItem5() const { return GetResultItem(5); }
  float GetResultItem6() const { return GetResultItem(6); }
  float GetResultItem7() const { return GetResultItem(7); }
  float GetResultItem8() const { return GetResultItem(8); }
  float GetResultItem9() const { return GetResultItem(9); }
  float GetResultItem10() const { return GetResultItem(10); }
  void PreviousButtonClick();
  void NextButtonClick();
  void SwitchSpeedButtonClick();
  void ShowResultsView();
  bool IsResultsViewShown() const { return ResultsViewShown; }

  // The row of core, type and layer buttons.
  void ShowLayerButtons();
  bool EnableLayerButtons();
  void EnableCableTypeList();
  void UpdateCableGlyph();
  void LockLayerButton(QToolButton* button, QLabel* label);
  void SetLayerOn(QToolButton* button, QLabel* label, const QString& key, int item);
  void SetLayerOff(QToolButton* button, QLabel* label, const QString& key, int item);
  void OneCoreSpeedButtonClick();
  void ThreeCoreSpeedButtonClick();
  // `userClick` false: called by the layer editor, which asks no question.
  void ConductorShieldSpeedButtonClick();
  void InsulationSpeedButtonClick();
  void InsulationScreenSpeedButtonClick();
  void SheathSpeedButtonClick(bool userClick = true);
  void SheathReinforcementSpeedButtonClick();
  void SkidSpeedButtonClick(bool userClick = true);
  void BeddingSpeedButtonClick();
  void ArmourSpeedButtonClick();
  void ServingSpeedButtonClick();
  void JacketSpeedButtonClick();
  void OversheathSpeedButtonClick();
  void CableTypeCBChange();

  // "&Defaults for dimensions" and its option.
  void DefaultDimensionsButtonClick();
  void OptionsClick();
  void UseDefaultsForDimensionsClick();
  // On each repaint: a changed record makes the button available again.
  void RefreshDefaultsButton();

  // The picture and its pointing (picture area coordinates).
  void LayoutPicture();
  int GetPictureTop() const;
  int GetPictureBottom() const;
  void PaintPicture();
  void FormMouseDown(Qt::MouseButton button, const QPoint& position);
  void FormMouseMove(const QPoint& position);
  void FormClick();
  // Space: material, dimensions, extra details, material; false when ignored.
  bool ToggleLegendState();
  enum class LegendState { Material, Dimensions, ExtraDetails };
  LegendState CurrentLegendState() const;
  void ShowModifyHint();
  void ShowToggleHint();
  void OpenLayerEditor(const QString& layerKey, const QString& dimension, const QString& property = {});
  bool IsLayerEditorOpen() const { return LayerEditorOpen; }
  QPoint PictureCentre;  // the centre laid out at the last paint

  // Controls.
  QComboBox* CablesCB;
  QComboBox* CabIndexCB;     // hidden: trimmed ids, or the SpecificData index in execution mode
  QComboBox* CablesRecnoCB;  // hidden: record numbers, "-1" for a cable not saved yet
  QLabel* CablesLabel;
  QToolButton* SaveCableSpeedButton;
  QToolButton* PrintSpeedButton;
  QToolButton* UnitSpeedButton;
  QToolButton* ResultSpeedButton;
  QToolButton* SwitchSpeedButton;
  QPushButton* PreviousButton;
  QPushButton* NextButton;
  QComboBox* PhaseComboBox;  // "A", "B", "C": shown for a cable reported phase by phase
  QPushButton* CompleteCableButton;
  QPushButton* ResetButton;
  QPushButton* DefaultDimensionsButton;
  QToolButton* OneCoreSpeedButton;
  QToolButton* ThreeCoreSpeedButton;
  QComboBox* CableTypeCB;
  QWidget* RibbonPanel;
  QWidget* LayerPanel;
  QToolButton* ConductorShieldSpeedButton;
  QToolButton* InsulationSpeedButton;
  QToolButton* InsulationScreenSpeedButton;
  QToolButton* SheathSpeedButton;
  QToolButton* SheathReinforcementSpeedButton;
  QToolButton* SkidSpeedButton;
  QToolButton* BeddingSpeedButton;
  QToolButton* ArmourSpeedButton;
  QToolButton* ServingSpeedButton;
  QToolButton* JacketSpeedButton;
  QToolButton* OversheathSpeedButton;
  QLabel* ConductorShieldLabel;
  QLabel* InsulationLabel;
  QLabel* InsulationScreenLabel;
  QLabel* SheathLabel;
  QLabel* SheathReinforcementLabel;
  QLabel* TapeOverInsulationLabel;
  QLabel* SkidLabel;
  QLabel* ConcWiresLabel;
  QLabel* BeddingLabel;
  QLabel* ArmourLabel;
  QLabel* ServingLabel;
  QLabel* JacketLabel;
  QLabel* OversheathLabel;
  QWidget* SheathPanel;
  QWidget* SheathReinforcementPanel;
  QWidget* SkidPanel;
  QWidget* OversheathPanel;
  QLabel* CableHeaderLabel;
  QLabel* CableTitleLabel;
  QLabel* CableCommentStatusBar;
  platform::ui::CanvasWidget* PictureArea;
  QMenuBar* MainMenu;
  QMenu* File1;
  QMenu* Edit1;
  QMenu* View1;
  QMenu* Options1;
  QMenu* PopupMenuCable;
  QAction* Save1;
  QAction* SaveAs1;
  QAction* Print1;
  QAction* PrintSetup1;
  QAction* Exit1;
  QAction* EditCableTitle;
  QAction* EditCableComponents;
  QAction* EditCopytoclipboard;
  QAction* ViewSpeedbar;
  QAction* ViewDetails;
  QAction* UseDefaultsForDimensions;
  QAction* ViewAllCables;
  QAction* ViewAllPipeType;
  QAction* ViewAllOnePhases;
  QAction* ViewAllThreePhases;
  QAction* ViewThroughFilter;
  QAction* SortByCableIdMenuItem;
  QAction* SortByCableTitleMenuItem;
  QAction* Resynchronize;

  // The two records: the design as loaded, and the painter's copy (Painter.CableRecord).
  QVariantList CableRecord;
  drawing::TGraphicCable Painter;

  // Window state.
  execwindow::TExecutionForm* ExecutionWindow = nullptr;
  int ExecutionOffset = -1;
  bool ExecutionMode = false;
  bool EditCableMode = true;
  bool TemplateMode = false;
  bool ViewOnly = false;
  bool OversheathPanelShown = false;
  bool CableAdded = false;
  bool Showing = false;
  bool Synchronising = false;
  bool ChangedForExecution = false;
  bool DefaultsApplied = false;
  QVariantList DefaultsSnapshot;  // the record as the defaults left it
  bool PopupOnRightClick = false;
  QString StartCable;
  QString FormHint;
  QString LockHolder;
  int LoadedCableType = 0;
  int RememberedJacket = 99;
  double RememberedShieldThickness = 0;
  int CablesCBTag = -1;    // the list index of the cable loaded; -1 forces a reload
  int CableTypeCBTag = 0;
  int UseDefaultsTag = 0;  // tag of "&Use defaults for dimensions"
  bool KeyboardNavigation = false;
  core::RecordLockHandle CableLock;
  QString ListError;  // why the last list fill listed nothing
  // Pointing state of the picture.
  bool DimensionsFlag = false;
  bool LayerEditorOpen = false;
  bool PaintingAllowed = true;
  int HoverIndex = -1;
  int ThicknessHover = -1;
  int DiameterHover = -1;
  QPoint LastMousePosition;
  bool MouseSeen = false;
  Qt::MouseButton LastButton = Qt::NoButton;

 public slots:
  void reject() override;

 protected:
  // The window's close box runs reject() (QDialog), which asks first.
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  void CreateMenus();
  void CreateLayerButtons();
  void ConnectHandlers();
  bool MayClose();
  void FormClose();
  void AddEntry(const CableListEntry& entry, const QPixmap& glyph);
  void SelectEntry(int index);
  void SyncHiddenLists();
  // Entries whose cable another program or window holds get the lock before their glyph.
  void MarkLockedEntries();
  void SortCableList(QAction* chosen);
  void ReloadSelected();
  void RemoveEntry(int index);
  int FindEntryById(const QString& id) const;
  bool SaveToLibrary();
  bool CheckNewIdStillFree();
  void ShowDesignView();
  float GetResultItem(int item) const;
  // The execution window's selection and the design shown follow the current cable.
  void ShowCurrentCable();
  bool ResultsViewShown = false;
  void SetStandardPanelLayout(bool european);
  void SetPipeTypePanelLayout();
  int CurrentViewKind() const;
  bool IsOneCoreLike() const;
  bool IsThreeCoreProper() const;
  bool IsPipeType() const;
  int Item(int item) const;
  void SetItem(int item, int value);
  QString SelectedEntryText() const;
  void ConnectPicture();
  void ClearPictureHover(bool clearPanel);
  void HighlightLine(int line, int* hover);
  bool IsPointingBlocked() const;
  void DispatchLineClick(int line);
  bool PipeLayoutShown = false;
  // Places of the layer panels that the layouts move, widened to their captions.
  int SheathLeft = 0, SheathWidth = 0, ReinforcementLeft = 0, SkidLeft = 0, SkidWidth = 0;
  QString LastSavedId;
  bool CanApplyDefaults() const;
  bool DefaultsButtonConditionsHold() const;
};

// The one window of the program; created at start-up.
extern TCableForm* CableForm;

}  // namespace velcor::libraries
