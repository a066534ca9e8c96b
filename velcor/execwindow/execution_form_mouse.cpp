// Selection and editors by click: what a press, a click and a double-click
// on the drawing do outside permute mode, the hit tests of labels and
// cables, and the beacon and Reset buttons of the bottom panel.
#include <QEvent>
#include <QMenu>
#include <QMouseEvent>

#include "platform/ui/message_service.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/units.h"
#include "velcor/core/variant_items.h"
#include "velcor/core/wired_service.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execwindow/cable_design_window.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/placement_windows.h"
#include "velcor/execwindow/execution_window_dialogs.h"
#include "velcor/execwindow/label_editor_window.h"

namespace velcor::execwindow {

// The service is built on the first call and stays the same object until the program ends.
// EditLabelUnderPointer reaches the editor through it, and runs inside RunShowingMissingWindow, so
// an editor that is not wired ends in a message box.
core::WiredService<LabelEditorWindow>& LabelEditorWindowService() {
  static core::WiredService<LabelEditorWindow> service("single label editor");
  return service;
}

namespace {

using core::ItemAsInteger;
using core::ItemAsText;
using drawing::PixelRect;
using platform::ui::MessageButtons;
using platform::ui::MessageKind;

// All four edges count as inside: left 10 and right 12 take x = 10, 11 and 12. A rectangle of
// zeros therefore still holds the point (0, 0), while one whose right is less than its left holds
// nothing.
bool Contains(const PixelRect& r, int x, int y) { return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom; }

// The offset is the index of the row's first field in the flat cable table, not a row number. A
// field that holds no list gives an empty list, and value() on that gives an invalid item instead
// of reading past the end.
QVariantList LabelOf(const QVariantList& cables, int offset) {
  return execution::CableFieldAt(cables, offset, cable::Label).toList();
}

// The error a command reaches when its window is not wired yet.
template <class Command>
void RunShowingMissingWindow(Command command) {
  // ServiceNotWired alone is caught here; other exceptions pass on to the caller. The command
  // stops where it threw, and what it had changed up to there stays changed.
  try {
    command();
  } catch (const core::ServiceNotWired& missing) {
    platform::ui::ShowMessageText(MessageKind::Error, MessageButtons::Ok, QString::fromUtf8(missing.what()));
  }
}

}  // namespace

// BottomPanel, DrawingArea and the Reset, Apply and Close buttons must exist before this runs,
// because they serve here as parent or as signal sources.
void TExecutionForm::CreateMouseEditingControls() {
  const auto bottomButton = [this](QPushButton*& b, const char* name, const QString& text, int width) {
    b = new QPushButton(text, BottomPanel);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(0, 4, width, 25);
  };
  bottomButton(BeaconCableButton, "BeaconCableButton", QStringLiteral("&Beacon Cable"), 100);
  bottomButton(PermuteCablesButton, "PermuteCablesButton", QStringLiteral("&Permute Cables"), 110);
  // The helper places a button at x = 0, so its place in the row is set here: the first covers 5
  // to 105, and the second starts at 110, which leaves a gap of 5 pixels.
  BeaconCableButton->move(5, 4);
  PermuteCablesButton->move(110, 4);
  connect(BeaconCableButton, &QPushButton::clicked, this, &TExecutionForm::BeaconCableButtonClick);
  connect(ResetButton, &QPushButton::clicked, this, &TExecutionForm::ResetButtonClick);
  connect(PermuteCablesButton, &QPushButton::clicked, this, &TExecutionForm::EditCablesPositionClick);
  connect(ApplyButton, &QPushButton::clicked, this, &TExecutionForm::ApplyButtonClick);
  connect(CloseButton, &QPushButton::clicked, this, &TExecutionForm::CloseButtonClick);
  CreatePopupCommands();
  QMenu* edit = Edit1;
  EditCablesPosition = edit->addAction(QStringLiteral("&Permute Cables Position"));
  EditCablesPosition->setObjectName(QStringLiteral("EditCablesPosition"));
  connect(EditCablesPosition, &QAction::triggered, this, &TExecutionForm::EditCablesPositionClick);
  // Without tracking, Qt reports moves only while a button is held. FormMouseMove would then not
  // keep LabelUnderPointer and CableUnderPointer current, and the click and double-click rely on
  // both.
  DrawingArea->setMouseTracking(true);
}

// The event is read as a mouse event before its type is looked at, so the caller must pass mouse
// events only. The form's handlers take plain values, and the position is rounded to whole pixels
// for them.
bool TExecutionForm::HandleDrawingMouseEvent(QEvent* event) {
  const auto* mouse = static_cast<QMouseEvent*>(event);
  const QPoint at = mouse->position().toPoint();
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      // The buttons held down are passed here, not just the one that was pressed: a left press
      // while the right button is down is classified as Other and selects nothing.
      FormMouseDown(mouse->buttons(), mouse->modifiers(), at.x(), at.y());
      // A left press is a click before its release.
      if (mouse->button() != Qt::LeftButton) return false;
      // FormClick takes no arguments. It works with the PressShift, PointerX and PointerY that
      // FormMouseDown has just stored, so it has to come second.
      FormClick();
      return true;
    case QEvent::MouseButtonRelease:
      FormMouseUp(at.x(), at.y());
      return true;
    // Qt sends this event in place of the second press, so FormMouseDown does not run again and
    // the selection made by the first press is not toggled back by the double-click.
    case QEvent::MouseButtonDblClick:
      if (mouse->button() == Qt::LeftButton) FormDblClick();
      return true;
    case QEvent::MouseMove:
      FormMouseMove(at.x(), at.y());
      return false;
    default:
      return false;
  }
}

