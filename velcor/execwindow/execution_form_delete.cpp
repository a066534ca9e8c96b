// Deleting the selected cables (always whole circuits) with one undelete
// step, and the trefoil group selection of cables in ducts.

#include <QKeySequence>
#include <QMenu>
#include <algorithm>

#include "platform/ui/cursors.h"
#include "platform/ui/message_service.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/variant_items.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/execution_window_companions.h"

namespace velcor::execwindow {

using platform::ui::MessageButtons;
using platform::ui::MessageKind;

namespace {

// One row of a cable table; an empty record past its end.
QVariantList RowOf(const QVariantList& table, int row) {
  const int offset = row * kCableFieldCount;
  if (offset + kCableFieldCount > table.size()) return EmptyCableRecord();
  return table.mid(offset, kCableFieldCount);
}

int CircuitOf(const QVariantList& table, int row) {
  if (row >= kMaxCables) return 0;
  return Read(RowOf(table, row), cable::Circuit);
}

// A full table of 45 rows, all ending rows empty (circuit 0).
QVariantList EmptyCableTable() {
  QVariantList table;
  const QVariantList empty = EmptyCableRecord();
  for (int row = 0; row < kMaxCables; ++row) table += empty;
  return table;
}

void PutRow(QVariantList& table, int row, const QVariantList& record) {
  for (int field = 0; field < kCableFieldCount; ++field) table[row * kCableFieldCount + field] = record.value(field);
}

// A row as the delete and undelete keep it: its results are not kept.
QVariantList WithoutResults(QVariantList record) {
  record[cable::Results] = EmptyCableRecord().value(cable::Results);
  return record;
}

void SetDuctEntry(QVariantList& ducts, int duct, double value, int state) {
  if (duct < 0 || duct >= ducts.size()) return;
  QVariantList entry = ducts.at(duct).toList();
  if (entry.size() <= duct::State) entry.resize(duct::State + 1);
  Write(entry, duct::Value, value);
  Write(entry, duct::State, state);
  ducts[duct] = entry;
}

}  // namespace

// The menu makes the items; their commands are the deletion's.
void TExecutionForm::ConnectDeleteCommands() {
  connect(EditUndelete, &QAction::triggered, this, &TExecutionForm::EditUndeleteClick);
  connect(EditDelete, &QAction::triggered, this, &TExecutionForm::EditDeleteClick);
  connect(EditDeleteLayers, &QAction::triggered, this, &TExecutionForm::EditDeleteLayersClick);
}

void TExecutionForm::RepaintInstallation() {
  if (Painter)
    FormPaint();
  else
    RedrawCables();
}

void TExecutionForm::EditDeleteClick() { DeleteSelectedCables(1069); }

void TExecutionForm::EditDeleteLayersClick() { DeleteMarkedLayers(); }

bool TExecutionForm::ExpandSelectionToCircuits(int messageId, QStringList& savedSelection) {
  if (SelectedCableCount() == CableCount()) return true;
  bool grown = false;
  {
    platform::ui::HourglassCursor busy;
    const QVariantList table = execution::CableTableOf(GeneralData);
    const QList<int> offsets = execution::CableOffsets(table);
    savedSelection.clear();
    QList<int> circuits;
    for (const int o : offsets) {
      const bool selected = Read(table, cable::At(o, cable::Selected)) == 1;
      savedSelection.append(selected ? QStringLiteral("1") : QStringLiteral("0"));
      if (selected && !circuits.contains(Read(table, cable::At(o, cable::Circuit))))
        circuits.append(Read(table, cable::At(o, cable::Circuit)));
    }
    // Every row of a circuit goes, wherever it stands in the table.
    for (const int o : offsets) {
      if (!circuits.contains(Read(table, cable::At(o, cable::Circuit)))) continue;
      if (Read(table, cable::At(o, cable::Selected)) == 1) continue;
      SelectCable(o / kCableFieldCount);
      grown = true;
    }
  }
  if (!grown || messageId == 0) return true;
  RepaintInstallation();
  if (platform::ui::ShowNumberedMessage(MessageKind::Confirmation, MessageButtons::YesNo, messageId) ==
      platform::ui::IdYes)
    return true;
  for (int row = 0; row < savedSelection.size(); ++row) {
    if (savedSelection.at(row) == QLatin1String("1"))
      SelectCable(row);
    else
      DeselectCable(row);
  }
  RepaintInstallation();
  return false;
}

QVariantList TExecutionForm::CollectSelectedCables(const QVariantList& cableTable) const {
  QVariantList collected = EmptyCableTable();
  int next = 0;
  for (const int o : execution::CableOffsets(cableTable)) {
    if (Read(cableTable, cable::At(o, cable::Selected)) != 1) continue;
    PutRow(collected, next++, WithoutResults(cableTable.mid(o, kCableFieldCount)));
  }
  return collected;
}

bool TExecutionForm::DeleteSelectedCables(int messageId) {
  QStringList savedSelection;
  if (!ExpandSelectionToCircuits(messageId, savedSelection)) return false;
  platform::ui::HourglassCursor busy;
  const QVariantList table = execution::CableTableOf(GeneralData);
  DeletedCables = CollectSelectedCables(table);
  EnableUndelete();
  KeptCircuitNumbers.clear();
  const bool multiple = MultipleDuctbanksSpeedButton->isChecked();
  QVariantList layers;
  if (multiple) {
    DeletedLayers = execution::LayerTableOf(GeneralData);
    layers = DeletedLayers;
  }
  const bool ductbank = !multiple && HasDuctbank();
  QVariantList kept = EmptyCableTable();
  int keptCount = 0;
  int deletedRows = 0;
  int deletedCircuits = 0;
  int lastDeletedCircuit = 0;
  int deletedPosition = -1;
  for (const int o : execution::CableOffsets(table)) {
    const QVariantList row = table.mid(o, kCableFieldCount);
    const int circuit = Read(row, cable::Circuit);
    if (Read(row, cable::Selected) != 1) {
      KeptCircuitNumbers.append(QString::number(circuit));
      QVariantList moved = row;
      Write(moved, cable::Circuit, circuit - deletedCircuits);
      PutRow(kept, keptCount++, moved);
      continue;
    }
    if (deletedRows == 0 || circuit != lastDeletedCircuit) ++deletedCircuits;
    lastDeletedCircuit = circuit;
    ++deletedRows;
    deletedPosition = o / kCableFieldCount;
    const int duct = Read(row, cable::DuctNo);
    const int layerIndex = Read(row, cable::LayerIndex);
    if (multiple && layerIndex >= 0 && layerIndex < layers.size()) {
      QVariantList layer = layers.at(layerIndex).toList();
      if (Read(layer, layer::Type) == layer::StandardDuctbank) {
        QVariantList ducts = Read(layer, layer::DuctPositions);
        SetDuctEntry(ducts, duct, 0.0, duct::FreeInLayer);
        Write(layer, layer::DuctPositions, ducts);
        layers[layerIndex] = layer;
      }
    } else if (ductbank) {
      SetDuctEntry(DuctPositions, duct, 0.0, 0);
    }
  }
  if (multiple) GeneralData[general::LayerTable] = layers;
  for (int i = 0; i < deletedRows; ++i) KeptCircuitNumbers.append(QStringLiteral("0"));
  GeneralData[general::CableTable] = kept;
  if (ExecutionWindowCompanionsService()->IsCompanionShown(*this, CompanionWindow::InstallationData)) {
    if (keptCount > 0) {
      if (deletedRows > 1)
        SelectCable(0);
      else
        SelectCable(std::min(deletedPosition, keptCount - 1));
    }
    ExecutionWindowCompanionsService()->RefreshInstallationData(*this, InstallationDataRefresh::CableList);
  }
  SetModified();
  RepaintInstallation();
  return true;
}

void TExecutionForm::EditUndeleteClick() {
  if (!UndeleteAvailable) return;
  const QVariantList current = execution::CableTableOf(GeneralData);
  const int rows = execution::CableCountOf(current) + execution::CableCountOf(DeletedCables);
  if (rows > kMaxCables) {
    platform::ui::ShowMessageText(
        MessageKind::Warning, MessageButtons::Ok,
        QStringLiteral("The deleted cables cannot be restored: the installation would hold more than %1 cables.")
            .arg(kMaxCables));
    return;
  }
  if (MultipleDuctbanksSpeedButton->isChecked()) GeneralData[general::LayerTable] = DeletedLayers;
  QVariantList merged = EmptyCableTable();
  int i = 0, e = 0, m = 0, restoredCircuits = 0, lastRestored = 0;
  while (m < kMaxCables) {
    const int currentCircuit = CircuitOf(current, i);
    const int deletedCircuit = CircuitOf(DeletedCables, e);
    if (currentCircuit == 0 && deletedCircuit == 0) break;
    bool takeDeleted = currentCircuit == 0;
    if (deletedCircuit != 0 && currentCircuit != 0)
      takeDeleted = i >= KeptCircuitNumbers.size() || KeptCircuitNumbers.at(i).toInt() >= deletedCircuit;
    if (takeDeleted) {
      QVariantList row = WithoutResults(RowOf(DeletedCables, e));
      Write(row, cable::Selected, 1);
      if (deletedCircuit != lastRestored) {
        lastRestored = deletedCircuit;
        ++restoredCircuits;
      }
      PutRow(merged, m++, row);
      ++e;
    } else {
      QVariantList row = WithoutResults(RowOf(current, i));
      Write(row, cable::Circuit, currentCircuit + restoredCircuits);
      Write(row, cable::Selected, 0);
      PutRow(merged, m++, row);
      ++i;
    }
  }
  GeneralData[general::CableTable] = merged;
  ClearUndelete();
  if (HasDuctbank() && !MultipleDuctbanksSpeedButton->isChecked()) {
    for (const int o : execution::CableOffsets(merged))
      if (Read(merged, cable::At(o, cable::Selected)) == 1)
        SetDuctEntry(DuctPositions, Read(merged, cable::At(o, cable::DuctNo)), 1.0, duct::Holding);
  }
  SetModified();
  if (ExecutionWindowCompanionsService()->IsCompanionShown(*this, CompanionWindow::InstallationData))
    ExecutionWindowCompanionsService()->RefreshInstallationData(*this, InstallationDataRefresh::CableList);
  else
    FormPaint();
  CheckSteadyStateMode();
}

bool TExecutionForm::SelectDuctTrefoilGroup() {
  {
    platform::ui::HourglassCursor busy;
    const QVariantList table = execution::CableTableOf(GeneralData);
    const QList<int> offsets = execution::CableOffsets(table);
    int first = -1;
    for (const int o : offsets) {
      if (Read(table, cable::At(o, cable::Selected)) != 1) continue;
      if (execution::CableLayoutAt(table, o) != QLatin1String("d")) continue;
      const QString phase = Read(table, cable::At(o, cable::PhaseId));
      const int back = phase == QLatin1String("A") ? 0 : phase == QLatin1String("B") ? 1 : 2;
      first = std::max(0, o / kCableFieldCount - back);
      break;
    }
    DeselectAllCables(false);
    for (int row = first; first >= 0 && row < first + 3 && row < offsets.size(); ++row) SelectCable(row);
  }
  RepaintInstallation();
  return true;
}

}  // namespace velcor::execwindow
