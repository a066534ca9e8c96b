// The paint cycle of the execution window: the layout of the drawing area,
// the first paint that opens the execution, the hand-over of the arrays to
// the installation painter, the button states after a paint, the deferred
// messages and the batch solve, paint suspension and the activate and
// resize handlers.
#include <QMdiSubWindow>
#include <QTimer>
#include <optional>
#include <utility>

#include "platform/ui/cursors.h"
#include "platform/ui/message_service.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/core/current_engine.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/core/variant_items.h"
#include "velcor/drawing/drawing_pictures.h"
#include "velcor/drawing/installation_drawing.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/execution_window_dialogs.h"
#include "velcor/execwindow/painter_result_display.h"

namespace velcor::execwindow {
namespace {

using platform::ui::MessageButtons;
using platform::ui::MessageKind;

// In pixels, from DrawTop to DrawBottom. Below this LayOutDrawingArea returns false and FormPaint
// stops before it rescales, draws or takes the pending requests.
constexpr int kMinimumDrawingHeight = 50;

// Where each cable of a cable table lies: its place, duct and layer.
QVariantList CablePlaces(const QVariantList& generalData) {
  // The result is one flat list with four values per cable, in table order. PaintWithPainter
  // compares two such lists, so a moved cable, a changed duct or layer and a changed number of
  // cables all show up as a difference.
  const QVariantList cables = execution::CableTableOf(generalData);
  QVariantList places;
  for (const int offset : execution::CableOffsets(cables))
    for (const int field : {cable::XL.index, cable::YL.index, cable::DuctNo.index, cable::LayerIndex.index})
      places.append(cables.value(offset + field));
  return places;
}

// What a paint leaves to be shown or started right after it.
struct AfterPaintRequests {
  QString information;
  QStringList warnings;
  bool missingData = false;
  bool solve = false;
  bool steadyState = false;
};

// The window's pending requests, cleared.
AfterPaintRequests TakeRequestsOf(TExecutionForm& form) {
  // The values fill the struct by position, so their order must be that of its members. A new kind
  // of request needs a place here, in the struct, in the unpacking in TakeAfterPaintRequests and
  // in the restoring lines of DrawOnceUnseen.
  AfterPaintRequests taken{std::exchange(form.PendingMessage, QString()),
                           std::exchange(form.PendingWarnings, QStringList()),
                           std::exchange(form.PendingMissingDataWarning, false),
                           std::exchange(form.BatchSolveRequested, false),
                           std::exchange(form.SteadyStateCheckRequested, false)};
  return taken;
}
// The size a window that is never seen is drawn at (the server's solver draws its sections so).
constexpr int kUnseenDrawingWidth = 800;
constexpr int kUnseenDrawingHeight = 600;
// Companions are hidden and shown again in this order, whatever the order in which they were
// opened.
constexpr CompanionWindow kCompanionOrder[] = {CompanionWindow::InstallationData, CompanionWindow::MultipleInstallation,
                                               CompanionWindow::TransientResults};

// With this engine CreatePainter makes no painter and FormPaint hands the drawing to
// DrawInstallation.
bool IsOracleBackend() { return core::CurrentEngineKind() == core::EngineKind::Oracle; }

}  // namespace

// The early return leaves Painter null but still loads the ground picture. Methods that forward to
// the painter therefore test the pointer first. The painter is given the address of the form's own
// label grid, so the grid has to outlive it, and ResultDisplay is a plain pointer into the object
// that PainterResults owns.
void TExecutionForm::CreatePainter() {
  GroundBitmap = drawing::DrawingPicture(QStringLiteral("GROUND"));
  if (IsOracleBackend()) return;
  Painter = std::make_unique<drawing::TGraphicInstallation>(DrawingArea->GetCanvas());
  Painter->LabelGrid = &LabelStringGrid;
  PainterResults = std::make_unique<PainterResultDisplay>(*Painter);
  ResultDisplay = PainterResults.get();
  ResultDisplay->SetShowResults(ShowResults);
}

// The ribbon counts one pixel more than its height, and nothing while hidden, as it is in permute
// mode. DrawTop and the painter's top offset both start from this value.
int TExecutionForm::GetRibbonHeight() const { return Notebook1->isVisible() ? Notebook1->height() + 1 : 0; }

// Inside an MDI area the frame belongs to the sub-window that holds the form, so its width is
// used. A form outside one reports its own frame.
int TExecutionForm::OuterWidth() const {
  if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) return frame->width();
  return frameGeometry().width();
}