// A press gets a kind of its own only with the left button alone and at most one modifier key.
// Left with Ctrl and Shift together equals none of the single keys and ends as Other, which the
// label and cable hit tests refuse.
TExecutionForm::PressKeys TExecutionForm::ClassifyPress(Qt::MouseButtons buttons, Qt::KeyboardModifiers keys) {
  if (buttons == Qt::NoButton) return PressKeys::None;
  if (buttons != Qt::LeftButton) return PressKeys::Other;
  // Other modifier bits, such as the keypad one, are masked off first; otherwise they would make
  // the equality tests below fail for a plain left press.
  keys &= Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
  if (keys == Qt::NoModifier) return PressKeys::Left;
  if (keys == Qt::ControlModifier) return PressKeys::LeftCtrl;
  if (keys == Qt::ShiftModifier) return PressKeys::LeftShift;
  if (keys == Qt::AltModifier) return PressKeys::LeftAlt;
  return PressKeys::Other;
}

// ---- Hit tests ----

bool TExecutionForm::IsDrawnPixel(int x, int y) const {
  // White counts as background, so the blank part of a label's or cable's rectangle is no hit and
  // the press can reach something else there. An invalid colour means there is no pixel to test
  // and is no hit either.
  const QColor pixel = DrawingArea->GetCanvas().Pixel(x, y);
  return pixel.isValid() && pixel.rgb() != qRgb(255, 255, 255);
}

// Labels are numbered from 1 and the painter's rectangles from 0, hence the minus one. Without a
// painter there are no rectangles and nothing is hit.
bool TExecutionForm::IsPointOnLabel(int x, int y, int labelNumber) const {
  if (!Painter || labelNumber < 1) return false;
  return Contains(Painter->GetLabelRect(labelNumber - 1), x, y) && IsDrawnPixel(x, y);
}

// Unlike IsPointOnLabel this takes the row's offset in the table, not a cable number. The
// rectangle comes from the cable's own record.
bool TExecutionForm::IsPointOnCable(int x, int y, int cableOffset) const {
  const QVariantList box =
      execution::CableFieldAt(execution::CableTableOf(GeneralData), cableOffset, cable::SymbolRect).toList();
  // A row whose rectangle is missing or too short cannot be hit; the test comes before the four
  // reads.
  if (box.size() <= symbol_rect::Bottom) return false;
  const PixelRect r{Read(box, symbol_rect::Left), Read(box, symbol_rect::Top), Read(box, symbol_rect::Right),
                    Read(box, symbol_rect::Bottom)};
  return Contains(r, x, y) && IsDrawnPixel(x, y);
}

