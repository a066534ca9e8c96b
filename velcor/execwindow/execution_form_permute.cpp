// Permute mode: the user picks a cable up, carries it under the pointer and
// drops it on another cable (the two exchange places), on a duct (the cable
// moves into it) or on a backfill or soil layer (the cable moves into it).
// While the optimiser's position-configuration window is shown the same
// gestures edit the cables' allowed duct lists instead.
#include <cmath>

#include <QComboBox>
#include <QToolButton>

#include "platform/ui/message_service.h"
#include "velcor/core/records/cable_diameters.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/core/units.h"
#include "velcor/core/variant_items.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/optimizer_position_window.h"

namespace velcor::execwindow {

// One service for the whole program, made at the first call, so it can be used before this file's
// other statics exist.
core::WiredService<OptimizerPositionWindow>& OptimizerPositionWindowService() {
  static core::WiredService<OptimizerPositionWindow> service("optimizer position window");
  return service;
}

namespace {

using core::ItemAsFloat;
using core::ItemAsInteger;
using core::ItemAsText;

// A free spot of a layer is looked for in steps of this many metres.
constexpr double kLayerStep = 0.15;
// In metres. PlaceTrefoilPhases treats phases whose spacing differs from the diameter by less than
// this as touching.
constexpr double kTouching = 0.0001;

// Within this file the window is reached only while OptimizerConfiguring is set.
OptimizerPositionWindow& PositionWindow() { return *OptimizerPositionWindowService(); }

double Real(const QVariantList& table, int offset, RealItem field) {
  return ItemAsFloat(execution::CableFieldAt(table, offset, field));
}
int Integer(const QVariantList& table, int offset, IntegerItem field) {
  return ItemAsInteger(execution::CableFieldAt(table, offset, field));
}
QString Text(const QVariantList& table, int offset, TextItem field) {
  return ItemAsText(execution::CableFieldAt(table, offset, field));
}
bool IsTrefoil(const QVariantList& table, int offset) { return Text(table, offset, cable::Layout) == QStringLiteral("d"); }

// The rows of a cable: three for ducts in trefoil.
QList<int> RowsOf(const QVariantList& table, int offset) {
  // The offset must be that of the group's first phase, because the next two rows are taken
  // without a look at their contents.
  if (!IsTrefoil(table, offset)) return {offset};
  return {offset, offset + kCableFieldCount, offset + 2 * kCableFieldCount};
}

// Any number outside the list, the -1 of a cable without a duct included, gives an empty entry,
// which callers that may meet one test for.
QVariantList DuctAt(const QVariantList& ducts, int duct) {
  return duct >= 0 && duct < ducts.size() ? ducts.at(duct).toList() : QVariantList();
}

bool Within(int value, int from, int to) { return value >= from && value <= to; }

// The position list with a comma put in front holds the duct enclosed in commas.
bool ListHoldsDuct(const QString& list, int duct) {
  // The list "3,12," becomes ",3,12,", which holds ",12," but not ",2,", so duct 2 is not mistaken
  // for part of 12. The words "Allowed" and "Fixed" match no duct.
  return (QLatin1Char(',') + list).contains(QLatin1Char(',') + QString::number(duct) + QLatin1Char(','));
}

// Taking duct 3 out of "3,12," gives "12,", with the closing comma that ListHoldsDuct relies on.
// Taking out the last duct gives "Allowed" rather than an empty list.
QString WithoutDuct(const QString& list, int duct) {
  QStringList kept;
  for (const QString& item : list.split(QLatin1Char(','), Qt::SkipEmptyParts))
    if (item != QString::number(duct)) kept.append(item);
  return kept.isEmpty() ? QStringLiteral("Allowed") : kept.join(QLatin1Char(',')) + QLatin1Char(',');
}

int LayerType(const TExecutionForm& form, int index) {
  return ItemAsInteger(execution::LayerItemAt(execution::LayerTableOf(form.GeneralData), index, layer::Type));
}

}  // namespace

// ---- Entering and leaving ----

void TExecutionForm::EditCablesPositionClick() {
  // Undo copies are taken before the mode begins. With multiple installations the layer table is
  // kept, since it holds the ducts of its layers; with a single duct bank the duct list is kept.
  // The cable table is kept in both cases, and a failed identifier check stops everything before a
  // copy is made.
  if (IsPermuteMode()) return;
  if (MultipleDuctbanksSpeedButton->isChecked()) {
    if (CheckCableIdentifiers(true) != 1) return;
    UndoLayerTable = execution::LayerTableOf(GeneralData);
  } else if (DuctbankSpeedButton->isChecked() && HasDuctbank()) {
    UndoDuctPositions = DuctPositions;
  }
  UndoCableTable = execution::CableTableOf(GeneralData);
  EnterPermuteMode();
  // Entering hides the ribbon and swaps the bottom buttons, so the drawing has to be laid out and
  // scaled anew as after a change of size.
  FormResize();
}

void TExecutionForm::ClearPermuteUndo() {
  UndoCableTable.clear();
  UndoLayerTable.clear();
  UndoDuctPositions.clear();
}

void TExecutionForm::EnableMainWindowStudyControls(bool enable) {
  if (!core::VelcorForm) return;
  core::VelcorForm->NewStudySpeedButton->setEnabled(enable);
  core::VelcorForm->OpenExecutionSpeedButton->setEnabled(enable);
  core::VelcorForm->StudyComboBox->setEnabled(enable);
}

// Hides what cannot be used while cables are carried and shows Apply and Close in place of Reset.
// The current cable is saved for LeavePermuteMode, and no cable is carried at the start.
void TExecutionForm::EnterPermuteMode() {
  EnableMainWindowStudyControls(false);
  for (QWidget* w : std::initializer_list<QWidget*>{BeaconCableButton, PermuteCablesButton, SB_Kest, SB_Lorn,
                                                    SB_InfoCalculation, DuctbankOptimizerSpeedButton})
    w->setVisible(false);
  if (ViewLabelGridItem->isChecked()) {
    ViewLabelGridItem->setChecked(false);
    // The Tag of 1 records that the label grid was on view when the mode began.
    ViewLabelGridItem->setProperty("Tag", 1);
    if (Painter) Painter->SetShowLabelGrid(false);
  }
  ResetButton->setVisible(false);
  ApplyButton->setVisible(true);
  CloseButton->setVisible(true);
  ExecutionWindowCompanions& companions = *ExecutionWindowCompanionsService();
  companions.SetToolbarShown(false);
  DrawingArea->unsetCursor();
  SavedCurrentCable = CurrentCable;
  CarriedCable = 0;
  PermuteMode = true;
  if (Painter) Painter->StartPermuteMode();
  if (MultipleDuctbanksSpeedButton->isChecked()) {
    // The layer keys are taken before the first move, so they describe the cables as they stood on
    // entry.
    LayerKeysBefore.clear();
    LayerKeysAfter.clear();
    GetCableLayerKeys(LayerKeysBefore);
  }
  companions.SetInstallationDataPermuting(*this, true);
  Notebook1->setVisible(false);
  ShowOptimizerRow(IsOptimizerMode() && DuctbankSpeedButton->isChecked() && IsStandardDuctbank());
  AnchorBottomButtons();
}

// Brings the controls back and restores the current cable. The undo copies are neither put back
// nor cleared here.
void TExecutionForm::LeavePermuteMode() {
  EnableMainWindowStudyControls(true);
  ShowOptimizerRow(false);
  // IsOptimizerMode and IsOwnDrawingActive both read this Tag. At 0 this button no longer keeps
  // the painter from drawing the installation.
  DuctbankOptimizerSpeedButton->setProperty("Tag", 0);
  for (QWidget* w : std::initializer_list<QWidget*>{BeaconCableButton, PermuteCablesButton, SB_Kest, SB_Lorn,
                                                    SB_InfoCalculation})
    w->setVisible(true);
  // Kept out of the list above because it returns only for a standard duct bank and a calculation
  // mode other than temperature.
  DuctbankOptimizerSpeedButton->setVisible(DuctbankSpeedButton->isChecked() && IsStandardDuctbank() &&
                                           Read(GeneralData, general::ModeCalc) != kTemperatureMode);
  ResetButton->setVisible(true);
  ApplyButton->setVisible(false);
  CloseButton->setVisible(false);
  ExecutionWindowCompanions& companions = *ExecutionWindowCompanionsService();
  companions.SetInstallationDataPermuting(*this, false);
  Notebook1->setVisible(ViewSpeedbar->isChecked());
  companions.SetToolbarShown(true);
  CurrentCable = SavedCurrentCable;
  CarriedCable = 0;
  PermuteMode = false;
  if (Painter) Painter->EndPermuteMode();
  AnchorBottomButtons();
}

// ---- Ducts and layers ----

void TExecutionForm::MakeLayerDuctsCurrent(int layerIndex) {
  // Replaces the form's working duct list with that of one layer. Changes to the former list are
  // lost unless StoreDuctsInLayer has saved them. An index outside the table changes nothing, so
  // the ducts of the former layer stay current.
  const QVariantList layers = execution::LayerTableOf(GeneralData);
  if (layerIndex < 0 || layerIndex >= layers.size()) return;
  DuctPositions = Read(layers.at(layerIndex).toList(), layer::DuctPositions);
  SetDuctCount(DuctPositions.size());
  if (Painter) {
    Painter->GeneralData = GeneralData;
    Painter->SetCurrentLayer(layerIndex);
  }
}

void TExecutionForm::StoreDuctsInLayer(int layerIndex) {
  // The counterpart of MakeLayerDuctsCurrent. The layer row is a copy, so it is edited and put
  // back into the table, and the table into GeneralData. A short row is first lengthened so that
  // the duct field exists.
  QVariantList layers = execution::LayerTableOf(GeneralData);
  if (layerIndex < 0 || layerIndex >= layers.size()) return;
  QVariantList row = layers.at(layerIndex).toList();
  if (row.size() < kLayerItemCount) row.resize(kLayerItemCount);
  Write(row, layer::DuctPositions, DuctPositions);
  layers[layerIndex] = row;
  GeneralData[general::LayerTable] = layers;
}

namespace {

// The duct inside diameter of a standard duct-bank layer's record.
void TakeLayerDuctDiameter(TExecutionForm& form, int layerIndex) {
  // The diameter goes into GeneralData, where GetCableDepthInDuct reads it. It must be taken for
  // the right layer before the depth of a cable in that layer is asked for.
  const QVariantList record =
      execution::LayerItemAt(execution::LayerTableOf(form.GeneralData), layerIndex, layer::DuctbankRecord).toList();
  Write(form.GeneralData, general::DuctInsideDiameter, ItemAsFloat(record.value(ductbank::DuctInsideDiameter)));
}

// The pixel a cable is aimed at: its x (the trefoil centre for ducts in
// trefoil) and the centre of its duct, or its own depth without one.
QPoint ReferencePixel(TExecutionForm& form, const QVariantList& cables, int offset) {
  // Positions are held in metres and multiplied by this factor before they become pixels.
  const double f = core::MeterToFootFactor();
  const bool trefoil = IsTrefoil(cables, offset);
  const double x = Real(cables, offset, trefoil ? cable::XTrefoilCentre : cable::XL);
  double depth = Real(cables, offset, trefoil ? cable::YTrefoilCentre : cable::YL);
  bool ducted = form.HasDuctbank();
  if (form.MultipleDuctbanksSpeedButton->isChecked()) {
    const int layerIndex = Integer(cables, offset, cable::LayerIndex);
    ducted = LayerType(form, layerIndex) == layer::StandardDuctbank;
    // This has a side effect: with multiple installations the working duct list afterwards belongs
    // to this cable's layer.
    if (ducted) form.MakeLayerDuctsCurrent(layerIndex);
  }
  const QVariantList duct = DuctAt(form.DuctPositions, Integer(cables, offset, cable::DuctNo));
  // A cable in a duct lies below the duct's centre, so the centre is used as the point to aim at.
  if (ducted && !duct.isEmpty()) depth = Read(duct, duct::Y);
  return {form.WorldToScreenX(x * f), form.WorldToScreenY(depth * f)};
}

QPoint DuctPixel(TExecutionForm& form, int duct) {
  const double f = core::MeterToFootFactor();
  const QVariantList entry = DuctAt(form.DuctPositions, duct);
  return {form.WorldToScreenX(Read(entry, duct::X) * f), form.WorldToScreenY(Read(entry, duct::Y) * f)};
}

int DuctState(const TExecutionForm& form, int duct) {
  return ItemAsInteger(DuctAt(form.DuctPositions, duct).value(duct::State));
}

// Cable numbers 1 to 45 of the table, up to its end marker.
QList<int> CableNumbers(const QVariantList& cables) {
  QList<int> numbers;
  for (const int offset : execution::CableOffsets(cables)) {
    if (offset / kCableFieldCount >= kMaxCables) break;
    numbers.append(offset / kCableFieldCount + 1);
  }
  return numbers;
}

// Cable numbers start at 1, which leaves 0 free to mean no cable. Number 1 has offset 0, number 3
// two rows further on.
int OffsetOf(int cableNumber) { return (cableNumber - 1) * kCableFieldCount; }

}  // namespace

// ---- Press, drag and drop ----

int TExecutionForm::PermuteCableAtPoint(int x, int y) {
  // Returns a cable number, or 0 for none. Normally the first cable whose reference pixel is near
  // the point is taken. While the optimiser is being configured the point is matched with a duct
  // instead, and the cable is found through the position lists.
  const QVariantList cables = execution::CableTableOf(GeneralData);
  if (OptimizerConfiguring) {
    OptimizerPositionWindow& window = PositionWindow();
    const int row = window.CurrentRow();
    for (int duct = 0; duct < DuctPositions.size(); ++duct) {
      const QPoint centre = DuctPixel(*this, duct);
      // The box reaches 11 pixels to one side and 12 to the other: a duct centred at x 200 is hit
      // from 189 to 212.
      if (!Within(x, centre.x() - 11, centre.x() + 12) || !Within(y, centre.y() - 11, centre.y() + 12)) continue;
      // No current row: nothing is chosen.
      if (row < 0) return 0;
      // The current row comes first, even if other cables may use the duct as well. The tag holds
      // the duct number plus one, so that 0 can mean no duct; RemoveTaggedDuctFromSelected takes
      // the one off again.
      if (ListHoldsDuct(Text(cables, OffsetOf(row + 1), cable::Positions), duct)) {
        window.SetListTag(duct + 1);
        return row + 1;
      }
      for (const int n : CableNumbers(cables)) {
        if (!ListHoldsDuct(Text(cables, OffsetOf(n), cable::Positions), duct)) continue;
        // Only a cable that is not in an "Allow" row is picked up by its duct. The window's rows
        // follow the cable table, row 0 being cable 1.
        if (window.RowText(n - 1).contains(QStringLiteral("Allow"))) return 0;
        window.ClearSelection();
        window.SelectRow(n - 1);
        window.ListBoxClick();
        return n;
      }
      return 0;
    }
    return 0;
  }
  // Where symbols overlap, the cable that comes first in the table wins.
  for (const int n : CableNumbers(cables)) {
    const QPoint at = ReferencePixel(*this, cables, OffsetOf(n));
    if (Within(x, at.x() - 15, at.x() + 15) && Within(y, at.y() - 11, at.y() + 12)) return n;
  }
  return 0;
}

bool TExecutionForm::IsOptimizerMode() const { return DuctbankOptimizerSpeedButton->property("Tag").toInt() == 1; }

void TExecutionForm::PermuteMouseDown(PressKeys shift, int x, int y) {
  // A left press counts alone or with one of Ctrl, Alt and Shift; other presses are ignored.
  if (shift != PressKeys::Left && shift != PressKeys::LeftCtrl && shift != PressKeys::LeftAlt &&
      shift != PressKeys::LeftShift)
    return;
  // PermuteMouseMove may already have picked up the current row. The search then runs for its
  // effects on the window, such as the list tag, and the carried cable stays as it is.
  if (OptimizerConfiguring && CarriedCable > 0) {
    PermuteCableAtPoint(x, y);
    return;
  }
  // In optimiser mode cables can be carried only while the position window is configuring.
  if (!OptimizerConfiguring && IsOptimizerMode()) return;
  CarriedCable = PermuteCableAtPoint(x, y);
  if (!OptimizerConfiguring && CarriedCable > 0) {
    const QVariantList cables = execution::CableTableOf(GeneralData);
    for (const int row : RowsOf(cables, OffsetOf(CarriedCable)))
      ExecutionWindowCompanionsService()->SetCableLineSelected(*this, row / kCableFieldCount, true);
  }
  // -1 means that no feedback has been drawn. With the saved pixels cleared too, the first move
  // does not paint an old background over the drawing.
  FeedbackX = -1;
  DragBackground = QImage();
}

void TExecutionForm::PermuteMouseMove(int x, int y) {
  const QVariantList cables = execution::CableTableOf(GeneralData);
  // During configuration no press is needed: moving the pointer over the drawing picks up the
  // cable of the current row if it is fixed or has an allowed list, but not if the row reads
  // "All".
  if (OptimizerConfiguring && CarriedCable == 0) {
    OptimizerPositionWindow& window = PositionWindow();
    const int row = window.CurrentRow();
    const QString text = window.RowText(row);
    if (row >= 0 && text != QStringLiteral("All") &&
        (Text(cables, OffsetOf(row + 1), cable::Positions) == QStringLiteral("Fixed") ||
         text.contains(QStringLiteral("Allow")))) {
      CarriedCable = row + 1;
      FeedbackX = -1;
      DragBackground = QImage();
    }
  }
  if (CarriedCable == 0) return;
  platform::ui::Canvas& canvas = DrawingArea->GetCanvas();
  // The old background goes back before the new one is copied. In the other order the label just
  // drawn would be saved as background and leave a trail.
  if (FeedbackX != -1 && !DragBackground.isNull()) canvas.CopyIn(FeedbackX - 30, FeedbackY - 20, DragBackground);
  // The saved area runs from 30 pixels left to 35 right and from 20 above to 30 below the pointer.
  // It has to enclose the frames drawn below, which reach from x - 17 to x + 22 and from y - 15 to
  // y + 15; a larger frame needs a larger area, and the same corner in the CopyIn call.
  DragBackground = canvas.CopyOut(x - 30, y - 20, x + 35, y + 30);
  const int offset = OffsetOf(CarriedCable);
  const int circuit = Integer(cables, offset, cable::Circuit);
  const QString phase = Text(cables, offset, cable::PhaseId);
  const bool large = phase.compare(QStringLiteral("abc"), Qt::CaseInsensitive) == 0 || IsTrefoil(cables, offset);
  canvas.Font().color = Qt::black;
  canvas.Brush().style = platform::ui::BrushStyle::Clear;
  canvas.TextOut(x - 8, y - 7,
                 Text(cables, offset, cable::Layout) + phase.toLower() + QString::number(circuit));
  canvas.Pen().color = Qt::red;
  canvas.Pen().width = 1;
  canvas.Pen().style = platform::ui::PenStyle::Dot;
  // A circuit number of two digits makes the text longer, so its frame has a width of its own.
  // Trefoil and three-phase cables get the taller frame.
  if (circuit > 9) {
    canvas.Rectangle(x - 17, large ? y - 15 : y - 10, x + 17, large ? y + 15 : y + 10);
  } else if (large) {
    canvas.Rectangle(x - 15, y - 15, x + 22, y + 15);
  } else {
    canvas.Rectangle(x - 12, y - 10, x + 16, y + 10);
  }
  // The canvas is shared with the rest of the drawing, so the dotted pen and the clear brush must
  // not stay set.
  canvas.Pen().style = platform::ui::PenStyle::Solid;
  canvas.Brush().style = platform::ui::BrushStyle::Solid;
  FeedbackX = x;
  FeedbackY = y;
}

void TExecutionForm::PermuteMouseUp(int x, int y) {
  if (CarriedCable == 0) return;
  ExecutionWindowCompanions& companions = *ExecutionWindowCompanionsService();
  const int carried = OffsetOf(CarriedCable);
  // The sign tells the kind of target: a positive number is a cable, a negative one a duct, and 0
  // neither. For 0 DropLayer says whether a layer was hit.
  const int target = FindDropTarget(x, y);
  if (target > 0) {
    SwapCablePositions(carried, OffsetOf(target));
  } else if (target < 0) {
    // Undoes the coding of FindDropTarget: -1 is duct 0, -4 is duct 3.
    const int duct = -target - 1;
    MoveCableToDuct(carried, duct);
    if (OptimizerConfiguring) {
      OptimizerPositionWindow& window = PositionWindow();
      // The other selected rows get the same duct. If the carried cable is selected too, the
      // second call leaves its list as it is.
      for (int row = 0; row < window.RowCount(); ++row)
        if (window.IsRowSelected(row)) MoveCableToDuct(row * kCableFieldCount, duct);
    } else {
      companions.RefreshInstallationData(*this, InstallationDataRefresh::CableList);
    }
  } else if (OptimizerConfiguring) {
    OptimizerPositionWindow& window = PositionWindow();
    // A drop on no duct takes something away: a fixed cable gets all positions, and from the
    // selected "Allow" rows the duct tagged at pick-up is removed.
    if (window.RowText(window.CurrentRow()).contains(QStringLiteral("Fix"))) {
      window.AllPositionsRBClick();
    } else {
      RemoveTaggedDuctFromSelected();
    }
    // Cleared after the removal, which reads it, so that the next drop on empty ground does not
    // take the same duct away again.
    window.SetListTag(0);
  } else if (MultipleDuctbanksSpeedButton->isChecked() && DropLayer >= 0) {
    MoveCableIntoLayer(carried, DropLayer);
  }
  if (!OptimizerConfiguring) {
    const QVariantList cables = execution::CableTableOf(GeneralData);
    // A move changes the fields of a cable and not its row, so the offset from before the drop
    // still finds the lines to deselect.
    for (const int row : RowsOf(cables, carried)) companions.SetCableLineSelected(*this, row / kCableFieldCount, false);
  }
  CarriedCable = 0;
  FeedbackX = -1;
  DragBackground = QImage();
  DrawingArea->Invalidate();
}

int TExecutionForm::FindDropTarget(int x, int y) {
  // Reset at every call, since PermuteMouseUp moves the cable into a layer whenever this is 0 or
  // more. A drop that should do nothing must leave it at -1.
  DropLayer = -1;
  const bool multiple = MultipleDuctbanksSpeedButton->isChecked();
  // The box reaches further up than down: a centre at (200, 300) is hit for x from 183 to 217 and
  // y from 275 to 308.
  const auto onDuct = [&](int duct) {
    const QPoint centre = DuctPixel(*this, duct);
    return Within(x, centre.x() - 17, centre.x() + 17) && Within(y, centre.y() - 25, centre.y() + 8);
  };
  if (!OptimizerConfiguring) {
    const QVariantList cables = execution::CableTableOf(GeneralData);
    // Cables are tried before ducts, so a drop on an occupied duct normally means an exchange with
    // its cable. A drop on the carried cable itself does nothing.
    for (const int n : CableNumbers(cables)) {
      const QPoint at = ReferencePixel(*this, cables, OffsetOf(n));
      if (!Within(x, at.x() - 17, at.x() + 17) || !Within(y, at.y() - 25, at.y() + 8)) continue;
      if (n == CarriedCable) return 0;
      if (multiple) DropLayer = Integer(cables, OffsetOf(n), cable::LayerIndex);
      return n;
    }
  }
  if (multiple) {
    const QVariantList layers = execution::LayerTableOf(GeneralData);
    const QList<int> indexes = execution::LayerIndexes(layers, LayerCount);
    for (const int index : indexes) {
      if (LayerType(*this, index) != layer::StandardDuctbank) continue;
      // DuctPixel and DuctState read the working list, so each layer's ducts are made current
      // before they are tested. After a hit that layer stays current.
      MakeLayerDuctsCurrent(index);
      for (int duct = 0; duct < DuctPositions.size(); ++duct) {
        if (!onDuct(duct)) continue;
        // Returns with DropLayer still -1, so a duct that is already holding a cable takes no
        // second one and nothing moves.
        if (DuctState(*this, duct) == duct::Holding && !OptimizerConfiguring) return 0;
        DropLayer = index;
        return -(duct + 1);
      }
    }
    // Layers are tested at the place where the label was last drawn, or at the release point if no
    // move was drawn.
    const int fx = FeedbackX == -1 ? x : FeedbackX;
    const int fy = FeedbackX == -1 ? y : FeedbackY;
    for (const int index : indexes) {
      if (LayerType(*this, index) == layer::StandardDuctbank) continue;
      const drawing::PixelRect r = LayerPixelRect(layers.at(index).toList(), false);
      if (Within(fx, r.left, r.right) && Within(fy, r.top, r.bottom)) {
        DropLayer = index;
        return 0;
      }
    }
    return 0;
  }
  if (DuctbankSpeedButton->isChecked() && HasDuctbank()) {
    for (int duct = 0; duct < DuctPositions.size(); ++duct) {
      if (!onDuct(duct)) continue;
      // The number is shifted by one so that duct 0 becomes -1 and is not confused with no target.
      // While configuring, an occupied duct is a valid target, because only lists are edited.
      return DuctState(*this, duct) == 0 || OptimizerConfiguring ? -(duct + 1) : 0;
    }
  }
  return 0;
}

// ---- What a drop does ----

double TExecutionForm::CableBundleDiameter(const QVariantList& table, int offset) const {
  // The zero for an unknown design makes the depth formula put the cable's centre on the bottom of
  // the duct.
  const QString id = Text(table, offset, cable::IdCab);
  const int design = FindCableDesign(id);
  // A design the execution does not hold has no size here.
  if (design < 0) return 0.0;
  return core::GetCableBundleDiameter(design, CableDesigns, id, Text(table, offset, cable::Layout));
}

// The cable rests on the bottom of its duct. With the duct centre at 1.00 m, an inside diameter of
// 0.20 and a bundle of 0.08, the depth is 1.00 + 0.10 - 0.04 = 1.06. The result is also noted in
// the duct's entry. A cable without a known duct gives its own depth and no entry is touched.
double TExecutionForm::GetCableDepthInDuct(const QVariantList& table, int cableOffset) {
  const int duct = Integer(table, cableOffset, cable::DuctNo);
  QVariantList entry = DuctAt(DuctPositions, duct);
  if (duct == -1 || entry.isEmpty()) return Real(table, cableOffset, cable::YL);
  const double depth = Read(entry, duct::Y) + Read(GeneralData, general::DuctInsideDiameter) / 2 -
                       CableBundleDiameter(table, cableOffset) / 2;
  Write(entry, duct::Value, depth);
  DuctPositions[duct] = entry;
  return depth;
}

namespace {

struct Spot {
  double x = 0;
  double depth = 0;
};

// Where a cable is: its trefoil centre for ducts in trefoil.
Spot SpotOf(const QVariantList& table, int offset) {
  if (IsTrefoil(table, offset))
    return {Real(table, offset, cable::XTrefoilCentre), Real(table, offset, cable::YTrefoilCentre)};
  return {Real(table, offset, cable::XL), Real(table, offset, cable::YL)};
}

}  // namespace

// For a trefoil the centre is written to all three rows, and PlaceTrefoilPhases then derives the
// phase places from the first row's centre.
void TExecutionForm::PutCableAt(QVariantList& table, int offset, double x, double depth) {
  if (!IsTrefoil(table, offset)) {
    Write(table, cable::At(offset, cable::XL), x);
    Write(table, cable::At(offset, cable::YL), depth);
    return;
  }
  for (const int row : RowsOf(table, offset)) {
    Write(table, cable::At(row, cable::XTrefoilCentre), x);
    Write(table, cable::At(row, cable::YTrefoilCentre), depth);
  }
  PlaceTrefoilPhases(offset, table);
}

// Works on a copy of the cable table that goes back into GeneralData near the end. If a duct bank
// takes part, places and duct numbers are exchanged, otherwise the spots or trefoil centres. With
// multiple installations the layer numbers follow.
void TExecutionForm::SwapCablePositions(int carriedOffset, int targetOffset) {
  QVariantList table = execution::CableTableOf(GeneralData);
  const int a = carriedOffset;
  const int b = targetOffset;
  const bool multiple = MultipleDuctbanksSpeedButton->isChecked();
  const int layerA = Integer(table, a, cable::LayerIndex);
  const int layerB = Integer(table, b, cable::LayerIndex);
  bool aDucted = false;
  bool bDucted = false;
  if (multiple) {
    if (LayerType(*this, layerA) == layer::StandardDuctbank) {
      // Ducts and diameter of the carried cable's layer have to be in force before its depth is
      // worked out. Those of the target's layer replace them further down, after that depth has
      // been kept.
      MakeLayerDuctsCurrent(layerA);
      TakeLayerDuctDiameter(*this, layerA);
      aDucted = true;
    } else if (LayerType(*this, layerB) == layer::StandardDuctbank) {
      bDucted = true;
    }
  }
  if ((!multiple && HasDuctbank()) || aDucted || bDucted) {
    const double oldX = Real(table, a, cable::XL);
    const double oldDepth = GetCableDepthInDuct(table, a);
    double depth = 0;
    // A target outside a duct bank keeps its own depth as the place to take over, since there is
    // no duct to derive it from.
    if (multiple && LayerType(*this, layerB) != layer::StandardDuctbank) {
      depth = Real(table, b, cable::YL);
    } else {
      if (multiple) {
        MakeLayerDuctsCurrent(layerB);
        TakeLayerDuctDiameter(*this, layerB);
      }
      depth = GetCableDepthInDuct(table, b);
    }
    Write(table, cable::At(a, cable::XL), Real(table, b, cable::XL));
    Write(table, cable::At(a, cable::YL), depth);
    Write(table, cable::At(b, cable::XL), oldX);
    Write(table, cable::At(b, cable::YL), oldDepth);
    // The ducts' states need no change: each duct that held one of the two cables holds the other
    // afterwards.
    const int ductA = Integer(table, a, cable::DuctNo);
    Write(table, cable::At(a, cable::DuctNo), Integer(table, b, cable::DuctNo));
    Write(table, cable::At(b, cable::DuctNo), ductA);
  } else {
    QVariantList boxA = Read(table, cable::At(a, cable::SymbolRect));
    QVariantList boxB = Read(table, cable::At(b, cable::SymbolRect));
    // The stored spots change places only if the carried cable's list begins with -1 and both
    // lists are long enough. A shorter list would be indexed past its end.
    if (!boxA.isEmpty() && ItemAsInteger(boxA.constFirst()) == -1 && boxA.size() > symbol_rect::StoredX &&
        boxB.size() > symbol_rect::StoredX) {
      std::swap(boxA[symbol_rect::StoredDepth], boxB[symbol_rect::StoredDepth]);
      std::swap(boxA[symbol_rect::StoredX], boxB[symbol_rect::StoredX]);
      Write(table, cable::At(a, cable::SymbolRect), boxA);
      Write(table, cable::At(b, cable::SymbolRect), boxB);
    }
    // Both spots are read before the first write. Otherwise the second cable would get back the
    // place it already has.
    const Spot oldA = SpotOf(table, a);
    const Spot spotB = SpotOf(table, b);
    PutCableAt(table, a, spotB.x, spotB.depth);
    PutCableAt(table, b, oldA.x, oldA.depth);
  }
  if (multiple) {
    // The layer numbers were read at the start, so the exchange needs no further lookup. A trefoil
    // carries its layer in all three rows.
    for (const int row : RowsOf(table, a)) Write(table, cable::At(row, cable::LayerIndex), layerB);
    for (const int row : RowsOf(table, b)) Write(table, cable::At(row, cable::LayerIndex), layerA);
  }
  // Their labels follow them: placed anew beside their new places, not left
  // where a leader line would cross the installation.
  for (const int row : RowsOf(table, a) + RowsOf(table, b)) SendLabelToDefaultPlace(table, row);
  GeneralData[general::CableTable] = table;
  ExecutionWindowCompanionsService()->RefreshInstallationData(*this, InstallationDataRefresh::CableList);
}

void TExecutionForm::MoveCableToDuct(int cableOffset, int duct) {
  QVariantList table = execution::CableTableOf(GeneralData);
  if (OptimizerConfiguring) {
    // A duct reserved for a fixed cable is not given to any list.
    if (IsDuctFixedForAnotherCable(duct)) return;
    const QString number = QString::number(duct) + QLatin1Char(',');
    QString list = Text(table, cableOffset, cable::Positions);
    OptimizerPositionWindow& window = PositionWindow();
    if (window.RowText(window.CurrentRow()).contains(QStringLiteral("Fixed"))) {
      // Fixing a cable takes the duct out of the "Allow" rows first. That call writes GeneralData
      // itself, so the table is read again; the older copy would bring the removed entries back.
      RemoveDuctFromAllowedLists(duct);
      table = execution::CableTableOf(GeneralData);
      list = number;
    } else if (list.contains(QStringLiteral("Allowed"))) {
      // "Allowed" is a word and not a list, so the first duct replaces it. Later ones are
      // appended: "3," becomes "3,12,", and a duct already listed is not added twice.
      list = number;
    } else if (!ListHoldsDuct(list, duct)) {
      list += number;
    }
    Write(table, cable::At(cableOffset, cable::Positions), list);
    GeneralData[general::CableTable] = table;
    return;
  }
  const bool multiple = MultipleDuctbanksSpeedButton->isChecked();
  int cableLayer = Integer(table, cableOffset, cable::LayerIndex);
  bool hasSource = true;
  // A cable coming from a layer that is not a standard duct bank has no duct to give up, so the
  // release below is skipped.
  if (multiple) {
    hasSource = LayerType(*this, cableLayer) == layer::StandardDuctbank;
    if (hasSource) MakeLayerDuctsCurrent(cableLayer);
  }
  const int source = Integer(table, cableOffset, cable::DuctNo);
  // Inside a duct bank a cable must have a duct to be moved from. Without one, message 1128 is
  // shown and nothing changes.
  if (hasSource && source == -1) {
    platform::ui::ShowNumberedMessage(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok, 1128);
    return;
  }
  if (hasSource && source >= 0 && source < DuctPositions.size()) {
    QVariantList entry = DuctPositions.at(source).toList();
    Write(entry, duct::State, 0);
    Write(entry, duct::Value, 0.0);
    DuctPositions[source] = entry;
    // The freed duct must be stored before the target layer's ducts are made current, as that
    // replaces the working list.
    if (multiple) StoreDuctsInLayer(cableLayer);
  }
  if (multiple && DropLayer != cableLayer) {
    MakeLayerDuctsCurrent(DropLayer);
    cableLayer = DropLayer;
    for (const int row : RowsOf(table, cableOffset)) Write(table, cable::At(row, cable::LayerIndex), cableLayer);
  }
  // Read only now, when the source duct has been released and the target layer's ducts are
  // current.
  QVariantList entry = DuctAt(DuctPositions, duct);
  if (entry.isEmpty()) return;
  const double depth = Read(entry, duct::Y) + Read(GeneralData, general::DuctInsideDiameter) / 2 -
                       CableBundleDiameter(table, cableOffset) / 2;
  Write(table, cable::At(cableOffset, cable::XL), Read(entry, duct::X));
  Write(table, cable::At(cableOffset, cable::YL), depth);
  Write(table, cable::At(cableOffset, cable::DuctNo), duct);
  // Marks the duct as occupied, so that FindDropTarget does not offer it to another cable.
  Write(entry, duct::State, duct::Holding);
  Write(entry, duct::Value, depth);
  DuctPositions[duct] = entry;
  if (multiple) StoreDuctsInLayer(cableLayer);
  for (const int row : RowsOf(table, cableOffset)) SendLabelToDefaultPlace(table, row);
  GeneralData[general::CableTable] = table;
}

// Looks for a free spot in the layer, row by row in steps of kLayerStep, and moves the cable
// there. Nothing is written until a spot is found, so a full layer leaves all tables as they were.
void TExecutionForm::MoveCableIntoLayer(int cableOffset, int layerIndex) {
  if (!MultipleDuctbanksSpeedButton->isChecked()) return;
  const QVariantList row = execution::LayerTableOf(GeneralData).value(layerIndex).toList();
  if (row.isEmpty()) return;
  QVariantList table = execution::CableTableOf(GeneralData);
  const bool trefoil = IsTrefoil(table, cableOffset);
  const double left = Read(row, layer::XLeft);
  const double top = Read(row, layer::YTop);
  const double right = left + Read(row, layer::Width);
  const double bottom = top + Read(row, layer::Height);
  // A trefoil begins at the centre of the layer, a single cable one step in from the top left
  // corner.
  Spot candidate = trefoil ? Spot{Read(row, layer::XCentre), Read(row, layer::YCentre)}
                           : Spot{left + kLayerStep, top + kLayerStep};
  const QList<int> ownRows = RowsOf(table, cableOffset);
  // A spot is taken if another cable of this layer has the same coordinates to within 1e-9. The
  // cable's own rows do not count, and trefoils are compared by their centres.
  const auto taken = [&](const Spot& spot) {
    for (const int offset : execution::CableOffsets(table)) {
      if (ownRows.contains(offset) || Integer(table, offset, cable::LayerIndex) != layerIndex) continue;
      const Spot other = trefoil ? Spot{Real(table, offset, cable::XTrefoilCentre), Real(table, offset, cable::YTrefoilCentre)}
                                 : Spot{Real(table, offset, cable::XL), Real(table, offset, cable::YL)};
      if (std::abs(other.x - spot.x) < 1e-9 && std::abs(other.depth - spot.depth) < 1e-9) return true;
    }
    return false;
  };
  bool lastRow = false;
  while (taken(candidate)) {
    // A layer so far off that a step no longer moves the spot has no room either.
    if (!(candidate.x + kLayerStep > candidate.x) || !(candidate.depth + kLayerStep > candidate.depth)) return;
    // In a layer from x 0 to 0.5 with its top at 1.0, the tries are 0.15, 0.30 and 0.45 at depth
    // 1.15. The next x, 0.60, is past the right side, so the search goes on at 0.15 and depth
    // 1.30.
    candidate.x += kLayerStep;
    if (candidate.x < right) continue;
    // Every spot of the last row is taken: the layer has no room, nothing moves.
    if (lastRow) return;
    candidate.x = left + kLayerStep;
    candidate.depth += kLayerStep;
    if (candidate.depth > bottom) {
      // Once past the bottom, one more row is tried, a step above the bottom edge. The flag ends
      // the search when that row is full too.
      candidate.depth = bottom - kLayerStep;
      lastRow = true;
    }
  }
  const int previousLayer = Integer(table, cableOffset, cable::LayerIndex);
  if (LayerType(*this, previousLayer) == layer::StandardDuctbank) {
    MakeLayerDuctsCurrent(previousLayer);
    // Read before the number is set to -1 below; after that the duct to release could no longer be
    // found.
    const int duct = Integer(table, cableOffset, cable::DuctNo);
    QVariantList entry = DuctAt(DuctPositions, duct);
    if (!entry.isEmpty()) {
      Write(entry, duct::State, duct::FreeInLayer);
      DuctPositions[duct] = entry;
      StoreDuctsInLayer(previousLayer);
    }
  }
  Write(table, cable::At(cableOffset, cable::DuctNo), -1);
  for (const int r : ownRows) Write(table, cable::At(r, cable::LayerIndex), layerIndex);
  PutCableAt(table, cableOffset, candidate.x, candidate.depth);
  for (const int r : ownRows) SendLabelToDefaultPlace(table, r);
  GeneralData[general::CableTable] = table;
}

// Places the three phases around the centre in the first row. Without specific data or, where it
// is needed, a cable design there is no diameter, and the phases stay where they are.
void TExecutionForm::PlaceTrefoilPhases(int cableOffset, QVariantList& table) {
  const QString id = Text(table, cableOffset, cable::IdCab);
  const int entryIndex = FindSpecificData(id);
  if (entryIndex < 0) return;
  const QVariantList entry = SpecificData.at(entryIndex).toList();
  double diameter = 0;
  // Phases in ducts of their own are as far apart as the ducts are thick, so the duct's outside
  // diameter counts; otherwise the cable's.
  if (ItemAsInteger(entry.value(specific::DuctConstruction)) != 0) {
    diameter = ItemAsFloat(entry.value(specific::DuctOutsideDiameter));
  } else {
    const int design = FindCableDesign(id);
    if (design < 0) return;
    diameter = ItemAsFloat(CableDesigns.at(design).toList().value(design::OverDiam));
  }
  const int a = cableOffset;
  const int b = a + kCableFieldCount;
  const int c = b + kCableFieldCount;
  const double xc = Real(table, a, cable::XTrefoilCentre);
  const double yc = Real(table, a, cable::YTrefoilCentre);
  // The centre of an equilateral triangle lies 0.2887 of a side above its base. For a diameter of
  // 0.10 the two lower phases lie 0.0289 below the centre and the upper one 0.0866 above them.
  const double base = yc + diameter / 2 * std::sqrt(0.3333333);
  // The present spacing is read from the first two phases before they are moved, so a trefoil laid
  // out with gaps keeps them. A spacing equal to the diameter becomes 0, which selects the
  // touching layout.
  double s = std::abs(Real(table, a, cable::XL) - Real(table, b, cable::XL));
  if (std::abs(diameter - s) < kTouching) s = 0;
  const auto place = [&table](int row, double x, double depth) {
    Write(table, cable::At(row, cable::XL), x);
    Write(table, cable::At(row, cable::YL), depth);
  };
  // With a spacing of 0.40 phases A and B lie 0.10 below the centre and C 0.2464 above it. The sum
  // of 0.3464 is the height of an equilateral triangle of side 0.40. A row is placed only if it
  // carries the phase letter expected there.
  if (Text(table, a, cable::PhaseId) == QStringLiteral("A"))
    s != 0 ? place(a, xc - s / 2, yc + s / 4) : place(a, xc - diameter / 2, base);
  if (Text(table, b, cable::PhaseId) == QStringLiteral("B"))
    s != 0 ? place(b, xc + s / 2, yc + s / 4) : place(b, xc + diameter / 2, base);
  if (Text(table, c, cable::PhaseId) == QStringLiteral("C"))
    place(c, xc, s > 0 ? yc - s * 0.616025403 : base - diameter * std::sqrt(0.75));
}

void TExecutionForm::PlaceAllTrefoilPhases() {
  QVariantList table = execution::CableTableOf(GeneralData);
  const QVariantList before = table;
  for (const int offset : execution::CableOffsets(table)) {
    // Phase A stands for its group, so each trefoil is placed once.
    if (Text(table, offset, cable::PhaseId) == QStringLiteral("A") &&
        execution::CableLayoutAt(table, offset) == QStringLiteral("d"))
      PlaceTrefoilPhases(offset, table);
  }
  // Written back only after a real change.
  if (table != before) GeneralData[general::CableTable] = table;
}

// ---- The optimiser's position lists ----

bool TExecutionForm::IsDuctFixedForAnotherCable(int duct) {
  const QVariantList cables = execution::CableTableOf(GeneralData);
  // A fixed cable's list is exactly one duct, such as "3,". An "Allow" row may hold the same text
  // with a single duct left in it, so while configuring the row's text decides. The cable being
  // edited is not left out of the search.
  const QString fixed = QString::number(duct) + QLatin1Char(',');
  for (const int n : CableNumbers(cables)) {
    if (Text(cables, OffsetOf(n), cable::Positions) != fixed) continue;
    if (OptimizerConfiguring && PositionWindow().RowText(n - 1).contains(QStringLiteral("Allow"))) continue;
    return true;
  }
  return false;
}

void TExecutionForm::RemoveDuctFromAllowedLists(int duct) {
  if (!OptimizerConfiguring) return;
  QVariantList cables = execution::CableTableOf(GeneralData);
  for (const int n : CableNumbers(cables)) {
    // Lists of cables that are not in "Allow" rows stay untouched. A list that loses its last duct
    // reads "Allowed" again.
    if (!PositionWindow().RowText(n - 1).contains(QStringLiteral("Allow"))) continue;
    const auto field = cable::At(OffsetOf(n), cable::Positions);
    const QString list = Read(cables, field);
    if (ListHoldsDuct(list, duct)) Write(cables, field, WithoutDuct(list, duct));
  }
  GeneralData[general::CableTable] = cables;
}

void TExecutionForm::RemoveTaggedDuctFromSelected() {
  if (!OptimizerConfiguring) return;
  OptimizerPositionWindow& window = PositionWindow();
  // An empty tag of 0 gives -1, and nothing is removed.
  const int duct = window.ListTag() - 1;
  if (duct < 0) return;
  QVariantList cables = execution::CableTableOf(GeneralData);
  for (int row = 0; row < window.RowCount(); ++row) {
    if (!window.IsRowSelected(row) || !window.RowText(row).contains(QStringLiteral("Allow"))) continue;
    const auto field = cable::At(row * kCableFieldCount, cable::Positions);
    const QString list = Read(cables, field);
    if (ListHoldsDuct(list, duct)) Write(cables, field, WithoutDuct(list, duct));
  }
  GeneralData[general::CableTable] = cables;
  // The window is told after the lists are stored in GeneralData, so it can pick up the new ones.
  window.ListBoxClick();
}

}  // namespace velcor::execwindow