// Sets the Draw fields that bound the picture and tells whether there is room to paint. With a
// ribbon height of 101, a drawing area 600 high, a bottom panel of 40 and axes on, DrawTop is 126,
// DrawBottom 600 - 32 - 40 = 528 and DrawHeight 402. Without axes DrawBottom is 560 and DrawHeight
// 434.
bool TExecutionForm::LayOutDrawingArea() {
  DrawTop = GetRibbonHeight() + 25;
  DrawLeft = 0;
  const int panel = BottomPanel->isVisible() ? BottomPanel->height() : 0;
  if (AxisItem->isChecked()) {
    DrawWidth = OuterWidth() - 40;
    DrawBottom = DrawingArea->height() - 32 - panel;
  } else {
    DrawWidth = DrawingArea->width();
    DrawBottom = DrawingArea->height() - panel;
  }
  DrawHeight = DrawBottom - DrawTop;
  DrawRight = DrawWidth;
  return DrawBottom - DrawTop >= kMinimumDrawingHeight;
}

// The Close button goes to the right edge whether or not Reset is shown, and Apply stands 5 pixels
// to its left. In a panel 500 wide with buttons 80 wide, Close lands at x 415 and Apply at 330.
// Visibility is asked relative to the panel, so the answer also holds while the panel or the
// window itself is hidden.
void TExecutionForm::AnchorBottomButtons() {
  QPushButton* right = ResetButton->isVisibleTo(BottomPanel) ? ResetButton : CloseButton;
  right->move(BottomPanel->width() - right->width() - 5, right->y());
  if (right != CloseButton) CloseButton->move(BottomPanel->width() - CloseButton->width() - 5, CloseButton->y());
  ApplyButton->move(CloseButton->x() - ApplyButton->width() - 5, ApplyButton->y());
}

// True while the optimiser button carries Tag 1, which EnterPermuteMode reads through
// IsOptimizerMode and LeavePermuteMode resets, or while one of the two selectors is visible.
// FormPaint then bypasses the painter.
bool TExecutionForm::IsOwnDrawingActive() {
  if (DuctbankOptimizerSpeedButton->property("Tag").toInt() == 1) return true;
  ExecutionWindowCompanions& companions = *ExecutionWindowCompanionsService();
  return companions.IsDuctbankSelectorVisible() || companions.IsBackfillSelectorVisible();
}

void TExecutionForm::OpenAtFirstPaint() {
  // Cleared first: a box shown while opening paints again.
  NotYetOpened = false;
  OpenExecution();
  AnchorBottomButtons();
  // Sensitivity data needs the temperature calculation mode and an engine other than Oracle. The
  // menu item and the button get the same state.
  const bool sensitivity =
      core::ItemAsInteger(GeneralData.value(general::ModeCalc)) == kTemperatureMode && !IsOracleBackend();
  EditSensitivitydata->setEnabled(sensitivity);
  SensitivitySpeedButton->setEnabled(sensitivity);
  // Its warning may not open inside the paint.
  SteadyStateCheckRequested = !IsOracleBackend();
  ShowHistoricalSelectionAtFirstPaint();
}

// The order of the tests matters. A suspended paint returns before the opening, so the first paint
// let through opens the execution. A paint without enough room returns after the opening but
// before TakeAfterPaintRequests, so its requests stay pending for a later, larger paint.
void TExecutionForm::FormPaint() {
  // Without the painter the window draws every view itself.
  if (IsOwnDrawingActive() || !Painter) {
    DrawInstallation();
    return;
  }
  if (!PaintEnabled) return;
  if (NotYetOpened) OpenAtFirstPaint();
  ResetButton->setEnabled(IsModified());
  if (!LayOutDrawingArea()) return;
  if (RescaleRequested) {
    Rescale();
    ClearRescaleRequest();
  }
  // The repaint covers the tips: their saved pixels are stale.
  LayerTip.rect.right = 0;
  CableTip.rect.right = 0;
  if (Painter) PaintWithPainter();
  UpdateButtonsAfterPaint();
  TakeAfterPaintRequests();
}

// Draws the window once without putting it on the screen. Requests that were pending before are
// set aside first, so this paint does not post their boxes, and they are put back at the end,
// replacing whatever the paint left pending.
void TExecutionForm::DrawOnceUnseen() {
  const AfterPaintRequests kept = TakeRequestsOf(*this);
  const bool wasUnseen = testAttribute(Qt::WA_DontShowOnScreen);
  // With this attribute show() makes the form visible to Qt, with its layout in force, but no
  // window appears. The former value is restored afterwards.
  setAttribute(Qt::WA_DontShowOnScreen, true);
  resize(kUnseenDrawingWidth, kUnseenDrawingHeight);
  show();
  // Called directly, because hide() follows at once and a posted paint event would come too late.
  FormPaint();
  hide();
  setAttribute(Qt::WA_DontShowOnScreen, wasUnseen);
  PendingMessage = kept.information;
  PendingWarnings = kept.warnings;
  PendingMissingDataWarning = kept.missingData;
  BatchSolveRequested = kept.solve;
  SteadyStateCheckRequested = kept.steadyState;
}

