#pragma once
// The cable library placement dialog: gives the cables selected in the
// installation data window a cable type from the library, places them and
// sets their circuit options. Every choice is written into the execution at
// once so the drawing shows it; Cancel puts back what was saved at show.
// One instance serves the whole program; the caller binds it to an
// execution window and primes it through the Set operations.

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStringList>
#include <QVariantList>

#include "platform/ui/canvas_widget.h"
#include "velcor/drawing/graphic_cable.h"

namespace velcor::execwindow {
class TExecutionForm;
}

namespace velcor::dialogs {

class TCableLibraryForm : public QDialog {
  Q_OBJECT

 public:
  enum Page { OneCablePage = 0, ManyCablesPage = 1, MoreInfoPage = 2 };
  enum class Selection { Normal, X, Y };

  explicit TCableLibraryForm(QWidget* owner = nullptr);

  // Set-up before each showing.
  void SetExecutionWindow(execwindow::TExecutionForm* window) { Window = window; }
  execwindow::TExecutionForm* GetExecutionWindow() const { return Window; }
  void SetNormalSelection() { SelectionMode = Selection::Normal; }
  void SetXSelection() { SelectionMode = Selection::X; }
  void SetYSelection() { SelectionMode = Selection::Y; }
  void MarkPipeTypeEdit() { PipeTypeEdit = true; }
  void UnmarkPipeTypeEdit() { PipeTypeEdit = false; }
  void SetSingleCoreMode() { SingleCoreMode = true; }
  void SetThreeCoreMode() { SingleCoreMode = false; }
  void SetCableCount(int n) { CableCount = n; }
  void SetCommonCableId(const QString& id) { CommonCableId = id; }
  void SetThreePhaseCircuit(bool b) { ThreePhaseCircuit = b; }
  void SetPhaseId(const QString& id) { PhaseId = id; }
  void SetLayout(const QString& letter) { LayoutLetter = letter.toLower(); }
  void SetCablesPerDuct(int n) { CablesPerDuct = n; }
  void SetPosition(double x, double y);
  void SetFeederId(const QString& id) { FeederEdit->setText(id); }
  void SetConductorTemperature(bool fixedAmpacity, double value);
  void SetLoadFactor(double value);
  void SetPage(Page page) { Notebook->setCurrentIndex(page); }
  // Ducts in trefoil: the duct button and picture shown, the layout list hidden.
  void ShowTrefoilDuctControls(bool shown);
  bool AreTrefoilDuctControlsShown() const { return TrefoilDucts; }
  void PresetInAirPosition();
  void ResetInAirViewWindow();

  int exec() override;

  // Handlers.
  void FormShow();
  void CableListBoxClick();
  void OkButtonClick();
  void CancelButtonClick();
  void RestoreOnCancel();
  void MoreButtonClick();
  void BackButtonClick();
  void FixedAmpacityCBClick();
  void ViewClick(QAction* item);
  void PercentageofDuctFillClick();
  void RefreshCableListClick();
  void FilterPopupMenuPopup();
  void ChangeCoordCBClick();
  void RelativeCoordRBClick();
  void AbsoluteCoordRBClick();
  void RowCBChange();
  void ColumnCBChange();
  void PositionEditChange(QLineEdit* edit);
  // The range check of a position edit the user leaves (false puts the focus back).
  bool PositionEditExit(QLineEdit* edit);
  void SpacingEditChange();
  void EnterDuctDimensionButtonClick();
  void CableListMouseOrKey();

  // Steps, open to the caller's tests.
  void FillCableList();
  bool ValidateEntries();
  void ApplyToCableTable(bool final);
  // The chosen library design taken into the execution (asking to reload one it already holds).
  void TakeChosenDesign(const QString& id);
  bool IsNoCableChange() const { return CommonCableId.isEmpty() && CableListBox->currentRow() < 1; }
  QString ChosenId() const;
  QStringList LibraryIds;
  QStringList OversizeIds;
  QVariantList CableRecord;