// Gives the label's number from 1, or 0 for none; where labels overlap, the first row found wins.
// It is more than a query: a plain left press that hits, with deselectOthers set, also deselects
// the labels before returning. Labels not marked as drawn are passed over, since their rectangle
// shows nothing.
int TExecutionForm::LabelAtPoint(int x, int y, bool deselectOthers, PressKeys shift) {
  if (NotYetOpened || (shift != PressKeys::Left && shift != PressKeys::LeftCtrl)) return 0;
  const QVariantList cables = execution::CableTableOf(GeneralData);
  for (const int offset : execution::CableOffsets(cables)) {
    const int n = offset / kCableFieldCount + 1;
    if (n > kMaxCables) break;
    if (ItemAsInteger(LabelOf(cables, offset).value(label::Drawn)) == 0) continue;
    if (!IsPointOnLabel(x, y, n)) continue;
    if (shift == PressKeys::Left && deselectOthers) DeselectAllLabels(false);
    return n;
  }
  return 0;
}

// Works like LabelAtPoint but also accepts Alt. As LabelAtPoint refuses Alt, an Alt press on a
// label that covers a cable still reaches the cable, which FormMouseDown then makes the beacon.
// Permute mode has its own hit test, and the keys and deselectOthers play no part in it.
int TExecutionForm::CableAtPoint(int x, int y, bool deselectOthers, PressKeys shift) {
  if (IsPermuteMode()) return PermuteCableAtPoint(x, y);
  if (NotYetOpened) return 0;
  if (shift != PressKeys::Left && shift != PressKeys::LeftAlt && shift != PressKeys::LeftCtrl) return 0;
  for (const int offset : execution::CableOffsets(execution::CableTableOf(GeneralData))) {
    const int n = offset / kCableFieldCount + 1;
    if (n > kMaxCables) break;
    if (!IsPointOnCable(x, y, offset)) continue;
    if (shift == PressKeys::Left && deselectOthers) DeselectAllCables(false);
    return n;
  }
  return 0;
}

// Returns the row's offset in the table, not a cable number, and -1 when no row has the id.
// Several rows may share one id; the first is given. Rows past kMaxCables are not searched, as in
// the hit tests.
int TExecutionForm::FindCableById(const QString& id) const {
  const QVariantList cables = execution::CableTableOf(GeneralData);
  for (const int offset : execution::CableOffsets(cables)) {
    if (offset / kCableFieldCount >= kMaxCables) break;
    if (ItemAsText(execution::CableFieldAt(cables, offset, cable::IdCab)) == id) return offset;
  }
  return -1;
}

// ---- Press ----

void TExecutionForm::FormMouseDown(Qt::MouseButtons buttons, Qt::KeyboardModifiers keys, int x, int y) {
  // In permute mode the press goes to that mode alone, and PressShift and the pointer position
  // keep their earlier values. Otherwise labels are tried before cables, so a label drawn over a
  // cable takes the press.
  const PressKeys shift = ClassifyPress(buttons, keys);
  if (IsPermuteMode()) {
    PermuteMouseDown(shift, x, y);
    return;
  }
  PressShift = shift;
  PointerX = x;
  PointerY = y;
  const bool grid = ViewLabelGridItem->isChecked();
  const int pressedLabel = LabelAtPoint(x, y, true, shift);
  if (pressedLabel > 0) {
    // A further press on the label already held must not toggle its choice a second time.
    if (pressedLabel == PressedLabel) return;
    PressedLabel = pressedLabel;
    const int row = pressedLabel - 1;
    // The table is read after the hit test because LabelAtPoint may have deselected labels in it;
    // a copy taken earlier could still show the old choice.
    const QVariantList cables = execution::CableTableOf(GeneralData);
    if (ItemAsInteger(LabelOf(cables, row * kCableFieldCount).value(label::Chosen)) == 1) {
      DeselectLabel(row);
    } else {
      // While the label grid is shown, labels and cables are selected as one set: choosing a label
      // first drops the selected cables, and choosing a cable further down chooses its label too.
      if (grid) DeselectAllCables(false);
      SelectLabel(row);
    }
    DrawingArea->Invalidate();
    return;
  }
  const int pressedCable = CableAtPoint(x, y, true, shift);
  if (pressedCable > 0) {
    const int row = pressedCable - 1;
    // Alt sets the beacon and returns before CurrentCable and the selection are touched.
    if (shift == PressKeys::LeftAlt) {
      SetBeaconCable(pressedCable);
      return;
    }
    CurrentCable = pressedCable;
    const QVariantList cables = execution::CableTableOf(GeneralData);
    const bool selected = ItemAsInteger(execution::CableFieldAt(cables, row * kCableFieldCount, cable::Selected)) == 1;
    if (selected) {
      DeselectCable(row);
    } else {
      SelectCable(row);
      if (grid) {
        if (shift == PressKeys::Left) DeselectAllLabels(false);
        SelectLabel(row);
      }
    }
    DrawingArea->Invalidate();
    return;
  }
  // The press hit neither label nor cable. Alt then removes the beacons, and a plain press drops
  // the labels. Selected cables are dropped only with the label grid shown, so without it they
  // survive a press on empty ground.
  if (shift == PressKeys::LeftAlt) {
    ClearBeaconCables(true);
  } else if (shift == PressKeys::Left && DrawingArea->cursor().shape() == Qt::ArrowCursor) {
    DeselectAllLabels(false);
    if (grid) DeselectAllCables(false);
    DrawingArea->Invalidate();
  }
}