// The painter works on its own set of the execution data: the form's values are handed over,
// painted, and read back, since painting may change them. A field handed over but not read back
// would lose the painter's changes, and one read back but not handed over would bring in old
// values.
void TExecutionForm::PaintWithPainter() {
  drawing::TGraphicInstallation& p = *Painter;
  // Taken before the painter runs, as the tables are replaced by the painter's further down.
  const QVariantList placesBefore = CablePlaces(GeneralData);
  p.RequestRescale();
  p.SetDrawArea(0, 0, DrawingArea->width(), DrawingArea->height());
  const QWidget* main = core::VelcorForm ? static_cast<const QWidget*>(core::VelcorForm) : window();
  p.SetMainFormWidth(main->frameGeometry().width());
  p.SetMainFormHeight(main->frameGeometry().height());
  p.SetBottomPanelShown(true);
  p.BottomPanel.Height = BottomPanel->height();
  p.SetViewWidth(OuterWidth());
  p.SetTopOffset(GetRibbonHeight());
  p.GeneralData = GeneralData;
  p.SpecificData = SpecificData;
  p.SpacingData = SpacingData;
  p.CableDesigns = CableDesigns;
  p.DuctPositions = DuctPositions;
  p.SetDuctPositionCount(DuctCount);
  p.DuctbankRecord = DuctbankRecord;
  p.SetLayerCount(LayerCount);
  // The painter draws the type the speed buttons show.
  SetPainterTypeFlags();
  p.SetHeatSource(HeatSourceSpeedButton->isChecked());
  p.SetShowAxes(AxisItem->isChecked());
  if (ExecutionWindowNeighboursService().IsWired()) p.DataFolder = ExecutionWindowNeighboursService()->DataFolder();
  // The label grid is filled when it is on view, and also when SB_Kest is enabled while the grid
  // has at most one row.
  if (ViewLabelGridItem->isChecked() || (SB_Kest->isEnabled() && LabelStringGrid.RowCount() <= 1))
    p.FillLabelGrid(LabelStringGrid);
  {
    // The current engine's library tables are made anew for each use: wired
    // for this paint only.
    std::optional<drawing::DuctbankLibraryForPaint> library;
    if (ExecutionWindowNeighboursService().IsWired()) library.emplace(ExecutionWindowNeighboursService()->StudyTables());
    p.Paint(!IsNew);
  }
  GeneralData = p.GeneralData;
  SpecificData = p.SpecificData;
  SpacingData = p.SpacingData;
  CableDesigns = p.CableDesigns;
  DuctPositions = p.DuctPositions;
  DuctCount = p.GetDuctPositionCount();
  DuctbankRecord = p.DuctbankRecord;
  // Layer placement, rescaling and duct reassignment are requests for a single paint. Left
  // standing, they would be carried out again at the next one.
  ClearLayerPlacement();
  ClearRescaleRequest();
  DuctReassignmentRequested = false;
  HitRects = p.HitRects;
  // The painter placed cables itself (a bank changed, ducts reassigned): the
  // installation data list shows the places the drawing shows, now.
  if (CablePlaces(GeneralData) != placesBefore) {
    // Painting is off during the refresh, so a repaint it sets off does not enter this method a
    // second time.
    DisablePaint();
    ExecutionWindowCompanionsService()->RefreshInstallationData(*this, InstallationDataRefresh::CableList);
    EnablePaint();
  }
}

bool TExecutionForm::HasInstallationTypeChosen() const {
  if (IsDuctbankMode()) return true;
  for (const QToolButton* b : {BackfillSpeedButton, DirectlyBuriedSpeedButton, BuriedDuctsSpeedButton,
                               BuriedPipesSpeedButton, CabInAirSpeedButton})
    if (b->isChecked()) return true;
  return false;
}

