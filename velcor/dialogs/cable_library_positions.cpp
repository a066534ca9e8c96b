// The position half of the cable library placement dialog: proposing
// positions, checking the entries and writing XL and YL of the selected rows.
#include <algorithm>
#include <cmath>

#include "platform/ui/message_service.h"
#include "velcor/core/range_checks.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/records/cable_diameters.h"
#include "velcor/core/records/cable_kinds.h"
#include "velcor/core/units.h"
#include "velcor/core/variant_items.h"
#include "velcor/dialogs/cable_library_form.h"
#include "velcor/dialogs/cable_library_neighbours.h"
#include "velcor/dialogs/cable_placement_rules.h"
#include "velcor/dialogs/design_custom_data_form.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/execution_window_dialogs.h"

namespace velcor::dialogs {

// Takes x and y in metres and shows them in display units in the edits of the open page. While
// PresetLock is set it does nothing. Otherwise it leaves Filling on when it returns, so that
// PositionEditChange does not take the new text for typing; a caller that wants entries followed
// again must clear Filling itself.
void TCableLibraryForm::SetPosition(double x, double y) {
  if (PresetLock) return;
  Filling = true;
  const double f = core::MeterToFootFactor();
  const bool grid = Notebook->currentIndex() == ManyCablesPage;
  (grid ? TopLeftXEdit : XEdit)->setText(PositionText(x * f));
  (grid ? TopLeftYEdit : YEdit)->setText(grid ? QString::number(y * f, 'f', 3) : PositionText(y * f));
}

// Proposes the middle of the X axis: with the window of ResetInAirViewWindow that is -1 + 2 / 2 =
// 0 in metric units and -2 + 4 / 2 = 0 otherwise.
void TCableLibraryForm::PresetInAirPosition() {
  execwindow::TExecutionForm& w = Exec();
  const QVariantList axis = Read(w.GeneralData, general::AxisX);
  const double centre = Read(axis, axis::Origin) + Read(axis, axis::Range) / 2;
  // Y is half a metre in metric units, otherwise the metres of one foot, so the edit shows 1.
  SetPosition(centre, core::IsMetricUnits() ? 0.5 : core::FootToMeterFactor());
  PositionEntered = true;
  // The lock goes on last, because SetPosition returns at once while it is set. From here on
  // SetPosition leaves the preset alone.
  PresetLock = true;
}

void TCableLibraryForm::ResetInAirViewWindow() {
  execwindow::TExecutionForm& w = Exec();
  QVariantList axis = Read(w.GeneralData, general::AxisX);
  const bool metric = core::IsMetricUnits();
  Write(axis, axis::Origin, metric ? -1.0 : -2.0);
  Write(axis, axis::Range, metric ? 2.0 : 4.0);
  // The axis read above is a copy, so the changed list has to be stored back to take effect.
  w.GeneralData[general::AxisX] = axis;
}

// Page 0 at show: which position edits take entries, and the beacon cable.
void TCableLibraryForm::ShowOneCablePosition() {
  execwindow::TExecutionForm& w = Exec();
  XEdit->setEnabled(true);
  YEdit->setEnabled(true);
  if (IsInAir()) {
    const int code = w.GetInAirConfiguration();
    // With the other arrangement codes both edits stay off.
    const bool open = code == 1 || code == 3 || code == 10 || code >= 81;
    XEdit->setEnabled(open);
    YEdit->setEnabled(open);
  } else if (IsStandardDuctbankPlacement()) {
    XEdit->setEnabled(false);
    YEdit->setEnabled(false);
    // Nothing can be typed here, and PlaceSingleStep writes nothing until PositionEntered is set.
    PositionEntered = true;
  }
  const int beacon = CableLibraryNeighboursService()->FindBeaconCable(w);
  // Without a beacon cable there is nothing to measure from, so only absolute coordinates remain.
  if (beacon < 0) {
    RelativeCoordRB->setChecked(false);
    RelativeCoordRB->setEnabled(false);
    AbsoluteCoordRB->setChecked(true);
    CableCoordLabel->setText(QStringLiteral("Absolute (X,Y) cable coordinate:"));
    return;
  }
  const QVariantList table = execution::CableTableOf(w.GeneralData);
  RelativeCoordRB->setEnabled(true);
  RelativeCoordRB->setChecked(true);
  // The label's tooltip holds the wording for relative coordinates; the absolute wording
  // overwrites the text but not the tooltip.
  CableCoordLabel->setText(CableCoordLabel->toolTip());
  // The cable table is one flat list, so a field sits at row * kCableFieldCount + field. The
  // beacon position is kept in metres, like XL and YL.
  BeaconX = static_cast<float>(core::ItemAsFloat(table.value(beacon * kCableFieldCount + cable::XL)));
  BeaconY = static_cast<float>(core::ItemAsFloat(table.value(beacon * kCableFieldCount + cable::YL)));
  const double f = core::FootToMeterFactor();
  // An absolute entry becomes its distance from the beacon: 1.5 m with the beacon at 1.0 m shows
  // as 0.5. If either edit is zero, the offset starts at 0, 0.
  if (EditValue(XEdit) != 0 && EditValue(YEdit) != 0)
    SetPosition(EditValue(XEdit) * f - BeaconX, EditValue(YEdit) * f - BeaconY);
  else
    SetPosition(0, 0);
}

// Rewrites the absolute entry as an offset from the beacon. PlaceSingleStep adds the beacon back
// while this button is checked, so the cable itself stays where it is.
void TCableLibraryForm::RelativeCoordRBClick() {
  if (Filling) return;
  CableCoordLabel->setText(CableCoordLabel->toolTip());
  const double f = core::FootToMeterFactor();
  SetPosition(EditValue(XEdit) * f - BeaconX, EditValue(YEdit) * f - BeaconY);
  // SetPosition leaves Filling on; without this reset later typing would be ignored.
  Filling = false;
}

// The reverse of RelativeCoordRBClick: the beacon is added to the offset, so 0.5 m from a beacon
// at 1.0 m shows as 1.5 m.
void TCableLibraryForm::AbsoluteCoordRBClick() {
  if (Filling) return;
  CableCoordLabel->setText(QStringLiteral("Absolute (X,Y) cable coordinate:"));
  const double f = core::FootToMeterFactor();
  SetPosition(EditValue(XEdit) * f + BeaconX, EditValue(YEdit) * f + BeaconY);
  Filling = false;
}

// Gives the limits in display units: X from -99 to 99 m, Y from 0 to 50 m. Returns false when no
// limits apply, which is the case for offsets from the beacon; the three checks below then accept
// the value.
bool TCableLibraryForm::PositionRange(bool isX, double& minimum, double& maximum) const {
  if (RelativeCoordRB->isChecked() && Notebook->currentIndex() == OneCablePage) return false;
  const double f = core::MeterToFootFactor();
  minimum = isX ? -99 * f : 0;
  maximum = (isX ? 99 : 50) * f;
  return true;
}

// The silent check, for use while the user is still typing. IsXInRange and IsYInRange go through
// CheckFloatRange instead and serve leaving an edit and the final validation.
bool TCableLibraryForm::IsPositionInRange(bool isX, double value) const {
  double minimum = 0, maximum = 0;
  return !PositionRange(isX, minimum, maximum) || (minimum <= value && value <= maximum);
}

bool TCableLibraryForm::IsXInRange(double value) const {
  double minimum = 0, maximum = 0;
  return !PositionRange(true, minimum, maximum) || core::CheckFloatRange(UnitText, value, minimum, maximum);
}

bool TCableLibraryForm::IsYInRange(double value) const {
  double minimum = 0, maximum = 0;
  return !PositionRange(false, minimum, maximum) || core::CheckFloatRange(UnitText, value, minimum, maximum);
}

// Offers 1 to CableCount in both lists. Filling is put back to its earlier value instead of being
// cleared, so the method can run inside another fill.
void TCableLibraryForm::FillRowColumnLists() {
  const bool wasFilling = Filling;
  Filling = true;
  RowCB->clear();
  ColumnCB->clear();
  for (int i = 1; i <= CableCount; ++i) {
    RowCB->addItem(QString::number(i));
    ColumnCB->addItem(QString::number(i));
  }
  int rows = 1;
  int columns = 1;
  // In air the arrangement already fixes the grid the set-up dialog laid out.
  if (IsInAir()) execwindow::ExecutionWindowDialogsService()->GetInAirRowsAndColumns(Exec(), rows, columns);
  // Entry n sits at index n - 1. The clamp keeps a larger arrangement inside the list: 3 rows with
  // 2 cables gives index 1, which is the entry 2. Without cables nothing is selected.
  RowCB->setCurrentIndex(RowCB->count() > 0 ? std::clamp(rows - 1, 0, RowCB->count() - 1) : -1);
  ColumnCB->setCurrentIndex(ColumnCB->count() > 0 ? std::clamp(columns - 1, 0, ColumnCB->count() - 1) : -1);
  Filling = wasFilling;
}

void TCableLibraryForm::EnableGridEdits(bool enabled) {
  for (QWidget* edit : std::initializer_list<QWidget*>{TopLeftXEdit, TopLeftYEdit, RowCB, ColumnCB, HorDistanceEdit,
                                                       VerDistanceEdit})
    edit->setEnabled(enabled);
}

// Sets the grid edits for the in-air arrangement and the kind of selection. The state of the two
// top-left edits is more than appearance: PlaceOnGridStep reads it to decide whether X or Y may be
// written.
void TCableLibraryForm::EnableGridEditsForSelection() {
  execwindow::TExecutionForm& w = Exec();
  RowCB->setEnabled(true);
  ColumnCB->setEnabled(true);
  const bool inAir = IsInAir();
  const int code = w.GetInAirConfiguration();
  if (inAir) {
    const bool above52 = w.IsInAirConfigurationAbove52();
    TopLeftXEdit->setEnabled(above52);
    TopLeftYEdit->setEnabled(above52);
    if (!above52) {
      RowCB->setEnabled(false);
      ColumnCB->setEnabled(false);
    }
  }
  if (SelectionMode == Selection::Normal) {
    if (!inAir || w.IsInAirGroupedConfiguration() || w.IsInAirConfigurationAbove52()) {
      HorDistanceEdit->setEnabled(true);
      VerDistanceEdit->setEnabled(true);
    } else {
      VerDistanceEdit->setEnabled(code == 6 || code == 8);
      HorDistanceEdit->setEnabled(false);
    }
    return;
  }
  // In the other selection modes the spacings and the row and column counts take no part, so they
  // are locked whatever was enabled above.
  for (QWidget* edit : std::initializer_list<QWidget*>{HorDistanceEdit, VerDistanceEdit, RowCB, ColumnCB})
    edit->setEnabled(false);
}

// Works out the grid that the selected cables already form. With `offer` it merely shows the check
// box and locks the edits; without it, it fills the edits with the top-left position and the
// spacings. Duct banks and in-air arrangements are left out.
void TCableLibraryForm::ShowSelectionGeometry(bool offer) {
  execwindow::TExecutionForm& w = Exec();
  if (IsStandardDuctbankPlacement() || IsMultipleDuctbanks() || IsInAir()) return;
  const QVariantList table = execution::CableTableOf(w.GeneralData);
  const QList<int> selected = SelectedOffsets(table);
  const auto at = [&table](int offset, int field) {
    return static_cast<float>(core::ItemAsFloat(table.value(offset + field)));
  };
  float left = 9999.99f;
  float top = 9999.99f;
  int first = -1;
  for (const int offset : selected) {
    const float x = at(offset, cable::XL);
    const float y = at(offset, cable::YL);
    // Looks for the smallest Y and, among equal ones, the smallest X. Of (1, 2), (0.5, 1) and (0,
    // 1) the last is chosen.
    if (y < top || (y == top && x < left)) {
      left = x;
      top = y;
      first = offset;
    }
  }
  // A sum of zero, as for cables still at 0, 0, counts as not yet placed, so there is no geometry
  // to offer.
  if (first < 0 || left + top == 0) {
    if (offer) ChangeCoordCB->hide();
    return;
  }
  if (offer) {
    ChangeCoordCB->setChecked(false);
    ChangeCoordCB->show();
    EnableGridEdits(false);
    return;
  }
  SetPosition(left, top);
  float nextX = 9999;
  float nextY = 9999;
  // The spacings are the distances to the nearest neighbour in the top row and in the left column.
  // Cables at (0, 1), (0.2, 1), (0.4, 1) and (0, 1.3) give 0.2 across and 0.3 down.
  for (const int offset : selected) {
    if (offset == first) continue;
    if (at(offset, cable::YL) == top) nextX = std::min(nextX, at(offset, cable::XL));
    if (at(offset, cable::XL) == left) nextY = std::min(nextY, at(offset, cable::YL));
  }
  const double f = core::MeterToFootFactor();
  // Set again here because SetPosition skips it under PresetLock. It is still on at return, and
  // ChangeCoordCBClick clears it.
  Filling = true;
  // Without a neighbour in that direction the start value 9999 is left, and the edit keeps its
  // text.
  if (nextX < 9998) HorDistanceEdit->setText(QString::number((nextX - left) * f, 'f', 3));
  if (nextY < 9998) VerDistanceEdit->setText(QString::number((nextY - top) * f, 'f', 3));
  EnableGridEdits(true);
}

// Ticking the box loads the present geometry into the edits. Clearing it abandons the change: the
// edits go back to zero and the saved table to the execution.
void TCableLibraryForm::ChangeCoordCBClick() {
  if (ChangeCoordCB->isChecked()) {
    ShowSelectionGeometry(false);
    Filling = false;
    return;
  }
  // Filling has to be on before the edits are zeroed, or each new text would count as an entry and
  // be previewed.
  Filling = true;
  for (QLineEdit* edit : {TopLeftXEdit, TopLeftYEdit, HorDistanceEdit, VerDistanceEdit})
    edit->setText(QStringLiteral("0.0"));
  RowCB->setCurrentIndex(0);
  ColumnCB->setCurrentIndex(0);
  Filling = false;
  EnableGridEdits(false);
  execwindow::TExecutionForm& w = Exec();
  // The axes are restored together with the table, since a preview also asks for a rescale.
  w.GeneralData[general::CableTable] = SavedCableTable;
  w.GeneralData[general::AxisX] = SavedAxisX;
  w.GeneralData[general::AxisY] = SavedAxisY;
  w.FormPaint();
}

namespace {
bool IsZero(const QLineEdit* edit) { return edit->text().trimmed().toDouble() == 0; }
}  // namespace

void TCableLibraryForm::RowCBChange() { GridListChange(RowCB, ColumnCB, VerDistanceEdit, HorDistanceEdit); }

void TCableLibraryForm::ColumnCBChange() { GridListChange(ColumnCB, RowCB, HorDistanceEdit, VerDistanceEdit); }

// One list of the grid changed: the other takes the count that holds the
// cables, and the spacings follow. `along` is the spacing between the
// entries of the changed list (vertical for rows), `across` the other one.
void TCableLibraryForm::GridListChange(QComboBox* changed, QComboBox* other, QLineEdit* along, QLineEdit* across) {
  const int count = changed->currentText().toInt();
  // With 6 cables and 4 rows this gives 2 columns. A count of 0, from an empty list, gives "0",
  // which the other list does not hold, so its selection is cleared.
  const int otherCount = GridCountFor(CableCount, count);
  other->setCurrentIndex(other->findText(QString::number(otherCount)));
  if (HoldsValue(HorDistanceEdit) && HoldsValue(VerDistanceEdit)) {
    const bool wasFilling = Filling;
    Filling = true;
    // All cables now lie in one line along the changed direction, so a spacing known only for the
    // other direction is carried over.
    if (otherCount == 1 && IsZero(along)) {
      along->setText(across->text());
      across->setText(QStringLiteral("0.0"));
    }
    // Fills a zero spacing from the other one. Going from 3 columns 0.3 apart to 3 rows, the step
    // above makes vertical 0.3 and horizontal 0.0, and this one sets horizontal back to 0.3; its
    // edit is then locked below because there is one column.
    if (count > 1) {
      if (!IsZero(VerDistanceEdit) && IsZero(HorDistanceEdit)) HorDistanceEdit->setText(VerDistanceEdit->text());
      else if (IsZero(VerDistanceEdit)) VerDistanceEdit->setText(HorDistanceEdit->text());
    }
    Filling = wasFilling;
  }
  const int rows = RowCB->currentText().toInt();
  const int columns = ColumnCB->currentText().toInt();
  VerDistanceEdit->setEnabled(rows != 1);
  HorDistanceEdit->setEnabled(columns != 1);
  // Changes made by code update the lists and edits but are not previewed.
  if (!Filling && HoldsValue(along == VerDistanceEdit ? HorDistanceEdit : VerDistanceEdit)) {
    PositionEntered = true;
    PreviewApply();
  }
}

void TCableLibraryForm::PositionEditChange(QLineEdit* edit) {
  if (!HoldsValue(edit)) return;
  // A value out of range is not previewed; it is said when the edit is left.
  if (!IsPositionInRange(edit == XEdit || edit == TopLeftXEdit, EditValue(edit))) return;
  // Text set by code ends here; only the user's typing marks a position as entered, which lets the
  // placement steps write.
  if (Filling) return;
  PositionEntered = true;
  PreviewApply();
}

// Returns whether the edit may be left. An edit that holds no value passes.
bool TCableLibraryForm::PositionEditExit(QLineEdit* edit) {
  if (!HoldsValue(edit)) return true;
  return edit == XEdit || edit == TopLeftXEdit ? IsXInRange(EditValue(edit)) : IsYInRange(EditValue(edit));
}

void TCableLibraryForm::SpacingEditChange() {
  if (Filling || Notebook->currentIndex() == MoreInfoPage) return;
  PositionEntered = true;
  PreviewApply();
}

void TCableLibraryForm::PreviewApply() {
  ApplyToCableTable(false);
  RepaintAfterEdit();
}

// The rescale is requested each time, but painting waits for the refresh box and is held back
// during SetInAirSpacing, which changes up to three edits in a row.
void TCableLibraryForm::RepaintAfterEdit() {
  execwindow::TExecutionForm& w = Exec();
  w.RequestRescale();
  if (RefreshChangesCB->isChecked() && !InAirSpacingRun) w.FormPaint();
}

// The last check before the positions are used. It puts the focus on the edit at fault and returns
// false, or sets PositionEntered and returns true, with one exception for an empty grid.
bool TCableLibraryForm::ValidatePositions() {
  const auto inRange = [this]() {
    QLineEdit* x = Notebook->currentIndex() == ManyCablesPage ? TopLeftXEdit : XEdit;
    QLineEdit* y = Notebook->currentIndex() == ManyCablesPage ? TopLeftYEdit : YEdit;
    if (!IsXInRange(EditValue(x))) {
      x->setFocus();
      return false;
    }
    if (!IsYInRange(EditValue(y))) {
      y->setFocus();
      return false;
    }
    return true;
  };
  if (PageAtShow != ManyCablesPage) {
    if (!inRange()) return false;
    PositionEntered = true;
    return true;
  }
  // A top-left corner of 0, 0 means that no position was given. That is accepted, but
  // PositionEntered is not set here.
  if (EditValue(TopLeftXEdit) == 0 && EditValue(TopLeftYEdit) == 0) return true;
  if (!inRange()) return false;
  if (SelectionMode != Selection::Normal) {
    PositionEntered = true;
    return true;
  }
  // More than one column needs a horizontal distance and more than one row a vertical one;
  // otherwise neighbours would share the same coordinates.
  if ((EditValue(HorDistanceEdit) == 0 && ColumnCB->currentText().toInt() > 1) ||
      (EditValue(VerDistanceEdit) == 0 && RowCB->currentText().toInt() > 1)) {
    platform::ui::ShowMessageText(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok,
                                  QStringLiteral("Enter a value for horizontal/vertical distance between cables "));
    return false;
  }
  PositionEntered = true;
  return true;
}

void TCableLibraryForm::PlaceOnGridStep(QVariantList& table, const QList<int>& offsets) {
  execwindow::TExecutionForm& w = Exec();
  // In a single duct bank the typed grid is ignored: YL comes from the depth of the cable in its
  // duct, and XL is not touched.
  if (w.HasDuctbank() && !IsMultipleDuctbanks()) {
    for (const int offset : offsets)
      table[offset + cable::YL] = CableLibraryNeighboursService()->CableDepthInDuct(w, table, offset / kCableFieldCount);
    return;
  }
  if (!PositionEntered) return;
  GridPlacement grid;
  grid.left = EditValue(TopLeftXEdit);
  grid.top = EditValue(TopLeftYEdit);
  grid.horizontal = EditValue(HorDistanceEdit);
  grid.vertical = EditValue(VerDistanceEdit);
  // An empty list reads as 0. PlaceOnGrid counts from 1 and compares with these numbers, so both
  // must be at least 1.
  grid.rows = std::max(1, RowCB->currentText().toInt());
  grid.columns = std::max(1, ColumnCB->currentText().toInt());
  const bool inAirNormal = IsInAir() && SelectionMode == Selection::Normal;
  // A locked edit protects that coordinate of the selected rows. A normal in-air selection writes
  // both, even where the arrangement has locked the edits.
  grid.writeX = inAirNormal || TopLeftXEdit->isEnabled();
  grid.writeY = inAirNormal || TopLeftYEdit->isEnabled();
  grid.toMetres = core::FootToMeterFactor();
  PlaceOnGrid(table, offsets, grid);
}

// Writes the position of one row from the single-cable page. The sums are done in display units
// and turned into metres when stored.
void TCableLibraryForm::PlaceSingleStep(QVariantList& table, int offset) {
  execwindow::TExecutionForm& w = Exec();
  const double fromFeet = core::FootToMeterFactor();
  double p = EditValue(XEdit);
  double q = EditValue(YEdit);
  if (RelativeCoordRB->isChecked()) {
    p += BeaconX * core::MeterToFootFactor();
    q += BeaconY * core::MeterToFootFactor();
  }
  // This test follows the beacon sum, so a relative offset of 0 or less is fine as long as the
  // resulting Y is above zero.
  if (!PositionEntered || q <= 0) return;
  if (TrefoilDucts) {
    // The duct diameter counts once one is set for this placement; until then the cable's own
    // overall diameter stands in.
    const bool placementDiameter = w.Painter && w.Painter->GetPlacementDuctOutsideDiameter() != 0;
    const double d =
        placementDiameter ? Read(w.GeneralData, general::DuctOutsideDiameter) : Read(CableRecord, design::OverDiam);
    bool cleared = false;
    const double size = TrefoilDuctSize(d, Read(w.GeneralData, general::DistX), cleared);
    // A distance equal to the diameter adds nothing, so the stored one is reset to zero as well.
    if (cleared) Write(w.GeneralData, general::DistX, 0.0);
    double x = 0;
    double y = 0;
    TrefoilDuctPosition(core::ItemAsText(table.value(offset + cable::PhaseId)), p * fromFeet, q * fromFeet, size, x, y);
    table[offset + cable::XL] = x;
    table[offset + cable::YL] = y;
    // The typed point is the centre of the trefoil, not of this cable, and is kept beside the
    // cable's own position.
    table[offset + cable::XTrefoilCentre] = p * fromFeet;
    table[offset + cable::YTrefoilCentre] = q * fromFeet;
    return;
  }
  table[offset + cable::XL] = p * fromFeet;
  if (IsMultipleDuctbanks() && w.Painter) {
    const int layer = w.Painter->FindSelectedLayer();
    if (layer >= 0) w.Painter->SetCurrentLayer(layer);
  }
  // XL is already in the table when the depth is asked for. With multiple duct banks YL keeps its
  // value; without a duct bank the typed Y is used.
  if (w.HasDuctbank()) {
    if (!IsMultipleDuctbanks())
      table[offset + cable::YL] = CableLibraryNeighboursService()->CableDepthInDuct(w, table, offset / kCableFieldCount);
  } else {
    table[offset + cable::YL] = q * fromFeet;
  }
}

// Finds the duct diameters for the chosen cable: first from its specific data, then from the
// general data if it is the cable whose dimensions were entered before. Failing both they become
// zero, which makes PlaceSingleStep use the cable's overall diameter.
void TCableLibraryForm::TrefoilListClick(const QString& id) {
  execwindow::TExecutionForm& w = Exec();
  const QString trimmed = id.trimmed();
  const int entry = w.FindSpecificData(trimmed);
  const QVariantList data = entry >= 0 ? w.SpecificData.value(entry).toList() : QVariantList();
  const bool same = w.Painter && w.Painter->GetPlacementCableId() == trimmed;
  double inside = 0;
  double outside = 0;
  if (entry >= 0) {
    inside = Read(data, specific::DuctInsideDiameter);
    outside = Read(data, specific::DuctOutsideDiameter);
    if (!same) {
      Write(w.GeneralData, general::DuctInsideDiameter, inside);
      Write(w.GeneralData, general::DuctOutsideDiameter, outside);
    }
  } else if (same) {
    inside = Read(w.GeneralData, general::DuctInsideDiameter);
    outside = Read(w.GeneralData, general::DuctOutsideDiameter);
  }
  if (w.Painter) {
    w.Painter->SetPlacementDuctInsideDiameter(inside);
    w.Painter->SetPlacementDuctOutsideDiameter(outside);
  }
}

void TCableLibraryForm::EnterDuctDimensionButtonClick() {
  execwindow::TExecutionForm& w = Exec();
  const QString id = ChosenId().trimmed();
  TSpecificCustomDataForm dimensions(this);
  dimensions.UseLibraryCableDuct(id, CableRecord);
  dimensions.ShowDimensionPage();
  dimensions.SetCaption(QStringLiteral("Duct dimensions"));
  // Cancelling leaves the painter, the general data and the table as they were.
  if (dimensions.exec() != QDialog::Accepted) return;
  const double inside = dimensions.GetDuctInsideDiameter();
  const double outside = dimensions.GetDuctOutsideDiameter();
  const double distance = dimensions.GetConductorDistance();
  if (w.Painter) {
    // TrefoilListClick compares with this id to recognise the cable whose dimensions were entered.
    w.Painter->SetPlacementCableId(id);
    w.Painter->SetPlacementDuctInsideDiameter(inside);
    w.Painter->SetPlacementDuctOutsideDiameter(outside);
    w.Painter->SetPlacementDuctDistance(distance);
  }
  // These values must be stored before ApplyToCableTable, because PlaceSingleStep reads the
  // outside diameter and the distance from the general data.
  Write(w.GeneralData, general::DuctInsideDiameter, inside);
  Write(w.GeneralData, general::DuctOutsideDiameter, outside);
  Write(w.GeneralData, general::DistX, distance);
  PositionEntered = true;
  ApplyToCableTable(false);
  DuctDimensionsEntered = true;
  RepaintAfterEdit();
}

// Works out the in-air spacing from the cable's bundle diameter and writes the top-left X and the
// spacings into the grid edits. InAirSpacingRun is on from start to end to hold back repainting in
// between.
void TCableLibraryForm::SetInAirSpacing(const QString& id) {
  execwindow::TExecutionForm& w = Exec();
  InAirSpacingRun = true;
  const QString trimmed = id.trimmed();
  const int code = w.GetInAirConfiguration();
  const QVariantList inAir = Read(w.GeneralData, general::InAirSettings);
  // "<No cable change>" names no cable, and a new execution's empty design
  // entry has a blank id: a blank id has no diameter. An id the library no
  // longer holds has none either (the record is still the last one shown).
  const auto bundle = [&](const QString& layout) {
    if (trimmed.isEmpty()) return 0.0;
    const int entry = w.FindCableDesign(trimmed);
    // A design kept in the execution comes before the library record.
    if (entry >= 0) return core::GetCableBundleDiameter(entry, w.CableDesigns, trimmed, layout);
    if (Read(CableRecord, design::IdCab).trimmed() != trimmed) return 0.0;
    return core::GetCableBundleDiameter(0, {QVariant(CableRecord)}, trimmed, layout);
  };
  double d = 0;
  if (Read(inAir, inair::PipeType) != 1)
    d = bundle(LayoutLetter);
  else if (core::IsTriangularPipeConfiguration(0, CableRecord, id))
    d = bundle(QStringLiteral("p")) * 1.6;
  else
    d = bundle(QStringLiteral("c")) * 3.1;
  const double s = InAirSpacing(code, d, Read(inAir, inair::Touching) != 0, LayoutLetter);
  const QVariantList axis = Read(w.GeneralData, general::AxisX);
  const double centre = Read(axis, axis::Origin) + Read(axis, axis::Range) / 2;
  const double f = core::MeterToFootFactor();
  double x = 0;
  // When the rules give no X for this arrangement, the edit keeps its text.
  if (InAirTopLeftX(code, centre, s, ColumnCB->currentText().toInt(), x))
    TopLeftXEdit->setText(QString::number(x * f, 'f', 3));
  int horizontal = -1;
  int vertical = -1;
  InAirSpacingEdits(code, horizontal, vertical);
  const QString spacing = QString::number(s * f, 'f', 3);
  // 1 writes the spacing, 0 writes zero and -1 leaves the edit alone.
  if (horizontal >= 0) HorDistanceEdit->setText(horizontal ? spacing : QStringLiteral("0.0"));
  if (vertical >= 0) VerDistanceEdit->setText(vertical ? spacing : QStringLiteral("0.0"));
  InAirSpacingRun = false;
}

}  // namespace velcor::dialogs