// Permute mode handles the release itself, so PressedLabel is set to 0 here; otherwise a label
// pressed earlier would still count as held at the next move.
void TExecutionForm::FormMouseUp(int x, int y) {
  if (IsPermuteMode()) {
    PermuteMouseUp(x, y);
    PressedLabel = 0;
    return;
  }
  DropPressedLabel(x, y);
}

void TExecutionForm::FormMouseMove(int x, int y) {
  if (IsPermuteMode()) {
    PermuteMouseMove(x, y);
    return;
  }
  // What lies under the pointer, for the click and double-click that follow.
  LabelUnderPointer = 0;
  // Both fields are cleared before the early return, so a window not yet opened leaves no earlier
  // hit behind for the click. The loop then looks for both in one pass, whatever keys are held,
  // and keeps the first hit of each kind.
  CableUnderPointer = 0;
  if (NotYetOpened) return;
  const QVariantList cables = execution::CableTableOf(GeneralData);
  for (const int offset : execution::CableOffsets(cables)) {
    const int n = offset / kCableFieldCount + 1;
    if (n > kMaxCables) break;
    if (LabelUnderPointer == 0 && ItemAsInteger(LabelOf(cables, offset).value(label::Drawn)) != 0 &&
        IsPointOnLabel(x, y, n))
      LabelUnderPointer = n;
    if (CableUnderPointer == 0 && IsPointOnCable(x, y, offset)) CableUnderPointer = n;
  }
  // While a label is held, the move belongs to the drag, and DragPressedLabel decides by its
  // result whether hover feedback still follows.
  if (PressedLabel != 0 && !DragPressedLabel(x, y)) return;
  ShowHoverFeedback(x, y);
}

// ---- Click ----

bool TExecutionForm::IsAnyInstallationTypeDown() const {
  return MultipleDuctbanksSpeedButton->isChecked() || HasInstallationTypeChosen();
}

// Handles a click on the installation, not on labels or cables: what the last move found under the
// pointer ends it at once. The handlers below run in order, and the first that returns true uses
// up the click. In multiple mode ClickOnDuctbankOrBackfill refuses at once, so a layer is tried in
// its place.
void TExecutionForm::FormClick() {
  RemoveTip(CableTip);
  RemoveTip(LayerTip);
  ExecutionWindowCompanions& companions = *ExecutionWindowCompanionsService();
  if (!IsAnyInstallationTypeDown() || companions.IsDuctbankSelectorVisible() || IsPermuteMode() ||
      ViewLabelGridItem->isChecked() || LabelUnderPointer != 0 || CableUnderPointer != 0)
    return;
  const int x = PointerX;
  const int y = PointerY;
  if (ClickOnHeatSource(x, y)) return;
  if (MultipleDuctbanksSpeedButton->isChecked() && ClickOnLayer(x, y)) return;
  if (ClickOnDuctbankOrBackfill(x, y)) return;
  if (ClickOnDuctDimensions(x, y)) return;
  ClickOnStatusText(x, y);
}

// The point must lie in the heat source's area and on a pure red pixel; a blended shade at the
// edge does not count. The click is used up once the editor has been opened, whatever came of the
// edit.
bool TExecutionForm::ClickOnHeatSource(int x, int y) {
  if (!HeatSourceSpeedButton->isChecked() || !Contains(HitRects[drawing::kHeatSourceHit], x, y)) return false;
  const QColor pixel = DrawingArea->GetCanvas().Pixel(x, y);
  if (!pixel.isValid() || pixel.rgb() != qRgb(255, 0, 0)) return false;
  EditHeatSource();
  ExecutionWindowCompanionsService()->RefreshInstallationData(*this, InstallationDataRefresh::HeatSources);
  return true;
}