  // Controls.
  QPushButton* OkButton;
  QPushButton* CancelButton;
  QCheckBox* RefreshChangesCB;
  QCheckBox* ChangeCoordCB;
  QListWidget* CableListBox;
  QMenu* FilterPopupMenu;
  QAction* ViewAll;
  QAction* ViewPipeTypes;
  QAction* ViewLPOF;
  QAction* ViewConcentricNeutrals;
  QAction* ViewXLPE;
  QAction* ViewOthers;
  QAction* PercentageofDuctFill;
  QAction* RefreshCableList;
  QLabel* CableTitlePanel;
  platform::ui::CanvasWidget* CableImage;
  QStackedWidget* Notebook;
  QRadioButton* RelativeCoordRB;
  QRadioButton* AbsoluteCoordRB;
  QLabel* CableCoordLabel;
  QLineEdit* XEdit;
  QLineEdit* YEdit;
  QComboBox* PhaseCB;
  QLabel* Label7;
  QComboBox* LayoutCB2;
  QPushButton* EnterDuctDimensionButton;
  QLabel* DuctsInTrefoilImage;
  QPushButton* MoreButton1;
  QLineEdit* TopLeftXEdit;
  QLineEdit* TopLeftYEdit;
  QLineEdit* HorDistanceEdit;
  QLineEdit* VerDistanceEdit;
  QComboBox* ColumnCB;
  QComboBox* RowCB;
  QPushButton* MoreButton;
  QCheckBox* CTCheckBox;
  QCheckBox* CurrentCheckBox;
  QLineEdit* CTEdit;
  QCheckBox* LFCheckBox;
  QLineEdit* LFEdit;
  QCheckBox* FixedAmpacityCB;
  QCheckBox* FeederCB;
  QLineEdit* FeederEdit;
  QPushButton* BackButton;
  QList<QLabel*> UnitLabels;

 protected:
  // A key in the library list picks up other users' changes first.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  void ConnectHandlers();
  execwindow::TExecutionForm& Exec() const;
  bool IsGridPage() const { return Notebook->currentIndex() == ManyCablesPage || PageAtShow == ManyCablesPage; }
  bool IsInAir() const;
  bool IsMultipleDuctbanks() const;
  bool IsStandardDuctbankPlacement() const;
  QList<int> SelectedOffsets(const QVariantList& table) const;
  void SetCircuitCableId(QVariantList& table, int circuit, const QString& id) const;
  void ApplyCircuitOptions(QVariantList& table, int circuit) const;
  void PlaceOnGridStep(QVariantList& table, const QList<int>& offsets);
  void PlaceSingleStep(QVariantList& table, int offset);
  bool CheckLayerKind();
  bool ValidatePositions();
  // The range of a position edit; false when it takes any value.
  bool PositionRange(bool isX, double& minimum, double& maximum) const;
  bool IsPositionInRange(bool isX, double value) const;
  bool IsXInRange(double value) const;
  bool IsYInRange(double value) const;
  void PreviewApply();
  void ShowOneCablePosition();
  void RepaintAfterEdit();
  void FillPhaseList();
  void FillLayoutList();
  void FillRowColumnLists();
  void EnableGridEdits(bool enabled);
  void GridListChange(QComboBox* changed, QComboBox* other, QLineEdit* along, QLineEdit* across);
  void EnableGridEditsForSelection();
  void ShowSelectionGeometry(bool offer);
  void SetInAirSpacing(const QString& id);
  // The chosen library cable's cross-section in `CableImage`; none clears it.
  void ShowCablePicture(const QVariantList* record);
  void PaintCableImage();
  void TrefoilListClick(const QString& id);
  void ChooseView(QAction* item);
  void PutBackSavedCableTable();
  static double EditValue(const QLineEdit* edit);
  static bool HoldsValue(const QLineEdit* edit);
  static QString PositionText(double value);

  execwindow::TExecutionForm* Window = nullptr;
  Selection SelectionMode = Selection::Normal;
  bool SingleCoreMode = true;
  int CableCount = 0;
  QString CommonCableId;
  QString PhaseId;
  bool ThreePhaseCircuit = false;
  QString LayoutLetter;
  int CablesPerDuct = 1;
  bool PipeTypeEdit = false;
  int PageAtShow = 0;
  QString UnitText;
  QString CaptionAtShow;
  bool PositionEntered = false;
  bool Filling = false;
  bool DuctDimensionsEntered = false;
  bool PresetLock = false;
  bool InAirSpacingRun = false;
  bool TrefoilDucts = false;
  drawing::TGraphicCable CablePainter{nullptr};
  bool CablePictureShown = false;
  double BeaconX = 0;
  double BeaconY = 0;
  // Saved at show, put back on Cancel.
  QVariantList SavedCableTable;
  QVariant SavedAxisX;
  QVariant SavedAxisY;
  QVariant SavedLayerTable;
  QVariantList SavedDuctPositions;
  bool SavedLayers = false;
  bool SavedDucts = false;
};

// The program's one placement dialog, made at its first use.
TCableLibraryForm& CableLibraryForm();

}  // namespace velcor::dialogs
