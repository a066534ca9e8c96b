#pragma once
// The duct-bank library selector: the modal window beside an execution
// window's drawing in which the user places a library duct bank (or, in a
// multiple-layer installation, a library or free-size one per layer). The
// drawing previews the box from the selector's controls; every accepted
// change repaints it. Apply stores into the execution's GeneralData and
// layers; Close puts back the layer as it was loaded.

#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtCore/QVariantList>
#include <memory>

#include "velcor/core/wired_service.h"
#include "velcor/tables/ductbank_title_order.h"

namespace velcor::core {
class NumericKeyFilter;
}
namespace velcor::execwindow {
class TExecutionForm;
}

namespace velcor::dialogs {

// The multiple-layer window whose layer list the selectors follow.
class LayerListWindow {
 public:
  virtual ~LayerListWindow() = default;
  // The layer index of its selected row, -1 when none.
  virtual int SelectedLayerRow() = 0;
  virtual void ClearLayerSelection() = 0;
  // Selects the row of a layer and applies the selection, as a click does.
  virtual void SelectLayerLine(int layerIndex) = 0;
  virtual void FillLayerList(bool keepSelection) = 0;
  virtual void UpdateButtons() = 0;
};

// A selector stepped to another layer: the layer window (when there is one)
// selects that layer's line and refreshes its list and buttons.
void FollowLayerInLayerWindow(LayerListWindow* window, int layerIndex);

// What the selector needs of the program: the duct-bank library and the
// main window's message panel.
class DuctbankSelectorNeighbours {
 public:
  virtual ~DuctbankSelectorNeighbours() = default;
  virtual QList<tables::DuctbankTitleRow> LibraryInTitleOrder() = 0;
  // The library row of a duct-bank id (padded to 10) as a duct-bank record; false when not found.
  virtual bool LocateLibraryDuctbank(const QString& paddedId, QVariantList& record) = 0;
  virtual void ShowPanelMessage(const QString& text) = 0;
  // Puts the selector beside the window's drawing, and the window back as it was.
  virtual void PlaceBesideDrawing(QWidget& selector, execwindow::TExecutionForm& window) = 0;
  virtual void RestoreWindowPlacement(execwindow::TExecutionForm& window) = 0;
};

core::WiredService<DuctbankSelectorNeighbours>& DuctbankSelectorNeighboursService();

class TDuctbankLibSelectorForm : public QDialog {
  Q_OBJECT

 public:
  explicit TDuctbankLibSelectorForm(QWidget* owner = nullptr);
  ~TDuctbankLibSelectorForm() override;

  // The window whose record the selector edits while it is shown.
  void SetExecutionForm(execwindow::TExecutionForm* window) { Window = window; }
  void SetMultipleInstallationForm(LayerListWindow* window) { LayerWindow = window; }
  void LoadLayer(int layerIndex);
  void FillLayerList();
  // The proposal before opening for an execution without a duct bank;
  // false (after message 1154 when `warn`) when no library duct bank fits.
  bool CheckLibraryMatch(bool warn, bool matchSize);
  bool IsRescaleRequested() const { return RescaleRequested; }
  void ClearRescaleRequest() { RescaleRequested = false; }
  void DisableEditEvents() { EditEventsEnabled = false; }
  void EnableEditEvents() { EditEventsEnabled = true; }
  bool IsNonStandardMode() const { return NonStandardMode; }
  bool IsMultipleMode() const;

  // Handlers.
  void FormShow();
  void DuctNameCBChange();
  void GeometryEditChange(QLineEdit* edit);
  void GeometryEditExit(QLineEdit* edit);
  void GeneralEditChange(QLineEdit* sender);
  void TypeRadioGroupClick();
  void OkButtonClick();
  void CancelButtonClick() { reject(); }
  void PreviousDuctbankButtonClick() { StepLayer(-1); }
  void NextDuctbankButtonClick() { StepLayer(1); }
  void MultipleDuctbanksListCBChange();
  void SetCurrentDuctbankNextToCBChange();