// Gives a layer's rectangle in pixels. Stored lengths are multiplied by the factor before
// WorldToScreenRect takes them. A standard duct bank gets its size from its grid and offsets,
// other layers from width and height around the centre: centre 3 and width 2 give 2 to 4, each
// times f.
PixelRect TExecutionForm::LayerPixelRect(const QVariantList& layer, bool widen) {
  const double f = core::MeterToFootFactor();
  const double cx = Read(layer, layer::XCentre) * f;
  const double cy = Read(layer, layer::YCentre) * f;
  if (Read(layer, layer::Type) == layer::StandardDuctbank) {
    const QVariantList r = Read(layer, layer::DuctbankRecord);
    const auto length = [&r, f](RealItem item) { return core::ItemAsFloat(r.value(item)) * f; };
    const DuctbankBox box = ComputeDuctbankBox(
        ItemAsInteger(r.value(ductbank::TotCol)), ItemAsInteger(r.value(ductbank::TotRow)), length(ductbank::DistX),
        length(ductbank::DistY), length(ductbank::OffsetX), length(ductbank::OffsetX2), length(ductbank::OffsetY),
        length(ductbank::OffsetY2), cx, cy);
    return WorldToScreenRect(box.left, box.top, box.right, box.bottom);
  }
  const double width = Read(layer, layer::Width) * f;
  const double height = Read(layer, layer::Height) * f;
  PixelRect rect = WorldToScreenRect(cx - width / 2, cy - height / 2, cx + width / 2, cy + height / 2);
  // An aligned backfill reaches to the border of the drawing: horizontally 1 moves the left edge,
  // 2 the right and 3 both. Vertically 1 and 3 move the top, and the bottom stays as computed.
  if (widen && Read(layer, layer::Type) == layer::Backfill) {
    const int horizontal = Read(layer, layer::AlignHor);
    if (horizontal == 1 || horizontal == 3) rect.left = DrawLeft;
    if (horizontal == 2 || horizontal == 3) rect.right = DrawLeft + DrawWidth;
    const int vertical = Read(layer, layer::AlignVer);
    if (vertical == 1 || vertical == 3) rect.top = DrawTop;
  }
  return rect;
}

// Ctrl toggles the layer's mark, Shift leaves it as the only one selected, and a plain click
// switches to the layer's type. False lets FormClick try the handlers that follow.
bool TExecutionForm::ClickOnLayer(int x, int y) {
  ExecutionWindowCompanions& companions = *ExecutionWindowCompanionsService();
  // The backfill selector takes the click for its free areas: the one the
  // pointer is over is chosen, as its hover text says.
  if (companions.IsBackfillSelectorVisible()) {
    BackfillSelectorWindow& selector = PlacementWindowsService()->BackfillSelector();
    return selector.IsNewBackfillChecked() && selector.IsShowAllAreasChecked() && selector.ChooseTaggedFreeArea();
  }
  const int index = LayerAtPoint(x, y);
  if (index < 0) return false;
  const QVariantList layer = execution::LayerTableOf(GeneralData).at(index).toList();
  SetSelectedLayer(index);
  const bool listed = companions.IsCompanionShown(*this, CompanionWindow::InstallationData);
  if (PressShift == PressKeys::LeftCtrl) {
    if (Read(layer, layer::Mark) == 1) {
      DeselectLayer(index, !listed);
      // When the toggle leaves one marked layer, that one becomes the selected and current layer
      // in place of the one just clicked. The painter keeps its own CurrentLayer, which must be
      // set along with the form's.
      if (MarkedLayerCount() == 1) {
        const int only = FirstMarkedNamedLayerIndex();
        SetSelectedLayer(only);
        CurrentLayer = execution::LayerTableOf(GeneralData).value(only);
        if (Painter) Painter->CurrentLayer = CurrentLayer;
      }
    } else {
      SelectLayer(index, !listed);
    }
  } else if (PressShift == PressKeys::LeftShift) {
    SelectOnlyLayer(index);
  } else {
    const bool backfill = Read(layer, layer::Type) == layer::Backfill;
    // ClickFocusField tells the switch which field the click was meant for: 4 for a layer, 3 for
    // the execution's own bank or backfill, 1 and 2 for the status texts. It goes back to 0 so
    // that a later switch not caused by a click carries no field.
    ClickFocusField = 4;
    SwitchInstallationType(backfill ? 2 : 1, backfill ? BackfillSpeedButton : DuctbankSpeedButton);
    ClickFocusField = 0;
  }
  if (companions.IsCompanionShown(*this, CompanionWindow::MultipleInstallation)) companions.RefreshLayerList(*this);
  return true;
}

