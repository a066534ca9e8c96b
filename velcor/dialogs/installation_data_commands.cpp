// The commands of the installation data window that change the execution:
// reference circuit, set-up and addition of cables, deletion, duct bank,
// load assignment, circuit numbering, sorting, beacon, library
// temperatures and the circuit-move keys.
#include <QAbstractButton>
#include <QScrollBar>
#include <QSet>

#include "platform/ui/message_service.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/variant_items.h"
#include "velcor/dialogs/change_circuit_number_dialog.h"
#include "velcor/dialogs/installation_data_form.h"
#include "velcor/dialogs/installation_data_rows.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/execution_window_dialogs.h"

namespace velcor::dialogs {

using platform::ui::MessageButtons;
using platform::ui::MessageKind;

namespace {

// The selected cables, and whether each of their circuits is selected whole.
struct CableSelection {
  // Counts cables, not circuits; DeletionConfirmed shows the number in its question.
  int cables = 0;
  // Stays true when nothing is selected, so it has meaning only together with a count above zero.
  bool wholeCircuits = true;
};

// Needs two passes, because an unselected cable may stand before the selected one of its circuit.
// With circuits 1, 1, 2 and only the second row selected, the first pass collects circuit 1 and
// the second finds row one unselected, so wholeCircuits becomes false.
CableSelection SelectionOf(const QVariantList& table) {
  CableSelection selection;
  QSet<int> selected;
  const QList<int> offsets = execution::CableOffsets(table);
  for (const int o : offsets)
    if (Read(table, cable::At(o, cable::Selected)) == 1) {
      ++selection.cables;
      selected.insert(Read(table, cable::At(o, cable::Circuit)));
    }
  for (const int o : offsets)
    if (Read(table, cable::At(o, cable::Selected)) != 1 && selected.contains(Read(table, cable::At(o, cable::Circuit))))
      selection.wholeCircuits = false;
  return selection;
}

// A click on Delete asks before cables go. Where the deletion takes in the
// rest of a circuit the window's own question (1069) asks it; otherwise this.
bool DeletionConfirmed(const QVariantList& table) {
  const CableSelection selection = SelectionOf(table);
  // True here means that the deletion may go on, not that the user has agreed to it.
  if (selection.cables == 0 || !selection.wholeCircuits) return true;
  platform::ui::MessageBoxRequest question;
  question.kind = MessageKind::Confirmation;
  question.buttons = MessageButtons::YesNo;
  question.text =
      QStringLiteral("Delete the %1 selected cable(s)? Edit > Undelete Cables brings them back.").arg(selection.cables);
  question.defaultButton = 1;  // No: a stray Enter deletes nothing
  return platform::ui::ShowMessageBox(question) == platform::ui::IdYes;
}

}  // namespace

void TInstallationDataForm::ReferenceButtonClick() {
  const int row = FocusedRow();
  // A negative row means that no row has the focus, and the reference circuit is left as it is.
  if (row < 0) return;
  Window.SetReferenceCircuit(row);
  FillCableList(false);
}

namespace {
// The painter holds its own copy of GeneralData, so the flag is written to both; otherwise the two
// would disagree. The painter may be absent.
void SetAutoReference(execwindow::TExecutionForm& window, int flag) {
  Write(window.GeneralData, general::AutoRefCircuitFlag, flag);
  if (window.Painter) Write(window.Painter->GeneralData, general::AutoRefCircuitFlag, flag);
  window.SetModified();
}
}  // namespace

void TInstallationDataForm::ManualReferenceCctRBClick() {
  SetAutoReference(Window, 0);
  FillCableList(false);
  UpdateReferenceControls();
}

void TInstallationDataForm::AutomaticReferenceCctRBClick() {
  SetAutoReference(Window, 1);
  FillCableList(false);
  UpdateReferenceControls();
}

// Returns false when the set-up is refused or its dialog reports failure, and true even if no
// cables were made. The duct bank refusal applies only to a call made by the user.
bool TInstallationDataForm::SetUpButtonClick(bool byUser) {
  if (byUser && Window.IsDuctbankButtonDown() && !Window.HasDuctbank() && Window.IsStandardDuctbank()) {
    platform::ui::ShowMessageText(
        MessageKind::Warning, MessageButtons::Ok,
        QStringLiteral("Cannot do a new setup until the ductbank has been switch to the ductbank library."));
    return false;
  }
  bool created = false;
  if (!execwindow::ExecutionWindowDialogsService()->ShowSetUpInstallation(
          Window, execwindow::ExecutionWindowDialogs::SetUpMode::NewSetUp, 0, 0, created))
    return false;
  // A set-up that made no cables leaves the deleted ones to restore.
  if (!created) return true;
  // The steps from here on run only after cables were created. The undelete store is dropped
  // because it belongs to the installation just replaced.
  Window.ClearUndelete();
  Window.SelectLayerForPlacement(0, true);
  SetSelectionMode(SelectionMode::Normal);
  FillCableList(true);
  if (Window.CabInAirSpeedButton->isChecked())
    InstallationDataNeighboursService()->PrepareInAirPlacement(Window, ListBox->count() == 1);
  Window.ResetCableDesigns();
  Window.ResetSpecificData();
  return true;
}

void TInstallationDataForm::AddButtonClick(bool) {
  if (Window.IsDuctbankButtonDown() && !Window.HasDuctbank() && Window.IsStandardDuctbank()) {
    platform::ui::ShowMessageText(
        MessageKind::Warning, MessageButtons::Ok,
        QStringLiteral("Cannot add new cables until the ductbank has been switch to the ductbank library."));
    return;
  }
  // Taken before the dialog opens, because the refill changes the count. It is the number of rows
  // that existed before the addition and is passed on to the layer selection below.
  const int listed = ListBox->count();
  bool created = false;
  if (!execwindow::ExecutionWindowDialogsService()->ShowSetUpInstallation(
          Window, execwindow::ExecutionWindowDialogs::SetUpMode::AddCables, listed, Window.ExpandedCableCount(),
          created))
    return;
  Window.ClearUndelete();
  Window.SelectLayerForPlacement(listed, false);
  SetSelectionMode(SelectionMode::Normal);
  FillCableList(true);
  const QList<QListWidgetItem*> selected = ListBox->selectedItems();
  // Brings the first selected row to the top of the list; first() requires the list of selected
  // items not to be empty.
  if (!selected.isEmpty()) ListBox->scrollToItem(selected.first(), QAbstractItemView::PositionAtTop);
}

void TInstallationDataForm::EditButtonClick() {
  if (IsHeatSourceListActive()) {
    InstallationDataNeighboursService()->EditHeatSource(Window);
    // The list is refilled to show the edited data, and the focus returns to it so that the heat
    // source list stays the one in use.
    FillHeatSourceList();
    HeatSourceListBox->setFocus();
    return;
  }
  InstallationDataNeighboursService()->EditSelectedCables(Window);
}

void TInstallationDataForm::DeleteButtonClick() {
  if (IsHeatSourceListActive()) {
    // Releasing the heat-source button switches the external heat source off.
    if (Window.HeatSourceSpeedButton->isChecked()) Window.HeatSourceSpeedButton->click();
    FillHeatSourceList();
    ListBox->setFocus();
    return;
  }
  if (!DeletionConfirmed(execution::CableTableOf(Window.GeneralData))) return;
  InstallationDataNeighboursService()->DeleteSelectedCables(Window);
  Window.CheckSteadyStateMode();
}

void TInstallationDataForm::DuctbankButtonClick(bool byUser) {
  if (InstallationDataNeighboursService()->ChooseLibraryDuctbank(Window, byUser)) Window.DrawingArea->Invalidate();
}

void TInstallationDataForm::AssignLoadToCableButtonClick() {
  // The button's caption decides what the load is for: without the lower-case word "cable" it is
  // the heat source. Rewording the caption would change this choice.
  const bool forHeatSource = !AssignLoadToCableButton->text().contains(QStringLiteral("cable"));
  InstallationDataNeighboursService()->ShowLoadChooser(Window, forHeatSource);
}

void TInstallationDataForm::ChangecircuitnumerotationClick() {
  TChangeCircuitNbrForm dialog(Window, this);
  if (dialog.exec() != QDialog::Accepted) return;
  RewriteWithPaintSuspended(true);
  Window.SetModified();
  Window.MarkCablesUnsorted();
}

void TInstallationDataForm::SortInstallationByCircuitAndPhaseClick() {
  // Sorting comes first so that the renumbering works on the sorted rows.
  Window.SortCablesByCircuit();
  Window.RenumberCircuits();
  RewriteWithPaintSuspended(true);
}

void TInstallationDataForm::SetAsTheBeaconCableClick() {
  if (Window.IsDuctbankMode() && Window.IsStandardDuctbank()) return;
  QVariantList table = execution::CableTableOf(Window.GeneralData);
  const QList<int> offsets = execution::CableOffsets(table);
  int chosen = -1;
  // List rows and table offsets run in parallel, and the loop stops at the end of the shorter one.
  // If several rows are selected, the first one wins: rows 2 and 4 give row 2.
  for (int row = 0; row < offsets.size() && row < ListBox->count() && chosen < 0; ++row)
    if (ListBox->item(row)->isSelected()) chosen = offsets.at(row);
  if (chosen < 0) return;
  // Writing the field of every cable keeps the beacon unique, as the previous one is cleared in
  // the same pass.
  for (const int offset : offsets) table[offset + cable::Beacon] = offset == chosen ? 1 : 0;
  Window.GeneralData[general::CableTable] = table;
  RewriteWithPaintSuspended(false);
}

void TInstallationDataForm::RemoveBeaconCableClick() {
  if (Window.IsDuctbankMode() && Window.IsStandardDuctbank()) return;
  QVariantList table = execution::CableTableOf(Window.GeneralData);
  for (const int offset : execution::CableOffsets(table)) table[offset + cable::Beacon] = 0;
  Window.GeneralData[general::CableTable] = table;
  FillCableList(false);
}

void TInstallationDataForm::GetSteadyStateTemperatureClick() { ApplyLibraryTemperatures(false); }
void TInstallationDataForm::GetMaxTransientCondTemperatureClick() { ApplyLibraryTemperatures(true); }

// Asks for consent first and then for the scope. Yes gives each cable the value of its own library
// entry; No takes the selected cables and spreads their values over their circuits; Cancel leaves
// the table untouched.
void TInstallationDataForm::ApplyLibraryTemperatures(bool transient) {
  if (platform::ui::ShowMessageText(
          MessageKind::Confirmation, MessageButtons::YesNo,
          QStringLiteral("Are you sure that you want to apply value(s) coming from cable library database?")) !=
      platform::ui::IdYes)
    return;
  const int all = platform::ui::ShowMessageText(MessageKind::Confirmation, MessageButtons::YesNoCancel,
                                                QStringLiteral("Do you want to apply the(se) value(s) to all cables?"));
  if (all == platform::ui::IdCancel) return;
  QVariantList table = execution::CableTableOf(Window.GeneralData);
  const QList<int> offsets = execution::CableOffsets(table);
  bool changed = false;
  const auto set = [&](int offset, double value) {
    // An equal value is skipped, so that changed stays false and the window is not marked modified
    // for nothing.
    if (core::ItemAsFloat(table.at(offset + cable::AmpTemp)) == value) return;
    table[offset + cable::AmpTemp] = value;
    changed = true;
  };
  InstallationDataNeighbours& library = *InstallationDataNeighboursService();
  for (int row = 0; row < offsets.size(); ++row) {
    const int offset = offsets.at(row);
    if (all != platform::ui::IdYes && !(row < ListBox->count() && ListBox->item(row)->isSelected())) continue;
    double value = 0;
    // A cable for which the library reports no value keeps its temperature, and the loop goes on
    // with the next one.
    if (!library.LibraryConductorTemperature(core::ItemAsText(table.at(offset + cable::IdCab)), transient, value))
      continue;
    set(offset, value);
    if (all == platform::ui::IdYes) continue;
    // The whole circuit takes the selected cable's value. If two selected cables of one circuit
    // yield 90 and 105, the later row overwrites the earlier and the circuit ends at 105.
    const int circuit = core::ItemAsInteger(table.at(offset + cable::Circuit));
    for (const int other : offsets)
      if (core::ItemAsInteger(table.at(other + cable::Circuit)) == circuit) set(other, value);
  }
  Window.GeneralData[general::CableTable] = table;
  if (changed) Window.SetModified();
  FillCableList(false);
}

// Takes the smaller number of the two neighbouring circuits. The swap is made on a local copy, so
// a refusal leaves the window's data as it was; on success the painter's copy is brought into
// line.
bool TInstallationDataForm::SwapCircuitRows(int lower) {
  QVariantList table = execution::CableTableOf(Window.GeneralData);
  if (!SwapAdjacentCircuits(table, Window.CableCount(), lower)) return false;
  Window.GeneralData[general::CableTable] = table;
  if (Window.Painter) Window.Painter->GeneralData = Window.GeneralData;
  return true;
}

void TInstallationDataForm::MoveCircuitUp() {
  const int row = FocusedRow();
  const QVariantList table = execution::CableTableOf(Window.GeneralData);
  if (row >= 0 && row < Window.CableCount()) {
    // The row number times the field count gives the cable's offset, which requires one fixed-size
    // block per row.
    const int circuit = core::ItemAsInteger(table.at(row * kCableFieldCount + cable::Circuit));
    // Circuit 1 has nothing above it. Moving circuit 3 up passes 2, which exchanges circuits 2 and
    // 3.
    if (circuit > 1) SwapCircuitRows(circuit - 1);
  }
  FillCableList(true);
  Window.SetModified();
}

void TInstallationDataForm::MoveCircuitDown() {
  const int row = FocusedRow();
  const int count = Window.CableCount();
  const QVariantList table = execution::CableTableOf(Window.GeneralData);
  if (row >= 0 && row < count) {
    const int circuit = core::ItemAsInteger(table.at(row * kCableFieldCount + cable::Circuit));
    // The circuit of the last row is taken as the highest number, which holds while the rows are
    // ordered by circuit.
    const int last = core::ItemAsInteger(table.at((count - 1) * kCableFieldCount + cable::Circuit));
    // Moving down passes the circuit's own number, since it is the smaller of the pair: circuit 3
    // changes places with circuit 4.
    if (circuit != last) SwapCircuitRows(circuit);
  }
  FillCableList(true);
  Window.SetModified();
}

}  // namespace velcor::dialogs