  // Internal operations, open to the tests.
  void FillLibraryList();
  void ShowDuctbankData();
  bool ValidateEdit(QLineEdit* edit);
  // Apply of an empty or "-" geometry edit: its range message on the panel.
  void RefuseMissingValue(QLineEdit* edit);
  bool CheckRange(const QString& units, double value, double minimum, double maximum);
  bool IsGeometryChanged() const;
  bool CheckLayerCapacity();
  void StoreGeneralData();
  void StoreLayer();
  void RestoreLayer();
  void RestoreLabels();
  void UpdatePrevNextButtons();
  int CurrentLayerIndex() const;
  double HeightValue() const;
  double WidthValue() const;

  // State kept between showings.
  QString CurrentDuctbankId;
  bool NonStandardMode = false;
  bool EditEventsEnabled = true;
  bool Loading = false;
  bool RescaleRequested = false;
  // The box of the last preview, display units (y in the depth reference chosen).
  struct Preview {
    double x = 0, y = 0, height = 0, width = 0;
  } LastPreview;
  QVariant SavedLayer;
  int PreviousRows = 0;
  int PreviousColumns = 0;
  int CurrentListPosition = -1;
  int LoadedLibraryIndex = -1;
  int ProposedLibraryIndex = 0;  // the proposal of the library match

  QWidget* MultipleDuctbankPanel;
  QComboBox* MultipleDuctbanksListCB;
  QComboBox* MultipleDuctbanksListIndexCB;
  QComboBox* DuctNameCB;
  QComboBox* DuctbankIdCB;
  QLabel* XDuctLabel;
  QLineEdit* XCentreEdit;
  QButtonGroup* TypeRadioGroup;
  QRadioButton* CentreRadio;
  QRadioButton* TopRadio;
  QLabel* YDuctLabel;
  QLabel* TopDuctbankLabel;
  QLineEdit* YCentreEdit;
  QLabel* HeightLabel;
  QLabel* WidthLabel;
  QLabel* HeightData;
  QLabel* WidthData;
  QLineEdit* HeightEdit;
  QLineEdit* WidthEdit;
  QWidget* LibraryGeometry;
  QLineEdit* DistLeftEdgeEdit;
  QLineEdit* DistRightEdgeEdit;
  QLineEdit* DistTopEdgeEdit;
  QLineEdit* DistBottomEdgeEdit;
  QLineEdit* HorDistanceEdit;
  QLineEdit* VerDistanceEdit;
  QComboBox* RowCB;
  QComboBox* ColumnCB;
  QLineEdit* InnerDiamEdit;
  QLineEdit* DiamEdit;
  QLabel* SetCurrentDuctbankNextToLabel;
  QComboBox* SetCurrentDuctbankNextToCB;
  QPushButton* PreviousDuctbankButton;
  QPushButton* NextDuctbankButton;
  QPushButton* OkButton;
  QPushButton* CancelButton;

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  execwindow::TExecutionForm& Exec() const;
  QString ChosenLibraryId() const;
  void Paint();
  void SetEditText(QLineEdit* edit, double value);
  void StepLayer(int step);
  void MoveToListEntry(int position);
  void SetCaptions(bool metric);
  void SetSizeLayout(bool freeSize);
  void SetListText(int position, const QString& text);

  execwindow::TExecutionForm* Window = nullptr;
  LayerListWindow* LayerWindow = nullptr;
  QVariantList LibraryRecord;  // the library row located last
  std::unique_ptr<core::NumericKeyFilter> KeyFilter;
};

// The one selector of the program, made by its wiring.
core::WiredService<TDuctbankLibSelectorForm>& DuctbankSelectorService();

// Shows the selector modally beside the drawing of `window` under
// `caption`; the window's duct positions come back when it is closed.
// False when the user closed it.
bool ShowDuctbankSelector(execwindow::TExecutionForm& window, const QString& caption);

}  // namespace velcor::dialogs