// Without a bank id the grid and offsets come from the general data itself, with an id from
// DuctbankRecord. The centre comes from the general data in both cases.
PixelRect TExecutionForm::ExecutionDuctbankPixelRect() {
  const double f = core::MeterToFootFactor();
  const QVariantList& g = GeneralData;
  const double cx = Read(g, general::BankX) * f;
  const double cy = Read(g, general::BankDepth) * f;
  const QString id = Read(g, general::DuctbankId).trimmed();
  DuctbankBox box;
  if (id.isEmpty()) {
    box = ComputeDuctbankBox(Read(g, general::TotCol), Read(g, general::TotRow), Read(g, general::DistX) * f,
                             Read(g, general::DistY) * f, Read(g, general::OffsetX) * f, Read(g, general::OffsetX2) * f,
                             Read(g, general::OffsetY) * f, Read(g, general::OffsetY2) * f, cx, cy);
  } else {
    const QVariantList& r = DuctbankRecord;
    const auto length = [&r, f](RealItem item) { return core::ItemAsFloat(r.value(item)) * f; };
    box = ComputeDuctbankBox(ItemAsInteger(r.value(ductbank::TotCol)), ItemAsInteger(r.value(ductbank::TotRow)),
                             length(ductbank::DistX), length(ductbank::DistY), length(ductbank::OffsetX),
                             length(ductbank::OffsetX2), length(ductbank::OffsetY), length(ductbank::OffsetY2), cx,
                             cy);
  }
  return WorldToScreenRect(box.left, box.top, box.right, box.bottom);
}

bool TExecutionForm::ClickOnDuctbankOrBackfill(int x, int y) {
  const bool ductbank = DuctbankSpeedButton->isChecked();
  if (MultipleDuctbanksSpeedButton->isChecked() || (!ductbank && !BackfillSpeedButton->isChecked())) return false;
  // A duct bank type with no bank yet is hit by the backfill's rectangle. The type passed below is
  // still 1 for the duct bank.
  const PixelRect rect = ductbank && HasDuctbank() ? ExecutionDuctbankPixelRect() : BackfillPixelRect();
  if (!Contains(rect, x, y)) return false;
  ClickFocusField = 3;
  SwitchInstallationType(ductbank ? 1 : 2, ductbank ? DuctbankSpeedButton : BackfillSpeedButton);
  ClickFocusField = 0;
  return true;
}

bool TExecutionForm::ClickOnDuctDimensions(int x, int y) {
  const PixelRect& rect = HitRects[drawing::kRiserPoleDuctPromptHit];
  // The width is tested first because Contains takes the edges as inside, and an empty rectangle
  // would still accept a point. From here on the click is used up, even when there is no entry to
  // edit or the dialog is cancelled.
  if (rect.right <= rect.left || !Contains(rect, x, y)) return false;
  QStringList ids;
  GetCableIds(ids);
  AddSpecificData(ids, true, false);
  const int index = ids.isEmpty() ? -1 : FindSpecificData(ids.constFirst());
  if (index < 0) return true;
  QVariantList entry = SpecificData.at(index).toList();
  double inside = 0;
  double outside = 0;
  if (!ExecutionWindowDialogsService()->EditCableDuctDimensions(*this, entry, inside, outside)) return true;
  // A shorter entry is lengthened before the writes so that both diameters have a place in it.
  // SetModified below also clears the results, since they were computed with the old duct size.
  if (entry.size() < kSpecificDataSize) entry.resize(kSpecificDataSize);
  Write(entry, specific::DuctInsideDiameter, inside);
  Write(entry, specific::DuctOutsideDiameter, outside);
  SpecificData[index] = entry;
  DrawingArea->Invalidate();
  SetModified();
  return true;
}

