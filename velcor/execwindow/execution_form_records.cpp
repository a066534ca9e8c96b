// The record helpers of the data dialogs: default duct positions, layers,
// cable records, specific data and designs, made in the window's arrays.

#include "velcor/core/fixed_width.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/variant_items.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execution/execution_tables.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/execution_window_companions.h"

namespace velcor::execwindow {

using core::ItemAsInteger;
using core::ItemAsText;

void TExecutionForm::InitDuctPositions(int n) {
  DuctPositions.clear();
  for (int i = 0; i < n; ++i) DuctPositions.append(QVariant(DuctPositionEntry(0)));
  SetDuctCount(n);
}

void TExecutionForm::AddLayers(int n) {
  QVariantList layers = execution::LayerTableOf(GeneralData);
  for (int i = 0; i < n; ++i) layers.append(QVariant(EmptyLayer()));
  GeneralData[general::LayerTable] = layers;
  SetLayerCount(static_cast<int>(layers.size()));
}

void TExecutionForm::ResetLayers(int n) {
  QVariantList layers;
  for (int i = 0; i < n; ++i) layers.append(QVariant(EmptyLayer()));
  GeneralData[general::LayerTable] = layers;
  SetLayerCount(n);
}

void TExecutionForm::DeleteMarkedLayers() {
  const QVariantList layers = execution::LayerTableOf(GeneralData);
  QVariantList cables = execution::CableTableOf(GeneralData);
  const QList<int> cableOffsets = execution::CableOffsets(cables);
  // Cables follow their layer by its old index; the renumbering below must
  // not move a cable twice, so the new indexes are decided first.
  QList<int> newIndex;
  QVariantList kept;
  for (const int index : execution::LayerIndexes(layers, GetLayerCount())) {
    QVariantList entry = layers.at(index).toList();
    if (Read(entry, layer::Mark) != 0) {
      newIndex.append(-1);
      continue;
    }
    newIndex.append(static_cast<int>(kept.size()));
    Write(entry, layer::Number, static_cast<int>(kept.size()) + 1);
    kept.append(QVariant(entry));
  }
  for (const int o : cableOffsets) {
    const int old = Read(cables, cable::At(o, cable::LayerIndex));
    if (old < 0 || old >= newIndex.size()) continue;
    const int moved = newIndex.at(old);
    if (moved < 0) {
      Write(cables, cable::At(o, cable::DuctNo), -1);
      Write(cables, cable::At(o, cable::IdCab), QStringLiteral("<none>"));
    }
    Write(cables, cable::At(o, cable::LayerIndex), moved);
  }
  GeneralData[general::CableTable] = cables;
  SetLayerCount(static_cast<int>(kept.size()));
  if (kept.isEmpty()) kept.append(QVariant(EmptyLayer()));
  GeneralData[general::LayerTable] = kept;
  ExecutionWindowCompanions& companions = *ExecutionWindowCompanionsService();
  if (companions.IsCompanionShown(*this, CompanionWindow::MultipleInstallation)) {
    if (GetLayerCount() > 0) SelectLayer(0, false);
    companions.RefreshLayerList(*this);
  }
  SetModified();
  FormPaint();
}

void TExecutionForm::PadCableTable(QVariantList& table) const {
  constexpr int kFullTable = kMaxCables * kCableFieldCount;
  if (table.size() >= kFullTable) return;
  // The first record rewritten is the last one present, the table's end.
  const int first = std::max(0, static_cast<int>(table.size()) / kCableFieldCount - 1);
  while (table.size() < kFullTable) table.append(QVariant());
  const QVariantList empty = EmptyCableRecord();
  for (int record = first; record < kMaxCables; ++record) {
    for (int field = 0; field < kCableFieldCount; ++field) table[record * kCableFieldCount + field] = empty.at(field);
  }
}

void TExecutionForm::AddSpecificData(const QStringList& ids, bool setCode, bool fromStoredRows) {
  for (const QString& id : ids) {
    if (FindSpecificData(id) >= 0) continue;
    int index = 0;
    const bool placeholder = ItemAsText(execution::EntryItem(SpecificData, 0, specific::IdCab)) == QStringLiteral("?");
    if (!placeholder || SpecificData.isEmpty()) {
      SpecificData.append(QVariant(UnassignedItems(kSpecificDataSize)));
      SpacingData.append(QVariant(QVariantList(kSpacingStateCount, 0)));
      index = static_cast<int>(SpecificData.size()) - 1;
    }
    while (SpacingData.size() <= index) SpacingData.append(QVariant(QVariantList(kSpacingStateCount, 0)));
    QVariantList entry = SpecificData.at(index).toList();
    while (entry.size() < kSpecificDataSize) entry.append(QVariant());
    entry[specific::IdCab] = id;
    if (!IsNew && fromStoredRows &&
        ExecutionWindowNeighboursService()->StudyTables().LocateStudyCable(StudyId, ExecutionNumber, id)) {
      // The caller fills the other items from the stored row.
      SpecificData[index] = entry;
      SpacingData[index] = QVariantList(kSpacingStateCount, 0);
      continue;
    }
    SpacingData[index] = SpacingStatesOfUnstoredDesign();
    entry = SpecificDataOfUnstoredDesign(id);
    if (setCode) entry[specific::InstSpec] = GetCableInstallationCode(id);
    SpecificData[index] = entry;
  }
}

void TExecutionForm::ResetSpecificDataEntry(const QString& id, const QStringList&) {
  // The entry of that one design becomes its default entry; the list of all
  // ids adds nothing to it.
  const int index = FindSpecificData(id);
  if (index < 0) return;
  QVariantList entry = SpecificDataOfUnstoredDesign(id);
  entry[specific::InstSpec] = GetCableInstallationCode(id);
  SpecificData[index] = entry;
  while (SpacingData.size() <= index) SpacingData.append(QVariant());
  SpacingData[index] = SpacingStatesOfUnstoredDesign();
}

int TExecutionForm::GetCableInstallationCode(const QString& id) const {
  const int index = FindCableDesign(id);
  if (index < 0) return kNotApplicable;
  int code = kNotApplicable;
  if (ItemAsInteger(execution::EntryItem(CableDesigns, index, design::Install)) != 1) {
    if (CabInAirSpeedButton->isChecked()) code = 1;
    if (DirectlyBuriedSpeedButton->isChecked()) code = 2;
    if (BackfillSpeedButton->isChecked()) code = 3;
    if (IsDuctbankMode() || BuriedDuctsSpeedButton->isChecked() || BuriedPipesSpeedButton->isChecked()) code = 4;
  } else {
    if (DirectlyBuriedSpeedButton->isChecked()) code = 5;
    if (BackfillSpeedButton->isChecked()) code = 6;
    if (CabInAirSpeedButton->isChecked()) code = 7;
  }
  return code;
}

void TExecutionForm::AddCableDesign(const QString& id) {
  execution::ExecutionTables& tables = ExecutionWindowNeighboursService()->StudyTables();
  if (!tables.LocateCable(core::LeftJustify(id, core::KeyWidth))) return;
  const bool placeholder = CableDesigns.size() == 1 && CableDesigns.first().toList().size() <= 1;
  if (!placeholder || CableDesigns.isEmpty()) CableDesigns.append(QVariant());
  CableDesigns.last() = tables.CopyLibraryCableToVariant();
}

}  // namespace velcor::execwindow
