// Apply and Cancel of permute mode: Apply keeps the moved cables (after
// checking that no cable id sits in two incompatible kinds of layer),
// Cancel puts back the cables, layers and ducts as they were when the mode
// began. Outside permute mode the Cancel button's handler closes the window.
#include <QMdiSubWindow>

#include "platform/ui/message_service.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/variant_items.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/optimizer_position_window.h"

namespace velcor::execwindow {
namespace {

using platform::ui::MessageButtons;
using platform::ui::MessageKind;

// The first id of `ids` that `others` hold too; empty when none.
QString SharedId(const QStringList& ids, const QStringList& others) {
  for (const QString& id : ids)
    if (others.contains(id)) return id;
  return QString();
}

}  // namespace

void TExecutionForm::ApplyButtonClick() {
  if (!IsPermuteMode()) return;
  QVariantList table = execution::CableTableOf(GeneralData);
  bool moved = false;
  for (const int offset : execution::CableOffsets(UndoCableTable)) {
    if (offset / kCableFieldCount >= kMaxCables || offset + kCableFieldCount > table.size()) break;
    const auto value = [](const QVariantList& t, int o, RealItem f) { return static_cast<float>(Read(t, cable::At(o, f))); };
    if (Read(UndoCableTable, cable::At(offset, cable::Selected)) == 1) Write(table, cable::At(offset, cable::Selected), 1);
    if (value(table, offset, cable::XL) != value(UndoCableTable, offset, cable::XL) ||
        value(table, offset, cable::YL) != value(UndoCableTable, offset, cable::YL) ||
        Read(table, cable::At(offset, cable::Positions)) != Read(UndoCableTable, cable::At(offset, cable::Positions)))
      moved = true;
  }
  GeneralData[general::CableTable] = table;
  if (!DuctbankAmpacityCB->isHidden()) {
    CreateSplitCableTypes();
    ApplyOptimizerBondingOptions();
  }
  const bool multiple = MultipleDuctbanksSpeedButton->isChecked();
  if (multiple && moved) {
    QStringList ducted, nonStandard, backfill;
    GetDuctedCableIds(ducted);
    GetNonStandardLayerCableIds(nonStandard);
    GetBackfillLayerCableIds(backfill);
    QString id = SharedId(ducted, nonStandard + backfill);
    if (!id.isEmpty()) {
      platform::ui::ShowNumberedMessage(MessageKind::Warning, MessageButtons::Ok, 1409, id);
      return;
    }
    id = SharedId(nonStandard, backfill);
    if (!id.isEmpty()) {
      platform::ui::ShowNumberedMessage(MessageKind::Warning, MessageButtons::Ok, 1416, id);
      return;
    }
    LayerKeysAfter.clear();
    GetCableLayerKeys(LayerKeysAfter);
    QStringList ids;
    GetCableIds(ids);
    const QString standard = QStringLiteral("|") + QString::number(layer::StandardDuctbank);
    for (int i = 0; i < qMin(LayerKeysBefore.size(), LayerKeysAfter.size()); ++i) {
      const QString& before = LayerKeysBefore.at(i);
      const QString& after = LayerKeysAfter.at(i);
      if (before == after || (!before.contains(standard) && !after.contains(standard))) continue;
      ResetSpecificDataEntry(after.section(QLatin1Char('|'), 0, 0), ids);
    }
  }
  ExecutionWindowCompanions& companions = *ExecutionWindowCompanionsService();
  companions.RefreshInstallationData(*this, InstallationDataRefresh::CableList);
  if (moved) {
    SetModified();
    if (multiple || (DuctbankSpeedButton->isChecked() && IsStandardDuctbank())) RequestDuctReassignment();
    companions.RunInstallationDataCommand(*this, InstallationDataCommand::SelectLayersOfSelectedCables);
  }
  LeavePermuteMode();
  FormResize();
}

void TExecutionForm::CloseButtonClick() {
  if (!IsPermuteMode()) {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
      frame->close();
    } else {
      close();
    }
    return;
  }
  GeneralData[general::CableTable] = UndoCableTable;
  if (MultipleDuctbanksSpeedButton->isChecked()) {
    GeneralData[general::LayerTable] = UndoLayerTable;
  } else if (DuctbankSpeedButton->isChecked() && HasDuctbank()) {
    // The same test as the copy's, so that no other ducts are emptied.
    DuctPositions = UndoDuctPositions;
    SetDuctCount(DuctPositions.size());
  }
  FreshOptimizerReference = true;
  if (OptimizerConfiguring && PositionWindowShown()) OptimizerPositionWindowService()->Close();
  if (ViewLabelGridItem->property("Tag").toInt() == 1) {
    ViewLabelGridItem->setProperty("Tag", 0);
    ViewLabelGridItem->setChecked(true);
    if (Painter) Painter->SetShowLabelGrid(true);
  }
  LeavePermuteMode();
  ExecutionWindowCompanionsService()->RefreshInstallationData(*this, InstallationDataRefresh::CableList);
  FormResize();
}

bool TExecutionForm::PositionWindowShown() const {
  return OptimizerPositionWindowService().IsWired() && OptimizerPositionWindowService()->IsShown();
}

}  // namespace velcor::execwindow
