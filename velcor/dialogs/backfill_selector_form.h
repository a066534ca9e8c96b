#pragma once
// The backfill selector: the modeless, stay-on-top window in which the user
// places the backfill layers of a multiple-layer installation into the free
// areas the execution window found around the placed layers, moves their
// sides (screen or world coordinates, or out to the drawing's borders) and
// names and fills them. Apply and stepping store into the execution's
// GeneralData and layer table; Close stores nothing more.

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <memory>

#include "velcor/core/wired_service.h"
#include "velcor/dialogs/backfill_placement.h"

namespace velcor::core {
class NumericKeyFilter;
}
namespace velcor::execwindow {
class TExecutionForm;
}

namespace velcor::dialogs {

class LayerListWindow;

// What the selector needs of the main window: its study commands are off
// while the selector is shown.
class BackfillSelectorNeighbours {
 public:
  virtual ~BackfillSelectorNeighbours() = default;
  virtual void SetStudyCommandsEnabled(bool enabled) = 0;
  // The selector at the installation data window's edge, the execution window
  // fitted into the rest of the work area.
  virtual void PlaceBesideDrawing(QWidget& selector, execwindow::TExecutionForm& window) = 0;
};

core::WiredService<BackfillSelectorNeighbours>& BackfillSelectorNeighboursService();

class TBackfillSelectorForm : public QDialog {
  Q_OBJECT

 public:
  enum CloseResult { NoResult = 0, ApplyResult = 1, CloseWithoutApply = 2 };

  explicit TBackfillSelectorForm(QWidget* owner = nullptr);
  ~TBackfillSelectorForm() override;

  void SetExecutionForm(execwindow::TExecutionForm* window) { Window = window; }
  void SetMultipleInstallationForm(LayerListWindow* window) { LayerWindow = window; }
  void LoadLayer(int layerIndex);
  void FillLayerList();
  void FillFreeAreaList();
  void DisableRepaint() { RepaintSuppressed = true; }
  void EnableRepaint() { RepaintSuppressed = false; }
  bool StoreGeneralData();
  // layerIndex -1: the layer of the current list entry.
  void StoreLayer(int layerIndex);

  // Handlers.
  void FormShow();
  void FormClose();
  void FreeBackfillAreaListBoxClick();
  void GeneralEditChange();
  void BorderBoxClick(BackfillSide side);
  void CoordinatesTypeRGClick();
  void SelectNewBackfillCheckBoxClick();
  void LayerColorTextureRGClick();
  void FillChange();
  void OkButtonClick();
  void CancelButtonClick();
  void PreviousBackfillButtonClick() { StepLayer(-1); }
  void NextBackfillButtonClick() { StepLayer(1); }
  void MultipleBackfillsListCBChange();

  // Internal operations, open to the tests.
  bool ValidateBackfill();
  void ShowAreaCoordinates();
  void UpdatePrevNextButtons();
  void DisableMainCommands();
  void EnableMainCommands();
  bool IsScreenCoordinates() const { return CoordinatesTypeRG->checkedId() == 1; }
  bool IsTextureFill() const { return LayerColorTextureRG->checkedId() == 1; }
  QLineEdit* Edit(BackfillSide side) const { return CoordinateEdits[side]; }
  QCheckBox* BorderBox(BackfillSide side) const { return BorderBoxes[side]; }
  BackfillDrawingFrame DrawingFrame() const;

  bool RepaintSuppressed = false;
  bool BackfillModified = false;
  int Result = NoResult;
  bool CoordinateEventsSuppressed = false;
  bool WritingCoordinates = false;
  int CurrentListPosition = -1;
  double NewLeft = 0, NewTop = 0;  // metres, kept for StoreLayer

  QWidget* MultipleDuctbankPanel;
  QComboBox* MultipleBackfillsListCB;
  QComboBox* MultipleBackfillsListIndexCB;
  QLineEdit* LayerNameEdit;
  QComboBox* LayerCaptionCB;
  QButtonGroup* LayerColorTextureRG;
  QLabel* LayerColorLabel;
  QComboBox* LayerColorCB;
  QLabel* LayerTextureLabel;
  QComboBox* LayerTextureCB;
  QLabel* ColorImage;
  QCheckBox* SelectNewBackfillCheckBox;
  QLabel* FreeAreaLabel;
  QListWidget* FreeBackfillAreaListBox;
  QCheckBox* ShowAllFreeBackfillsCheckBox;
  QWidget* CoordinatesTypeBox;
  QButtonGroup* CoordinatesTypeRG;
  QGroupBox* CoordinatesGroupBox;
  std::array<QLineEdit*, 4> CoordinateEdits{};
  std::array<QCheckBox*, 4> BorderBoxes{};
  std::array<QLabel*, 4> UnitLabels{};
  QPushButton* PreviousBackfillButton;
  QPushButton* NextBackfillButton;
  QPushButton* OkButton;
  QPushButton* CancelButton;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // Esc: as Close.
  void reject() override;

 private:
  execwindow::TExecutionForm& Exec() const;
  void Repaint();
  void DrawFillPicture();
  void SetBorderBoxes(const std::array<bool, 4>& checked);
  void ShowPanelMessage(const QString& text);
  void UpdateNewBackfillControls();
  // The chosen area's own four values as its list text gives them.
  bool ChosenAreaValues(std::array<double, 4>& values) const;
  std::array<double, 4> TypedValues() const;
  void StepLayer(int step);
  void MoveToListEntry(int position);
  void SetListText(int position, const QString& text);

  execwindow::TExecutionForm* Window = nullptr;
  LayerListWindow* LayerWindow = nullptr;
  QList<QWidget*> HiddenWindowCommands;  // shown again on close
  std::unique_ptr<core::NumericKeyFilter> KeyFilter;
};

// The one backfill selector of the program, made by its wiring.
core::WiredService<TBackfillSelectorForm>& BackfillSelectorService();

// Shows the selector, without waiting, over the drawing of `window`.
void ShowBackfillSelector(execwindow::TExecutionForm& window);

}  // namespace velcor::dialogs