bool TExecutionForm::ClickOnStatusText(int x, int y) {
  int field = 0;
  if (Contains(HitRects[drawing::kAmbientTextHit], x, y)) {
    field = 1;
  } else if (Contains(HitRects[drawing::kNativeSoilTextHit], x, y)) {
    field = 2;
  } else {
    return false;
  }
  // The search starts at 7, the multiple button, and walks 1 to 6 until a checked button turns up.
  // With button 3 checked, type goes 1, 2, 3 and the loop stops there. With none checked it ends
  // on button 6, and the test after the loop refuses the click.
  int type = 7;
  QToolButton* button = MultipleDuctbanksSpeedButton;
  for (int t = 1; t <= 6 && !button->isChecked(); ++t) {
    type = t;
    button = TypeButton(t);
  }
  if (!button->isChecked()) return false;
  ClickFocusField = field;
  SwitchInstallationType(type, button, true);
  ClickFocusField = 0;
  return true;
}

// ---- Double-click ----

void TExecutionForm::FormDblClick() {
  RemoveTip(CableTip);
  RemoveTip(LayerTip);
  if (IsPermuteMode()) return;
  // A label over a cable wins, as in the press. The id below is captured by reference, which holds
  // because RunShowingMissingWindow runs the command before it returns.
  if (LabelUnderPointer > 0) {
    RunShowingMissingWindow([this] { EditLabelUnderPointer(); });
    return;
  }
  if (CableUnderPointer > 0) {
    const int offset = (CableUnderPointer - 1) * kCableFieldCount;
    const QString id = ItemAsText(execution::CableFieldAt(execution::CableTableOf(GeneralData), offset, cable::IdCab));
    RunShowingMissingWindow([this, &id, offset] { EditCableDesignData(id, offset); });
  }
}

// Works on a copy of the table and stores it at the end, so a cancelled editor leaves the
// execution as it was. For a single label the port is stored too: an automatic port now using 3
// stays automatic when 3 is chosen, and becomes 2 when 2 is chosen.
void TExecutionForm::EditLabelUnderPointer() {
  QVariantList cables = execution::CableTableOf(GeneralData);
  const auto field = cable::At((LabelUnderPointer - 1) * kCableFieldCount, cable::Label);
  QVariantList label = Read(cables, field);
  if (label.size() < kCableLabelSize) label.resize(kCableLabelSize);
  LabelEditorChoice choice;
  if (!LabelEditorWindowService()->EditLabel(*this, label, choice)) return;
  Write(label, label::BackgroundColor, choice.labelColor);
  Write(label, label::FontColor, choice.textColor);
  if (!choice.applyToAllLabels) {
    // An automatic port (0) changes only to a port other than the one it uses.
    if (Read(label, label::ConnectedLine) != 0 || choice.connectionPort != Read(label, label::UsedConnection))
      Write(label, label::ConnectedLine, choice.connectionPort);
    Write(cables, field, label);
  } else {
    // Applied to all labels, only the two colours are taken over; the chosen port is left aside,
    // for the edited label as well.
    Write(cables, field, label);
    for (const int offset : execution::CableOffsets(cables)) {
      QVariantList other = Read(cables, cable::At(offset, cable::Label));
      if (other.size() < kCableLabelSize) other.resize(kCableLabelSize);
      Write(other, label::BackgroundColor, choice.labelColor);
      Write(other, label::FontColor, choice.textColor);
      Write(cables, cable::At(offset, cable::Label), other);
    }
  }
  GeneralData[general::CableTable] = cables;
  // Colours and ports change how the labels look, not what was solved, so the results may stay.
  SetModifiedKeepingResults();
  DrawingArea->Invalidate();
}

// ---- Bottom panel ----

void TExecutionForm::BeaconCableButtonClick() {
  // The first selected cable in table order becomes the beacon, even when several are selected.
  // With none selected the click does nothing.
  const QVariantList cables = execution::CableTableOf(GeneralData);
  for (const int offset : execution::CableOffsets(cables)) {
    if (offset / kCableFieldCount >= kMaxCables) break;
    if (ItemAsInteger(execution::CableFieldAt(cables, offset, cable::Selected)) == 1) {
      SetBeaconCable(offset / kCableFieldCount + 1);
      return;
    }
  }
}

void TExecutionForm::ResetButtonClick() {
  // An answer other than Yes keeps the data as it is.
  if (platform::ui::ShowNumberedMessage(MessageKind::Warning, MessageButtons::YesNo, 1098) != platform::ui::IdYes)
    return;
  ResetToOriginalData();
}

}  // namespace velcor::execwindow