// With a type chosen, the data buttons and menu items are enabled and some depend on the present
// state. Without one, everything that needs an installation is disabled and an open installation
// data window is hidden.
void TExecutionForm::UpdateButtonsAfterPaint() {
  ExecutionWindowCompanions& companions = *ExecutionWindowCompanionsService();
  if (HasInstallationTypeChosen()) {
    StatusSpeedButton->setEnabled(HasChangesToSave());
    // Cables are not permuted while the layers are worked on.
    PermuteCablesButton->setEnabled(!companions.IsCompanionShown(*this, CompanionWindow::MultipleInstallation));
    // The layer window (F4 and its ribbon button) belongs to multiple installations.
    const bool multiple = MultipleDuctbanksSpeedButton->isChecked();
    MultipleInstallationSpeedButton->setEnabled(multiple);
    EditMultipleDuctbankBackfillInstallationdata->setEnabled(multiple);
    for (QToolButton* button : {InstallationSpeedButton, SpecificSpeedButton, CableDesignSpeedButton, ZoomSpeedButton})
      button->setEnabled(true);
    for (QAction* item : {EditInstallationdata, EditSpecificInstallationdata, EditCableDesigndata}) item->setEnabled(true);
    // A standard duct bank has no beacon cable.
    if (!IsPermuteMode())
      BeaconCableButton->setEnabled(SelectedCableCount() == 1 && !(IsDuctbankMode() && IsStandardDuctbank()));
    return;
  }
  for (QWidget* button : std::initializer_list<QWidget*>{
           StatusSpeedButton, BeaconCableButton, PermuteCablesButton, MultipleInstallationSpeedButton,
           InstallationSpeedButton, SpecificSpeedButton, CableDesignSpeedButton, TransientSpeedButton,
           SensitivitySpeedButton, ResultSpeedButton, ZoomSpeedButton})
    button->setEnabled(false);
  for (QAction* item : {EditMultipleDuctbankBackfillInstallationdata, EditInstallationdata, EditSpecificInstallationdata,
                        EditCableDesigndata, EditTransientdata, EditSensitivitydata})
    item->setEnabled(false);
  companions.RefreshToolbar();
  if (companions.IsCompanionShown(*this, CompanionWindow::InstallationData))
    companions.HideCompanion(*this, CompanionWindow::InstallationData);
}

void TExecutionForm::TakeAfterPaintRequests() {
  // No box may open inside a paint: what is pending now is taken (and
  // cleared) by this paint and shown right after it, in order.
  const AfterPaintRequests taken = TakeRequestsOf(*this);
  const auto& [information, warnings, missingData, solve, steadyState] = taken;
  if (information.isEmpty() && !missingData && warnings.isEmpty() && !solve && !steadyState) return;
  // A zero timer fires once control is back in the event loop, after the paint has returned. The
  // requests are therefore copied into the lambda as a whole and unpacked again inside. Naming the
  // form as context drops the call if the form is destroyed first. The steady-state check comes
  // before the batch solve.
  QTimer::singleShot(0, this, [this, taken] {
    const auto& [information, warnings, missingData, solve, steadyState] = taken;
    if (!information.isEmpty()) platform::ui::ShowMessageText(MessageKind::Information, MessageButtons::Ok, information);
    if (missingData) {
      platform::ui::ShowNumberedMessage(MessageKind::Warning, MessageButtons::Ok, 1311);
      SpecificSpeedButtonClick();
    }
    for (const QString& warning : warnings)
      platform::ui::ShowMessageText(MessageKind::Warning, MessageButtons::Ok, warning);
    if (steadyState) CheckSteadyStateMode();
    if (solve) ResultSpeedButtonClick(nullptr);
  });
}

void TExecutionForm::SpecificSpeedButtonClick(QObject* sender) {
  // The cable under the pointer is not followed yet, so the dialog starts
  // on the design of a selected cable.
  if (sender) {
    const int code = CheckCableIdentifiers(true);
    if (code != 1) {
      CompleteDataInInstallationWindow(code);
      return;
    }
  }
  {
    QStringList ids;
    GetCableIds(ids);
    // The inner block ends before the dialog is opened, so the busy cursor covers the gathering of
    // the data and not the dialog.
    platform::ui::HourglassCursor busy;
    AddSpecificData(ids, true, false);
  }
  ExecutionWindowDialogsService()->ShowSpecificData(*this);
}

// The form's own flag is raised only with a duct bank present, and PaintWithPainter lowers it
// after the next paint.
void TExecutionForm::RequestDuctReassignment() {
  if (Painter) Painter->RequestDuctReassignment();
  if (HasDuctbank()) DuctReassignmentRequested = true;
}

