// The beacon cable: at most one cable of the execution carries the mark;
// a standard duct bank has none.
#include "velcor/core/record_layout.h"
#include "velcor/core/variant_items.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execwindow/execution_form.h"

namespace velcor::execwindow {
namespace {

void SetAllBeaconMarks(QVariantList& generalData, int beaconRow) {
  QVariantList cables = execution::CableTableOf(generalData);
  for (const int offset : execution::CableOffsets(cables))
    Write(cables, cable::At(offset, cable::Beacon), offset / kCableFieldCount == beaconRow ? 1 : 0);
  generalData[general::CableTable] = cables;
}

}  // namespace

bool TExecutionForm::HasNoBeaconCables() const { return DuctbankSpeedButton->isChecked() && IsStandardDuctbank(); }

void TExecutionForm::ClearBeaconCables(bool refreshList) {
  if (HasNoBeaconCables()) return;
  SetAllBeaconMarks(GeneralData, -1);
  if (refreshList) ExecutionWindowCompanionsService()->RefreshInstallationData(*this, InstallationDataRefresh::CableList);
  DrawingArea->Invalidate();
}

void TExecutionForm::SetBeaconCable(int cableNumber) {
  if (HasNoBeaconCables()) return;
  SetAllBeaconMarks(GeneralData, cableNumber - 1);
  ExecutionWindowCompanionsService()->RefreshInstallationData(*this, InstallationDataRefresh::CableList);
  DrawingArea->Invalidate();
}

int TExecutionForm::FindBeaconCable() const {
  if (HasNoBeaconCables()) return -1;
  const QVariantList cables = execution::CableTableOf(GeneralData);
  for (const int offset : execution::CableOffsets(cables))
    if (core::ItemAsInteger(execution::CableFieldAt(cables, offset, cable::Beacon)) == 1) return offset;
  return -1;
}

}  // namespace velcor::execwindow