void TExecutionForm::SelectLayerForPlacement(int firstNewCable, bool emptyDucts) {
  if (Painter) Painter->StartDuctFilling(firstNewCable, emptyDucts);
  if (!IsDuctbankMode() || !IsStandardDuctbank()) return;
  NewCablePlacement = true;
  FirstNewCable = firstNewCable;
  if (!emptyDucts) return;
  // Each entry is a list inside a QVariant, so a copy is edited and written back. Entries too
  // short to hold a state are passed over.
  for (QVariant& entry : DuctPositions) {
    QVariantList values = entry.toList();
    if (values.size() <= duct::State) continue;
    Write(values, duct::Value, 0.0);
    Write(values, duct::State, 0);
    entry = values;
  }
}

void TExecutionForm::ClearLayerPlacement() {
  if (Painter) Painter->EndDuctFilling();
  NewCablePlacement = false;
}

// Cables of the chosen cable's circuit get the reference value 1.0 and the others -1.0, except
// those marked as what-if copies, which keep their mark. The index counts cables from 0.
void TExecutionForm::SetReferenceCircuit(int cableIndex) {
  QVariantList cables = execution::CableTableOf(GeneralData);
  const int circuit = core::ItemAsInteger(execution::CableFieldAt(cables, cableIndex * kCableFieldCount, cable::Circuit));
  int inCircuit = 0;
  int alreadyReference = 0;
  for (const int offset : execution::CableOffsets(cables)) {
    const double reference = core::ItemAsFloat(cables.at(offset + cable::RefFrac));
    if (core::ItemAsInteger(cables.at(offset + cable::Circuit)) == circuit) {
      ++inCircuit;
      if (reference == 1.0) ++alreadyReference;
      cables[offset + cable::RefFrac] = 1.0;
    } else if (reference != kReferenceOfWhatIfCopy) {
      cables[offset + cable::RefFrac] = -1.0;
    }
  }
  GeneralData[general::CableTable] = cables;
  // With three cables in the circuit and two already at 1.0 the counts 2 and 3 differ and the
  // execution becomes modified. Choosing the circuit again gives 3 and 3 and leaves it unmodified.
  if (alreadyReference != inCircuit) SetModified();
  if (!Painter) return;
  // Same hand-over as in PaintWithPainter, for the cables alone: the table is read back so that
  // what the painter writes while drawing is kept.
  Painter->GeneralData = GeneralData;
  Painter->DrawCables(false);
  GeneralData = Painter->GeneralData;
}

void TExecutionForm::FormActivate() {
  // A form with Tag -1 does not become the current execution window.
  if (Tag == -1) return;
  core::CurrentExecutionWindow = this;
  // Results of another historical period are not this period's.
  if (core::VelcorForm) core::VelcorForm->RefreshHistoricalResults();
  ShowCompanionsHiddenByResize();
}

// The list is emptied once its windows are shown, so each hiding is undone once. As FormActivate
// calls this too, the companions come back on activation even while the window is still maximised.
void TExecutionForm::ShowCompanionsHiddenByResize() {
  ExecutionWindowCompanions& companions = *ExecutionWindowCompanionsService();
  for (const CompanionWindow window : kCompanionOrder)
    if (HiddenByResize.contains(window)) companions.ShowCompanion(*this, window);
  HiddenByResize.clear();
}

bool TExecutionForm::IsMaximisedOrMinimised() const {
  const QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
  if (!frame) frame = this;
  return frame->isMaximized() || frame->isMinimized();
}

void TExecutionForm::FormResize() {
  ExecutionWindowCompanions& companions = *ExecutionWindowCompanionsService();
  if (IsMaximisedOrMinimised()) {
    for (const CompanionWindow window : kCompanionOrder) {
      // Only windows on show are hidden and remembered, so one the user closed is not opened again
      // later. A window already in the list is not added twice when several resizes follow each
      // other.
      if (!companions.IsCompanionShown(*this, window)) continue;
      // A report nobody can ask for again stays where it is.
      if (window == CompanionWindow::TransientResults && !SB_Kest->isEnabled() && !SB_Lorn->isEnabled()) continue;
      companions.HideCompanion(*this, window);
      if (!HiddenByResize.contains(window)) HiddenByResize.append(window);
    }
    if (qobject_cast<QMdiSubWindow*>(parentWidget()) && parentWidget()->isMinimized()) companions.SetToolbarShown(false);
  } else {
    ShowCompanionsHiddenByResize();
  }
  AnchorBottomButtons();
  // The scale depends on the new size: the request makes the next paint rescale, and the
  // invalidation brings that paint about.
  RequestRescale();
  DrawingArea->Invalidate();
}

}  // namespace velcor::execwindow
